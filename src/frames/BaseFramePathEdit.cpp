/*
 * Replaces, edits and draws a frame's outline, held in m_framePath. Point edits build a changed
 * copy of the path and hand it to setFramePath, which stores its own copy, resets the selected
 * knob and marks the frame changed, so knob state must be read before that call and selected again
 * after it. Drags arrive through movePt, which picks a line point, a curve point or a box handle;
 * a box drag ends in resize. New shapes grow through framePathPtOperation, whose operation 1 has
 * to come first because it stores the start point. A Selection frame with one sub-frame passes the
 * edits on to it.
 */
#include "BaseFrame.h"

#include "FrameHost.h"
#include "Log.h"
#include "ModifierFlags.h"
#include "UndoManager.h"

#include <cmath>

namespace {
// The frame's own rotation about a centre (no flips, no parents).
QTransform rotationAbout(const QPointF &center, float angle)
{
    // QTransform products apply the left factor first, so the centre goes to the origin, the turn
    // happens there, and the centre goes back.
    return QTransform::fromTranslate(-center.x(), -center.y()) * QTransform().rotate(angle)
           * QTransform::fromTranslate(center.x(), center.y());
}

// The star's peak count as an integer; a value no integer holds (not a
// number, out of range) gives 0, which the star construction rejects.
qint32 truncatedPeaks(float peaks)
{
    // 2147483520 is the largest float below 2^31. Converting a float outside the integer's range
    // is undefined in C++, so the test has to come before the cast. 5.9 gives 5.
    return std::isfinite(peaks) && std::abs(peaks) < 2147483520.0f ? qint32(peaks) : 0;
}

// Box handles are numbered row by row: 0, 1, 2 along the edge with the smallest y, 3 and 4 at the
// sides, 5, 6, 7 along the opposite edge. The corners are therefore 0, 2, 5 and 7.
bool isCornerKnob(qint64 knob)
{
    return knob == 0 || knob == 2 || knob == 5 || knob == 7;
}

// The end point of a segment from 'from' towards 'to' held to the nearest
// multiple of 45 degrees, projected so that it follows the pointer.
QPointF constrain45(const QPointF &from, const QPointF &to)
{
    const QPointF d = to - from;
    if (d.isNull())
        return to;
    // From (0, 0) to (10, 6) the angle is about 31 degrees, or 0.69 steps, which rounds to 45
    // degrees. The projected length is 16 * 0.7071 = 11.31, so the end point is (8, 8).
    const double step = M_PI / 4;
    const double angle = std::round(std::atan2(d.y(), d.x()) / step) * step;
    const QPointF unit(std::cos(angle), std::sin(angle));
    const double length = d.x() * unit.x() + d.y() * unit.y();
    // Rounding to 1e-9 removes the tiny residue of cos(90 degrees), so a vertical segment keeps
    // exactly the x of its start.
    return from + QPointF(std::round(unit.x() * length * 1e9) / 1e9, std::round(unit.y() * length * 1e9) / 1e9);
}
} // namespace

// ---- Setting the path -------------------------------------------------------------------

MyBezierPath::Ptr BaseFrame::getFramePathCopy() const
{
    return m_framePath ? m_framePath->copyWithZone() : nullptr;
}

qint64 BaseFrame::getFramePathElementsCount() const
{
    return m_framePath ? m_framePath->elementCount() : 0;
}

// A null path passes, since there is nothing to measure; callers test for null themselves. A path
// of exactly kMaxElements is still taken.
bool BaseFrame::takesPath(const MyBezierPath *path)
{
    if (!path || path->elementCount() <= MyBezierPath::kMaxElements)
        return true;
    Log::write(QStringLiteral("BaseFrame: a path of %1 elements is more than a document holds; it was not taken")
                   .arg(path->elementCount()));
    return false;
}

// The frame keeps a copy, so the caller may go on changing its own path. A null path, the frame's
// own path or one that is too long leaves the outline as it was, yet the knob is still reset and
// the frame still marked changed.
void BaseFrame::setFramePath(const MyBezierPath *path)
{
    if (path && path != m_framePath.get() && takesPath(path)) {
        m_framePath = path->copyWithZone();
        m_isFramePathChanged = true;
    }
    resetKnob();
    m_isChanged = true;
}

// A new outline has a new centre, and turning about that centre would make the untouched points
// jump. The shift is measured on the new box and moved back. With a quarter turn taking (x, y) to
// (-y, x), a 10 by 10 box at the origin growing to 20 by 10 has its mapped corner go from (0, 0)
// to (5, -5), so the frame moves by (-5, 5).
void BaseFrame::setFramePathTransformed(const MyBezierPath *path)
{
    if (!path || m_angle == 0 || !m_framePath) {
        setFramePath(path);
        return;
    }
    // Where the frame's own rotation (about its current centre) puts the
    // new outline's box, before and after the path changes.
    const QRectF box = path->bounds();
    const auto rotatedOrigin = [this, &box] {
        const std::optional<QTransform> t = getTransformAngel(std::nullopt, false);
        return t ? t->mapRect(box).topLeft() : box.topLeft();
    };
    // This has to be measured before setFramePath, while the transform still uses the old centre.
    // If the path is refused, both origins agree and the move is zero.
    const QPointF o1 = rotatedOrigin();
    setFramePath(path);
    const QPointF o2 = rotatedOrigin();
    move(float(o1.x() - o2.x()), float(o1.y() - o2.y()));
    m_isChanged = true;
}

void BaseFrame::resetFramePath()
{
    if (m_framePath)
        m_framePath->removeAllPoints();
    else
        m_framePath = MyBezierPath::bezierPath();
    // Knobs of the former points must not be drawn or hit any more.
    resetKnob();
    m_isFramePathChanged = true;
}

// One sub-frame lends a copy of its own outline, several give the path around their bounds, and
// with none the present outline stays.
void BaseFrame::updateFramePath()
{
    if (m_sub_frames.size() == 1) {
        m_framePath = m_sub_frames.first()->getFramePathCopy();
        m_isFramePathChanged = true;
    } else if (m_sub_frames.size() > 1) {
        m_framePath = getSubFramePathBounds(true, false);
        m_isFramePathChanged = true;
    }
    resetKnob();
}

// The inverse is this same call: undo works the outline out again from the sub-frames instead of
// restoring a saved one. Running it registers the next inverse, provided registration is enabled
// at that time.
void BaseFrame::updateFramePathUndo(const QString &actionName)
{
    if (hasSubFrames()) {
        if (UndoManager *undo = undoManager(); undo && undo->isUndoRegistrationEnabled()) {
            auto inverse = inverseCall([actionName](BaseFrame &frame) { frame.updateFramePathUndo(actionName); });
            // The selection's own outline is not stored with the document.
            if (m_frameType == Selection)
                undo->registerViewUndoWithTarget(this, std::move(inverse));
            else
                undo->registerUndoWithTarget(this, std::move(inverse));
            // Without a name the step keeps the name of the group around it.
            if (!actionName.isEmpty())
                undo->setActionName(undoName(actionName));
        }
    }
    updateFramePath();
}

// ---- Editing state -----------------------------------------------------------------

bool BaseFrame::isEditingActive() const
{
    if (m_frameType == Selection)
        return hasSubFrames() && m_sub_frames.first()->isEditingActive();
    // The range test relies on the enum order: the types from Rectangle to FreePath must stay
    // together for it to hold.
    return m_frameType >= Rectangle && m_frameType <= FreePath && m_isEditingPath;
}

bool BaseFrame::deactivateEditing()
{
    if (m_frameType == Selection)
        return hasSubFrames() && m_sub_frames.first()->deactivateEditing();
    if (!isEditingActive())
        return false;
    setEditingPath(false);
    return true;
}

// The knob has to be selected first, because selCurveElement depends on it. The index within the
// element is then 2 for a curve and 0 for anything else.
void BaseFrame::selectLastKnob()
{
    setSelKobToLast();
    const qint64 element = selCurveElement();
    m_selKnobCurve = m_framePath && m_framePath->isCurvePt(element) ? 2 : 0;
}

// ---- Point operations ----------------------------------------------------------------

// The selection frame hands point operations to its only sub-frame.
#define PASS_TO_ONLY_SUBFRAME(call)                                                                  \
    if (m_frameType == Selection)                                                                    \
        return m_sub_frames.size() == 1 ? m_sub_frames.first()->call : decltype(m_sub_frames.first()->call)();

bool BaseFrame::convertCurvePtToPoint()
{
    // For a Selection the macro always returns here: with the sub-frame's result if there is
    // exactly one, otherwise with a value-initialised result, which is false for bool. The code
    // below runs for the other frame types only.
    PASS_TO_ONLY_SUBFRAME(convertCurvePtToPoint())
    const qint64 element = selCurveElement();
    if (!m_isEditingPath || !m_framePath || m_selKnob == kNone || element < 0
        || element >= getFramePathElementsCount())
        return false;
    const MyBezierPath::Ptr changed = m_framePath->changeControlPointType(element);
    if (!changed)
        return false;
    setFramePath(changed.get());
    // The outline may no longer match the regular shape its type stands for, so the frame becomes
    // a free path.
    m_frameType = FreePath;
    // setFramePath has just reset the knob, so the index is set again from the converted element,
    // whose kind may have changed.
    m_selKnobCurve = m_framePath->isCurvePt(element) ? 2 : 0;
    m_selKnobRotate = false;
    return true;
}

bool BaseFrame::insertCurvePtAt(qint64 type, const QPointF &point)
{
    PASS_TO_ONLY_SUBFRAME(insertCurvePtAt(type, point))
    if (!m_isEditingPath || !m_framePath)
        return false;
    const QPointF local = getPointTransformed(point, true, true);
    const MyBezierPath::Ptr changed = m_framePath->insertControlPointAtPoint(local, type);
    if (!changed)
        return false;
    setFramePath(changed.get());
    m_frameType = FreePath;
    return true;
}

// Deletes the selected element unless too little would remain: a closed path of 3 elements or
// fewer and an open path of 1 are refused. A missing path counts as 0 elements, so the range test
// also keeps m_framePath from being used when null.
bool BaseFrame::deleteCurvePt()
{
    PASS_TO_ONLY_SUBFRAME(deleteCurvePt())
    const qint64 count = getFramePathElementsCount();
    const qint64 element = selCurveElement();
    if (!m_isEditingPath || m_selKnob == kNone || element < 0 || element >= count)
        return false;
    const bool closed = m_framePath->isClosed();
    if ((closed && count <= 3) || (!closed && count <= 1))
        return false;
    const MyBezierPath::Ptr changed = m_framePath->deleteControlPoint(element);
    if (!changed)
        return false;
    setFramePath(changed.get());
    m_frameType = FreePath;
    selectLastKnob();
    // setFramePath reports no refusal, so success is read from the element count having dropped.
    return getFramePathElementsCount() < count;
}

bool BaseFrame::moveCurvePt(const QPointF &point, quint32 modifierFlags, bool withControls)
{
    PASS_TO_ONLY_SUBFRAME(moveCurvePt(point, modifierFlags, withControls))
    const qint64 element = selCurveElement();
    if (!m_isEditingPath || m_selKnob == kNone || element < 0 || element >= getFramePathElementsCount()
        || m_selKnobCurve < 0 || m_selKnobCurve > 2)
        return false;
    const QPointF local = getPointTransformed(point, false, true);
    // The move is made on a copy because setFramePathTransformed needs the old outline still in
    // place to find the old centre of rotation.
    MyBezierPath::Ptr copy = m_framePath->copyWithZone();
    if (withControls)
        copy->moveControlPoint(element, m_selKnobCurve, local, true, true, modifierFlags & ModifierFlags::Shift);
    else
        copy->moveCurvePt(element, m_selKnobCurve, local, modifierFlags);
    if (m_frameType == Rectangle || m_frameType == Oval || m_frameType == Line)
        m_frameType = FreePath;
    setFramePathTransformed(copy.get());
    return true;
}

// Unlike moveCurvePt this does not ask for path editing to be on, so a Line can be dragged by its
// ends at once.
bool BaseFrame::moveLinePt(const QPointF &point, quint32 modifierFlags)
{
    PASS_TO_ONLY_SUBFRAME(moveLinePt(point, modifierFlags))
    const qint64 element = selCurveElement();
    if (m_selKnob == kNone || element < 0 || element >= getFramePathElementsCount())
        return false;
    const QPointF local = getPointTransformed(point, false, true);
    MyBezierPath::Ptr copy = m_framePath->copyWithZone();
    copy->moveControlLinePoint(element, local, false, false, modifierFlags & ModifierFlags::Shift);
    setFramePathTransformed(copy.get());
    return true;
}

void BaseFrame::movePt(const QPointF &point, const QPointF &prev, quint32 modifierFlags)
{
    if (m_frameType == Selection && m_sub_frames.size() == 1) {
        m_sub_frames.first()->movePt(point, prev, modifierFlags);
        return;
    }
    // Knobs 0 to 7 are the box handles and higher numbers are points of the path. Without a
    // selected knob the call still reaches moveRectPt, which returns at once.
    if (m_frameType == Line)
        moveLinePt(point, modifierFlags);
    else if (m_isEditingPath && m_selKnob != kNone && m_selKnob > 7)
        moveCurvePt(point, modifierFlags, false);
    else
        moveRectPt(point, prev, modifierFlags);
}

bool BaseFrame::isUnderFirstPt(const QPointF &point) const
{
    return m_framePath && m_framePath->isUnderFirstPt(point);
}

// ---- Dragging a box handle ----------------------------------------------------------

void BaseFrame::moveRectPt(const QPointF &point, const QPointF &prev, quint32 modifierFlags)
{
    // The selection hands the drag to its only frame; with several it drags
    // its own box over all of them.
    if (m_frameType == Selection && m_sub_frames.size() == 1)
        return m_sub_frames.first()->moveRectPt(point, prev, modifierFlags);
    const qint64 k = m_selKnob;
    if (k == kNone || k < 0 || k > 7 || !isResizable() || !m_framePath)
        return;
    const bool fixed = isFixAspectRatio();
    const bool shift = modifierFlags & ModifierFlags::Shift;
    const bool corner = isCornerKnob(k);
    // S links width and height, C makes the opposite side move as well. Corners are linked unless
    // Shift is held, sides only with Shift; a fixed ratio forces S everywhere and C on the sides.
    const bool S = (shift != corner) || fixed;
    const bool C = (modifierFlags & ModifierFlags::Option) || (fixed && !corner);

    const QRectF bounds = m_framePath->bounds();
    double x = bounds.x(), y = bounds.y(), w = bounds.width(), h = bounds.height();
    // A flat frame has no proportions to keep: treat it as square.
    float r = h > 0 && w > 0 ? float(w / h) : 1.0f;
    // Both points are converted before subtracting, so the drag is measured along the frame's own
    // axes even when it is rotated.
    const QPointF delta = getPointTransformed(point, false, true) - getPointTransformed(prev, false, true);
    float dx = float(delta.x());
    float dy = float(delta.y());
    bool big = false;
    float ddx = dx, ddy = dy;
    // A linked corner follows the drag along the longer side only, and the other change comes from
    // r. For a 200 by 100 box, r is 2; dragging handle 7 by (20, 5) drops dy, giving ddx = 20 and
    // ddy = 10, hence 220 by 110.
    if (corner && S) {
        if (r > 1)
            dy = 0;
        else
            dx = 0;
    }
    big = std::abs(dx) > std::abs(dy);
    ddx = big ? dx : r * dy;
    ddy = big ? dx / r : dy;

    // Each change is applied only if its guard leaves a positive size, and at the corners the two
    // axes are tested separately, so one may change while the other stays.
    switch (k) {
    case 0: {
        const double a = S ? ddx : dx;
        if (w - 2 * a > 0) { x += a; w -= a; }
        const double b = S ? ddy : dy;
        if (h - 2 * b > 0) { y += b; h -= b; }
        // The opposite edges come in by the same amount, which keeps the centre. With x = 0, w =
        // 100 and a = 10 the first step gives 10 to 100, this one 10 to 90, still centred on 50.
        if (C) {
            if (w - a > 0) w -= a;
            if (h - b > 0) h -= b;
        }
        break;
    }
    case 7: {
        const double a = S ? ddx : dx;
        if (w + a > 0) w += a;
        const double b = S ? ddy : dy;
        if (h + b > 0) h += b;
        if (C) {
            if (w + 2 * a > 0) { w += a; x -= a; }
            if (h + 2 * b > 0) { h += b; y -= b; }
        }
        break;
    }
    // Here a and b are growth, not pointer movement: dragging towards smaller y makes dy negative
    // and the height larger. Moving y back by b keeps the opposite edge in place.
    case 2: {
        const double a = (S && !big) ? -r * dy : dx;
        if (w + a > 0) w += a;
        const double b = (S && big) ? dx / r : -dy;
        if (h + 2 * b > 0) { h += b; y -= b; }
        if (C) {
            if (w + a > 0) { w += a; x -= a; }
            if (h + b > 0) h += b;
        }
        break;
    }
    case 5: {
        const double a = S ? (big ? -dx : r * dy) : -dx;
        if (w + 2 * a > 0) { w += a; x -= a; }
        const double b = (S && big) ? -dx / r : dy;
        if (h + b > 0) h += b;
        if (C) {
            if (w + a > 0) w += a;
            if (h + 2 * b > 0) { h += b; y -= b; }
        }
        break;
    }
    // At a side handle S changes the other dimension by the drag at both ends, and C repeats the
    // drag at the opposite edge. A 200 by 100 box at the origin with dy = 10 and both set becomes
    // 180 by 80 at (10, 10), its centre unmoved.
    case 1:
        if (!(h - dy > 0))
            break;
        h -= dy; y += dy;
        if (S && w - 2 * dy > 0) { w -= 2 * dy; x += dy; }
        if (C && h - dy > 0) h -= dy;
        break;
    case 6:
        if (!(h + dy > 0))
            break;
        h += dy;
        if (S && w + 2 * dy > 0) { w += 2 * dy; x -= dy; }
        if (C && h + 2 * dy > 0) { h += dy; y -= dy; }
        break;
    case 3:
        if (!(w - dx > 0))
            break;
        w -= dx; x += dx;
        if (S && h - 2 * dx > 0) { h -= 2 * dx; y += dx; }
        if (C && w - dx > 0) w -= dx;
        break;
    case 4:
        if (!(w + dx > 0))
            break;
        w += dx;
        if (S && h + 2 * dx > 0) { h += 2 * dx; y -= dx; }
        if (C && w + dx > 0) { w += dx; x -= dx; }
        break;
    default: break;
    }
    // The guards never bring a positive size down to zero, so this catches an outline that was
    // flat from the start and that the drag did not widen.
    if (w <= 0)
        w = 1;
    if (h <= 0)
        h = 1;
    // The transform still turns about the old centre, while after resizing the turn is about the
    // new one. Mapping the corner and turning it back about the mapped centre allows for this.
    // Along x with a half turn, a box 0 to 100 widened to 120 shows at -20 to 100, so the
    // unrotated box must start at -20.
    QRectF next(x, y, w, h);
    if (const std::optional<QTransform> t = getTransformAngel(std::nullopt, false)) {
        // Keep the new box where the current rotation shows it.
        const QPointF c0 = t->mapRect(next).center();
        const QPointF o = t->map(next.topLeft());
        next.moveTopLeft(rotationAbout(c0, m_angle).inverted().map(o));
    }
    resize(bounds, next);
    if (m_frameType == PowerText)
        recalkPowerTextScale(true);
    m_isChanged = true;
}

// ---- Drawing a new shape ----------------------------------------------------------------

void BaseFrame::framePathPtOperation(qint64 operation, const QPointF &point, quint32 modifierFlags)
{
    // Later operations of the same drag measure from this stored point, so it must not change
    // until the next operation 1.
    if (operation == 1)
        m_firstPt = point;
    const QPointF first = m_firstPt;
    const bool shift = modifierFlags & ModifierFlags::Shift;
    const bool control = modifierFlags & ModifierFlags::Control;

    // Shift makes a square of the larger distance while keeping each direction: (30, -10) becomes
    // (30, -30). Dragging by (30, -10) from (100, 100) with Control alone gives the box from (70,
    // 90) to (130, 110).
    auto boxPath = [&]() -> QRectF {
        QPointF c = point - first;
        if (shift) {
            const float m = float(std::max(std::abs(c.x()), std::abs(c.y())));
            c = QPointF(c.x() < 0 ? -m : m, c.y() < 0 ? -m : m);
        }
        // With Control the first point is the centre, whichever way the
        // drag went.
        if (control)
            return QRectF(first - c, first + c).normalized();
        return QRectF(first, first + c).normalized();
    };

    MyBezierPath::Ptr built;
    switch (m_frameType) {
    case Rectangle:
    case Text:
    case OvalText:
    case VerticalText:
    case PowerText:
    case Barcode: built = MyBezierPath::bezierPathWithRect(boxPath()); break;
    case RoundRectangle:
        built = MyBezierPath::makeRoundRect(boxPath(), m_shapeRoundCoef, m_shapeFirstCurve, m_shapeSecondCurve);
        break;
    case Oval: built = MyBezierPath::bezierPathWithOvalInRect(boxPath()); break;
    case Bezier:
        built = MyBezierPath::makeStarInRect(boxPath(), m_shapeInner, truncatedPeaks(m_shapePeaks), m_shapeEvenCoef,
                                             m_shapeOddCoef);
        break;
    case Line: {
        QPointF end = point;
        // A drag more than 1.5 times longer on one axis snaps to that axis; otherwise it goes to
        // 45 degrees. (30, 10) becomes (30, 0), and (30, 25) becomes (30, 30). The zero tests
        // avoid dividing by zero, and a drag of no length ends at the first point.
        if (shift) {
            const QPointF c = point - first;
            const double ax = std::abs(c.x()), ay = std::abs(c.y());
            if (ay > 0 ? ax / ay > 1.5 : ax > 0)
                end = QPointF(point.x(), first.y());
            else if (ax > 0 ? ay / ax > 1.5 : ay > 0)
                end = QPointF(first.x(), point.y());
            else {
                const float m = float(std::max(ax, ay));
                end = first + QPointF(c.x() < 0 ? -m : m, c.y() < 0 ? -m : m);
            }
        }
        built = MyBezierPath::bezierPath();
        built->moveToPoint(first);
        built->lineToPoint(end);
        break;
    }
    case FreePath: {
        // Without a path only operation 1 can proceed, so the cases below may use m_framePath
        // directly.
        if (!m_framePath && operation != 1)
            break;
        // With Shift a pen segment leaves the last point at a multiple of 45°.
        const QPointF last = m_framePath ? m_framePath->getLastPt(false) : QPointF();
        // Only operations 2 and 5 use the constrained target; 4, 6 and 7 pass on the raw point
        // together with the modifiers.
        const QPointF target = shift && operation != 1 ? constrain45(last, point) : point;
        switch (operation) {
        case 1: {
            MyBezierPath::Ptr path = MyBezierPath::bezierPath();
            path->moveToPoint(first);
            setFramePath(path.get());
            selectLastKnob();
            break;
        }
        case 2:
            m_framePath->lineToPoint(target);
            selectLastKnob();
            break;
        case 3: {
            if (!m_framePath->isClosed()) {
                const qint64 before = m_framePath->elementCount();
                m_framePath->closePath();
                if (m_framePath->elementCount() - before >= 3)
                    m_framePath->TracePath();
            }
            // setFramePath does not replace the outline when handed the frame's own path, so it is
            // given a copy.
            const MyBezierPath::Ptr again = m_framePath->copyWithZone();
            setFramePath(again.get());
            selectLastKnob();
            break;
        }
        case 4:
            moveLinePt(point, modifierFlags);
            // The move went through setFramePath, which reset the knob; selecting the last one
            // again lets the next drag step find its point.
            selectLastKnob();
            break;
        case 5:
            // With both control points on the end point the new curve looks like a straight
            // segment until they are moved.
            m_framePath->curveToPoint(target, target, target);
            selectLastKnob();
            break;
        case 6:
            // moveCurvePt reads this index, so it has to be set before the call. Operation 6 moves
            // index 2 alone, operation 7 moves index 0 with its controls.
            m_selKnobCurve = 2;
            moveCurvePt(point, modifierFlags, false);
            resetKnob();
            break;
        case 7:
            m_selKnobCurve = 0;
            moveCurvePt(point, modifierFlags, true);
            resetKnob();
            break;
        case 8:
            if (const auto changed = m_framePath->changeControlPointToCurve(selCurveElement()))
                setFramePath(changed.get());
            selectLastKnob();
            break;
        case 9:
            // deleteCurvePt removes whatever is selected, so the last knob is chosen first. It is
            // chosen again afterwards because the deletion may return early.
            selectLastKnob();
            deleteCurvePt();
            selectLastKnob();
            break;
        case 10:
            if (const auto changed = m_framePath->deleteLastLineToPt())
                setFramePath(changed.get());
            selectLastKnob();
            break;
        case 11: m_framePath->moveLastPtToFirst(); break;
        default: break;
        }
        break;
    }
    default: break;
    }
    // A shape that could not be built, such as a star whose peak count was rejected, gets the path
    // of an empty rectangle instead of keeping the previous outline.
    if (m_frameType != Line && m_frameType != FreePath && m_frameType >= Rectangle && m_frameType <= Barcode
        && !built)
        built = MyBezierPath::bezierPathWithRect(QRectF());
    if (built)
        setFramePath(built.get());
    // Operations 2, 5 and 11 change the path in place without setFramePath, so the flags are
    // raised here for them.
    m_isFramePathChanged = true;
    m_isChanged = true;
}
