/*
 * Checks the document's menu commands from validation to effect, the notices it posts, and how
 * refresh requests become paints. A command is a QAction whose object name says what to do and
 * whose data carries a number; validation decides whether it is enabled, and running it is refused
 * when validation would disable it. The command tests work on a disc label with layer 1 selected,
 * the refresh tests on a shown document window. Clipboard, undo list and pending events are shared
 * state, so they are cleared or run dry before the part that counts.
 */
#include "DocumentFixture.h"

#include "DocumentController.h"
#include "LabelElement.h"
#include "LayerItem.h"
#include "MyWindow.h"
#include "NotificationCenter.h"
#include "PaintCounter.h"
#include "Pasteboard.h"
#include "UndoManager.h"
#include "workView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QObject>

namespace {

void settle()
{
    // Handling one event may post another, so a few turns are run to let such chains finish.
    for (int turn = 0; turn < 5; ++turn)
        QApplication::processEvents();
}

// A document in Step 2 on a disc label: layer 1 selected, holding frames.
class DocumentCommands : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The clipboard outlives a test; frames left there by an earlier one would enable Paste.
        QApplication::clipboard()->clear();
        content = document.curDocElement();
        item = addDiscOnLayer1(document);
        ASSERT_TRUE(item);
        // A test runs its commands within one turn of the event loop, so undo steps are not to be
        // gathered by turn.
        document.undoManager()->setGroupsByEvent(false);
    }

    BaseFrame::Ptr addFrame(const QRectF &rect, qint32 type = BaseFrame::Rectangle, qint64 layer = 1)
    {
        const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(rect);
        BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), type, 0);
        frame->setLayerID(item->getLayerByIndex(layer)->getID());
        // The layer was set by hand on the line before; with automatic assignment left on, adding
        // the frame could replace it by the selected layer.
        item->setAssignLayerIDWhenAddFrame(false);
        item->addFrame(frame);
        return frame;
    }
    void select(const QList<BaseFrame::Ptr> &frames)
    {
        // The old selection is dropped first, so an empty list simply leaves nothing selected.
        item->unselectSelectedFrames(std::nullopt);
        for (const BaseFrame::Ptr &frame : frames)
            item->addSelectedFrame(frame);
    }
    // The commands of the list the document enables now.
    QStringList enabled(const QStringList &commands)
    {
        QStringList result;
        for (const QString &command : commands) {
            // Each command gets an action of its own, so no text or check mark set by one
            // validation is seen by the next.
            QAction action;
            action.setObjectName(command);
            if (document.validateMenuItem(&action))
                result << command;
        }
        return result;
    }
    bool run(const QString &command, qint64 tag = 0)
    {
        QAction action;
        action.setObjectName(command);
        // The number a menu item carries, such as a text type, an angle or a zoom percentage; 0
        // for commands without one.
        action.setData(tag);
        return document.runCommand(&action);
    }

    Document document;
    DocElement *content = nullptr;
    DesignItem *item = nullptr;
};

// Enabled once a frame is selected, on the background layer too.
const QStringList kSelectionCommands{"bringToFront", "sendToBack",   "bringForward", "sendBackward", "centerObj",
                                     "resizeObjToLabel", "visibleObject", "lockObject"};
// These need a selected frame as well, but stay disabled on the background layer.
const QStringList kOutsideBackground{"duplicateObj", "cut", "copy", "delete"};
// Enabled throughout Step 2, with or without a selection.
const QStringList kStep2Commands{"addTextBox", "addCircleTextBox", "causeTextWrap", "previewMode",
                                 "showLabelMargin",  "zoomMenu",       "saveAsPDF",  "lockGuide"};
// The canvas tool's commands the menus send the document.
const QStringList kToolSelectionCommands{"setRotate", "pinObject", "centerObjects"};

// Every menu command over the selection fixtures, the steps and the
// versions browser.
TEST_F(DocumentCommands, ValidationTableOverSelections)
{
    const BaseFrame::Ptr text = addFrame(QRectF(10, 10, 80, 30), BaseFrame::Text);
    const BaseFrame::Ptr box = addFrame(QRectF(40, 60, 50, 50));
    const BaseFrame::Ptr other = addFrame(QRectF(100, 60, 50, 50));
    // The background commands, adjustBackgrounds and clearBackgrounds, stand in no row's expected
    // list, so they must come out disabled each time.
    const QStringList all = kSelectionCommands + kOutsideBackground + kStep2Commands + kToolSelectionCommands
                            + QStringList{"groupUnFrames", "combineFrames", "selectAll", "adjustBackgrounds", "clearBackgrounds", "printDocument",
                                          "reloadTemplates", "redo", "runAbout", "revertDocumentToSaved",
                                          "someOtherAction"};
    // Enabled in each step and gone only in the versions browser. A name the document does not
    // know is among them: validation leaves it enabled.
    const QStringList always{"redo", "runAbout", "revertDocumentToSaved", "someOtherAction"};

    struct Row {
        const char *name;
        // The rows build on one another: each starts from the layers, groups and step the row
        // before left behind, so their order matters.
        std::function<void()> arrange;
        QStringList expected;
    };
    // Select All belongs here because layer 1 holds frames; the rows for the empty and the
    // background layer leave it out.
    const QStringList step2Always = kStep2Commands + QStringList{"selectAll"} + always;
    const QStringList selected = kSelectionCommands + kOutsideBackground + kToolSelectionCommands + step2Always;
    const QList<Row> rows{
        {"none", [&] { select({}); }, step2Always},
        {"one text", [&] { select({text}); }, selected},
        {"two frames", [&] { select({box, other}); }, selected + QStringList{"groupUnFrames", "combineFrames"}},
        {"a group",
         [&] {
             select({box, other});
             // The two frames become one group, so there is something to ungroup but no longer two
             // frames to combine.
             item->groupSelectedFrames();
         },
         selected + QStringList{"groupUnFrames"}},
        {"empty layer",
         [&] {
             // Layer 2 holds no frames, so Select All has nothing to take and drops out.
             item->setLayerVisibleByIndex(2, true);
             item->setSelectedLayerByIndex(2);
             select({});
         },
         kStep2Commands + always},
        {"background layer",
         [&] {
             item->setSelectedLayerByIndex(0);
             // The frame is put on layer 0, the one just selected, so the row tests a real
             // selection on the background.
             const BaseFrame::Ptr back = addFrame(QRectF(0, 0, 300, 300), BaseFrame::Rectangle, 0);
             select({back});
         },
         kSelectionCommands + kToolSelectionCommands + kStep2Commands + always},
        {"step 1", [&] { document.setStep(Document::kStepTemplates); }, QStringList{"reloadTemplates"} + always},
        {"step 3",
         [&] {
             document.setStep(Document::kStepPrint);
             // Printing needs a label sheet.
             DocElement *content = document.curDocElement();
             content->setSelectedLabelItem(content->addLabelElement(
                 LabelElement::findLabelElementByName(QStringLiteral("Letter Plain")).get()));
         },
         QStringList{"printDocument"} + always},
        {"versions browser", [&] { document.setIsInVersionBrowser(true); }, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        row.arrange();
        QStringList expected;
        // The expected names are put in the order of the full list, so a row may list them in any
        // order. A name missing from the full list is dropped without notice, so a new command has
        // to be added there too.
        for (const QString &command : all)
            if (row.expected.contains(command))
                expected << command;
        // Joined into one string, the two lists can be read side by side when a row fails.
        EXPECT_EQ(enabled(all).join(' ').toStdString(), expected.join(' ').toStdString());
    }
}

// Paste needs frames or a picture on the clipboard, and never goes into
// the background layer.
TEST_F(DocumentCommands, PasteFollowsTheClipboardAndTheLayer)
{
    const BaseFrame::Ptr frame = addFrame(QRectF(10, 10, 50, 50));
    EXPECT_TRUE(enabled({"paste"}).isEmpty());
    auto *text = new QMimeData;
    text->setText(QStringLiteral("plain words"));
    // The clipboard takes over the data object, so the test does not delete it.
    QApplication::clipboard()->setMimeData(text);
    EXPECT_TRUE(enabled({"paste"}).isEmpty());

    select({frame});
    ASSERT_TRUE(run(QStringLiteral("copy")));
    EXPECT_EQ(enabled({"paste"}).size(), 1);
    ASSERT_TRUE(run(QStringLiteral("paste")));
    EXPECT_EQ(item->getFramesArrayCount(), 2);

    // The picture replaces the copied frames on the clipboard, so Paste is enabled by the picture
    // alone.
    QApplication::clipboard()->setImage(QImage(8, 8, QImage::Format_RGB32));
    EXPECT_EQ(enabled({"paste"}).size(), 1);
    // The clipboard is unchanged; selecting the background layer is enough to disable Paste.
    item->setSelectedLayerByIndex(0);
    EXPECT_TRUE(enabled({"paste"}).isEmpty());
}

// Disabled commands are not carried out; unknown ones are not the
// document's.
TEST_F(DocumentCommands, RunCarriesOutOnlyWhatValidationAllows)
{
    const BaseFrame::Ptr frame = addFrame(QRectF(10, 10, 50, 50));
    EXPECT_FALSE(run(QStringLiteral("delete")));
    // Validation lets an unknown name pass, yet running it reports false, so a caller can tell the
    // command was not the document's.
    EXPECT_FALSE(run(QStringLiteral("noSuchCommand")));
    ASSERT_TRUE(run(QStringLiteral("selectAll")));
    EXPECT_TRUE(item->hasSelectedFrames());
    ASSERT_TRUE(run(QStringLiteral("lockObject")));
    EXPECT_TRUE(frame->isLocked());
    // The same command unlocks when the selection is locked.
    ASSERT_TRUE(run(QStringLiteral("lockObject")));
    EXPECT_FALSE(frame->isLocked());
    ASSERT_TRUE(run(QStringLiteral("delete")));
    EXPECT_EQ(item->getFramesArrayCount(), 0);
    document.setStep(Document::kStepPrint);
    // Adding a text box belongs to Step 2, so in the print step it is refused and the frame count
    // stays at 0.
    EXPECT_FALSE(run(QStringLiteral("addTextBox"), 1));
    EXPECT_EQ(item->getFramesArrayCount(), 0);
}

// The canvas tool's commands through the document: validated by the tool
// in Step 2 only; a toggle item reads the state the menu showed before Qt
// flipped it on the click.
TEST_F(DocumentCommands, ToolCommandsRunThroughTheDocument)
{
    const BaseFrame::Ptr box = addFrame(QRectF(40, 60, 50, 50));
    const BaseFrame::Ptr other = addFrame(QRectF(100, 60, 50, 50));
    select({box, other});
    QAction group;
    group.setObjectName(QStringLiteral("groupUnFrames"));
    ASSERT_TRUE(document.runCommand(&group));
    // The text describes what the run just did: it was set while two loose frames were selected,
    // before they became a group. The second run finds the group and reads Ungroup.
    EXPECT_EQ(group.text(), QStringLiteral("Group"));
    ASSERT_EQ(item->getFramesArrayCount(), 1);
    ASSERT_TRUE(document.runCommand(&group));
    EXPECT_EQ(group.text(), QStringLiteral("Ungroup"));
    EXPECT_EQ(item->getFramesArrayCount(), 2);

    select({box});
    QAction pin;
    pin.setObjectName(QStringLiteral("pinObject"));
    // In the first round validation shows the item unmarked, the click marks it and the command
    // pins; in the second it is shown marked, the click clears it and the command unpins.
    for (const bool pinned : {true, false}) {
        ASSERT_TRUE(document.validateMenuItem(&pin)); // the menu opens
        ASSERT_TRUE(pin.isCheckable());
        pin.trigger(); // Qt flips the mark, then the command runs
        ASSERT_TRUE(document.runCommand(&pin));
        EXPECT_EQ(item->isSelectedFramesIsPinned(), pinned);
    }
    ASSERT_TRUE(run(QStringLiteral("setRotate"), 90));
    EXPECT_FLOAT_EQ(box->getRotation(), 90.0f);

    // The zoom items are checked as the canvas menu's.
    item->setZoom(1.0f, 0);
    QAction actual;
    actual.setObjectName(QStringLiteral("zoomMenu"));
    // The number is a percentage: 100 stands for the zoom of 1.0 set above. After the command with
    // 50 the same item loses its mark.
    actual.setData(100);
    document.validateMenuItem(&actual);
    EXPECT_TRUE(actual.isChecked());
    ASSERT_TRUE(run(QStringLiteral("zoomMenu"), 50));
    document.validateMenuItem(&actual);
    EXPECT_FALSE(actual.isChecked());

    document.setStep(Document::kStepPrint);
    // The rotation of 90 set earlier must survive, which shows that the refused command did not
    // reach the tool.
    EXPECT_FALSE(run(QStringLiteral("setRotate"), 180));
    EXPECT_FLOAT_EQ(box->getRotation(), 90.0f);
}

// The new text box: 100 points square on the label's centre, selected
// alone, named by its text type; one undo step takes it away.
TEST_F(DocumentCommands, NewTextBoxIsCentredAndNamedByItsType)
{
    const BaseFrame::Ptr old = addFrame(QRectF(10, 10, 50, 50));
    select({old});
    // The undo list is emptied after the old frame is in, so the single undo at the end can take
    // back nothing but the new box.
    document.undoManager()->removeAllActions();
    ASSERT_TRUE(run(QStringLiteral("addCircleTextBox"), 1));
    ASSERT_EQ(item->getFramesArrayCount(), 2);
    // The old frame is at index 0, so the new box, added after it, is at 1.
    const BaseFrame::Ptr box = item->getFrame(1);
    EXPECT_EQ(box->getFrameType(), BaseFrame::OvalText);
    // The number passed with the command has become the text type of the box.
    EXPECT_EQ(box->getTextType(), 1);
    EXPECT_EQ(box->getTextString().value_or(QString()), box->getTextTypeName());
    EXPECT_EQ(item->getCountSelectedFrames(), 1);
    EXPECT_EQ(item->getFirstSelectedFrame(), box);
    const DesignElement *shape = item->getDesignElement();
    const QRectF bounds = box->getFramePathTransformed(false)->bounds();
    // The box is measured with its transformation applied, and its middle must be at half the
    // label's width and height.
    EXPECT_NEAR(bounds.center().x(), shape->getWidth() / 2, 0.01);
    EXPECT_NEAR(bounds.center().y(), shape->getHeight() / 2, 0.01);
    EXPECT_NEAR(bounds.width(), 100, 0.01);
    EXPECT_TRUE(item->isDirty());

    document.undoManager()->undo();
    EXPECT_EQ(item->getFramesArrayCount(), 1);
}

// Redo redoes first, then the refresh shows the redone selection.
TEST_F(DocumentCommands, RedoRedoesAndThenRefreshes)
{
    QObject observer;
    QList<bool> boxPresentAtRefresh;
    NotificationCenter::defaultCenter().addObserver(&observer, Document::kSelectedFrameChanged,
                                                    [&](const Notification &) {
                                                        // Each notice records whether the box is back at
                                                        // that moment, which shows the order of redo and
                                                        // refresh.
                                                        boxPresentAtRefresh << (item->getFramesArrayCount() == 1);
                                                    });
    document.undoManager()->removeAllActions();
    ASSERT_TRUE(run(QStringLiteral("addTextBox"), 2));
    document.undoManager()->undo();
    ASSERT_EQ(item->getFramesArrayCount(), 0);
    // Adding and undoing may have posted notices too; they are dropped so that the list speaks for
    // the redo alone.
    boxPresentAtRefresh.clear();
    ASSERT_TRUE(run(QStringLiteral("redo")));
    EXPECT_EQ(item->getFramesArrayCount(), 1);
    ASSERT_FALSE(boxPresentAtRefresh.isEmpty());
    EXPECT_TRUE(boxPresentAtRefresh.last());
    EXPECT_FALSE(document.undoManager()->canRedo());
}

// The notice carries the selection frame, also when nothing is selected.
TEST_F(DocumentCommands, SelectedFrameChangedCarriesTheSelectionFrame)
{
    QObject observer;
    QList<BaseFrame *> frames;
    NotificationCenter::defaultCenter().addObserver(
        &observer, Document::kSelectedFrameChanged,
        [&](const Notification &notice) {
            // The notice may carry no frame pointer at all; that is recorded as null so that the
            // checks below fail on it.
            const auto *frame = notice.objectAs<BaseFrame *>();
            frames << (frame ? *frame : nullptr);
        },
        &document);
    select({});
    document.deRefreshInfo();
    ASSERT_EQ(frames.size(), 1);
    const BaseFrame::Ptr frame = addFrame(QRectF(10, 10, 50, 50));
    select({frame});
    document.deRefreshInfo();
    // Both notices, the one without and the one with a selection, must carry the very same
    // selection frame.
    for (BaseFrame *posted : frames)
        EXPECT_EQ(posted, item->getSelectedFrame());
    EXPECT_TRUE(frames.first());
}

TEST(DocumentRefreshBits, ActionsInTheirOrderAndUnknownBitsIgnored)
{
    using A = Document::RefreshAction;
    struct Row {
        qint32 flags;
        QList<A> actions;
    };
    // Bits without an action add nothing: 0x8000 and 0x20000 together give an empty list. The
    // actions keep a fixed order that does not follow the bit values. In the last row eleven bits
    // give ten actions, 0x2 giving none, and ViewMode (0x1000) and TemplatePreviews (0x4000) come
    // last although higher bits are set.
    const QList<Row> rows{
        {0, {}},
        {0x2, {}},
        {0x8000 | 0x20000, {}},
        {0x1000, {A::ViewMode}},
        {0x4000, {A::TemplatePreviews}},
        {0x100 | 0x40, {A::DesignItemChanged, A::LabelItemChanged}},
        {0x800000 | 0x400000 | 0x100000 | 0x100 | 0x10 | 0x80 | 0x40 | 0x40000 | 0x1000 | 0x4000 | 0x2,
         {A::BarabansState, A::DesignItemChanged, A::DesignItemReloaded, A::LayerChanged, A::HiddenFramePanel,
          A::LabelItemChanged, A::TextBaraban, A::DesignBaraban, A::ViewMode, A::TemplatePreviews}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(Document::refreshActions(row.flags), row.actions) << std::hex << row.flags;
}

// The document window's canvas: many redraw requests in one turn of the
// event loop give one paint; the view-mode bit redraws it; the template
// previews' bit fills Step 1 again.
class DocumentRefresh : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        document = controller.newDocument();
        ASSERT_TRUE(document);
        document->curDocElement()->initDocElement(QString());
        fill(*document);
        document->documentWindow()->show();
        document->changeStepTo(Document::kStepEditor);
        // Showing the window and changing the step cause paints of their own; they are let through
        // here, before a test starts to count.
        settle();
        canvas = document->deGetView();
        // A hidden widget is not painted, so the counts would mean nothing without this check.
        ASSERT_TRUE(canvas && canvas->isVisible());
    }
    DocumentController controller;
    Document *document = nullptr;
    workView *canvas = nullptr;
};

TEST_F(DocumentRefresh, TwentyRequestsInOneTurnGiveOnePaint)
{
    PaintCounter counter(canvas);
    for (int request = 0; request < 20; ++request)
        document->deRefreshView();
    // A request only schedules a paint, so nothing is drawn until the event loop runs, and Qt
    // merges the twenty into one.
    EXPECT_EQ(counter.paints, 0);
    settle();
    EXPECT_EQ(counter.paints, 1);
    // The next turn's request is a paint of its own.
    document->curDocElement()->refreshWorkView();
    settle();
    EXPECT_EQ(counter.paints, 2);
}

TEST_F(DocumentRefresh, ViewModeBitRedrawsTemplatePreviewBitRefillsStepOne)
{
    PaintCounter counter(canvas);
    // None of these bits stands for an action, so the canvas must not be redrawn.
    document->deRefreshControls(0x2 | 0x8000 | 0x20000);
    settle();
    EXPECT_EQ(counter.paints, 0);
    document->deRefreshControls(DocElementProtocol::kViewMode);
    settle();
    EXPECT_EQ(counter.paints, 1);

    document->changeStepTo(Document::kStepTemplates);
    // Going to Step 1 may already have filled it, so the mark is cleared; finding it set again
    // shows that the refresh bit did the filling.
    document->setStep1Init(false);
    document->deRefreshControls(DocElementProtocol::kTemplatePreviews);
    EXPECT_TRUE(document->step1Init());
}

} // namespace
