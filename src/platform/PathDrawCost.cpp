#include "PathDrawCost.h"

#include <algorithm>
#include <iterator>
#include <cmath>

namespace {

// The ways of drawing, from the finest: the raster engine's work per element
// and per device pixel its edges run across, in nanoseconds, as measured on
// Qt's raster engine with outlines of many short elements and paths of many
// long ones.
struct Way {
    double perElement;
    double perPixel;
    bool antialiased;
    bool hairline;
};
constexpr Way kFillWays[] = {{1000, 75, true, false}, {100, 4, false, false}};
constexpr Way kStrokeWays[] = {{10000, 150, true, false}, {2500, 17, false, false}, {100, 13, true, true}};
constexpr int kMostWays = 3;

// How far the segment from a to b runs across the visible rectangle,
// across and down: nothing for a segment outside it.
double reach(const QPointF &a, const QPointF &b, const QRectF &visible)
{
    const double left = std::max(std::min(a.x(), b.x()), visible.left());
    const double right = std::min(std::max(a.x(), b.x()), visible.right());
    const double top = std::max(std::min(a.y(), b.y()), visible.top());
    const double bottom = std::min(std::max(a.y(), b.y()), visible.bottom());
    if (!(right >= left && bottom >= top))
        return 0;
    return (right - left) + (bottom - top);
}

} // namespace

PathDrawCost::Plan PathDrawCost::plan(const QPainterPath &path, const QTransform &toDevice, const QRectF &visible,
                                      Operation operation, bool antialiased)
{
    const bool fill = operation == Operation::Fill;
    const Way *ways = fill ? kFillWays : kStrokeWays;
    const int wayCount = fill ? int(std::size(kFillWays)) : int(std::size(kStrokeWays));
    const Way &last = ways[wayCount - 1];
    const double budget = double(kBudgetNanoseconds);
    const int count = path.elementCount();
    // The running cost of each way, and the elements the last way fits.
    double costs[kMostWays] = {};
    int lastFits = count;
    QPointF previous;
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF point = toDevice.map(QPointF(e.x, e.y));
        const double pixels = e.isMoveTo() ? 0 : reach(previous, point, visible);
        previous = point;
        // A curve's data elements belong to the curve: it is drawn whole or not at all.
        const bool startsElement = e.type != QPainterPath::CurveToDataElement;
        for (int w = 0; w < wayCount; ++w)
            costs[w] += (startsElement ? ways[w].perElement : 0) + pixels * ways[w].perPixel;
        if (costs[wayCount - 1] > budget && lastFits == count) {
            int start = i;
            while (start > 0 && path.elementAt(start).type == QPainterPath::CurveToDataElement)
                --start;
            lastFits = start;
        }
    }
    for (int w = 0; w < wayCount; ++w) {
        if ((ways[w].antialiased && !antialiased && !ways[w].hairline) || costs[w] > budget)
            continue;
        return {ways[w].antialiased && antialiased, ways[w].hairline, count};
    }
    return {last.antialiased && antialiased, last.hairline, lastFits};
}

QPainterPath PathDrawCost::leading(const QPainterPath &path, int elements)
{
    QPainterPath result;
    result.setFillRule(path.fillRule());
    const int count = std::min(elements, path.elementCount());
    result.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            result.moveTo(e);
            break;
        case QPainterPath::LineToElement:
            result.lineTo(e);
            break;
        case QPainterPath::CurveToElement:
            if (i + 2 < count) {
                result.cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
                i += 2;
            } else {
                i = count;
            }
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return result;
}
