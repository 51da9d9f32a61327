/*
 * Resizes, outlines, clips and edits paths, and finds the room for a line of text inside them,
 * without keeping state between calls. Area work follows one route: curves are flattened to
 * polygons, scaled to integers, run through Clipper and turned back into closed paths of straight
 * lines. Point editing addresses a point by a part code, (element index + 1) × 4 + point index, so
 * codes go stale when elements are added or removed ahead of them. Moving a point changes the path
 * in place, while inserting or deleting returns a new path or nothing.
 */
#include "BezierPathGeometry.h"

#include "Log.h"

#include <QPainterPathStroker>
#include <QTransform>

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <exception>

namespace BezierPathGeometry {

namespace {
using Element = BezierPath::Element;

// Clipper works on integers: coordinates are kept to a thousandth of a point.
constexpr double kClipScale = 1000.0;
// Larger coordinates are no real geometry and would overflow Clipper's range.
constexpr double kClipLimit = 1e12;
// Outlines are flattened at least this finely for clipping: printed labels
// show coarser steps.
constexpr double kClipFlatness = 0.05;
// Angles snap to multiples of 45 degrees.
constexpr double kSnapStep = M_PI / 4;

int onPathIndex(BezierPath::ElementKind kind)
{
    return kind == BezierPath::CurveTo ? 2 : 0;
}

double length(const QPointF &v)
{
    return std::hypot(v.x(), v.y());
}

QTransform scaleAbout(const QPointF &centre, double sx, double sy)
{
    // QTransform applies the call made last to a point first: the centre goes to the origin, is
    // scaled there and goes back. With centre 10 and factor 0.5, x = 14 becomes 4, then 2, then
    // 12.
    QTransform t = QTransform::fromTranslate(centre.x(), centre.y());
    t.scale(sx, sy);
    t.translate(-centre.x(), -centre.y());
    return t;
}

ClipperLib::Paths toClipper(const QList<QPolygonF> &polygons)
{
    ClipperLib::Paths paths;
    for (const QPolygonF &polygon : polygons) {
        ClipperLib::Path out;
        bool valid = true;
        for (const QPointF &p : polygon) {
            // The check comes before rounding because llround has no defined result for values it
            // cannot represent. One bad point drops its whole polygon, while the others are kept.
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || std::abs(p.x()) > kClipLimit ||
                std::abs(p.y()) > kClipLimit) {
                valid = false;
                break;
            }
            out.emplace_back(ClipperLib::cInt(std::llround(p.x() * kClipScale)),
                             ClipperLib::cInt(std::llround(p.y() * kClipScale)));
        }
        // Fewer than three points enclose no area.
        if (valid && out.size() >= 3)
            paths.push_back(std::move(out));
    }
    return paths;
}

QList<QPolygonF> fromClipper(const ClipperLib::Paths &paths)
{
    QList<QPolygonF> polygons;
    for (const ClipperLib::Path &path : paths) {
        QPolygonF polygon;
        for (const ClipperLib::IntPoint &p : path)
            polygon.append(QPointF(double(p.X) / kClipScale, double(p.Y) / kClipScale));
        polygons.append(polygon);
    }
    return polygons;
}

ClipperLib::PolyFillType fillType(BezierPath::WindingRule rule)
{
    return rule == BezierPath::WindingRule::EvenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero;
}

ClipperLib::ClipType clipType(BooleanOperation operation)
{
    switch (operation) {
    case BooleanOperation::Union:
        return ClipperLib::ctUnion;
    case BooleanOperation::Intersection:
        return ClipperLib::ctIntersection;
    case BooleanOperation::Difference:
        return ClipperLib::ctDifference;
    case BooleanOperation::ExclusiveOr:
        return ClipperLib::ctXor;
    }
    // Reached just for a value outside the enumeration.
    return ClipperLib::ctUnion;
}

// Runs Clipper, which reports bad input by throwing; that never leaves here.
bool runClipper(const ClipperLib::Paths &subject, const ClipperLib::Paths &clip, ClipperLib::ClipType type,
                ClipperLib::PolyFillType subjectFill, ClipperLib::PolyFillType clipFill,
                ClipperLib::Paths &solution)
{
    try {
        ClipperLib::Clipper clipper;
        // The last argument marks the outlines as closed, so an open subpath is clipped as if its
        // ends were joined.
        clipper.AddPaths(subject, ClipperLib::ptSubject, true);
        clipper.AddPaths(clip, ClipperLib::ptClip, true);
        return clipper.Execute(type, solution, subjectFill, clipFill);
    } catch (const std::exception &error) {
        Log::write(QStringLiteral("Path clipping failed: %1").arg(QString::fromUtf8(error.what())));
    } catch (...) {
        Log::write(QStringLiteral("Path clipping failed"));
    }
    // An exception can leave a partial result behind. Emptying it lets callers that ignore the
    // return value go on with no geometry.
    solution.clear();
    return false;
}

// Nearest point of a segment: parameter and distance.
struct Hit {
    double t = 0;
    // Starting at infinity lets the first finite distance win. NaN distances never compare as
    // smaller, so a segment with such coordinates is not chosen.
    double distance = std::numeric_limits<double>::infinity();
};

Hit nearestOnLine(const QPointF &a, const QPointF &b, const QPointF &p)
{
    const QPointF ab = b - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    Hit hit;
    // This projects p onto the line and holds the result within the segment. From (0,0) to (10,0),
    // the point (4,3) gives 40 / 100 = 0.4 and distance 3. A segment without length counts as its
    // start point.
    hit.t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    hit.distance = length(a + hit.t * ab - p);
    return hit;
}

Hit nearestOnCurve(const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3, const QPointF &p)
{
    // A cubic can have several places where the distance is locally smallest, so coarse samples
    // pick the region before the search below refines it.
    constexpr int kSamples = 64;
    Hit best;
    for (int i = 0; i <= kSamples; ++i) {
        const double t = double(i) / kSamples;
        const double d = length(BezierPath::pointOnCurve(p0, p1, p2, p3, t) - p);
        if (d < best.distance)
            best = {t, d};
    }
    // Narrow down around the best sample.
    for (double step = 0.5 / kSamples; step > 1e-9; step /= 2) {
        // Both candidates are fixed before the loop runs, so a success on the left does not shift
        // the one on the right. Halving the step from 1/128 closes in on the nearest point around
        // the best sample.
        for (double t : {best.t - step, best.t + step}) {
            if (t < 0 || t > 1)
                continue;
            const double d = length(BezierPath::pointOnCurve(p0, p1, p2, p3, t) - p);
            if (d < best.distance)
                best = {t, d};
        }
    }
    return best;
}

Element makeElement(BezierPath::ElementKind kind, const QPointF &p0, const QPointF &p1 = {},
                    const QPointF &p2 = {})
{
    Element e;
    e.kind = kind;
    e.points[0] = p0;
    e.points[1] = p1;
    e.points[2] = p2;
    return e;
}

// A straight piece as a curve with its handles on the thirds.
Element straightCurve(const QPointF &from, const QPointF &to)
{
    // Handles on the thirds make the curve move evenly, so a parameter on it matches the same
    // fraction of the straight line.
    return makeElement(BezierPath::CurveTo, from + (to - from) / 3, from + 2 * (to - from) / 3, to);
}

using Intervals = QList<std::pair<double, double>>;

// Where the horizontal line at y lies inside the polygons.
Intervals insideAt(const QList<QPolygonF> &polygons, BezierPath::WindingRule rule, double y)
{
    QList<std::pair<double, int>> crossings;
    for (const QPolygonF &polygon : polygons) {
        const qsizetype n = polygon.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QPointF a = polygon[i];
            // The modulo joins the last point to the first, as the polygons do not repeat their
            // first point to close.
            const QPointF b = polygon[(i + 1) % n];
            // An edge owns its lower y but not its upper one. A vertex where the outline passes
            // through y is thus counted once, a peak or valley twice or not at all, and a
            // horizontal edge never, which also keeps the division below from meeting zero.
            if ((a.y() <= y && y < b.y()) || (b.y() <= y && y < a.y())) {
                const double x = a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
                // The sign records whether the edge runs towards larger or smaller y, which the
                // non-zero rule needs.
                crossings.append({x, b.y() > a.y() ? 1 : -1});
            }
        }
    }
    std::sort(crossings.begin(), crossings.end());
    Intervals inside;
    int winding = 0;
    for (qsizetype i = 0; i + 1 < crossings.size(); ++i) {
        winding += crossings[i].second;
        // The winding number after crossing i holds until the next crossing. It can be negative,
        // and then the remainder is -1, so the test is against zero and not for 1.
        const bool in = rule == BezierPath::WindingRule::EvenOdd ? (winding % 2) != 0 : winding != 0;
        if (in && crossings[i + 1].first > crossings[i].first)
            inside.append({crossings[i].first, crossings[i + 1].first});
    }
    // Merge touching runs.
    Intervals merged;
    // Overlapping polygons give runs that touch. Crossings at 0, 2, 5 and 8 with signs +1, +1, -1,
    // -1 give 0–2, 2–5 and 5–8, which become 0–8. Left apart, they would look like three narrow
    // spaces.
    for (const auto &run : inside) {
        if (!merged.isEmpty() && run.first <= merged.last().second)
            merged.last().second = std::max(merged.last().second, run.second);
        else
            merged.append(run);
    }
    return merged;
}

Intervals intersect(const Intervals &a, const Intervals &b)
{
    // Both lists have to be sorted and free of overlaps, as insideAt returns them, and the result
    // is too. 0–10 with 2–4 and 6–12 gives 2–4 and 6–10.
    Intervals out;
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const double lo = std::max(a[i].first, b[j].first);
        const double hi = std::min(a[i].second, b[j].second);
        if (hi > lo)
            out.append({lo, hi});
        // The run that ends first cannot meet anything further along the other list, so it is the
        // one to leave behind.
        if (a[i].second < b[j].second)
            ++i;
        else
            ++j;
    }
    return out;
}
} // namespace

BezierPath insetPath(const BezierPath &path, double distance)
{
    if (distance == 0 || !std::isfinite(distance) || path.isEmpty())
        return path;
    const QRectF b = path.bounds();
    // The inset is a scaling about the centre of the bounds, not a parallel outline. A 100 × 40
    // shape inset by 10 is scaled by 0.8 and 0.5. A negative distance enlarges, an inset beyond
    // half the size collapses that axis onto the centre, and an axis without extent is left alone.
    const double sx = b.width() > 0 ? std::max(0.0, (b.width() - 2 * distance) / b.width()) : 1.0;
    const double sy = b.height() > 0 ? std::max(0.0, (b.height() - 2 * distance) / b.height()) : 1.0;
    BezierPath result = path;
    result.transformUsingAffineTransform(scaleAbout(b.center(), sx, sy));
    return result;
}

BezierPath scaledPath(const BezierPath &path, double factor)
{
    // Other factors are taken as they are: zero collapses the path onto its centre and a negative
    // one turns it half a turn.
    if (factor == 1 || !std::isfinite(factor) || path.isEmpty())
        return path;
    BezierPath result = path;
    result.transformUsingAffineTransform(scaleAbout(path.bounds().center(), factor, factor));
    return result;
}

BezierPath strokedOutline(const BezierPath &path)
{
    QPen pen = path.strokePen();
    // A zero width draws the thinnest line a device can show; outline it as 1.
    if (!(pen.widthF() > 0))
        pen.setWidthF(1.0);
    // The stroker takes width, cap, join, miter limit and dashes from the pen, so a dashed line
    // yields a separate outline for each dash.
    QPainterPathStroker stroker(pen);
    BezierPath outline = BezierPath::fromPainterPath(stroker.createStroke(path.toPainterPath()));
    // Stroke outlines can overlap themselves, and under the even-odd rule the overlaps would
    // become holes. The result starts with default stroke settings, not those of path.
    outline.setWindingRule(BezierPath::WindingRule::NonZero);
    return outline;
}

QList<QPolygonF> clippingPolygons(const BezierPath &path)
{
    BezierPath fine = path;
    // A path that already asks for a finer flatness keeps it. The copy is needed because
    // flattening reads the setting from the path itself.
    fine.setFlatness(std::min(path.flatness(), kClipFlatness));
    const BezierPath flat = fine.bezierPathByFlatteningPath();
    QList<QPolygonF> polygons;
    QPolygonF current;
    for (const Element &e : flat.elements()) {
        if (e.kind == BezierPath::MoveTo) {
            // A lone point is dropped, but two points are kept: they have no area, yet offsetPath
            // can still grow them.
            if (current.size() > 1)
                polygons.append(current);
            current = QPolygonF({e.points[0]});
        } else if (e.kind == BezierPath::LineTo) {
            current.append(e.points[0]);
        }
    }
    // The last polygon has no move after it to store it. Closes are skipped above because each
    // polygon counts as closed anyway.
    if (current.size() > 1)
        polygons.append(current);
    return polygons;
}

BezierPath pathFromClippingPolygons(const QList<QPolygonF> &polygons)
{
    BezierPath path;
    for (const QPolygonF &polygon : polygons) {
        if (polygon.size() < 2)
            continue;
        path.moveToPoint(polygon.first());
        for (qsizetype i = 1; i < polygon.size(); ++i)
            path.lineToPoint(polygon[i]);
        // Every polygon comes back closed, whether or not the subpath it came from was.
        path.closePath();
    }
    return path;
}

double polygonsArea(const QList<QPolygonF> &polygons, BezierPath::WindingRule rule)
{
    ClipperLib::Paths solution;
    // The union settles overlaps by the winding rule first, so an area covered twice is not
    // counted twice. A failed run leaves no outlines and gives an area of 0.
    runClipper(toClipper(polygons), {}, ClipperLib::ctUnion, fillType(rule), fillType(rule), solution);
    double area = 0;
    for (const ClipperLib::Path &p : solution)
        area += ClipperLib::Area(p);
    // Holes run the other way round and have negative area, so the sum is already net. The scale
    // applies to both axes: a 10 × 10 square has 100,000,000 square units, and dividing by
    // 1,000,000 gives 100.
    return std::abs(area) / (kClipScale * kClipScale);
}

BezierPath offsetPath(const BezierPath &path, double distance)
{
    // The negated comparison also turns away NaN. A shape is grown here, never shrunk; insetPath
    // handles that.
    if (!(distance > 0) || !std::isfinite(distance) || distance > kClipLimit)
        return BezierPath();
    ClipperLib::ClipperOffset offset;
    for (const QPolygonF &polygon : clippingPolygons(path)) {
        ClipperLib::Path out;
        for (const QPointF &p : polygon) {
            // Unlike in toClipper, one unusable point gives up the whole result instead of
            // dropping its polygon.
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || std::abs(p.x()) > kClipLimit ||
                std::abs(p.y()) > kClipLimit)
                return BezierPath();
            out.emplace_back(ClipperLib::cInt(std::llround(p.x() * kClipScale)),
                             ClipperLib::cInt(std::llround(p.y() * kClipScale)));
        }
        // An outline without area (a line, a point) is grown as an open line.
        const bool flat = out.size() < 3 || ClipperLib::Area(out) == 0;
        // A closed polygon grows outwards from its edges. An open line grows to both sides and
        // past its ends by the same distance, so even a line without thickness gets a surrounding
        // area.
        offset.AddPath(out, ClipperLib::jtMiter, flat ? ClipperLib::etOpenSquare : ClipperLib::etClosedPolygon);
    }
    ClipperLib::Paths solution;
    // The distance has to be in the same scaled units as the coordinates.
    offset.Execute(solution, distance * kClipScale);
    BezierPath result;
    result.setElements(pathFromClippingPolygons(fromClipper(solution)).elements());
    result.setWindingRule(BezierPath::WindingRule::NonZero);
    return result;
}

BezierPath combine(const BezierPath &a, const BezierPath &b, BooleanOperation operation)
{
    ClipperLib::Paths solution;
    // Each path is filled by its own winding rule. With Difference, b is cut out of a, so the
    // order of the two matters. If clipping fails, the result has no elements.
    runClipper(toClipper(clippingPolygons(a)), toClipper(clippingPolygons(b)), clipType(operation),
               fillType(a.windingRule()), fillType(b.windingRule()), solution);
    // Stroke settings are taken from a. Its curves are not: the result consists of straight lines
    // with coordinates rounded to a thousandth.
    BezierPath result = a;
    result.setElements(pathFromClippingPolygons(fromClipper(solution)).elements());
    // Clipper's outlines run the opposite way round their holes.
    result.setWindingRule(BezierPath::WindingRule::NonZero);
    return result;
}

bool pathsShareArea(const BezierPath &a, const BezierPath &b)
{
    // This cheap test spares the clipping for paths that lie apart.
    if (!a.bounds().intersects(b.bounds()))
        return false;
    const BezierPath common = combine(a, b, BooleanOperation::Intersection);
    // Shapes that merely touch along an edge share no area and give false.
    return polygonsArea(clippingPolygons(common), common.windingRule()) > 0;
}

bool isValidPartCode(const BezierPath &path, qint64 partCode)
{
    // Codes below 4 name no element. Code 4 is point 0 of the first element, and code 10 is 10 / 4
    // - 1 = element 1, point 2, which is valid if that element is a curve.
    if (partCode < 4)
        return false;
    const qint64 index = partCode / 4 - 1;
    // The comparison is made in 64 bits before any cast to int, so a huge code cannot wrap round
    // to a real element. A close uses no points, so the test below never accepts one.
    if (index >= path.elementCount())
        return false;
    return partCode % 4 < BezierPath::pointCount(path.elementAtIndex(int(index)).kind);
}

std::optional<QPointF> pointAtPartCode(const BezierPath &path, qint64 partCode)
{
    if (!isValidPartCode(path, partCode))
        return std::nullopt;
    return path.elementAtIndex(int(partCode / 4 - 1)).points[partCode % 4];
}

bool setPointAtPartCode(BezierPath &path, qint64 partCode, const QPointF &point)
{
    if (!isValidPartCode(path, partCode))
        return false;
    const int index = int(partCode / 4 - 1);
    // The whole element is read first so that its other points are written back unchanged. No
    // neighbouring handle follows, unlike in movePointAtPartCode.
    Element e = path.elementAtIndex(index);
    e.points[partCode % 4] = point;
    return path.setAssociatedPoints(index, e.points);
}

bool movePointAtPartCode(BezierPath &path, qint64 partCode, const QPointF &point, bool colinear, bool coradial,
                         bool constrainAngle)
{
    if (!isValidPartCode(path, partCode))
        return false;
    const int index = int(partCode / 4 - 1);
    const int pointIndex = int(partCode % 4);
    Element e = path.elementAtIndex(index);
    const int count = path.elementCount();

    if (pointIndex == onPathIndex(e.kind)) {
        QPointF target = point;
        // The angle is taken from the point before, so the segment snaps to a multiple of 45
        // degrees. A move has no segment leading to it and is not constrained.
        if (constrainAngle && index > 0 && e.kind != BezierPath::MoveTo)
            target = snapTo45(point, previousOnPathPoint(path.elements(), index));
        // The handles on both sides of the point move by the same amount, the second of this curve
        // and the first of the next, so the shape of the bend at the point is kept.
        const QPointF delta = target - e.points[pointIndex];
        e.points[pointIndex] = target;
        if (e.kind == BezierPath::CurveTo)
            e.points[1] += delta;
        path.setAssociatedPoints(index, e.points);
        Element next = path.elementAtIndex(index + 1);
        // Past the end, elementAtIndex gives a null move, so reading it first does no harm.
        if (index + 1 < count && next.kind == BezierPath::CurveTo) {
            next.points[0] += delta;
            path.setAssociatedPoints(index + 1, next.points);
        }
        return true;
    }

    // A handle of a curve: find its on-path point and the handle opposite it.
    const int start = subpathStart(path.elements(), index);
    const bool closed = subpathIsClosed(path.elements(), index);
    const int last = lastElementOfSubpath(path, index);
    QPointF anchor;
    int oppositeIndex = -1;
    int oppositePoint = 0;
    // The second handle belongs to the curve's end point, and its partner is the first handle of
    // the curve that follows. For the first handle it is the other way round.
    if (pointIndex == 1) {
        anchor = e.points[2];
        if (index + 1 < count && path.elementAtIndex(index + 1).kind == BezierPath::CurveTo) {
            oppositeIndex = index + 1;
        } else if (closed && index == last && start >= 0 && anchor == path.elementAtIndex(start).points[0] &&
                   path.elementAtIndex(start + 1).kind == BezierPath::CurveTo) {
            oppositeIndex = start + 1;
        }
        oppositePoint = 0;
    } else {
        anchor = previousOnPathPoint(path.elements(), index);
        const Element previous = path.elementAtIndex(index - 1);
        if (index > 0 && previous.kind == BezierPath::CurveTo) {
            oppositeIndex = index - 1;
        } else if (closed && index - 1 == start && last > index &&
                   path.elementAtIndex(last).kind == BezierPath::CurveTo &&
                   path.elementAtIndex(last).points[2] == anchor) {
            oppositeIndex = last;
        }
        oppositePoint = 1;
    }

    const QPointF target = constrainAngle ? snapTo45(point, anchor) : point;
    e.points[pointIndex] = target;
    path.setAssociatedPoints(index, e.points);

    // A closed subpath of one curve can name itself as its own opposite; writing that copy back
    // would undo the move just stored.
    if (oppositeIndex >= 0 && oppositeIndex != index && (colinear || coradial)) {
        Element opposite = path.elementAtIndex(oppositeIndex);
        const QPointF moved = target - anchor;
        const QPointF other = opposite.points[oppositePoint] - anchor;
        const double movedLength = length(moved);
        const double otherLength = length(other);
        QPointF direction;
        // With the anchor at (0,0), a handle moved to (3,4) and its partner at (-10,0), colinear
        // alone gives (-6,-8), coradial alone (-5,0) and both together (-3,-4). A handle of zero
        // length has no direction, so the other one supplies it; if both are zero the partner
        // stays on the anchor.
        if (colinear && movedLength > 0)
            direction = -moved / movedLength;
        else if (otherLength > 0)
            direction = other / otherLength;
        else if (movedLength > 0)
            direction = -moved / movedLength;
        const double newLength = coradial ? movedLength : otherLength;
        opposite.points[oppositePoint] = anchor + direction * newLength;
        path.setAssociatedPoints(oppositeIndex, opposite.points);
    }
    return true;
}

std::optional<BezierPath> insertPointAt(const BezierPath &path, const QPointF &point, qint64 flags,
                                        double tolerance)
{
    const QList<Element> &elements = path.elements();
    int bestIndex = -1;
    Hit best;
    QPointF bestStart;
    QPointF current;
    QPointF start;
    for (int i = 0; i < elements.size(); ++i) {
        const Element &e = elements[i];
        Hit hit;
        switch (e.kind) {
        case BezierPath::MoveTo:
            current = start = e.points[0];
            continue;
        case BezierPath::LineTo:
            hit = nearestOnLine(current, e.points[0], point);
            break;
        case BezierPath::CurveTo:
            hit = nearestOnCurve(current, e.points[0], e.points[1], e.points[2], point);
            break;
        case BezierPath::ClosePath:
            // A close whose subpath already ends on its start draws nothing and cannot be hit.
            if (current == start)
                continue;
            hit = nearestOnLine(current, start, point);
            break;
        }
        // The strict comparison gives a tie to the earlier segment.
        if (hit.distance < best.distance) {
            best = hit;
            bestIndex = i;
            bestStart = current;
        }
        current = e.kind == BezierPath::ClosePath ? start : e.onPathPoint();
    }
    // A hit on an existing point adds nothing.
    constexpr double kEndEpsilon = 1e-6;
    // Written this way, the distance test also fails for a NaN tolerance. An empty path, or one
    // with nothing but moves, leaves bestIndex at -1.
    if (bestIndex < 0 || !(best.distance <= tolerance) || best.t <= kEndEpsilon || best.t >= 1 - kEndEpsilon)
        return std::nullopt;

    const Element &hitElement = elements[bestIndex];
    QList<Element> replacement;
    if (hitElement.kind == BezierPath::CurveTo) {
        // de Casteljau: both halves together trace the original curve.
        const double t = best.t;
        const QPointF p0 = bestStart, p1 = hitElement.points[0], p2 = hitElement.points[1],
                      p3 = hitElement.points[2];
        // Each row interpolates between neighbours of the row before. For y values 0, 10, 10, 0 at
        // t = 0.5 the rows are 5, 10, 5, then 7.5, 7.5, then 7.5, which is the new point.
        const QPointF q0 = p0 + t * (p1 - p0), q1 = p1 + t * (p2 - p1), q2 = p2 + t * (p3 - p2);
        const QPointF r0 = q0 + t * (q1 - q0), r1 = q1 + t * (q2 - q1);
        const QPointF split = r0 + t * (r1 - r0);
        // The flag straightens the part before the new point and so changes the outline; the
        // second half still follows the original.
        if (flags & InsertCurveFirstHalfAsLine)
            replacement.append(makeElement(BezierPath::LineTo, split));
        else
            replacement.append(makeElement(BezierPath::CurveTo, q0, r0, split));
        replacement.append(makeElement(BezierPath::CurveTo, r1, q2, p3));
    } else {
        // The closing segment ends at its subpath's first point; the close
        // itself draws the second half when the halves stay straight.
        QPointF segmentEnd = hitElement.points[0];
        // A close stores no point, so its end has to be looked up.
        if (hitElement.kind == BezierPath::ClosePath) {
            const int s = subpathStart(path.elements(), bestIndex);
            segmentEnd = s >= 0 ? elements[s].points[0] : QPointF();
        }
        const QPointF split = bestStart + best.t * (segmentEnd - bestStart);
        if (flags & InsertLineAsCurves) {
            // Curves cannot leave the second half to the close, so both are written out. A close
            // that follows then has no length.
            replacement.append(straightCurve(bestStart, split));
            replacement.append(straightCurve(split, segmentEnd));
        } else {
            replacement.append(makeElement(BezierPath::LineTo, split));
            if (hitElement.kind != BezierPath::ClosePath)
                replacement.append(makeElement(BezierPath::LineTo, segmentEnd));
        }
        // The close was part of the replaced range and has to go back in, or the subpath would
        // open.
        if (hitElement.kind == BezierPath::ClosePath)
            replacement.append(hitElement);
    }

    // One element gives way to two, or to three for a close split into curves, so part codes of
    // later elements shift.
    QList<Element> result = elements.mid(0, bestIndex);
    result.append(replacement);
    result.append(elements.mid(bestIndex + 1));
    BezierPath inserted = path;
    inserted.setElements(result);
    return inserted;
}

std::optional<BezierPath> deletePointAtPartCode(const BezierPath &path, qint64 partCode)
{
    // This is looser than isValidPartCode: any of the codes with remainder 0 to 2 names the
    // element as a whole, so the code of a handle deletes its curve's end point.
    if (partCode < 4 || partCode % 4 > 2 || partCode / 4 - 1 >= path.elementCount())
        return std::nullopt;
    const int index = int(partCode / 4 - 1);
    QList<Element> elements = path.elements();
    const Element e = elements[index];
    if (e.kind == BezierPath::ClosePath)
        return std::nullopt;
    const bool hasNext = index + 1 < elements.size();
    const Element next = hasNext ? elements[index + 1] : Element();
    if (e.kind == BezierPath::MoveTo) {
        if (hasNext && (next.kind == BezierPath::LineTo || next.kind == BezierPath::CurveTo)) {
            // The subpath now starts at the next point.
            elements[index] = makeElement(BezierPath::MoveTo, next.onPathPoint());
            elements.removeAt(index + 1);
        } else {
            // A subpath of one point disappears with its close.
            elements.removeAt(index);
            // After the removal the close has moved down to index, which is why the same index is
            // removed again.
            if (hasNext && next.kind == BezierPath::ClosePath)
                elements.removeAt(index);
        }
    } else {
        // Curves A to B with handles h1, h2 and B to C with h3, h4 become one curve A to C with h1
        // and h4. If either neighbour is a line, the next element keeps its own points and simply
        // starts further back.
        if (hasNext && next.kind == BezierPath::CurveTo && e.kind == BezierPath::CurveTo)
            elements[index + 1].points[0] = e.points[0]; // keep the handle out of the previous point
        elements.removeAt(index);
    }
    BezierPath result = path;
    result.setElements(elements);
    return result;
}

int subpathStart(const QList<Element> &elements, int index)
{
    // An index past the end starts at the last element; without a move the result is -1.
    for (int i = std::min(index, int(elements.size()) - 1); i >= 0; --i) {
        if (elements[i].kind == BezierPath::MoveTo)
            return i;
    }
    return -1;
}

bool subpathIsClosed(const QList<Element> &elements, int index)
{
    if (index < 0 || index >= elements.size())
        return false;
    for (int i = index + 1; i < elements.size(); ++i) {
        // For a drawing element, whichever comes first decides: a move begins another subpath and
        // leaves this one open, a close ends it closed.
        if (elements[i].kind == BezierPath::MoveTo)
            return false;
        if (elements[i].kind == BezierPath::ClosePath)
            return true;
    }
    return elements[index].kind == BezierPath::ClosePath;
}

QPointF previousOnPathPoint(const QList<Element> &elements, int index)
{
    // An index equal to the size is allowed and asks for the point after the last element. The
    // first element has nothing before it and gets the origin.
    if (index <= 0 || index > elements.size())
        return QPointF();
    const Element &previous = elements[index - 1];
    if (previous.kind == BezierPath::ClosePath) {
        const int start = subpathStart(elements, index - 1);
        return start >= 0 ? elements[start].points[0] : QPointF();
    }
    return previous.onPathPoint();
}

QPointF snapTo45(const QPointF &point, const QPointF &centre)
{
    const QPointF v = point - centre;
    // The distance is kept and just the direction rounded. An offset of (10, 5) lies at 26.6
    // degrees, snaps to 45 and becomes about (7.9, 7.9). A point on the centre stays there.
    const double angle = std::round(std::atan2(v.y(), v.x()) / kSnapStep) * kSnapStep;
    const double distance = length(v);
    return centre + QPointF(distance * std::cos(angle), distance * std::sin(angle));
}

int lastElementOfSubpath(const BezierPath &path, int elementIndex)
{
    const int count = path.elementCount();
    if (elementIndex < 0 || elementIndex >= count)
        return -1;
    int last = elementIndex;
    while (last + 1 < count && path.elementAtIndex(last + 1).kind != BezierPath::MoveTo)
        ++last;
    // Stepping back over closes gives an element that carries a point, such as the final curve,
    // whose end may meet the start.
    while (last > 0 && path.elementAtIndex(last).kind == BezierPath::ClosePath)
        --last;
    return last;
}

QRectF lineFragmentRect(const BezierPath &path, const QRectF &proposed, QRectF *remaining)
{
    // Cleared first, so the early returns below leave no old value with the caller.
    if (remaining)
        *remaining = QRectF();
    const QRectF band = proposed.normalized();
    if (path.isEmpty() || !std::isfinite(band.top()) || !std::isfinite(band.bottom()) ||
        !std::isfinite(band.left()) || !std::isfinite(band.right()))
        return QRectF();
    const QList<QPolygonF> polygons = clippingPolygons(path);

    // The run must hold over the whole band: test at its edges (just inside)
    // and around every vertex height within it, where the outline turns.
    const double epsilon = std::max(band.height(), 1.0) * 1e-7;
    QList<double> ys;
    // A band too thin to hold the margins on both sides is tested along its middle alone.
    if (band.height() > 2 * epsilon) {
        ys = {band.top() + epsilon, band.bottom() - epsilon};
        for (const QPolygonF &polygon : polygons) {
            for (const QPointF &p : polygon) {
                if (p.y() > band.top() + epsilon && p.y() < band.bottom() - epsilon)
                    ys += {p.y() - epsilon, p.y() + epsilon};
            }
        }
        std::sort(ys.begin(), ys.end());
        ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
        // The count is fixed before the loop because the loop appends to the list. The midpoints
        // add a test between each two neighbouring heights, where sloping edges may have crossed.
        const qsizetype samples = ys.size();
        for (qsizetype i = 0; i + 1 < samples; ++i)
            ys.append((ys[i] + ys[i + 1]) / 2);
    } else {
        ys = {band.center().y()};
    }

    // The search begins with the full width and each height cuts it down. If 10–90 is free at one
    // height, and 20–60 and 70–100 at another, 20–60 and 70–90 remain. Once nothing is left, no
    // line fits.
    Intervals runs = {{band.left(), band.right()}};
    for (double y : ys) {
        runs = intersect(runs, insideAt(polygons, path.windingRule(), y));
        if (runs.isEmpty())
            return QRectF();
    }
    // There is at least one run here, and of equally wide ones the left-most wins.
    const auto widest = std::max_element(runs.begin(), runs.end(), [](const auto &a, const auto &b) {
        return a.second - a.first < b.second - b.first;
    });
    const QRectF fragment(QPointF(widest->first, band.top()), QPointF(widest->second, band.bottom()));
    // What remains is all of the band to the right, free or not, so it can be proposed again for
    // the next fragment. In the example above it is 60–100, and a second call would find 70–90.
    if (remaining && band.right() > widest->second)
        *remaining = QRectF(QPointF(widest->second, band.top()), band.bottomRight());
    return fragment;
}

} // namespace BezierPathGeometry
