#pragma once

#include <QPointer>
#include <QWidget>

class BarabanListView;
class DesignItem;
class DocElement;
#include "OpacityViewController.h"
class QMimeData;

// The centre cell of a background drum. A click selects or unselects the
// design item's background frame of the drum's type, a double click also
// opens the opacity popover, and images dropped on it are posted as
// "dragBackgroundImageNotification" for the document to add to the library.
class SelectedBarabanView : public QWidget {
    Q_OBJECT
public:
    static inline const QString kDragNotification = QStringLiteral("dragBackgroundImageNotification");
    // The largest image file or data a drop takes.
    static constexpr qint64 kMaxDropBytes = 64 * 1024 * 1024;
    static constexpr int kMaxDropPixels = 12000;

    explicit SelectedBarabanView(QWidget *parent = nullptr);
    ~SelectedBarabanView() override;

    DocElement *curDocElement() const { return _docElement; }
    void setDocElement(DocElement *content) { _docElement = content; }
    DesignItem *curDesignItem() const;
    // The drum the cell sits in (the parent of its parent); null otherwise.
    BarabanListView *getBarabanView() const;

    bool _selected() const { return __selected; }
    void set_selected(bool selected) { __selected = selected; }
    // Redraws on the next turn of the event loop.
    void refreshLater();

    // A click (clickCount 1) or a double click (2).
    void mouseDown(int clickCount);
    // Opens the opacity popover at the selection's opacity; only while
    // selected.
    void rightMouseDown();
    OpacityViewController *opacityPopover() const { return _opacityPopover; }

    // The drop: TIFF data, then PNG data, then files. Posts what it takes
    // and answers whether it took anything.
    bool performDragOperation(const QMimeData *data);
    // Whether the data offers anything a drop could take.
    static bool acceptsDrag(const QMimeData *data);
    void draggingEntered();
    void draggingExited();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    DocElement *_docElement = nullptr;
    bool __selected = false;
    QPointer<OpacityViewController> _opacityPopover;
    bool m_redrawQueued = false;
};
