/*
 * Checks free functions that take a path and return a new path, a measure or an optional result.
 * Shapes are mostly compared by area or by distance between outlines, since clipping and
 * flattening may split an outline into different elements. Point editing goes through a part code,
 * 4 * (element + 1) + point index, so codes 0 to 3 fall on element -1 and name nothing. Inserting
 * and deleting leave their argument alone and return an empty optional when refused, while setting
 * and moving edit the path in place and return a bool.
 */
#include "BezierPathGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace BezierPathGeometry;

namespace {
// The path's own winding rule goes into the sum, so a hole is subtracted only if that rule makes
// it one.
double area(const BezierPath &path)
{
    return polygonsArea(clippingPolygons(path), path.windingRule());
}

BezierPath square(double x, double y, double side)
{
    return BezierPath::bezierPathWithRect(QRectF(x, y, side, side));
}

// Two curves meeting at (50, 0): handles (40, 0) in and (60, 0) out.
BezierPath smoothJoin()
{
    BezierPath path;
    path.moveToPoint({0, 0});
    path.curveToPoint({50, 0}, {10, 10}, {40, 0});
    path.curveToPoint({100, 0}, {60, 0}, {90, 10});
    return path;
}

// Points along a path, to compare shapes independently of their elements.
bool samePoints(const BezierPath &a, const BezierPath &b)
{
    // Flatness belongs to the path, so it is changed on copies. At 0.01 the flattening error stays
    // well below the 0.05 allowed further down.
    BezierPath fa = a, fb = b;
    fa.setFlatness(0.01);
    fb.setFlatness(0.01);
    for (const QPolygonF &polygon : clippingPolygons(fa)) {
        for (const QPointF &p : polygon) {
            bool near = false;
            for (const QPolygonF &other : clippingPolygons(fb)) {
                // Each polygon closes back onto its first point.
                for (qsizetype i = 0; i < other.size() && !near; ++i) {
                    const QLineF edge(other[i], other[(i + 1) % other.size()]);
                    const QPointF v = edge.p2() - edge.p1();
                    const double len2 = QPointF::dotProduct(v, v);
                    // Projects p onto the edge and clamps to its ends, giving the nearest point of
                    // the segment rather than of the endless line. When a polygon repeats its
                    // first point at the end, the wrapped edge has zero length; t = 0 then
                    // measures to that point and avoids dividing by zero.
                    const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - edge.p1(), v) / len2, 0.0, 1.0) : 0;
                    const QPointF d = edge.p1() + t * v - p;
                    near = std::hypot(d.x(), d.y()) < 0.05;
                }
            }
            if (!near)
                return false;
        }
    }
    return true;
}
} // namespace

TEST(BezierPathGeometry, InsetAndScalingWorkAboutTheBoundsCentre)
{
    const BezierPath rect = BezierPath::bezierPathWithRect(QRectF(0, 0, 100, 50));
    EXPECT_EQ(insetPath(rect, 0).elements(), rect.elements());
    EXPECT_EQ(insetPath(rect, 5).bounds(), QRectF(5, 5, 90, 40));
    EXPECT_EQ(insetPath(rect, -5).bounds(), QRectF(-5, -5, 110, 60));
    // Insetting by more than half a side collapses that side instead of mirroring it.
    EXPECT_EQ(insetPath(rect, 30).bounds(), QRectF(30, 25, 40, 0));
    // The centre (50, 25) stays put while the half sizes 50 and 25 double: left is 50 - 100 = -50
    // and top is 25 - 50 = -25.
    EXPECT_EQ(scaledPath(rect, 2).bounds(), QRectF(-50, -25, 200, 100));
    EXPECT_EQ(scaledPath(rect, 1).elements(), rect.elements());
}

TEST(BezierPathGeometry, BooleanOperationsByArea)
{
    const BezierPath a = square(0, 0, 10);
    const BezierPath overlapping = square(5, 5, 10);
    const BezierPath disjoint = square(20, 0, 10);
    struct Case {
        BooleanOperation operation;
        double overlappingArea;
        double disjointArea;
    };
    // Each square has area 100 and the overlapping pair shares 5 * 5 = 25. Union is 200 - 25 =
    // 175, difference 100 - 25 = 75 and exclusive or 200 - 2 * 25 = 150. With nothing shared, the
    // difference is the whole first square.
    const Case cases[] = {
        {BooleanOperation::Union, 175, 200},
        {BooleanOperation::Intersection, 25, 0},
        {BooleanOperation::Difference, 75, 100},
        {BooleanOperation::ExclusiveOr, 150, 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.operation));
        EXPECT_NEAR(area(combine(a, overlapping, c.operation)), c.overlappingArea, 1e-6);
        EXPECT_NEAR(area(combine(a, disjoint, c.operation)), c.disjointArea, 1e-6);
    }
    // A hole survives: a square minus a smaller one inside it.
    const BezierPath ring = combine(square(0, 0, 30), square(10, 10, 10), BooleanOperation::Difference);
    // 30 * 30 - 10 * 10 = 800. A lost hole would give 900, and one counted as a separate solid
    // 1000.
    EXPECT_NEAR(area(ring), 800, 1e-6);
    EXPECT_FALSE(ring.containsPoint({15, 15}));
    EXPECT_TRUE(ring.containsPoint({5, 5}));
    // Curves are flattened finely enough for the area of a circle.
    const BezierPath circle = BezierPath::bezierPathWithOvalInRect(QRectF(0, 0, 100, 100));
    // Allows 0.2 percent of about 7854, roughly 16 units. Uniting the circle with itself must not
    // count its area twice.
    EXPECT_NEAR(area(combine(circle, circle, BooleanOperation::Union)), M_PI * 2500, 0.002 * M_PI * 2500);
}

TEST(BezierPathGeometry, SharedAreaNeedsMoreThanTouching)
{
    const BezierPath a = square(0, 0, 10);
    EXPECT_TRUE(pathsShareArea(a, square(5, 5, 10)));
    // The squares have the edge x = 10 in common, which has length but no area.
    EXPECT_FALSE(pathsShareArea(a, square(10, 0, 10)));
    EXPECT_FALSE(pathsShareArea(a, square(50, 50, 10)));
    // Overlapping bounds are not enough: a ring and a square inside its hole.
    const BezierPath ring = combine(square(0, 0, 30), square(10, 10, 10), BooleanOperation::Difference);
    // The small square spans 12 to 17 and the hole 10 to 20, so it lies wholly in the hole
    // although the ring's bounds enclose it.
    EXPECT_FALSE(pathsShareArea(ring, square(12, 12, 5)));
    EXPECT_FALSE(pathsShareArea(a, BezierPath()));
}

TEST(BezierPathGeometry, HugeOrBrokenCoordinatesGiveNoAreaInsteadOfFailing)
{
    BezierPath broken;
    broken.moveToPoint({0, 0});
    broken.lineToPoint({1e300, 0});
    broken.lineToPoint({0, NAN});
    broken.closePath();
    // One unusable operand counts as having no area: the intersection is exactly 0, and the union
    // below still keeps the valid square's 100.
    EXPECT_EQ(area(combine(broken, square(0, 0, 10), BooleanOperation::Intersection)), 0);
    EXPECT_NEAR(area(combine(broken, square(0, 0, 10), BooleanOperation::Union)), 100, 1e-6);
}

TEST(BezierPathGeometry, StrokedOutlineFollowsWidthCapAndDash)
{
    BezierPath line;
    line.moveToPoint({0, 0});
    line.lineToPoint({100, 0});
    line.setLineWidth(10);
    // The default cap adds nothing beyond the ends, so the outline is 100 * 10. A square cap adds
    // half the width, 5, at each end, which makes 110 * 10.
    EXPECT_NEAR(area(strokedOutline(line)), 1000, 1e-6);
    line.setLineCapStyle(BezierPath::LineCap::Square);
    EXPECT_NEAR(area(strokedOutline(line)), 1100, 1e-6);
    line.setLineCapStyle(BezierPath::LineCap::Butt);
    // A period is 20 on and 30 off, so with phase 0 the 100 long line carries two dashes, 0 to 20
    // and 50 to 70.
    line.setLineDash({20, 30}, 0);
    EXPECT_NEAR(area(strokedOutline(line)), 2 * 20 * 10, 1e-6);
}

TEST(BezierPathGeometry, PartCodesAddressUsedPointsOnly)
{
    BezierPath path = BezierPath::bezierPathWithRect(QRectF(0, 0, 10, 10)); // elements 0..4, 4 closes
    // Drawing after a close first adds a move to the closed subpath's start. The curve therefore
    // becomes element 6, not 5, and its codes begin at 4 * 7 = 28.
    path.curveToPoint({5, 5}, {1, 1}, {2, 2});                                // move 5, curve 6
    struct Case {
        qint64 code;
        std::optional<QPointF> point;
    };
    // Code 5 asks for a second point of a move and 31 for a fourth point of a curve, and neither
    // exists. Code 32 is element 7, just past the end. 1LL << 40 gives an element index near 2^38,
    // so the range check must come before any narrowing to int.
    const Case cases[] = {
        {-4, {}},         {0, {}},          {3, {}}, // element −1
        {4, QPointF(0, 0)}, {5, {}},        {8, QPointF(10, 0)},
        {20, {}},                                    // a close has no points
        {24, QPointF(0, 0)},                         // the move started after the close
        {28, QPointF(1, 1)}, {29, QPointF(2, 2)}, {30, QPointF(5, 5)}, {31, {}},
        {32, {}},         {1LL << 40, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(pointAtPartCode(path, c.code), c.point);
        BezierPath edited = path;
        EXPECT_EQ(setPointAtPartCode(edited, c.code, {7, 7}), c.point.has_value());
        // Runs on the path already edited above, with all three options on. For the two curve
        // handles (7, 7) lies on a 45 degree ray from their anchors (0, 0) and (5, 5), so
        // constraining leaves it where it is.
        EXPECT_EQ(movePointAtPartCode(edited, c.code, {7, 7}, true, true, true), c.point.has_value());
        // A refused code must leave the path untouched as well as return false.
        if (c.point)
            EXPECT_EQ(pointAtPartCode(edited, c.code), QPointF(7, 7));
        else
            EXPECT_EQ(edited.elements(), path.elements());
    }
}

TEST(BezierPathGeometry, MovingPointsAndHandles)
{
    // An on-path point carries both its handles.
    BezierPath path = smoothJoin();
    // Code 10 is 4 * (1 + 1) + 2, the end of the first curve. It moves by (0, 20), and the handles
    // on both sides shift by the same amount although they sit in different elements.
    ASSERT_TRUE(movePointAtPartCode(path, 10, {50, 20}, false, false, false));
    EXPECT_EQ(path.elementAtIndex(1).points[1], QPointF(40, 20));
    EXPECT_EQ(path.elementAtIndex(2).points[0], QPointF(60, 20));

    struct Case {
        const char *name;
        // Colinear turns the opposite handle to point straight away from the dragged one, coradial
        // gives it the same length, and constrain snaps the dragged handle to a multiple of 45
        // degrees around the on-path point.
        bool colinear, coradial, constrain;
        QPointF target, movedTo, opposite;
    };
    // Drag the handle into (50, 0), now at (40, 0), to (50, -20); the
    // opposite handle is at (60, 0).
    const Case cases[] = {
        {"free", false, false, false, {50, -20}, {50, -20}, {60, 0}},
        {"colinear keeps its length", true, false, false, {50, -20}, {50, -20}, {50, 10}},
        {"coradial keeps its direction", false, true, false, {50, -20}, {50, -20}, {70, 0}},
        {"both mirror", true, true, false, {50, -20}, {50, -20}, {50, 20}},
        {"constrained to 45 degrees", false, false, true, {48, -21}, {50, -std::hypot(2, 21)}, {60, 0}},
        // −125° lies nearer −135° than −90°.
        {"negative angles round to the nearest ray", false, false, true,
         {50 + 20 * std::cos(-125 * M_PI / 180), 20 * std::sin(-125 * M_PI / 180)}, {50 - 20 * M_SQRT1_2, -20 * M_SQRT1_2},
         {60, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BezierPath p = smoothJoin();
        // Code 9 is 4 * (1 + 1) + 1, the incoming handle. Its opposite is stored in the next
        // element, which is why both elements are checked.
        ASSERT_TRUE(movePointAtPartCode(p, 9, c.target, c.colinear, c.coradial, c.constrain));
        EXPECT_NEAR(p.elementAtIndex(1).points[1].x(), c.movedTo.x(), 1e-9);
        EXPECT_NEAR(p.elementAtIndex(1).points[1].y(), c.movedTo.y(), 1e-9);
        EXPECT_NEAR(p.elementAtIndex(2).points[0].x(), c.opposite.x(), 1e-9);
        EXPECT_NEAR(p.elementAtIndex(2).points[0].y(), c.opposite.y(), 1e-9);
    }
    // The outgoing handle (point 0 of the next curve) turns the incoming one.
    BezierPath p = smoothJoin();
    // Code 12 is 4 * (2 + 1) + 0. The offset (0, 30) from (50, 0) is mirrored to (0, -30).
    ASSERT_TRUE(movePointAtPartCode(p, 12, {50, 30}, true, true, false));
    EXPECT_EQ(p.elementAtIndex(1).points[1], QPointF(50, -30));
}

TEST(BezierPathGeometry, InsertingAPointKeepsTheShape)
{
    const BezierPath rect = BezierPath::bezierPathWithRect(QRectF(0, 0, 100, 50));
    const BezierPath oval = BezierPath::bezierPathWithOvalInRect(QRectF(0, 0, 100, 50));
    struct Case {
        const char *name;
        BezierPath path;
        QPointF click;
        qint64 flags;
        int elementCount; // 0: refused
        // Left empty for refused clicks and for the curve, where the element count and the shape
        // are checked but not the new point.
        std::optional<QPointF> inserted;
    };
    // Clicks up to 9 away hit and 10.5 misses; a hit lands on the outline, not at the click. The
    // rectangle has 5 elements and the oval 6, and a split adds one. The closing segment has no
    // drawn element to replace, so turning it into curves adds two, giving 7.
    const Case cases[] = {
        {"line, within tolerance", rect, {40, 9}, 0, 6, QPointF(40, 0)},
        {"line, just outside", rect, {40, 10.5}, 0, 0, {}},
        {"closing segment", rect, {-3, 20}, 0, 6, QPointF(0, 20)},
        {"line as two curves", rect, {100, 30}, InsertLineAsCurves, 6, QPointF(100, 30)},
        {"closing segment as curves", rect, {0, 20}, InsertLineAsCurves, 7, QPointF(0, 20)},
        {"curve", oval, {50 + 50 * M_SQRT1_2, 25 + 25 * M_SQRT1_2}, 0, 7, {}},
        {"on an existing point", rect, {100, 0}, 0, 0, {}},
        {"empty path", BezierPath(), {0, 0}, 0, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = insertPointAt(c.path, c.click, c.flags);
        if (c.elementCount == 0) {
            EXPECT_FALSE(result);
            continue;
        }
        ASSERT_TRUE(result);
        EXPECT_EQ(result->elementCount(), c.elementCount);
        // Both directions are needed: the first finds stray points in the result, the second finds
        // parts of the original that went missing.
        EXPECT_TRUE(samePoints(*result, c.path));
        EXPECT_TRUE(samePoints(c.path, *result));
        if (c.inserted) {
            bool found = false;
            for (const auto &e : result->elements())
                found = found || e.onPathPoint() == *c.inserted;
            EXPECT_TRUE(found);
        }
    }
    // The first half of a hit curve may become a straight line.
    const auto cut = insertPointAt(oval, {50 + 50 * M_SQRT1_2, 25 + 25 * M_SQRT1_2}, InsertCurveFirstHalfAsLine);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->elementAtIndex(1).kind, BezierPath::LineTo);
    EXPECT_EQ(cut->elementAtIndex(2).kind, BezierPath::CurveTo);
}

TEST(BezierPathGeometry, DeletingAnOnPathPointJoinsItsNeighbours)
{
    const BezierPath rect = BezierPath::bezierPathWithRect(QRectF(0, 0, 10, 10));
    // Code 14 is 4 * (2 + 1) + 2. Deleting accepts point index 2 for a line's end, and also index
    // 0 for the opening move below.
    const auto triangle = deletePointAtPartCode(rect, 2 * 4 + 6); // the corner (10, 10)
    ASSERT_TRUE(triangle);
    EXPECT_EQ(triangle->elementCount(), 4);
    EXPECT_NEAR(area(*triangle), 50, 1e-9);
    // Deleting the first point starts the subpath at the next one.
    const auto fromStart = deletePointAtPartCode(rect, 4);
    ASSERT_TRUE(fromStart);
    EXPECT_EQ(fromStart->elementAtIndex(0).points[0], QPointF(10, 0));
    EXPECT_NEAR(area(*fromStart), 50, 1e-9);
    // A curve's neighbour keeps the handle out of the previous point.
    const auto joined = deletePointAtPartCode(smoothJoin(), 10);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->elementAtIndex(1).points[0], QPointF(10, 10));
    EXPECT_EQ(joined->elementAtIndex(1).points[2], QPointF(100, 0));
    // In order: a negative code, two codes on element -1, the close, an element past the end, and
    // a fourth point of element 0.
    for (qint64 code : {-1LL, 0LL, 3LL, 4LL * 4 + 6, 5LL * 4 + 6, 7LL})
        EXPECT_FALSE(deletePointAtPartCode(rect, code)) << code;
}

TEST(BezierPathGeometry, LastElementOfSubpathSkipsTheClose)
{
    BezierPath path = BezierPath::bezierPathWithRect(QRectF(0, 0, 10, 10));
    path.moveToPoint({20, 20});
    path.lineToPoint({30, 20});
    // Elements 0 to 4 are the rectangle with its close at 4, so asking from the close also gives
    // 3. The open subpath is 5 and 6, and an index outside the path gives -1.
    EXPECT_EQ(lastElementOfSubpath(path, 0), 3);
    EXPECT_EQ(lastElementOfSubpath(path, 4), 3);
    EXPECT_EQ(lastElementOfSubpath(path, 5), 6);
    EXPECT_EQ(lastElementOfSubpath(path, -1), -1);
    EXPECT_EQ(lastElementOfSubpath(path, 7), -1);
}

TEST(BezierPathGeometry, LineFragmentIsTheWidestRunInsideTheShape)
{
    const BezierPath circle = BezierPath::bezierPathWithOvalInRect(QRectF(0, 0, 100, 100));
    QRectF remaining;
    // The proposal runs from x = -20 to 180. The fragment keeps its full height, and what lies to
    // the right of the fragment comes back through the pointer.
    QRectF fragment = lineFragmentRect(circle, QRectF(-20, 40, 200, 20), &remaining);
    // At y = 40 and y = 60 the circle is 2·√(50² − 10²) wide; the band is narrower there than in its middle.
    const double half = std::sqrt(2500.0 - 100.0);
    EXPECT_NEAR(fragment.left(), 50 - half, 0.3);
    EXPECT_NEAR(fragment.right(), 50 + half, 0.3);
    EXPECT_EQ(fragment.top(), 40);
    EXPECT_EQ(fragment.height(), 20);
    EXPECT_NEAR(remaining.left(), fragment.right(), 1e-9);
    EXPECT_EQ(remaining.right(), 180);

    // A ring cut by the band gives two runs; the wider right one wins.
    BezierPath ring = BezierPath::bezierPathWithRect(QRectF(0, 0, 100, 100));
    ring.appendBezierPathWithRect(QRectF(30, 30, 20, 40));
    // Under even-odd the inner rectangle is a hole, being enclosed twice. The band at y 40 to 50
    // then meets runs 0 to 30 and 50 to 100, and the second reaches the end of the proposal, so
    // nothing remains.
    ring.setWindingRule(BezierPath::WindingRule::EvenOdd);
    fragment = lineFragmentRect(ring, QRectF(0, 40, 100, 10), &remaining);
    EXPECT_NEAR(fragment.left(), 50, 1e-6);
    EXPECT_NEAR(fragment.right(), 100, 1e-6);
    EXPECT_TRUE(remaining.isEmpty());
    // The band fitting the rectangle exactly still fits.
    EXPECT_NEAR(lineFragmentRect(ring, QRectF(0, 0, 100, 30)).width(), 100, 1e-6);

    EXPECT_TRUE(lineFragmentRect(circle, QRectF(0, 200, 100, 10), &remaining).isEmpty());
    EXPECT_TRUE(remaining.isEmpty());
    EXPECT_TRUE(lineFragmentRect(BezierPath(), QRectF(0, 0, 10, 10)).isEmpty());
}
