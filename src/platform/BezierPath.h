#pragma once

#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QTransform>

// The platform's Bézier path: a list of elements (move, line, curve, close,
// each with up to three points) with the stroke settings that go with it.
// Drawing converts it to a QPainterPath. The geometry toolkit that works on
// it (inset, outlines, Boolean operations, part codes) is BezierPathGeometry.
class BezierPath {
public:
    enum ElementKind { MoveTo = 0, LineTo = 1, CurveTo = 2, ClosePath = 3 };
    enum class LineCap { Butt = 0, Round = 1, Square = 2 };
    enum class LineJoin { Miter = 0, Round = 1, Bevel = 2 };
    enum class WindingRule { NonZero = 0, EvenOdd = 1 };

    // Move and line: the target in points[0]. Curve: control points in
    // points[0] and points[1], the end point in points[2]. Points a kind does
    // not use are zero.
    struct Element {
        ElementKind kind = MoveTo;
        QPointF points[3];
        bool operator==(const Element &other) const;
        // The on-path point: points[2] of a curve, points[0] otherwise.
        QPointF onPathPoint() const { return kind == CurveTo ? points[2] : points[0]; }
    };
    // How many of an element's points a kind uses: 3 for a curve, none for a
    // close, 1 otherwise.
    static int pointCount(ElementKind kind) { return kind == CurveTo ? 3 : kind == ClosePath ? 0 : 1; }
    // The point at parameter t of the cubic from p0 to p3 with handles p1, p2.
    static QPointF pointOnCurve(const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3,
                                double t);

    BezierPath() = default;

    // Building.
    void moveToPoint(const QPointF &point);
    void lineToPoint(const QPointF &point);
    void curveToPoint(const QPointF &end, const QPointF &control1, const QPointF &control2);
    void closePath();
    void appendBezierPath(const BezierPath &other);
    void appendBezierPathWithRect(const QRectF &rect);
    void appendBezierPathWithOvalInRect(const QRectF &rect);
    // Corners of radii clamped to half the width and height; zero radii give
    // the rectangle. Order: move to the top edge's left end (minimum y), then
    // for each corner in turn (right of the top edge first) a line and a curve,
    // then a close.
    void appendBezierPathWithRoundedRect(const QRectF &rect, double xRadius, double yRadius);
    // An arc of a circle (angles in degrees, increasing from +x towards +y
    // unless clockwise); a line joins the current point to the arc's start.
    void appendBezierPathWithArcWithCenter(const QPointF &center, double radius, double startAngle,
                                           double endAngle, bool clockwise);
    // The arc of radius tangent to the lines current point → point1 and
    // point1 → point2, joined by a line from the current point; a line to
    // point1 when the lines do not turn. Nothing without a current point.
    void appendBezierPathWithArcFromPoint(const QPointF &point1, const QPointF &point2, double radius);
    void removeAllPoints();
    static BezierPath bezierPathWithRect(const QRectF &rect);
    static BezierPath bezierPathWithOvalInRect(const QRectF &rect);

    // Elements.
    int elementCount() const { return int(m_elements.size()); }
    const QList<Element> &elements() const { return m_elements; }
    // Null element (kind MoveTo, zero points) for an index out of range.
    Element elementAtIndex(int index) const;
    // Replaces the points of an element; false for an index out of range.
    bool setAssociatedPoints(int index, const QPointF points[3]);
    void setElements(const QList<Element> &elements) { m_elements = elements; }
    // Room for count elements in all, so that building a long path does not
    // move it as it grows.
    void reserve(int count) { m_elements.reserve(count); }
    bool isEmpty() const { return m_elements.isEmpty(); }
    QPointF currentPoint() const;

    // Geometry.
    // Bounds of the curve itself; controlPointBounds includes the handles.
    QRectF bounds() const;
    QRectF controlPointBounds() const;
    bool containsPoint(const QPointF &point) const;
    void transformUsingAffineTransform(const QTransform &transform);
    BezierPath bezierPathByFlatteningPath() const;
    BezierPath bezierPathByReversingPath() const;

    // Stroke settings.
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width) { m_lineWidth = width; }
    LineCap lineCapStyle() const { return m_lineCap; }
    void setLineCapStyle(LineCap cap) { m_lineCap = cap; }
    LineJoin lineJoinStyle() const { return m_lineJoin; }
    void setLineJoinStyle(LineJoin join) { m_lineJoin = join; }
    WindingRule windingRule() const { return m_windingRule; }
    void setWindingRule(WindingRule rule) { m_windingRule = rule; }
    double miterLimit() const { return m_miterLimit; }
    void setMiterLimit(double limit) { m_miterLimit = limit; }
    const QList<double> &lineDash() const { return m_dash; }
    double lineDashPhase() const { return m_dashPhase; }
    void setLineDash(const QList<double> &pattern, double phase);
    // Largest distance a flattened curve may stray from the curve.
    double flatness() const { return m_flatness; }
    void setFlatness(double flatness);

    // Conversion for drawing and from Qt's paths.
    QPainterPath toPainterPath() const;
    // The pen that strokes this path: its width, cap, join, miter limit and
    // dash over the brush (colour) of base.
    QPen strokePen(const QPen &base = QPen()) const;
    static BezierPath fromPainterPath(const QPainterPath &path);

    bool operator==(const BezierPath &other) const;

    // The kappa of a quarter circle drawn with one cubic curve.
    static constexpr double kOvalKappa = 0.5522847498;

private:
    // Keeps a line or curve from starting without a current point: after a
    // close it starts a new subpath at the closed one's first point.
    void beginSegment(const QPointF &fallbackStart);
    void appendArc(const QPointF &center, double radius, double startRadians, double sweepRadians);
    int subpathStartIndex(int index) const;
    QList<Element> m_elements;
    double m_lineWidth = 1.0;
    LineCap m_lineCap = LineCap::Butt;
    LineJoin m_lineJoin = LineJoin::Miter;
    WindingRule m_windingRule = WindingRule::NonZero;
    double m_miterLimit = 10.0;
    QList<double> m_dash;
    double m_dashPhase = 0.0;
    double m_flatness = 0.6;
};
