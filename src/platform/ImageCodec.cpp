#include "ImageCodec.h"

#include "GifWriter.h"
#include "ImageDataReader.h"
#include "ImageHeader.h"
#include "Jpeg2000Codec.h"
#include "Log.h"
#include "PngScaledReader.h"
#include "RegularFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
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

// own scaled down to fit within bound with its proportions kept, at least
// one pixel a side; own itself when it fits or either size is invalid.
QSize fitted(const QSize &own, const QSize &bound)
{
    if (!own.isValid() || !bound.isValid() || (own.width() <= bound.width() && own.height() <= bound.height()))
        return own;
    const QSize scaled = own.scaled(bound, Qt::KeepAspectRatio);
    return QSize(std::max(scaled.width(), 1), std::max(scaled.height(), 1));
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
    return decodeToFit(data, QSize(), pixelLimit);
}

QImage ImageCodec::decodeToFit(const QByteArray &data, const QSize &bound, qint64 pixelLimit)
{
    if (data.isEmpty())
        return {};
    if (Jpeg2000Codec::canDecode(data)) {
        const QSize own = bound.isValid() ? Jpeg2000Codec::pixelSize(data, pixelLimit) : QSize();
        const QSize target = fitted(own, bound);
        QImage image = Jpeg2000Codec::decode(data, pixelLimit, target);
        if (image.isNull() || !target.isValid() || image.size() == target)
            return image;
        // The level nearest the size asked for, brought to it.
        const double dpi = resolution(image) * target.width() / image.width();
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        setResolution(image, dpi);
        return image;
    }

    ImageDataReader source(data);
    QImageReader &reader = source.reader();
    raiseAllocationLimit();
    if (!reader.canRead() || !isReadableFormat(reader.format()))
        return {};
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > pixelLimit) {
        Log::write(QStringLiteral("image of %1 × %2 pixels refused").arg(size.width()).arg(size.height()));
        return {};
    }
    const QSize target = fitted(size, bound);
    const bool scaled = target.isValid() && target != size;
    QImage image;
    const PngScaledReader::Outcome png = scaled && reader.format() == "png"
                                             ? PngScaledReader::read(data, target, pixelLimit, &image)
                                             : PngScaledReader::Outcome::NotTaken;
    if (png == PngScaledReader::Outcome::Damaged)
        return {};
    if (png == PngScaledReader::Outcome::NotTaken) {
        if (scaled)
            reader.setScaledSize(target);
        if (!reader.read(&image) || image.isNull())
            return {};
    }
    if (qint64(image.width()) * image.height() > pixelLimit)
        return {};
    const bool unlabelled = image.dotsPerMeterX() == defaultDotsPerMeter() && image.dotsPerMeterY() == defaultDotsPerMeter();
    if (scaled) {
        // Readers differ in whether they scale the resolution they read with
        // the picture: the header's, or else the file's own, says its width
        // in points.
        const ImageHeader header = ImageHeader::read(data, pixelLimit);
        const double width = !header.isNull() ? header.pointSize().width()
                                              : size.width() * 72.0 / (unlabelled ? 72 : snappedDpi(image.dotsPerMeterX()));
        setResolution(image, 72.0 * image.width() / width);
    } else if (unlabelled) {
        setResolution(image, 72);
    }
    return image;
}

QByteArray ImageCodec::readFileData(const QString &path)
{
    std::optional<QByteArray> bytes = RegularFile::read(path, kMaxFileBytes);
    if (!bytes) {
        if (QFileInfo(path).size() > kMaxFileBytes)
            Log::write(QStringLiteral("image file %1 too large").arg(path));
        return {};
    }
    return *std::move(bytes);
}

namespace ImageCodecEncoding {

// Encodes through Qt's writer of the format into the open device.
bool writeThroughQt(const QImage &image, ImageCodec::Format format, double quality, QIODevice *device)
{
    QImageWriter writer(device, qtFormatName(format));
    // Qt's TIFF writer: compression 1 is LZW.
    if (format == ImageCodec::Format::TiffLzw)
        writer.setCompression(1);
    if (quality >= 0 && format == ImageCodec::Format::Jpeg)
        writer.setQuality(static_cast<int>(std::lround(std::min(quality, 1.0) * 100)));
    if (!writer.write(image)) {
        Log::write(QStringLiteral("image encoding failed: %1").arg(writer.errorString()));
        return false;
    }
    return true;
}

bool isQtFormat(ImageCodec::Format format)
{
    return format != ImageCodec::Format::Jpeg2000 && format != ImageCodec::Format::Gif;
}

} // namespace ImageCodecEncoding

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
    if (!ImageCodecEncoding::writeThroughQt(image, format, quality, &buffer))
        return {};
    return output;
}

bool ImageCodec::encodeToFile(QImage image, Format format, double dpi, const QString &path, double quality)
{
    if (image.isNull() || path.isEmpty())
        return false;
    if (!ImageCodecEncoding::isQtFormat(format)) {
        const QByteArray data = encode(image, format, dpi, quality);
        return !data.isEmpty() && writeFile(path, data);
    }
    // An image held nowhere else takes its resolution without a copy.
    if (dpi > 0)
        setResolution(image, dpi);
    // Encoded straight into the file beside the path, renamed over it only
    // when whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        Log::write(QStringLiteral("could not write %1: %2").arg(path, file.errorString()));
        return false;
    }
    if (!ImageCodecEncoding::writeThroughQt(image, format, quality, &file) || !file.flush() || !file.commit()) {
        Log::write(QStringLiteral("could not write %1: %2").arg(path, file.errorString()));
        file.cancelWriting();
        return false;
    }
    return true;
}

bool ImageCodec::writeFile(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    // A write cut short (a full disk) shows only when the data is flushed:
    // the commit alone would put the short file in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.flush() || !file.commit()) {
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
