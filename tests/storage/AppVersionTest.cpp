/*
 * Checks that a dotted version string becomes one integer with two decimal digits for each later
 * part, and that the program's own number follows from its own string.
 */
#include "AppVersion.h"

#include <gtest/gtest.h>

namespace {
struct VersionCase {
    const char *shortVersion; // nullptr: no version string at all
    qint64 number;
};

class AppVersionTable : public ::testing::TestWithParam<VersionCase> {};

TEST_P(AppVersionTable, TurnsTheShortVersionIntoBase100Digits)
{
    const VersionCase c = GetParam();
    const QString version = c.shortVersion ? QString::fromLatin1(c.shortVersion) : QString();
    EXPECT_EQ(AppVersion::numberFromString(version), c.number) << (c.shortVersion ? c.shortVersion : "(none)");
}

// Short versions are filled up to three parts: 2.6 goes from 2 to 206 to 20600. A fourth part
// lengthens the number. In 2.100 the skipped part uses up a place without shifting, so 2 is filled
// just once, to 200.
INSTANTIATE_TEST_SUITE_P(Versions, AppVersionTable,
                         ::testing::Values(VersionCase{"2.6", 20600}, VersionCase{"2.6.0", 20600},
                                           VersionCase{"2.6.1", 20601}, VersionCase{"2.10", 21000},
                                           // A part of three characters is skipped but still counts.
                                           VersionCase{"2.100", 200}, VersionCase{"3", 30000},
                                           VersionCase{"10.15", 101500}, VersionCase{"2.6.1.4", 2060104},
                                           VersionCase{"2.6b", 20600}, VersionCase{"", 0},
                                           VersionCase{nullptr, 0}));

TEST(AppVersion, NumberIsStableAndMatchesTheShortString)
{
    const QString version = AppVersion::shortString();
    // A null string has a fallback of its own here, because numberFromString() gives 0 for it, as
    // the table shows.
    const qint64 expected = version.isNull() ? 4096 : AppVersion::numberFromString(version);
    EXPECT_EQ(AppVersion::number(), expected);
    EXPECT_EQ(AppVersion::number(), expected);
}
} // namespace
