// Ending the freehand, polygon and pen paths at a release.
#include "Tool.h"

#include "MyBezierPath.h"

#include <cmath>

namespace {
// Where element i of the path ends.
QPointF endPoint(const MyBezierPath &path, qint64 i)
{
    QPointF points[3];
    return path.elementAtIndex(i, points) == 2 ? points[2] : points[0];
}

// The path's last point lies on the one before it (the tolerance of the
// first-point test).
bool lastPointRepeats(const MyBezierPath *path)
{
    const qint64 count = path ? path->elementCount() : 0;
    if (count < 2)
        return false;
    const QPointF d = endPoint(*path, count - 1) - endPoint(*path, count - 2);
    return std::abs(d.x()) < 2 && std::abs(d.y()) < 2;
}
} // namespace

void Tool::mouseUpPath()
{
    bool dropLastSegment = m_toolState != kPen;
    bool ends = false;
    if (m_toolState == kFreehand) {
        // The drag points become a smooth curve through them.
        const MyBezierPath::Ptr points = m_baseFrame->getFramePathCopy();
        if (points)
            if (const MyBezierPath::Ptr smooth = MyBezierPath::_PointsDrawBezier(points.get(), 3))
                m_baseFrame->setFramePath(smooth.get());
        m_dragCurvePt = false;
        ends = true;
    } else if (m_toolState == kPolygon) {
        m_dragCurvePt = false;
    }
    if (m_toolMode != kBuilding && m_toolMode != kDoubleClick)
        return;
    const bool onFirst = isUnderFramePathFirstPt();
    if (onFirst) {
        if (m_toolMode == kDoubleClick) {
            framePathPtOperation(kOpDeleteLast);
        } else {
            // A pen click on the first point added a point of its own.
            if (m_dragCurvePt) {
                framePathPtOperation(kOpDeleteLast);
                dropLastSegment = true;
            }
            if (isUnderFramePathFirstPt()) {
                framePathPtOperation(kOpLastOntoFirst);
                if (dropLastSegment)
                    framePathPtOperation(kOpDeleteLastSegment);
            }
        }
        ends = true;
    } else if (m_toolMode == kDoubleClick) {
        // The double click's first press added a vertex of its own: it stays
        // as the last corner unless it repeats the point before it (the
        // pen's point that followed the pointer, or a corner clicked again).
        if (lastPointRepeats(m_baseFrame->getFramePath()))
            framePathPtOperation(kOpDeleteLast);
        ends = true;
    }
    if (ends)
        endPath(isOptionPressed || onFirst);
}

void Tool::endPath(bool close)
{
    if (close)
        framePathPtOperation(kOpClose);
    m_newFrame = addFrame();
    m_toolMode = kIdle;
}
