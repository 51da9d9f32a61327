#pragma once

#include "ImageCodec.h"

#include <QByteArray>
#include <QSize>
#include <QSizeF>

// What the data of a picture that decodes smaller for less than its whole
// decoding costs (JPEG, non-interlaced PNG, JPEG 2000; see
// ImageCodec::decodeToFit) says of it before it is decoded: its size in
// pixels, and in points at the resolution the decoder would give it.
class ImageHeader {
public:
    ImageHeader() = default;

    // A null header for data of other formats, data whose header cannot be
    // read, and pictures ImageCodec::decode would refuse under pixelLimit.
    static ImageHeader read(const QByteArray &data, qint64 pixelLimit = ImageCodec::kDefaultPixelLimit);

    bool isNull() const { return m_pixels.isEmpty(); }
    QSize pixelSize() const { return m_pixels; }
    QSizeF pointSize() const { return m_points; }

private:
    QSize m_pixels;
    QSizeF m_points;
};
