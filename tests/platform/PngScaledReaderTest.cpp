#include "ImageCodec.h"
#include "PngScaledReader.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <zlib.h>

namespace PngScaledReaderTestSupport {

// Smooth colour and alpha with a little detail, so that two good ways of
// scaling it down agree within a few levels.
QImage smoothPicture(QImage::Format format, int width = 301, int height = 203)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int red = 128 + int(100 * std::sin(x / 23.0));
            const int green = y * 255 / height;
            const int blue = (x + y) * 255 / (width + height);
            const int alpha = 255 - (x * 200 / width);
            image.setPixel(x, y, qRgba(red, green, blue, alpha));
        }
    return image.convertToFormat(format);
}

// A palette of smooth colours, some of them partly transparent, over the
// picture's width.
QImage palettePicture(int width = 301, int height = 203)
{
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int i = 0; i < 64; ++i)
        colours << qRgba(i * 4, 255 - i * 4, 128, 255 - i * 3);
    image.setColorTable(colours);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, uint(x * 64 / width));
    return image;
}

QByteArray pngOf(const QImage &image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return data;
}

// The largest difference of any premultiplied channel between the two.
int largestDifference(const QImage &a, const QImage &b)
{
    const QImage left = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int worst = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y), q = right.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return worst;
}

QImage qtScaled(const QByteArray &data, const QSize &size)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setScaledSize(size);
    return reader.read();
}

// Noise over smooth colour, large enough to be written in several IDAT
// chunks with rows of every filter.
QImage noisyPicture(QImage::Format format)
{
    QImage image(256, 300, QImage::Format_ARGB32);
    quint32 seed = 12345;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            const int noise = y % 3 == 0 ? int(seed >> 24) : 0;
            image.setPixel(x, y, qRgba((x + noise) & 255, (y * 2) & 255, (x * y + noise) & 255, 255 - (noise & 127)));
        }
    return image.convertToFormat(format);
}

// The CRC of a PNG chunk's type and body.
quint32 chunkCrc(const QByteArray &bytes)
{
    return quint32(::crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
}

} // namespace PngScaledReaderTestSupport

using namespace PngScaledReaderTestSupport;

// Every kind of PNG row (grey, palette, 16-bit, with alpha or a transparent
// colour) reads as Qt's own scaled decoding shows it.
TEST(PngScaledReader, ReadsEveryKindOfPngAsQtScalesIt)
{
    // Qt's scaled reading of a palette brings it down to a fixed palette of
    // its own: there, the same picture in RGBA is the reference.
    const struct {
        const char *name;
        QImage picture;
        bool alpha;
    } cases[] = {
        {"RGB", smoothPicture(QImage::Format_RGB32), false},
        {"RGBA", smoothPicture(QImage::Format_ARGB32), true},
        {"16-bit RGB", smoothPicture(QImage::Format_RGBX64), false},
        {"grey", smoothPicture(QImage::Format_Grayscale8), false},
        {"16-bit grey", smoothPicture(QImage::Format_Grayscale16), false},
        {"palette with transparency", palettePicture(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray data = pngOf(c.picture);
        const bool palette = c.picture.format() == QImage::Format_Indexed8;
        const QByteArray reference = palette ? pngOf(c.picture.convertToFormat(QImage::Format_ARGB32)) : data;
        for (const QSize size : {QSize(71, 48), QSize(300, 40), QSize(1, 1)}) {
            SCOPED_TRACE(size.width());
            QImage image;
            ASSERT_EQ(PngScaledReader::read(data, size, ImageCodec::kDefaultPixelLimit, &image),
                      PngScaledReader::Outcome::Read);
            EXPECT_EQ(image.size(), size);
            EXPECT_EQ(image.hasAlphaChannel(), c.alpha);
            EXPECT_LE(largestDifference(image, qtScaled(reference, size)), 6);
        }
    }
}

// At its own size the picture reads pixel for pixel as it was written,
// whatever filters its rows have and however many chunks hold them.
TEST(PngScaledReader, ReadsEveryPixelAtItsOwnSize)
{
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGBX64}) {
        SCOPED_TRACE(format);
        const QImage picture = noisyPicture(format);
        const QByteArray data = pngOf(picture);
        ASSERT_GT(data.count("IDAT"), 1);
        QImage image;
        ASSERT_EQ(PngScaledReader::read(data, picture.size(), ImageCodec::kDefaultPixelLimit, &image),
                  PngScaledReader::Outcome::Read);
        EXPECT_EQ(image, picture.convertToFormat(image.format()));
        // Cut within the chunks after the first: damaged.
        EXPECT_EQ(PngScaledReader::read(data.left(data.size() - 9000), picture.size(),
                                        ImageCodec::kDefaultPixelLimit, &image),
                  PngScaledReader::Outcome::Damaged);
    }
}

// What the reader leaves to others, and damaged data: never a crash, and a
// broken checksum over the compressed rows alone still reads.
TEST(PngScaledReader, LeavesWhatItDoesNotTakeAndRefusesDamagedRows)
{
    const QImage picture = smoothPicture(QImage::Format_RGB32, 120, 90);
    const QByteArray data = pngOf(picture);
    const QSize size(30, 22);
    QImage image;
    using Outcome = PngScaledReader::Outcome;

    EXPECT_EQ(PngScaledReader::read(QByteArray("not a picture"), size, 1 << 20, &image), Outcome::NotTaken);
    EXPECT_EQ(PngScaledReader::read(data.left(30), size, 1 << 20, &image), Outcome::NotTaken);
    EXPECT_EQ(PngScaledReader::read(data, size, 120 * 90 - 1, &image), Outcome::NotTaken);
    EXPECT_EQ(PngScaledReader::read(data, QSize(121, 90), 1 << 20, &image), Outcome::NotTaken);
    // The same header marked interlaced, its CRC made right again.
    QByteArray interlaced = data;
    interlaced[28] = 1;
    qToBigEndian<quint32>(chunkCrc(interlaced.mid(12, 17)), interlaced.data() + 29);
    EXPECT_EQ(PngScaledReader::read(interlaced, size, 1 << 20, &image), Outcome::NotTaken);
    EXPECT_TRUE(image.isNull());

    EXPECT_EQ(PngScaledReader::read(data.left(data.size() / 2), size, 1 << 20, &image), Outcome::Damaged);
    EXPECT_TRUE(ImageCodec::decodeToFit(data.left(data.size() / 2), size).isNull());

    // The zlib checksum sits just before the IDAT chunk's own CRC, which is
    // then made right again.
    const int idat = data.indexOf("IDAT") - 4;
    const int length = int(qFromBigEndian<quint32>(data.constData() + idat));
    QByteArray badChecksum = data;
    badChecksum[idat + 8 + length - 1] = char(badChecksum[idat + 8 + length - 1] ^ 0x55);
    const QByteArray chunk = badChecksum.mid(idat + 4, length + 4);
    qToBigEndian<quint32>(chunkCrc(chunk), badChecksum.data() + idat + 8 + length);
    ASSERT_EQ(PngScaledReader::read(badChecksum, size, 1 << 20, &image), Outcome::Read);
    EXPECT_LE(largestDifference(image, qtScaled(data, size)), 4);

    // A broken chunk CRC over the rows is damage.
    QByteArray badCrc = data;
    badCrc[idat + 8 + length] = char(badCrc[idat + 8 + length] ^ 0x55);
    EXPECT_EQ(PngScaledReader::read(badCrc, size, 1 << 20, &image), Outcome::Damaged);
}
