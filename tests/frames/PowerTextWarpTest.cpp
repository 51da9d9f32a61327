#include "PowerTextWarp.h"

#include <gtest/gtest.h>

namespace {

// The frame (10, 20, 200, 60) and a point 40 below its top edge at its
// left side, middle and right side. Worked by hand from the effect
// formulas with w = 200, h = 60, hh = 30, q = 15, qx = 50, P = 266:
// in the middle the ellipse profile E(k) is k, at the sides it is 0.
const QRectF kFrame(10, 20, 200, 60);
constexpr double kLeft = 10, kMiddle = 110, kRight = 210, kY = 60;

struct Row {
    qint64 effect;
    QPointF left, middle, right;
};

const Row kTable[] = {
    // none: the identity
    {0, {10, 60}, {110, 60}, {210, 60}},
    // 1: s 0.5 (y 40), dy = 15 ± (20 − T); T is 20 in the middle, 0 at the sides
    {1, {10, 75}, {110, 55}, {210, 35}},
    {2, {10, 35}, {110, 55}, {210, 75}},
    // 3: s 0.5, dy = 30 − H; 4: dy = H (H = 30 middle, 0 sides)
    {3, {10, 70}, {110, 40}, {210, 70}},
    {4, {10, 40}, {110, 70}, {210, 40}},
    // 5: s = (60 − H) / 60; 6: and dy = (1 − s) 60
    {5, {10, 60}, {110, 40}, {210, 60}},
    {6, {10, 60}, {110, 70}, {210, 60}},
    // 7: s = G / 60 with G 60 middle, 0 sides, dy = (1 − s) 60; 8: no dy
    {7, {10, 80}, {110, 60}, {210, 80}},
    {8, {10, 20}, {110, 60}, {210, 20}},
    // 9: s = 1 − H / 60, dy = H / 2; 10: s = H / 30, dy = 30 − H
    {9, {10, 60}, {110, 55}, {210, 60}},
    {10, {10, 50}, {110, 60}, {210, 50}},
    // 11: s = (60 − 2 trunc(15 trunc(x0) / 200)) / 60: 1, 46/60, 0.5; 12 mirrored
    {11, {10, 60}, {110, 20 + 40 * 46.0 / 60}, {210, 40}},
    {12, {10, 40}, {110, 20 + 40 * 46.0 / 60}, {210, 60}},
    // 13: m = 2 trunc(50 · 40 / 60) = 66, dx = (100 − a) 66 / 200; 14: b = 20, m = 32
    {13, {43, 60}, {110, 60}, {177, 60}},
    {14, {26, 60}, {110, 60}, {194, 60}},
    // 15: s 0.5, dy = 30 − trunc(30 trunc(x0) / 200): 30, 15, 0; 16 mirrored
    {15, {10, 70}, {110, 55}, {210, 40}},
    {16, {10, 40}, {110, 55}, {210, 70}},
    // 17: x pressed to 3/4 (10, 85, 160), then dx = −trunc(50 trunc(−40) / 60) = 33
    {17, {43, 60}, {118, 60}, {193, 60}},
    // 18: dx = trunc(50 trunc(−40) / 60) + 50 = 17
    {18, {27, 60}, {102, 60}, {177, 60}},
    // 19 and 20: the waves. S1 = trunc(15 sin(2π trunc(33 + x0) / 266)) is 10, 0, −10 and
    // S1' (with 166) −10, 0, 10 at left, middle, right; the ripples S2 and S2' truncate to 0.
    // 19: s = 0.8 (trunc(30 + S1) + trunc(7.5 trunc(150 − x0) / 150)) / 60, dy = 12 + S1
    {19, {10, 20 + 40 * 0.8 * 47 / 60 + 22}, {110, 20 + 40 * 0.8 * 32 / 60 + 12}, {210, 20 + 40 * 0.8 * 18 / 60 + 2}},
    // 20: s = 0.8 (trunc(30 + S1') + trunc(7.5 trunc(x0) / 150)) / 60, dy = 12 + S1'
    {20, {10, 20 + 40 * 0.8 * 20 / 60 + 2}, {110, 20 + 40 * 0.8 * 35 / 60 + 12}, {210, 20 + 40 * 0.8 * 50 / 60 + 22}},
    // past the last effect: the identity again
    {21, {10, 60}, {110, 60}, {210, 60}},
};

TEST(PowerTextWarp, EveryEffectAtTheLeftMiddleAndRightOfTheLine)
{
    for (const Row &row : kTable) {
        const qint64 type = row.effect + 1;
        const QPointF expected[] = {row.left, row.middle, row.right};
        const double xs[] = {kLeft, kMiddle, kRight};
        for (int i = 0; i < 3; ++i) {
            const QPointF warped = warpPowerTextPoint(type, QPointF(xs[i], kY), kFrame);
            EXPECT_NEAR(warped.x(), expected[i].x(), 1e-4) << "effect " << row.effect << " point " << i;
            EXPECT_NEAR(warped.y(), expected[i].y(), 1e-4) << "effect " << row.effect << " point " << i;
        }
    }
}

TEST(PowerTextWarp, PointsOutsideTheFrameAreHeldInsideItsWidth)
{
    EXPECT_EQ(warpPowerTextPoint(1, QPointF(-50, 33), kFrame), QPointF(10, 33));
    EXPECT_EQ(warpPowerTextPoint(22, QPointF(500, 90), kFrame), QPointF(210, 90));
    // An empty frame warps nothing and never divides by its size.
    EXPECT_EQ(warpPowerTextPoint(20, QPointF(5, 5), QRectF(0, 0, 0, 0)), QPointF(0, 5));
}

TEST(PowerTextWarp, PathsKeepTheirElementsAndWarpControlPoints)
{
    const MyBezierPath::Ptr shape = MyBezierPath::bezierPath();
    MyBezierPath &path = *shape;
    path.moveToPoint(QPointF(kLeft, kY));
    path.curveToPoint(QPointF(kRight, kY), QPointF(kMiddle, kY), QPointF(kRight, kY));
    path.closePath();
    const auto warped = warpPowerTextPath(path, 9, kFrame); // effect 8: collapses onto the top at the sides
    ASSERT_TRUE(warped->path());
    const QList<BezierPath::Element> &elements = warped->path()->elements();
    ASSERT_EQ(elements.size(), 3);
    EXPECT_EQ(elements[0].kind, BezierPath::MoveTo);
    EXPECT_EQ(elements[0].points[0], QPointF(10, 20));
    EXPECT_EQ(elements[1].kind, BezierPath::CurveTo);
    EXPECT_EQ(elements[1].points[0], QPointF(110, 60)); // the control point in the middle stays
    EXPECT_EQ(elements[1].points[2], QPointF(210, 20));
    EXPECT_EQ(elements[2].kind, BezierPath::ClosePath);
}

} // namespace
