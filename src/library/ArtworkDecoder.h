#pragma once

#include <QByteArray>
#include <QImage>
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
    // last one of a shorter file) instead of the first.
    static QImage getiTunesImage(const QString &path, bool big);
    static QImage imageFromData(const QByteArray &data, bool big);
};
