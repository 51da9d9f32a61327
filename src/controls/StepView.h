#pragma once

#include <QWidget>

class DocElement;

// The view of the document window that holds Step 3 (the label-sheet page
// and the design-item list). It takes the keyboard: the arrow keys step
// through the design items (up, down) and label items (left, right), Return
// opens the selected design item as a double click does. A design element
// dragged out of the page and let go on it is accepted as a move, which the
// drag's source takes as the element's removal; a click closes the open
// choosers.
class StepView : public QWidget {
    Q_OBJECT
public:
    static inline const QString kDoubleClickDINotification = QStringLiteral("doubleClickDINotification");

    explicit StepView(QWidget *parent = nullptr);

    // The document content, set by the document (not owned).
    DocElement *docElement() const { return m_docElement; }
    void setDocElement(DocElement *content) { m_docElement = content; }

    void moveUp();
    void moveDown();
    void moveLeft();
    void moveRight();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    DocElement *m_docElement = nullptr;
};
