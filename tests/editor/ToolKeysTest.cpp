/*
 * Tests how the tool answers keys, the wheel and trackpad gestures, using the document, item and
 * tool of ToolTest. ToolKeys adds helpers that build one Qt event each and send it straight to the
 * canvas view, so the effect can be checked as soon as the helper returns. The parameterized
 * suites run one test body over a table of cases for nudging, deleting and zooming. Tests that
 * count undo steps clear the history and save the item's properties just before the input, then
 * undo once and compare.
 */
#include "ToolFixture.h"

#include "DocPref.h"
#include "Guide.h"
#include "GuideAttr.h"
#include "LayerItem.h"
#include "ZoomFactor.h"

#include <QKeyEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QWheelEvent>

namespace {

class ToolKeys : public ToolTest {
protected:
    // Sends a press with no matching release. The modifiers are exactly those passed in, so an
    // earlier Caps Lock press adds none to the next key.
    void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, code, modifiers);
        QApplication::sendEvent(&document.view, &event);
    }
    // The position is a y for a horizontal guide and an x for a vertical one. Adding it outside
    // the history keeps it from counting as an undo step.
    GuideAttr::Ptr addGuide(qint32 type, float pos)
    {
        const GuideAttr::Ptr guide = GuideAttr::createGude(type, pos);
        document.undo.disableUndoRegistration();
        item->getGuide()->addGuide(guide);
        document.undo.enableUndoRegistration();
        return guide;
    }
    // Gives only an angle delta, as a plain mouse wheel does, with no pixel delta and no scroll
    // phase. In Qt's units 120 is one notch, and a positive value turns the wheel away from the
    // user.
    void wheel(int delta, Qt::KeyboardModifiers modifiers)
    {
        const QPointF at(100, 100);
        QWheelEvent event(at, document.view.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&document.view, &event);
    }
    // The value is a scale change for a zoom and degrees for a rotation; Begin and End pass 0.
    void gesture(Qt::NativeGestureType type, double value)
    {
        const QPointF at(100, 100);
        QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at,
                                  document.view.mapToGlobal(at), value, QPointF());
        QApplication::sendEvent(&document.view, &event);
    }
};

// Escape returns a drawing kind to selection without unselecting; a second
// Escape unselects everything.
TEST_F(ToolKeys, EscapeLeavesTheKindThenUnselects)
{
    const BaseFrame::Ptr frame = addFrame({100, 100, 60, 40});
    tool->setState(Tool::kOval);
    // Selecting after the kind is set means that the frame is selected when the first Escape
    // arrives, whatever a change of kind does to a selection.
    select({frame});
    key(Qt::Key_Escape);
    EXPECT_EQ(tool->getState(), Tool::kSelect);
    EXPECT_TRUE(item->hasSelectedFrames());
    key(Qt::Key_Escape);
    EXPECT_FALSE(item->hasSelectedFrames());
}

struct NudgeCase {
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool capsLockFirst; // Caps Lock went down before the arrow
    bool selection;
    QPointF frameMoves;
    float guideMoves; // the selected horizontal guide
    qint64 layerAfter; // the selected layer afterwards
    // Last and with a default, so that only the row starting from another layer has to give it.
    qint64 layerBefore = 1;
};

class ToolNudges : public ToolKeys, public ::testing::WithParamInterface<NudgeCase> {};

// Arrow keys nudge the selection by 1 point (10 with Shift, not with Caps
// Lock), each nudge one undo step; without a selection a plain arrow
// switches layer and never moves the guide, Shift with it moves the guide.
TEST_P(ToolNudges, MovesByTheTable)
{
    const NudgeCase &c = GetParam();
    const QRectF start(100, 100, 60, 40);
    const BaseFrame::Ptr frame = addFrame(start);
    if (c.selection)
        select({frame});
    const GuideAttr::Ptr guide = addGuide(GuideAttr::kHorizontal, 300);
    // Comes after the frame and guide are added and before the history is cleared, so the layer
    // switch is no undo step of its own.
    item->setSelectedLayerByIndex(c.layerBefore);
    document.undo.removeAllActions();
    const PlistDictionary before = item->getProperties();

    // Caps Lock is an event of its own and the arrow after it carries no Shift, so the step has to
    // stay 1 point and not become 10.
    if (c.capsLockFirst)
        key(Qt::Key_CapsLock);
    key(c.key, c.modifiers);

    EXPECT_EQ(bounds(frame).topLeft() - start.topLeft(), c.frameMoves);
    EXPECT_FLOAT_EQ(guide->pos() - 300, c.guideMoves);
    EXPECT_EQ(item->getSelectedLayerIndex(), c.layerAfter);
    // A nudge moves the frame without a mouse, so it must not leave the tool believing a drag took
    // place.
    EXPECT_FALSE(tool->wasMouseDragged());
    // Only rows that move the frame check undo: one undo must empty the history and restore the
    // properties.
    if (c.frameMoves != QPointF()) {
        document.undo.undo();
        EXPECT_FALSE(document.undo.canUndo());
        EXPECT_EQ(item->getProperties(), before);
    }
}

// Y grows downwards, so Up is -1 and Shift with Down is +10, which takes the guide from 300 to
// 310. Without a selection Up goes from layer 1 to 2, and Down from layer 3 to 2.
INSTANTIATE_TEST_SUITE_P(
    Table, ToolNudges,
    ::testing::Values(NudgeCase{"Up", Qt::Key_Up, Qt::NoModifier, false, true, {0, -1}, 0, 1},
                      NudgeCase{"Right", Qt::Key_Right, Qt::NoModifier, false, true, {1, 0}, 0, 1},
                      NudgeCase{"ShiftDown", Qt::Key_Down, Qt::ShiftModifier, false, true, {0, 10}, 0, 1},
                      NudgeCase{"ShiftLeft", Qt::Key_Left, Qt::ShiftModifier, false, true, {-10, 0}, 0, 1},
                      NudgeCase{"CapsLockIsNotShift", Qt::Key_Left, Qt::NoModifier, true, true, {-1, 0}, 0, 1},
                      NudgeCase{"NoSelectionUpNextLayer", Qt::Key_Up, Qt::NoModifier, false, false, {}, 0, 2},
                      NudgeCase{"NoSelectionDownPrevLayer", Qt::Key_Down, Qt::NoModifier, false, false, {}, 0, 2, 3},
                      NudgeCase{"NoSelectionShiftMovesGuide", Qt::Key_Down, Qt::ShiftModifier, false, false, {},
                                10, 1}),
    [](const auto &info) { return std::string(info.param.name); });

struct DeleteCase {
    const char *name;
    // Inside this struct Guide names the enumerator and hides the class from Guide.h.
    enum What { Vertex, Background, Guide, LockedFrame, TemplateFrame } what;
};

class ToolDeletes : public ToolKeys, public ::testing::WithParamInterface<DeleteCase> {};

// One key has several possible targets, and the cases pin down which one it takes. While a polygon
// is being built it removes a vertex. A selected frame that can be deleted or hidden comes before
// the guide, and the guide goes only when no frame can be acted on. Background uses Backspace, the
// other cases Delete.
TEST_P(ToolDeletes, DeletesByTheTable)
{
    const DeleteCase &c = GetParam();
    // Present in every case, at an x well clear of the frames and clicks below, so that it is hit
    // only on purpose.
    const GuideAttr::Ptr guide = addGuide(GuideAttr::kVertical, 500);
    switch (c.what) {
    case DeleteCase::Vertex: {
        tool->setState(Tool::kPolygon);
        click({100, 100});
        click({200, 100});
        click({200, 200});
        // Read just before the key so that the check is relative and does not depend on how many
        // elements the trailing segment adds.
        const qint64 elements = tool->taskFrame()->getFramePathElementsCount();
        key(Qt::Key_Delete);
        // The last vertex goes; the segment follows the pointer again.
        EXPECT_EQ(tool->taskFrame()->getFramePathElementsCount(), elements - 1);
        EXPECT_EQ(tool->getMode(), Tool::kBuilding);
        // The unfinished polygon lives in taskFrame() and has not been added to the item.
        EXPECT_EQ(item->getFramesArrayCount(), 0);
        return;
    }
    case DeleteCase::Background: {
        item->setSelectedLayerByIndex(0);
        const BaseFrame::Ptr frame = addFrame({100, 100, 60, 40}, 0);
        click({120, 120});
        ASSERT_TRUE(item->isFrameSelected(frame.get()));
        addGuide(GuideAttr::kVertical, 500);
        // A copy of the list taken before the key; comparing it afterwards checks which guides
        // remain and their order, not just how many.
        const QList<GuideAttr::Ptr> guides = item->getGuide()->getGuideLines();
        key(Qt::Key_Backspace);
        // A background frame is hidden and unselected but stays in the item, so the count is still
        // 1.
        EXPECT_EQ(item->getFramesArrayCount(), 1);
        EXPECT_FALSE(frame->isVisible());
        EXPECT_FALSE(item->hasSelectedFrames());
        // The guides stay, the selected one too: the background frame was
        // what went.
        EXPECT_EQ(item->getGuide()->getGuideLines(), guides);
        return;
    }
    case DeleteCase::Guide:
        // Called for its effect and not its result: it picks the guide at x = 500 for the key to
        // act on. Any y would do for a vertical guide.
        item->getGuide()->underGuide({500, 10});
        key(Qt::Key_Delete);
        EXPECT_TRUE(item->getGuide()->getGuideLines().isEmpty());
        return;
    case DeleteCase::LockedFrame: {
        const BaseFrame::Ptr frame = addFrame({100, 100, 60, 40});
        select({frame});
        document.undo.disableUndoRegistration();
        // Locking works on the current selection, so select() has to come first.
        item->setSelectedFramesToLocked(true);
        document.undo.enableUndoRegistration();
        item->getGuide()->underGuide({500, 10});
        key(Qt::Key_Delete);
        // Nothing deletable: the selected guide goes instead.
        EXPECT_EQ(item->getFramesArrayCount(), 1);
        EXPECT_TRUE(item->getGuide()->getGuideLines().isEmpty());
        return;
    }
    case DeleteCase::TemplateFrame: {
        const BaseFrame::Ptr frame = addFrame({100, 100, 60, 40});
        // Protection takes two settings, the mark on the frame and the switch on the item; both
        // are in place before the key.
        frame->setTemplate1(true);
        item->setTemplateFramesNotToDelete(true);
        select({frame});
        item->getGuide()->underGuide({500, 10});
        key(Qt::Key_Delete);
        // Protected template frames are hidden; the guide stays.
        EXPECT_EQ(item->getFramesArrayCount(), 1);
        EXPECT_FALSE(frame->isVisible());
        EXPECT_EQ(item->getGuide()->getGuideLines().size(), 1);
        return;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ToolDeletes,
                         ::testing::Values(DeleteCase{"Vertex", DeleteCase::Vertex},
                                           DeleteCase{"Background", DeleteCase::Background},
                                           DeleteCase{"Guide", DeleteCase::Guide},
                                           DeleteCase{"LockedFrame", DeleteCase::LockedFrame},
                                           DeleteCase{"TemplateFrame", DeleteCase::TemplateFrame}),
                         [](const auto &info) { return std::string(info.param.name); });

struct WheelCase {
    const char *name;
    float zoom;
    int delta;
    float expected;
};

class ToolWheel : public ToolKeys, public ::testing::WithParamInterface<WheelCase> {};

// Ctrl with the wheel zooms: by 0.05 below 100 %, by 3 % of the zoom above
// it (above 110 % when zooming out).
TEST_P(ToolWheel, ZoomsByTheTable)
{
    const WheelCase &c = GetParam();
    // With this option off, Ctrl makes the wheel zoom. The fixture does not set it, so each wheel
    // test does.
    DocPref::getDocPref()->setTrackBallOption(false);
    item->setZoom(c.zoom, 0);
    wheel(c.delta, Qt::ControlModifier);
    EXPECT_NEAR(item->getZoomFactor()->zoom(), c.expected, 1e-5);
}

// The rows sit on both sides of the limits. At exactly 1.0 zooming in still adds 0.05, where 3 %
// would give 1.03; at 1.1 zooming out still takes 0.05, where 3 % would give 1.067. From 2.0 the
// step is 0.06, giving 2.06 or 1.94. A delta of 0 changes nothing.
INSTANTIATE_TEST_SUITE_P(Table, ToolWheel,
                         ::testing::Values(WheelCase{"InBelowOne", 0.5f, 120, 0.55f},
                                           WheelCase{"InAtOne", 1.0f, 120, 1.05f},
                                           WheelCase{"InAboveOne", 2.0f, 120, 2.06f},
                                           WheelCase{"OutAtOnePointOne", 1.1f, -120, 1.05f},
                                           WheelCase{"OutAboveOnePointOne", 2.0f, -120, 1.94f},
                                           WheelCase{"Still", 2.0f, 0, 2.0f}),
                         [](const auto &info) { return std::string(info.param.name); });

// Without Ctrl (and the trackball option off) the wheel scrolls, and with
// the option on Ctrl scrolls: the zoom stays.
TEST_F(ToolKeys, WheelScrollsWhenItDoesNotZoom)
{
    item->setZoom(1.0f, 0);
    DocPref::getDocPref()->setTrackBallOption(false);
    wheel(120, Qt::NoModifier);
    EXPECT_FLOAT_EQ(item->getZoomFactor()->zoom(), 1.0f);
    DocPref::getDocPref()->setTrackBallOption(true);
    wheel(120, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(item->getZoomFactor()->zoom(), 1.0f);
    // The option swaps the two roles: now the plain wheel zooms, from 1.0 to 1.05.
    wheel(120, Qt::NoModifier);
    EXPECT_FLOAT_EQ(item->getZoomFactor()->zoom(), 1.05f);
    // Put back for later tests, as SetUp() does not reset it. The checks above are non-fatal, so
    // this line is reached even when one fails.
    DocPref::getDocPref()->setTrackBallOption(false);
}

// A pinch scales the selection by (1 + m) per event, a rotation turns it by
// each event's degrees; the whole gesture, Begin to End, is one undo step.
TEST_F(ToolKeys, PinchAndRotateAreOneUndoStepPerGesture)
{
    const BaseFrame::Ptr frame = addFrame({100, 100, 100, 50});
    select({frame});
    document.undo.removeAllActions();
    const PlistDictionary unturned = item->getProperties();

    gesture(Qt::BeginNativeGesture, 0);
    // Qt's rotation value and the frame's angle have opposite signs: two events of -10 turn the
    // frame to +20.
    gesture(Qt::RotateNativeGesture, -10);
    gesture(Qt::RotateNativeGesture, -10);
    gesture(Qt::EndNativeGesture, 0);
    EXPECT_FLOAT_EQ(frame->getRotation(), 20);
    document.undo.undo();
    EXPECT_FALSE(document.undo.canUndo());
    EXPECT_FLOAT_EQ(frame->getRotation(), 0);
    EXPECT_EQ(item->getProperties(), unturned);

    const BaseFrame::Ptr other = addFrame({300, 300, 100, 50});
    select({other});
    // Drops the steps from adding the second frame, so the pinch must be the only one left to
    // undo.
    document.undo.removeAllActions();
    const PlistDictionary before = item->getProperties();
    gesture(Qt::BeginNativeGesture, 0);
    gesture(Qt::ZoomNativeGesture, 0.1);
    gesture(Qt::ZoomNativeGesture, 0.1);
    gesture(Qt::EndNativeGesture, 0);
    // The factors multiply: 1.1 x 1.1 = 1.21 turns 100 x 50 into 121 x 60.5. Adding them up would
    // give a width of 120.
    EXPECT_NEAR(bounds(other).width(), 121, 1e-3);
    EXPECT_NEAR(bounds(other).height(), 60.5, 1e-3);
    // Fatal, so that undo() is not called on an empty history if the pinch recorded nothing.
    ASSERT_TRUE(document.undo.canUndo());
    document.undo.undo();
    EXPECT_FALSE(document.undo.canUndo());
    EXPECT_EQ(item->getProperties(), before);
}

} // namespace
