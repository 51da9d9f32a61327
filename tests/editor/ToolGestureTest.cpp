#include "ToolFixture.h"

#include "Document.h"
#include "Guide.h"
#include "GuideAttr.h"
#include "NotificationCenter.h"

#include <cmath>

namespace {

struct MoveScript {
    const char *name;
    // Drag events of 1 or more points each, with the keys held.
    QList<std::pair<QPointF, Qt::KeyboardModifiers>> steps;
    bool locked;
    QPointF originalMoves; // how far the pressed frame moved
    qsizetype frames; // frames afterwards
};

QList<std::pair<QPointF, Qt::KeyboardModifiers>> repeat(int count, QPointF delta, Qt::KeyboardModifiers keys)
{
    return QList<std::pair<QPointF, Qt::KeyboardModifiers>>(count, {delta, keys});
}

class ToolMoves : public ToolTest, public ::testing::WithParamInterface<MoveScript> {};

// Press on the selected frame, drag by the script, release: the move keeps
// its dead zone, axis lock and Option duplicate, and is one undo step that
// gives back the design exactly.
TEST_P(ToolMoves, DragsTheSelectionAsOneUndoStep)
{
    const MoveScript &script = GetParam();
    const QRectF start(100, 100, 60, 40);
    const BaseFrame::Ptr frame = addFrame(start);
    select({frame});
    if (script.locked) {
        document.undo.disableUndoRegistration();
        item->setSelectedFramesToLocked(true);
        document.undo.enableUndoRegistration();
    }
    document.undo.removeAllActions();
    const PlistDictionary before = item->getProperties();

    QPointF at(130, 120);
    press(at);
    for (const auto &[delta, keys] : script.steps)
        drag(at += delta, keys);
    release(at, script.steps.last().second);

    EXPECT_EQ(bounds(frame).topLeft() - start.topLeft(), script.originalMoves);
    EXPECT_EQ(item->getFramesArrayCount(), script.frames);
    if (script.frames > 1) {
        // The copy is the selection and carried the move (from where the
        // duplicate put it, one offset of (5, 5) away); the original stays.
        const BaseFrame::Ptr copy = item->getFirstSelectedFrame();
        ASSERT_NE(copy, frame);
        EXPECT_EQ(bounds(copy).topLeft() - start.topLeft(), QPointF(5, 5) + QPointF(5, 0));
    }
    EXPECT_EQ(tool->getMode(), Tool::kIdle);
    if (script.locked || (script.originalMoves == QPointF() && script.frames == 1)) {
        EXPECT_FALSE(document.undo.canUndo());
        return;
    }
    document.undo.undo();
    EXPECT_FALSE(document.undo.canUndo());
    EXPECT_EQ(item->getProperties(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ToolMoves,
    ::testing::Values(
        MoveScript{"DeadZone", repeat(10, {1, 0}, Qt::NoModifier), false, {5, 0}, 1},
        MoveScript{"InsideDeadZone", repeat(5, {1, 1}, Qt::NoModifier), false, {0, 0}, 1},
        MoveScript{"ShiftLocksToFirstAxis", repeat(4, {3, 1}, Qt::ShiftModifier), false, {9, 0}, 1},
        MoveScript{"ShiftReleasedFreesAxes",
                   repeat(2, {3, 1}, Qt::ShiftModifier) + repeat(1, {0, 4}, Qt::NoModifier), false, {3, 4}, 1},
        MoveScript{"OptionDuplicatesOnce", repeat(10, {1, 0}, Qt::AltModifier), false, {0, 0}, 2},
        MoveScript{"OptionPressedAfterDragStarts",
                   repeat(3, {1, 0}, Qt::NoModifier) + repeat(7, {1, 0}, Qt::AltModifier), false, {0, 0}, 2},
        MoveScript{"CommandOptionDoesNotDuplicate", repeat(10, {1, 0}, Qt::AltModifier | Qt::ControlModifier), false,
                   {5, 0}, 1},
        MoveScript{"LockedSelectionStays", repeat(10, {1, 0}, Qt::NoModifier), true, {0, 0}, 1}),
    [](const ::testing::TestParamInfo<MoveScript> &info) { return std::string(info.param.name); });

// The rotation knob turns the selection around its centre in steps: the
// preference's step, 45 degrees with Shift.
TEST_F(ToolTest, RotationKnobTurnsInStepsAsOneUndoStep)
{
    for (const auto &[keys, step] : {std::pair{Qt::KeyboardModifiers(), 5.0f}, std::pair{Qt::KeyboardModifiers(Qt::ShiftModifier), 45.0f}}) {
        const BaseFrame::Ptr frame = addFrame(QRectF(100, 100, 60, 40));
        frame->setIsRotationDiscrete1(step == 5.0f);
        select({frame});
        document.undo.removeAllActions();
        const PlistDictionary before = item->getProperties();
        const QPointF knob = rotationKnob(QPointF(100, 100));
        ASSERT_FALSE(knob.isNull());
        press(knob);
        EXPECT_EQ(tool->getMode(), Tool::kRotating);
        drag(QPointF(110, 80), keys);
        drag(QPointF(140, 70), keys);
        release(QPointF(140, 70), keys);
        const float angle = frame->getRotation();
        EXPECT_NE(angle, 0.0f);
        EXPECT_FLOAT_EQ(std::fmod(std::abs(angle), step), 0.0f) << angle;
        document.undo.undo();
        EXPECT_FALSE(document.undo.canUndo());
        EXPECT_EQ(item->getProperties(), before);
        item->removeFrame(frame);
    }
}

// Shift pressed during a turn snaps from the angle the frame had when this
// gesture began, not from that of an earlier turn.
TEST_F(ToolTest, ShiftMidTurnSnapsFromThisGesturesStart)
{
    const BaseFrame::Ptr first = addFrame(QRectF(100, 100, 60, 60));
    select({first});
    QPointF knob = rotationKnob(QPointF(100, 100));
    ASSERT_FALSE(knob.isNull());
    press(knob);
    drag(QPointF(110, 80), Qt::ShiftModifier);
    drag(QPointF(140, 70), Qt::ShiftModifier);
    release(QPointF(140, 70), Qt::ShiftModifier);

    const BaseFrame::Ptr second = addFrame(QRectF(300, 100, 60, 60));
    second->setIsRotationDiscrete1(false);
    second->setRotation1(90);
    select({second});
    document.undo.removeAllActions();
    const PlistDictionary before = item->getProperties();
    knob = rotationKnob(QPointF(300, 100));
    ASSERT_FALSE(knob.isNull());
    press(knob);
    drag(QPointF(330, 60));
    // Back on the press direction with Shift: no turn since the press.
    drag(knob, Qt::ShiftModifier);
    release(knob, Qt::ShiftModifier);
    EXPECT_NEAR(std::remainder(second->getRotation() - 90.0, 360.0), 0.0, 0.01) << second->getRotation();
    document.undo.undo();
    EXPECT_FALSE(document.undo.canUndo());
    EXPECT_EQ(item->getProperties(), before);
}

// A knob drag resizes the selection as one undo step.
TEST_F(ToolTest, KnobDragResizesAsOneUndoStep)
{
    const BaseFrame::Ptr frame = addFrame(QRectF(100, 100, 60, 40));
    select({frame});
    document.undo.removeAllActions();
    const PlistDictionary before = item->getProperties();
    press(QPointF(160, 140));
    ASSERT_EQ(tool->getMode(), Tool::kResizing);
    for (int i = 1; i <= 4; ++i)
        drag(QPointF(160 + 5 * i, 140 + 3 * i));
    release(QPointF(180, 152));
    // The corner knob keeps the frame's proportions.
    EXPECT_NEAR(bounds(frame).left(), 100, 0.01);
    EXPECT_NEAR(bounds(frame).top(), 100, 0.01);
    EXPECT_NEAR(bounds(frame).right(), 180, 0.01);
    document.undo.undo();
    EXPECT_FALSE(document.undo.canUndo());
    EXPECT_EQ(item->getProperties(), before);
}

// A press and release in place selects the frame under the pointer and
// leaves no gesture step; Shift-click takes a selected frame out.
TEST_F(ToolTest, ClickAndShiftClickSelect)
{
    const BaseFrame::Ptr a = addFrame(QRectF(100, 100, 40, 40));
    const BaseFrame::Ptr b = addFrame(QRectF(200, 100, 40, 40));
    click(QPointF(120, 120));
    EXPECT_EQ(item->getSelectedFrames(), QList<BaseFrame::Ptr>{a});
    click(QPointF(220, 120), Qt::ShiftModifier);
    EXPECT_EQ(item->getCountSelectedFrames(), 2);
    click(QPointF(120, 120), Qt::ShiftModifier);
    EXPECT_EQ(item->getSelectedFrames(), QList<BaseFrame::Ptr>{b});
    EXPECT_EQ(bounds(a), QRectF(100, 100, 40, 40));
    // Only selection steps were recorded.
    while (document.undo.canUndo())
        document.undo.undo();
    EXPECT_FALSE(item->hasSelectedFrames());
}

// Command-click walks down through the frames stacked under the pointer and
// comes back to the top.
TEST_F(ToolTest, CommandClickCyclesThroughStackedFrames)
{
    const BaseFrame::Ptr bottom = addFrame(QRectF(100, 100, 60, 40));
    const BaseFrame::Ptr middle = addFrame(QRectF(110, 105, 60, 40));
    const BaseFrame::Ptr top = addFrame(QRectF(120, 110, 60, 40));
    const QPointF at(130, 120);
    click(at);
    EXPECT_EQ(item->getSelectedFrames(), QList<BaseFrame::Ptr>{top});
    for (const BaseFrame::Ptr &expected : {middle, bottom, top}) {
        click(at, Qt::ControlModifier);
        EXPECT_EQ(item->getSelectedFrames(), QList<BaseFrame::Ptr>{expected});
    }
}

// The rubber band selects the frames of the selected layer inside it; with
// the background layer selected it selects nothing.
TEST_F(ToolTest, RubberBandSelectsOnlyOnTheSelectedLayer)
{
    const BaseFrame::Ptr mine = addFrame(QRectF(100, 100, 20, 20), 1);
    const BaseFrame::Ptr other = addFrame(QRectF(140, 100, 20, 20), 2);
    dragLine(QPointF(90, 90), QPointF(200, 150));
    EXPECT_EQ(item->getSelectedFrames(), QList<BaseFrame::Ptr>{mine});
    EXPECT_EQ(tool->getMode(), Tool::kIdle);

    select({});
    item->setSelectedLayerByIndex(0);
    addFrame(QRectF(100, 200, 20, 20), 0);
    dragLine(QPointF(90, 190), QPointF(200, 250));
    EXPECT_FALSE(item->hasSelectedFrames());
    Q_UNUSED(other);
}

// A guide dragged out of a ruler stays where it is dropped on the canvas;
// one dropped off the canvas is removed.
TEST_F(ToolTest, GuideDraggedFromRulerStaysOnCanvasAndGoesOffIt)
{
    Guide *guides = item->getGuide();
    ASSERT_TRUE(guides);
    tool->beginGuideDrag(GuideAttr::kHorizontal);
    holdButton();
    EXPECT_EQ(tool->getMode(), Tool::kGuide);
    drag(QPointF(300, 150));
    drag(QPointF(300, 200));
    release(QPointF(300, 200));
    ASSERT_EQ(guides->getGuideLines().size(), 1);
    EXPECT_FLOAT_EQ(guides->getGuideLines().first()->pos(), 200);

    tool->beginGuideDrag(GuideAttr::kVertical);
    holdButton();
    drag(QPointF(300, 200));
    drag(QPointF(-40, 200));
    release(QPointF(-40, 200));
    EXPECT_EQ(guides->getGuideLines().size(), 1);
    EXPECT_EQ(tool->getMode(), Tool::kIdle);
}

// Kind changes are addressed to one document; "frameToolChanged2Click"
// keeps the kind after a gesture, "frameToolChanged" does not.
TEST_F(ToolTest, KindNotificationsReachOnlyTheirDocument)
{
    ToolDocument otherDocument;
    DocElement::Ptr otherContent = DocElement::makeDocElement(&otherDocument);
    otherContent->setSelectedDesignItem(
        otherContent->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDDisc")).get()));
    const std::unique_ptr<Tool> otherTool = Tool::makeTool(otherContent);

    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.postNotificationName(Tool::kFrameToolChanged, qint64(Tool::kRectangle), content.get());
    EXPECT_EQ(tool->getState(), Tool::kRectangle);
    EXPECT_EQ(otherTool->getState(), Tool::kSelect);
    center.postNotificationName(Tool::kFrameToolChanged, qint64(Tool::kOval));
    EXPECT_EQ(tool->getState(), Tool::kRectangle);

    dragLine(QPointF(100, 100), QPointF(150, 150));
    EXPECT_EQ(tool->getState(), Tool::kSelect);

    center.postNotificationName(Tool::kFrameToolChanged2Click, qint64(Tool::kOval), content.get());
    dragLine(QPointF(100, 200), QPointF(150, 250));
    dragLine(QPointF(200, 200), QPointF(250, 250));
    EXPECT_EQ(tool->getState(), Tool::kOval);
    EXPECT_EQ(item->getFramesArrayCount(), 3);
    otherDocument.undo.removeAllActions();
}

// The document owns its tool; the content only points back at it, so both
// go with the document.
TEST(ToolOwnership, DocumentOwnsItsToolAndTheContentGoesWithIt)
{
    std::weak_ptr<DocElement> content;
    {
        Document document;
        ASSERT_TRUE(document.curDocElement());
        EXPECT_TRUE(document.curDocElement()->getTool());
        DocElement *raw = document.curDocElement();
        std::shared_ptr<DocElement> held = raw->shared_from_this();
        content = held;
    }
    EXPECT_TRUE(content.expired());

    // Either may go first: the content forgets a tool that went, a tool
    // whose content went does nothing.
    ToolDocument document;
    DocElement::Ptr shared = DocElement::makeDocElement(&document);
    std::unique_ptr<Tool> tool = Tool::makeTool(shared);
    EXPECT_EQ(shared->getTool(), tool.get());
    tool.reset();
    EXPECT_EQ(shared->getTool(), nullptr);
    tool = Tool::makeTool(shared);
    shared.reset();
    EXPECT_EQ(tool->curDocElement(), nullptr);
    EXPECT_FALSE(tool->setState(Tool::kRectangle));
}

// A cursor image that cannot be loaded shows the arrow.
TEST_F(ToolTest, MissingCursorImageFallsBackToTheArrow)
{
    tool->setState(Tool::kPen);
    tool->setCursor();
    EXPECT_EQ(tool->currentCursor().shape(), Qt::BitmapCursor);
    const QByteArray resources = qgetenv("TESSALY_RESOURCES");
    qputenv("TESSALY_RESOURCES", "/nonexistent");
    tool->setCursor();
    qputenv("TESSALY_RESOURCES", resources);
    EXPECT_EQ(tool->currentCursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(document.view.cursor().shape(), Qt::ArrowCursor);
}

} // namespace
