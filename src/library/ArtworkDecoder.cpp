/*
 * Gets the picture out of an .itc file. An embedded PNG or JPEG stream is looked for first and
 * handed to the image codec; only without one, and with the marker ARGb present, is a raw item of
 * uncompressed pixels read. Both ways pass on the same pixel limit and bound. A file that cannot
 * be read becomes empty data, which ends as a null image.
 */
#include "ArtworkDecoder.h"

#include "ImageCodec.h"
#include "RegularFile.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

namespace {
// Does no range check: the caller makes sure that four bytes from offset on lie within data.
quint32 artworkWord(const QByteArray &data, qsizetype offset)
{
    return qFromBigEndian<quint32>(data.constData() + offset);
}

QImage artworkDecodeStream(const QByteArray &bytes, const QSize &bound)
{
    return ImageCodec::decodeToFit(bytes, bound, ArtworkDecoder::kMaximumPixels);
}

// The raw item at the offset as a picture, fitted within bound when that is
// valid; null when any of its fields lies outside the file or does not agree
// with the others.
QImage artworkRawItem(const QByteArray &data, qsizetype item, const QSize &bound)
{
    // The last field read, the height, ends at byte 64 of the item.
    if (item < 0 || item + 64 > data.size())
        return {};
    const quint32 itemSize = artworkWord(data, item);
    const quint32 headerSize = artworkWord(data, item + 8);
    const quint32 width = artworkWord(data, item + 56);
    const quint32 height = artworkWord(data, item + 60);
    // A header smaller than the item keeps the unsigned subtraction below from wrapping, and the
    // 64-bit product keeps large dimensions from overflowing past the limit.
    if (itemSize > quint64(data.size() - item) || headerSize >= itemSize || width == 0 || height == 0
        || quint64(width) * height > quint64(ArtworkDecoder::kMaximumPixels))
        return {};
    const quint64 pixelBytes = itemSize - headerSize;
    // Rows may be longer than their pixels: 4000 bytes over 10 rows give 400 a row, enough for a
    // width of up to 100.
    const quint64 rowBytes = pixelBytes / height;
    if (rowBytes < quint64(width) * 4 || rowBytes * height > pixelBytes)
        return {};
    const QSize own{int(width), int(height)};
    QSize size = own;
    if (bound.isValid() && (own.width() > bound.width() || own.height() > bound.height())) {
        size = own.scaled(bound, Qt::KeepAspectRatio);
        // Fitting a very thin picture can round a side to 0: 1000 × 1 within 100 × 100 gives
        // height 0, raised to 1 here.
        size = QSize(std::max(size.width(), 1), std::max(size.height(), 1));
    }
    QImage image(size, QImage::Format_RGBA8888);
    if (image.isNull())
        return {};
    // Only the pixels the picture keeps are read: the nearest one to each.
    const auto *pixels = reinterpret_cast<const uchar *>(data.constData() + item + headerSize);
    for (int y = 0; y < size.height(); ++y) {
        // Multiplying before dividing keeps the scale exact: with 100 rows shown in 25, y = 3
        // reads row 12.
        const uchar *row = pixels + quint64(y) * height / quint64(size.height()) * rowBytes;
        uchar *to = image.scanLine(y);
        for (int x = 0; x < size.width(); ++x, to += 4) {
            const uchar *from = row + quint64(x) * width / quint64(size.width()) * 4;
            // Source pixels store alpha first, the target stores it last.
            to[0] = from[1];
            to[1] = from[2];
            to[2] = from[3];
            to[3] = from[0];
        }
    }
    return image;
}
} // namespace

QByteArray ArtworkDecoder::fileData(const QString &path)
{
    if (QFileInfo(path).suffix() != QLatin1String("itc"))
        return {};
    return RegularFile::read(path, kMaximumFileBytes).value_or(QByteArray());
}

QByteArray ArtworkDecoder::embeddedStream(const QByteArray &data)
{
    static const QByteArray pngSignature("\x89PNG", 4);
    const qsizetype png = data.indexOf(pngSignature);
    if (png >= 0)
        return data.mid(png);
    const qsizetype jfif = data.indexOf("JFIF");
    // In a JFIF file this text follows three two-byte fields, so the picture starts 6 bytes before
    // it.
    if (jfif >= 6)
        return data.mid(jfif - 6);
    return {};
}

QImage ArtworkDecoder::getiTunesImage(const QString &path, bool big, const QSize &bound)
{
    return imageFromData(fileData(path), big, bound);
}

QImage ArtworkDecoder::imageFromData(const QByteArray &data, bool big, const QSize &bound)
{
    const QByteArray stream = embeddedStream(data);
    if (!stream.isEmpty())
        return artworkDecodeStream(stream, bound);
    if (data.indexOf("ARGb") < 0)
        return {};
    qsizetype item = kFirstItemOffset;
    if (big) {
        // On to the next item while this one ends before the file does, at
        // most twice.
        for (int step = 0; step < 2 && item + 4 <= data.size(); ++step) {
            const quint32 size = artworkWord(data, item);
            // A size of 0 would not advance, and an item reaching the end of the file has no
            // successor; either way the current item is used.
            if (size == 0 || quint64(item) + size >= quint64(data.size()))
                break;
            item += qsizetype(size);
        }
    }
    return artworkRawItem(data, item, bound);
}
