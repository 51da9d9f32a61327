/*
 * Tests EAN-13 and the book, serial and music numbers drawn with it, from check characters and
 * hyphenation through title sizing and symbol width to pictures that are read back. The arithmetic
 * is checked by direct calls, while the picture tests go from parameters to a frame, a rendered
 * image and the decoded text. The last test renders on several threads at once and compares the
 * results with pictures made beforehand on one thread.
 */
#include "BarcodeFont.h"
#include "BarcodeRender.h"
#include "Bookland.h"
#include "EAN13.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(EAN13, CheckCharacters)
{
    // Digits are weighted 1, 3, 1, 3 from the left and the check digit fills the sum up to a
    // multiple of ten: 400638133393 sums to 89, so 1.
    EXPECT_EQ(EAN13::checkDigit("400638133393"), 1);
    EXPECT_EQ(EAN13::checkDigit("978030640615"), 7);
    EXPECT_EQ(EAN13::checkDigit("977123456700"), 3);
    // A sum that is already a multiple of ten must give 0, not 10.
    EXPECT_EQ(EAN13::checkDigit("000000000000"), 0);

    struct IsbnCase {
        qint64 row;
        QString digits, formatted;
    };
    // The row selects where the hyphens go; the check character is added here, not passed in. For
    // 080442957 the weights 10 down to 2 give 199, which is 1 modulo 11, so the check value is 10
    // and is written X. Empty digits yield just the check character 0.
    const IsbnCase isbns[] = {
        {1, QStringLiteral("030640615"), QStringLiteral("0-306406-15-2")},
        {0, QStringLiteral("080442957"), QStringLiteral("0-8044295-7-X")},
        {14, QStringLiteral("123456789"), QStringLiteral("123-45-6789-X")},
        {99, QStringLiteral("030640615"), QStringLiteral("0306406152")}, // unknown row: no hyphens
        {1, QString(), QStringLiteral("0")},
    };
    for (const IsbnCase &c : isbns)
        EXPECT_EQ(Bookland::formatISBN(c.row, c.digits), c.formatted);

    // Seven digits are weighted 8 down to 2, modulo 11. 0317847 sums to 120, one short of 121, so
    // 1; 2049363 sums to exactly 121, so 0; 0000006 sums to 12 and needs 10, written X.
    EXPECT_EQ(Bookland::formatISSN(QStringLiteral("0317847")), QStringLiteral("0317-8471"));
    EXPECT_EQ(Bookland::formatISSN(QStringLiteral("2049363")), QStringLiteral("2049-3630"));
    EXPECT_EQ(Bookland::formatISSN(QStringLiteral("0000006")), QStringLiteral("0000-006X"));
}

TEST(EAN13, TitleTakesTheLargestSizeThatFitsWithoutTryingEverySize)
{
    // A stored text size of thousands of points must not cost a measurement
    // of the title at every size on the way down.
    struct Case {
        const char *name;
        std::function<double(int)> widthAt;
        int start;
        double available;
        int expected;
    };
    // Widths need not be proportional to the size. With the fixed part, 10 * 20 + 300 just reaches
    // 500. In the fourth case size 19 is 228 wide but size 20 only 200, so the width even drops as
    // the size grows. A start that fits is returned as it is, never enlarged, and 1 is the floor
    // even when it does not fit.
    const Case cases[] = {
        {"proportional", [](int n) { return 10.0 * n; }, 1000000, 500, 50},
        {"fractional width cut to whole points", [](int n) { return 10.05 * n; }, 100000, 500, 49},
        {"fixed part", [](int n) { return 10.0 * n + 300; }, 100000, 500, 20},
        {"wider at small sizes", [](int n) { return n < 20 ? 12.0 * n : 10.0 * n; }, 100000, 230, 23},
        {"start fits", [](int n) { return 10.0 * n; }, 12, 500, 12},
        {"nothing fits", [](int n) { return 10.0 * n; }, 100000, 5, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int measured = 0;
        // Wraps the width function to count its calls; stepping down one size at a time from
        // 1000000 would need nearly a million.
        const auto counted = [&](int size) {
            ++measured;
            return c.widthAt(size);
        };
        EXPECT_EQ(Bookland::titleSize(counted, c.start, c.available), c.expected);
        EXPECT_LT(measured, 64);
    }
}

TEST(EAN13, WidthCountsModulesOfSymbolAndAddOns)
{
    struct Case {
        QString data;
        int modules;
    };
    // The data length decides the add-on: 12 digits have none, 14 carry two and 17 carry five. At
    // 2 units a module the plain symbol is 2 * 95 = 190 wide, and the margins of 4 on both sides
    // make 198.
    const Case cases[] = {{QStringLiteral("400638133393"), 95},
                          {QStringLiteral("40063813339312"), 95 + 32},
                          {QStringLiteral("40063813339312345"), 95 + 57}};
    for (const Case &c : cases) {
        TBarInfo info;
        info.setType(TBarInfo::EAN13);
        info.setData(c.data);
        info.setBarW(2);
        info.setSpaceW(2);
        info.setHRT(false);
        EAN13::calcEANRect(info, 72, BarcodeMetrics());
        EXPECT_EQ(info.BarRect().right - info.BarRect().left, 2 * c.modules + 8) << c.data.toStdString();
    }
}

TEST(EAN13, SymbolsDecodeAsEntered)
{
    struct Case {
        qint64 type;
        QString data, decoded;
    };
    // ISBN, ISSN and ISMN are entered without prefix and check digit. The drawing supplies 978,
    // 977 or 9790, so 23012345 reads back as 9790230123457.
    const Case cases[] = {
        {TBarInfo::EAN13, QStringLiteral("400638133393"), QStringLiteral("4006381333931")},
        {TBarInfo::EAN13, QStringLiteral("40063813339312"), QStringLiteral("4006381333931\n12")},
        {TBarInfo::EAN13, QStringLiteral("40063813339352"), QStringLiteral("4006381333931\n52")},
        {TBarInfo::EAN13, QStringLiteral("40063813339351234"), QStringLiteral("4006381333931\n51234")},
        {TBarInfo::ISBN, QStringLiteral("030640615"), QStringLiteral("9780306406157")},
        {TBarInfo::ISSN, QStringLiteral("123456700"), QStringLiteral("9771234567003")},
        {TBarInfo::ISMN, QStringLiteral("23012345"), QStringLiteral("9790230123457")},
    };
    for (const Case &c : cases) {
        const TBarInfo info = BarcodeRender::params(c.type, c.data);
        const QImage image = BarcodeRender::render(info, BarcodeRender::frameFor(info));
        // The reader is told to look for two-digit and five-digit add-ons as well, since it
        // reports them as symbols of their own.
        const QString decoded = BarcodeRender::decode(
            image, {QStringLiteral("-Sean2.enable"), QStringLiteral("-Sean5.enable")});
        // Sorting both sides keeps the comparison independent of the order in which the symbol and
        // its add-on are reported.
        QStringList lines = decoded.split(u'\n');
        lines.sort();
        QStringList expected = c.decoded.split(u'\n');
        expected.sort();
        EXPECT_EQ(lines, expected) << c.data.toStdString();
    }
}

TEST(EAN13, RejectedDataShowsTheErrorText)
{
    // One case has a letter among the digits; the others have a wrong number of digits, such as
    // nine for an ISMN where eight are accepted above.
    const struct {
        qint64 type;
        QString data;
    } cases[] = {{TBarInfo::EAN13, QStringLiteral("40063A133393")},
                 {TBarInfo::ISBN, QStringLiteral("12345")},
                 {TBarInfo::ISSN, QStringLiteral("1234")},
                 {TBarInfo::ISMN, QStringLiteral("123456789")}};
    for (const auto &c : cases) {
        const TBarInfo info = BarcodeRender::params(c.type, c.data);
        const QImage image = BarcodeRender::render(info, BarcodeRender::frameFor(info), 72, 0);
        EXPECT_EQ(BarcodeRender::decode(image), QString());
        EXPECT_GT(BarcodeRender::darkPixels(image), 20) << c.data.toStdString();
    }
}

TEST(EAN13, DrawingsOnSeveralThreadsKeepTheirOwnMetrics)
{
    // Different fonts give different text gaps; each drawing must use its own.
    TBarInfo small = BarcodeRender::params(TBarInfo::EAN13, QStringLiteral("40063813339312"));
    TBarInfo large = small;
    large.setFont(BarcodeFont::labelFont(24));
    // Rendered before any thread starts, so these pictures cannot be affected by a drawing running
    // alongside.
    const QImage expected[2] = {BarcodeRender::render(small, BarcodeRender::frameFor(small), 144),
                                BarcodeRender::render(large, BarcodeRender::frameFor(large), 144)};
    QImage results[8];
    std::vector<std::thread> threads;
    // Small and large fonts alternate between threads, so metrics shared between drawings could
    // show up as a wrong gap. The index is captured by value because the loop goes on changing it
    // while threads run.
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&, i] {
            const TBarInfo &info = i % 2 ? large : small;
            // Repeating gives the drawings more chance to overlap. Each thread writes only its own
            // slot, so the array needs no lock.
            for (int round = 0; round < 5; ++round)
                results[i] = BarcodeRender::render(info, BarcodeRender::frameFor(info), 144);
        });
    }
    // The results may be read only after all threads have ended.
    for (std::thread &thread : threads)
        thread.join();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(results[i], expected[i % 2]) << i;
}
