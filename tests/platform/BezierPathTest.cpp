/*
 * Checks how a path stores and transforms its elements: a kind plus up to three points, with
 * unused points kept at zero. Several tests compare whole element lists, so the order in which
 * shapes are built and the zeros in unused points are part of the contract. Curved results are
 * instead checked by distance to the ideal circle, because cubic curves only approximate it.
 * Operations that derive a path return a new one, while appending, editing and transforming change
 * the path in place.
 */
#include "BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Points not given stay (0, 0), matching what a path stores for a move, a line or a close, so the
// result can be compared with == directly.
BezierPath::Element element(BezierPath::ElementKind kind, QPointF p0 = {}, QPointF p1 = {}, QPointF p2 = {})
{
    BezierPath::Element e;
    e.kind = kind;
    e.points[0] = p0;
    e.points[1] = p1;
    e.points[2] = p2;
    return e;
}

void expectRectNear(const QRectF &actual, const QRectF &expected, double tolerance)
{
    EXPECT_NEAR(actual.left(), expected.left(), tolerance);
    EXPECT_NEAR(actual.top(), expected.top(), tolerance);
    EXPECT_NEAR(actual.right(), expected.right(), tolerance);
    EXPECT_NEAR(actual.bottom(), expected.bottom(), tolerance);
}
} // namespace

TEST(BezierPath, RectangleAndOvalHaveTheirFixedElementOrder)
{
    // Right and bottom are 10 + 30 = 40 and 20 + 40 = 60. The last side is drawn by the close, so
    // there are three lines, not four.
    const BezierPath rect = BezierPath::bezierPathWithRect(QRectF(10, 20, 30, 40));
    const QList<BezierPath::Element> expected = {
        element(BezierPath::MoveTo, {10, 20}), element(BezierPath::LineTo, {40, 20}),
        element(BezierPath::LineTo, {40, 60}), element(BezierPath::LineTo, {10, 60}),
        element(BezierPath::ClosePath)};
    EXPECT_EQ(rect.elements(), expected);

    const BezierPath oval = BezierPath::bezierPathWithOvalInRect(QRectF(0, 0, 100, 50));
    ASSERT_EQ(oval.elementCount(), 6);
    EXPECT_EQ(oval.elementAtIndex(0), element(BezierPath::MoveTo, {100, 25}));
    // The oval starts at its rightmost point, and the fourth curve already returns there before
    // the close.
    const QPointF ends[] = {{50, 50}, {0, 25}, {50, 0}, {100, 25}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(oval.elementAtIndex(i + 1).kind, BezierPath::CurveTo);
        EXPECT_EQ(oval.elementAtIndex(i + 1).points[2], ends[i]);
    }
    EXPECT_EQ(oval.elementAtIndex(5).kind, BezierPath::ClosePath);
    // Out-of-range indexes give the null element.
    EXPECT_EQ(oval.elementAtIndex(-1), BezierPath::Element());
    EXPECT_EQ(oval.elementAtIndex(6), BezierPath::Element());
}

TEST(BezierPath, BoundsAreTightWhileControlPointBoundsIncludeHandles)
{
    BezierPath path;
    path.moveToPoint({0, 0});
    path.curveToPoint({100, 0}, {0, 100}, {100, 100});
    // The curve reaches y = 75 at t = 0.5; its handles reach 100.
    expectRectNear(path.bounds(), QRectF(0, 0, 100, 75), 1e-9);
    expectRectNear(path.controlPointBounds(), QRectF(0, 0, 100, 100), 1e-9);
    // An oval's bounds must equal the rectangle it was built from, even with a negative origin.
    expectRectNear(BezierPath::bezierPathWithOvalInRect(QRectF(-10, 5, 40, 20)).bounds(),
                   QRectF(-10, 5, 40, 20), 1e-9);
    EXPECT_EQ(BezierPath().bounds(), QRectF());
}

TEST(BezierPath, SegmentAfterCloseStartsAtTheClosedSubpathsFirstPoint)
{
    BezierPath path;
    path.moveToPoint({1, 2});
    path.lineToPoint({5, 2});
    path.closePath();
    EXPECT_EQ(path.currentPoint(), QPointF(1, 2));
    // After a close the line needs a start of its own, so a move to (1, 2) is inserted as element
    // 3 and the line becomes element 4.
    path.lineToPoint({9, 9});
    ASSERT_EQ(path.elementCount(), 5);
    EXPECT_EQ(path.elementAtIndex(3), element(BezierPath::MoveTo, {1, 2}));
    // A line on an empty path becomes its first point instead of failing.
    BezierPath lone;
    lone.lineToPoint({3, 4});
    EXPECT_EQ(lone.elementAtIndex(0), element(BezierPath::MoveTo, {3, 4}));
}

TEST(BezierPath, FlatteningStaysWithinTheFlatness)
{
    BezierPath circle = BezierPath::bezierPathWithOvalInRect(QRectF(-100, -100, 200, 200));
    circle.setFlatness(0.5);
    const BezierPath flat = circle.bezierPathByFlatteningPath();
    // A chord sagging 0.5 on a radius of 100 spans about 11.5 degrees, so a full turn needs some
    // 31 of them. More than 20 is a loose lower limit that still catches curves cut into too few
    // pieces.
    EXPECT_GT(flat.elementCount(), 20);
    for (const auto &e : flat.elements()) {
        EXPECT_NE(e.kind, BezierPath::CurveTo);
        if (e.kind == BezierPath::LineTo) {
            const double r = std::hypot(e.points[0].x(), e.points[0].y());
            // Four cubic curves stray from a true circle by about 0.03 percent of the radius,
            // which is 0.03 here and well inside 0.1.
            EXPECT_NEAR(r, 100, 0.1); // vertices lie on the (nearly) circular curve
        }
    }
    EXPECT_EQ(flat.elements().last().kind, BezierPath::ClosePath);
    // Midpoints of the chords stay within the flatness (plus the kappa error) of the circle.
    QPointF previous = flat.elementAtIndex(0).points[0];
    for (const auto &e : flat.elements()) {
        if (e.kind != BezierPath::LineTo)
            continue;
        // A chord is farthest from its arc near the middle, so the midpoint shows the worst error.
        const QPointF mid = (previous + e.points[0]) / 2;
        EXPECT_GT(std::hypot(mid.x(), mid.y()), 100 - 0.5 - 0.1);
        previous = e.points[0];
    }
}

TEST(BezierPath, ReversingKeepsSubpathsAndClosure)
{
    BezierPath path;
    path.moveToPoint({0, 0});
    path.lineToPoint({10, 0});
    path.curveToPoint({20, 10}, {15, 0}, {20, 5});
    path.closePath();
    path.moveToPoint({50, 50});
    path.lineToPoint({60, 50});
    // Subpaths keep their order and each is reversed on its own. The closed one now starts at its
    // last drawn point (20, 10). The curve swaps its handles and ends at (10, 0), the point it
    // used to start from.
    const QList<BezierPath::Element> expected = {
        element(BezierPath::MoveTo, {20, 10}), element(BezierPath::CurveTo, {20, 5}, {15, 0}, {10, 0}),
        element(BezierPath::LineTo, {0, 0}),   element(BezierPath::ClosePath),
        element(BezierPath::MoveTo, {60, 50}), element(BezierPath::LineTo, {50, 50})};
    EXPECT_EQ(path.bezierPathByReversingPath().elements(), expected);
    // Reversing twice must restore the exact element list, including which subpath is closed.
    EXPECT_EQ(path.bezierPathByReversingPath().bezierPathByReversingPath().elements(), path.elements());
}

TEST(BezierPath, PainterPathRoundTripKeepsElementsAndWinding)
{
    BezierPath path = BezierPath::bezierPathWithOvalInRect(QRectF(0, 0, 40, 20));
    path.appendBezierPathWithRect(QRectF(5, 5, 10, 10));
    // An open subpath at the end: QPainterPath has no close element, so the way back must tell
    // closed subpaths from open ones without closing this one.
    path.moveToPoint({100, 100});
    path.lineToPoint({120, 100});
    path.setWindingRule(BezierPath::WindingRule::EvenOdd);
    const BezierPath back = BezierPath::fromPainterPath(path.toPainterPath());
    EXPECT_EQ(back.elements(), path.elements());
    EXPECT_EQ(back.windingRule(), BezierPath::WindingRule::EvenOdd);
    // Even-odd leaves a hole where the rectangle lies inside the oval.
    EXPECT_FALSE(path.containsPoint({10, 10}));
    EXPECT_TRUE(path.containsPoint({30, 10}));
}

TEST(BezierPath, EditingPointsAndTransforming)
{
    BezierPath path = BezierPath::bezierPathWithRect(QRectF(0, 0, 10, 10));
    const QPointF points[3] = {{3, 4}, {7, 7}, {8, 8}};
    // Three points are passed whatever the element kind; a line takes the first and ignores (7, 7)
    // and (8, 8).
    EXPECT_TRUE(path.setAssociatedPoints(1, points));
    // A line keeps zero in the points it does not use.
    EXPECT_EQ(path.elementAtIndex(1), element(BezierPath::LineTo, {3, 4}));
    // The rectangle has elements 0 to 4, so 5 is just past the end.
    EXPECT_FALSE(path.setAssociatedPoints(5, points));
    EXPECT_FALSE(path.setAssociatedPoints(-1, points));
    path.transformUsingAffineTransform(QTransform::fromTranslate(1, 2));
    EXPECT_EQ(path.elementAtIndex(1), element(BezierPath::LineTo, {4, 6}));
    // The close keeps its zeros. Transforming its unused points would turn them into (1, 2) and
    // break comparison with a plain close.
    EXPECT_EQ(path.elementAtIndex(4), element(BezierPath::ClosePath));
}

TEST(BezierPath, ArcsAndRoundedRectanglesFollowTheirCircles)
{
    BezierPath rounded;
    rounded.appendBezierPathWithRoundedRect(QRectF(0, 0, 100, 50), 10, 80); // y radius clamps to 25
    // 10 leaves room for a move, four sides, four corner curves and a close, although at a y
    // radius of 25 the vertical sides have no length.
    ASSERT_EQ(rounded.elementCount(), 10);
    EXPECT_EQ(rounded.elementAtIndex(0), element(BezierPath::MoveTo, {10, 0}));
    EXPECT_EQ(rounded.elementAtIndex(2).points[2], QPointF(100, 25));
    expectRectNear(rounded.bounds(), QRectF(0, 0, 100, 50), 1e-9);
    BezierPath square;
    // One zero radius is enough to give plain corners, whatever the other one is.
    square.appendBezierPathWithRoundedRect(QRectF(0, 0, 10, 10), 0, 5);
    EXPECT_EQ(square.elements(), BezierPath::bezierPathWithRect(QRectF(0, 0, 10, 10)).elements());

    struct Case {
        double start, end;
        bool clockwise;
        int curves;
        QPointF last;
    };
    // Angles are in degrees and grow from +x towards +y unless clockwise is set. Each quarter turn
    // takes one curve: 0 to 90 is one, but clockwise it goes the long way round, 270 degrees in
    // three. 90 to 0 wraps forward through 360, also three, and 0 to 360 is a full circle rather
    // than an empty arc.
    const Case cases[] = {
        {0, 90, false, 1, {0, 10}},  {0, 90, true, 3, {0, 10}},    {90, 0, false, 3, {10, 0}},
        {0, 360, false, 4, {10, 0}}, {-45, 45, false, 1, {10 * M_SQRT1_2, 10 * M_SQRT1_2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start);
        SCOPED_TRACE(c.end);
        BezierPath arc;
        arc.appendBezierPathWithArcWithCenter({0, 0}, 10, c.start, c.end, c.clockwise);
        // The extra element is the move to the arc's start.
        ASSERT_EQ(arc.elementCount(), c.curves + 1);
        EXPECT_NEAR(arc.currentPoint().x(), c.last.x(), 1e-9);
        EXPECT_NEAR(arc.currentPoint().y(), c.last.y(), 1e-9);
        BezierPath flat = arc;
        flat.setFlatness(0.01);
        flat = flat.bezierPathByFlatteningPath();
        // Holds because the arc is left open: a close would report (0, 0), at distance 0 from the
        // centre.
        for (const auto &e : flat.elements())
            EXPECT_NEAR(std::hypot(e.points[0].x(), e.points[0].y()), 10, 0.01);
    }

    BezierPath corner;
    corner.moveToPoint({0, 0});
    // Rounds the corner at (10, 0) with radius 5. At a right angle the arc touches each leg 5 from
    // the corner, at (5, 0) and (10, 5), so a line leads to the first and a curve to the second.
    corner.appendBezierPathWithArcFromPoint({10, 0}, {10, 10}, 5);
    ASSERT_EQ(corner.elementCount(), 3);
    EXPECT_EQ(corner.elementAtIndex(1), element(BezierPath::LineTo, {5, 0}));
    EXPECT_NEAR(corner.currentPoint().x(), 10, 1e-9);
    EXPECT_NEAR(corner.currentPoint().y(), 5, 1e-9);
    BezierPath straight;
    straight.moveToPoint({0, 0});
    // The three points lie on one line, so there is no corner to round and the path runs straight
    // to the first given point.
    straight.appendBezierPathWithArcFromPoint({10, 0}, {20, 0}, 5);
    EXPECT_EQ(straight.elementAtIndex(1), element(BezierPath::LineTo, {10, 0}));
}
