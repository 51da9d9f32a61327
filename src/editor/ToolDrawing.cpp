// The feedback the canvas draws after the design: the rubber band, the
// frame or path being built and the rotation line.
#include "Tool.h"

#include "DesignItem.h"
#include "MyColor.h"
#include "QarUtils.h"

void Tool::drawTool()
{
    DesignItem *item = curDesignItem();
    if (!item)
        return;
    const float zoom = item->zoom();
    if (m_toolMode == kBuilding || m_toolMode == kRubberBand) {
        if (m_toolState >= kSelect && m_toolState <= kPen)
            m_baseFrame->drawTask(zoom, quint32(m_modifierFlags));
        if (m_toolState >= kPolygon && m_toolState <= kPathMove)
            m_baseFrame->drawKnobs(zoom);
    } else if (m_toolMode == kRotating) {
        QarUtils::drawPatternLine(m_centerPt, m_lastPt, 0.4f, MyColor::whiteColor(), -1, zoom);
    }
}
