#include "Measuring.h"

#include <QLocale>

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

// Switches the C library's numbers to German, compiling the locale into a
// temporary folder when the system has none installed. False when neither works.
bool setGermanNumericLocale()
{
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        return true;
    const QString dir = TestSupport::makeTempDir();
    if (TestSupport::runProgram("localedef", {"-i", "de_DE", "-f", "UTF-8", dir + "/de_DE.UTF-8"}) != 0)
        return false;
    qputenv("LOCPATH", dir.toLocal8Bit());
    const bool ok = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    qunsetenv("LOCPATH");
    return ok;
}

} // namespace

TEST(Measuring, LengthStringsInPoints)
{
    struct Case {
        const char *text;
        float points;
    };
    const Case cases[] = {
        {"1 in", 72.0f},
        {"25.4 mm", 72.0f},
        {"2 pc", 24.0f},
        {"10 pt", 10.0f},
        {"10", 10.0f},
        {"2.54 cm", 72.0f},
        {"3.5 Inches", 252.0f},
        {"1 MM", 72.0f / 25.4f},          // case is ignored
        {"1 Mellimeters", 72.0f / 25.4f}, // the one long millimetre word
        {"1 millimeters", 1.0f},          // any other is no unit: points
        {"1 furlong", 1.0f},
        {"12mm", 12.0f},                  // no space: no unit word
        {"12 mm ", 12.0f},                // the last word is empty
        {"12  mm", 12.0f * 72.0f / 25.4f},
        {"mm 12", 0.0f},                  // no leading number
        {"", 0.0f},
        {"   7.5 pt", 7.5f},              // leading white space skipped
        {"-2 in", -144.0f},
        {".5 in", 36.0f},
        {"1e1 pt", 10.0f},
        {"1e pt", 1.0f},                  // reading stops before an exponent without digits
        {"0x10 pt", 0.0f},                // no hexadecimal forms
        {"1,5 in", 72.0f},                // the comma ends the number
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(Measuring::S2Points(QString::fromUtf8(c.text)), c.points);
    }
}

TEST(Measuring, StringUnitAndValue)
{
    EXPECT_EQ(Measuring::getStringUnit("12"), Measuring::Points);
    EXPECT_EQ(Measuring::getStringUnit("12 parsecs"), Measuring::Unknown);
    EXPECT_EQ(Measuring::getStringUnit("12 cm"), Measuring::Centimetres);
    EXPECT_FLOAT_EQ(Measuring::getStringValue("12.5 cm"), 12.5f);
    EXPECT_FALSE(Measuring::isStringHasUnits("5"));
    EXPECT_TRUE(Measuring::isStringHasUnits("5 mm"));
    EXPECT_FALSE(Measuring::isStringHasUnits("5 parsecs"));
    EXPECT_TRUE(Measuring::testUnitName("Mellimeters"));
    EXPECT_TRUE(Measuring::testUnitName(" Pic as "));
    EXPECT_FALSE(Measuring::testUnitName("millimetres"));
}

TEST(Measuring, ConversionsRoundThroughSinglePrecision)
{
    // A bare number and a number taken as a string agree.
    EXPECT_FLOAT_EQ(Measuring::N2Points(10), 10.0f);
    EXPECT_FLOAT_EQ(Measuring::N2Points(0.1), 0.1f);
    EXPECT_EQ(Measuring::Point2Unit(Measuring::Millimetres, 72.0f), float(72.0 * 1.0 / (72.0 / 25.4)));
    EXPECT_EQ(Measuring::Unit2Point(Measuring::Millimetres, 1.0f), float(72.0 / 25.4));
    EXPECT_FLOAT_EQ(Measuring::Point2Unit("in", 36.0f), 0.5f);
    EXPECT_FLOAT_EQ(Measuring::Unit2Point("Picas", 2.0f), 24.0f);
    EXPECT_FLOAT_EQ(Measuring::Inch2Unit("cm", 1.0f), 2.54f);
    EXPECT_FLOAT_EQ(Measuring::Unit2Inch(Measuring::Centimetres, 2.54f), 1.0f);
    EXPECT_FLOAT_EQ(Measuring::Inch2Unit("bogus", 1.0f), 72.0f); // unknown word: points
    // Unknown codes convert as points and return the value unchanged.
    for (qint32 code : {0, 1, 6, -3}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Measuring::Point2Unit(code, 12.34f), 12.34f);
        EXPECT_EQ(Measuring::Unit2Point(code, 12.34f), 12.34f);
        EXPECT_EQ(Measuring::getUnitStringShort(code), "pt");
        EXPECT_EQ(Measuring::getUnitStringLong(code), "Points");
    }

    Measuring m;
    EXPECT_EQ(m.getPoints(), 0.0f);
    m.setValue(Measuring::Inches, 1.0f);
    EXPECT_DOUBLE_EQ(m.getDiv(0), 72.0); // code 0 stands for the held unit
    EXPECT_FLOAT_EQ(m.getMelimetrs(), 25.4f);
    EXPECT_FLOAT_EQ(m.getPicas(), 6.0f);
    EXPECT_FLOAT_EQ(m.getValue(Measuring::Centimetres), 2.54f);
    EXPECT_FLOAT_EQ(m.getValue(42), 72.0f);
}

TEST(Measuring, NamesAndNextUnit)
{
    const Measuring m;
    const qint32 next[][2] = {{1, 2}, {2, 3}, {4, 5}, {5, 1}, {0, 1}, {-1, 0}, {6, 1}, {INT32_MAX, 1}};
    for (const auto &n : next)
        EXPECT_EQ(m.getNextUnit(n[0]), n[1]) << n[0];

    EXPECT_EQ(m.getUnitName(Measuring::Millimetres, true), "Mellimeters");
    EXPECT_EQ(m.getUnitName(Measuring::Picas, false), "pc");
    EXPECT_EQ(Measuring::getUnitFullName("MM"), "Mellimeters");
    EXPECT_EQ(Measuring::getUnitShortName("Inches"), "in");
    EXPECT_EQ(Measuring::getUnitShortName("yards"), "pt");
    EXPECT_EQ(Measuring::getNextUnitFullName("cm"), "Picas");
    EXPECT_EQ(Measuring::getNextUnitFullName("pc"), "Points");
    EXPECT_EQ(Measuring::getNextUnitFullName("yards"), "Points");
}

TEST(Measuring, StepperIncrements)
{
    for (const char *fine : {"in", "inch", "mm", "cm"})
        EXPECT_FLOAT_EQ(Measuring::getIncriment(fine), 0.1f) << fine;
    for (const char *coarse : {"pt", "pc", "Inches", "MM", ""})
        EXPECT_FLOAT_EQ(Measuring::getIncriment(coarse), 1.0f) << coarse;
}

// A German locale writes "25,4"; catalogues write "25.4" and must read the
// same whatever the user's locale is.
TEST(Measuring, ParsingIgnoresTheLocale)
{
    const QLocale previousDefault;
    const std::string previousNumeric = std::setlocale(LC_NUMERIC, nullptr);
    QLocale::setDefault(QLocale(QLocale::German));
    const bool german = setGermanNumericLocale();
    if (german) {
        EXPECT_EQ(std::strtof("25.4", nullptr), 25.0f); // the locale really is in force
    }

    EXPECT_FLOAT_EQ(Measuring::S2Points("25.4 mm"), 72.0f);
    EXPECT_FLOAT_EQ(Measuring::S2Points("25,4 mm"), 25.0f * 72.0f / 25.4f);
    EXPECT_FLOAT_EQ(Measuring::N2Points(2.5), 2.5f);

    std::setlocale(LC_NUMERIC, previousNumeric.c_str());
    QLocale::setDefault(previousDefault);
    if (!german)
        GTEST_LOG_(INFO) << "no German C locale; only Qt's default locale was German";
}
