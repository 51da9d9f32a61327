/*
 * Pins down the arithmetic of the QarUtils geometry helpers, along with its modifier key tests and
 * number formats. Most tests walk a table of inputs and expected results and name the case in the
 * failure message, so a new rule usually means a new row. The rows concentrate on the borders:
 * rectangles without area, distances exactly at the limit, infinite or NaN numbers, and types that
 * have no format.
 */
#include "QarUtils.h"

#include "ModifierFlags.h"
#include "MyAffineTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
// Gives failure messages a readable rectangle, as x, y, width x height.
std::string show(const QRectF &r)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}
} // namespace

// Fit 1 takes the larger of the two scale factors and fit 3 the smaller, both centred. For 100 x
// 50 in 200 x 200 the factors are 2 and 4: fit 1 gives 400 x 200 at x = (200 - 400) / 2 = -100,
// fit 3 gives 200 x 100 at y = 50. An unlisted fit only centres, ignoring the old origin. Without
// area on either side there is no usable factor, and the result is the destination.
TEST(QarUtilsGeometry, FittingAndCentring)
{
    const QRectF dest(0, 0, 200, 200);
    struct Case {
        const char *what;
        QRectF result, expected;
    };
    // centerRectInRectProportion() enlarges only when the rectangle does not yet cover the target:
    // 300 x 300 over 200 x 100 keeps its size, while 100 x 50 over 100 x 100 doubles. The square
    // from a point is centred in the rectangle and reaches out to the point on its farther axis:
    // (13, 4) lies 3 and 1 from the centre (10, 5), so the side is 6 and the corner (7, 2).
    const Case cases[] = {
        {"fit 1 covers", QarUtils::fitRectToRect({0, 0, 100, 50}, dest, 1), {-100, 0, 400, 200}},
        {"fit 3 fits inside", QarUtils::fitRectToRect({0, 0, 100, 50}, dest, 3), {0, 50, 200, 100}},
        {"fit 2 becomes dest", QarUtils::fitRectToRect({7, 7, 100, 50}, dest, 2), dest},
        {"fit 4 becomes dest", QarUtils::fitRectToRect({7, 7, 100, 50}, dest, 4), dest},
        {"other fit keeps size", QarUtils::fitRectToRect({7, 7, 100, 50}, dest, 0), {50, 75, 100, 50}},
        {"fit without area", QarUtils::fitRectToRect({0, 0, 0, 50}, dest, 1), dest},
        {"fit into no area", QarUtils::fitRectToRect({0, 0, 10, 50}, {5, 5, 0, 10}, 3), {5, 5, 0, 10}},
        {"scale to fit", QarUtils::scaleRectToRect({0, 0, 100, 50}, {10, 10, 50, 50}), {10, 22.5, 50, 25}},
        {"scale without area", QarUtils::scaleRectToRect({0, 0, 100, 0}, dest), dest},
        {"proportion keeps large", QarUtils::centerRectInRectProportion({0, 0, 300, 300}, {0, 0, 200, 100}),
         {-50, -100, 300, 300}},
        {"proportion covers", QarUtils::centerRectInRectProportion({0, 0, 100, 50}, {0, 0, 100, 100}),
         {-50, 0, 200, 100}},
        {"centre", QarUtils::centerRectInRect({3, 3, 20, 10}, {0, 0, 100, 50}), {40, 20, 20, 10}},
        {"scale", QarUtils::scaleRect({1, 2, 3, 4}, 2), {2, 4, 6, 8}},
        {"rotate", QarUtils::rotateRect({1, 2, 3, 4}), {1, 2, 4, 3}},
        {"square from point", QarUtils::createRightRectFromPointInRect({13, 4}, {0, 0, 20, 10}), {7, 2, 6, 6}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what << ": " << show(c.result);
}

// The delta argument is both limit and result: a line snaps only when strictly nearer than delta,
// which then shrinks to the new distance. Handing the same delta to another rectangle therefore
// lets only a nearer line win. The offset is newPos - pos, such as 6 - 5 = 1, and minXY and maxXY
// are the rectangle's extent on the other axis.
TEST(QarUtilsGeometry, SnapTriesLowEdgeHighEdgeThenCentre)
{
    struct Case {
        const char *what;
        QRectF rect;
        bool isCenter, isX;
        float pos, deltaIn;
        bool snapped;
        float newPos, offset, delta, minXY, maxXY;
    };
    // A negative height is put in order first: y = 10 with height -4 has its edges at 6 and 10, so
    // position 7 snaps to 6.
    const Case cases[] = {
        // Left edge and centre are both 3 away: the edge, tried first, wins.
        {"tie goes to the edge", {0, 2, 12, 8}, true, true, 3, 5, true, 0, -3, 3, 2, 10},
        {"centre when nearer", {0, 2, 12, 8}, true, true, 5, 5, true, 6, 1, 1, 2, 10},
        {"no centre without the flag", {0, 2, 12, 8}, false, true, 6, 5, false, -1, -1, 5, -1, -1},
        {"high edge", {0, 2, 12, 8}, false, true, 11, 5, true, 12, 1, 1, 2, 10},
        {"vertical axis, negative height", {2, 10, 8, -4}, false, false, 7, 5, true, 6, -1, 1, 2, 10},
        {"exactly the distance away", {0, 0, 10, 10}, false, true, 15, 5, false, -1, -1, 5, -1, -1},
        {"nearer snap kept", {0, 0, 10, 10}, true, true, 1, 0.5f, false, -1, -1, 0.5f, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The outputs start at -1 because a miss must leave them untouched, delta included.
        float delta = c.deltaIn, newPos = -1, minXY = -1, maxXY = -1, offset = -1;
        EXPECT_EQ(QarUtils::isSnapRect(c.rect, c.isCenter, c.isX, c.pos, delta, newPos, minXY, maxXY, offset),
                  c.snapped);
        EXPECT_FLOAT_EQ(newPos, c.newPos);
        EXPECT_FLOAT_EQ(offset, c.offset);
        EXPECT_FLOAT_EQ(delta, c.delta);
        EXPECT_FLOAT_EQ(minXY, c.minXY);
        EXPECT_FLOAT_EQ(maxXY, c.maxXY);
    }
}

TEST(QarUtilsGeometry, FmodIsTotal)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float value, max, expected;
    };
    // The remainder keeps the sign of the value. A value that is infinite or NaN gives 0, and a
    // bound that is zero, negative or NaN returns the value unchanged.
    const Case cases[] = {
        {370, 360, 10},  {-370, 360, -10}, {720, 360, 0},   {-720, 360, 0},    {359.5f, 360, 359.5f},
        // 1e30f is exactly 1000000015047466219876688855040, which leaves 120 over 360.
        {1e30f, 360, 120}, {-1e30f, 360, -120},
        {inf, 360, 0},   {nan, 360, 0},    {370, 0, 370},   {370, -360, 370},  {370, nan, 370},
    };
    for (const Case &c : cases) {
        const float result = QarUtils::fmod(c.value, c.max);
        EXPECT_FLOAT_EQ(result, c.expected) << c.value << " mod " << c.max;
        // False for a NaN bound too, so the range is checked only where a bound applies.
        if (c.max > 0) {
            EXPECT_LT(std::abs(result), c.max);
        }
    }
}

// Whole turns come back as 0, never as -0 (which a field would show as
// "-0.0°"); a value already at -0 is below the bound and stays as it is.
TEST(QarUtilsGeometry, FmodOfWholeTurnsIsPlusZero)
{
    struct Case {
        float value;
        bool negativeZero;
    };
    // The standard fmod keeps the sign of its first argument, so -720 over 360 would give -0
    // there.
    for (const Case c : {Case{-720, false}, Case{-360, false}, Case{360, false}, Case{1080, false},
                         Case{-0.0f, true}}) {
        const float result = QarUtils::fmod(c.value, 360);
        EXPECT_EQ(result, 0.0f) << c.value;
        // -0 compares equal to 0, so only the sign bit tells them apart.
        EXPECT_EQ(std::signbit(result), c.negativeZero) << c.value;
    }
}

TEST(QarUtilsGeometry, PointDistanceIsStrict)
{
    EXPECT_FALSE(QarUtils::testPointDistance({0, 0}, {4, 0}, nullptr, 4));
    // Each axis is compared on its own: this point is about 5.5 away in a straight line, yet 3.9
    // is below 4 on both axes.
    EXPECT_TRUE(QarUtils::testPointDistance({0, 0}, {3.9, -3.9}, nullptr, 4));
    MyAffineTransform shift = MyAffineTransform::empty();
    shift.translate(10, 0);
    // The transform acts on the second point, which moves from (0, 0) to (10, 0) for the
    // comparison.
    EXPECT_TRUE(QarUtils::testPointDistance({10, 0}, {0, 0}, &shift, 1));
    EXPECT_FALSE(QarUtils::testPointDistance({0, 0}, {0, 0}, &shift, 1));
}

// Passing true as the first argument asks for the key alone, so any other modifier held with it
// makes the answer false.
TEST(QarUtilsGeometry, ModifierTestsWithAndWithoutAlone)
{
    using namespace ModifierFlags;
    struct Case {
        quint32 flags;
        bool shift, shiftAlone, control, controlAlone;
    };
    const Case cases[] = {
        {0, false, false, false, false},
        {Shift, true, true, false, false},
        {Shift | Command, true, false, false, false},
        {Control, false, false, true, true},
        {Control | Option, false, false, true, false},
        {Shift | Control, true, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << std::hex << c.flags);
        EXPECT_EQ(QarUtils::isShiftPressed(false, c.flags), c.shift);
        EXPECT_EQ(QarUtils::isShiftPressed(true, c.flags), c.shiftAlone);
        EXPECT_EQ(QarUtils::isControlPressed(false, c.flags), c.control);
        EXPECT_EQ(QarUtils::isControlPressed(true, c.flags), c.controlAlone);
    }
    // Ctrl on the keyboard is the Command flag, Meta the Control flag.
    EXPECT_EQ(ModifierFlags::fromQt(Qt::ControlModifier | Qt::MetaModifier), Command | Control);
}

// A format has three parts, for positive, zero and negative numbers. Only type 1 uses the unit,
// which also sets the decimals: three for inches, two for millimetres or an empty unit, whose
// leading space stays. Types 2 and 9 give no value at all, which is different from an empty
// string.
TEST(QarUtilsGeometry, EditFormatsByType)
{
    struct Case {
        int type;
        QString unit;
        std::optional<QString> format;
    };
    const Case cases[] = {
        {0, QString(), "#,### pt;0 pt; -#,### pt"},
        {1, "mm", "#,##0.00 mm;0.00 mm; -#,##0.00 mm"},
        {1, "", "#,##0.00 ;0.00 ; -#,##0.00 "},
        {1, "in", "#,##0.000 in;0.000 in; -#,##0.000 in"},
        {2, "pt", std::nullopt},
        {4, "pt", "#,##0.0%;0.0%; -#,##0.0%"},
        {5, "pt", QString::fromUtf8("#,##0.0\u00B0;0.0\u00B0; -#,##0.0\u00B0")},
        {6, "pt", "#,##0%;0%; -#,##0%"},
        {9, "pt", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QarUtils::getEditFormat(c.type, c.unit), c.format) << "type " << c.type;

    // The search compares exactly, without tolerance, and a null list counts as not containing the
    // number.
    const QList<double> numbers = {1.5, 2.0};
    EXPECT_TRUE(QarUtils::isArrayExistDoubleNumber(&numbers, 2.0));
    EXPECT_FALSE(QarUtils::isArrayExistDoubleNumber(&numbers, 2.0000001));
    EXPECT_FALSE(QarUtils::isArrayExistDoubleNumber(nullptr, 2.0));
}
