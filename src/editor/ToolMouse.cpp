// The mouse gestures: press, drag, release and plain movement, by tool kind
// and gesture phase.
#include "Tool.h"

#include "DesignItem.h"
#include "Guide.h"
#include "ModifierFlags.h"
#include "knobItem.h"
#include "PanelServices.h"
#include "PathAngles.h"
#include "QarAlert.h"
#include "QarUtils.h"
#include "workView.h"

#include <QMouseEvent>

#include <cmath>

namespace {
// The range test relies on the order of the kinds: one placed between kRectangle and kPen counts
// as a building kind too. kOvalText is left out because its frame is made on the press and not on
// the release.
bool isBuildingKind(qint32 kind)
{
    return kind == Tool::kText || kind == Tool::kVerticalText || (kind >= Tool::kRectangle && kind <= Tool::kPen);
}

bool isPathPointKind(qint32 kind)
{
    return kind >= Tool::kPathInsert && kind <= Tool::kPathMove;
}
} // namespace

// Tested before the kind of tool in both mouseDown and mouseDragged, so holding all three
// modifiers pans under every tool.
bool Tool::isPan() const
{
    return (isShiftPressed && isControlPressed && isCommandPressed) || m_toolState == kHand || m_spacePressed;
}

// Shift and Command must be up, which keeps this apart from the three-modifier pan.
bool Tool::isContextMenuPress() const
{
    return isControlPressed && !isShiftPressed && !isCommandPressed;
}

void Tool::pan(const QMouseEvent &event)
{
    Q_UNUSED(event);
    setCanvasCursor(Qt::OpenHandCursor);
    // The step comes from the global points, since the canvas points shift as the view scrolls.
    if (DesignItem *item = curDesignItem())
        item->scrollWorkViewBound(m_lastGlobalPt - m_prevGlobalPt);
    m_spacePressed = false;
}

// ---- press

void Tool::mouseDown(const QMouseEvent &event, const QPointF &point)
{
    m_initAngle = false;
    m_wasMouseDown = true;
    m_wasMouseDragged = false;
    // Arms the dead zone again for this gesture; dragMove sets it to zero once the pointer has
    // left the zone.
    m_moveDeltaRestriction = kMoveDeadZone;
    applyEventFlags(event, true, true, point);
    // Must follow applyEventFlags, which takes in the new point. dragMove measures the dead zone
    // from this anchor and dragRotate takes its starting angle from it.
    m_firstPt = m_lastPt;
    if (!curDesignItem())
        return;
    if (isPan()) {
        pan(event);
        return;
    }
    // The context-menu press belongs to the menu.
    if (isContextMenuPress())
        return;
    // Has to run before mouseDownByKind, whose handlers branch on m_selKnob and m_isRotateKnob.
    isKnobFromPoint(true);
    mouseDownByKind(event);
    // A stepped turn snaps from the angle the selection has at this press.
    if (m_toolMode == kRotating)
        if (const BaseFrame *selection = curDesignItem()->getSelectedFrame())
            selection->beginToolRotation();
}

// The first match wins, so the special text kinds and the path point kinds are settled before the
// general building test. A kind that matches nothing ignores the press; kHand does not get this
// far because isPan() has already taken it.
void Tool::mouseDownByKind(const QMouseEvent &event)
{
    Q_UNUSED(event);
    if (m_toolState == kSelect)
        mouseDownSelect();
    else if (m_toolState == kOvalText)
        mouseDownOvalText();
    else if (m_toolState == kPowerText)
        mouseDownPowerText();
    else if (isPathPointKind(m_toolState))
        mouseDownPathPoints();
    else if (m_toolState >= kCode128 && m_toolState <= kQRCode)
        mouseDownBarcode();
    else if (isBuildingKind(m_toolState))
        mouseDownBuilding();
}

// Chooses the phase that dragSelect and mouseUpByKind then follow. A press on a knob resizes,
// rotates or starts a text link; a press elsewhere goes through frameFromPoint, which also updates
// the selection.
void Tool::mouseDownSelect()
{
    // A press during an unfinished gesture is ignored; the release in the select kind sets the
    // phase back to idle.
    if (m_toolMode != kIdle)
        return;
    DesignItem *item = curDesignItem();
    if (m_selKnob == kNoKnob) {
        m_toolMode = frameFromPoint(true);
        // The path needs its start point here, because each drag event only extends it with
        // kOpLineTo.
        if (m_toolMode == kRubberBand)
            framePathPtOperation(kOpStart);
        return;
    }
    // Resizing is the default for a knob press; the rotate and link knobs replace it below.
    m_toolMode = kResizing;
    if (m_isRotateKnob) {
        m_toolMode = kRotating;
        m_centerPt = item->getSelectedFrame()->getSubFrameBoundsCenter();
    } else if (isLinkKnob()) {
        // The next press-drag in the text kind draws the linked frame.
        BaseFrame *owner = item->getSelectedFrame()->knobFrame();
        const knobItem *knob = owner ? owner->knobAt(m_selKnob) : nullptr;
        m_linkFollowsSource = knob && knob->type() == knobItem::OverFill;
        // Remembers the source until mouseUpAddFrame has made the linked frame. While it is set,
        // returnToSelection leaves the text kind active, so the release of this press does not
        // cancel the link.
        m_baseFramePrev = item->getFirstSelectedFrame();
        setState(kText);
        if (DocElement *content = curDocElement())
            content->refreshControls(DocElementProtocol::kToolInput);
        m_toolMode = kIdle;
    }
}

// The first press starts a path. The other branch serves kinds whose release leaves the phase at
// kBuilding, such as the pen between clicks: a single click adds a point, and a repeated click
// marks the end of the path with kDoubleClick.
void Tool::mouseDownBuilding()
{
    if (m_toolMode == kBuilding) {
        if (m_clickCount > 1) {
            m_toolMode = kDoubleClick;
        } else {
            framePathPtOperation(kOpLineTo);
            // Lets the next drag turn the new segment into a curve; dragPath clears the flag after
            // doing so once.
            m_dragCurvePt = true;
        }
    } else if (m_toolMode == kIdle) {
        m_toolMode = kBuilding;
        framePathPtOperation(kOpStart);
        m_baseFrame->setDrawBoundKnobs(false);
    }
}

// Creates the frame on the press, then hands over to the resize phase, so the drag sizes a frame
// that already exists. The release therefore only closes the undo group and adds nothing.
void Tool::mouseDownOvalText()
{
    if (m_toolMode != kIdle && m_toolMode != kBuilding)
        return;
    DesignItem *item = curDesignItem();
    m_toolMode = kBuilding;
    // A square centred on the label, reaching out to the press point.
    const DesignElement *shape = item->getDesignElement();
    const QRectF label = shape ? shape->getFrameT() : QRectF();
    const QRectF square = QarUtils::createRightRectFromPointInRect(m_lastPt, label);
    m_baseFrame->setFramePath(MyBezierPath::bezierPathWithRect(square).get());
    m_newFrame = addFrame();
    // The drag passes m_selKnob and m_selKnobCurve to dragResize, so knob 0 is chosen here as if
    // the user had pressed it.
    m_isRotateKnob = false;
    m_selKnob = 0;
    m_selKnobCurve = 0;
    if (m_newFrame)
        m_newFrame->setSelKnob(0, 0, false);
    // Drops a pending text link, which would otherwise keep returnToSelection from leaving this
    // tool.
    m_baseFramePrev.reset();
    refreshWorkView();
    // The kOvalText cases of the drag and the release both act only in this phase.
    m_toolMode = kResizing;
}

// Places a frame of fixed size with one click. A press at (30, 40) moves m_lastPt to (230, 90), so
// the path spans 200 by 50 before addFrame reads it.
void Tool::mouseDownPowerText()
{
    if (m_toolMode != kIdle)
        return;
    if (const auto panel = PowerTextPanelServices::installed())
        panel->showPowerTextPanel(curDesignItem()->getSelectedFrame(), canvas());
    m_toolMode = kBuilding;
    framePathPtOperation(kOpStart);
    m_lastPt += QPointF(200, 50);
    framePathPtOperation(kOpLineTo);
    m_newFrame = addFrame();
    // With the phase idle again, the release can go back to selecting.
    m_toolMode = kIdle;
}

void Tool::mouseDownBarcode()
{
    // The design item gives the new barcode frame its size.
    m_toolMode = kBuilding;
    // Both operations use the same press point, so the path gives the frame a position but no
    // extent.
    framePathPtOperation(kOpStart);
    framePathPtOperation(kOpLineTo);
    m_newFrame = addFrame();
    m_toolMode = kIdle;
}

// Without a knob under the pointer the phase from frameFromPoint stands, so the frame itself can
// be moved. With a knob, kBuilding stands for a clicked curve point and kResizing for a point to
// be dragged.
void Tool::mouseDownPathPoints()
{
    m_toolMode = frameFromPoint(false);
    if (m_selKnob == kNoKnob)
        return;
    m_toolMode = kBuilding;
    // kBuilding survives only for a curve knob under a kind other than kPathInsert. On release,
    // kPathDelete and kPathConvert act in that phase alone.
    if (!(isCurveKnob() && m_toolState != kPathInsert))
        m_toolMode = kResizing;
    if (m_isRotateKnob) {
        m_toolMode = kRotating;
        if (BaseFrame *selection = curDesignItem()->getSelectedFrame())
            m_centerPt = selection->getFrameBoundsCenter();
    }
}

// Finds the frame under m_lastPt, updates the selection and returns the phase to enter: kMoving on
// a frame, kGuide on a guide, kRubberBand on empty canvas. With selectClick false, a miss leaves
// the selection as it was.
qint32 Tool::frameFromPoint(bool selectClick)
{
    DesignItem *item = curDesignItem();
    if (!item)
        return kRubberBand;
    testBgLayer = false;
    refreshMode(true);
    BaseFrame::Ptr hit;
    // Command alone steps on from the selected frame, which reaches frames stacked at the same
    // point. Command with Option looks only among the selected ones.
    if (isCommandPressed && !isOptionPressed) {
        hit = item->frameNextFromSelectedFrame(m_lastPt);
        refreshWorkView();
    } else if (isCommandPressed && isOptionPressed) {
        hit = item->selectedFrameFromPoint(m_lastPt);
    }
    testBgLayer = item->getSelectedLayerIndex() == 0;
    m_test1Selected = testBgLayer;
    // With several frames selected, a plain press prefers one of them, so a group can be dragged
    // even where another frame lies over it.
    if (!hit && m_modifierFlags == 0 && (item->getCountSelectedFrames() >= 2 || m_test1Selected))
        hit = item->selectedFrameFromPoint(m_lastPt);
    if (!hit)
        hit = item->frameFromPoint(m_lastPt);
    item->clearGuide(false, true);

    qint32 phase = kMoving;
    if (!hit) {
        phase = kRubberBand;
        // On layer index 0 a miss neither clears the selection nor looks for guides.
        if (!testBgLayer) {
            if (selectClick)
                item->unselectSelectedFrames(std::nullopt);
            if (item->underGuide(m_lastPt) != Guide::kNoHit)
                phase = kGuide;
        }
    } else {
        const bool selected = item->isFrameSelected(hit.get());
        // A plain press on an unselected frame replaces the selection. On a selected frame it
        // changes nothing, so the whole group stays together for the move.
        if (!isShiftPressed && !selected) {
            refreshMode(true);
            item->unselectSelectedFrames(std::nullopt);
            refreshMode(false);
        }
        if (!selected) {
            item->addSelectedFrame(hit);
        } else if (isShiftPressed) {
            // Shift works as a toggle: it adds an unselected frame above and takes a selected one
            // out here.
            item->unselectSelectedFrames(QList<BaseFrame::Ptr>{hit});
            refreshWorkView();
        }
    }
    refreshMode(false);
    return phase;
}

// ---- drag

void Tool::mouseDragged(const QMouseEvent &event, const QPointF &point)
{
    applyEventFlags(event, true, false, point);
    DesignItem *item = curDesignItem();
    if (!item)
        return;
    m_wasMouseDragged = true;
    if (isPan()) {
        pan(event);
        setCanvasCursor(Qt::OpenHandCursor);
        return;
    }
    setCursor();
    // Paired with refreshMode(false) at the end. The early returns all come before this call, so
    // the pair stays balanced.
    refreshMode(true);
    switch (m_toolState) {
    case kSelect: dragSelect(*item); break;
    case kOvalText:
        if (m_toolMode == kResizing) {
            // mouseUpByKind closes this group when it finds the phase still at kResizing.
            item->beginUndoGroup();
            // Option keeps the oval text centred.
            dragResize(*item, ModifierFlags::Option);
        }
        break;
    case kPolygon:
    case kPen: dragPath(); break;
    case kPathInsert:
    case kPathDelete:
    case kPathConvert:
    case kPathMove:
        if (m_toolMode == kRotating) {
            dragRotate(*item);
        } else if (m_toolMode == kResizing || m_toolMode == kBuilding) {
            // Once a clicked point is dragged it is no longer a click: leaving kBuilding stops the
            // release from deleting or converting it.
            m_toolMode = kResizing;
            dragResize(*item, quint32(m_modifierFlags));
        } else if (m_toolMode == kMoving) {
            dragMove(*item, false);
        }
        break;
    default:
        // Every drag event extends the path to the current point; the release turns it into a
        // frame.
        if (isBuildingKind(m_toolState) && m_toolMode == kBuilding)
            framePathPtOperation(kOpLineTo);
        break;
    }
    refreshMode(false);
    refreshWorkView();
}

// Carries on the phase chosen by the press. A locked selection blocks moving, resizing and
// rotating, while the rubber band and guides still work.
void Tool::dragSelect(DesignItem &item)
{
    // Only the first call of a gesture opens the group.
    item.beginUndoGroup();
    const BaseFrame *selection = item.getSelectedFrame();
    const bool locked = selection && selection->isLocked();
    switch (m_toolMode) {
    case kRubberBand:
        framePathPtOperation(kOpLineTo);
        // On the background layer the band is drawn but selects nothing.
        if (!testBgLayer)
            item.selectFramesFromRect(m_baseFrame->getFramePath()->bounds());
        break;
    case kMoving:
        if (!locked)
            dragMove(item, true);
        break;
    case kResizing:
        if (!locked)
            dragResize(item, quint32(m_modifierFlags));
        break;
    case kRotating:
        if (!locked)
            dragRotate(item);
        break;
    case kGuide:
        // mouseDragged has already called refreshMode(true). The guide moves outside that bracket,
        // which is then opened again so that the caller's closing call still matches.
        refreshMode(false);
        item.moveGuide(m_lastPt, !m_ptInView);
        refreshMode(true);
        break;
    default: break;
    }
}

// Moves the selection by the step since the last event, then corrects it by a snap. fullGesture
// adds the Option duplicate, the Shift axis lock and the dead zone; the path point kinds go
// without them.
void Tool::dragMove(DesignItem &item, bool fullGesture)
{
    QPointF d = m_lastPt - m_prevPt;
    if (fullGesture) {
        const QPointF sinceFirst = m_lastPt - m_firstPt;
        const bool pastDeadZone = std::abs(sinceFirst.x()) > kMoveDeadZone || std::abs(sinceFirst.y()) > kMoveDeadZone;
        // The Option duplicate: once per drag, and only past the dead zone.
        if (isOptionPressed && !isCommandPressed && !isControlPressed && !m_copyMode && pastDeadZone) {
            item.duplicateSelectedFrames();
            m_copyMode = true;
        }
        // The axis is chosen at the first step with Shift down and holds until Shift is released.
        // A step of (5, 2) gives 1 and drops y; a tie such as (3, 3) gives 2 and drops x.
        if (!isShiftPressed)
            m_movingXYRestriction = 0;
        else if (m_movingXYRestriction == 0)
            m_movingXYRestriction = std::abs(d.x()) > std::abs(d.y()) ? 1 : 2;
        if (m_movingXYRestriction == 1)
            d.setY(0);
        else if (m_movingXYRestriction == 2)
            d.setX(0);
        if (!(std::abs(sinceFirst.x()) > m_moveDeltaRestriction || std::abs(sinceFirst.y()) > m_moveDeltaRestriction))
            return;
        // From here on the dead zone no longer applies, so the frames also follow the pointer
        // close to the press point.
        m_moveDeltaRestriction = 0;
    }
    item.moveSelectedFrames(float(d.x()), float(d.y()));
    // Holding Command moves freely, without the snap.
    if (isCommandPressed)
        return;
    QPointF offset;
    if (!item.snapSelectedFrames(offset))
        return;
    // The snap must not push the frames off the locked axis.
    if (fullGesture && m_movingXYRestriction == 2)
        offset.setX(0);
    if (fullGesture && m_movingXYRestriction == 1)
        offset.setY(0);
    item.moveSelectedFrames(float(offset.x()), float(offset.y()));
    // The next step is measured from the snapped point, which takes the snap back. With the
    // pointer at 100 and a snap of 3 this is 103; a move to 101 then gives a step of -2, and the
    // frames are in line with the pointer again.
    m_lastPt += offset;
}

// Resizes to the pointer first, because the snap is judged on the knob's new place, then resizes
// once more by the snap offset. The modifiers are a parameter so that the oval text can pass
// Option whatever keys are held.
void Tool::dragResize(DesignItem &item, quint32 modifierFlags)
{
    item.resizeSelectedFrames(m_lastPt, m_prevPt, modifierFlags, m_selKnob, m_selKnobCurve);
    if (isCommandPressed)
        return;
    QPointF offset;
    if (!item.snapSelectedKnob(offset))
        return;
    const QPointF unsnapped = m_lastPt;
    m_lastPt += offset;
    item.resizeSelectedFrames(m_lastPt, unsnapped, modifierFlags, m_selKnob, m_selKnobCurve);
}

// Hands over the angles of the press, previous and current points around m_centerPt, which the
// press must have set.
void Tool::dragRotate(DesignItem &item)
{
    const auto angle = [this](const QPointF &point) { return float(PathAngles::angleToPointFromPoint(m_centerPt, point)); };
    item.rotateSelectedFrames(angle(m_firstPt), angle(m_prevPt), angle(m_lastPt), quint32(m_modifierFlags));
}

void Tool::dragPath()
{
    if (m_toolMode != kBuilding)
        return;
    // With only the start point in the path there is nothing to drag yet, so a second point is
    // added first.
    if (m_baseFrame->getFramePathElementsCount() == 1)
        framePathPtOperation(kOpLineTo);
    if (m_toolState == kPolygon) {
        framePathPtOperation(kOpMoveLinePt);
        return;
    }
    // A press that added a point set this flag. The segment becomes a curve once, and further drag
    // events only move its controls.
    if (m_dragCurvePt) {
        framePathPtOperation(kOpMakeCurve);
        m_dragCurvePt = false;
    }
    framePathPtOperation(kOpMoveCurveControls);
}

// ---- release

void Tool::mouseUp(const QMouseEvent &event, const QPointF &point)
{
    m_wasMouseDown = false;
    refreshWorkView();
    DesignItem *item = curDesignItem();
    if (!item)
        return;
    applyEventFlags(event, true, false, point);
    // Allows the next drag to make its own Option duplicate.
    m_copyMode = false;
    refreshMode(true);
    mouseUpByKind(*item);
    refreshMode(false);
    returnToSelection();
    m_wasMouseDragged = false;
    refreshWorkView();
    if (DocElement *content = curDocElement())
        content->refreshInfo();
}

void Tool::mouseUpByKind(DesignItem &item)
{
    switch (m_toolState) {
    case kSelect:
        // A guide dragged off the canvas goes; one on it stays selected.
        if (m_toolMode == kGuide)
            item.clearGuide(false, false);
        item.resizeWorkViewBoundBySelectedFrames();
        item.endUndoGroup(true);
        m_toolMode = kIdle;
        break;
    case kOvalText:
        if (m_toolMode == kResizing) {
            m_toolMode = kIdle;
            item.endUndoGroup(true);
        }
        break;
    case kFreehand:
    case kPolygon:
    case kPen: mouseUpPath(); break;
    case kPathInsert: m_toolMode = kIdle; break;
    case kPathDelete:
        // kBuilding here means a curve point was pressed and not dragged. The alert appears only
        // when the deletion itself is refused.
        if (m_toolMode == kBuilding && item.underSelectedFrame(m_lastPt) && !item.deleteSelectedFrames()) {
            workView *view = canvas();
            QarAlert::Alert_OK(view ? view->window() : nullptr, QStringLiteral("Couldn't remove control point."),
                               QString());
        }
        m_toolMode = kIdle;
        break;
    case kPathConvert:
        if (m_toolMode == kBuilding && item.underSelectedFrame(m_lastPt)) {
            item.convertCurvePtToPoint(m_selKnob);
            setCursor();
        }
        m_toolMode = kIdle;
        break;
    case kPathMove:
        item.resizeWorkViewBoundBySelectedFrames();
        m_toolMode = kIdle;
        break;
    default:
        if (isBuildingKind(m_toolState))
            mouseUpAddFrame();
        break;
    }
}

// Turns the path drawn during the drag into a frame and completes a pending text link. If addFrame
// yields nothing, m_baseFramePrev is kept and the link waits for another try.
void Tool::mouseUpAddFrame()
{
    if (m_toolMode == kBuilding)
        m_newFrame = addFrame();
    if (m_newFrame && m_baseFramePrev && m_newFrame->getFrameType() == BaseFrame::Text) {
        // The new frame joins the source's text chain: after the source's
        // container when the over-fill knob was pressed, first otherwise.
        m_newFrame->copyLinkTextParam(*m_baseFramePrev);
        m_newFrame->setTextLink(m_baseFramePrev->getTextView(), m_linkFollowsSource);
    }
    if (m_newFrame)
        m_baseFramePrev.reset();
    m_toolMode = kIdle;
}

// Stays with the current tool while a path is unfinished, a text link is pending, points are being
// edited or the tool is locked.
void Tool::returnToSelection()
{
    if (m_toolMode != kIdle || m_baseFramePrev || isPathPointKind(m_toolState) || m_lockTool)
        return;
    setState(kSelect);
    if (DocElement *content = curDocElement())
        content->refreshControls(DocElementProtocol::kToolInput);
    m_newFrame.reset();
}

// ---- plain movement

void Tool::mouseMoved(const QMouseEvent &event, const QPointF &point)
{
    applyEventFlags(event, true, false, point);
    if (!curDesignItem())
        return;
    // Comes before setCursor so that the cursor can match the knob under the pointer.
    isKnobFromPoint(false);
    setCursor();
    // Previews the next pen segment between clicks. After the first click the path has one
    // element, so a floating point is added once and then follows the pointer.
    if (m_toolState == kPen && m_toolMode == kBuilding) {
        if (m_baseFrame->getFramePathElementsCount() == 1)
            framePathPtOperation(kOpLineTo);
        framePathPtOperation(kOpMoveCurvePt);
        refreshWorkView();
    }
}
