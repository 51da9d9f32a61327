/*
 * Keeps one reduced drawing of a picture and copies it to the painter's bitmap for as long as the
 * picture, place and transform stay the same. A change in one of them redraws the kept pixels
 * before the copy.
 */
#include "DrawnPictureCopy.h"

#include <QPaintDevice>

#include <algorithm>
#include <cmath>

bool DrawnPictureCopy::draw(QPainter &painter, const MyImage &picture, const QRectF &target, float opacity)
{
    const QPaintDevice *device = painter.device();
    if (!device || device->devType() != QInternal::Image || device->devicePixelRatio() != 1 || !picture.isValid()
        || picture.isPdfImage() || picture.backgroundColor().alpha() > 0
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QTransform toDevice = painter.deviceTransform();
    const QRectF onDevice = toDevice.mapRect(target);
    if (!std::isfinite(onDevice.width()) || !std::isfinite(onDevice.height()))
        return false;
    // A target 100 device pixels wide needs a picture at least 200 wide, and the height has to
    // pass the same test.
    const QSize own = picture.pixelSize();
    if (onDevice.width() * kReduction > own.width() || onDevice.height() * kReduction > own.height())
        return false;
    const QRect box = onDevice.toAlignedRect() & QRect(0, 0, device->width(), device->height());
    // Nothing of the target lies on the bitmap, so the drawing counts as done.
    if (box.isEmpty())
        return true;
    if (m_drawn.isNull() || m_from != picture.pixelsKey() || m_target != target || m_toDevice != toDevice
        || QRect(m_at, m_drawn.size()) != box) {
        // Drawn as the painter would draw it, with its smoothing, onto
        // transparency: copied over the bitmap later, it gives the same.
        QImage drawn(box.size(), QImage::Format_ARGB32_Premultiplied);
        if (drawn.isNull())
            return false;
        drawn.fill(Qt::transparent);
        QPainter into(&drawn);
        into.setRenderHints(painter.renderHints());
        // Maps to device pixels first, then moves the box's corner to the origin of the small
        // bitmap.
        into.setTransform(toDevice * QTransform::fromTranslate(-box.left(), -box.top()));
        // Drawn at full opacity; the requested one is applied only at the copy, so fading does not
        // force a redraw.
        picture.drawInRect(into, target, 1.0f);
        into.end();
        m_drawn = drawn;
        m_from = picture.pixelsKey();
        m_target = target;
        m_toDevice = toDevice;
        m_at = box.topLeft();
    }
    painter.save();
    painter.setWorldTransform(QTransform());
    painter.setOpacity(painter.opacity() * std::clamp(double(opacity), 0.0, 1.0));
    painter.drawImage(m_at, m_drawn);
    painter.restore();
    return true;
}
