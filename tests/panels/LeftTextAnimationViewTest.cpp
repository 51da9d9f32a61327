/*
 * Drives the text side panel of a disc label through its own widgets and checks what reaches the
 * selected frame, what the panel shows back and how many undo steps are left. The fixture builds a
 * document, one CD disc item and an open panel in a window; a test then adds frames, selects them
 * and types or clicks. Selecting a frame does not by itself reload the box, so tests refresh
 * through select() or initTextValues() before they look at it. Undo actions left by the
 * preparation are cleared, so that undoSteps() counts just the change under test.
 */
#include "DrumFixture.h"

#include "AlertSheetInterface.h"
#include "DataSourceITunes.h"
#include "BaseColoredButton.h"
#include "DocPref.h"
#include "LeftTextAnimationView.h"
#include "PowerTextPanel.h"
#include "RightToolbarTextField.h"
#include "TestSupport.h"
#include "TextViewContents.h"
#include "UserDefaults.h"
#include "iTunesAnimationView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QThread>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {
// Stands in for the alert sheet: it keeps the message, drops the second string and returns at
// once, so a test can count alerts without anything waiting for an answer.
class RecordingAlerts : public AlertSheetInterface {
public:
    void showAlertSheet(const QString &message, const QString &) override { messages << message; }
    QStringList messages;
};

// A disc label of one document with the text panel open over it; every
// change made outside an explicit group is an undo step of its own.
class TextPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The slide duration and the styled-text preference outlive the test, so TearDown puts
        // both back. The old preference is read before the ASSERT below, because TearDown also
        // runs when SetUp stops there.
        AnimationView::setSlideDuration(0);
        styled = DocPref::getDocPref()->useStyledTextBox();
        DocPref::getDocPref()->setUseStyledTextBox(false);
        document.undo.setGroupsByEvent(false);
        content = DocElement::makeDocElement(&document);
        content->initDocElement(QString());
        item = content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDDisc")).get());
        ASSERT_TRUE(item);
        content->setSelectedDesignItem(item);
        window.resize(400, 700);
        // The window is the panel's parent and deletes it, so the fixture keeps a plain pointer.
        panel = new LeftTextAnimationView(&window);
        panel->setGeometry(0, 0, LeftTextAnimationView::kPanelWidth, 700);
        panel->setDocElement(content.get());
        panel->awakeFromNib();
        panel->setOpened(true);
        window.show();
        document.undo.removeAllActions();
    }
    void TearDown() override
    {
        DocPref::getDocPref()->setUseStyledTextBox(styled);
        AnimationView::setSlideDuration(AnimationView::kDefaultSlideMilliseconds);
        document.undo.removeAllActions();
    }

    // Puts a text frame on the disc item without selecting it. The text and type are set before
    // the frame joins the item, and the undo history is emptied afterwards, so adding the frame
    // never counts as a step of the test.
    BaseFrame::Ptr addText(const QString &text, qint64 textType = 0, qint32 kind = BaseFrame::Text)
    {
        const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(QRectF(40, 40, 160, 60));
        BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), kind, 0);
        frame->setTextType(textType);
        frame->setTextString(text);
        item->addFrame(frame);
        document.undo.removeAllActions();
        return frame;
    }
    // Selects the frames and refreshes the panel as the document does.
    void select(const QList<BaseFrame::Ptr> &frames)
    {
        // The old selection goes first; otherwise the new frames would join it, and the panel
        // would see several frames instead of one.
        item->unselectSelectedFrames(std::nullopt);
        item->addSelectedFrames(frames);
        document.undo.removeAllActions();
        panel->initTextValues();
    }
    // Sends the keys straight to the box one at a time, so each is handled as a separate edit
    // before the next.
    void type(const QString &keys) { QTest::keyClicks(panel->tvContents, keys); }
    // A frame without a text string reads as empty here, so the checks do not tell the two apart.
    QString frameText(const BaseFrame::Ptr &frame) const { return frame->getTextString().value_or(QString()); }
    // Counts by undoing, so the document is back at its oldest recorded state afterwards; check
    // the edited text before calling this. The limit of 100 ends the loop if undoing never runs
    // out.
    int undoSteps()
    {
        int steps = 0;
        while (document.undo.canUndo() && steps < 100) {
            document.undo.undo();
            ++steps;
        }
        return steps;
    }

    bool styled = false;
    // Members are destroyed in reverse order: the window, and the panel with it, goes before the
    // content and the document they work on. Keep this order when adding members.
    DrumDocument document;
    DocElement::Ptr content;
    DesignItem *item = nullptr;
    QWidget window;
    LeftTextAnimationView *panel = nullptr;
};
} // namespace

// Moving from a frame with text to one without empties the box, so that
// typing writes only into the frame now selected; a refresh of the same
// frame while typing keeps the cursor.
TEST_F(TextPanel, theBoxFollowsTheSelectedFrameAndTypingReachesOnlyIt)
{
    const BaseFrame::Ptr first = addText(QStringLiteral("Side A"));
    const BaseFrame::Ptr second = addText(QString());
    select({first});
    EXPECT_EQ(panel->tvContents->toPlainText(), QStringLiteral("Side A"));
    EXPECT_FALSE(panel->tvContentsScrollView->isHidden());
    select({second});
    EXPECT_EQ(panel->tvContents->toPlainText(), QString());
    panel->tvContents->setFocus();
    type(QStringLiteral("Hel"));
    // A refresh in the middle of the word. If it sent the cursor to the start, the next two keys
    // would give "loHel" instead of "Hello".
    panel->initTextValues();
    type(QStringLiteral("lo"));
    EXPECT_EQ(frameText(second), QStringLiteral("Hello"));
    EXPECT_EQ(frameText(first), QStringLiteral("Side A"));
    EXPECT_EQ(undoSteps(), 5) << "one step per key";
    // undoSteps() has just taken back all five keys, so the frame is empty again.
    EXPECT_EQ(frameText(second), QString());
}

// In styled mode the box is reloaded from the frame after each key, but
// the cursor stays where it was and the frame's font stays its own.
TEST_F(TextPanel, styledTypingKeepsTheCursorAndTheFramesFont)
{
    DocPref::getDocPref()->setUseStyledTextBox(true);
    const BaseFrame::Ptr frame = addText(QStringLiteral("AB"));
    frame->setTextSize(frame->textSize().withPointSize(30));
    select({frame});
    // textCursor() returns a copy, so the new position counts only once it is set back on the box.
    // Position 1 lies between A and B, where a misplaced cursor shows up.
    QTextCursor cursor = panel->tvContents->textCursor();
    cursor.setPosition(1);
    panel->tvContents->setTextCursor(cursor);
    panel->tvContents->setFocus();
    // Three keys are needed to see the cursor survive a reload: if it jumped to the end after
    // each, the result would be "AxByz". Starting at 1, three insertions must leave it at 4.
    type(QStringLiteral("xyz"));
    EXPECT_EQ(frameText(frame), QStringLiteral("AxyzB"));
    EXPECT_EQ(panel->tvContents->textCursor().position(), 4);
    EXPECT_DOUBLE_EQ(frame->textSize().pointSize(), 30);
    const AttributedString shown = panel->tvContents->attributedText();
    EXPECT_EQ(shown, *frame->textStorage()) << "the box gives back the frame's attributes as they are";
}

// With exactly one text frame selected the panel edits it; with two, it hides the box and offers
// the add buttons instead.
TEST_F(TextPanel, withoutOneTextFrameThePanelOffersNewBoxes)
{
    const BaseFrame::Ptr first = addText(QStringLiteral("One"));
    const BaseFrame::Ptr second = addText(QStringLiteral("Two"));
    // Alignment 2 lights the centre button, so the later check that all four are off also proves
    // that a lit button is cleared.
    first->setFrameTextAlign(2);
    select({first});
    EXPECT_EQ(panel->btnTextAlignCenter->state(), BaseColoredButton::kStateOn);
    EXPECT_TRUE(panel->btnAddRectText->isHidden());
    select({first, second});
    EXPECT_TRUE(panel->tvContentsScrollView->isHidden());
    EXPECT_EQ(panel->lblTitle->text(), QStringLiteral("ADD TEXT"));
    for (BaseColoredButton *align : {panel->btnTextAlignLeft, panel->btnTextAlignCenter, panel->btnTextAlignRight,
                                     panel->btnTextAlignJustify}) {
        EXPECT_EQ(align->state(), BaseColoredButton::kStateOff);
        EXPECT_TRUE(align->isHidden()) << "a disabled button leaves its row";
    }
    for (BaseColoredButton *add : {panel->btnAddRectText, panel->btnAddOvalText}) {
        EXPECT_TRUE(add->isEnabled());
        EXPECT_FALSE(add->isHidden());
    }
    EXPECT_TRUE(panel->tvContents->isReadOnly());
}

TEST_F(TextPanel, sizeStepsStopAtTheSmallestSize)
{
    // Steps are 2 points and the size stays above zero, so the smallest size depends on the start:
    // 10, 8, 6, 4, 2 for an even one and 9, 7, 5, 3, 1 for an odd one. Four clicks get there; the
    // other four of the eight must change nothing.
    const struct {
        double from;
        float smallest;
    } cases[] = {{10, 2}, {9, 1}};
    for (const auto &c : cases) {
        const BaseFrame::Ptr frame = addText(QStringLiteral("Size"));
        frame->setTextSize(frame->textSize().withPointSize(c.from));
        select({frame});
        for (int i = 0; i < 8; ++i)
            panel->btnSmaller->click();
        EXPECT_FLOAT_EQ(panel->textSize(), c.smallest) << c.from;
        panel->btnBigger->click();
        EXPECT_FLOAT_EQ(panel->textSize(), c.smallest + 2) << c.from;
    }
}

TEST_F(TextPanel, lineHeightStepsWithinItsBounds)
{
    const BaseFrame::Ptr frame = addText(QString());
    // The text gets an explicit paragraph style for the steps to change; the ASSERT in the loop
    // stops the test if the starting value does not take.
    TextAttributes paragraph;
    paragraph.paragraphStyle = ParagraphStyle();
    const AttributedString lines(QStringLiteral("Lines"), paragraph);
    frame->setTextStorage(&lines);
    select({frame});
    // A step is 0.01, and btnTextDown raises the value. A start of 0 counts as 1, giving 1.01 or
    // 0.99. Near the ends the result is clamped: 499.995 + 0.01 would be 500.005 and becomes 500,
    // while 0.015 - 0.01 would be 0.005 and becomes 0.01.
    const struct {
        float start;
        bool down;
        float result;
    } cases[] = {
        {0, true, 1.01f}, {0, false, 0.99f}, {499.995f, true, 500}, {0.015f, false, 0.01f}, {2, true, 2.01f},
    };
    for (const auto &c : cases) {
        // The value is set on the frame with no refresh before the click, so the buttons have to
        // start from the frame's current value and not from one shown earlier.
        frame->setParagraphAttribute(6, c.start);
        ASSERT_FLOAT_EQ(frame->paragraphAttribute(6), c.start);
        (c.down ? panel->btnTextDown : panel->btnTextUp)->click();
        EXPECT_NEAR(frame->paragraphAttribute(6), c.result, 1e-4) << c.start << " " << c.down;
    }
}

// A new box is a 100-point square on the label with the current text
// type; its text repeats that of another frame of the type, else the
// type's name. It comes and goes as one undo step.
TEST_F(TextPanel, aNewBoxTakesTheTextOfItsType)
{
    item->setTextType(1);
    const QString typeName = BaseFrame::convertTypeText(1);
    // With an empty type name, a box that got no text at all would pass the comparison below.
    ASSERT_FALSE(typeName.isEmpty());
    select({});
    panel->btnAddOvalText->click();
    ASSERT_EQ(item->getSelectedFrames().size(), 1);
    const BaseFrame::Ptr made = item->getSelectedFrames().first();
    EXPECT_EQ(made->getFrameType(), BaseFrame::OvalText);
    EXPECT_EQ(made->getTextType(), 1);
    EXPECT_EQ(frameText(made), typeName);
    // On the disc's ring below the hole, where it prints.
    const DesignElement *shape = item->getDesignElement();
    // The mean of the two diameters, halved, is the radius midway across the ring. Diameters of 40
    // and 120 give 160 / 4 = 40, halfway between the radii 20 and 60. The box is centred that far
    // below the disc's centre, hence the 50 taken off both coordinates.
    const double ring = (double(shape->getInnerDiameter()) + shape->getOuterDiameter()) / 4;
    EXPECT_EQ(made->getFrameBounds(),
              QRectF(shape->getWidth() / 2 - 50, shape->getHeight() / 2 + ring - 50, 100, 100));
    EXPECT_EQ(undoSteps(), 1);
    // The undo has removed the first box, which leaves the titled frame added next as the only one
    // of type 1 to take text from.
    EXPECT_EQ(item->getFramesArrayCount(), 0);

    const BaseFrame::Ptr titled = addText(QStringLiteral("Summer Mix"), 1);
    panel->addTextBox();
    // value(0) gives a null pointer on an empty selection where first() would be invalid.
    // Comparing with the titled frame makes sure a new box was selected, not the existing one.
    const BaseFrame::Ptr second = item->getSelectedFrames().value(0);
    ASSERT_TRUE(second && second != titled);
    EXPECT_EQ(second->getFrameType(), BaseFrame::Text);
    EXPECT_EQ(frameText(second), QStringLiteral("Summer Mix"));
}

// A folder's visible names go in sorted, numbered and tab-separated, as
// one change; a folder of hidden names only adds nothing.
TEST_F(TextPanel, aFolderListingIsOneSortedInsertion)
{
    const BaseFrame::Ptr frame = addText(QStringLiteral("Files: "));
    select({frame});
    // The listing goes in at the cursor, so it is moved behind "Files: " first.
    QTextCursor cursor = panel->tvContents->textCursor();
    cursor.movePosition(QTextCursor::End);
    panel->tvContents->setTextCursor(cursor);

    const QDir hidden(TestSupport::makeTempDir());
    for (const char *name : {".DS_Store", ".cache"})
        QFile(hidden.filePath(QLatin1String(name))).open(QIODevice::WriteOnly);
    EXPECT_FALSE(panel->insertFolderListing(hidden.path()));
    EXPECT_FALSE(panel->insertFolderListing(hidden.filePath(QStringLiteral("missing"))));
    EXPECT_EQ(frameText(frame), QStringLiteral("Files: "));

    const QDir folder(TestSupport::makeTempDir());
    // Created out of order on purpose. The dotted name takes no number, and the folder d made
    // below is listed like a file. Each temporary QFile closes at the end of its statement,
    // leaving an empty file.
    for (const char *name : {"e.txt", "b", "A.mp3", ".hidden", "c.mp3"})
        QFile(folder.filePath(QLatin1String(name))).open(QIODevice::WriteOnly);
    folder.mkdir(QStringLiteral("d"));
    EXPECT_TRUE(panel->insertFolderListing(folder.path()));
    // Every entry ends in a tab, the last one included.
    EXPECT_EQ(frameText(frame), QStringLiteral("Files: 1. A.mp3\t2. b\t3. c.mp3\t4. d\t5. e.txt\t"));
    EXPECT_EQ(undoSteps(), 1);
    EXPECT_EQ(frameText(frame), QStringLiteral("Files: "));
}

TEST_F(TextPanel, textFilesOverOneMegabyteAreRefused)
{
    const auto alerts = std::make_shared<RecordingAlerts>();
    // The alert handler is shared by the whole program, so the last line of this test takes the
    // recorder out again. The checks in between are EXPECTs, which carry on after a failure and so
    // let that line run.
    AlertSheetInterface::install(alerts);
    const BaseFrame::Ptr frame = addText(QString());
    select({frame});
    const QDir folder(TestSupport::makeTempDir());
    // The file is closed when the lambda returns, so its bytes are written out before the panel
    // opens it by name.
    const auto write = [&](const char *name, const QByteArray &bytes) {
        QFile file(folder.filePath(QLatin1String(name)));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    };
    // One byte over 1,048,576, the smallest size past the limit. This refusal shows an alert.
    EXPECT_FALSE(panel->insertTextFile(write("big.txt", QByteArray(1024 * 1024 + 1, 'a'))));
    EXPECT_EQ(alerts->messages.size(), 1);
    // The bytes ff and fe never occur in UTF-8, so the file cannot be decoded. It is refused
    // without an alert: the count is still 1 at the end.
    EXPECT_FALSE(panel->insertTextFile(write("bad.txt", QByteArray("ab\xff\xfe"))));
    EXPECT_EQ(frameText(frame), QString());
    EXPECT_TRUE(panel->insertTextFile(write("ok.txt", QByteArray("Caf\xc3\xa9\n"))));
    EXPECT_EQ(frameText(frame), QStringLiteral("Café\n"));
    EXPECT_EQ(alerts->messages.size(), 1);
    AlertSheetInterface::install(nullptr);
}

// A refresh asked for on another thread is run on the main thread.
TEST_F(TextPanel, aRefreshFromAnotherThreadRunsOnTheMainThread)
{
    const BaseFrame::Ptr frame = addText(QStringLiteral("Later"));
    // Selected directly, because select() would refresh the panel on this thread and fill the box
    // too early.
    item->addSelectedFrames({frame});
    QThread *worker = QThread::create([this] { panel->initTextValues(); });
    worker->start();
    // The main thread is blocked here and runs no events, so the box must still be empty
    // afterwards. The refresh has to be queued without waiting for its result, or the two threads
    // would wait for each other forever.
    worker->wait();
    delete worker;
    EXPECT_EQ(panel->tvContents->toPlainText(), QString());
    QApplication::processEvents();
    EXPECT_EQ(panel->tvContents->toPlainText(), QStringLiteral("Later"));
    EXPECT_TRUE(panel->btnBigger->isEnabled());
}

// The track-list button needs a music-library export; its import goes into
// the selected frame as one undo step.
TEST_F(TextPanel, theTrackListImportsIntoTheFrame)
{
    const QString key = QStringLiteral("MusicLibraryExportPath");
    const BaseFrame::Ptr frame = addText(QString());
    select({frame});
    EXPECT_FALSE(panel->btnITunes->isEnabled());
    UserDefaults::standardUserDefaults().setObject(PlistValue(TestSupport::fixturePath("music-library-export.xml")), key);
    // Without a refresh the panel is not expected to notice the new default.
    panel->initTextValues();
    EXPECT_TRUE(panel->btnITunes->isEnabled());
    panel->btnITunes->click();
    // The list may not exist until the button is clicked, so the pointer is tested before
    // opened(). The macro runs the event loop while it waits, which lets the panel open.
    QTRY_VERIFY(panel->trackList() && panel->trackList()->opened());
    iTunesAnimationView *list = panel->trackList();
    // Chooses the first playlist, so that the import has a selection to work on.
    list->playlistOutlineViewOutlet()->setCurrentIndex(list->playlistsDataSource()->index(0));
    auto *import = qobject_cast<QAbstractButton *>(list->viewWithTag(iTunesAnimationView::kTagImport));
    ASSERT_TRUE(import);
    import->click();
    QTRY_VERIFY(!list->opened());
    EXPECT_TRUE(frameText(frame).startsWith(QStringLiteral("1. Morning\t"))) << frameText(frame).toStdString();
    EXPECT_EQ(frameText(frame).count(QLatin1Char('\n')), 4);
    EXPECT_EQ(undoSteps(), 1);
    EXPECT_EQ(frameText(frame), QString());
    // The defaults are shared between tests; a path left behind would enable the button at the
    // start of a later one.
    UserDefaults::standardUserDefaults().removeObjectForKey(key);
}

// The colour button shows the text's colour in the middle of the button,
// and the colour picked for it afterwards.
TEST_F(TextPanel, theColourButtonShowsTheTextsColour)
{
    const BaseFrame::Ptr frame = addText(QStringLiteral("Colour"));
    frame->setTextColor(MyColor::redColor());
    select({frame});
    // Reads the colour from the painted button, not from a property, so a missing repaint is
    // noticed. rgb() always reports full opacity, so only red, green and blue are compared.
    const auto shown = [this] {
        const QImage image = panel->btnColor->grab().toImage();
        return image.pixelColor(image.rect().center()).rgb();
    };
    EXPECT_EQ(shown(), QColor(Qt::red).rgb());
    panel->btnColor->setColorAction(MyColor::blueColor());
    EXPECT_EQ(frame->textColor()->color().rgb(), QColor(Qt::blue).rgb());
    EXPECT_EQ(shown(), QColor(Qt::blue).rgb());
}

// A Power Text frame shows its own text and font, when the panel opens on
// it and after the Power Text panel changes the text, while the Power Text
// panel's own field keeps what is being typed.
TEST_F(TextPanel, aPowerTextFrameShowsItsOwnTextAndFont)
{
    const BaseFrame::Ptr frame = addText(QStringLiteral("Mix"), 0, BaseFrame::PowerText);
    frame->setTextSize(TextFont(QStringLiteral("Liberation Serif"), 40));
    document.undo.removeAllActions();
    // The frame is selected while the panel is closed, and initTextValues() is not called, so
    // opening through animate() has to load the text and font itself.
    panel->setOpened(false);
    item->addSelectedFrames({frame});
    panel->animate();
    ASSERT_TRUE(QTest::qWaitFor([this] { return panel->opened(); }));
    EXPECT_EQ(panel->tvContents->toPlainText(), QStringLiteral("Mix"));
    EXPECT_EQ(panel->btnFontMenu->text(), QStringLiteral("Liberation Serif"));

    PowerTextPanel powerText;
    powerText.changeSelectedFrame(frame.get());
    powerText.tfText->setFocus();
    // With everything selected, the first key replaces "Mix" instead of adding to it.
    powerText.tfText->selectAll();
    // Each key passes from the field to the frame and on to the side panel's box. The field itself
    // must not be reloaded on the way; its cursor ends at 9, the length of "ROAD TRIP".
    QTest::keyClicks(powerText.tfText, QStringLiteral("ROAD TRIP"));
    EXPECT_EQ(frameText(frame), QStringLiteral("ROAD TRIP"));
    EXPECT_EQ(panel->tvContents->toPlainText(), QStringLiteral("ROAD TRIP"));
    EXPECT_EQ(panel->btnFontMenu->text(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(powerText.tfText->text(), QStringLiteral("ROAD TRIP"));
    EXPECT_EQ(powerText.tfText->cursorPosition(), 9);
}
