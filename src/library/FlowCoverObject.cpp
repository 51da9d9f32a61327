#include "FlowCoverObject.h"

#include <QPainter>

#include <cmath>

namespace {
int flowCoverPowerOfTwo(double side)
{
    if (side <= 1)
        return 1;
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
    QPainter painter(&tile.m_shadow);
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(tile.m_shadow.rect(), Qt::black);
    return tile;
}
