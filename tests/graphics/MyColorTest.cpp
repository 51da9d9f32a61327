/*
 * Exercises MyColor through its public calls: reading from and writing to a property dictionary,
 * component setters, equality, conversion from QColor, and use as the current fill or stroke.
 * Component checks go through expectComponents, which fetches all four values with one getRed call
 * and compares them exactly, so expected values are floats, not rounded decimals. The tests build
 * their own colours and can run in any order. Only the last one needs a painter, wrapped in a
 * GraphicsContext that a scope object makes current.
 */
#include "AppVersion.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "MyColor.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
struct Rgba {
    float red, green, blue, alpha;
};

// The struct starts uninitialised, so this relies on getRed writing all four references, for grey
// and mixed colours too.
Rgba componentsOf(const MyColor &color)
{
    Rgba c;
    color.getRed(c.red, c.green, c.blue, c.alpha);
    return c;
}

// Uses EXPECT so that one run reports every component that differs. Failures point at these lines,
// so looping callers add a SCOPED_TRACE to name the case.
void expectComponents(const MyColor &color, Rgba expected)
{
    const Rgba c = componentsOf(color);
    EXPECT_EQ(c.red, expected.red);
    EXPECT_EQ(c.green, expected.green);
    EXPECT_EQ(c.blue, expected.blue);
    EXPECT_EQ(c.alpha, expected.alpha);
}
} // namespace

TEST(MyColor, ReadsDictionariesWithDefaultsForWhatIsMissingOrNotANumber)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char *name;
        PlistDictionary dict;
        Rgba expected;
    };
    // A missing colour component reads as 0 but a missing alpha as 1. A value of the wrong type
    // counts as missing: the string "1" under RD gives 0, not 1. Finite numbers are clamped, so
    // 7.0 becomes 1 and -2.0 becomes 0, while NaN falls back to the default.
    const Case cases[] = {
        {"only the version", {{"00", 20200}}, {0, 0, 0, 1}},
        {"empty", {}, {0, 0, 0, 1}},
        {"no alpha", {{"RD", 0.25}, {"GR", 0.5}, {"BL", 1.0}}, {0.25f, 0.5f, 1, 1}},
        {"string under RD", {{"RD", "1"}, {"GR", 0.5}, {"AL", 0.5}}, {0, 0.5f, 0, 0.5f}},
        {"integers and bools", {{"RD", 1}, {"GR", true}, {"BL", 0}, {"AL", 0}}, {1, 1, 0, 0}},
        {"single precision", {{"RD", 0.1}, {"AL", 0.3}}, {0.1f, 0, 0, 0.3f}},
        {"out of range", {{"RD", 7.0}, {"GR", -2.0}}, {1, 0, 0, 1}},
        {"not finite", {{"RD", nan}, {"AL", PlistValue::real(INFINITY)}}, {0, 0, 0, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto color = MyColor::initWithProperties(c.dict);
        // The result is dereferenced below, so a refused dictionary has to end the test here.
        ASSERT_TRUE(color);
        EXPECT_EQ(color->colorSpace(), MyColor::ColorSpace::DeviceRGB);
        EXPECT_FALSE(color->isMixed());
        expectComponents(*color, c.expected);
    }

    // A value that is not a dictionary gives no colour at all, unlike the empty dictionary, which
    // gives opaque black.
    for (const PlistValue &refused : {PlistValue(PlistArray{0.5, 0.5}), PlistValue("RD"), PlistValue()})
        EXPECT_FALSE(MyColor::initWithProperties(refused)) << refused.debugString().toStdString();
}

TEST(MyColor, WritesAllFourComponentsAndTheVersion)
{
    // Zero alpha must be written out: if AL were left out, reading would turn it into 1.
    const PlistDictionary dict = MyColor::darkGrayColor().colorWithAlphaComponent(0).getProperties();
    EXPECT_EQ(dict.value("00"), PlistValue::integer(AppVersion::number()));
    EXPECT_EQ(dict.value("RD"), PlistValue::real(0.333f));
    EXPECT_EQ(dict.value("GR"), PlistValue::real(0.333f));
    EXPECT_EQ(dict.value("BL"), PlistValue::real(0.333f));
    EXPECT_EQ(dict.value("AL"), PlistValue::real(0.0));
    EXPECT_EQ(MyColor::lightGrayColor().propertiesClassName(), "MyColor");

    // The four floats survive the round trip exactly, but the calibrated space does not: the
    // colour comes back as device RGB.
    const auto back = MyColor::initWithProperties(MyColor::colorWithCalibratedRed(0.1f, 0.2f, 0.3f, 0.4f).getProperties());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, MyColor::colorWithDeviceRed(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST(MyColor, GreyAnswersRgbComponentsWithoutChangingWhatItHolds)
{
    const MyColor grey = MyColor::colorWithDeviceWhite(0.5f, 1);
    // Taken before the RGB reads, so that the later comparison catches a grey converted in place.
    const MyColor before = grey;
    const PlistDictionary dict = grey.getProperties();
    EXPECT_EQ(dict.value("RD"), PlistValue::real(0.5));
    EXPECT_EQ(dict.value("GR"), PlistValue::real(0.5));
    EXPECT_EQ(dict.value("BL"), PlistValue::real(0.5));
    expectComponents(grey, {0.5f, 0.5f, 0.5f, 1});
    EXPECT_EQ(grey, before);
    EXPECT_EQ(grey.colorSpaceName(), "NSDeviceWhiteColorSpace");
    EXPECT_NE(grey, MyColor::grayColor());
}

TEST(MyColor, ComponentSettersChangeTheComponent)
{
    MyColor red = MyColor::redColor();
    red.setRedComponent(0.7f);
    red.setBlueComponent(0.25f);
    expectComponents(red, {0.7f, 0, 0.25f, 1});
    EXPECT_EQ(red.colorSpace(), MyColor::ColorSpace::DeviceRGB);

    MyColor calibrated = MyColor::colorWithCalibratedRed(0, 0, 0, 1);
    calibrated.setGreenComponent(0.5f);
    EXPECT_EQ(calibrated, MyColor::colorWithCalibratedRed(0, 0.5f, 0, 1));

    // Alpha keeps a grey grey; a colour component makes it device RGB.
    MyColor grey = MyColor::colorWithDeviceWhite(0.5f, 1);
    grey.setAlphaComponent(0.5f);
    EXPECT_EQ(grey, MyColor::colorWithDeviceWhite(0.5f, 0.5f));
    // The white level 0.5 spreads to green and blue before red is replaced, and the alpha set
    // above stays, giving (1, 0.5, 0.5, 0.5).
    grey.setRedComponent(1);
    EXPECT_EQ(grey, MyColor::colorWithDeviceRed(1, 0.5f, 0.5f, 0.5f));

    MyColor none;
    EXPECT_FALSE(none.hasColor());
    EXPECT_EQ(none.alphaComponent(), 0);
    // Setting a component on an empty colour starts from opaque black, although its alpha read as
    // 0 just before.
    none.setGreenComponent(1);
    EXPECT_EQ(none, MyColor::greenColor());

    MyColor mixed = MyColor::mixedColor();
    // Mixed already has alpha 0.5, so it is the act of setting, not a changed value, that clears
    // the marker.
    mixed.setAlphaComponent(0.5f);
    EXPECT_FALSE(mixed.isMixed());
}

TEST(MyColor, ComparesValuesAndKeepsTheMixedMarkerApart)
{
    EXPECT_EQ(MyColor::blackColor(), MyColor::colorWithDeviceRed(0, 0, 0, 1));
    EXPECT_TRUE(MyColor::cyanColor().isEqualTo(MyColor::colorWithDeviceRed(0, 1, 1, 1)));
    // The components match; the colour space alone makes these unequal.
    EXPECT_NE(MyColor::blackColor(), MyColor::colorWithCalibratedRed(0, 0, 0, 1));
    EXPECT_NE(MyColor::yellowColor(), MyColor::colorWithDeviceRed(1, 1, 0.01f, 1));
    EXPECT_NE(MyColor(), MyColor::clearColor());

    const MyColor mixed = MyColor::mixedColor();
    const MyColor halfBlack = MyColor::colorWithDeviceRed(0, 0, 0, 0.5f);
    EXPECT_TRUE(mixed.isMixed());
    EXPECT_FALSE(halfBlack.isMixed());
    expectComponents(mixed, {0, 0, 0, 0.5f});
    EXPECT_NE(mixed, halfBlack);
    EXPECT_EQ(MyColor(mixed), MyColor::mixedColor());
    // The marker is not written, so a saved mixed colour reads back as plain half-transparent
    // black.
    EXPECT_EQ(mixed.getProperties(), halfBlack.getProperties());
}

TEST(MyColor, ConvertsPlatformColours)
{
    EXPECT_FALSE(MyColor::initTColor(QVariant()));
    // A null variant gives no colour, but one holding something other than a colour gives black;
    // the text "red" is not looked up as a name.
    const auto notAColour = MyColor::initTColor(QVariant(QStringLiteral("red")));
    ASSERT_TRUE(notAColour);
    EXPECT_EQ(*notAColour, MyColor::blackColor());
    const auto generic = MyColor::initTColor(QVariant::fromValue(QColor::fromRgbF(1, 0, 0, 0)));
    ASSERT_TRUE(generic);
    EXPECT_EQ(generic->colorSpaceName(), "NSCustomColorSpace");
    expectComponents(*generic, {1, 0, 0, 0});

    MyColor color = MyColor::initWithTColor(QColor(Qt::blue));
    EXPECT_EQ(color, MyColor::blueColor());
    color.setTColor(QColor());
    EXPECT_FALSE(color.hasColor());
    EXPECT_FALSE(color.color().isValid());

    EXPECT_EQ(ColorExtra::colorFromHue(0, 1, 1, 1), QColor::fromRgbF(1, 0, 0, 1));
    // QColor equality also compares the colour specification, so the HSV input must come back as
    // RGB. Hue 1/3 is 120 degrees, pure green.
    EXPECT_EQ(ColorExtra::colorFromColor(QColor::fromHsvF(1.0f / 3, 1, 1, 0.5f)), QColor::fromRgbF(0, 1, 0, 0.5f));
    EXPECT_TRUE(MyColor::knobColor().hasColor());
}

TEST(MyColor, MakesItselfTheCurrentFillOrStrokeColour)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    QPainter painter(&image);
    // The unusual width shows later that setStroke replaces the pen's colour and keeps its width.
    painter.setPen(QPen(Qt::black, 3));
    GraphicsContext context(&painter, false);
    // No scope has been opened yet, so this call only has to return without harm.
    MyColor::redColor().set();
    {
        // The context is current only while this object lives, so the checks stay inside the
        // block.
        GraphicsContextScope scope(&context);
        MyColor::redColor().setFill();
        MyColor::blueColor().setStroke();
        EXPECT_EQ(context.fillColor(), QColor(Qt::red));
        EXPECT_EQ(context.strokeColor(), QColor(Qt::blue));
        EXPECT_EQ(painter.pen().widthF(), 3);
        MyColor::greenColor().set();
        EXPECT_EQ(painter.brush().color(), QColor(Qt::green));
        EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
    }
    painter.end();
}
