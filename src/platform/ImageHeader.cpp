/*
 * Finds a picture's size in pixels and in points from its header, without decoding any pixels.
 * JPEG 2000 data is answered by Jpeg2000Codec; for PNG and JPEG, Qt's reader supplies the format
 * and the pixel size, while the resolution comes from walking the chunks or segments of the data
 * here. Both paths end in pointsAt, which applies ImageCodec's own rule for points, so the result
 * agrees with the decoded picture. Wherever a check fails, the header is returned still null.
 */
#include "ImageHeader.h"

#include "ImageDataReader.h"
#include "Jpeg2000Codec.h"

#include <QtEndian>

#include <cmath>

namespace {

struct DotsPerMetre {
    int x = 0;
    int y = 0;
};

quint32 bigEndian32(const QByteArray &data, qint64 at)
{
    return qFromBigEndian<quint32>(data.constData() + at);
}

quint16 bigEndian16(const QByteArray &data, qint64 at)
{
    return qFromBigEndian<quint16>(data.constData() + at);
}

// PNG: the "pHYs" chunk before the image data, in pixels per metre. Sets
// interlaced from the header chunk.
DotsPerMetre pngResolution(const QByteArray &data, bool *interlaced)
{
    // The chunks follow an 8-byte signature. Each has a 4-byte length, a 4-byte type, its body and
    // a 4-byte checksum, so 12 bytes is the least a chunk can take.
    qint64 at = 8;
    while (at + 12 <= data.size()) {
        const qint64 length = bigEndian32(data, at);
        const QByteArray type = data.mid(at + 4, 4);
        const qint64 body = at + 8;
        if (length > data.size() - body - 4 || type == "IDAT" || type == "IEND")
            break;
        if (type == "IHDR" && length >= 13)
            *interlaced = data.at(body + 12) != 0;
        // Only unit 1 means pixels per metre; with another unit the values give just an aspect
        // ratio. The cap keeps large unsigned values from turning negative as int.
        if (type == "pHYs" && length >= 9 && data.at(body + 8) == 1)
            return {int(std::min<quint32>(bigEndian32(data, body), INT_MAX)),
                    int(std::min<quint32>(bigEndian32(data, body + 4), INT_MAX))};
        at = body + length + 4;
    }
    return {};
}

// JPEG: the density of the "JFIF" segment, in dots per inch or per
// centimetre, converted as the decoder converts it.
DotsPerMetre jpegResolution(const QByteArray &data)
{
    qint64 at = 2;
    while (at + 4 <= data.size() && uchar(data.at(at)) == 0xff) {
        const uchar marker = uchar(data.at(at + 1));
        if (marker == 0xda || marker == 0xd9)
            break;
        const qint64 length = bigEndian16(data, at + 2);
        const qint64 body = at + 4;
        if (length < 2 || body + length - 2 > data.size())
            break;
        if (marker == 0xe0 && length >= 16 && data.mid(body, 5) == QByteArray("JFIF\0", 5)) {
            const int unit = uchar(data.at(body + 7));
            const double x = bigEndian16(data, body + 8);
            const double y = bigEndian16(data, body + 10);
            // Truncated, not rounded: 72 dpi gives 2834 dots per metre, or 71.98 dpi, still near
            // enough for ImageCodec to take it as 72.
            if (unit == 1)
                return {int(100.0 * x / 2.54), int(100.0 * y / 2.54)};
            if (unit == 2)
                return {int(100.0 * x), int(100.0 * y)};
            return {};
        }
        // A segment's length counts its own two bytes but not the marker.
        at = body + length - 2;
    }
    return {};
}

// The size in points the decoded image would report: an image without a
// resolution reads as 72 dpi.
QSizeF pointsAt(const QSize &pixels, const DotsPerMetre &resolution)
{
    // One pixel is measured and multiplied up: at 5906 dots per metre (150 dpi) it is 0.48 points
    // wide, so 1000 pixels make 480. Left without a resolution, the probe measures one point.
    QImage probe(1, 1, QImage::Format_RGB32);
    if (resolution.x > 0 && resolution.y > 0) {
        probe.setDotsPerMeterX(resolution.x);
        probe.setDotsPerMeterY(resolution.y);
    }
    const QSizeF point = ImageCodec::pointSize(probe);
    return QSizeF(pixels.width() * point.width(), pixels.height() * point.height());
}

} // namespace

ImageHeader ImageHeader::read(const QByteArray &data, qint64 pixelLimit)
{
    ImageHeader header;
    if (Jpeg2000Codec::canDecode(data)) {
        header.m_pixels = Jpeg2000Codec::pixelSize(data, pixelLimit);
        const double dpi = Jpeg2000Codec::resolution(data);
        const int perMetre = dpi > 0 ? static_cast<int>(std::lround(dpi / 0.0254)) : 0;
        header.m_points = pointsAt(header.m_pixels, {perMetre, perMetre});
        return header;
    }
    ImageDataReader source(data);
    QImageReader &reader = source.reader();
    const QByteArray format = reader.canRead() ? reader.format() : QByteArray();
    DotsPerMetre resolution;
    if (format == "png") {
        bool interlaced = false;
        resolution = pngResolution(data, &interlaced);
        if (interlaced)
            return header;
    } else if (format == "jpeg" || format == "jpg") {
        resolution = jpegResolution(data);
    } else {
        return header;
    }
    const QSize size = reader.size();
    if (size.isEmpty() || qint64(size.width()) * size.height() > pixelLimit)
        return header;
    header.m_pixels = size;
    header.m_points = pointsAt(size, resolution);
    return header;
}
