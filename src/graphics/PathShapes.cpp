/*
 * Builds ready-made outlines (rounded rectangles, stars, curves through samples) and edits the
 * points of existing paths. The builders return new paths, and the two that take shape parameters
 * log and return nothing when these are out of range. The editing functions address a point either
 * by element index and knob or by a part code, where partcode / 4 - 1 is the element index.
 * Dragging a point also adjusts neighbouring handles, with directions measured through PathAngles
 * and angle snapping done by getPointToAngle.
 */
#include "PathShapes.h"

#include "BezierPathGeometry.h"
#include "Log.h"
#include "ModifierFlags.h"
#include "PathAngles.h"

#include <QTransform>

#include <cmath>
#include <numbers>

namespace PathShapes {

namespace {

using Element = BezierPath::Element;
using Elements = QList<Element>;
using BezierPathGeometry::previousOnPathPoint;
using BezierPathGeometry::subpathIsClosed;
using BezierPathGeometry::subpathStart;

constexpr float twoPiF = 2 * std::numbers::pi_v<float>;

bool inUnitRange(float value, float low)
{
    return value >= low && value <= 1.0f; // false for NaN
}

QPointF polar(const QPointF &origin, double length, double angle)
{
    return origin + length * QPointF(std::cos(angle), std::sin(angle));
}

bool isCurveAt(const Elements &elements, qsizetype index)
{
    return index >= 0 && index < elements.size() && elements[index].kind == BezierPath::CurveTo;
}

// Turns handle `handle` round `anchor` by the angle through which the dragged
// handle turned from `from` to `to`, keeping its length.
QPointF turnedHandle(const QPointF &handle, const QPointF &anchor, const QPointF &from,
                     const QPointF &to)
{
    const float length = PathAngles::pointDistance(handle, anchor);
    // The first term is the handle's angle minus that of `from`; the second is minus the angle of
    // `to`, since the helper point lies at angle 0. Their difference is handle - from + to. With
    // the handle at 180°, from at 0° and to at 30° it is 180 - 330 = -150°, the same direction as
    // 210°, so the two handles stay opposite.
    const float angle = PathAngles::angleBetweenPointsAroundCenter(handle, from, anchor)
                        - PathAngles::angleBetweenPointsAroundCenter(anchor + QPointF(10, 0), to, anchor);
    return polar(anchor, length, angle);
}

// The part code of the on-path point of element `index`.
qint64 onPathPartcode(const Elements &elements, qsizetype index)
{
    // A line at index 2 gives 12 and a curve there gives 14; both lead back to index 2 through
    // partcode / 4 - 1.
    return (index + 1) * 4 + (elements[index].kind == BezierPath::CurveTo ? 2 : 0);
}

// Part codes of the kind changes name an element; its point does not matter.
bool namesElementAfterFirst(const BezierPath &path, qint32 partcode)
{
    // 8 is the lowest code for element 1, so the first element, which must stay a move, cannot be
    // named.
    return partcode >= 8 && partcode / 4 - 1 < path.elementCount();
}

// One corner of a rounded rectangle: a curve from `start`, r before the
// rectangle's corner on the incoming edge (direction `in`), to `end`, r after
// it on the outgoing edge (direction `out`). Edges run anticlockwise, so the
// rectangle lies to their left.
void appendCorner(BezierPath &path, const QPointF &start, const QPointF &end, const QPointF &in,
                  const QPointF &out, double r, float firstCurve, float secondCurve)
{
    const auto leftOf = [](const QPointF &d) { return QPointF(-d.y(), d.x()); };
    // A factor of zero puts the control point on `end`. A positive one pushes it along the edge,
    // reaching the rectangle's corner at 1, which rounds outwards. A negative one pushes it into
    // the rectangle, which hollows the corner: at the lower right with both factors -1, both
    // control points are (R - r, y + r).
    QPointF control1 = end;
    if (firstCurve > 0)
        control1 = start + r * firstCurve * in;
    else if (firstCurve < 0)
        control1 = start - r * firstCurve * leftOf(in);
    QPointF control2 = end;
    if (secondCurve > 0)
        control2 = end - r * secondCurve * out;
    else if (secondCurve < 0)
        control2 = end - r * secondCurve * leftOf(out);
    path.curveToPoint(end, control1, control2);
}

} // namespace

std::optional<BezierPath> makeRoundRect(const QRectF &rect, float roundCoef, float firstCurve,
                                        float secondCurve)
{
    if (roundCoef == 0.0f)
        return BezierPath::bezierPathWithRect(rect);
    // The shorter side decides, so that corners stay as wide as they are high: a 100 by 40
    // rectangle with a coefficient of 0.25 gets r = 10. A negative or NaN size shows up in r and
    // is refused by the test below.
    const float r = std::min(float(roundCoef * rect.width()), float(roundCoef * rect.height()));
    if (!inUnitRange(roundCoef, 0.0f) || !inUnitRange(firstCurve, -1.0f)
        || !inUnitRange(secondCurve, -1.0f) || !(r > 0.0f) || !std::isfinite(r)) {
        Log::write(QStringLiteral("makeRoundRect: incorrect parametyers!!! "));
        return std::nullopt;
    }
    // Element order, kept stable because part codes and stored paths rely on
    // it: move to the bottom edge r before the lower right corner, then
    // anticlockwise (y up) corner, edge, corner, ... as
    // move, curve, line, curve, line, curve, line, curve, close;
    // the close draws the bottom edge.
    const double x = rect.x(), y = rect.y(), R = rect.right(), T = rect.bottom();
    const QPointF right(1, 0), up(0, 1), left(-1, 0), down(0, -1);
    BezierPath path;
    path.moveToPoint(QPointF(R - r, y));
    appendCorner(path, QPointF(R - r, y), QPointF(R, y + r), right, up, r, firstCurve, secondCurve);
    path.lineToPoint(QPointF(R, T - r));
    appendCorner(path, QPointF(R, T - r), QPointF(R - r, T), up, left, r, firstCurve, secondCurve);
    path.lineToPoint(QPointF(x + r, T));
    appendCorner(path, QPointF(x + r, T), QPointF(x, T - r), left, down, r, firstCurve, secondCurve);
    path.lineToPoint(QPointF(x, y + r));
    appendCorner(path, QPointF(x, y + r), QPointF(x + r, y), down, right, r, firstCurve, secondCurve);
    path.closePath();
    return path;
}

std::optional<BezierPath> makeStarInRect(const QRectF &rect, float inner, qint32 peaks,
                                         float evenCoef, float oddCoef)
{
    const float radius = float(std::min(rect.width(), rect.height()) / 2);
    if (peaks < 2 || peaks > maxStarPeaks || !inUnitRange(inner, 0.0f) || !inUnitRange(evenCoef, -1.0f)
        || !inUnitRange(oddCoef, -1.0f) || !(radius > 0.0f) || !std::isfinite(radius)) {
        Log::write(QStringLiteral("makeStarInRect: incorrect parametyers!!! "));
        return std::nullopt;
    }
    const QPointF center(rect.x() + radius, rect.y() + radius);
    const float step = twoPiF / float(2 * peaks);
    const float startAngle = -1.5707964f;
    const bool straight = evenCoef == 0.0f && oddCoef == 0.0f;

    BezierPath path;
    QPointF previous = polar(center, radius, startAngle);
    float previousAngle = startAngle;
    // The start is an outer point, so its leaving handle uses oddCoef, as each later even p does.
    float previousHandle = oddCoef * radius;
    path.moveToPoint(previous);
    // Odd steps are inner points and even ones outer. Five peaks give steps of 36°: p = 1 is the
    // inner point at -54°, and p = 10 comes back to the start at -90° plus a full turn, so the
    // outline meets itself before the close.
    for (qint32 p = 1; p <= 2 * peaks; ++p) {
        const float angle = float(p) * step + startAngle;
        const bool innerPoint = p % 2 == 1;
        const QPointF point = polar(center, innerPoint ? inner * radius : radius, angle);
        const float handle = (innerPoint ? evenCoef : oddCoef) * radius;
        if (straight) {
            path.lineToPoint(point);
        } else {
            const double quarter = std::numbers::pi / 2;
            // Both handles lie at right angles to the radius: the first points on in the direction
            // of travel, the second back against it. A negative coefficient gives a negative
            // length and so turns the handle round.
            path.curveToPoint(point, polar(previous, previousHandle, previousAngle + quarter),
                              polar(point, handle, angle - quarter));
        }
        previous = point;
        previousAngle = angle;
        previousHandle = handle;
    }
    path.closePath();

    // Fit the outline to the rectangle. An axis the outline does not extend
    // along (two peaks with inner points at the centre make a line, give or
    // take rounding) is not scaled but centred.
    const QRectF bounds = path.bounds();
    const double flat = 1e-5 * radius;
    const bool spansX = bounds.width() > flat, spansY = bounds.height() > flat;
    const double sx = spansX ? rect.width() / bounds.width() : 1.0;
    const double sy = spansY ? rect.height() / bounds.height() : 1.0;
    path.transformUsingAffineTransform(QTransform::fromScale(sx, sy));
    // Scaling works about the origin and moves the outline as well, so the bounds have to be
    // measured again before the shift is worked out.
    const QRectF scaled = path.bounds();
    const double dx = spansX ? rect.x() - scaled.x() : rect.center().x() - scaled.center().x();
    const double dy = spansY ? rect.y() - scaled.y() : rect.center().y() - scaled.center().y();
    path.transformUsingAffineTransform(QTransform::fromTranslate(dx, dy));
    return path;
}

BezierPath _PointsDrawBezier(const BezierPath &samples, qint64 size)
{
    Q_UNUSED(size);
    const Elements &elements = samples.elements();
    if (elements.size() <= 2)
        return samples;
    QList<QPointF> q;
    // Only each third element counts as a sample, so seven elements give the points of 0, 3 and 6.
    // Exactly three elements leave a single sample, which becomes a lone move.
    for (qsizetype i = 0; i < elements.size(); i += 3)
        q.append(elements[i].points[0]);
    const qsizetype n = q.size() - 1;

    BezierPath path;
    path.moveToPoint(q[0]);
    if (n == 0)
        return path;
    if (n == 1) {
        path.lineToPoint(q[1]);
        return path;
    }
    constexpr double pi = std::numbers::pi;
    const auto angleOf = [](const QPointF &d) { return PathAngles::vectorAngle(d.x(), d.y()); };
    const auto halfDistance = [](const QPointF &a, const QPointF &b) { return std::hypot(a.x() - b.x(), a.y() - b.y()) / 2; };
    // t is the direction of the tangent leaving the last point, turned back.
    double t = angleOf(q[0] - q[1]);
    // Every inner sample, the last-but-one included, gets a curve of its own
    // whose tangent halves the turn between its neighbours.
    for (qsizetype j = 1; j <= n - 1; ++j) {
        const double h = halfDistance(q[j], q[j - 1]);
        const double a = angleOf(q[j] - q[j - 1]);
        const double b = angleOf(q[j] - q[j + 1]);
        // a is the direction of arrival and b points back from the next sample, so a - pi - b is
        // the angle between the two backward directions. For (0,0), (1,0), (1,1) a is 0 and b is
        // 3π/2, giving -5π/2, which the loop turns into -π/2. The tangent is then 5π/4 and the
        // curve leaves at π/4. Halving -5π/2 unwrapped would point the tangent the opposite way.
        double m = a - pi - b;
        while (m > pi)
            m -= 2 * pi;
        while (m < -pi)
            m += 2 * pi;
        const double tangent = b + m / 2;
        path.curveToPoint(q[j], polar(q[j - 1], h, t + pi), polar(q[j], h, tangent));
        t = tangent;
    }
    const double h = halfDistance(q[n - 1], q[n]);
    const double e = angleOf(q[n] - q[0]);
    path.curveToPoint(q[n], polar(q[n - 1], h, t + pi), polar(q[n], h, e));
    return path;
}

QPointF getPointToAngle(float step, QPointF point, QPointF center)
{
    // A step that is zero, negative, infinite or NaN switches snapping off instead of reaching
    // fmod.
    if (!(step > 0.0f) || !std::isfinite(step))
        return point;
    const float dx = float(point.x() - center.x());
    const float dy = float(point.y() - center.y());
    const float alpha = std::atan2(dy, dx);
    const float remainder = std::fmod(alpha, step);
    const float distance = std::hypot(dx, dy);
    // Round to the nearest step on either side of zero.
    float snapped = alpha - remainder;
    // fmod keeps the sign of alpha, hence the two branches. With a step of 45°, 50° leaves 5 and
    // falls to 45°, 70° leaves 25 and rises to 90°, and -70° leaves -25 and goes to -90°.
    if (remainder > step / 2)
        snapped = alpha + (step - remainder);
    else if (remainder < -step / 2)
        snapped = alpha - (step + remainder);
    return polar(center, distance, snapped);
}

void moveCurvePt(BezierPath &path, qint64 element, qint64 knob, QPointF to, quint32 modifiers)
{
    // Edits are made on a copy and written back once at the end, so every early return leaves the
    // path as it was.
    Elements elements = path.elements();
    if (element < 0 || element >= elements.size() || knob < 0 || knob > 2)
        return;
    const qsizetype e = qsizetype(element);
    const int k = int(knob);
    const bool snap = modifiers & ModifierFlags::Shift;
    // Option and Command together move the dragged point alone; either key by itself changes
    // nothing here.
    const bool free = (modifiers & ModifierFlags::Option) && (modifiers & ModifierFlags::Command);
    const bool closed = isClosed(path);
    const bool nextIsCurve = isCurveAt(elements, e + 1);
    // The list is not resized below, so this reference and those to neighbouring elements stay
    // valid.
    Element &el = elements[e];

    switch (el.kind) {
    case BezierPath::MoveTo: {
        const QPointF delta = to - el.points[0];
        el.points[0] = to;
        if (!free && nextIsCurve)
            elements[e + 1].points[0] += delta;
        // A closed path may end with a move after its last close; it stays on
        // the start of the subpath that close ends.
        const qsizetype last = elements.size() - 1;
        if (closed && last >= 2 && elements[last].kind == BezierPath::MoveTo
            && elements[last - 1].kind == BezierPath::ClosePath && subpathStart(elements, last - 1) == e) {
            elements[last].points[0] = el.points[0];
            elements[last].points[1] = el.points[1];
            elements[last].points[2] = el.points[2];
        }
        break;
    }
    case BezierPath::LineTo: {
        QPointF target = to;
        // The angle is measured from the previous on-path point. One close anywhere in the path
        // turns this snapping off, while handles of curves snap regardless.
        if (snap && e >= 1 && !closed)
            target = getPointToAngle(snapStep, to, previousOnPathPoint(elements, e));
        // The delta comes from the snapped target, not from `to`, so the next curve's handle keeps
        // its offset from the point.
        const QPointF delta = target - el.points[0];
        el.points[0] = target;
        if (!free && k == 0 && nextIsCurve)
            elements[e + 1].points[0] += delta;
        break;
    }
    case BezierPath::CurveTo: {
        QPointF target = to;
        if (snap) {
            // Each handle snaps round the point it belongs to: knob 1 round the curve's own end,
            // knob 0 round the point where the curve begins.
            if (k == 1)
                target = getPointToAngle(snapStep, to, el.points[2]);
            else if (k == 0)
                target = getPointToAngle(snapStep, to, previousOnPathPoint(elements, e));
            else if (e >= 1 && !closed)
                target = getPointToAngle(snapStep, to, previousOnPathPoint(elements, e));
        }
        const QPointF old = el.points[k];
        el.points[k] = target;
        if (free)
            break;
        if (k == 2) {
            // The point carries both of its handles.
            el.points[1] += target - old;
            if (nextIsCurve)
                elements[e + 1].points[0] += target - old;
        } else if (k == 1 && nextIsCurve) {
            QPointF &opposite = elements[e + 1].points[0];
            opposite = turnedHandle(opposite, el.points[2], old, target);
        } else if (k == 0 && isCurveAt(elements, e - 1)) {
            QPointF &opposite = elements[e - 1].points[1];
            opposite = turnedHandle(opposite, elements[e - 1].points[2], old, target);
        }
        break;
    }
    case BezierPath::ClosePath:
        return;
    }
    path.setElements(elements);
}

namespace {

// Rebuilds the path with the kinds of the elements round element `index`
// changed: `toLine` names the curve that becomes a line (or -1), and the
// lines in [firstCurve, lastCurve] become flat curves, a curve to their own
// point with its handles on the previous point and on that point.
BezierPath rebuiltWithKinds(const BezierPath &path, qsizetype toLine, qsizetype firstCurve,
                            qsizetype lastCurve)
{
    const Elements &elements = path.elements();
    Elements rebuilt;
    rebuilt.reserve(elements.size());
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const Element &el = elements[i];
        Element out = el;
        if (i == 0) {
            out = Element{BezierPath::MoveTo, {el.onPathPoint(), QPointF(), QPointF()}};
        } else if (el.kind == BezierPath::CurveTo && i == toLine) {
            out = Element{BezierPath::LineTo, {el.points[2], QPointF(), QPointF()}};
        } else if (el.kind == BezierPath::LineTo && i >= firstCurve && i <= lastCurve) {
            // The previous point is read from the old list, where on-path points are the same as
            // in the rebuilt one, so changing several neighbours at once does not matter.
            out = Element{BezierPath::CurveTo,
                          {previousOnPathPoint(elements, i), el.points[0], el.points[0]}};
        }
        rebuilt.append(out);
    }
    // Starting from a copy of path and replacing only its elements keeps the other settings it
    // carries.
    BezierPath result = path;
    result.setElements(rebuilt);
    return result;
}

} // namespace

BezierPath changeControlPointTypeForPartcode(const BezierPath &path, qint32 partcode)
{
    if (!namesElementAfterFirst(path, partcode))
        return path;
    const qsizetype i = partcode / 4 - 1;
    // The named element switches kind, a curve to a line or a line to a curve, and a line directly
    // after it becomes a curve in either case.
    return rebuiltWithKinds(path, i, i, i + 1);
}

BezierPath changeControlPointToCurveForPartcode(const BezierPath &path, qint32 partcode)
{
    if (!namesElementAfterFirst(path, partcode))
        return path;
    const qsizetype i = partcode / 4 - 1;
    // With -1 no curve is flattened; lines before, at and after the point become curves. For
    // element 1 the range starts at 0, which stays a move.
    return rebuiltWithKinds(path, -1, i - 1, i + 1);
}

bool moveControlLinePointPartcode(BezierPath &path, qint32 partcode, QPointF to, bool colinear,
                                  bool coradial, bool constrainAngle)
{
    // The old position is read before anything moves, since the handle shift below depends on it;
    // a part code without a point ends the call with the path untouched.
    const std::optional<QPointF> old = BezierPathGeometry::pointAtPartCode(path, partcode);
    if (!old)
        return false;
    const Elements &elements = path.elements();
    const qsizetype e = partcode / 4 - 1;
    QPointF target = to;
    if (constrainAngle) {
        if (e > 0)
            target = getPointToAngle(snapStep, to, previousOnPathPoint(elements, e));
        else if (elements.size() > 1)
            target = getPointToAngle(snapStep, to, elements[1].onPathPoint());
    }
    BezierPathGeometry::setPointAtPartCode(path, partcode, target);
    if (isCurveAt(path.elements(), e + 1)) {
        BezierPath::Element next = path.elementAtIndex(int(e + 1));
        next.points[0] += QPointF(float(to.x()) - float(old->x()), float(to.y()) - float(old->y()));
        path.setAssociatedPoints(int(e + 1), next.points);
    }
    if (path.elements()[e].kind == BezierPath::MoveTo && subpathIsClosed(path.elements(), e)) {
        // A closed outline keeps meeting itself: its last point lands on the
        // start exactly, so it is not snapped a second time.
        const int last = BezierPathGeometry::lastElementOfSubpath(path, int(e));
        if (last > e)
            BezierPathGeometry::movePointAtPartCode(path, onPathPartcode(path.elements(), last), target,
                                                    colinear, coradial, false);
    }
    return true;
}

bool isClosed(const BezierPath &path)
{
    for (const Element &el : path.elements()) {
        if (el.kind == BezierPath::ClosePath)
            return true;
    }
    return false;
}

BezierPath closedPath(const BezierPath &path)
{
    if (isClosed(path))
        return path;
    BezierPath closed = path;
    closed.closePath();
    return closed;
}

qint64 getLastPtIndex(const BezierPath &path, bool closed)
{
    const Elements &elements = path.elements();
    if (elements.isEmpty())
        return 0;
    if (closed) {
        for (qsizetype j = 0; j < elements.size(); ++j) {
            // The first close decides, even if more subpaths follow. For move, line, line, line,
            // close it stands at 4 and the result is 2, the point before the one that leads into
            // the close. Without a close the last element is used.
            if (elements[j].kind == BezierPath::ClosePath)
                return j < 2 ? 0 : j - 2;
        }
    }
    return elements.size() - 1;
}

QPointF getLastPt(const BezierPath &path, bool closed)
{
    if (path.isEmpty())
        return QPointF();
    return path.elements()[getLastPtIndex(path, closed)].onPathPoint();
}

BezierPath deleteLastLineToPt(const BezierPath &path)
{
    const Elements &elements = path.elements();
    if (elements.isEmpty())
        return path;
    const qint64 i = getLastPtIndex(path, isClosed(path));
    // Only a line that ends on the path's first point is removed; a curve ending there stays.
    if (elements[i].kind != BezierPath::LineTo || elements[i].points[0] != elements[0].points[0])
        return path;
    // i * 4 + 6 is (i + 1) * 4 + 2, which still divides back to element i. When the deletion
    // yields nothing the path is returned unchanged.
    return BezierPathGeometry::deletePointAtPartCode(path, i * 4 + 6).value_or(path);
}

void moveLastPtToFirst(BezierPath &path)
{
    const Elements &elements = path.elements();
    if (elements.isEmpty() || elements.last().kind == BezierPath::ClosePath)
        return;
    // The point is copied out, so the move below cannot alter the target it is given.
    const QPointF first = elements[0].onPathPoint();
    BezierPathGeometry::movePointAtPartCode(path, onPathPartcode(elements, elements.size() - 1), first, false,
                                            false, false);
}

bool isUnderFirstPt(const BezierPath &path, QPointF point)
{
    if (path.isEmpty())
        return false;
    const QPointF first = path.elements()[0].points[0];
    // The test is a square, not a circle, and its edge is excluded: an offset of (1.9, 1.9)
    // counts, one of (2, 0) does not.
    return std::abs(point.x() - first.x()) < 2 && std::abs(point.y() - first.y()) < 2;
}

bool isCurvePt(const BezierPath &path, qint64 index)
{
    return index >= 0 && index < path.elementCount() && path.elements()[index].kind == BezierPath::CurveTo;
}

void TracePath(const BezierPath &path)
{
    // The names are indexed by element kind, so their order must follow the values of the kinds:
    // move, line, curve, close.
    static const char *const names[] = {"NSBezierPathElementMoveTo", "NSBezierPathElementLineTo",
                                        "NSCurveToBezierPathElement", "NSBezierPathElementClosePath"};
    const Elements &elements = path.elements();
    for (qsizetype i = 0; i < elements.size(); ++i)
        Log::write(QStringLiteral(" - %1. - %2").arg(i).arg(QLatin1String(names[elements[i].kind])));
}

} // namespace PathShapes
