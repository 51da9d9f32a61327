/*
 * Works out where lines of text may go in a frame that obstacles cut into. A rebuild starts from
 * the bounds less the margin, subtracts the area each obstacle closes and moves the remainder into
 * container coordinates; line requests then read that stored region. The inputs of the last build
 * are kept beside it, so that an unchanged request can be recognised. The frame has to be set
 * before the obstacles, because the origin and the closed areas depend on it.
 */
#include "NSTextWrapContainer.h"

#include "BaseFrame.h"
#include "BezierPathGeometry.h"

std::shared_ptr<NSTextWrapContainer> NSTextWrapContainer::initWithContainerSize(const QSizeF &size)
{
    return std::make_shared<NSTextWrapContainer>(size);
}

NSTextWrapContainer::NSTextWrapContainer(const QSizeF &size)
    : TextContainer(size)
    , m_path(MyBezierPath::bezierPath())
{
}

QRectF NSTextWrapContainer::frameBounds() const
{
    return m_object ? m_object->getFrameBounds() : QRectF();
}

void NSTextWrapContainer::setBaseFrame(BaseFrame *frame)
{
    m_object = frame;
    // The origin is read only here, so a frame that moves later needs this call again; the next
    // build then sees a changed origin and goes through.
    m_origin = frameBounds().topLeft();
}

MyBezierPath::Ptr NSTextWrapContainer::getInflatedPath(const MyBezierPath &path, float space)
{
    if (!path.path())
        return MyBezierPath::bezierPath();
    // Offsetting rather than scaling about the centre: an outline of no
    // width or height (a line) has nothing to scale.
    return std::make_shared<MyBezierPath>(BezierPathGeometry::offsetPath(*path.path(), double(space)));
}

// Mode 1 closes everything from the obstacle to the frame's right edge, 2 everything to the left
// edge, and 3 the outline alone. Mode 4 compares centres and closes the side with less room; equal
// centres close the left.
MyBezierPath::Ptr NSTextWrapContainer::getRunaroundPath(const MyBezierPath::Ptr &path, qint64 mode) const
{
    if (mode == 3)
        return path;
    if (mode < 1 || mode > 4 || !path || !path->path())
        return MyBezierPath::bezierPath();
    const QRectF frame = frameBounds();
    const QRectF bounds = path->bounds();
    QPointF top = bounds.center();
    QPointF bottom = top;
    // The strict comparisons keep the first of several equally high points: a square drawn
    // (10,10), (20,10), (20,20), (10,20) gives top (10,10) and bottom (20,20).
    for (const BezierPath::Element &e : path->path()->elements()) {
        if (e.kind != BezierPath::MoveTo && e.kind != BezierPath::LineTo)
            continue;
        const QPointF p = e.points[0];
        if (p.y() < top.y())
            top = p;
        if (p.y() > bottom.y())
            bottom = p;
    }
    MyBezierPath::Ptr band = MyBezierPath::bezierPath();
    if (mode == 1 || (mode == 4 && bounds.center().x() > frame.center().x())) {
        band->moveToPoint(top);
        band->lineToPoint(QPointF(frame.right(), top.y()));
        band->lineToPoint(QPointF(frame.right(), bottom.y()));
        band->lineToPoint(bottom);
    } else {
        band->moveToPoint(QPointF(frame.left(), top.y()));
        band->lineToPoint(top);
        band->lineToPoint(bottom);
        band->lineToPoint(QPointF(frame.left(), bottom.y()));
    }
    band->closePath();
    // The band's inner edge runs straight from top to bottom, so the union adds the parts of the
    // outline that bulge past that edge.
    return band->pathFromUnionWithPath(path.get());
}

void NSTextWrapContainer::setAroundBezierPaths(const std::optional<QList<OverlayPath>> &paths, const QRectF &bound,
                                               float margin)
{
    if (!paths || builtFrom(*paths, bound, margin))
        return;
    m_pathArray = paths;
    // Outlines are copied by value: the stored list shares its path objects with the caller, and a
    // change made in place would otherwise go unnoticed.
    m_builtOutlines.clear();
    for (const OverlayPath &obstacle : *paths) {
        const BezierPath *outline = obstacle.path ? obstacle.path->path() : nullptr;
        m_builtOutlines.append(outline ? std::optional<BezierPath>(*outline) : std::nullopt);
    }
    m_builtBound = bound;
    m_builtMargin = margin;
    m_builtOrigin = m_origin;
    m_path = MyBezierPath::bezierPath();
    const double m = double(margin);
    MyBezierPath::Ptr region = MyBezierPath::bezierPathWithRect(bound.adjusted(m, m, -m, -m));
    for (const OverlayPath &obstacle : *paths) {
        if (!obstacle.path)
            continue;
        MyBezierPath::Ptr outline = obstacle.path;
        if (obstacle.extraSpace > 0)
            outline = getInflatedPath(*outline, obstacle.extraSpace);
        const MyBezierPath::Ptr closed = getRunaroundPath(outline, obstacle.runaroundMode + 1);
        region = region->pathFromDifferenceWithPath(closed.get());
        if (region->isEmpty()) {
            // Nothing is left for the text: the region stays empty and the
            // lines fill the rectangle as if there were no obstacles.
            geometryChanged();
            return;
        }
    }
    // With an origin and bounds at (100,50) and a margin of 5, the region's corner is at (105,55);
    // the two shifts bring it to (0,0).
    QTransform shift;
    shift.translate(-double(float(m_origin.x())), -double(float(m_origin.y())));
    if (m != 0)
        shift.translate(-double(float(m)), -double(float(m)));
    BezierPath moved = region->path() ? *region->path() : BezierPath();
    moved.transformUsingAffineTransform(shift);
    m_path = std::make_shared<MyBezierPath>(moved);
    geometryChanged();
}

bool NSTextWrapContainer::builtFrom(const QList<OverlayPath> &paths, const QRectF &bound, float margin) const
{
    if (!m_pathArray || bound != m_builtBound || margin != m_builtMargin || m_origin != m_builtOrigin
        || paths.size() != m_pathArray->size())
        return false;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const OverlayPath &now = paths.at(i);
        const OverlayPath &then = m_pathArray->at(i);
        if (now.runaroundMode != then.runaroundMode || now.extraSpace != then.extraSpace)
            return false;
        const BezierPath *outline = now.path ? now.path->path() : nullptr;
        const std::optional<BezierPath> &built = m_builtOutlines.at(i);
        if (bool(outline) != built.has_value() || (outline && !(*outline == *built)))
            return false;
    }
    return true;
}

QRectF NSTextWrapContainer::lineFragmentRectForProposedRect(const QRectF &proposed, QRectF *remainingRect) const
{
    QRectF q = proposed;
    const bool fromStart = q.x() == 0;
    for (;;) {
        QRectF line = TextContainer::lineFragmentRectForProposedRect(q, remainingRect);
        if (!m_path->isEmpty() && m_pathArray) {
            // The obstacles' boxes are in the frame's space, so the line is moved there for this
            // quick test; the region is asked with q unmoved, being in container coordinates
            // already.
            const QRectF moved = line.translated(m_origin);
            for (const OverlayPath &obstacle : *m_pathArray) {
                if (!obstacle.path || obstacle.path->isEmpty())
                    continue;
                const double e = double(obstacle.extraSpace);
                const QRectF grown = obstacle.path->bounds().adjusted(-e, -e, e, e);
                if (grown.intersects(moved)) {
                    line = m_path->lineFragmentRectForProposedRect(q, remainingRect);
                    break;
                }
            }
        }
        if (line.width() != 0)
            return line;
        // Only a line proposed from the left edge may slide down. A zero height must stop here, as
        // its step would be zero and the loop would not end.
        if (!fromStart || q.height() == 0 || !(containerSize().height() > q.y() + q.height() + 1))
            return line;
        q = QRectF(0, q.y() + q.height() / 4, q.width(), q.height());
    }
}
