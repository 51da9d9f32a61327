#pragma once

#include <QByteArray>
#include <QImage>

// Writes GIF files through giflib. The picture is reduced to a palette of at
// most 256 colours by median cut; when it has transparency, pixels under half
// opacity take one palette entry marked transparent.
class GifWriter {
public:
    // The image as a single-frame GIF; empty data on failure.
    static QByteArray encode(const QImage &image);
};
