/*
 * Checks the geometry behind drawing and editing Bezier paths: building round rectangles and
 * stars, smoothing a stroke, snapping to 45 degree rays, dragging points with their handles, and
 * asking about or changing the ends of a path. Most tests run a table of cases against a path put
 * together from the small element builders below. Bounds are measured on the drawn curve by way of
 * QPainterPath, because control points may lie outside the shape. The editing calls work on a path
 * in place, so each case starts from a fresh copy and also checks that the points it does not name
 * stayed where they were.
 */
#include "ModifierFlags.h"
#include "PathShapes.h"
#include "TestSupport.h"

#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using Kind = BezierPath::ElementKind;

QPainterPath painterPath(const BezierPath &path)
{
    QPainterPath out;
    for (const BezierPath::Element &el : path.elements()) {
        switch (el.kind) {
        case BezierPath::MoveTo: out.moveTo(el.points[0]); break;
        case BezierPath::LineTo: out.lineTo(el.points[0]); break;
        case BezierPath::CurveTo: out.cubicTo(el.points[0], el.points[1], el.points[2]); break;
        case BezierPath::ClosePath: out.closeSubpath(); break;
        }
    }
    return out;
}

// The bounds of the drawn outline, handles excluded.
QRectF tightBounds(const BezierPath &path)
{
    return painterPath(path).boundingRect();
}

void expectRectNear(const QRectF &actual, const QRectF &expected)
{
    EXPECT_NEAR(actual.left(), expected.left(), 1e-6);
    EXPECT_NEAR(actual.top(), expected.top(), 1e-6);
    EXPECT_NEAR(actual.right(), expected.right(), 1e-6);
    EXPECT_NEAR(actual.bottom(), expected.bottom(), 1e-6);
}

// Each failure message prints the other coordinate as well, so one failing line is enough to tell
// which point is meant.
void expectPointNear(const QPointF &actual, const QPointF &expected, double tolerance = 1e-4)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << "y " << actual.y();
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << "x " << actual.x();
}

QList<Kind> kinds(const BezierPath &path)
{
    QList<Kind> out;
    for (const BezierPath::Element &el : path.elements())
        out.append(el.kind);
    return out;
}

// Takes the elements exactly as listed, so a test can spell out special layouts such as a MoveTo
// after a ClosePath.
BezierPath shapePathOf(const QList<BezierPath::Element> &elements)
{
    BezierPath path;
    path.setElements(elements);
    return path;
}

// The end point sits in points[0] for a move or a line but in points[2] for a curve, after its two
// handles. Unused points are set to zero, which lets the dragging test compare all three points of
// every element.
BezierPath::Element move(QPointF p) { return {BezierPath::MoveTo, {p, {}, {}}}; }
BezierPath::Element line(QPointF p) { return {BezierPath::LineTo, {p, {}, {}}}; }
BezierPath::Element curve(QPointF c1, QPointF c2, QPointF end) { return {BezierPath::CurveTo, {c1, c2, end}}; }
BezierPath::Element close() { return {BezierPath::ClosePath, {}}; }

// Positive degrees turn from the x axis towards growing y, so -45 lies at smaller y than the
// origin.
QPointF polar(QPointF origin, double length, double degrees)
{
    const double a = degrees * std::numbers::pi / 180;
    return origin + length * QPointF(std::cos(a), std::sin(a));
}

} // namespace

TEST(PathShapes, RoundRectFillsItsRectangleWithFourCornerCurves)
{
    // Only three LineTo elements stand between the four corners; the ClosePath draws the fourth
    // side back to the start.
    const QList<Kind> rounded = {BezierPath::MoveTo, BezierPath::CurveTo, BezierPath::LineTo,
                                 BezierPath::CurveTo, BezierPath::LineTo,  BezierPath::CurveTo,
                                 BezierPath::LineTo, BezierPath::CurveTo, BezierPath::ClosePath};
    struct Case {
        QRectF rect;
        float k, f1, f2;
        qsizetype elements;
    };
    const Case cases[] = {
        {QRectF(0, 0, 100, 50), 0.0f, 5.0f, 5.0f, 5}, // the plain rectangle, curves ignored
        {QRectF(0, 0, 100, 50), 0.2f, 0.0f, 0.0f, 9},
        {QRectF(10, 20, 80, 40), 0.25f, 0.55f, 0.55f, 9},
        {QRectF(-30, -5, 60, 90), 0.5f, -0.5f, -1.0f, 9},
        {QRectF(0, 0, 100, 50), 1.0f, 1.0f, -1.0f, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "k " << c.k << " f1 " << c.f1 << " f2 " << c.f2);
        const std::optional<BezierPath> path = PathShapes::makeRoundRect(c.rect, c.k, c.f1, c.f2);
        ASSERT_TRUE(path);
        EXPECT_EQ(path->elementCount(), c.elements);
        // With k at 0 there are no corner curves and the path has five elements, so the list of
        // kinds applies only to the rounded cases.
        if (c.elements == 9) {
            EXPECT_EQ(kinds(*path), rounded);
        }
        expectRectNear(tightBounds(*path), c.rect);
    }
}

TEST(PathShapes, RoundRectCornerControlPointsFollowTheCurveCoefficients)
{
    // (0, 0, 100, 50) with k = 0.2 cuts 10 from each corner; the first corner
    // runs from (90, 0) to (100, 10).
    struct Case {
        float f1, f2;
        QPointF control1, control2;
    };
    // The cut c is 0.2 * 50 = 10. A positive f1 puts the first handle f1 * c along the top edge,
    // so 0.5 gives (95, 0); a negative one puts it |f1| * c straight down, so -0.5 gives (90, 5).
    // f2 does the same from the end (100, 10): 0.5 gives (100, 5) and -1 gives (90, 10). Zero is a
    // case of its own, with both handles on the end point.
    const Case cases[] = {
        {0.0f, 0.0f, {100, 10}, {100, 10}},  // a straight cut
        {0.5f, 0.5f, {95, 0}, {100, 5}},     // along the edges towards the corner
        {-0.5f, -0.5f, {90, 5}, {95, 10}},   // at right angles into the rectangle
        {1.0f, -1.0f, {100, 0}, {90, 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "f1 " << c.f1 << " f2 " << c.f2);
        const std::optional<BezierPath> path = PathShapes::makeRoundRect(QRectF(0, 0, 100, 50), 0.2f, c.f1, c.f2);
        ASSERT_TRUE(path);
        const BezierPath::Element start = path->elementAtIndex(0);
        const BezierPath::Element corner = path->elementAtIndex(1);
        expectPointNear(start.points[0], QPointF(90, 0));
        expectPointNear(corner.points[2], QPointF(100, 10));
        expectPointNear(corner.points[0], c.control1);
        expectPointNear(corner.points[1], c.control2);
    }
}

TEST(PathShapes, InvalidShapeParametersGiveNoPathAndALogLine)
{
    const QRectF rect(0, 0, 100, 50);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct RoundCase {
        QRectF rect;
        float k, f1, f2;
    };
    // Each row breaks one rule: k must lie in 0 to 1, f1 and f2 in -1 to 1, and the rectangle must
    // have an area. NaN needs its own rows because every ordered comparison with it is false, so a
    // test written as "below 0 or above 1" would let it through.
    const RoundCase roundCases[] = {
        {rect, 1.5f, 0, 0}, {rect, -0.1f, 0, 0}, {rect, 0.2f, -1.2f, 0}, {rect, 0.2f, 0, 1.01f},
        {rect, nan, 0, 0},  {rect, 0.2f, nan, 0}, {QRectF(0, 0, 100, 0), 0.2f, 0, 0},
    };
    for (const RoundCase &c : roundCases) {
        SCOPED_TRACE(testing::Message() << "round rect k " << c.k << " f1 " << c.f1 << " f2 " << c.f2);
        // A new capture for each case keeps the message count at one; a shared one would add up
        // over the loop.
        LogCapture log;
        EXPECT_FALSE(PathShapes::makeRoundRect(c.rect, c.k, c.f1, c.f2));
        ASSERT_EQ(log.messages().size(), 1);
        EXPECT_EQ(log.messages().first(), "makeRoundRect: incorrect parametyers!!! ");
    }
    struct StarCase {
        QRectF rect;
        float inner;
        qint32 peaks;
        float even, odd;
    };
    // One peak is too few, while two are accepted in the tests below. The largest qint32 must be
    // refused too, since a star needs 2 * peaks + 2 elements and that sum no longer fits the type.
    const StarCase starCases[] = {
        {rect, 0.5f, 1, 0, 0},  {rect, 0.5f, -3, 0, 0},  {rect, 1.1f, 5, 0, 0},
        {rect, 0.5f, 5, -2, 0}, {rect, 0.5f, 5, 0, 1.5f}, {rect, nan, 5, 0, 0},
        {QRectF(0, 0, 0, 50), 0.5f, 5, 0, 0},
        {rect, 0.5f, std::numeric_limits<qint32>::max(), 0, 0},
    };
    for (const StarCase &c : starCases) {
        SCOPED_TRACE(testing::Message() << "star peaks " << c.peaks << " inner " << c.inner);
        LogCapture log;
        EXPECT_FALSE(PathShapes::makeStarInRect(c.rect, c.inner, c.peaks, c.even, c.odd));
        ASSERT_EQ(log.messages().size(), 1);
        EXPECT_EQ(log.messages().first(), "makeStarInRect: incorrect parametyers!!! ");
    }
}

TEST(PathShapes, StarFillsItsRectangleExactly)
{
    struct Case {
        QRectF rect;
        float inner;
        qint32 peaks;
        float even, odd;
        // The edges are lines only when both coefficients are zero. One nonzero value is enough to
        // turn all of them into curves, as in the row with even -1 and odd 0.
        Kind edge;
    };
    const Case cases[] = {
        {QRectF(0, 0, 100, 100), 0.5f, 5, 0, 0, BezierPath::LineTo},
        {QRectF(10, 20, 200, 80), 0.5f, 5, 0, 0, BezierPath::LineTo},
        {QRectF(-40, 5, 60, 120), 0.3f, 8, 0.4f, -0.2f, BezierPath::CurveTo},
        {QRectF(0, 0, 50, 50), 1.0f, 3, -1.0f, 0, BezierPath::CurveTo},
        {QRectF(0, 0, 90, 60), 0.0f, 2, 0.5f, 0.5f, BezierPath::CurveTo},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "peaks " << c.peaks << " inner " << c.inner << " even " << c.even
                                        << " odd " << c.odd);
        const std::optional<BezierPath> star = PathShapes::makeStarInRect(c.rect, c.inner, c.peaks, c.even, c.odd);
        ASSERT_TRUE(star);
        const QList<Kind> k = kinds(*star);
        // A peak and an inner point alternate, which gives two edges per peak, plus the MoveTo and
        // the ClosePath: 5 peaks make 12 elements.
        ASSERT_EQ(k.size(), 2 * c.peaks + 2);
        EXPECT_EQ(k.first(), BezierPath::MoveTo);
        EXPECT_EQ(k.last(), BezierPath::ClosePath);
        EXPECT_EQ(k.count(c.edge), 2 * c.peaks);
        // The drawn outline has to touch all four sides, also for an odd number of peaks, whose
        // unscaled star is not symmetric from top to bottom.
        expectRectNear(tightBounds(*star), c.rect);
    }
}

TEST(PathShapes, FlatTwoPeakStarIsCentredInsteadOfDividingByZeroWidth)
{
    // Two peaks with inner points at the centre lie on one vertical line.
    const QRectF rect(0, 0, 80, 40);
    const std::optional<BezierPath> star = PathShapes::makeStarInRect(rect, 0.0f, 2, 0, 0);
    ASSERT_TRUE(star);
    for (const BezierPath::Element &el : star->elements()) {
        // A ClosePath has no point of its own to compare.
        if (el.kind == BezierPath::ClosePath)
            continue;
        // With no width to stretch, x stays at the middle of the rectangle, 80 / 2 = 40, while the
        // height is still filled from 0 to 40.
        EXPECT_NEAR(el.points[0].x(), 40.0, 1e-4);
        EXPECT_TRUE(std::isfinite(el.points[0].y()));
    }
    const QRectF bounds = tightBounds(*star);
    EXPECT_NEAR(bounds.top(), 0.0, 1e-6);
    EXPECT_NEAR(bounds.bottom(), 40.0, 1e-6);
}

TEST(PathShapes, SmoothingPassesThroughEverySample)
{
    // Samples are points[0] of every third element of the stroke.
    const auto stroke = [](int elements) {
        QList<BezierPath::Element> out;
        for (int i = 0; i < elements; ++i) {
            // The samples zigzag so that the smoothed curve has real bends: elements 0, 3, 6 and 9
            // lie at y 0, 20, -30 and 20.
            const QPointF p(i * 10.0, (i / 3) % 2 ? 20.0 : -5.0 * i);
            out.append(i == 0 ? move(p) : line(p));
        }
        return shapePathOf(out);
    };
    struct Case {
        int elements;
        QList<Kind> result;
    };
    // The count of samples decides the result. 3 elements hold one sample and give a lone MoveTo,
    // 4 to 6 hold two and give a line, and from three samples on there is one curve per gap: 16
    // elements hold samples 0, 3, 6, 9, 12 and 15, hence five curves.
    const Case cases[] = {
        {3, {BezierPath::MoveTo}},
        {4, {BezierPath::MoveTo, BezierPath::LineTo}},
        {6, {BezierPath::MoveTo, BezierPath::LineTo}},
        {7, {BezierPath::MoveTo, BezierPath::CurveTo, BezierPath::CurveTo}},
        {9, {BezierPath::MoveTo, BezierPath::CurveTo, BezierPath::CurveTo}},
        {16, {BezierPath::MoveTo, BezierPath::CurveTo, BezierPath::CurveTo, BezierPath::CurveTo,
              BezierPath::CurveTo, BezierPath::CurveTo}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.elements << " elements");
        const BezierPath samples = stroke(c.elements);
        const BezierPath smooth = PathShapes::_PointsDrawBezier(samples, 0);
        ASSERT_EQ(kinds(smooth), c.result);
        // Sample j must be met exactly, not just nearly, by the end point of result element j.
        for (int j = 0; j < smooth.elementCount(); ++j)
            EXPECT_EQ(smooth.elementAtIndex(j).onPathPoint(), samples.elementAtIndex(3 * j).points[0]);
        // At each inner sample the two handles point in opposite directions.
        for (int j = 1; j + 1 < smooth.elementCount(); ++j) {
            const QPointF at = smooth.elementAtIndex(j).points[2];
            const QPointF in = smooth.elementAtIndex(j).points[1] - at;
            const QPointF out = smooth.elementAtIndex(j + 1).points[0] - at;
            // A zero cross product puts both handles on one line through the sample, and the
            // negative dot product below puts them on opposite sides of it. Together they mean
            // that the curve passes the sample without a corner. Both checks are needed, since
            // handles folded onto the same side would pass the first.
            EXPECT_NEAR(in.x() * out.y() - in.y() * out.x(), 0.0, 1e-6);
            EXPECT_LT(QPointF::dotProduct(in, out), 0.0);
        }
    }
    // Fewer than three elements come back as they are; three is the shortest stroke that gets
    // rebuilt.
    const BezierPath shortStroke = stroke(2);
    EXPECT_EQ(PathShapes::_PointsDrawBezier(shortStroke, 0), shortStroke);
}

TEST(PathShapes, SnappingRoundsToTheNearest45DegreeRayOnBothSides)
{
    const QPointF center(10, 10);
    struct Case {
        double degrees, expected;
    };
    // The nearest ray wins on either side of the x axis: 20 is 20 from 0 but 25 from 45, so it
    // goes to 0, and -160 is 20 from -180 but 25 from -135. The negative rows would show rounding
    // that always goes one way.
    const Case cases[] = {
        {30, 45}, {20, 0}, {-10, 0}, {-30, -45}, {-100, -90}, {-160, -180}, {170, 180}, {135, 135},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees");
        // Only the direction changes; the point keeps its distance of 7 from the centre.
        const QPointF snapped = PathShapes::getPointToAngle(PathShapes::snapStep, polar(center, 7, c.degrees), center);
        expectPointNear(snapped, polar(center, 7, c.expected));
    }
    // A step of zero has no rays to snap to, so the point is returned unchanged.
    EXPECT_EQ(PathShapes::getPointToAngle(0.0f, QPointF(3, 4), center), QPointF(3, 4));
}

TEST(PathShapes, DraggingMovesPointsAndCouplesHandles)
{
    // move (0,0); curve to (30,0); curve to (60,0); line to (60,-20)
    const BezierPath start = shapePathOf({move({0, 0}), curve({10, 10}, {20, 10}, {30, 0}),
                                     curve({40, -10}, {50, -10}, {60, 0}), line({60, -20})});
    // Shift snaps the dragged point to a ray. Option and Command together break the coupling, so
    // the point moves alone and its handles stay.
    const quint32 shift = ModifierFlags::Shift;
    const quint32 free = ModifierFlags::Option | ModifierFlags::Command;
    // Lists only the points that must move; everything else is expected to equal the start path.
    struct Change {
        int element, point;
        QPointF expected;
    };
    struct Case {
        const char *name;
        // knob is the index into the element's points. The largest qint64 in either field means
        // that nothing is selected.
        qint64 element, knob;
        QPointF to;
        quint32 modifiers;
        QList<Change> changes;
    };
    // d1 and d0 are the distances of the dragged handles from the points they snap round, and r is
    // the length of the handles next to (30, 0). Snapping keeps these lengths.
    const double d1 = std::hypot(20.0, 5.0), d0 = std::hypot(10.0, 8.0), r = std::hypot(10.0, 10.0);
    // Without Shift the handles shift along with their point: (30, 0) to (35, 5) adds (5, 5) to
    // (20, 10) and (40, -10). With Shift, the handle dragged to (10, 5) lies at (-20, 5) from (30,
    // 0), about 166 degrees, and snaps to 180 at distance d1. The opposite handle then turns to 0
    // degrees but keeps its own length r, giving (30 + r, 0). The last five rows select nothing
    // that exists and must change nothing.
    const Case cases[] = {
        {"end point carries both handles", 1, 2, {35, 5}, 0, {{1, 2, {35, 5}}, {1, 1, {25, 15}}, {2, 0, {45, -5}}}},
        {"end point alone with Option and Command", 1, 2, {35, 5}, free, {{1, 2, {35, 5}}}},
        {"end point snaps around the previous point", 2, 2, {50, 7}, shift,
         {{2, 2, polar({30, 0}, std::hypot(20.0, 7.0), 0)}, {2, 1, polar({30, 0}, std::hypot(20.0, 7.0), 0) + QPointF(-10, -10)}}},
        {"handle into a point snaps round it and turns the opposite handle", 1, 1, {10, 5}, shift,
         {{1, 1, polar({30, 0}, d1, 180)}, {2, 0, {30 + r, 0}}}},
        {"handle out of a point snaps round the previous point below the axis", 1, 0, {10, -8}, shift,
         {{1, 0, polar({0, 0}, d0, -45)}}},
        {"handle out of a point turns the previous curve's handle", 2, 0, {40, -2}, shift,
         {{2, 0, {30 + std::hypot(10.0, 2.0), 0}}, {1, 1, {30 - r, 0}}}},
        {"handle alone with Option and Command", 1, 1, {10, 5}, free, {{1, 1, {10, 5}}}},
        {"line point snaps to the nearest ray below the axis", 3, 0, {65, -14}, shift,
         {{3, 0, polar({60, 0}, std::hypot(5.0, 14.0), -90)}}},
        {"move point carries the next handle", 0, 0, {2, 3}, 0, {{0, 0, {2, 3}}, {1, 0, {12, 13}}}},
        {"no knob selected", std::numeric_limits<qint64>::max(), 0, {1, 1}, 0, {}},
        {"knob not selected", 1, std::numeric_limits<qint64>::max(), {1, 1}, 0, {}},
        {"element before the first", -1, 0, {1, 1}, 0, {}},
        {"element past the last", 4, 0, {1, 1}, 0, {}},
        {"knob past the end point", 1, 3, {1, 1}, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BezierPath path = start;
        PathShapes::moveCurvePt(path, c.element, c.knob, c.to, c.modifiers);
        QList<BezierPath::Element> expected = start.elements();
        for (const Change &change : c.changes)
            expected[change.element].points[change.point] = change.expected;
        ASSERT_EQ(path.elementCount(), start.elementCount());
        for (int i = 0; i < path.elementCount(); ++i) {
            // Goes through all three points, used or not, so a write to the wrong slot is noticed
            // as well.
            for (int p = 0; p < 3; ++p) {
                SCOPED_TRACE(testing::Message() << "element " << i << " point " << p);
                expectPointNear(path.elementAtIndex(i).points[p], expected[i].points[p]);
            }
        }
    }
}

TEST(PathShapes, DraggingTheStartOfAClosedPathKeepsItsTrailingMove)
{
    // The MoveTo after the ClosePath repeats the start point, so both must move together. (1, 2)
    // arrives exactly as given although Shift is held.
    BezierPath path = shapePathOf({move({0, 0}), line({10, 0}), line({10, 10}), close(), move({0, 0})});
    PathShapes::moveCurvePt(path, 0, 0, {1, 2}, ModifierFlags::Shift);
    EXPECT_EQ(path.elementAtIndex(0).points[0], QPointF(1, 2));
    EXPECT_EQ(path.elementAtIndex(4).points[0], QPointF(1, 2));
}

TEST(PathShapes, MovingALinePointByPartCode)
{
    // A closed triangle whose last line returns to the start.
    const BezierPath triangle = shapePathOf({move({0, 0}), line({10, 0}), line({10, 10}), line({0, 0}), close()});

    BezierPath path = triangle;
    // Part codes for a point on the path are 4 * (element + 1): 4 is the start, 8 is element 1 and
    // 12 is element 2.
    EXPECT_TRUE(PathShapes::moveControlLinePointPartcode(path, 4, {1, 2}, false, false, false));
    EXPECT_EQ(path.elementAtIndex(0).points[0], QPointF(1, 2));
    EXPECT_EQ(path.elementAtIndex(3).points[0], QPointF(1, 2)); // the outline still meets itself

    // Snapped round the next point, the start takes the closing point with it
    // exactly, without snapping that one again.
    path = triangle;
    EXPECT_TRUE(PathShapes::moveControlLinePointPartcode(path, 4, {3, 2}, false, false, true));
    // Seen from (10, 0), the target (3, 2) lies at (-7, 2), about 164 degrees. It snaps to 180 and
    // keeps its distance hypot(7, 2), so the point lands on the x axis.
    expectPointNear(path.elementAtIndex(0).points[0], QPointF(10 - std::hypot(7.0, 2.0), 0));
    EXPECT_EQ(path.elementAtIndex(3).points[0], path.elementAtIndex(0).points[0]);

    path = triangle;
    EXPECT_TRUE(PathShapes::moveControlLinePointPartcode(path, 12, {14, 19}, false, false, true));
    // Here the previous point (10, 0) is the centre: (4, 19) is about 78 degrees and snaps to 90.
    expectPointNear(path.elementAtIndex(2).points[0], QPointF(10, std::hypot(4.0, 19.0)));

    const BezierPath open = shapePathOf({move({0, 0}), line({10, 0}), curve({15, 0}, {20, 5}, {20, 10})});
    path = open;
    EXPECT_TRUE(PathShapes::moveControlLinePointPartcode(path, 8, {12, 3}, false, false, false));
    EXPECT_EQ(path.elementAtIndex(1).points[0], QPointF(12, 3));
    // The handle leaving the moved point follows by the same (2, 3), from (15, 0) to (17, 3).
    EXPECT_EQ(path.elementAtIndex(2).points[0], QPointF(17, 3));

    // Refused codes are those that are not multiples of four, those below 4, 20 for the ClosePath
    // at element 4, and 24 and up, past the end. The path must then stay as it was.
    for (qint32 code : {-4, 0, 3, 7, 9, 20, 24, 1000}) {
        SCOPED_TRACE(code);
        path = triangle;
        EXPECT_FALSE(PathShapes::moveControlLinePointPartcode(path, code, {5, 5}, false, false, true));
        EXPECT_EQ(path, triangle);
    }
}

TEST(PathShapes, PointKindChangesByPartCode)
{
    const BezierPath lines = shapePathOf({move({0, 0}), line({10, 0}), line({20, 10}), line({30, 0})});

    // The point at the end of element 1 becomes a curve point: the segments
    // on both sides of it become flat curves with handles on their ends.
    const BezierPath curved = PathShapes::changeControlPointTypeForPartcode(lines, 1 * 4 + 6);
    EXPECT_EQ(curved, shapePathOf({move({0, 0}), curve({0, 0}, {10, 0}, {10, 0}),
                              curve({10, 0}, {20, 10}, {20, 10}), line({30, 0})}));
    // And back into a corner: the curve ending there becomes a line.
    const BezierPath cornered = PathShapes::changeControlPointTypeForPartcode(curved, 1 * 4 + 6);
    EXPECT_EQ(cornered.elementAtIndex(1), line({10, 0}));
    // Only the curve that ends at the point goes back to a line; the one that leaves it stays a
    // curve.
    EXPECT_EQ(cornered.elementAtIndex(2).kind, BezierPath::CurveTo);

    // The change to curves never makes a line, and reaches one element further back.
    const BezierPath allCurves = PathShapes::changeControlPointToCurveForPartcode(curved, 2 * 4 + 4);
    EXPECT_EQ(kinds(allCurves), (QList<Kind>{BezierPath::MoveTo, BezierPath::CurveTo, BezierPath::CurveTo,
                                             BezierPath::CurveTo}));
    // Elements 1 and 2 are curves already, so code 12 shows its effect on element 3 alone.
    EXPECT_EQ(allCurves.elementAtIndex(3), curve({20, 10}, {30, 0}, {30, 0}));

    // 6 names the opening MoveTo, and 4 * 4 + 6 = 22 names an element past the last of the four.
    // Both functions hand such paths back unchanged.
    for (qint32 code : {-1, 0, 6, 7, 4 * 4 + 6, 100}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(PathShapes::changeControlPointTypeForPartcode(lines, code), lines);
        EXPECT_EQ(PathShapes::changeControlPointToCurveForPartcode(lines, code), lines);
    }
}

TEST(PathShapes, FirstAndLastPointQueries)
{
    const BezierPath open = shapePathOf({move({1, 1}), line({10, 0}), curve({12, 0}, {14, 2}, {15, 5})});
    const BezierPath closed = shapePathOf({move({0, 0}), line({10, 0}), line({0, 0}), close()});
    struct IndexCase {
        BezierPath path;
        bool flag;
        qint64 index;
    };
    // With the flag set, the closed path answers 1, the point (10, 0), passing over both the
    // ClosePath and the line back to the start. Without it the answer is simply the last element,
    // 3. A line after a ClosePath is not reached, and an empty path gives 0 rather than -1.
    const IndexCase indexCases[] = {
        {closed, true, 1},
        {closed, false, 3},
        {open, true, 2},
        {open, false, 2},
        {shapePathOf({move({0, 0}), close(), line({5, 5})}), true, 0},
        {BezierPath(), true, 0},
    };
    for (const IndexCase &c : indexCases)
        EXPECT_EQ(PathShapes::getLastPtIndex(c.path, c.flag), c.index);
    // For a curve the last point is its end, points[2], not its first handle.
    EXPECT_EQ(PathShapes::getLastPt(open, false), QPointF(15, 5));
    EXPECT_EQ(PathShapes::getLastPt(closed, true), QPointF(10, 0));

    EXPECT_TRUE(PathShapes::isClosed(closed));
    // A path that is closed already gets no second ClosePath.
    EXPECT_EQ(PathShapes::closedPath(closed), closed);
    EXPECT_EQ(kinds(PathShapes::closedPath(open)).last(), BezierPath::ClosePath);

    // -1 and 3 lie outside the path and must give false instead of reading an element there.
    for (qint64 index : {-1, 0, 1, 3})
        EXPECT_FALSE(PathShapes::isCurvePt(open, index));
    EXPECT_TRUE(PathShapes::isCurvePt(open, 2));

    // The hit area round (1, 1) is a square and not a circle: 1.9 away on both axes is a hit,
    // although the distance is about 2.7, while exactly 2 away on one axis is a miss.
    EXPECT_TRUE(PathShapes::isUnderFirstPt(open, {2.9, -0.9}));
    EXPECT_FALSE(PathShapes::isUnderFirstPt(open, {3, 1}));
    EXPECT_FALSE(PathShapes::isUnderFirstPt(BezierPath(), {0, 0}));

    // The line back onto the first point goes; any other last point stays.
    const BezierPath backToStart = shapePathOf({move({0, 0}), line({10, 0}), line({10, 10}), line({0, 0})});
    EXPECT_EQ(PathShapes::deleteLastLineToPt(backToStart),
              shapePathOf({move({0, 0}), line({10, 0}), line({10, 10})}));
    EXPECT_EQ(PathShapes::deleteLastLineToPt(open), open);

    BezierPath path = open;
    PathShapes::moveLastPtToFirst(path);
    // The curve's end point is the one that moves to the start.
    EXPECT_EQ(path.elementAtIndex(2).points[2], QPointF(1, 1));
}

TEST(PathShapes, TraceLogsEachElementKind)
{
    // The capture has to exist before the call, as it holds the lines logged while it is alive.
    LogCapture log;
    PathShapes::TracePath(shapePathOf({move({0, 0}), line({1, 0}), curve({1, 1}, {2, 1}, {2, 0}), close()}));
    EXPECT_EQ(log.messages(), (QStringList{" - 0. - NSBezierPathElementMoveTo", " - 1. - NSBezierPathElementLineTo",
                                           " - 2. - NSCurveToBezierPathElement",
                                           " - 3. - NSBezierPathElementClosePath"}));
}

TEST(ModifierFlags, QtModifiersMapToThePlatformBits)
{
    EXPECT_EQ(ModifierFlags::fromQt(Qt::NoModifier), 0u);
    // Qt's Control stands for the Command key on macOS and Meta for the Control key, so Control
    // maps to bit 20 and Meta to bit 18.
    EXPECT_EQ(ModifierFlags::fromQt(Qt::ShiftModifier | Qt::ControlModifier), (1u << 17) | (1u << 20));
    EXPECT_EQ(ModifierFlags::fromQt(Qt::AltModifier | Qt::MetaModifier), (1u << 19) | (1u << 18));
}
