/*
 * Encodes small synthetic pictures with ImageCodec, reads them back and compares size, colours,
 * resolution and size in points. The usual path is quadrants() for four flat colours, encode() to
 * bytes, decode() or decodeToFit() back, then quadrantError() for one number to hold against a
 * tolerance chosen by format. The remaining tests hold ImageHeader against the real decoder, judge
 * GIF output with Qt's own reader, and feed in oversized, broken or unwritable input. There a
 * refusal shows as a null image or false, with a log message checked in some cases.
 */
#include "ImageCodec.h"
#include "ImageHeader.h"

#include "TestSupport.h"

#include <QImageReader>
#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Ordered top left, top right, bottom left, bottom right. quadrants() and quadrantError() both
// index by row * 2 + column, so a new order must suit both.
const QRgb kQuadrants[4] = {qRgb(220, 30, 30), qRgb(30, 200, 40), qRgb(20, 40, 210), qRgb(240, 230, 20)};

// Four flat colours, one a quadrant, on a 64 × 48 bitmap by default.
QImage quadrants(int width = 64, int height = 48)
{
    QImage image(width, height, QImage::Format_RGB32);
    // In the default 64 × 48 picture, pixel (40, 10) lies right of 32 and above 24, so its index
    // is 0 * 2 + 1, the green.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, kQuadrants[(y >= height / 2) * 2 + (x >= width / 2)]);
    return image;
}

// The largest difference in one channel, not a sum, so a tolerance reads as steps out of 255.
// Alpha is not compared.
int distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The largest colour difference at the middle of each quadrant.
int quadrantError(const QImage &image)
{
    int worst = 0;
    const int w = image.width(), h = image.height();
    // Sampling at quadrant centres keeps clear of the edges, where lossy coding and scaling blend
    // colours. In a 64 × 48 picture q = 3 samples (16 + 32, 12 + 24) = (48, 36).
    for (int q = 0; q < 4; ++q)
        worst = std::max(worst, distance(image.pixel(w / 4 + w / 2 * (q % 2), h / 4 + h / 2 * (q / 2)), kQuadrants[q]));
    return worst;
}

// zlib's CRC-32 started from 0, which is the checksum PNG stores after a chunk.
quint32 crc32(const QByteArray &bytes)
{
    return quint32(::crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
}

} // namespace

TEST(ImageCodec, EveryFormatDecodesToTheSamePictureAndResolution)
{
    // A dpi of 0 encodes without a resolution. The tolerance is 0 where the colours must come back
    // exactly.
    struct Case {
        ImageCodec::Format format;
        const char *signature;
        double dpi;
        int tolerance;
    };
    const Case cases[] = {
        {ImageCodec::Format::Bmp, "BM", 300, 0},
        {ImageCodec::Format::Tiff, "II*", 150, 0},
        {ImageCodec::Format::Jpeg, "\xff\xd8", 72, 24},
        {ImageCodec::Format::Png, "\x89PNG", 300, 0},
        {ImageCodec::Format::Jpeg2000, "\x00\x00\x00\x0cjP", 300, 24},
        {ImageCodec::Format::Gif, "GIF89a", 0, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.signature);
        const QByteArray data = ImageCodec::encode(quadrants(), c.format, c.dpi, 0.6);
        // The JPEG 2000 signature starts with a zero byte, so qstrlen() gives 0 and its length of
        // 6 is supplied by hand. The others are measured.
        ASSERT_TRUE(data.startsWith(QByteArray(c.signature, int(qstrlen(c.signature) ? qstrlen(c.signature) : 6))));
        const QImage decoded = ImageCodec::decode(data);
        ASSERT_EQ(decoded.size(), QSize(64, 48));
        EXPECT_LE(quadrantError(decoded), c.tolerance);
        // GIF has no resolution: it reads as 72 dpi.
        EXPECT_DOUBLE_EQ(ImageCodec::resolution(decoded), c.dpi > 0 ? c.dpi : 72);
        // At 300 dpi, 64 pixels are 64 * 72 / 300 = 15.36 points.
        EXPECT_DOUBLE_EQ(ImageCodec::pointSize(decoded).width(), 64 * 72 / (c.dpi > 0 ? c.dpi : 72));
    }
}

// A picture decoded smaller keeps its proportions, its colours and its size
// in points, whether its format decodes smaller itself or is scaled after.
TEST(ImageCodec, DecodeToFitScalesDownKeepingProportionsAndSizeInPoints)
{
    const struct {
        ImageCodec::Format format;
        const char *name;
        int tolerance;
    } cases[] = {
        {ImageCodec::Format::Png, "PNG", 2},
        {ImageCodec::Format::Jpeg, "JPEG", 24},
        {ImageCodec::Format::Jpeg2000, "JPEG 2000", 24},
        {ImageCodec::Format::Tiff, "TIFF", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // 320 × 240 pixels at 144 dpi measure 160 × 120 points.
        const QByteArray data = ImageCodec::encode(quadrants(320, 240), c.format, 144, 0.6);
        const QImage small = ImageCodec::decodeToFit(data, QSize(100, 100));
        // Width is the tighter side: 320 / 100 = 3.2, and 240 / 3.2 = 75. To still measure 160
        // points, the 100 pixels must now read as about 45 dpi.
        EXPECT_EQ(small.size(), QSize(100, 75));
        EXPECT_LE(quadrantError(small), c.tolerance);
        EXPECT_NEAR(ImageCodec::pointSize(small).width(), 160, 0.5);
        EXPECT_NEAR(ImageCodec::pointSize(small).height(), 120, 0.5);
        // Never larger than the picture's own size.
        const QImage whole = ImageCodec::decodeToFit(data, QSize(1000, 1000));
        EXPECT_EQ(whole.size(), QSize(320, 240));
        EXPECT_DOUBLE_EQ(ImageCodec::resolution(whole), 144);
    }
}

// The header alone gives the sizes the decoded picture has, for the formats
// that decode smaller; others, and pictures past the limit, give none.
TEST(ImageHeader, GivesTheDecodedPicturesSizesBeforeDecoding)
{
    const struct {
        ImageCodec::Format format;
        double dpi;
        bool known;
    } cases[] = {
        {ImageCodec::Format::Png, 300, true},      {ImageCodec::Format::Png, 0, true},
        {ImageCodec::Format::Jpeg, 300, true},     {ImageCodec::Format::Jpeg, 96, true},
        {ImageCodec::Format::Jpeg2000, 300, true}, {ImageCodec::Format::Jpeg2000, 0, true},
        {ImageCodec::Format::Tiff, 300, false},    {ImageCodec::Format::Bmp, 300, false},
        {ImageCodec::Format::Gif, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString("format %1 at %2 dpi").arg(int(c.format)).arg(c.dpi).toStdString());
        const QByteArray data = ImageCodec::encode(quadrants(90, 60), c.format, c.dpi, 0.6);
        const ImageHeader header = ImageHeader::read(data);
        // An assertion, because the comparisons below mean nothing once header and expectation
        // disagree about being null.
        ASSERT_EQ(!header.isNull(), c.known);
        if (!c.known)
            continue;
        const QImage decoded = ImageCodec::decode(data);
        EXPECT_EQ(header.pixelSize(), decoded.size());
        // The narrow margin makes header and decoder derive the same resolution, including the one
        // both fall back on when the data was encoded with 0 dpi.
        EXPECT_NEAR(header.pointSize().width(), ImageCodec::pointSize(decoded).width(), 1e-9);
        EXPECT_NEAR(header.pointSize().height(), ImageCodec::pointSize(decoded).height(), 1e-9);
    }
    const QByteArray png = ImageCodec::encode(quadrants(), ImageCodec::Format::Png, 72);
    // The picture has 64 * 48 = 3072 pixels, one row more than this limit of 3008.
    EXPECT_TRUE(ImageHeader::read(png, 64 * 47).isNull());
    // Twenty bytes end after the width: 8 of signature, 8 of chunk length and type, 4 of width.
    // The height is missing.
    EXPECT_TRUE(ImageHeader::read(png.left(20)).isNull());
}

TEST(ImageCodec, GifPaletteKeepsManyColoursCloseAndTransparencyApart)
{
    // A smooth two-way gradient has far more than 256 colours.
    QImage gradient(128, 128, QImage::Format_ARGB32);
    // Columns 0 to 15 are fully transparent; the other 112 are opaque and vary in all three
    // channels.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            gradient.setPixel(x, y, x < 16 ? qRgba(0, 0, 0, 0) : qRgb(x * 2, y * 2, 255 - x));
    const QByteArray gif = ImageCodec::encode(gradient, ImageCodec::Format::Gif, 72);
    QBuffer buffer;
    buffer.setData(gif);
    QImageReader reader(&buffer, "gif"); // Qt's own reader as the oracle
    const QImage decoded = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(decoded.size(), gradient.size());
    double total = 0;
    int worst = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            // The colour of a fully transparent pixel cannot be seen, so its alpha alone is
            // checked.
            if (x < 16) {
                EXPECT_EQ(qAlpha(decoded.pixel(x, y)), 0);
                continue;
            }
            ASSERT_EQ(qAlpha(decoded.pixel(x, y)), 255);
            const int error = distance(decoded.pixel(x, y), gradient.pixel(x, y));
            worst = std::max(worst, error);
            total += error;
        }
    }
    // The mean over the 112 * 128 opaque pixels bounds the general loss, and the worst value
    // catches single strays that the mean would hide.
    EXPECT_LE(total / (112 * 128), 8.0);
    EXPECT_LE(worst, 40);
}

TEST(ImageCodec, HeaderPromisingTooManyPixelsIsRefusedBeforeDecoding)
{
    // A well-formed PNG header (its checksum mended) naming 40,000 × 40,000 pixels.
    QByteArray png = ImageCodec::encode(quadrants(), ImageCodec::Format::Png, 72);
    // In a PNG the width sits at byte 16 and the height at byte 20, both big-endian.
    qToBigEndian<quint32>(40000, png.data() + 16);
    qToBigEndian<quint32>(40000, png.data() + 20);
    // The checksum covers the chunk's 4 type bytes and 13 data bytes, 17 from byte 12, and is
    // stored at byte 29. Left stale, it could get the file refused for damage instead of size.
    qToBigEndian<quint32>(crc32(png.mid(12, 17)), png.data() + 29);
    LogCapture log;
    EXPECT_TRUE(ImageCodec::decode(png).isNull());
    EXPECT_TRUE(log.contains(QStringLiteral("40000 × 40000 pixels refused")));
    // A smaller limit of the caller's own counts the same way.
    EXPECT_TRUE(ImageCodec::decode(ImageCodec::encode(quadrants(), ImageCodec::Format::Png, 72), 64 * 47).isNull());
    // The limit is inclusive: exactly 3072 pixels still decode.
    EXPECT_FALSE(ImageCodec::decode(ImageCodec::encode(quadrants(), ImageCodec::Format::Png, 72), 64 * 48).isNull());
}

TEST(ImageCodec, UndecodableDataGivesANullImage)
{
    // Empty data, plain text, two bare signatures with nothing after them, and another file type.
    // Explicit lengths keep the zero bytes from ending a literal early.
    for (const QByteArray &data : {QByteArray(), QByteArray("not an image"), QByteArray("\x89PNG\r\n\x1a\n", 8),
                                   QByteArray("\x00\x00\x00\x0cjP  \r\n\x87\n", 12), QByteArray("%PDF-1.4")})
        EXPECT_TRUE(ImageCodec::decode(data).isNull());
}

TEST(ImageCodec, WriteFileReplacesWholeOrReportsFailure)
{
    const QString dir = TestSupport::makeTempDir();
    const QString path = dir + QStringLiteral("/picture.png");
    ASSERT_TRUE(ImageCodec::writeFile(path, "first"));
    ASSERT_TRUE(ImageCodec::writeFile(path, "second"));
    EXPECT_EQ(ImageCodec::readFileData(path), QByteArray("second"));
    LogCapture log;
    // The parent directory does not exist, so the write has to fail.
    EXPECT_FALSE(ImageCodec::writeFile(dir + QStringLiteral("/missing/picture.png"), "data"));
    EXPECT_TRUE(log.contains(QStringLiteral("could not write")));
}
