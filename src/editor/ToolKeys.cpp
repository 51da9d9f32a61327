// Keys, the other mouse buttons, the wheel and the trackpad gestures.
#include "Tool.h"

#include "DesignItem.h"
#include "DocPref.h"
#include "Log.h"
#include "ModifierFlags.h"
#include "MyScrollView.h"
#include "SelectionUndo.h"
#include "ZoomFactor.h"
#include "workView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QWheelEvent>

namespace {
// Arrow directions of the moves without a selection.
enum Direction { Up, Down, Left, Right };
// Arrow key distances, before any zoom is considered: a plain arrow moves by kNudge, an arrow with
// Shift by kShiftNudge.
constexpr float kNudge = 1.0f;
constexpr float kShiftNudge = 10.0f;
} // namespace

void Tool::keyDown(const QKeyEvent &event)
{
    DesignItem *item = curDesignItem();
    if (!item)
        return;
    if (event.key() == Qt::Key_Escape) {
        // Read before setState, which may change m_toolState. Escape therefore works in two steps:
        // with another tool active it goes back to selecting, and only when the select tool was
        // already active does it drop the selection.
        const bool wasSelect = m_toolState == kSelect;
        if (setState(kSelect)) {
            refreshControls(DocElementProtocol::kToolInput);
        } else if (wasSelect && item->unselectSelectedFrames(std::nullopt)) {
            refreshWorkView();
        }
    }
    // Any key other than space clears the flag, Escape included.
    m_spacePressed = event.key() == Qt::Key_Space;
}

void Tool::flagsChanged(const QKeyEvent &event)
{
    if (!curDesignItem())
        return;
    applyEventFlags(event, false, false);
    refreshWorkView();
}

// Only the select tool touches the selection; with another tool the menu opens over whatever is
// selected already.
void Tool::rightMouseDown(const QMouseEvent &event, const QPointF &point)
{
    DesignItem *item = curDesignItem();
    if (!item)
        return;
    if (m_toolState == kSelect) {
        applyEventFlags(event, true, false, point);
        // A right click on an unselected frame selects it first.
        if (!item->selectedFrameFromPoint(m_lastPt))
            frameFromPoint(true);
    }
    mouseContentMenu(event);
}

void Tool::otherMouseDown(const QMouseEvent &, const QPointF &) {}

void Tool::changeFont(const BaseFrame::FontConversion &sender)
{
    if (DesignItem *item = curDesignItem())
        item->changeFont(sender);
}

void Tool::changeAttributes(const BaseFrame::AttributesConversion &sender)
{
    if (DesignItem *item = curDesignItem())
        item->changeAttributes(sender);
}

// ---- deleting

void Tool::deleteForward()
{
    DesignItem *item = curDesignItem();
    if (!item)
        return;
    // A path under construction loses its last placed vertex; the segment
    // follows the pointer from the one before.
    if (m_toolState >= kFreehand && m_toolState <= kPen && m_toolMode == kBuilding) {
        // The first call takes away the segment that follows the pointer, the second the last
        // placed vertex, and the third starts a new following segment. With A, B and C placed, the
        // path goes on from B.
        framePathPtOperation(kOpDeleteLast);
        framePathPtOperation(kOpDeleteLast);
        framePathPtOperation(kOpLineTo);
        refreshWorkView();
        return;
    }
    // Falls through to the guides when deleteSelectedFrames reports false, so the same key deletes
    // frames first and a guide otherwise.
    if (!testBgLayer && item->deleteSelectedFrames())
        return;
    if (testBgLayer && item->hasSelectedFrames()) {
        deleteBackgroundFrame(*item);
        return;
    }
    item->clearGuide(true, true);
}

void Tool::deleteBackward()
{
    deleteForward();
}

// Background frames are hidden, not deleted.
void Tool::deleteBackgroundFrame(DesignItem &item)
{
    if (const BaseFrame::Ptr first = item.getFirstSelectedFrame())
        first->setVisible(false);
    // Called with true while the frame is still selected and with false once the selection is
    // gone, so the unselecting has to stay between the two calls.
    refreshMode(true);
    item.unselectSelectedFrames(std::nullopt);
    refreshMode(false);
    refreshControls(DocElementProtocol::kDrums);
    refreshInfo();
    refreshWorkView();
}

// ---- arrow keys

void Tool::moveSelectedFrames(float dx, float dy)
{
    DesignItem *item = curDesignItem();
    if (!item)
        return;
    // Frames take precedence; the offset reaches the guides only when no frame is selected.
    if (item->hasSelectedFrames())
        item->moveSelectedFrames(dx, dy);
    else
        item->changeGuidePos(0, dx, dy);
}

void Tool::moveWithoutSelection(int direction)
{
    DesignItem *item = curDesignItem();
    DocElement *content = curDocElement();
    if (!item || !content)
        return;
    // Done before the switch to another layer or design item, while item is still the current one.
    item->unselectSelectedFrames(std::nullopt);
    switch (direction) {
    case Up: content->setSelectedNextLayer(); break;
    case Down: content->setSelectedPrevLayer(); break;
    case Left: content->setSelectedPrevDesignItem(); break;
    default: content->setSelectedNextDesignItem(); break;
    }
}

namespace {
// Turns a direction into an offset with y growing downwards, so Up at distance 10 gives (0, -10).
// Right is the default case.
QPointF step(int direction, float distance)
{
    switch (direction) {
    case Up: return {0, -distance};
    case Down: return {0, distance};
    case Left: return {-distance, 0};
    default: return {distance, 0};
    }
}
} // namespace

void Tool::arrowKey(int direction, bool modifySelection)
{
    DesignItem *item = curDesignItem();
    if (!item)
        return;
    // Shift with an arrow key always moves (the selected guide without a
    // selection); a plain arrow without a selection switches layer or item.
    if (!modifySelection && !item->hasSelectedFrames()) {
        moveWithoutSelection(direction);
        return;
    }
    // Either the modify variant or a held Shift gives the long step: Right with Shift moves by
    // (10, 0), a plain Up on a selection by (0, -1).
    const QPointF d = step(direction, modifySelection || isShiftPressed ? kShiftNudge : kNudge);
    // Raised around the move alone, so code called by it sees a drag under way; it is false
    // afterwards whatever it was before.
    m_wasMouseDragged = true;
    moveSelectedFrames(float(d.x()), float(d.y()));
    m_wasMouseDragged = false;
}

void Tool::moveUp() { arrowKey(Up, false); }
void Tool::moveDown() { arrowKey(Down, false); }
void Tool::moveLeft() { arrowKey(Left, false); }
void Tool::moveRight() { arrowKey(Right, false); }
void Tool::moveUpAndModifySelection() { arrowKey(Up, true); }
void Tool::moveDownAndModifySelection() { arrowKey(Down, true); }
void Tool::moveLeftAndModifySelection() { arrowKey(Left, true); }
void Tool::moveRightAndModifySelection() { arrowKey(Right, true); }

// ---- the wheel

void Tool::scrollWheel(const QWheelEvent &event)
{
    if (!curDesignItem())
        return;
    const bool command = event.modifiers() & Qt::ControlModifier;
    const bool trackBall = DocPref::getDocPref() && DocPref::getDocPref()->trackBallOption();
    // The option swaps the two meanings of the wheel. With it off, the wheel scrolls and Control
    // zooms; with it on, the wheel zooms and Control scrolls. Qt reports the Command key as
    // ControlModifier on macOS.
    if (trackBall != command)
        zoomByWheel(event);
    else
        forwardWheelToScrollView(event);
}

// Expects a current design item, which scrollWheel has checked.
void Tool::zoomByWheel(const QWheelEvent &event)
{
    DesignItem *item = curDesignItem();
    const ZoomFactor *factor = item->getZoomFactor();
    if (!factor)
        return;
    QPoint delta = event.angleDelta();
    if (delta.isNull())
        delta = event.pixelDelta();
    // Only the sign of the sum counts, so a wheel event changes the zoom by one step however large
    // its delta is. Deltas that cancel out leave the zoom value as it was.
    const float s = float(delta.x() + delta.y());
    float z = factor->zoom();
    // Above 1.0 the step is proportional, below it fixed: 2.0 goes to 2.06 and 0.5 to 0.55.
    // Zooming out keeps the fixed step up to 1.1, so 1.05 returns to 1.0 and undoes the step that
    // led there.
    if (s > 0)
        z += z > 1.0f ? 0.03f * z : 0.05f;
    else if (s < 0)
        z -= z > 1.1f ? 0.03f * z : 0.05f;
    item->setZoom(z, DesignItem::kZoomAtMouse);
}

void Tool::forwardWheelToScrollView(const QWheelEvent &event)
{
    workView *view = canvas();
    MyScrollView *scroll = view ? view->scrollView() : nullptr;
    if (!scroll || !scroll->viewport())
        return;
    QWidget *viewport = scroll->viewport();
    const QPointF at = viewport->mapFromGlobal(event.globalPosition());
    // The viewport needs the position in its own coordinates, so the event is rebuilt with a
    // mapped point and everything else unchanged. sendEvent delivers before it returns, which is
    // why a copy on the stack is enough.
    QWheelEvent copy(at, event.globalPosition(), event.pixelDelta(), event.angleDelta(), event.buttons(),
                     event.modifiers(), event.phase(), event.inverted(), event.source(), event.pointingDevice());
    QApplication::sendEvent(viewport, &copy);
}

// ---- trackpad gestures

void Tool::nativeGestureBoundary(const QNativeGestureEvent &event)
{
    if (event.gestureType() == Qt::BeginNativeGesture) {
        DesignItem *item = curDesignItem();
        // A second Begin during a gesture is ignored, so the pinch and rotation of one gesture
        // share one undo group.
        if (!item || !m_gestureItem.expired())
            return;
        item->beginUndoGroup();
        m_gestureItem = item->weak_from_this();
    } else if (event.gestureType() == Qt::EndNativeGesture) {
        // The group is closed on the item that opened it, even if another item has become current
        // since. If that item is gone, only the reference is cleared.
        if (const std::shared_ptr<DesignItem> item = m_gestureItem.lock())
            item->endUndoGroup(true);
        m_gestureItem.reset();
    }
}

void Tool::magnifyWithEvent(const QNativeGestureEvent &event)
{
    DesignItem *item = curDesignItem();
    if (!item)
        return;
    // The value is the change since the last event, so the factor is 1 + m: with m = 0.1, a 200 by
    // 100 selection becomes 220 by 110.
    const double m = event.value();
    Log::write(QString::asprintf("Magnification value is %f", m));
    BaseFrame *selection = item->getSelectedFrame();
    if (!selection || !item->hasSelectedFrames())
        return;
    const QRectF bounds = selection->getFrameBounds();
    // The pinch registers the frames' geometry itself: the selection frame's
    // resize registers nothing that puts them back.
    const float ox = float(bounds.x()), oy = float(bounds.y()), s = float(1 + m);
    SelectionUndo::write(
        *item, QStringLiteral("Resize Frame"),
        [ox, oy, s](BaseFrame &frame) {
            return frame.geometryUndo(QStringLiteral("Resize Frame"),
                                      [ox, oy, s](BaseFrame &f) { f.scaleFrame(ox, oy, s, s); });
        },
        [&bounds, m](BaseFrame &frames) {
            frames.resizeFrame(float((1 + m) * bounds.width()), float((1 + m) * bounds.height()));
        });
    refreshWorkView();
}

void Tool::rotateWithEvent(const QNativeGestureEvent &event)
{
    DesignItem *item = curDesignItem();
    if (!item)
        return;
    const float r = float(event.value());
    m_initAngle = true;
    if (BaseFrame *selection = item->getSelectedFrame())
        m_centerPt = selection->getFrameBoundsCenter();
    // The gesture's angle is negated for the design item. A value of 5 rotates the frames by -5,
    // and the angle fields below then hold 0, -5 and -5.
    item->rotateSelectedFrames(0, 0, -r, quint32(m_modifierFlags));
    m_angle1 = 0;
    m_angle2 = m_angle3 = -r;
}
