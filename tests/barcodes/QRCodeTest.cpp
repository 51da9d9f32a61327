#include "BarcodeRender.h"
#include "QRSymbol.h"

#include <gtest/gtest.h>

namespace {
TBarInfo qrParams(const QString &data, qint64 level)
{
    TBarInfo info;
    info.setType(TBarInfo::QRCode);
    info.setData(data);
    info.setErrorLevel(level);
    return info;
}
} // namespace

TEST(QRCode, ModulesLandWhereTheEncoderPutsThem)
{
    const QString data = QStringLiteral("https://example.org/x"); // 25 modules at level L
    const auto symbol = QRSymbol::encodeQRString(data.toUtf8(), 0);
    ASSERT_TRUE(symbol);
    ASSERT_EQ(symbol->width(), 25);

    // 100 points at 10 pixels a point: modules of 3.84 points from (2, 2).
    const QImage image = BarcodeRender::render(qrParams(data, 0), QRectF(0, 0, 100, 100), 720, 0);
    int mismatches = 0;
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 25; ++column) {
            const int x = int((2 + (column + 0.5) * 3.84) * 10);
            const int y = int((2 + (row + 0.5) * 3.84) * 10);
            const bool dark = qGray(image.pixel(x, y)) < 128;
            mismatches += dark != symbol->isDark(row, column) ? 1 : 0;
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Nothing outside the symbol's square.
    EXPECT_EQ(BarcodeRender::darkPixels(image.copy(0, 0, 1000, 19)), 0);
    EXPECT_EQ(BarcodeRender::darkPixels(image.copy(0, 0, 19, 1000)), 0);
    EXPECT_EQ(BarcodeRender::darkPixels(image.copy(981, 0, 19, 1000)), 0);
}

TEST(QRCode, DecodesAtEveryLevel)
{
    const QString inputs[] = {QStringLiteral("Hello World"), QStringLiteral("MiXeD case: abc ABC 123"),
                              QStringLiteral("Gr\u00fc\u00dfe aus Tessaly")};
    for (qint64 level = 0; level < 4; ++level) {
        for (const QString &data : inputs) {
            const QImage image = BarcodeRender::render(qrParams(data, level), QRectF(0, 0, 144, 144), 300, 18);
            // Binary output: zbar's own guess of the character set is not ours to test.
            const QString decoded = BarcodeRender::decode(image, {QStringLiteral("--set"), QStringLiteral("qrcode.binary=1")});
            EXPECT_EQ(decoded, data) << level << " " << data.toStdString();
        }
    }
}

// Runs of digits and capitals are coded in their compact modes, so the
// symbol is no larger than the data needs; a NUL is data like any other byte.
TEST(QRCode, SymbolIsTheSmallestThatHoldsTheData)
{
    const QString digits50 = QString::fromLatin1("0123456789").repeated(5);
    const QString capitals45 = QStringLiteral("HTTPS://EXAMPLE.ORG/TESSALY/LABELS/DISC-COVER");
    const QString nul = QString(QChar(0));
    const struct {
        const char *name;
        QString data;
        int level;
        int width;
    } cases[] = {
        {"50 digits at L: numeric mode, version 2", digits50, 0, 25},
        {"50 digits at H: numeric mode, version 3", digits50, 3, 29},
        {"45 capitals at L: alphanumeric mode, version 2", capitals45, 0, 25},
        {"lower case stays in 8-bit mode", QStringLiteral("https://example.org/x"), 0, 25},
        {"60 digits and a NUL: numeric then 8-bit, version 2", digits50 + digits50.left(10) + nul + QStringLiteral("ABC"), 0, 25},
        {"NULs between letters", QStringLiteral("A") + nul + QStringLiteral("B") + nul, 1, 21},
        {"a NUL, capitals, digits: 8-bit, alphanumeric, numeric, version 4", QStringLiteral("DISC") + nul + capitals45 + digits50, 0, 33},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto symbol = QRSymbol::encodeQRString(c.data.toUtf8(), c.level);
        ASSERT_TRUE(symbol);
        EXPECT_EQ(symbol->width(), c.width);
        const QImage image = BarcodeRender::render(qrParams(c.data, c.level), QRectF(0, 0, 144, 144), 300, 18);
        EXPECT_EQ(BarcodeRender::decode(image, {QStringLiteral("--set"), QStringLiteral("qrcode.binary=1")}), c.data);
    }
}

// Data with a NUL is split into modes by our own code; without one, the
// split must come out exactly as the library's own string encoder makes it.
TEST(QRCode, SegmentedDataMatchesTheStringEncoder)
{
    const QByteArray alphabet = "0123456789ABCXYZ $%*+-./:abcxyz!\xc3\xa9";
    quint32 seed = 12345;
    const auto next = [&seed](quint32 bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % bound;
    };
    QList<QByteArray> inputs{"1", "A", "a", "12A", "A12", "123456789ABCDEF", "ABC123456789abc", "abc12345678901234ABC"};
    for (int i = 0; i < 300; ++i) {
        QByteArray data;
        const quint32 length = 1 + next(120);
        // Runs of one character class now and then, so that every switch is tried.
        while (quint32(data.size()) < length) {
            const char c = alphabet[next(quint32(alphabet.size()))];
            data += QByteArray(1 + next(next(2) ? 1 : 24), c);
        }
        inputs.append(data);
    }
    for (const QByteArray &data : std::as_const(inputs)) {
        for (int level = 0; level < 4; ++level) {
            const auto expected = QRSymbol::encodeQRString(data, level);
            const auto segmented = QRSymbol::encodeQRSegments(data, level);
            ASSERT_TRUE(expected && segmented) << data.toStdString();
            ASSERT_EQ(segmented->width(), expected->width()) << data.toStdString() << " " << level;
            for (int row = 0; row < expected->width(); ++row) {
                for (int column = 0; column < expected->width(); ++column)
                    ASSERT_EQ(segmented->isDark(row, column), expected->isDark(row, column)) << data.toStdString();
            }
        }
    }
}

TEST(QRCode, EmptyDataDrawsNothingAndOversizedDataShowsTheErrorText)
{
    EXPECT_EQ(BarcodeRender::darkPixels(BarcodeRender::render(qrParams(QString(), 1), QRectF(0, 0, 100, 100), 72)), 0);
    EXPECT_FALSE(QRSymbol::encodeQRString(QByteArray(), 0));

    // The most digits a symbol holds still make one; past that, and far
    // past it, the data does not fit.
    const auto largest = QRSymbol::encodeQRString(QByteArray(7089, '7'), 0);
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->width(), 177);
    EXPECT_FALSE(QRSymbol::encodeQRString(QByteArray(7090, '7'), 0));
    EXPECT_FALSE(QRSymbol::encodeQRSegments(QByteArray(4 << 20, '7') + '\0', 0));

    const QString oversized(3000, u'x');
    EXPECT_FALSE(QRSymbol::encodeQRString(oversized.toUtf8(), 3));
    const QImage image = BarcodeRender::render(qrParams(oversized, 3), QRectF(0, 0, 200, 100), 72, 0);
    const int dark = BarcodeRender::darkPixels(image);
    EXPECT_GT(dark, 20);
    EXPECT_LT(dark, 2000); // a line of text, not a symbol
}

TEST(BarcodeDrawing, UnknownSymbologyDrawsNothing)
{
    TBarInfo info = BarcodeRender::params(99, QStringLiteral("12345"));
    EXPECT_EQ(BarcodeRender::darkPixels(BarcodeRender::render(info, QRectF(0, 0, 100, 60), 72)), 0);
}

// At print resolution every bar and module covers whole pixels: no grey
// edge, no seam between neighbouring modules, and the symbol still reads.
TEST(BarcodeDrawing, BarsCoverWholePixelsAtPrintResolution)
{
    struct Case {
        TBarInfo info;
        QRectF rect;
        QString data;
    };
    const TBarInfo qr = qrParams(QStringLiteral("Modules on whole pixels"), 1);
    TBarInfo code128 = BarcodeRender::params(TBarInfo::Code128, QStringLiteral("Tessaly-2024"));
    code128.setHRT(false);
    TBarInfo ean = BarcodeRender::params(TBarInfo::EAN13, QStringLiteral("400638133393"));
    ean.setHRT(false);
    // Fractional corners, so that no edge falls on a pixel by chance.
    const Case cases[] = {{qr, QRectF(10.3, 20.7, 101.9, 101.9), QStringLiteral("Modules on whole pixels")},
                          {code128, BarcodeRender::frameFor(code128).translated(0.37, 0.61), QStringLiteral("Tessaly-2024")},
                          {ean, BarcodeRender::frameFor(ean).translated(0.37, 0.61), QStringLiteral("4006381333931")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data.toStdString());
        const QImage image = BarcodeRender::render(c.info, c.rect, 300, 18);
        int grey = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int gray = qGray(image.pixel(x, y));
                grey += gray > 0 && gray < 255 ? 1 : 0;
            }
        }
        EXPECT_EQ(grey, 0);
        EXPECT_GT(BarcodeRender::darkPixels(image), 1000);
        EXPECT_EQ(BarcodeRender::decode(image), c.data);
    }
}
