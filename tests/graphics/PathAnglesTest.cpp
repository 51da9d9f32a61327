/*
 * Checks the angle helpers against directions with known results: the angle of a vector in degrees
 * and with y negated, the turn between two points round a centre, and a distance.
 */
#include "PathAngles.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {
constexpr double pi = std::numbers::pi;
}

TEST(PathAngles, VectorAnglesCoverTheirRanges)
{
    struct Case {
        double dx, dy, degrees, flipped;
    };
    // flipped is the angle of (dx, -dy), from -pi/2 up to below 3 pi/2: (-1, 1) becomes (-1, -1),
    // which is 5 pi/4.
    const Case cases[] = {
        {0, 0, 90, 0},
        {1, 0, 0, 0},
        {1, 1, 45, -pi / 4},
        {-1, 1, 135, pi + pi / 4},
        {-1, 0, 180, pi},
        {-1, -1, 225, pi - pi / 4},
        {0, -2, 270, pi / 2},
        {1, -1, 315, pi / 4},
        {0, 3, 90, -pi / 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.dx << ", " << c.dy << ")");
        EXPECT_NEAR(PathAngles::vectorAngleDegrees(c.dx, c.dy), c.degrees, 1e-9);
        EXPECT_NEAR(PathAngles::flippedVectorAngle(c.dx, c.dy), c.flipped, 1e-9);
    }
    EXPECT_NEAR(PathAngles::angleToPointFromPoint({0, 5}, {5, 5}), 180, 1e-9);
    // Adding 2 pi to so tiny a negative angle rounds to 2 pi itself, which lies outside the range.
    EXPECT_LT(PathAngles::vectorAngle(1, -1e-300), 2 * pi);
}

TEST(PathAngles, AngleAroundCentreIsAPositiveTurnUpToAFullCircle)
{
    const QPointF c(5, 5);
    EXPECT_NEAR(PathAngles::angleBetweenPointsAroundCenter({5, 9}, {9, 5}, c), pi / 2, 1e-6);
    EXPECT_NEAR(PathAngles::angleBetweenPointsAroundCenter({9, 5}, {5, 9}, c), 3 * pi / 2, 1e-6);
    // Both points lie on one ray; the zero turn counts as a full circle.
    EXPECT_NEAR(PathAngles::angleBetweenPointsAroundCenter({7, 7}, {9, 9}, c), 2 * pi, 1e-6);
    EXPECT_FLOAT_EQ(PathAngles::pointDistance({1, 1}, {4, 5}), 5.0f);
}
