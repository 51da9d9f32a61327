/*
 * Stores a path as one flat list of elements and builds, measures, flattens, reverses and converts
 * it. Subpaths are not stored as such: a subpath begins at a move, and code that needs its first
 * point walks back through the list to find it. Lines and curves pass through beginSegment first,
 * so on an empty path or after a close a move is put in ahead of them. The rectangle, oval and arc
 * builders work through those same calls. Containment goes through the conversion to Qt's path,
 * while bounds and flattening work on the cubics directly.
 */
#include "BezierPath.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Number of straight pieces that keep a cubic within the flatness: the
// distance of a cubic from its chord polygon of n pieces is at most
// 3/4 · (largest second difference of the control points) / n².
int flatteningSteps(const QPointF &start, const QPointF &c1, const QPointF &c2, const QPointF &end,
                    double flatness)
{
    // The second differences measure how far the handles pull away from an evenly divided straight
    // line. For (0,0), (0,10), (10,10), (10,0) both have length 14.14; at flatness 0.6 that gives
    // sqrt(0.75 · 14.14 / 0.6) = 4.2, so 5 pieces.
    const QPointF d1 = start - 2 * c1 + c2;
    const QPointF d2 = c1 - 2 * c2 + end;
    const double m = std::max(std::hypot(d1.x(), d1.y()), std::hypot(d2.x(), d2.y()));
    // Handles exactly on the thirds of a straight line give m = 0, and one piece is exact.
    // Infinite or NaN coordinates also stop here, because converting such a result to int would be
    // undefined.
    if (!std::isfinite(m) || m <= 0)
        return 1;
    const double n = std::ceil(std::sqrt(0.75 * m / std::max(flatness, 1e-3)));
    // The cap bounds the work for huge curves; once it applies, the pieces may stray further than
    // the flatness.
    return int(std::clamp(n, 1.0, 1000.0));
}

// Parameters in (0, 1) where one coordinate of a cubic has a turning point.
void cubicExtrema(double a, double b, double c, double d, QList<double> &out)
{
    // Derivative / 3: (b − a)(1−t)² + 2(c − b)(1−t)t + (d − c)t² = A t² + B t + C.
    const double A = (b - a) - 2 * (c - b) + (d - c);
    const double B = 2 * ((c - b) - (b - a));
    const double C = b - a;
    auto keep = [&](double t) {
        // The ends are left out because bounds() adds them itself. A NaN root fails both
        // comparisons and is dropped too.
        if (t > 0 && t < 1)
            out.append(t);
    };
    // With A near zero the derivative is a straight line with at most one root. Coordinates 0, 10,
    // 10, 0 give A = 0, B = -20, C = 10 and so t = 0.5. If B vanishes as well, the coordinate
    // moves evenly and has no turning point.
    if (std::abs(A) < 1e-12) {
        if (std::abs(B) > 1e-12)
            keep(-C / B);
        return;
    }
    // A negative discriminant means the coordinate runs one way along the whole curve. At exactly
    // zero the same root is added twice, which does no harm when points are merged into bounds.
    const double disc = B * B - 4 * A * C;
    if (disc < 0)
        return;
    const double root = std::sqrt(disc);
    keep((-B + root) / (2 * A));
    keep((-B - root) / (2 * A));
}

// Grows rect to hold p. The flag is needed because a rectangle of zero size is a valid result for
// a single point, and QRectF's own union would treat it as null and lose that point.
void includePoint(QRectF &rect, bool &hasAny, const QPointF &p)
{
    if (!hasAny) {
        rect = QRectF(p, QSizeF(0, 0));
        hasAny = true;
        return;
    }
    const double left = std::min(rect.left(), p.x());
    const double top = std::min(rect.top(), p.y());
    const double right = std::max(rect.right(), p.x());
    const double bottom = std::max(rect.bottom(), p.y());
    rect = QRectF(QPointF(left, top), QPointF(right, bottom));
}

} // namespace

QPointF BezierPath::pointOnCurve(const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3, double t)
{
    // The four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    const double u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

bool BezierPath::Element::operator==(const Element &other) const
{
    // Points that the kind does not use are compared as well, so they have to stay zero for equal
    // elements to compare equal. QPointF compares with a small tolerance.
    return kind == other.kind && points[0] == other.points[0] && points[1] == other.points[1] &&
           points[2] == other.points[2];
}

bool BezierPath::operator==(const BezierPath &other) const
{
    // Two paths with the same outline but different stroke settings are unequal. The settings are
    // compared exactly, unlike the points.
    return m_elements == other.m_elements && m_lineWidth == other.m_lineWidth && m_lineCap == other.m_lineCap &&
           m_lineJoin == other.m_lineJoin && m_windingRule == other.m_windingRule &&
           m_miterLimit == other.m_miterLimit && m_dash == other.m_dash && m_dashPhase == other.m_dashPhase &&
           m_flatness == other.m_flatness;
}

int BezierPath::subpathStartIndex(int index) const
{
    // An index past the end starts at the last element. An empty list, or one whose elements up to
    // index hold no move, falls through to -1; setElements can store such a list.
    for (int i = std::min(index, elementCount() - 1); i >= 0; --i) {
        if (m_elements[i].kind == MoveTo)
            return i;
    }
    return -1;
}

void BezierPath::beginSegment(const QPointF &fallbackStart)
{
    if (m_elements.isEmpty()) {
        moveToPoint(fallbackStart);
        return;
    }
    // A close leaves the pen at the first point of the subpath it closed. Writing that point out
    // as a move keeps the rule that a new subpath starts with one, which the reversal and the
    // bounds depend on.
    if (m_elements.last().kind == ClosePath) {
        const int start = subpathStartIndex(elementCount() - 1);
        moveToPoint(start >= 0 ? m_elements[start].points[0] : QPointF());
    }
}

void BezierPath::moveToPoint(const QPointF &point)
{
    Element element;
    element.kind = MoveTo;
    element.points[0] = point;
    m_elements.append(element);
}

void BezierPath::lineToPoint(const QPointF &point)
{
    // A line without a current point starts the path where it ends.
    beginSegment(point);
    // On an empty path this gives two elements, a move and a line, both at the same point.
    Element element;
    element.kind = LineTo;
    element.points[0] = point;
    m_elements.append(element);
}

void BezierPath::curveToPoint(const QPointF &end, const QPointF &control1, const QPointF &control2)
{
    // On an empty path the curve starts at its first handle. The end point comes first in the
    // arguments but is stored last, in the order Qt's cubicTo takes.
    beginSegment(control1);
    Element element;
    element.kind = CurveTo;
    element.points[0] = control1;
    element.points[1] = control2;
    element.points[2] = end;
    m_elements.append(element);
}

void BezierPath::closePath()
{
    // Closing an empty path or closing twice does nothing, so no two closes follow each other
    // through this call. A lone move can be closed.
    if (m_elements.isEmpty() || m_elements.last().kind == ClosePath)
        return;
    Element element;
    element.kind = ClosePath;
    m_elements.append(element);
}

void BezierPath::appendBezierPath(const BezierPath &other)
{
    // The elements are joined on unchanged, with no connecting line, and the other path's stroke
    // settings and winding rule are ignored.
    m_elements.append(other.m_elements);
}

void BezierPath::appendBezierPathWithRect(const QRectF &rect)
{
    // The rectangle is not normalized here, so a negative width or height reverses the direction
    // of travel. The fourth side has no line of its own: the close draws it, which makes five
    // elements in all.
    moveToPoint(rect.topLeft());
    lineToPoint(QPointF(rect.right(), rect.top()));
    lineToPoint(rect.bottomRight());
    lineToPoint(QPointF(rect.left(), rect.bottom()));
    closePath();
}

// The oval starts at its right-most point and runs through the points at
// maximum y, minimum x and minimum y back to the start: a move, four curves
// (one per quarter, handles of kappa × the half axis) and a close. Part codes
// and stored paths rely on this order; do not change it.
void BezierPath::appendBezierPathWithOvalInRect(const QRectF &rect)
{
    // With a negative width the half axis would be negative and the oval would start at its
    // left-most point, breaking the fixed order.
    const QRectF r = rect.normalized();
    const double cx = r.center().x();
    const double cy = r.center().y();
    const double rx = r.width() / 2;
    const double ry = r.height() / 2;
    const double kx = rx * kOvalKappa;
    const double ky = ry * kOvalKappa;
    moveToPoint(QPointF(cx + rx, cy));
    // For the rectangle (0, 0, 20, 10) the path starts at (20, 5), and this curve runs to (10, 10)
    // with handles (20, 7.76) and (15.52, 10).
    curveToPoint(QPointF(cx, cy + ry), QPointF(cx + rx, cy + ky), QPointF(cx + kx, cy + ry));
    curveToPoint(QPointF(cx - rx, cy), QPointF(cx - kx, cy + ry), QPointF(cx - rx, cy + ky));
    curveToPoint(QPointF(cx, cy - ry), QPointF(cx - rx, cy - ky), QPointF(cx - kx, cy - ry));
    curveToPoint(QPointF(cx + rx, cy), QPointF(cx + kx, cy - ry), QPointF(cx + rx, cy - ky));
    closePath();
}

void BezierPath::appendBezierPathWithRoundedRect(const QRectF &rect, double xRadius, double yRadius)
{
    const QRectF r = rect.normalized();
    // Normalizing first keeps the upper limit at zero or above, as std::clamp requires. A radius
    // that is not finite counts as zero.
    const double rx = std::clamp(std::isfinite(xRadius) ? xRadius : 0.0, 0.0, r.width() / 2);
    const double ry = std::clamp(std::isfinite(yRadius) ? yRadius : 0.0, 0.0, r.height() / 2);
    // One zero radius is enough to give square corners. The result then has five elements instead
    // of ten, so element indexes differ between the two shapes.
    if (rx <= 0 || ry <= 0) {
        appendBezierPathWithRect(r);
        return;
    }
    // These are distances from the corner, not from the start of the curve: a radius of 10 puts
    // each handle 4.48 from the corner and 5.52 from its tangent point.
    const double kx = rx * (1 - kOvalKappa);
    const double ky = ry * (1 - kOvalKappa);
    const double l = r.left(), t = r.top(), ri = r.right(), b = r.bottom();
    moveToPoint(QPointF(l + rx, t));
    lineToPoint(QPointF(ri - rx, t));
    curveToPoint(QPointF(ri, t + ry), QPointF(ri - kx, t), QPointF(ri, t + ky));
    lineToPoint(QPointF(ri, b - ry));
    curveToPoint(QPointF(ri - rx, b), QPointF(ri, b - ky), QPointF(ri - kx, b));
    lineToPoint(QPointF(l + rx, b));
    curveToPoint(QPointF(l, b - ry), QPointF(l + kx, b), QPointF(l, b - ky));
    lineToPoint(QPointF(l, t + ry));
    curveToPoint(QPointF(l + rx, t), QPointF(l, t + ky), QPointF(l + kx, t));
    closePath();
}

// Quarter-turn pieces at most, each one cubic with handles of
// 4/3 · tan(sweep / 4) × radius.
void BezierPath::appendArc(const QPointF &center, double radius, double startRadians, double sweepRadians)
{
    const auto at = [&](double angle) {
        return center + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    };
    const QPointF start = at(startRadians);
    // On a path that already has elements a line is added even when the current point is the arc's
    // start, so the element count does not depend on the coordinates.
    if (m_elements.isEmpty())
        moveToPoint(start);
    else
        lineToPoint(start);
    // The small subtraction keeps rounding from adding a piece: a quarter turn computed as a hair
    // over 1 still counts as one. Half a turn gives two pieces.
    const int pieces = std::max(1, int(std::ceil(std::abs(sweepRadians) / (M_PI / 2) - 1e-9)));
    const double step = sweepRadians / pieces;
    // A negative sweep makes step and handle negative, so the formulas below serve both
    // directions. A quarter turn gives 0.5523 × radius, the same as kOvalKappa.
    const double handle = 4.0 / 3.0 * std::tan(step / 4) * radius;
    double angle = startRadians;
    // A zero sweep adds no curve and leaves just the move or line to the start.
    for (int i = 0; i < pieces && sweepRadians != 0; ++i) {
        const double next = angle + step;
        const QPointF from = at(angle);
        const QPointF to = at(next);
        // (-sin, cos) is the unit tangent towards growing angles. The first handle goes forward
        // along it from the start and the second goes back from the end, so neighbouring pieces
        // join smoothly.
        const QPointF c1 = from + handle * QPointF(-std::sin(angle), std::cos(angle));
        const QPointF c2 = to - handle * QPointF(-std::sin(next), std::cos(next));
        curveToPoint(to, c1, c2);
        angle = next;
    }
}

void BezierPath::appendBezierPathWithArcWithCenter(const QPointF &center, double radius, double startAngle,
                                                   double endAngle, bool clockwise)
{
    if (!std::isfinite(startAngle) || !std::isfinite(endAngle) || !std::isfinite(radius))
        return;
    // fmod keeps the sign of the difference, and the next steps turn it to the wanted direction.
    // From 350 to 10 gives -340, which becomes 20 when not clockwise; from 10 to 350 clockwise
    // gives 340, which becomes -20. Equal angles stay at 0 and draw no arc.
    double sweep = std::fmod(endAngle - startAngle, 360.0);
    if (!clockwise && sweep < 0)
        sweep += 360;
    if (clockwise && sweep > 0)
        sweep -= 360;
    // Angles a whole number of turns apart draw the full circle.
    if (sweep == 0 && endAngle != startAngle)
        sweep = clockwise ? -360 : 360;
    appendArc(center, std::abs(radius), qDegreesToRadians(startAngle), qDegreesToRadians(sweep));
}

void BezierPath::appendBezierPathWithArcFromPoint(const QPointF &point1, const QPointF &point2, double radius)
{
    if (m_elements.isEmpty())
        return;
    const QPointF p0 = currentPoint();
    const QPointF a = p0 - point1;
    const QPointF b = point2 - point1;
    const double la = std::hypot(a.x(), a.y());
    const double lb = std::hypot(b.x(), b.y());
    const double cross = a.x() * b.y() - a.y() * b.x();
    // The cross product divided by both lengths is the sine of the corner angle, so the test does
    // not depend on scale. Near zero the lines are parallel and the divisions below would blow up.
    // The negated comparison also catches a NaN radius.
    if (la == 0 || lb == 0 || std::abs(cross) < 1e-12 * la * lb || !(radius > 0)) {
        lineToPoint(point1);
        return;
    }
    const QPointF ua = a / la;
    const QPointF ub = b / lb;
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN;
    // hence the clamp.
    const double half = std::acos(std::clamp(QPointF::dotProduct(ua, ub), -1.0, 1.0)) / 2;
    // The centre, point1 and a contact point form a right triangle with the radius opposite the
    // half angle. From (10,0) round (0,0) to (0,10) with radius 5, the half angle is 45°, the
    // contacts are (5,0) and (0,5), the centre is (5,5) and the sweep is -90°. The contact
    // distance is not limited to the length of either line.
    const double tangent = radius / std::tan(half);
    const QPointF bisector = (ua + ub) / std::hypot((ua + ub).x(), (ua + ub).y());
    const QPointF center = point1 + bisector * (radius / std::sin(half));
    const QPointF t1 = point1 + ua * tangent;
    const QPointF t2 = point1 + ub * tangent;
    const double start = std::atan2(t1.y() - center.y(), t1.x() - center.x());
    double sweep = std::atan2(t2.y() - center.y(), t2.x() - center.x()) - start;
    // The arc is the short way round: it turns through π − the corner angle.
    if (sweep > M_PI)
        sweep -= 2 * M_PI;
    if (sweep < -M_PI)
        sweep += 2 * M_PI;
    appendArc(center, radius, start, sweep);
}

void BezierPath::removeAllPoints()
{
    // The stroke settings, winding rule and flatness stay as they are.
    m_elements.clear();
}

BezierPath BezierPath::bezierPathWithRect(const QRectF &rect)
{
    BezierPath path;
    path.appendBezierPathWithRect(rect);
    return path;
}

BezierPath BezierPath::bezierPathWithOvalInRect(const QRectF &rect)
{
    BezierPath path;
    path.appendBezierPathWithOvalInRect(rect);
    return path;
}

BezierPath::Element BezierPath::elementAtIndex(int index) const
{
    if (index < 0 || index >= elementCount())
        return Element();
    return m_elements[index];
}

bool BezierPath::setAssociatedPoints(int index, const QPointF points[3])
{
    if (index < 0 || index >= elementCount() || !points)
        return false;
    Element &element = m_elements[index];
    // The points the kind does not use are left alone and so stay zero for operator==. The kind
    // itself cannot change here, and a close accepts the call without changing anything.
    const int used = pointCount(element.kind);
    for (int i = 0; i < used; ++i)
        element.points[i] = points[i];
    return true;
}

QPointF BezierPath::currentPoint() const
{
    if (m_elements.isEmpty())
        return QPointF();
    const Element &last = m_elements.last();
    // This is the same point from which beginSegment starts the next subpath.
    if (last.kind == ClosePath) {
        const int start = subpathStartIndex(elementCount() - 1);
        return start >= 0 ? m_elements[start].points[0] : QPointF();
    }
    return last.onPathPoint();
}

QRectF BezierPath::bounds() const
{
    QRectF rect;
    bool hasAny = false;
    QPointF current;
    for (const Element &e : m_elements) {
        switch (e.kind) {
        case MoveTo:
        case LineTo:
            includePoint(rect, hasAny, e.points[0]);
            current = e.points[0];
            break;
        case CurveTo: {
            // The start is added again in case the list opens with a curve, which then runs from
            // the origin.
            includePoint(rect, hasAny, current);
            includePoint(rect, hasAny, e.points[2]);
            QList<double> ts;
            // Each coordinate turns at its own parameters, and the whole point at each one is
            // included. An arch from y = 0 to y = 0 with both handles at y = 10 reaches just 7.5,
            // at t = 0.5.
            cubicExtrema(current.x(), e.points[0].x(), e.points[1].x(), e.points[2].x(), ts);
            cubicExtrema(current.y(), e.points[0].y(), e.points[1].y(), e.points[2].y(), ts);
            for (double t : ts)
                includePoint(rect, hasAny, pointOnCurve(current, e.points[0], e.points[1], e.points[2], t));
            current = e.points[2];
            break;
        }
        case ClosePath:
            break;
        }
    }
    return hasAny ? rect : QRectF();
}

QRectF BezierPath::controlPointBounds() const
{
    QRectF rect;
    bool hasAny = false;
    for (const Element &e : m_elements) {
        // pointCount skips the unused zero points, which would otherwise drag the origin into the
        // result. A cubic lies within the hull of its points, so this rectangle also holds the
        // curve.
        for (int i = 0; i < pointCount(e.kind); ++i)
            includePoint(rect, hasAny, e.points[i]);
    }
    return hasAny ? rect : QRectF();
}

bool BezierPath::containsPoint(const QPointF &point) const
{
    // The answer follows the path's winding rule. Each call converts the whole path again, which
    // matters when many points are tested.
    return toPainterPath().contains(point);
}

void BezierPath::transformUsingAffineTransform(const QTransform &transform)
{
    // An affine map of a cubic is the cubic of the mapped points, so moving the points is exact.
    // Line width and dashes are not scaled.
    for (Element &e : m_elements) {
        for (int i = 0; i < pointCount(e.kind); ++i)
            e.points[i] = transform.map(e.points[i]);
    }
}

BezierPath BezierPath::bezierPathByFlatteningPath() const
{
    // Copying first carries the stroke settings over; the elements are then rebuilt from scratch.
    BezierPath flat = *this;
    flat.m_elements.clear();
    QPointF current;
    for (const Element &e : m_elements) {
        if (e.kind != CurveTo) {
            flat.m_elements.append(e);
            if (e.kind != ClosePath)
                current = e.points[0];
            continue;
        }
        const int steps = flatteningSteps(current, e.points[0], e.points[1], e.points[2], m_flatness);
        // Four steps give points at t = 0.25, 0.5 and 0.75. The last point is copied from the
        // curve afterwards, so rounding cannot open a gap before the next element.
        for (int i = 1; i < steps; ++i) {
            Element line;
            line.kind = LineTo;
            line.points[0] = pointOnCurve(current, e.points[0], e.points[1], e.points[2], double(i) / steps);
            flat.m_elements.append(line);
        }
        Element line;
        line.kind = LineTo;
        line.points[0] = e.points[2];
        flat.m_elements.append(line);
        current = e.points[2];
    }
    return flat;
}

// Each subpath is reversed on its own; subpaths keep their order and a closed
// subpath stays closed.
BezierPath BezierPath::bezierPathByReversingPath() const
{
    BezierPath reversed = *this;
    reversed.m_elements.clear();
    int i = 0;
    const int count = elementCount();
    while (i < count) {
        int end = i + 1;
        while (end < count && m_elements[end].kind != MoveTo)
            ++end;
        // Elements [i, end) form one subpath; a leading non-move starts at the origin.
        QPointF start = m_elements[i].kind == MoveTo ? m_elements[i].points[0] : QPointF();
        bool closed = false;
        QList<QPointF> starts;     // start point of each segment
        // The pointers refer to this path's own list, which stays unchanged while the reversed
        // path grows separately.
        QList<const Element *> segments;
        QPointF current = start;
        for (int k = i; k < end; ++k) {
            const Element &e = m_elements[k];
            // The close ends the run, since the building calls put a move after it before drawing
            // on.
            if (e.kind == ClosePath) {
                closed = true;
                break;
            }
            if (e.kind == MoveTo)
                continue;
            starts.append(current);
            segments.append(&e);
            current = e.onPathPoint();
        }
        // Move A, line B, curve C becomes move C, curve B, line A. Each segment now ends where it
        // used to start, and a curve's two handles swap places.
        reversed.moveToPoint(current);
        for (qsizetype k = segments.size() - 1; k >= 0; --k) {
            const Element &e = *segments[k];
            if (e.kind == CurveTo)
                reversed.curveToPoint(starts[k], e.points[1], e.points[0]);
            else
                reversed.lineToPoint(starts[k]);
        }
        if (closed)
            reversed.closePath();
        i = end;
    }
    return reversed;
}

void BezierPath::setLineDash(const QList<double> &pattern, double phase)
{
    // The pattern is stored as given; strokePen deals with negative lengths and odd counts.
    m_dash = pattern;
    m_dashPhase = phase;
}

void BezierPath::setFlatness(double flatness)
{
    // Zero, negative or non-finite values are ignored and the earlier flatness stays, so the
    // division in the step count keeps a usable value.
    if (std::isfinite(flatness) && flatness > 0)
        m_flatness = flatness;
}

QPainterPath BezierPath::toPainterPath() const
{
    QPainterPath path;
    path.setFillRule(m_windingRule == WindingRule::EvenOdd ? Qt::OddEvenFill : Qt::WindingFill);
    // A curve takes three of Qt's elements, a close at most one.
    qsizetype size = 0;
    for (const Element &e : m_elements)
        size += e.kind == CurveTo ? 3 : 1;
    // The count is limited before the cast, because Qt takes an int here.
    path.reserve(int(std::min<qsizetype>(size, std::numeric_limits<int>::max())));
    for (const Element &e : m_elements) {
        switch (e.kind) {
        case MoveTo:
            path.moveTo(e.points[0]);
            break;
        case LineTo:
            path.lineTo(e.points[0]);
            break;
        case CurveTo:
            path.cubicTo(e.points[0], e.points[1], e.points[2]);
            break;
        case ClosePath:
            path.closeSubpath();
            break;
        }
    }
    return path;
}

QPen BezierPath::strokePen(const QPen &base) const
{
    QPen pen = base;
    // A width of zero is Qt's cosmetic pen, one device pixel wide at any scale.
    pen.setWidthF(std::max(0.0, m_lineWidth));
    pen.setCapStyle(m_lineCap == LineCap::Round    ? Qt::RoundCap
                    : m_lineCap == LineCap::Square ? Qt::SquareCap
                                                   : Qt::FlatCap);
    pen.setJoinStyle(m_lineJoin == LineJoin::Round   ? Qt::RoundJoin
                     : m_lineJoin == LineJoin::Bevel ? Qt::BevelJoin
                                                     : Qt::MiterJoin);
    // Our miter limit is the ratio of the miter's length to the line width;
    // Qt measures from the join point, half of that.
    pen.setMiterLimit(m_miterLimit / 2);
    if (m_dash.isEmpty()) {
        pen.setStyle(Qt::SolidLine);
        return pen;
    }
    // Qt's dashes are in line widths and come in on/off pairs.
    const double width = m_lineWidth > 0 ? m_lineWidth : 1.0;
    QList<qreal> dashes;
    for (double d : m_dash)
        dashes.append(std::max(0.0, d) / width);
    if (dashes.size() % 2)
        dashes += dashes;
    pen.setDashPattern(dashes);
    pen.setDashOffset(m_dashPhase / width);
    return pen;
}

// Qt marks a closed subpath only by ending it on its first point: such a
// subpath comes back closed, its last straight piece left to the close.
BezierPath BezierPath::fromPainterPath(const QPainterPath &path)
{
    BezierPath result;
    result.setWindingRule(path.fillRule() == Qt::OddEvenFill ? WindingRule::EvenOdd : WindingRule::NonZero);
    QPointF subpathStart;
    int subpathFirst = -1;
    auto finishSubpath = [&]() {
        // A lone move is not closed, although it trivially ends on its own first point.
        if (subpathFirst < 0 || result.elementCount() - subpathFirst < 2)
            return;
        // This is a copy because the element may be removed from the list below.
        const Element last = result.m_elements.last();
        if (last.onPathPoint() != subpathStart)
            return;
        // Qt's rectangle arrives as a move and four lines and leaves as a move, three lines and a
        // close. A final curve has to stay, since a close can draw only a straight piece.
        if (last.kind == LineTo)
            result.m_elements.removeLast();
        result.closePath();
    };
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            // The previous subpath has to be finished before its start point and first index are
            // overwritten.
            finishSubpath();
            subpathStart = QPointF(e.x, e.y);
            subpathFirst = result.elementCount();
            result.moveToPoint(subpathStart);
            break;
        case QPainterPath::LineToElement:
            result.lineToPoint(QPointF(e.x, e.y));
            break;
        case QPainterPath::CurveToElement:
            // Qt stores a cubic as three elements: the first handle, then two data elements with
            // the second handle and the end. All three are read here and the loop skips the two
            // extra ones.
            if (i + 2 < count) {
                const QPainterPath::Element c2 = path.elementAt(i + 1);
                const QPainterPath::Element end = path.elementAt(i + 2);
                result.curveToPoint(QPointF(end.x, end.y), QPointF(e.x, e.y), QPointF(c2.x, c2.y));
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    // The last subpath has no move after it to trigger this.
    finishSubpath();
    return result;
}
