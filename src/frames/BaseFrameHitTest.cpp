/*
 * Builds a frame's transformed outline and answers whether a point or rectangle touches it.
 * getTransform() folds flips and rotations into one matrix, getFramePathTransformed() applies it
 * to a copy of the path, and the tests and outline builders work on that copy. Containers delegate
 * to their sub-frames, so the geometry is tested at the leaves. Lines and open paths have no
 * reliable interior and are mostly handled through their stroke.
 */
#include "BaseFrame.h"

namespace {
const QString kImagePathAttribute = QStringLiteral("ImagePath");
constexpr float kOpenPathInset = 4.0f;

QTransform aboutCenter(const QPointF &center, const QTransform &operation)
{
    return QTransform::fromTranslate(-center.x(), -center.y()) * operation
           * QTransform::fromTranslate(center.x(), center.y());
}

// t acts first, then operation.
std::optional<QTransform> append(const std::optional<QTransform> &t, const QTransform &operation)
{
    return t ? *t * operation : operation;
}

// The 2 x 2 square centred on a point, as a path.
MyBezierPath::Ptr squareAround(const QPointF &point)
{
    return MyBezierPath::bezierPathWithRect(QRectF(point - QPointF(1, 1), QSizeF(2, 2)));
}
} // namespace

QPointF BaseFrame::getFrameBoundsCenter() const
{
    // Taken from the untransformed path. It is the pivot for flips and rotation when
    // m_rotationCenter is unset, so using transformed bounds here would make getTransform() depend
    // on itself.
    return m_framePath ? m_framePath->bounds().center() : QPointF();
}

// Empty when no frame contributes, which lets callers skip the mapping. A frame with flipH −100 in
// a parent at angle 90 is first mirrored about its own centre, then turned about the parent's.
std::optional<QTransform> BaseFrame::getTransform(bool withParent) const
{
    // Horizontal flips of the frame and its ancestors, innermost first,
    // then the vertical flips, then the rotations, each about the centre of
    // the frame that contributes it.
    std::optional<QTransform> t;
    // Without withParent the loop ends after the frame itself.
    for (const BaseFrame *f = this; f; f = withParent ? f->m_parentFrame : nullptr) {
        if (f->m_flipH != 0 && f->m_flipTransform)
            t = append(t, aboutCenter(f->m_rotationCenter.value_or(f->getFrameBoundsCenter()),
                                      QTransform::fromScale(f->m_flipH / 100.0, 1)));
    }
    for (const BaseFrame *f = this; f; f = withParent ? f->m_parentFrame : nullptr) {
        if (f->m_flipV != 0 && f->m_flipTransform)
            t = append(t, aboutCenter(f->m_rotationCenter.value_or(f->getFrameBoundsCenter()),
                                      QTransform::fromScale(1, f->m_flipV / 100.0)));
    }
    for (const BaseFrame *f = this; f; f = withParent ? f->m_parentFrame : nullptr) {
        if (f->m_angle != 0 && f->m_rotateTransform)
            t = append(t, aboutCenter(f->m_rotationCenter.value_or(f->getFrameBoundsCenter()),
                                      QTransform().rotate(f->m_angle)));
    }
    return t;
}

MyBezierPath::Ptr BaseFrame::getFramePathTransformed(bool withParent) const
{
    if (!m_framePath)
        return MyBezierPath::init();
    // The transform is applied to a copy, so m_framePath stays untransformed and repeated calls do
    // not accumulate rotation.
    MyBezierPath::Ptr path = m_framePath->copyWithZone();
    if (const auto t = getTransform(withParent); t && path->path())
        path->path()->transformUsingAffineTransform(*t);
    return path;
}

bool BaseFrame::isOpenPath() const
{
    // Covers FreePath alone, which is why callers test for Line separately.
    return m_frameType == FreePath && m_framePath && !m_framePath->isClosed();
}

bool BaseFrame::isGroupFrameLikeImage() const
{
    // Only a group that holds frames stands for a picture; the selection
    // never does, whatever attributes it carries.
    return m_frameType == Group && hasSubFrames() && m_attributes && m_attributes->contains(kImagePathAttribute);
}

bool BaseFrame::isPtInFramePath(const QPointF &point) const
{
    if (hasSubFrames()) {
        for (const Ptr &sub : m_sub_frames) {
            if (sub->isPtInFramePath(point))
                return true;
        }
        // A point in a gap between members counts as a hit only if the group stands for a picture.
        return isGroupFrameLikeImage() && getFramePathTransformed(true)->containsPoint(point);
    }
    const MyBezierPath::Ptr t = getFramePathTransformed(true);
    if (m_frameType == Line || isOpenPath()) {
        // A fill, image or mask makes the inside of an open path clickable, as if it were closed.
        // If that misses, the stroke is still tested below.
        if (isOpenPath() && (m_fill > 0 || m_imageID != 0 || m_imageMaskID != 0)
            && t->closedPath()->containsPoint(point))
            return true;
        // A thin stroke is hard to hit exactly, so a small square is used: for the point (5, 5) it
        // runs from (4, 4) to (6, 6).
        const MyBezierPath::Ptr square = squareAround(point);
        return t->strokedPath()->intersectsPath(square.get());
    }
    return t->containsPoint(point);
}

bool BaseFrame::isPtInFramePath1(const QPointF &point) const
{
    // Tests the combined outline, so gaps between members do not count here, even in a group that
    // stands for a picture.
    return getBezierPath()->containsPoint(point);
}

bool BaseFrame::isPtInBorderFramePath(const QPointF &point) const
{
    if (hasSubFrames()) {
        for (const Ptr &sub : m_sub_frames) {
            if (sub->isPtInBorderFramePath(point))
                return true;
        }
        return false;
    }
    const MyBezierPath::Ptr square = squareAround(point);
    // The stroke is tested for closed shapes too, so a point well inside a filled frame is no hit.
    return getFramePathTransformed(true)->strokedPath()->intersectsPath(square.get());
}

bool BaseFrame::isRectInFramePath(const QRectF &rect) const
{
    if (hasSubFrames()) {
        for (const Ptr &sub : m_sub_frames) {
            if (sub->isRectInFramePath(rect))
                return true;
        }
        return false;
    }
    const MyBezierPath::Ptr rectPath = MyBezierPath::bezierPathWithRect(rect);
    const MyBezierPath::Ptr t = getFramePathTransformed(true);
    // Touching is enough; the rectangle need not enclose the frame.
    if (m_frameType == Line || isOpenPath())
        return t->strokedPath()->intersectsPath(rectPath.get());
    return t->intersectsPath(rectPath.get());
}

// Collects the outlines of all leaves in one path. The recursive results can be ignored because
// each call appends to the shared path it was given; a null path starts a new one.
MyBezierPath::Ptr BaseFrame::getBezierPath(MyBezierPath::Ptr path) const
{
    if (!path)
        path = MyBezierPath::bezierPath();
    if (hasSubFrames()) {
        for (const Ptr &sub : m_sub_frames)
            sub->getBezierPath(path);
        return path;
    }
    MyBezierPath::Ptr t = getFramePathTransformed(true);
    if (m_frameType == Line || isOpenPath()) {
        t = t->strokedPath();
        t->insetPathBy(kOpenPathInset);
    }
    path->appendBezierPath(t.get());
    return path;
}

MyBezierPath::Ptr BaseFrame::getBezierPathWithLineWidth(MyBezierPath::Ptr path) const
{
    if (!path)
        path = MyBezierPath::bezierPath();
    if (hasSubFrames()) {
        for (const Ptr &sub : m_sub_frames)
            sub->getBezierPathWithLineWidth(path);
        return path;
    }
    MyBezierPath::Ptr t = getFramePathTransformed(true);
    if (isOpenPath()) {
        // Unlike in getBezierPath(), an open path contributes its closed shape here and not its
        // stroke.
        t = t->closedPath();
    } else if (m_frameType == Line) {
        t = t->strokedPath();
        t->insetPathBy(kOpenPathInset);
    }
    const float width = getLineWidth();
    // Widths up to 2 leave the outline alone. A width of 6 gives an inset of −3, half the line,
    // opposite in sign to kOpenPathInset.
    if (width > 2)
        t->insetPathBy(-width / 2);
    path->appendBezierPath(t.get());
    return path;
}

QPointF BaseFrame::getFrameCenter() const
{
    if (m_frameType == Selection && m_sub_frames.size() == 1)
        return m_sub_frames.first()->getFrameCenter();
    if (m_frameType == Selection) {
        // The bounds of the transformed sub-frame paths.
        QRectF bounds;
        // The null starting rectangle does not affect the union, so (0, 0) is not pulled in. An
        // empty selection yields (0, 0).
        for (const Ptr &sub : m_sub_frames)
            bounds = bounds.united(sub->getFramePathTransformed(true)->bounds());
        return bounds.center();
    }
    return getFrameBoundsCenter();
}
