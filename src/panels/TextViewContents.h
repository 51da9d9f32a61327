#pragma once

#include "AttributedString.h"
#include "BaseFrame.h"

#include <QPointer>
#include <QTextEdit>

class QAction;
class QMenu;
class workView;

// The text box of the text panel. In plain mode it holds the selected
// frame's characters only; in styled mode (the preference useStyledTextBox)
// it shows and gives back the frame's styled text, keeping every stored
// attribute of a run that the box itself does not change. Font changes go
// to the box itself in styled mode and to the canvas's tool otherwise.
class TextViewContents : public QTextEdit {
    Q_OBJECT
public:
    explicit TextViewContents(QWidget *parent = nullptr);

    // The canvas the box passes font changes to in plain mode (not owned).
    workView *getWorkView() const;
    void setWorkView(workView *canvas);

    // The preference, read on every use.
    static bool isStyled();

    // The box's content as styled text, and replaced by styled text.
    AttributedString attributedText() const;
    void setAttributedText(const AttributedString &text);

    // The context menu's "Font" entry: taken out in plain mode (its place
    // remembered), put back at place 5 in styled mode. Always true.
    bool acceptsFirstResponder();
    QAction *fontMenuItem() const { return _fontMenuItem; }
    qint64 fontMenuItemIndex() const { return _fontMenuItemIndex; }
    // The context menu as the box shows it (the caller owns it).
    QMenu *contextMenu();

    // A font or attribute change from the font dialog. Styled: applied to
    // the box's selection (which then reaches the frames as typing does).
    // Plain: handed to the canvas; false when there is none to take it.
    bool changeFont(const BaseFrame::FontConversion &sender);
    bool changeAttributes(const BaseFrame::AttributesConversion &sender);

signals:
    // The "Font" entry of the context menu was chosen.
    void fontPanelRequested();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The runs' stored attributes, by the index kept in each character
    // format; the box's own changes are laid over them.
    QList<TextAttributes> m_runAttributes;
    QPointer<QObject> _workView;
    QAction *_fontMenuItem = nullptr;
    qint64 _fontMenuItemIndex = -1;
    // The item is part of a menu being built: taken or put back by
    // acceptsFirstResponder.
    QMenu *m_menu = nullptr;
};
