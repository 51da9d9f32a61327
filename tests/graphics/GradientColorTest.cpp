/*
 * Checks how a gradient stop is written to a property dictionary and read back, including
 * dictionaries from older versions and values of the wrong type. The version under "00" decides in
 * which form the colour under "GC" is expected, and the position sits under "GP". A colour or
 * position that can't be read does not make loading fail, whereas a value that is no dictionary
 * does. The last test sends whole gradients through the shared property functions, which find the
 * class by its name.
 */
#include "AppVersion.h"
#include "GradientColor.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <limits>

TEST(GradientColor, WritesColourAndPositionOnlyWhenThereIsOne)
{
    const GradientColor plain;
    // A stop made without arguments writes neither "GC" nor "GP", just the version that later
    // decides how a colour is read.
    EXPECT_EQ(plain.getProperties(), (PlistDictionary{{"00", PlistValue::integer(AppVersion::number())}}));
    EXPECT_EQ(plain.propertiesClassName(), "GradientColor");

    const GradientColor stop = GradientColor::initWithColor(MyColor::redColor(), 0.25f);
    const PlistDictionary dict = stop.getProperties();
    EXPECT_EQ(dict.value("GC"), PlistValue(MyColor::redColor().getProperties()));
    EXPECT_EQ(dict.value("GP"), PlistValue::real(0.25));

    // 0.1f is not exact in binary, so the third stop also shows that the position loses nothing on
    // its way through a real and back.
    for (const GradientColor &original : {plain, stop, GradientColor::initWithColor(std::nullopt, 0.1f)}) {
        const auto back = GradientColor::initWithProperties(original.getProperties());
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, original);
    }
}

TEST(GradientColor, ColourFormDependsOnTheVersionThatWroteIt)
{
    const PlistValue colorDict = MyColor::blueColor().getProperties();
    const QByteArray oldArchive("\x04\x0bstreamtyped\x81\xe8\x03\x84\x01@\x84\x84\x84\x07NSColor", 30);
    struct Case {
        const char *name;
        PlistDictionary dict;
        std::optional<MyColor> color;
        bool logged;
    };
    // The border lies at 20200: from there on the colour is a dictionary, and below it, or with no
    // version, an archive is expected. A colour that fails on the old route is logged, one refused
    // on the current route is not, and a missing "GC" is silent even under 20199.
    const Case cases[] = {
        {"current dictionary", {{"00", 20200}, {"GC", colorDict}, {"GP", 0.5}}, MyColor::blueColor(), false},
        {"old archive", {{"00", 20199}, {"GC", oldArchive}, {"GP", 0.5}}, std::nullopt, true},
        {"no version", {{"GC", oldArchive}, {"GP", 0.5}}, std::nullopt, true},
        {"dictionary under an old version", {{"00", 20199}, {"GC", colorDict}}, std::nullopt, true},
        {"current version, colour refused", {{"00", 20200}, {"GC", "blue"}}, std::nullopt, false},
        {"no colour", {{"00", 20199}}, std::nullopt, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps a message from one case from counting for the next.
        LogCapture log;
        const auto stop = GradientColor::initWithProperties(c.dict);
        ASSERT_TRUE(stop);
        EXPECT_EQ(stop->color(), c.color);
        EXPECT_EQ(!log.messages().isEmpty(), c.logged);
    }
}

TEST(GradientColor, PositionIsReadOnlyWhenItIsAFiniteNumber)
{
    struct Case {
        PlistValue value;
        float position;
    };
    // An integer counts as a number, but the text "0.5" is not converted. Both it and NaN leave
    // the position at 0, and the stop still loads.
    const Case cases[] = {
        {0.75, 0.75f},
        {1, 1},
        {"0.5", 0},
        {PlistValue::real(std::numeric_limits<double>::quiet_NaN()), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.debugString().toStdString());
        const auto stop = GradientColor::initWithProperties(PlistDictionary{{"GP", c.value}});
        ASSERT_TRUE(stop);
        EXPECT_EQ(stop->position(), c.position);
    }
    EXPECT_FALSE(GradientColor::initWithProperties(PlistArray{PlistDictionary{}}));
    EXPECT_FALSE(GradientColor::initWithProperties("GC"));
}

TEST(GradientColor, ComparesPositionsAndColourValues)
{
    const GradientColor a = GradientColor::initWithColor(MyColor::colorWithDeviceRed(0.2f, 0.4f, 0.6f, 1), 0.5f);
    const GradientColor b = GradientColor::initWithColor(MyColor::colorWithDeviceRed(0.2f, 0.4f, 0.6f, 1), 0.5f);
    EXPECT_TRUE(a.isEqual(b));
    GradientColor copy = a;
    EXPECT_EQ(copy, a);
    // Changing the copy must not reach the original, whose colour is compared with b's just below.
    copy.setColor(MyColor::whiteColor());
    EXPECT_NE(copy, a);
    EXPECT_EQ(a.color(), b.color());
    EXPECT_NE(a, GradientColor::initWithColor(a.color(), 0.6f));
    EXPECT_NE(a, GradientColor::initWithColor(std::nullopt, 0.5f));

    const GradientColor notANumber =
        GradientColor::initWithColor(MyColor::redColor(), std::numeric_limits<float>::quiet_NaN());
    // NaN never equals itself, so a stop with such a position differs even from itself. Code that
    // looks for a stop by equality would not find it.
    EXPECT_NE(notANumber, notANumber);
}

TEST(GradientColor, GradientsLoadThroughTheClassRegistry)
{
    const QList<GradientColor> gradient = {GradientColor::initWithColor(MyColor::whiteColor(), 0),
                                           GradientColor::initWithColor(MyColor::colorWithDeviceWhite(0.5f, 1), 0.5f),
                                           GradientColor::initWithColor(MyColor::blackColor(), 1)};
    const PlistArray stored = Properties::arrayToProperties(gradient, QStringLiteral("GradientColor"));
    QList<GradientColor> expected = gradient;
    expected[1].setColor(MyColor::grayColor()); // stored as device RGB
    EXPECT_EQ(Properties::propertyArrayToValues<GradientColor>(stored, QStringLiteral("GradientColor")), expected);

    // The registry picks the class by name and hands back a base pointer, so the cast also proves
    // that a MyColor was made.
    const auto color = std::dynamic_pointer_cast<MyColor>(
        Properties::loadProperties(MyColor::cyanColor().getProperties(), QStringLiteral("MyColor")));
    ASSERT_TRUE(color);
    EXPECT_EQ(*color, MyColor::cyanColor());
}
