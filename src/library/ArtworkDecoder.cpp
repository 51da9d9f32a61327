#include "ArtworkDecoder.h"

#include "RegularFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

namespace {
quint32 artworkWord(const QByteArray &data, qsizetype offset)
{
    return qFromBigEndian<quint32>(data.constData() + offset);
}

QImage artworkDecodeStream(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > ArtworkDecoder::kMaximumPixels)
        return {};
    return reader.read();
}

// The raw item at the offset as a picture; null when any of its fields
// lies outside the file or does not agree with the others.
QImage artworkRawItem(const QByteArray &data, qsizetype item)
{
    if (item < 0 || item + 64 > data.size())
        return {};
    const quint32 itemSize = artworkWord(data, item);
    const quint32 headerSize = artworkWord(data, item + 8);
    const quint32 width = artworkWord(data, item + 56);
    const quint32 height = artworkWord(data, item + 60);
    if (itemSize > quint64(data.size() - item) || headerSize >= itemSize || width == 0 || height == 0
        || quint64(width) * height > quint64(ArtworkDecoder::kMaximumPixels))
        return {};
    const quint64 pixelBytes = itemSize - headerSize;
    const quint64 rowBytes = pixelBytes / height;
    if (rowBytes < quint64(width) * 4 || rowBytes * height > pixelBytes)
        return {};
    QImage image(int(width), int(height), QImage::Format_RGBA8888);
    if (image.isNull())
        return {};
    const auto *pixels = reinterpret_cast<const uchar *>(data.constData() + item + headerSize);
    for (quint32 y = 0; y < height; ++y) {
        const uchar *from = pixels + y * rowBytes;
        uchar *to = image.scanLine(int(y));
        for (quint32 x = 0; x < width; ++x, from += 4, to += 4) {
            to[0] = from[1];
            to[1] = from[2];
            to[2] = from[3];
            to[3] = from[0];
        }
    }
    return image;
}
} // namespace

QImage ArtworkDecoder::getiTunesImage(const QString &path, bool big)
{
    if (QFileInfo(path).suffix() != QLatin1String("itc"))
        return {};
    const std::optional<QByteArray> bytes = RegularFile::read(path, kMaximumFileBytes);
    return bytes ? imageFromData(*bytes, big) : QImage();
}

QImage ArtworkDecoder::imageFromData(const QByteArray &data, bool big)
{
    static const QByteArray pngSignature("\x89PNG", 4);
    const qsizetype png = data.indexOf(pngSignature);
    if (png >= 0)
        return artworkDecodeStream(data.mid(png));
    const qsizetype jfif = data.indexOf("JFIF");
    if (jfif >= 6)
        return artworkDecodeStream(data.mid(jfif - 6));
    if (data.indexOf("ARGb") < 0)
        return {};
    qsizetype item = kFirstItemOffset;
    if (big) {
        // On to the next item while this one ends before the file does, at
        // most twice.
        for (int step = 0; step < 2 && item + 4 <= data.size(); ++step) {
            const quint32 size = artworkWord(data, item);
            if (size == 0 || quint64(item) + size >= quint64(data.size()))
                break;
            item += qsizetype(size);
        }
    }
    return artworkRawItem(data, item);
}
