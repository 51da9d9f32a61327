#include "PlistValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <type_traits>
#include <utility>

TEST(PlistValue, NumbersConvertAsStoredDictionariesExpect)
{
    struct Case {
        PlistValue value;
        qint64 integer;
        double real;
        bool boolean;
    };
    const Case cases[] = {
        {PlistValue(true), 1, 1.0, true},
        {PlistValue(qint64(-7)), -7, -7.0, true},
        {PlistValue(2.9), 2, 2.9, true},
        {PlistValue(-2.9), -2, -2.9, true},
        {PlistValue(0.0), 0, 0.0, false},
        {PlistValue(1e300), std::numeric_limits<qint64>::max(), 1e300, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.debugString().toStdString());
        EXPECT_TRUE(c.value.isNumber());
        EXPECT_EQ(c.value.toInteger(), c.integer);
        EXPECT_DOUBLE_EQ(c.value.toReal(), c.real);
        EXPECT_EQ(c.value.toBool(), c.boolean);
    }
    EXPECT_FALSE(PlistValue("1").isNumber());
    EXPECT_EQ(PlistValue("1").toInteger(5), 5);
}

TEST(PlistValue, ContainersAreSharedUntilWritten)
{
    PlistValue a = PlistDictionary{{"k", 1}};
    PlistValue b = a;
    b.insert("k", 2);
    EXPECT_EQ(a.value("k").toInteger(), 1);
    EXPECT_EQ(b.value("k").toInteger(), 2);
    EXPECT_TRUE(a.value("missing").isNull());
    EXPECT_NE(PlistValue(1), PlistValue(1.0));
    EXPECT_EQ(PlistValue(PlistArray{1, "x"}), PlistValue(PlistArray{1, "x"}));
}

// Walkers of shared trees know a container by sharedContainer(): copies share
// it until one is written to, and empty containers still have one.
TEST(PlistValue, SharedContainerFollowsCopiesAndWrites)
{
    PlistValue a = PlistArray{1, 2};
    PlistValue b = a;
    EXPECT_EQ(a.sharedContainer(), b.sharedContainer());
    b.array().append(3);
    EXPECT_NE(a.sharedContainer(), b.sharedContainer());
    EXPECT_EQ(a.toArray().size(), 2);

    const PlistValue d = PlistDictionary{{"k", 1}};
    EXPECT_EQ(PlistValue(d).sharedContainer(), d.sharedContainer());
    EXPECT_NE(PlistValue(PlistDictionary{{"k", 1}}).sharedContainer(), d.sharedContainer());

    // An empty container first in another is still told apart from it.
    const PlistValue outer = PlistArray{PlistArray(), PlistDictionary()};
    const PlistValue &emptyArray = outer.toArray()[0];
    const PlistValue &emptyDictionary = outer.toArray()[1];
    EXPECT_NE(emptyArray.sharedContainer(), nullptr);
    EXPECT_NE(emptyDictionary.sharedContainer(), nullptr);
    EXPECT_NE(emptyArray.sharedContainer(), emptyDictionary.sharedContainer());
    EXPECT_NE(emptyArray.sharedContainer(), outer.sharedContainer());
    EXPECT_EQ(PlistValue("text").sharedContainer(), nullptr);
}

// Equality is an equivalence, so a value read twice equals itself: every NaN
// equals every NaN, and the two zeros compare equal as numbers do.
TEST(PlistValue, EqualityIsReflexiveForReals)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const PlistValue a = PlistArray{PlistValue::real(nan), PlistDictionary{{"k", PlistValue::real(-nan)}}};
    const PlistValue b = PlistArray{PlistValue::real(nan), PlistDictionary{{"k", PlistValue::real(nan)}}};
    EXPECT_EQ(a, a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(PlistValue::real(-0.0), PlistValue::real(0.0));
    EXPECT_NE(PlistValue::real(nan), PlistValue::real(0.0));
    EXPECT_NE(PlistValue::real(nan), PlistValue::integer(0));
}

// A loop over value(key).toArray() must not read a container that went with
// the temporary value: a temporary hands out its containers by value.
TEST(PlistValue, TemporariesHandOutTheirContainersByValue)
{
    static_assert(!std::is_reference_v<decltype(std::declval<PlistValue>().toArray())>);
    static_assert(!std::is_reference_v<decltype(std::declval<const PlistValue>().toDictionary())>);
    static_assert(std::is_reference_v<decltype(std::declval<const PlistValue &>().toArray())>);
    const PlistDictionary holder{{QStringLiteral("list"), PlistArray{1, 2, 3}}};
    qint64 sum = 0;
    for (const PlistValue &item : PlistValue(holder).value(QStringLiteral("list")).toArray())
        sum += item.toInteger();
    EXPECT_EQ(sum, 6);
}
