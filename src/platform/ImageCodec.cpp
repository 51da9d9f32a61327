#include "ImageCodec.h"

#include "GifWriter.h"
#include "Jpeg2000Codec.h"
#include "Log.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

// The formats read through Qt: the ones the program offers, and no more of
// the plug-ins than that.
bool isReadableFormat(const QByteArray &format)
{
    static const QByteArray formats[] = {"bmp", "png", "jpeg", "jpg", "tiff", "tif", "gif"};
    return std::find(std::begin(formats), std::end(formats), format) != std::end(formats);
}

// What a new QImage reports when nothing set its resolution.
int defaultDotsPerMeter()
{
    static const int value = QImage(1, 1, QImage::Format_RGB32).dotsPerMeterX();
    return value;
}

// Qt's readers refuse to allocate more than a process-wide number of
// megabytes: room for an image at the default pixel limit, four bytes a pixel.
// The header check below keeps each image under the caller's own limit.
void raiseAllocationLimit()
{
    static const bool raised = [] {
        const qint64 needed = ImageCodec::kDefaultPixelLimit * 4 / (1024 * 1024) + 1;
        if (QImageReader::allocationLimit() < needed)
            QImageReader::setAllocationLimit(static_cast<int>(needed));
        return true;
    }();
    Q_UNUSED(raised);
}

// Dots per metre are whole numbers: 72 dpi is stored as 2835, which is
// 72.009 dpi. A resolution that close to a whole number of dots per inch is
// taken to be that number.
double snappedDpi(int dotsPerMeter)
{
    const double dpi = dotsPerMeter * 0.0254;
    const double whole = std::round(dpi);
    return std::abs(dpi - whole) < 0.02 ? whole : dpi;
}

const char *qtFormatName(ImageCodec::Format format)
{
    switch (format) {
    case ImageCodec::Format::Bmp:
        return "bmp";
    case ImageCodec::Format::Jpeg:
        return "jpeg";
    case ImageCodec::Format::Png:
        return "png";
    default:
        return "tiff";
    }
}

} // namespace

QImage ImageCodec::decode(const QByteArray &data, qint64 pixelLimit)
{
    if (data.isEmpty())
        return {};
    if (Jpeg2000Codec::canDecode(data))
        return Jpeg2000Codec::decode(data, pixelLimit);

    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    raiseAllocationLimit();
    if (!reader.canRead() || !isReadableFormat(reader.format()))
        return {};
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > pixelLimit) {
        Log::write(QStringLiteral("image of %1 × %2 pixels refused").arg(size.width()).arg(size.height()));
        return {};
    }
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return {};
    if (qint64(image.width()) * image.height() > pixelLimit)
        return {};
    if (image.dotsPerMeterX() == defaultDotsPerMeter() && image.dotsPerMeterY() == defaultDotsPerMeter())
        setResolution(image, 72);
    return image;
}

QByteArray ImageCodec::readFileData(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (file.size() > kMaxFileBytes) {
        Log::write(QStringLiteral("image file %1 too large").arg(path));
        return {};
    }
    return file.readAll();
}

QByteArray ImageCodec::encode(const QImage &source, Format format, double dpi, double quality)
{
    if (source.isNull())
        return {};
    QImage image = source;
    if (dpi > 0)
        setResolution(image, dpi);
    switch (format) {
    case Format::Jpeg2000:
        return Jpeg2000Codec::encode(image, quality < 0 ? 1.0 : quality, dpi > 0 ? dpi : resolution(image));
    case Format::Gif:
        return GifWriter::encode(image);
    default:
        break;
    }
    QByteArray output;
    QBuffer buffer(&output);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, qtFormatName(format));
    // Qt's TIFF writer: compression 1 is LZW.
    if (format == Format::TiffLzw)
        writer.setCompression(1);
    if (quality >= 0 && format == Format::Jpeg)
        writer.setQuality(static_cast<int>(std::lround(std::min(quality, 1.0) * 100)));
    if (!writer.write(image)) {
        Log::write(QStringLiteral("image encoding failed: %1").arg(writer.errorString()));
        return {};
    }
    return output;
}

bool ImageCodec::writeFile(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        Log::write(QStringLiteral("could not write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

double ImageCodec::resolution(const QImage &image)
{
    return snappedDpi(image.dotsPerMeterX());
}

void ImageCodec::setResolution(QImage &image, double dpi)
{
    const int perMetre = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(perMetre);
    image.setDotsPerMeterY(perMetre);
}

QSizeF ImageCodec::pointSize(const QImage &image)
{
    if (image.isNull())
        return {};
    const int x = image.dotsPerMeterX();
    const int y = image.dotsPerMeterY();
    if (x <= 0 || y <= 0 || (x == defaultDotsPerMeter() && y == defaultDotsPerMeter()))
        return QSizeF(image.size());
    return QSizeF(image.width() * 72.0 / snappedDpi(x), image.height() * 72.0 / snappedDpi(y));
}
