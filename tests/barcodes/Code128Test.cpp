/*
 * Tests Code 128 at three levels: the symbol values the encoder chooses, the picture read back as
 * text, and the rectangle computed for the layout. Value tests go through a helper that fills a
 * TBarInfo, encodes it and turns the sequence back into numbers. Picture tests take the frame from
 * the same parameters they render, so a parameter has to be set before the frame is computed.
 */
#include "BarcodeLayout.h"
#include "BarcodeRender.h"
#include "Code128.h"

#include <gtest/gtest.h>

namespace {
// The returned list includes the start and check symbols. The encoder's own count goes out through
// the optional pointer, so that a caller can compare the two.
QList<int> encodedValues(const QString &data, int *count = nullptr)
{
    TBarInfo info;
    info.setData(data);
    QByteArray sequence;
    const int n = Code128::code128Encode(info, sequence);
    if (count)
        *count = n;
    return Code128::symbolValues(sequence);
}

} // namespace

TEST(Code128, CodeSetRunsAndCheckSymbols)
{
    struct Case {
        QString data;
        QList<int> values; // check symbol last, STOP not included
    };
    // The check symbol is the start value plus each later value times its position, modulo 103:
    // for "123456", 105 + 12 + 2*34 + 3*56 = 353, which leaves 44. In "AB12345" the digit run is
    // odd, so the 1 stays a single character (17) before 99 switches to digit pairs.
    const Case cases[] = {
        {QStringLiteral("123456"), {105, 12, 34, 56, 44}},
        {QStringLiteral("1234567"), {105, 12, 34, 56, 100, 23, 44}},
        {QStringLiteral("7"), {105, 100, 23, 45}},
        {QStringLiteral("AB12345"), {104, 33, 34, 17, 99, 23, 45, 7}},
        {QStringLiteral("A12B"), {104, 33, 17, 18, 34, 52}},
        {QStringLiteral("12AB3456"), {104, 17, 18, 33, 34, 99, 34, 56, 41}},
        {QStringLiteral("ab\tc"), {104, 65, 66, 101, 73, 100, 67, 47}},
        {QStringLiteral("\tA"), {103, 73, 33, 36}},
    };
    for (const Case &c : cases) {
        int count = 0;
        EXPECT_EQ(encodedValues(c.data, &count), c.values) << c.data.toStdString();
        EXPECT_EQ(count, c.values.size()) << c.data.toStdString();
    }
}

TEST(Code128, LongTextGetsTheExactWeightedCheckSymbol)
{
    // Letters alone need no switch, so 60 characters give 62 values with start and check. The
    // weighted sum passes 65,535, so a sum kept in 16 bits would end in another check symbol.
    QString data;
    for (int i = 0; i < 60; ++i)
        data.append(QChar(u'A' + (i * 7) % 26));
    const QList<int> values = encodedValues(data);
    ASSERT_EQ(values.size(), 62);
    qint64 sum = 104;
    for (int i = 0; i < 60; ++i)
        sum += qint64(data[i].unicode() - 32) * (i + 1);
    EXPECT_EQ(values.last(), sum % 103);
}

TEST(Code128, DecodesAsEntered)
{
    // Control characters and lower case force switches in both directions. The literal is split
    // after \x02 because d, e and f are hex digits and would be read as part of the escape.
    const QString inputs[] = {
        QStringLiteral("AB12345"),
        QStringLiteral("1234567"),
        QStringLiteral("7"),
        QStringLiteral("12AB3456"),
        QStringLiteral("Hello, World! 2024"),
        QStringLiteral("abc\x01XYZ\x02" "def123456789"),
        QStringLiteral("x1y2z3w4 0000 q"),
    };
    for (const QString &data : inputs) {
        const TBarInfo info = BarcodeRender::params(TBarInfo::Code128, data);
        const QImage image = BarcodeRender::render(info, BarcodeRender::frameFor(info));
        EXPECT_EQ(BarcodeRender::decode(image), data) << data.toStdString();
    }
}

TEST(Code128, LengthLimitAndErrorText)
{
    const QString longest(137, u'5');
    TBarInfo accepted = BarcodeRender::params(TBarInfo::Code128, longest);
    accepted.setBarW(8);
    accepted.setSpaceW(8);
    EXPECT_TRUE(Code128::code128CheckChars(accepted));
    EXPECT_EQ(BarcodeRender::decode(BarcodeRender::render(accepted, BarcodeRender::frameFor(accepted))), longest);

    // Too long, a byte above 137, and data whose code-set switches would
    // overflow the encoded sequence: each shows the error text in the frame.
    QString alternating;
    // These 136 characters pass the length check, but each change between letter and tab costs a
    // switch symbol, 135 in all.
    for (int i = 0; i < 68; ++i)
        alternating += QStringLiteral("a\t");
    const QString rejected[] = {QString(138, u'5'), QStringLiteral("caf\u00e9"), alternating};
    for (const QString &data : rejected) {
        const TBarInfo info = BarcodeRender::params(TBarInfo::Code128, data);
        const QImage image = BarcodeRender::render(info, BarcodeRender::frameFor(info), 72, 0);
        // An empty decode alone would also pass for a blank picture, so the dark pixels are
        // counted too.
        EXPECT_EQ(BarcodeRender::decode(image), QString()) << data.size();
        EXPECT_GT(BarcodeRender::darkPixels(image), 20) << data.size();
    }
    TBarInfo alternatingInfo;
    alternatingInfo.setData(alternating);
    QByteArray sequence;
    // The character check accepts this data; only the encoder finds that it does not fit, and it
    // reports that by returning 0.
    EXPECT_TRUE(Code128::code128CheckChars(alternatingInfo));
    EXPECT_EQ(Code128::code128Encode(alternatingInfo, sequence), 0);
}

TEST(Code128, RectangleOfSymbolAndOfRejectedData)
{
    TBarInfo info;
    info.setData(QStringLiteral("AB12345")); // 8 symbols
    info.setBarW(1);
    info.setSpaceW(1);
    info.setHRT(false);
    BarcodeMetrics metrics;
    Code128::calcCode128Rect(info, 72, metrics);
    // Seven symbols of 11 modules plus the check symbol make 88, and STOP adds 13, hence 101. The
    // 4 is the margin on each side.
    EXPECT_EQ(info.BarRect(), (ShortRect{-4, -4, 72 + 4, 101 + 4}));

    // A symbol for 138 digits would be 71 * 11 + 13 = 794 wide, so a right edge below 200 shows
    // that the rectangle was not sized for one.
    info.setData(QString(138, u'1'));
    Code128::calcCode128Rect(info, 72, metrics);
    EXPECT_GT(info.BarRect().right, 30);
    EXPECT_LT(info.BarRect().right, 200);
}
