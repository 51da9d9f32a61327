#pragma once

#include "AnimationView.h"
#include "BaseFrame.h"
#include "PanelServices.h"

#include <QPointer>

class BaseColoredButton;
class ColorPalleteButton;
class FontTypeAnimationView;
class MenuListButton;
class MyColor;
class QFontDialog;
class QLabel;
class RightToolbarTextButton;
class TextTypeAnimationView;
class TextViewContents;
class iTunesAnimationView;

// The Step 2 text panel. With one text frame selected it edits that frame's
// text in its text box and offers font, size, colour, alignment, line
// height, pin and visibility; without one it adds rectangular or oval text
// boxes of the chosen text type. A text file, a folder's names or a track
// list can be put into the text. It slides in from the left.
class LeftTextAnimationView : public AnimationView, public Step2EditPanelInterface {
    Q_OBJECT
public:
    static constexpr int kPanelWidth = 300;
    // Files larger than this are not put into a text.
    static constexpr qint64 kMaxInsertedFileSize = 1024 * 1024;
    static constexpr float kLineHeightStep = 0.01f;
    static constexpr float kMinLineHeight = 0.01f;
    static constexpr float kMaxLineHeight = 500.0f;
    static inline const QString kAddTextTitle = QStringLiteral("ADD TEXT");

    explicit LeftTextAnimationView(QWidget *parent = nullptr);
    ~LeftTextAnimationView() override;

    // Step2EditPanelInterface.
    void setDocElement(DocElement *content) override;
    void initValues() override { initTextValues(); }
    void windowResized(const QSizeF &size) override { resize(size); }

    void awakeFromNib();
    // Reloads the whole panel from the selection (on the main thread).
    void initTextValues();
    // The text box, the title and the alignment buttons; copy replaces the
    // box's text even in plain mode.
    void initTvContents(bool copy);
    void initControls();
    void closePanel();
    void animate() override;
    // The window was resized: an open font list takes the room again.
    void resize(const QSizeF &size);
    using QWidget::resize;

    // ---- Editing ---------------------------------------------------------------
    // The text box's content goes to the selected text frames.
    void changeEdit();
    void updateFrameText();
    void makeLarger();
    void makeSmaller();
    void setTextSize(float size);
    // The point size of the first selected text frame's font; 0 for none.
    float textSize() const;
    // 0 left, 1 right, 2 centre, 3 justified.
    void setTextAlign(qint64 alignment);
    void textDown();
    void textUp();
    // A colour picked on the colour button; none is ignored.
    void setTextColor(const std::optional<MyColor> &color);
    void pinText();
    void showText();
    void addTextBox() { addNewTextBox(BaseFrame::Text); }
    void addCircleTextBox() { addNewTextBox(BaseFrame::OvalText); }
    // A 100-point square text frame of the type in the middle of the label.
    void addNewTextBox(qint32 frameType);
    void textTypePressed(const QString &title);
    // Opens the font dialog on the selected text's font.
    void buttonFontPressed();
    // The font dialog's choice, to the text box and from there on.
    void applyDialogFont(const QFont &font);

    // ---- Inserting text --------------------------------------------------------------
    void browseFile();
    void browseFolder();
    // The file's UTF-8 text at the insertion point; false (with a message
    // for a file over the size limit) when nothing was inserted.
    bool insertTextFile(const QString &path);
    // The folder's visible names, sorted, numbered "n. name" and each
    // followed by a tab, as one insertion; false when nothing was inserted.
    bool insertFolderListing(const QString &path);
    // The listing of the names (the insertion's text).
    static QString folderListing(const QStringList &names);
    // Opens the track list for the text box.
    void openTrackList();

    // ---- Views -----------------------------------------------------------------------------
    TextViewContents *tvContents = nullptr;
    QWidget *tvContentsScrollView = nullptr;
    BaseColoredButton *btnFolder = nullptr;
    BaseColoredButton *btnITunes = nullptr;
    BaseColoredButton *btnBrowse = nullptr;
    BaseColoredButton *btnBigger = nullptr;
    BaseColoredButton *btnSmaller = nullptr;
    BaseColoredButton *btnVisible = nullptr;
    BaseColoredButton *btnPin = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblTextNotSelected = nullptr;
    ColorPalleteButton *btnColor = nullptr;
    BaseColoredButton *btnAddRectText = nullptr;
    BaseColoredButton *btnAddOvalText = nullptr;
    MenuListButton *btnTextTypeMenu = nullptr;
    TextTypeAnimationView *textTypeAnimationView = nullptr;
    BaseColoredButton *btnTextAlignLeft = nullptr;
    BaseColoredButton *btnTextAlignCenter = nullptr;
    BaseColoredButton *btnTextAlignRight = nullptr;
    BaseColoredButton *btnTextAlignJustify = nullptr;
    BaseColoredButton *btnTextDown = nullptr;
    BaseColoredButton *btnTextUp = nullptr;
    FontTypeAnimationView *btFontAnimationView = nullptr;
    MenuListButton *btnFontMenu = nullptr;
    RightToolbarTextButton *btnFontMenu2 = nullptr;

    // The font dialog, made on first use (modeless).
    QFontDialog *fontDialog();
    // The track list, made on first use in the panel's window.
    iTunesAnimationView *trackList() const;

protected:
    void setupView() override;
    void animationDidStart() override;
    void animationDidFinish() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildLayout();
    void layoutViews();
    void updateIcons();
    // The row widgets rearangeButtons places the buttons in.
    QList<QAbstractButton *> rowOne() const;
    QList<QAbstractButton *> rowTwo() const;
    QList<QAbstractButton *> rowThree() const;
    QList<QAbstractButton *> rowFour() const;
    // Exactly one text frame is addressed: its text frame, else null.
    BaseFrame *oneTextFrame() const;
    // The selected frames with a text type.
    QList<BaseFrame *> selectedTextFrames() const;
    // Changes the line height of the selected text frames by the step.
    void stepLineHeight(float step);
    // Inserts the text at the box's insertion point as one edit.
    void insertIntoContents(const QString &text);
    void refreshCanvas();
    void onTextChanged();

    QList<QWidget *> m_rows;
    QPointer<QFontDialog> m_fontDialog;
    QPointer<iTunesAnimationView> m_trackList;
    // The frame the box shows, to tell a new frame from a refresh.
    const BaseFrame *m_shownFrame = nullptr;
};
