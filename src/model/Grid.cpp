/*
 * Draws alignment lines as one-shot marks: each setter stores a line and raises that direction's
 * flag, and drawGrid() draws what is flagged and clears the flag, so drawing again without a new
 * position shows nothing.
 */
#include "Grid.h"

#include "MyColor.h"
#include "QarUtils.h"

namespace {
constexpr float kLineWidth = 0.4f;
// Dashes of 3 and gaps of 2 screen points.
constexpr qint64 kPattern = 3020;
} // namespace

void Grid::setPosX(float x, float ymin, float ymax)
{
    m_posx = x;
    m_ymin = ymin;
    m_ymax = ymax;
    m_isX = true;
}

void Grid::setPosY(float y, float xmin, float xmax)
{
    m_posy = y;
    m_xmin = xmin;
    m_xmax = xmax;
    m_isY = true;
}

void Grid::drawGrid(float zoom)
{
    const MyColor cyan = MyColor::cyanColor();
    if (m_isX) {
        QarUtils::drawPatternLine(QPointF(m_posx, m_ymin), QPointF(m_posx, m_ymax), kLineWidth, cyan, kPattern, zoom);
        m_isX = false;
    }
    if (m_isY) {
        QarUtils::drawPatternLine(QPointF(m_xmin, m_posy), QPointF(m_xmax, m_posy), kLineWidth, cyan, kPattern, zoom);
        m_isY = false;
    }
}
