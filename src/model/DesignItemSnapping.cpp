// Snapping of moved rectangles and dragged knobs to the other frames, the
// label outline, the vertical fold lines and the ruler guides.
#include "DesignItem.h"

#include "DocPref.h"
#include "FoldLine.h"
#include "Grid.h"
#include "Guide.h"
#include "QarUtils.h"

#include <algorithm>

namespace {
// The best candidate of one axis so far.
struct SnapAxis {
    // Passed by reference to one snapper after another, so what one target leaves here is what the
    // next target starts from. The first one starts from the full snap distance.
    float delta = DesignItem::kSnapDistance;
    float newPos = 0;
    float min = 0;
    float max = 0;
    // Doubles as the marker for "nothing found": found() compares against this start value, so a
    // snapper that misses has to leave it alone.
    float offset = DesignItem::kNoPosition;
    bool byGuide = false;

    bool found() const { return offset != DesignItem::kNoPosition; }
};

// One moved edge offered to a kind of target.
struct SnapEdge {
    bool isX;
    float pos;
    // Points at a local of snapRect, so a list of edges must not outlive that call.
    SnapAxis *axis;
};

using Snapper = bool (DesignItem::*)(bool, float, float &, float &, float &, float &, float &) const;

// A rectangle that offers only its low edge on the axis.
QRectF lineAt(bool isX, float pos)
{
    return isX ? QRectF(pos, 0, 0, 0) : QRectF(0, pos, 0, 0);
}
} // namespace

// The outline is taken as a rectangle at the origin with the rotated size, so a turned label is
// matched by the extent it has after rotation.
bool DesignItem::snapDesignElement(bool isX, float posXY, float &delta, float &newPosXY, float &minXY,
                                   float &maxXY, float &offsetXY) const
{
    return QarUtils::isSnapRect(QRectF(QPointF(), shapeRotatedSize()), false, isX, posXY, delta, newPosXY, minXY,
                                maxXY, offsetXY);
}

bool DesignItem::snapFoldLine(bool isX, float posXY, float &delta, float &newPosXY, float &minXY, float &maxXY,
                              float &offsetXY) const
{
    // Only vertical fold lines are targets, and only for x.
    if (!m_designElement || !isX)
        return false;
    const float width = m_designElement->getWidth();
    const float height = m_designElement->getHeight();
    bool snapped = false;
    for (const FoldLine::Ptr &fold : m_designElement->getFoldLines()) {
        if (!fold || fold->getType() != FoldLine::kVertical)
            continue;
        // A double fold line has two places to snap to. For a single one the second pass is
        // skipped.
        for (bool second : {false, true}) {
            if (second && !fold->isDoublePosition())
                continue;
            // The call stands to the left of || on purpose: with the operands swapped, the first
            // hit would short-circuit the rest and later fold lines would no longer be tried.
            snapped = QarUtils::isSnapRect(fold->getFoldRect(width, height, second), false, isX, posXY, delta,
                                           newPosXY, minXY, maxXY, offsetXY) ||
                      snapped;
        }
    }
    return snapped;
}

bool DesignItem::snapGuide(bool isX, float posXY, float &delta, float &newPosXY, float &minXY, float &maxXY,
                           float &offsetXY) const
{
    if (!m_guide)
        return false;
    // A vertical guide has a fixed x, so it is a target for x edges; a horizontal one has a fixed
    // y and serves the y edges.
    const qint32 type = isX ? GuideAttr::kVertical : GuideAttr::kHorizontal;
    bool snapped = false;
    for (const GuideAttr::Ptr &guide : m_guide->getGuideLines()) {
        if (guide->type() == type)
            snapped = QarUtils::isSnapRect(lineAt(isX, guide->pos()), false, isX, posXY, delta, newPosXY, minXY,
                                           maxXY, offsetXY) ||
                      snapped;
    }
    return snapped;
}

bool DesignItem::snapRect(const QRectF &rect, QPointF &delta)
{
    // With snapping switched off, delta is left as the caller had it. Past this point it is always
    // overwritten.
    if (!DocPref::getDocPref()->isSnap())
        return false;
    const float left = float(rect.x());
    const float right = float(rect.x() + rect.width());
    const float top = float(rect.y());
    const float bottom = float(rect.y() + rect.height());
    // Example: x 10 and width 40 give left 10, right 50 and centre 30.
    const float centreX = (left + right) * 0.5f;
    const float centreY = (top + bottom) * 0.5f;
    const bool hasArea = rect.width() != 0 && rect.height() != 0;
    SnapAxis x;
    SnapAxis y;

    for (const BaseFrame::Ptr &frame : getLayersFrames(false)) {
        // Selected frames are skipped so that the selection does not snap to its own members.
        if (isFrameSelected(frame.get()))
            continue;
        // Without width both edges share one x, so offering the left one alone is enough. The
        // height is handled the same way below.
        if (right != left)
            frame->snapFrame(true, right, x.delta, x.newPos, x.min, x.max, x.offset);
        frame->snapFrame(true, left, x.delta, x.newPos, x.min, x.max, x.offset);
        if (bottom != top)
            frame->snapFrame(false, bottom, y.delta, y.newPos, y.min, y.max, y.offset);
        frame->snapFrame(false, top, y.delta, y.newPos, y.min, y.max, y.offset);
        // Centres are matched against other frames only; the outline, fold lines and guides see
        // just the edges.
        if (hasArea) {
            frame->snapCenterFrame(true, centreX, x.delta, x.newPos, x.min, x.max, x.offset);
            frame->snapCenterFrame(false, centreY, y.delta, y.newPos, y.min, y.max, y.offset);
        }
    }
    // Then the label outline, the fold lines and the guides, each offered
    // the same edges in the same order.
    QList<SnapEdge> edges;
    if (right != left)
        edges.append({true, right, &x});
    edges.append({true, left, &x});
    if (bottom != top)
        edges.append({false, bottom, &y});
    edges.append({false, top, &y});
    // Guides must stay last: byGuide is set but not cleared, which holds only while no other kind
    // of target can replace the result after a guide has won.
    for (Snapper snap : {&DesignItem::snapDesignElement, &DesignItem::snapFoldLine, &DesignItem::snapGuide}) {
        for (const SnapEdge &edge : edges) {
            SnapAxis &axis = *edge.axis;
            if ((this->*snap)(edge.isX, edge.pos, axis.delta, axis.newPos, axis.min, axis.max, axis.offset) &&
                snap == &DesignItem::snapGuide)
                axis.byGuide = true;
        }
    }

    delta = QPointF();
    if (x.found()) {
        // The grid line covers both the moved rectangle and its target: top 10, bottom 30, min 50
        // and max 80 give a line from 10 to 80. A guide hit sets no grid line.
        if (!x.byGuide && m_grid)
            m_grid->setPosX(x.newPos, std::min({top, bottom, x.min, x.max}), std::max({top, bottom, x.min, x.max}));
        delta.setX(x.offset);
    }
    if (y.found()) {
        if (!y.byGuide && m_grid)
            m_grid->setPosY(y.newPos, std::min({left, right, y.min, y.max}), std::max({left, right, y.min, y.max}));
        delta.setY(y.offset);
    }
    // One snapped axis is enough for success; the other component of delta then stays 0.
    return x.found() || y.found();
}

bool DesignItem::snapSelectedFrames(QPointF &delta)
{
    return snapRect(m_selectedFrame ? m_selectedFrame->getSubFrameBoundsTransformed() : QRectF(), delta);
}

bool DesignItem::snapSelectedKnob(QPointF &delta)
{
    const QPointF knob = m_selectedFrame ? m_selectedFrame->getKnobPointTransformed(-1, true) : QPointF();
    return snapRect(QRectF(knob, QSizeF()), delta);
}

void DesignItem::drawGrid()
{
    if (canvasView() && m_grid)
        m_grid->drawGrid(zoomCoeff());
}
