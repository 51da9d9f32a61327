/*
 * Edits the text of the selected frames from a side panel and keeps the panel in step with the
 * selection. Edits go through the current design item, mostly inside an undo group, after which
 * the canvas is redrawn and the text box reloaded. In the other direction initTextValues reads the
 * one selected text frame into the box and the buttons. The initing flag separates the two
 * directions: while it is set, changes of the box are not written to the frames. Without a single
 * text frame, the panel offers the controls for adding a new box instead.
 */
#include "LeftTextAnimationView.h"

#include "AlertSheetInterface.h"
#include "BaseColoredButton.h"
#include "ColorPalleteButton.h"
#include "DataSourceITunes.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "DocPref.h"
#include "FontTypeAnimationView.h"
#include "Log.h"
#include "MenuListButton.h"
#include "MyBezierPath.h"
#include "NotificationCenter.h"
#include "PowerTextPanel.h"
#include "RightToolbarTextButton.h"
#include "TextTypeAnimationView.h"
#include "TextViewContents.h"
#include "iTunesAnimationView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QFontDialog>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QThread>

#include <limits>

namespace LeftTextPanel {
// The key under which stepLineHeight reads and writes a frame's line height; both calls must use
// the same one.
constexpr int kParagraphLineHeight = 6;
constexpr float kNewBoxSide = 100;

// Without an application object there is no thread to compare with, and the caller counts as being
// on the main thread.
bool onMainThread()
{
    return !qApp || QThread::currentThread() == qApp->thread();
}

void setOn(BaseColoredButton *button, bool on)
{
    button->setState(on ? BaseColoredButton::kStateOn : BaseColoredButton::kStateOff);
}

// A control's own enabled flag, as the row layout reads it.
void enable(QWidget *control, bool on)
{
    control->setEnabled(on);
}
} // namespace LeftTextPanel

// buildLayout has to come first, as the connections need the widgets. The setupView call names its
// class because a virtual call in a constructor would not reach a subclass anyway.
LeftTextAnimationView::LeftTextAnimationView(QWidget *parent)
    : AnimationView(parent)
{
    buildLayout();
    LeftTextAnimationView::setupView();

    connect(tvContents, &QTextEdit::textChanged, this, &LeftTextAnimationView::onTextChanged);
    connect(tvContents, &TextViewContents::fontPanelRequested, this, &LeftTextAnimationView::buttonFontPressed);
    const std::pair<BaseColoredButton *, void (LeftTextAnimationView::*)()> actions[] = {
        {btnBigger, &LeftTextAnimationView::makeLarger},
        {btnSmaller, &LeftTextAnimationView::makeSmaller},
        {btnTextDown, &LeftTextAnimationView::textDown},
        {btnTextUp, &LeftTextAnimationView::textUp},
        {btnAddRectText, &LeftTextAnimationView::addTextBox},
        {btnAddOvalText, &LeftTextAnimationView::addCircleTextBox},
        {btnFolder, &LeftTextAnimationView::browseFolder},
        {btnBrowse, &LeftTextAnimationView::browseFile},
        {btnITunes, &LeftTextAnimationView::openTrackList},
    };
    for (const auto &action : actions)
        connect(action.first, &QAbstractButton::clicked, this, action.second);
    // The numbers are the frames' alignment codes, in which right is 1 and centre is 2.
    // initTvContents tests for the same codes when it lights the buttons, so both places must
    // change together.
    const std::pair<BaseColoredButton *, qint64> aligns[] = {
        {btnTextAlignLeft, 0}, {btnTextAlignCenter, 2}, {btnTextAlignRight, 1}, {btnTextAlignJustify, 3}};
    for (const auto &align : aligns) {
        const qint64 alignment = align.second;
        connect(align.first, &QAbstractButton::clicked, this, [this, alignment] { setTextAlign(alignment); });
    }
    // The two-state buttons change state with each click.
    for (BaseColoredButton *toggle : {btnPin, btnVisible})
        connect(toggle, &QAbstractButton::clicked, this, [this, toggle] {
            // The state turns over before the action, because pinText and showText read the wanted
            // value from the button.
            LeftTextPanel::setOn(toggle, toggle->state() != BaseColoredButton::kStateOn);
            if (toggle == btnPin)
                pinText();
            else
                showText();
        });
    connect(btnTextTypeMenu, &QAbstractButton::clicked, this,
            [this] { textTypePressed(btnTextTypeMenu->text()); });
    NotificationCenter::defaultCenter().addObserver(
        this, ColorPalleteButton::kTextColorNotification,
        [this](const Notification &note) {
            // A notification without a colour becomes an empty optional, which setTextColor
            // ignores.
            const MyColor *color = note.objectAs<MyColor>();
            setTextColor(color ? std::optional<MyColor>(*color) : std::nullopt);
        });
    // The Power Text panel rewrites the selected frame without a refresh of
    // the document's panels (which would reset the field being typed in).
    NotificationCenter::defaultCenter().addObserver(this, PowerTextPanel::kPowerTextChangedNotification,
                                                    [this](const Notification &) {
                                                        // A closed panel needs no refresh here, since
                                                        // animationDidStart loads the values when it opens.
                                                        if (opened())
                                                            initTextValues();
                                                    });
}

// The observers' lambdas hold this panel, so they are removed before it goes. The font dialog has
// no parent to delete it, so that is done here.
LeftTextAnimationView::~LeftTextAnimationView()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    if (m_fontDialog)
        delete m_fontDialog.data();
}

void LeftTextAnimationView::setupView()
{
    setOpened(false);
    setMovement(kMoveRight);
    setBackColor(QColor());
    setForeColor(QColor());
}

// Hands the document on to the text box and the two nested panels, so all of them work on the same
// one; with no document the box loses its work view as well.
void LeftTextAnimationView::setDocElement(DocElement *content)
{
    AnimationView::setDocElement(content);
    tvContents->setWorkView(content ? content->getWorkView() : nullptr);
    textTypeAnimationView->setDocElement(content);
    btFontAnimationView->setDocElement(content);
}

void LeftTextAnimationView::awakeFromNib()
{
    // Keeps the nested panels' set-up from being taken for edits. The flag must be cleared again
    // before initTextValues, because initTvContents returns at once while it is set.
    setIniting(true);
    textTypeAnimationView->awakeFromNib();
    btFontAnimationView->awakeFromNib();
    setIniting(false);
    initTextValues();
    // The refresh has just enabled controls according to the selection; this turns them off again
    // as long as the panel is closed.
    closePanel();
}

// ---- Refresh ------------------------------------------------------------------------

BaseFrame *LeftTextAnimationView::oneTextFrame() const
{
    DesignItem *item = curDesignItem();
    BaseFrame *selection = item ? item->getSelectedFrame() : nullptr;
    // With two or more frames selected there is no single text to show, so the panel behaves as if
    // none were selected.
    if (!selection || item->getCountSelectedFrames() > 1)
        return nullptr;
    return selection->get1TextFrame();
}

// The pointers are borrowed from the design item's shared ones and are meant for immediate use,
// not for keeping. Frames that hold no text are left out, so the list can be empty although frames
// are selected.
QList<BaseFrame *> LeftTextAnimationView::selectedTextFrames() const
{
    QList<BaseFrame *> frames;
    if (DesignItem *item = curDesignItem())
        for (const BaseFrame::Ptr &frame : item->getSelectedFrames())
            if (frame->isTextFrameType())
                frames.append(frame.get());
    return frames;
}

void LeftTextAnimationView::initTextValues()
{
    // A refresh may be asked for from another thread; the widgets are
    // touched on the main thread only.
    if (!LeftTextPanel::onMainThread()) {
        // Queued to the thread this object lives in. With the panel as context, a call still
        // waiting when the panel is deleted is dropped.
        QMetaObject::invokeMethod(this, [this] { initTextValues(); }, Qt::QueuedConnection);
        return;
    }
    initTvContents(true);
    initControls();
    // The rows are arranged last because initControls has just changed which of their buttons are
    // shown and enabled.
    rearangeButtons(rowOne());
    rearangeButtons(rowTwo());
    rearangeButtons(rowThree());
    rearangeButtons(rowFour());
}

// Loads the selected frame's text and alignment into the panel. With copy false, a plain box keeps
// its text and only the alignment buttons are updated; a styled box is compared with the frame
// either way, since its formatting may have changed.
void LeftTextAnimationView::initTvContents(bool copy)
{
    // Stops a refresh that is triggered from within another one, and one during addNewTextBox,
    // whose frame is not yet complete.
    if (initing())
        return;
    if (!LeftTextPanel::onMainThread()) {
        QMetaObject::invokeMethod(this, [this, copy] { initTvContents(copy); }, Qt::QueuedConnection);
        return;
    }
    BaseFrame *text = oneTextFrame();
    setIniting(true);
    // No alignment code is -1, so without a text frame all four buttons go off.
    qint64 alignment = -1;
    const bool styled = TextViewContents::isStyled();
    if (text) {
        alignment = text->frameTextAlign();
        if (copy || styled) {
            lblTitle->setText(text->getTextTypeName());
            const bool sameFrame = text == m_shownFrame;
            QTextCursor cursor = tvContents->textCursor();
            // Anchor and position are saved separately, since replacing the text resets both and a
            // selection may run backwards.
            const int anchor = cursor.anchor();
            const int position = cursor.position();
            bool replaced = false;
            if (styled) {
                const auto storage = text->textStorage();
                const AttributedString shown = storage ? *storage : AttributedString();
                // After typing, the frame usually holds just what the box shows. Skipping the
                // replacement then leaves the cursor, the selection and the box's own undo steps
                // untouched.
                if (!sameFrame || !(tvContents->attributedText() == shown)) {
                    tvContents->setAttributedText(shown);
                    replaced = true;
                }
            } else {
                // A new frame always replaces the box's text, also with an
                // empty one; the same text is left alone with the cursor.
                const QString plain = text->getTextString().value_or(QString());
                if (!sameFrame || tvContents->toPlainText() != plain) {
                    tvContents->setPlainText(plain);
                    tvContents->setTextColor(palette().color(QPalette::Text));
                    replaced = true;
                }
            }
            if (replaced && sameFrame) {
                // The selection stays where it was, within the new text.
                const int end = std::max(0, tvContents->document()->characterCount() - 1);
                cursor = tvContents->textCursor();
                // The first call moves both ends to the anchor; the second, with KeepAnchor, moves
                // only the position and so restores the selection with its direction.
                cursor.setPosition(std::min(anchor, end));
                cursor.setPosition(std::min(position, end), QTextCursor::KeepAnchor);
                tvContents->setTextCursor(cursor);
            }
            m_shownFrame = text;
        }
        tvContentsScrollView->show();
    } else {
        lblTitle->setText(kAddTextTitle);
        // Clearing sends textChanged too; the initing flag keeps that from emptying the selected
        // frames.
        tvContents->clear();
        // Forgetting the frame makes the next one count as new, so its text is loaded even when it
        // equals the box's.
        m_shownFrame = nullptr;
        if (DesignItem *item = curDesignItem())
            btnTextTypeMenu->setText(BaseFrame::convertTypeText(item->getTextType()));
        tvContentsScrollView->hide();
    }
    lblTextNotSelected->hide();
    LeftTextPanel::setOn(btnTextAlignLeft, alignment == 0);
    LeftTextPanel::setOn(btnTextAlignCenter, alignment == 2);
    LeftTextPanel::setOn(btnTextAlignRight, alignment == 1);
    LeftTextPanel::setOn(btnTextAlignJustify, alignment == 3);
    setIniting(false);
}

// Sets which controls are usable and what they show. The editing controls need exactly one text
// frame and the controls for adding a box need that there is none, so the two groups are never
// enabled together.
void LeftTextAnimationView::initControls()
{
    using LeftTextPanel::enable;
    // Saved and restored instead of simply cleared, so a caller that had already set the flag
    // still has it set afterwards.
    const bool wasIniting = initing();
    setIniting(true);
    BaseFrame *text = oneTextFrame();
    const bool one = text != nullptr;
    for (QWidget *control : {static_cast<QWidget *>(btnBigger), static_cast<QWidget *>(btnSmaller),
                             static_cast<QWidget *>(btnVisible), static_cast<QWidget *>(btnColor),
                             static_cast<QWidget *>(btnPin), static_cast<QWidget *>(btnTextAlignLeft),
                             static_cast<QWidget *>(btnTextAlignCenter), static_cast<QWidget *>(btnTextAlignRight),
                             static_cast<QWidget *>(btnTextAlignJustify), static_cast<QWidget *>(btnTextDown),
                             static_cast<QWidget *>(btnTextUp), static_cast<QWidget *>(btnFolder),
                             static_cast<QWidget *>(btnBrowse)})
        enable(control, one);
    // The track list needs a music-library export.
    enable(btnITunes, one && iTunesAnimationView::isMusicLibraryAvailable());
    tvContents->setReadOnly(!one);
    LeftTextPanel::setOn(btnVisible, one && text->isVisible1());
    LeftTextPanel::setOn(btnPin, one && text->isFramePinned1());
    LeftTextPanel::setOn(btnTextUp, false);
    LeftTextPanel::setOn(btnTextDown, false);
    btnColor->SetColor(one ? text->textColor() : std::nullopt);
    btnColor->initColorPickerAction();

    // The preference decides which of the two font buttons stands in the row: one opens the font
    // dialog, the other the font list. Without a text frame both are hidden.
    const bool dialog = DocPref::getDocPref()->useFontAsFontDialog();
    enable(btnFontMenu2, dialog && one);
    btnFontMenu2->setVisible(dialog && one);
    enable(btnFontMenu, !dialog && one);
    btnFontMenu->setVisible(!dialog && one);
    btFontAnimationView->hide();
    if (one) {
        const TextFont font = text->textSize();
        // A font without a family is shown by its own name; if that is empty too, the button keeps
        // its previous title.
        const QString name = font.family().isEmpty() ? font.name() : font.family();
        if (!name.isEmpty()) {
            btnFontMenu->setText(name);
            if (dialog)
                btnFontMenu2->setText(name);
        }
    }
    enable(btnAddRectText, !one);
    enable(btnAddOvalText, !one);
    enable(btnTextTypeMenu, !one);
    btnAddRectText->setVisible(!one);
    btnAddOvalText->setVisible(!one);
    btnTextTypeMenu->setVisible(!one);
    textTypeAnimationView->setVisible(!one);
    setIniting(wasIniting);
}

void LeftTextAnimationView::closePanel()
{
    // animationDidFinish calls this after opening as well as after closing; an open panel must
    // keep its controls.
    if (opened())
        return;
    for (QWidget *control :
         {static_cast<QWidget *>(btnBigger), static_cast<QWidget *>(btnSmaller), static_cast<QWidget *>(btnVisible),
          static_cast<QWidget *>(btnColor), static_cast<QWidget *>(btnPin), static_cast<QWidget *>(btnFontMenu),
          static_cast<QWidget *>(btnFontMenu2), static_cast<QWidget *>(btnTextAlignLeft),
          static_cast<QWidget *>(btnTextAlignCenter), static_cast<QWidget *>(btnTextAlignRight),
          static_cast<QWidget *>(btnTextAlignJustify), static_cast<QWidget *>(btnTextDown),
          static_cast<QWidget *>(btnTextUp), static_cast<QWidget *>(btnFolder), static_cast<QWidget *>(btnITunes),
          static_cast<QWidget *>(btnBrowse), static_cast<QWidget *>(btnAddRectText),
          static_cast<QWidget *>(btnAddOvalText), static_cast<QWidget *>(btnTextTypeMenu)})
        control->setEnabled(false);
    for (BaseColoredButton *button : {btnVisible, btnPin, btnTextDown, btnTextUp})
        LeftTextPanel::setOn(button, false);
    btnColor->SetColor(MyColor::whiteColor());
    tvContents->setReadOnly(true);
}

void LeftTextAnimationView::animate()
{
    // An open font list gets its animation started before the panel's own, so it does not stay
    // behind open.
    if (opened() && btFontAnimationView->opened())
        btFontAnimationView->animate();
    AnimationView::animate();
}

void LeftTextAnimationView::animationDidStart()
{
    // Not opened at the start of a slide means the panel is about to appear, so it is filled
    // before it comes into view.
    if (!opened())
        initTextValues();
}

void LeftTextAnimationView::animationDidFinish()
{
    AnimationView::animationDidFinish();
    closePanel();
}

void LeftTextAnimationView::resize(const QSizeF &size)
{
    if (opened() && btFontAnimationView->opened())
        btFontAnimationView->resize(size);
}

// ---- Editing --------------------------------------------------------------------------

void LeftTextAnimationView::onTextChanged()
{
    // Only changes made by the user, or inserted on the user's behalf, go on to the frames; those
    // made by a refresh end here.
    if (initing())
        return;
    changeEdit();
    updateFrameText();
}

void LeftTextAnimationView::changeEdit()
{
    DesignItem *item = curDesignItem();
    if (!item || !item->hasSelectedFrames())
        return;
    // One change of the box is one undo step, however many frames take it.
    item->beginUndoGroup();
    // The same test as in initTvContents, so a text is written back in the form in which it was
    // loaded.
    if (TextViewContents::isStyled())
        item->changeSelectedTextByType(tvContents->attributedText());
    else
        item->changeSelectedTextByType(tvContents->toPlainText());
    item->endUndoGroup();
}

void LeftTextAnimationView::updateFrameText()
{
    refreshCanvas();
    // False, because the plain box is itself the source of this change and needs no reloading.
    initTvContents(false);
}

void LeftTextAnimationView::refreshCanvas()
{
    if (DocElement *content = docElement())
        content->refreshWorkView();
}

float LeftTextAnimationView::textSize() const
{
    const QList<BaseFrame *> frames = selectedTextFrames();
    // The first text frame speaks for the whole selection; 0 means that there is none.
    return frames.isEmpty() ? 0.0f : float(frames.first()->textSize().pointSize());
}

// All selected text frames end up with one size, taken from the first: with frames of 12 and 20
// points, both become 14.
void LeftTextAnimationView::makeLarger()
{
    DesignItem *item = curDesignItem();
    if (item && item->hasSelectedFrames())
        setTextSize(textSize() + 2);
}

void LeftTextAnimationView::makeSmaller()
{
    DesignItem *item = curDesignItem();
    const float size = textSize();
    // The smallest size that may still shrink is 3, which gives 1. A size of 2 is left alone, as
    // is the 0 that stands for no text frame.
    if (item && item->hasSelectedFrames() && size >= 3)
        setTextSize(size - 2);
}

void LeftTextAnimationView::setTextSize(float size)
{
    DesignItem *item = curDesignItem();
    if (item && item->hasSelectedFrames()) {
        item->beginUndoGroup();
        for (BaseFrame *frame : selectedTextFrames())
            frame->setTextSize(frame->textSize().withPointSize(size));
        item->endUndoGroup();
        initTvContents(false);
    }
    refreshCanvas();
}

void LeftTextAnimationView::setTextAlign(qint64 alignment)
{
    DesignItem *item = curDesignItem();
    if (!item || !item->hasSelectedFrames())
        return;
    item->beginUndoGroup();
    for (BaseFrame *frame : selectedTextFrames())
        frame->setFrameTextAlign(alignment);
    item->endUndoGroup();
    refreshCanvas();
    initTvContents(false);
}

// Unlike the size, the line height is stepped from each frame's own value, so differences between
// the selected frames remain until one of them reaches a limit.
void LeftTextAnimationView::stepLineHeight(float step)
{
    DesignItem *item = curDesignItem();
    if (!item || !item->hasSelectedFrames())
        return;
    item->beginUndoGroup();
    for (BaseFrame *frame : selectedTextFrames()) {
        // A value of 0 is counted as 1, so the first step starts from there: a step of s gives 1 +
        // s, kept between the two limits.
        float value = frame->paragraphAttribute(LeftTextPanel::kParagraphLineHeight);
        if (value == 0)
            value = 1;
        value = std::clamp(value + step, kMinLineHeight, kMaxLineHeight);
        frame->setParagraphAttribute(LeftTextPanel::kParagraphLineHeight, value);
    }
    item->endUndoGroup();
    refreshCanvas();
    initTvContents(false);
}

void LeftTextAnimationView::textDown()
{
    stepLineHeight(kLineHeightStep);
}

void LeftTextAnimationView::textUp()
{
    stepLineHeight(-kLineHeightStep);
}

void LeftTextAnimationView::setTextColor(const std::optional<MyColor> &color)
{
    DesignItem *item = curDesignItem();
    if (!color || !item || !item->hasSelectedFrames())
        return;
    if (QWidget *front = window()) {
        front->raise();
        front->activateWindow();
    }
    item->changeSelectedTextColorByType(*color);
    refreshCanvas();
    initTvContents(false);
}

void LeftTextAnimationView::pinText()
{
    DesignItem *item = curDesignItem();
    // Pins only the one frame that getSelectedFrame returns, whereas showText changes all selected
    // frames.
    if (BaseFrame *selection = item ? item->getSelectedFrame() : nullptr)
        selection->setFramePinned(btnPin->state() == BaseColoredButton::kStateOn);
}

void LeftTextAnimationView::showText()
{
    DesignItem *item = curDesignItem();
    if (!item)
        return;
    item->setSelectedFramesToVisible(btnVisible->state() == BaseColoredButton::kStateOn);
    if (DocElement *content = docElement()) {
        // Visibility is not just a matter of the canvas, so the document's information is
        // refreshed along with the drawing.
        content->refreshInfo();
        content->refreshWorkView();
    }
}

// Adds a box to the current layer, selects it and gives it a text. The path is a rectangle for
// every frame type; the type itself goes to addSelectedNewFrame.
void LeftTextAnimationView::addNewTextBox(qint32 frameType)
{
    DesignItem *item = curDesignItem();
    DocElement *content = docElement();
    if (!item || !content || !item->getDesignElement())
        return;
    const DesignElement *shape = item->getDesignElement();
    const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(shape->getNewFrameRect(LeftTextPanel::kNewBoxSide));
    // The text of another frame of the type, looked up before the new frame
    // (which starts with a sample text of its own) joins the layer.
    const std::optional<QString> typeText = content->getTextStringByType(item->getTextType());
    content->refreshMode(true);
    item->beginUndoGroup();
    // Clears the old selection inside the undo group, so that the new frame is the only one
    // selected and a single undo takes back the whole addition.
    item->unselectSelectedFrames(std::nullopt);
    // Adding the frame can cause refreshes; with the flag set, the text box is not reloaded until
    // the frame has its type and text.
    setIniting(true);
    const BaseFrame::Ptr frame =
        item->addSelectedNewFrame(path.get(), frameType, 0, std::numeric_limits<qint64>::max());
    // If no frame was made, only this part is skipped; the undo group, the refresh mode and the
    // flag are still closed below.
    if (frame) {
        frame->setTextType(item->getTextType());
        // Needs the type set just before: without a text from another frame, or with an empty one,
        // the new frame shows the name of its type.
        frame->setTextString(typeText && !typeText->isEmpty() ? *typeText : frame->getTextTypeName());
    }
    item->endUndoGroup();
    content->refreshMode(false);
    item->setPreviewImageDirty(true, 0);
    item->setDirty(true);
    refreshCanvas();
    setIniting(false);
    for (BaseColoredButton *button : {btnAddRectText, btnAddOvalText})
        LeftTextPanel::setOn(button, false);
}

void LeftTextAnimationView::textTypePressed(const QString &title)
{
    if (DocElement *content = docElement())
        if (DesignItem *item = content->getSelectedDesignItem())
            item->setTextType(qint32(BaseFrame::convertTextType(title)));
}

// Creates the dialog on first use and keeps it for later calls. It has no buttons, so there is
// nothing to confirm: each change of font in it is applied at once.
QFontDialog *LeftTextAnimationView::fontDialog()
{
    if (!m_fontDialog) {
        m_fontDialog = new QFontDialog(nullptr);
        m_fontDialog->setWindowTitle(tr("Fonts"));
        m_fontDialog->setOption(QFontDialog::NoButtons, true);
        m_fontDialog->setModal(false);
        connect(m_fontDialog, &QFontDialog::currentFontChanged, this, [this](const QFont &font) {
            if (!initing())
                applyDialogFont(font);
        });
    }
    return m_fontDialog;
}

void LeftTextAnimationView::buttonFontPressed()
{
    LeftTextPanel::setOn(btnFontMenu2, false);
    QFontDialog *dialog = fontDialog();
    if (BaseFrame *text = oneTextFrame()) {
        const bool wasIniting = initing();
        // Setting the current font makes the dialog announce a change. The flag keeps opening the
        // dialog from rewriting the frame's font.
        setIniting(true);
        dialog->setCurrentFont(text->textSize().toQFont());
        setIniting(wasIniting);
    }
    dialog->show();
    dialog->raise();
}

void LeftTextAnimationView::applyDialogFont(const QFont &font)
{
    const QString family = font.family();
    // Qt returns -1 as the point size of a font whose size was set in pixels; 12 is used then.
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : 12;
    const bool bold = font.bold();
    const bool italic = font.italic();
    // A conversion rather than a finished font, so it can be applied to one font after another.
    // The values are captured as copies and do not depend on the dialog's font.
    const BaseFrame::FontConversion convert = [family, size, bold, italic](const TextFont &from) {
        return from.withFamily(family).withTraits(bold, italic).withPointSize(size);
    };
    if (tvContents->changeFont(convert))
        return;
    // Without a canvas the selection's frames take the font directly.
    if (DesignItem *item = curDesignItem(); item && item->hasSelectedFrames()) {
        item->changeFont(convert);
        refreshCanvas();
        initTvContents(false);
    }
}

// ---- Inserting text ----------------------------------------------------------------------

void LeftTextAnimationView::insertIntoContents(const QString &text)
{
    if (text.isEmpty())
        return;
    // One edit at the insertion point: one change of the frames.
    QTextCursor cursor = tvContents->textCursor();
    // The edit block makes the box report one change even for a text of many lines.
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    tvContents->setTextCursor(cursor);
}

void LeftTextAnimationView::browseFile()
{
    auto *dialog = new QFileDialog(window(), tr("Insert Text File"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog is opened without waiting, so the choice arrives here later. Cancelling sends
    // nothing, and the dialog deletes itself when closed.
    connect(dialog, &QFileDialog::filesSelected, this, [this](const QStringList &files) {
        if (!files.isEmpty())
            insertTextFile(files.first());
    });
    dialog->open();
}

void LeftTextAnimationView::browseFolder()
{
    auto *dialog = new QFileDialog(window(), tr("Insert Folder Listing"));
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::filesSelected, this, [this](const QStringList &folders) {
        if (!folders.isEmpty())
            insertFolderListing(folders.first());
    });
    dialog->open();
}

// Returns true only if text was inserted. An oversized file is reported to the user or, with no
// alert service installed, to the log; the other failures just return false.
bool LeftTextAnimationView::insertTextFile(const QString &path)
{
    QFile file(path);
    if (file.size() > kMaxInsertedFileSize) {
        const QString message = tr("The file \"%1\" is larger than 1 MB and cannot be inserted into the text.")
                                    .arg(QFileInfo(path).fileName());
        if (const auto alerts = AlertSheetInterface::installed())
            alerts->showAlertSheet(message, tr("OK"));
        else
            Log::write(message);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Asks for one byte more than allowed: if it arrives, the file is too large after all, for
    // example because it grew after the size check.
    const QByteArray bytes = file.read(kMaxInsertedFileSize + 1);
    if (bytes.size() > kMaxInsertedFileSize)
        return false;
    // Stateless makes a character cut off at the end of the data an error instead of something
    // kept for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode does its work only when converted to a QString, so the explicit type makes sure that
    // hasError is asked afterwards.
    const QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.isEmpty())
        return false;
    insertIntoContents(text);
    return true;
}

QString LeftTextAnimationView::folderListing(const QStringList &names)
{
    QString text;
    int number = 0;
    for (const QString &name : names) {
        // Skipped names use up no number: ".git", "a.txt", "b" gives "1. a.txt", a tab, "2. b" and
        // a closing tab.
        if (name.startsWith(QLatin1Char('.')))
            continue;
        text += QString::number(++number) + QStringLiteral(". ") + name + QLatin1Char('\t');
    }
    return text;
}

bool LeftTextAnimationView::insertFolderListing(const QString &path)
{
    const QDir folder(path);
    // The empty path needs its own test, because QDir takes it as the current directory, which
    // would exist and be listed.
    if (path.isEmpty() || !folder.exists() || !folder.isReadable())
        return false;
    const QStringList names = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                               QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    const QString text = folderListing(names);
    // Empty when the folder has no entries or only names that begin with a dot.
    if (text.isEmpty())
        return false;
    insertIntoContents(text);
    return true;
}

iTunesAnimationView *LeftTextAnimationView::trackList() const
{
    return m_trackList;
}

void LeftTextAnimationView::openTrackList()
{
    QWidget *host = window();
    if (!host)
        return;
    // Made once as a child of the window and used again at each later click.
    if (!m_trackList) {
        m_trackList = new iTunesAnimationView(host);
        m_trackList->setObjectName(QStringLiteral("trackList"));
    }
    // A click during the slide is ignored, so the list is neither repositioned nor restarted
    // halfway.
    if (m_trackList->isanimating())
        return;
    // Only a closed list is prepared, with fresh playlists and the text box it is to work with; an
    // open one goes straight to animate.
    if (!m_trackList->opened()) {
        m_trackList->setTv(tvContents);
        m_trackList->playlistsDataSource()->recalc();
        // Closed just above the window's top edge; it slides down into it.
        const int x = std::max(0, (host->width() - m_trackList->width()) / 2);
        // Centred across the window: 1000 wide with a list of 300 gives x = 350. A list wider than
        // the window starts at 0.
        m_trackList->move(x, -m_trackList->height());
        m_trackList->show();
        m_trackList->raise();
    }
    m_trackList->animate();
}
