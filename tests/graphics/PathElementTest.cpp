/*
 * Checks how a path element is compared, copied and stored, both as a property dictionary and
 * through a keyed archive. Coordinates pass through float on the way out, so an element comes back
 * unchanged only where its numbers are exact in single precision. Reading starts from zeros and
 * takes over just the entries whose key and value kind both fit.
 */
#include "PathElement.h"

#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"

#include <gtest/gtest.h>

TEST(PathElement, EqualityComparesKindAndPoints)
{
    const PathElement line(PathElement::LineTo, {1, 2});
    EXPECT_TRUE(line.isEqualTo(PathElement(PathElement::LineTo, {1, 2})));
    EXPECT_FALSE(line.isEqualTo(PathElement(PathElement::MoveTo, {1, 2})));
    EXPECT_FALSE(line.isEqualTo(PathElement(PathElement::LineTo, {1, 2.5})));
    // Control points count in the comparison even for a LineTo, which does not draw with them.
    EXPECT_FALSE(line.isEqualTo(PathElement(PathElement::LineTo, {1, 2}, {0, 0}, {0, 1})));
    EXPECT_TRUE(line.copyWithZone()->isEqualTo(line));
}

TEST(PathElement, DictionaryStoresSinglePrecision)
{
    const PathElement curve(PathElement::CurveTo, {0.1, -2}, {3.25, 4}, {1e10, 0.3});
    const PlistDictionary dict = curve.getProperties();
    for (const char *key : {"00", "EL", "X0", "Y0", "X1", "Y1", "X2", "Y2"})
        EXPECT_TRUE(dict.contains(key)) << key;
    EXPECT_EQ(dict.value("EL"), PlistValue::integer(2));
    EXPECT_EQ(dict.value("X0").toReal(), double(0.1f));
    // 0.1 has no exact float, so the stored value must differ from the double.
    EXPECT_NE(dict.value("X0").toReal(), 0.1);

    const auto back = PathElement::initWithProperties(dict);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->element(), 2u);
    EXPECT_EQ(back->point(0), QPointF(double(0.1f), -2));
    EXPECT_EQ(back->point(2), QPointF(double(1e10f), double(0.3f)));
}

TEST(PathElement, ReaderKeepsDefaultsForWrongKinds)
{
    EXPECT_FALSE(PathElement::initWithProperties(PlistValue(PlistArray{})));
    EXPECT_FALSE(PathElement::initWithProperties(PlistValue("EL")));
    // Strings are not converted to numbers: EL "2" leaves the kind at 0 and X0 "1" leaves x at 0,
    // while the real 4 under Y0 is taken.
    const PlistDictionary odd{{"EL", "2"}, {"X0", "1"}, {"Y0", PlistValue::real(4)}, {"X1", PlistArray{}}};
    const auto element = PathElement::initWithProperties(odd);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->element(), 0u);
    EXPECT_EQ(element->point(0), QPointF(0, 4));
    EXPECT_EQ(element->point(1), QPointF(0, 0));

    // Keys that only look like the stored ones land nowhere.
    PlistDictionary nearMisses{{"Y2", PlistValue::real(7)}};
    // The digit must be 0 to 2. '/' comes just before '0' in ASCII and 3 is one past the end, so
    // an unchecked subtraction would reach outside the three points.
    for (const char *key : {"X3", "Y/", "x0", "Z1", "X", "X00", "EL0", "E1", "00"})
        nearMisses.insert(key, PlistValue::real(9));
    const auto missed = PathElement::initWithProperties(nearMisses);
    ASSERT_TRUE(missed);
    EXPECT_EQ(missed->element(), 0u);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(missed->point(i), QPointF(0, 0)) << i;
    EXPECT_EQ(missed->point(2), QPointF(0, 7));
}

TEST(PathElement, KeyedArchiveRoundTrip)
{
    const auto curve = std::make_shared<PathElement>(PathElement::CurveTo, QPointF(0.1, 2), QPointF(3, 4),
                                                     QPointF(5, 6.7));
    const QByteArray data = KeyedArchiver::archivedDataWithRootObject(ArchiveObject(curve));
    bool ok = false;
    const auto back = KeyedUnarchiver::unarchiveObjectWithData(data, &ok).as<PathElement>();
    ASSERT_TRUE(ok);
    ASSERT_TRUE(back);
    // The expected element is rounded through float just as the archive rounds it.
    EXPECT_TRUE(back->isEqualTo(PathElement(PathElement::CurveTo, {double(0.1f), 2}, {3, 4}, {5, double(6.7f)})));
}
