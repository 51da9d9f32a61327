#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class DocElement;
class QAbstractButton;
class QButtonGroup;
class Tool;

// The column of tool buttons beside the Step 2 canvas, one for every kind
// of tool a user picks. A click posts "frameToolChanged" and a double click
// "frameToolChanged2Click" with the kind, for the document content's Tool;
// the button of the Tool's current kind shows pressed, also when the Tool
// goes back to selecting after a gesture.
class ToolPalette : public QWidget {
    Q_OBJECT
public:
    static constexpr int kButtonSide = 30;

    explicit ToolPalette(QWidget *parent = nullptr);
    ~ToolPalette() override;

    // The content the kind changes go to and the Tool they change.
    void setDocElement(DocElement *content) { m_docElement = content; }
    void setTool(Tool *tool);
    // The button of the kind (1 to 21); null for any other number.
    QAbstractButton *button(qint32 kind) const;
    // Shows the Tool's current kind as pressed.
    void syncToTool();
    // The tooltip of the kind: its name and, where it has one, its key.
    static QString toolTipOf(qint32 kind);
    static QIcon iconOf(qint32 kind, bool dark);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void post(qint32 kind, bool doubleClick);
    void dressButtons();

    QButtonGroup *m_group = nullptr;
    DocElement *m_docElement = nullptr;
    Tool *m_tool = nullptr;
};
