/*
 * Turns coordinate differences into directions and distances. The two degree functions build on
 * vectorAngle, which picks the quadrant by hand from atan, while the float functions work in
 * single precision from atan2 and hypot. Nothing is stored, so calls may come in any order.
 */
#include "PathAngles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace PathAngles {

double vectorAngle(double dx, double dy)
{
    constexpr double pi = std::numbers::pi;
    double angle;
    if (dx > 0) {
        angle = std::atan(dy / dx);
        // atan alone gives -π/4 for (1, -1); the added turn makes it 7π/4.
        if (dy < 0)
            angle += 2 * pi;
    } else if (dx < 0) {
        angle = std::atan(dy / dx) + pi;
    } else {
        angle = dy >= 0 ? pi / 2 : 3 * pi / 2;
    }
    // A tiny negative dy can round up to a full turn.
    return angle >= 2 * pi ? 0.0 : angle;
}

double vectorAngleDegrees(double dx, double dy)
{
    return vectorAngle(dx, dy) * 180.0 / std::numbers::pi;
}

double angleToPointFromPoint(const QPointF &p, const QPointF &q)
{
    return vectorAngleDegrees(p.x() - q.x(), p.y() - q.y());
}

double flippedVectorAngle(double dx, double dy)
{
    constexpr double pi = std::numbers::pi;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double s = length > 0 ? -dy / length : 0.0;
    const double c = length > 0 ? dx / length : 0.0;
    const double alpha = std::asin(std::min(std::abs(s), 1.0));
    if (s > 0)
        return c > 0 ? alpha : pi - alpha;
    if (s < 0)
        return c >= 0 ? -alpha : pi + alpha;
    return c < 0 ? pi : 0.0;
}

float angleBetweenPointsAroundCenter(const QPointF &p1, const QPointF &p2, const QPointF &center)
{
    const float a1 = std::atan2(float(p1.y() - center.y()), float(p1.x() - center.x()));
    const float a2 = std::atan2(float(p2.y() - center.y()), float(p2.x() - center.x()));
    if (a1 > a2)
        return a1 - a2;
    // An a1 that is not above a2 gains a full turn first: with p1 at 0 and p2 at π/2 the result is
    // 3π/2.
    return a1 + 2 * std::numbers::pi_v<float> - a2;
}

float pointDistance(const QPointF &p, const QPointF &q)
{
    return std::hypot(float(q.x() - p.x()), float(q.y() - p.y()));
}

} // namespace PathAngles
