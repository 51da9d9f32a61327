/*
 * Builds pictures as chained drawing functions and turns them into pixels only on demand. Each
 * derived picture captures a copy of the one it wraps, so drawing the outermost one calls inwards
 * until a bitmap or a colour fill is reached. The density travels along the chain and tells
 * imageByTiling how finely to render its tile. Tiling renders when the picture is built, while
 * compositing makes its layer anew at each drawing.
 */
#include "CIImage.h"

#include "ImageCodec.h"

#include <QPaintDevice>

#include <cmath>

namespace {

// The larger of the transform's two scale factors.
double scaleOf(const QTransform &transform)
{
    return std::max(std::hypot(transform.m11(), transform.m12()), std::hypot(transform.m21(), transform.m22()));
}

// Answers a null bitmap for an empty size or one above the pixel limit. The product is taken in 64
// bits, so two large int sides cannot overflow before the comparison.
QImage transparentBitmap(const QSize &size)
{
    if (size.isEmpty() || qint64(size.width()) * size.height() > ImageCodec::kDefaultPixelLimit)
        return {};
    QImage bitmap(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared before anything is blended onto
    // it.
    if (!bitmap.isNull())
        bitmap.fill(Qt::transparent);
    return bitmap;
}

} // namespace

// A density that is not finite and positive becomes 1, which keeps the later divisions by it
// defined.
CIImage::CIImage(const QRectF &extent, Draw draw, double density)
    : m_extent(extent)
    , m_draw(std::move(draw))
    , m_density(std::isfinite(density) && density > 0 ? density : 1)
{
}

CIImage CIImage::imageWithCGImage(const QImage &image)
{
    if (image.isNull())
        return {};
    return CIImage(QRectF(image.rect()), [image](QPainter &painter) { painter.drawImage(QPointF(0, 0), image); });
}

CIImage CIImage::imageWithColor(const QColor &color, const QRectF &extent)
{
    return CIImage(extent, [color, extent](QPainter &painter) { painter.fillRect(extent, color); });
}

void CIImage::draw(QPainter &painter) const
{
    if (m_draw)
        m_draw(painter);
}

// Enlarging spreads the same pixels over more units, so the density falls: density 1 under a scale
// of 2 becomes 0.5. A transform that cannot be inverted gives a null picture, which also rules out
// dividing by a zero scale.
CIImage CIImage::imageByApplyingTransform(const QTransform &transform) const
{
    if (isNull())
        return {};
    const double scale = scaleOf(transform);
    if (!transform.isInvertible() || !std::isfinite(scale))
        return {};
    const CIImage inner = *this;
    return CIImage(
        transform.mapRect(m_extent),
        [inner, transform](QPainter &painter) {
            painter.save();
            // Combined with the painter's transform, not put in its place, so that nested
            // transforms add up.
            painter.setTransform(transform, true);
            inner.draw(painter);
            painter.restore();
        },
        m_density / scale);
}

CIImage CIImage::imageByCroppingToRect(const QRectF &rect) const
{
    if (isNull())
        return {};
    const CIImage inner = *this;
    const QRectF kept = m_extent.intersected(rect);
    return CIImage(
        kept,
        [inner, kept](QPainter &painter) {
            painter.save();
            // The clip narrows the one already set, so an outer crop still holds while the inner
            // picture draws.
            painter.setClipRect(kept, Qt::IntersectClip);
            inner.draw(painter);
            painter.restore();
        },
        m_density);
}

// With density 2, a 10-unit extent renders to 20 pixels; at scale 3 each pixel covers 1.5 units,
// so one copy spans 30.
CIImage CIImage::imageByTiling(double scale, const QRectF &rect) const
{
    if (isNull() || !(std::isfinite(scale) && scale > 0))
        return {};
    const QImage tile = render(m_density);
    if (tile.isNull())
        return {};
    // One tile pixel covers scale / density units; the copies start at the
    // scaled extent's corner.
    QTransform place;
    place.translate(m_extent.x() * scale, m_extent.y() * scale);
    place.scale(scale / m_density, scale / m_density);
    return CIImage(
        rect,
        [tile, place, rect](QPainter &painter) {
            QBrush brush(tile);
            brush.setTransform(place);
            painter.fillRect(rect, brush);
        },
        m_density / scale);
}

// Without a picture or a background there is nothing to blend, and this picture is answered
// unchanged.
CIImage CIImage::imageBySourceAtop(const CIImage &background) const
{
    if (isNull() || background.isNull())
        return *this;
    const CIImage image = *this;
    return CIImage(
        m_extent,
        [image, background](QPainter &painter) {
            // The layer covers the extent where it meets the device, in device pixels.
            const QTransform device = painter.deviceTransform();
            QRectF area = device.mapRect(image.m_extent);
            if (const QPaintDevice *target = painter.device())
                area &= QRectF(0, 0, target->width(), target->height());
            const QRect pixels = area.toAlignedRect();
            QImage layer = transparentBitmap(pixels.size());
            if (layer.isNull())
                return;
            {
                QPainter inLayer(&layer);
                inLayer.setRenderHints(painter.renderHints());
                // The later call is applied to points first: device maps them to device pixels,
                // then this shift brings the area's corner to the layer's origin.
                inLayer.translate(-pixels.topLeft());
                inLayer.setTransform(device, true);
                image.draw(inLayer);
                // SourceAtop keeps the alpha already in the layer, so the picture has to be drawn
                // before the background.
                inLayer.setCompositionMode(QPainter::CompositionMode_SourceAtop);
                background.draw(inLayer);
            }
            painter.save();
            // The layer is already in device pixels; the world transform would otherwise be
            // applied to it twice.
            painter.setWorldTransform(QTransform());
            painter.drawImage(pixels.topLeft(), layer);
            painter.restore();
        },
        m_density);
}

void CIImage::drawInRect(QPainter &painter, const QRectF &target, const QRectF &from, float opacity) const
{
    if (isNull() || from.isEmpty() || target.isEmpty())
        return;
    painter.save();
    painter.setOpacity(painter.opacity() * std::clamp(double(opacity), 0.0, 1.0));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Points go through these steps from last to first. With from at x 10, 20 wide, and target at
    // x 100, 40 wide, x 15 becomes 5, then 10, then 110.
    painter.translate(target.topLeft());
    painter.scale(target.width() / from.width(), target.height() / from.height());
    painter.translate(-from.topLeft());
    // Set after the transform because from is in the picture's own coordinates.
    painter.setClipRect(from, Qt::IntersectClip);
    draw(painter);
    painter.restore();
}

QImage CIImage::render(double scale) const
{
    if (isNull() || m_extent.isEmpty() || !(std::isfinite(scale) && scale > 0))
        return {};
    // Sizes stay in double until the limit is checked, so a huge extent cannot overflow the int
    // conversion.
    const double width = std::ceil(m_extent.width() * scale);
    const double height = std::ceil(m_extent.height() * scale);
    if (width * height > double(ImageCodec::kDefaultPixelLimit))
        return {};
    QImage bitmap = transparentBitmap(QSize(int(width), int(height)));
    if (bitmap.isNull())
        return {};
    QPainter painter(&bitmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The target keeps the unrounded size: an extent 10.5 wide at scale 1 gets 11 pixels but is
    // drawn over 10.5, so it is not stretched.
    drawInRect(painter, QRectF(0, 0, m_extent.width() * scale, m_extent.height() * scale), m_extent, 1.0f);
    painter.end();
    return bitmap;
}
