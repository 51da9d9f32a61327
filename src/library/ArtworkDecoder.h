#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// The pictures of the music library's album-artwork cache files ("itc"):
// an embedded PNG or JPEG stream, or raw pixels (alpha, red, green, blue)
// in items that start at byte 284. The files belong to another program, so
// every field is checked against the file before it is used.
class ArtworkDecoder {
public:
    ArtworkDecoder() = delete;

    static constexpr qsizetype kFirstItemOffset = 284;
    static constexpr qint64 kMaximumFileBytes = qint64(32) * 1024 * 1024;
    static constexpr qint64 kMaximumPixels = qint64(16) * 1024 * 1024;

    // The picture of the file; null unless the extension is exactly "itc"
    // and the data decodes. With big, the third item of a raw file (the
    // last one of a shorter file) instead of the first. With a valid bound,
    // a larger picture is decoded fitted within it (its proportions kept):
    // a stream at the smaller size directly where its format allows, raw
    // pixels by taking every so many of them.
    static QImage getiTunesImage(const QString &path, bool big, const QSize &bound = QSize());
    static QImage imageFromData(const QByteArray &data, bool big, const QSize &bound = QSize());

    // The bytes of the file; empty unless the extension is exactly "itc"
    // and the file can be read.
    static QByteArray fileData(const QString &path);
    // The embedded PNG or JPEG stream of the file's data, from its start to
    // the end of the data; empty for a file of raw pixels.
    static QByteArray embeddedStream(const QByteArray &data);
};
