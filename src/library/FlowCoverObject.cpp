/*
 * Turns an image into a cover flow tile. The source size is recorded first, then prepareImage
 * scales the picture, and both the shadow and the opaque flag are worked out from the scaled
 * pixels, so they match what image() returns.
 */
#include "FlowCoverObject.h"

#include <QPainter>

#include <cmath>

namespace {
int flowCoverPowerOfTwo(double side)
{
    // Keeps zero away from log2, which would give minus infinity.
    if (side <= 1)
        return 1;
    // Rounds the exponent, not the side: 300 (log2 about 8.23) becomes 256, 363 (about 8.504)
    // becomes 512.
    return 1 << int(std::round(std::log2(side)));
}
} // namespace

QImage FlowCoverObject::prepareImage(const QImage &image)
{
    const QSize pixels(flowCoverPowerOfTwo(image.width()), flowCoverPowerOfTwo(image.height()));
    QImage prepared(pixels, QImage::Format_ARGB32_Premultiplied);
    prepared.fill(Qt::transparent);
    QPainter painter(&prepared);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), pixels), image);
    return prepared;
}

FlowCoverObject FlowCoverObject::initWithImage(const QImage &image)
{
    FlowCoverObject tile;
    if (image.isNull())
        return tile;
    tile.m_size = image.deviceIndependentSize();
    tile.m_image = prepareImage(image);
    tile.m_shadow = tile.m_image;
    {
        QPainter painter(&tile.m_shadow);
        // SourceAtop keeps the alpha already there, so a half transparent pixel becomes half
        // transparent black.
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        painter.fillRect(tile.m_shadow.rect(), Qt::black);
    }
    tile.m_opaque = !tile.m_image.hasAlphaChannel();
    if (!tile.m_opaque) {
        const QImage argb = tile.m_image.convertToFormat(QImage::Format_ARGB32);
        tile.m_opaque = true;
        for (int y = 0; y < argb.height() && tile.m_opaque; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x)
                if (qAlpha(line[x]) != 255) {
                    tile.m_opaque = false;
                    break;
                }
        }
    }
    return tile;
}
