// Ending the freehand, polygon and pen paths at a release.
#include "Tool.h"

#include "MyBezierPath.h"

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
        // The double click's first press added a vertex of its own.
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
