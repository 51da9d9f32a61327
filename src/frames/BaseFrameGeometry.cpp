/*
 * Reports a frame's bounds, size and rotation, and moves, scales and rotates it, with and without
 * undo. A frame keeps an untransformed path beside its flips and angle: moving and scaling edit
 * the path, while flips and rotation are combined on demand into a QTransform, an empty optional
 * meaning that nothing is to be applied. The plain operations change frames directly; the undoable
 * ones capture the former state or an inverse call before they run them. Containers pass changes
 * down to m_sub_frames, and transforms are gathered upward through m_parentFrame.
 */
#include "BaseFrame.h"

#include "UndoGrouping.h"
#include "UndoManager.h"

#include <array>
#include <cmath>

namespace {
// QTransform products apply the left factor first, so this shifts the centre to the origin,
// operates, and shifts back. Mirroring x about (10, 0) takes (12, 0) to (2, 0), then (−2, 0), then
// (8, 0).
QTransform aboutPoint(const QPointF &center, const QTransform &operation)
{
    return QTransform::fromTranslate(-center.x(), -center.y()) * operation
           * QTransform::fromTranslate(center.x(), center.y());
}

// t acts first, then operation.
std::optional<QTransform> appended(const std::optional<QTransform> &t, const QTransform &operation)
{
    return t ? *t * operation : operation;
}

float reducedAngle(float angle, float modulo)
{
    return std::fmod(angle, modulo); // keeps the sign, strictly inside (−modulo, modulo)
}

// What depends on a frame's path is stale once the path was scaled.
void markPathScaled(BaseFrame &frame)
{
    // In the other scale modes the image is left valid, so a path change does not invalidate it
    // here.
    if (frame.getImageID1() != 0 && frame.getImageScaleMode1() == 4)
        frame.setImageInvalid(true);
    frame.setPowerTextInvalid(true);
    frame.resetKnob();
    frame.setFramePathChanged(true);
    frame.setFrameChanged(true);
}
} // namespace

// ---- Bounds and sizes ------------------------------------------------------------------

QRectF BaseFrame::getFrameBounds() const
{
    return m_framePath ? m_framePath->bounds() : QRectF();
}

float BaseFrame::getFrameWidth() const
{
    // A selection of one stands for its member, so it reports the member's size and not that of
    // its own path.
    if (m_frameType == Selection && m_sub_frames.size() == 1)
        return m_sub_frames.first()->getFrameWidth();
    return getFrameWidth1();
}

float BaseFrame::getFrameHeight() const
{
    if (m_frameType == Selection && m_sub_frames.size() == 1)
        return m_sub_frames.first()->getFrameHeight();
    return getFrameHeight1();
}

QRectF BaseFrame::getFrameBoundsTranformed(bool withParent) const
{
    if (!m_framePath || m_framePath->testclass())
        return QRectF();
    return getFramePathTransformed(withParent)->bounds();
}

// ---- Transforms ------------------------------------------------------------------------

std::optional<QTransform> BaseFrame::getTransformFlipH(std::optional<QTransform> t, bool withParent) const
{
    // The flip is a percentage used as a scale factor: −100 gives −1, a full mirror. A value of 0
    // means no flip and has to be skipped, because a scale of 0 would flatten the frame and could
    // not be inverted.
    if (m_flipH != 0 && m_flipTransform)
        t = appended(t, aboutPoint(m_rotationCenter.value_or(getFrameBoundsCenter()),
                                   QTransform::fromScale(m_flipH / 100.0, 1)));
    // t carries what the inner frames have contributed, so each ancestor's flip acts after those
    // of its descendants. If no frame in the chain flips, the caller gets its own t back, empty or
    // not.
    if (withParent && m_parentFrame)
        return m_parentFrame->getTransformFlipH(t, true);
    return t;
}

std::optional<QTransform> BaseFrame::getTransformFlipV(std::optional<QTransform> t, bool withParent) const
{
    if (m_flipV != 0 && m_flipTransform)
        t = appended(t, aboutPoint(m_rotationCenter.value_or(getFrameBoundsCenter()),
                                   QTransform::fromScale(1, m_flipV / 100.0)));
    if (withParent && m_parentFrame)
        return m_parentFrame->getTransformFlipV(t, true);
    return t;
}

std::optional<QTransform> BaseFrame::getTransformAngel(std::optional<QTransform> t, bool withParent) const
{
    if (m_angle != 0 && m_rotateTransform)
        t = appended(t, aboutPoint(m_rotationCenter.value_or(getFrameBoundsCenter()), QTransform().rotate(m_angle)));
    // Same order as for the flips: the frame's own rotation acts first, the outermost ancestor's
    // last, each about its own centre.
    if (withParent && m_parentFrame)
        return m_parentFrame->getTransformAngel(t, true);
    return t;
}

std::optional<QTransform> BaseFrame::getTransformAngelReverse(std::optional<QTransform> t, bool withParent) const
{
    // The inverse of the whole chain: the outermost rotation is undone
    // first, the frame's own last.
    const std::optional<QTransform> forward = getTransformAngel(std::nullopt, withParent);
    if (!forward)
        return t;
    // Inverting a product also reverses its order, so the forward chain can be built once and
    // inverted as a whole. Whatever t already holds still acts before it.
    return appended(t, forward->inverted());
}

std::optional<QTransform> BaseFrame::getTransformReverse(bool withParent) const
{
    const std::optional<QTransform> forward = getTransform(withParent);
    if (!forward)
        return std::nullopt;
    // Covers flips as well as rotations, unlike getTransformAngelReverse(). An empty result means
    // there is nothing to undo.
    return forward->inverted();
}

QPointF BaseFrame::getPointTransformed(const QPointF &point, bool withParent, bool reverse) const
{
    if (m_angle == 0)
        return point;
    const std::optional<QTransform> t = reverse ? getTransformAngelReverse(std::nullopt, withParent)
                                                : getTransformAngel(std::nullopt, withParent);
    return t ? t->map(point) : point;
}

// ---- Undo helpers ----------------------------------------------------------------------

void BaseFrame::registerFrameUndo(const QString &actionKey, const std::function<void(BaseFrame &)> &call)
{
    UndoManager *undo = undoManager();
    if (!undo || !undo->isUndoRegistrationEnabled())
        return;
    // An empty key keeps the name the undo manager already shows, so a helper step does not rename
    // the action it is part of.
    const QString key = actionKey.isEmpty() ? undo->undoActionName() : actionKey;
    // The inverse must be registered before the caller changes the frame if it reads former
    // values; callers therefore capture them first and modify afterwards.
    undo->registerUndoWithTarget(this, inverseCall(call));
    undo->setActionName(undoName(key));
}

// Registers a step that changes nothing on the frame but sets the action name. When it runs it
// registers itself again, so the name is carried over to redo and back.
void BaseFrame::emptyUndo(const QString &actionKey)
{
    registerFrameUndo(actionKey, [actionKey](BaseFrame &frame) { frame.emptyUndo(actionKey); });
}

// ---- Moving ------------------------------------------------------------------------------

void BaseFrame::move(float dx, float dy)
{
    // The lock is tested at each level: a locked container keeps its whole subtree in place, while
    // a locked member stays behind as its siblings move.
    if (isLocked())
        return;
    if (m_framePath && m_framePath->path())
        m_framePath->path()->transformUsingAffineTransform(QTransform::fromTranslate(dx, dy));
    for (const Ptr &sub : std::as_const(m_sub_frames))
        sub->move(dx, dy);
    resetKnob();
    m_isChanged = true;
}

void BaseFrame::moveBy(float dx, float dy)
{
    // move() walks the sub-frames itself, so no per-frame call is passed as fourth argument here.
    // movePositionX() and movePositionY() shift just their own path and do pass one.
    changeAttribute(
        QStringLiteral("Change PositionX"), inverseCall([dx, dy](BaseFrame &frame) { frame.moveBy(-dx, -dy); }),
        [this, dx, dy] { move(dx, dy); }, nullptr, true);
}

void BaseFrame::moveTo(float x, float y)
{
    if (isLocked())
        return;
    // The corner is taken from the transformed bounds without the ancestors, and the path is
    // shifted by the difference. From a corner at (10, 20), moveTo(15, 18) moves by (5, −2), and
    // the inverse aims at (10, 20) again.
    const QPointF former = getFrameBoundsTranformed(false).topLeft();
    UndoManager *undo = undoManager();
    changeAttribute(
        undo ? undo->undoActionName() : QString(),
        inverseCall([former](BaseFrame &frame) { frame.moveTo(float(former.x()), float(former.y())); }),
        [this, former, x, y] { move(x - float(former.x()), y - float(former.y())); }, nullptr, true);
}

// Leaves no undo step; the lock is checked in move(). The centre is that of the untransformed
// path, so the frame's own rotation plays no part.
void BaseFrame::moveByCenter(const QPointF &center)
{
    const QPointF now = getFrameBoundsCenter();
    move(float(center.x() - now.x()), float(center.y() - now.y()));
}

void BaseFrame::moveByCenterUndo(const QPointF &center)
{
    if (isLocked())
        return;
    const QPointF former = getFrameBoundsCenter();
    // The former centre is registered before the move. The inverse is this same method, so undoing
    // registers the way back for redo.
    registerFrameUndo(QString(), [former](BaseFrame &frame) { frame.moveByCenterUndo(former); });
    moveByCenter(center);
}

void BaseFrame::movePositionX(float dx)
{
    if (isLocked())
        return;
    const QString key = QStringLiteral("Change PositionX");
    changeAttribute(
        key, inverseCall([dx](BaseFrame &frame) { frame.movePositionX(-dx); }),
        [this, dx, key] {
            if (m_framePath && m_framePath->path())
                m_framePath->path()->transformUsingAffineTransform(QTransform::fromTranslate(dx, 0));
            resetKnob();
            // A selection adds a step of its own under the same key, whether or not it has a path
            // to move.
            if (m_frameType == Selection)
                emptyUndo(key);
        },
        [dx](BaseFrame &frame) { frame.movePositionX(dx); }, true);
}

void BaseFrame::movePositionY(float dy)
{
    if (isLocked())
        return;
    const QString key = QStringLiteral("Change PositionY");
    changeAttribute(
        key, inverseCall([dy](BaseFrame &frame) { frame.movePositionY(-dy); }),
        [this, dy, key] {
            if (m_framePath && m_framePath->path())
                m_framePath->path()->transformUsingAffineTransform(QTransform::fromTranslate(0, dy));
            resetKnob();
            if (m_frameType == Selection)
                emptyUndo(key);
        },
        [dy](BaseFrame &frame) { frame.movePositionY(dy); }, true);
}

void BaseFrame::setPositionX(float x)
{
    // The absolute position is turned into a shift, so locking, undo and sub-frames are handled in
    // movePositionX().
    movePositionX(x - getPositionX1());
}

void BaseFrame::setPositionY(float y)
{
    movePositionY(y - getPositionY1());
}

// ---- Sizing and scaling ----------------------------------------------------------------

// Scales the path about the coordinate origin, then puts its bounds origin
// on target.
void BaseFrame::scalePathTo(float sx, float sy, const QPointF &target)
{
    if (m_framePath && m_framePath->path()) {
        BezierPath *path = m_framePath->path();
        path->transformUsingAffineTransform(QTransform::fromScale(sx, sy));
        // Scaling about the origin also displaces the path, so the shift is measured on the scaled
        // bounds. Bounds from x 10 to 30 scaled by 2 become 20 to 60; with a target x of 10 the
        // shift is −10, giving 10 to 50.
        const QRectF scaled = path->bounds();
        const float dx = float(target.x()) - float(scaled.x());
        const float dy = float(target.y()) - float(scaled.y());
        path->transformUsingAffineTransform(QTransform::fromTranslate(dx, dy));
    }
    markPathScaled(*this);
}

// The paths and shape parameters of a frame and of its sub-frames at every
// depth, as they were before a change. Undoing puts them back as they were:
// scaling back by the inverse factor would round, the 1-point limit may let
// a frame (or a member) change in one direction but not in the other, and
// passing a container's former shape parameter down would give every member
// the container's value.
std::function<void()> BaseFrame::geometryUndo(const QString &actionKey, const std::function<void(BaseFrame &)> &redo)
{
    const auto remember = [](const BaseFrame &frame) -> Restore {
        // A copy is needed because the scaling methods transform the path object in place; sharing
        // it would let the change reach the remembered state. The closure holds the copy for as
        // long as the undo step exists.
        const MyBezierPath::Ptr path = frame.m_framePath ? frame.m_framePath->copyWithZone() : nullptr;
        std::array<float, 7> shape{};
        for (int i = 0; i < int(shape.size()); ++i)
            shape[i] = frame.getShapeParameter1(i);
        return [path, shape](BaseFrame &f) {
            f.setFramePath1(path.get());
            for (int i = 0; i < int(shape.size()); ++i)
                f.setShapeParameter1(i, shape[i]);
            // Restoring a path makes the same dependent data stale as scaling it did.
            markPathScaled(f);
        };
    };
    return subtreeUndo(actionKey, remember, redo);
}

// Maps the frame from oldRect to newRect, with no undo step. With oldRect x 0 to 100 and newRect x
// 50 to 250 the factor is 2, so a path starting at x 10 goes to 2 * (10 − 0) + 50 = 70.
void BaseFrame::resize(const QRectF &oldRect, const QRectF &newRect)
{
    if (isLocked())
        return;
    // Sides below 1, negative ones included, are raised to 1 before the factors are derived, so
    // the path cannot be flattened or mirrored by the new rectangle.
    QRectF target = newRect;
    if (target.width() < 1)
        target.setWidth(1);
    if (target.height() < 1)
        target.setHeight(1);
    // A side of no extent (a straight line) keeps its scale and only moves.
    const float sx = oldRect.width() != 0 ? float(target.width() / oldRect.width()) : 1.0f;
    const float sy = oldRect.height() != 0 ? float(target.height() / oldRect.height()) : 1.0f;
    const QRectF b = getFrameBounds();
    scalePathTo(sx, sy,
                QPointF(sx * (b.x() - oldRect.x()) + target.x(), sy * (b.y() - oldRect.y()) + target.y()));
    // Members get the limited target and not newRect, so they use the same factors as their
    // container and keep their places in it.
    for (const Ptr &sub : std::as_const(m_sub_frames))
        sub->resize(oldRect, target);
}

// Scales about a fixed point without an undo step. With originX 10 and sx 3, a path starting at x
// 20 goes to 3 * (20 − 10) + 10 = 40, and one starting at 10 stays. With sub set, descendants
// scale about the same point, which keeps the arrangement intact.
void BaseFrame::scale(float originX, float originY, float sx, float sy, bool sub)
{
    if (isLocked())
        return;
    const QRectF b = getFrameBounds();
    scalePathTo(sx, sy, QPointF(sx * (b.x() - originX) + originX, sy * (b.y() - originY) + originY));
    if (sub) {
        for (const Ptr &frame : std::as_const(m_sub_frames))
            frame->scale(originX, originY, sx, sy, true);
    }
}

void BaseFrame::scaleFrame(float originX, float originY, float sx, float sy)
{
    // A factor of 0 would collapse the path beyond undoing.
    if (isLocked() || !isResizable() || !std::isnormal(sx) || !std::isnormal(sy))
        return;
    const QString key = QStringLiteral("Resize Frame");
    // The snapshot in geometryUndo() is an argument, so it is taken before scale() can touch a
    // path. scale() recurses by itself, hence no per-frame call.
    changeAttribute(
        key, geometryUndo(key, [=](BaseFrame &frame) { frame.scaleFrame(originX, originY, sx, sy); }),
        [=, this] { scale(originX, originY, sx, sy, true); }, nullptr, true);
}

void BaseFrame::resizeFrame(float width, float height)
{
    if (isLocked() || !isResizable())
        return;
    // Written as a negation so that NaN is caught too, along with zero and negative sizes.
    if (!(width > 0))
        width = 1;
    if (!(height > 0))
        height = 1;
    const QRectF b = getFrameBounds();
    // A side without extent gets factor 1, which avoids a division by zero. Otherwise a frame 50
    // wide resized to 100 gets factor 2, with the top left corner of its bounds held in place.
    const float sx = getFrameWidth1() != 0 ? width / getFrameWidth1() : 1.0f;
    const float sy = getFrameHeight1() != 0 ? height / getFrameHeight1() : 1.0f;
    scaleFrame(float(b.x()), float(b.y()), sx, sy);
}

void BaseFrame::scaleFrameWidth(float s, float originX)
{
    if (isLocked() || !isResizable() || !std::isnormal(s))
        return;
    // Nothing to change or undo.
    if (!(getFrameWidth1() * s > 1) && m_sub_frames.isEmpty())
        return;
    const QString key = QStringLiteral("Change Width");
    changeAttribute(
        key, geometryUndo(key, [s, originX](BaseFrame &frame) { frame.scaleFrameWidth(s, originX); }),
        [this, s, originX, key] {
            // The result has to stay above 1: a width of 4 scaled by 0.5 gives 2 and is applied,
            // by 0.25 gives 1 and leaves the path alone. A negative factor fails the test as well.
            if (getFrameWidth1() * s > 1) {
                const QRectF b = getFrameBounds();
                // With a fixed aspect ratio the height takes the same factor, while the top edge
                // stays at b.y().
                scalePathTo(s, isFixAspectRatio() ? s : 1.0f, QPointF(s * (b.x() - originX) + originX, b.y()));
            }
            if (m_frameType == Selection)
                emptyUndo(key);
        },
        [s, originX](BaseFrame &frame) { frame.scaleFrameWidth(s, originX); }, true);
}

void BaseFrame::scaleFrameHeight(float s, float originY)
{
    if (isLocked() || !isResizable() || !std::isnormal(s))
        return;
    if (!(getFrameHeight1() * s > 1) && m_sub_frames.isEmpty())
        return;
    const QString key = QStringLiteral("Change Height");
    changeAttribute(
        key, geometryUndo(key, [s, originY](BaseFrame &frame) { frame.scaleFrameHeight(s, originY); }),
        [this, s, originY, key] {
            if (getFrameHeight1() * s > 1) {
                const QRectF b = getFrameBounds();
                // Mirrors the width case: the left edge stays, the vertical position scales about
                // originY, and a fixed aspect ratio applies s to the width too.
                scalePathTo(isFixAspectRatio() ? s : 1.0f, s, QPointF(b.x(), s * (b.y() - originY) + originY));
            }
            if (m_frameType == Selection)
                emptyUndo(key);
        },
        [s, originY](BaseFrame &frame) { frame.scaleFrameHeight(s, originY); }, true);
}

void BaseFrame::setFrameWidth(float width)
{
    // A frame of no width (a vertical line) has no scale that reaches a width.
    if (isLocked() || !isResizable() || getFrameWidth1() == 0)
        return;
    if (width == 0)
        width = 1;
    // Read before scaling, because the position calls below return the frame to this corner.
    const QPointF origin = getFrameBounds().topLeft();
    // The group lives until the method returns, so scaling and both position changes are undone as
    // one action.
    const UndoGrouping group(undoManager());
    // The wanted width becomes a factor: from 40 to 100 it is 2.5. The zero check above protects
    // this division.
    scaleFrameWidth(width / getFrameWidth1(), float(origin.x()));
    setPositionX(float(origin.x()));
    setPositionY(float(origin.y()));
    // The position calls use action keys of their own, so this step comes last to name the whole
    // group after the width.
    emptyUndo(QStringLiteral("Change Width"));
}

void BaseFrame::setFrameHeight(float height)
{
    if (isLocked() || !isResizable() || getFrameHeight1() == 0)
        return;
    if (height == 0)
        height = 1;
    const QPointF origin = getFrameBounds().topLeft();
    const UndoGrouping group(undoManager());
    scaleFrameHeight(height / getFrameHeight1(), float(origin.y()));
    setPositionX(float(origin.x()));
    setPositionY(float(origin.y()));
    emptyUndo(QStringLiteral("Change Height"));
}

// ---- Baking a container's transform into its members -------------------------------------

void BaseFrame::applyTransformToSubFrameUndo()
{
    const UndoGrouping group(undoManager());
    for (const Ptr &sub : std::as_const(m_sub_frames)) {
        // The member's box is carried through the container's full transform just to find where
        // its centre lands. With the container turned by 90 about (0, 0), a member centred at (10,
        // 0) ends up centred at (0, 10).
        const MyBezierPath::Ptr box = MyBezierPath::bezierPathWithRect(sub->getFrameBounds());
        if (const auto t = getTransform(true); t && box->path())
            box->path()->transformUsingAffineTransform(*t);
        const QPointF center = box->bounds().center();
        // The member takes over the container's angle, so 20 inside a container at 30 becomes 50.
        // The rotation itself does not shift the path centre that moveByCenterUndo() works from.
        sub->setRotation1Undo(sub->m_angle + m_angle);
        sub->moveByCenterUndo(center);
    }
    // The container is reset after the loop, since getTransform() reads its angle and flips for
    // each member.
    setRotation1Undo(0);
    setFlipsUndo(0, 0);
    resetTransform1();
}

void BaseFrame::setFlipsUndo(float flipH, float flipV)
{
    const float formerH = m_flipH, formerV = m_flipV;
    // Both flips are restored by one step, and the empty key keeps the current action name.
    registerFrameUndo(QString(), [formerH, formerV](BaseFrame &frame) { frame.setFlipsUndo(formerH, formerV); });
    m_flipH = flipH;
    m_flipV = flipV;
    resetKnob();
    m_isChanged = true;
}

void BaseFrame::applyTransformToSubFrame()
{
    for (const Ptr &sub : std::as_const(m_sub_frames))
        sub->applyParentTransform();
    // Must follow the loop: each member reads the transform of this frame through m_parentFrame.
    resetTransform1();
}

void BaseFrame::applyParentTransform()
{
    if (!m_parentFrame)
        return;
    // The box is transformed before the angle changes and serves to find the new centre; the path
    // itself is moved there, not rotated or flipped.
    const MyBezierPath::Ptr box = MyBezierPath::bezierPathWithRect(getFrameBounds());
    if (const auto t = m_parentFrame->getTransform(true); t && box->path())
        box->path()->transformUsingAffineTransform(*t);
    addParentRotation();
    moveByCenter(box->bounds().center());
}

void BaseFrame::addParentRotation()
{
    // Sums the angles of all ancestors and adds them in one go. A frame at 10 below ancestors at
    // 30 and 350 gets 390, stored as 30.
    float sum = 0;
    for (const BaseFrame *f = m_parentFrame; f; f = f->m_parentFrame)
        sum += f->getRotation1();
    addRotation1(sum);
}

// ---- Rotation angles ---------------------------------------------------------------------

float BaseFrame::getRotation() const
{
    // A lone selected member reports its angle including its ancestors, which is how it appears on
    // the page.
    if (m_frameType == Selection && m_sub_frames.size() == 1)
        return m_sub_frames.first()->getSumRotation();
    return reducedAngle(m_angle, 360);
}

float BaseFrame::getSumRotation() const
{
    // Each level reduces its own sum, so 200 inside a parent at 200 gives 40.
    return reducedAngle(m_angle + (m_parentFrame ? m_parentFrame->getSumRotation() : 0.0f), 360);
}

void BaseFrame::setRotation1(float angle)
{
    if (isLocked())
        return;
    m_angle = reducedAngle(angle, 360);
    m_isChanged = true;
}

void BaseFrame::addRotation1(float delta)
{
    if (isLocked())
        return;
    m_angle = reducedAngle(m_angle + delta, 360);
    m_isChanged = true;
}

void BaseFrame::setRotation1Undo(float angle)
{
    if (isLocked())
        return;
    // The former angle is captured before setRotation1() overwrites it; undoing calls this method
    // again and so registers the redo.
    const float former = m_angle;
    registerFrameUndo(QStringLiteral("Rotate Frame"), [former](BaseFrame &frame) { frame.setRotation1Undo(former); });
    setRotation1(angle);
}
