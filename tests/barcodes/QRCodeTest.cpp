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

TEST(QRCode, DataWithNulCharactersIsEncodedWhole)
{
    const QString data = QStringLiteral("A") + QChar(0) + QStringLiteral("B") + QChar(0);
    const QImage image = BarcodeRender::render(qrParams(data, 1), QRectF(0, 0, 144, 144), 300, 18);
    EXPECT_EQ(BarcodeRender::decode(image, {QStringLiteral("--set"), QStringLiteral("qrcode.binary=1")}), data);
}

TEST(QRCode, EmptyDataDrawsNothingAndOversizedDataShowsTheErrorText)
{
    EXPECT_EQ(BarcodeRender::darkPixels(BarcodeRender::render(qrParams(QString(), 1), QRectF(0, 0, 100, 100), 72)), 0);
    EXPECT_FALSE(QRSymbol::encodeQRString(QByteArray(), 0));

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
