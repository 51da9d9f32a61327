/*
 * Paints the state's image centred, checking for a missing one before it opens a painter, so the
 * platform fallback can open its own.
 */
#include "BaseColoredCenteredButton.h"

#include <QPainter>

void BaseColoredCenteredButton::paintEvent(QPaintEvent *)
{
    const QPixmap image = imageOrDisabledImage();
    if (image.isNull()) {
        drawPlatformButton(true);
        return;
    }
    QPainter painter(this);
    const QRectF bounds = rect();
    const QSizeF size = scaledSize(image, bounds.size());
    if (size != bounds.size()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // An image larger than the button gets a negative origin: 32 wide in 20 starts at -6 and
        // loses 6 on either side.
        const QPointF origin((bounds.width() - size.width()) / 2, (bounds.height() - size.height()) / 2);
        painter.drawPixmap(QRectF(origin, size), image, image.rect());
    } else {
        drawImageAtOrigin(painter, image, false);
    }
    drawHoverBorder(painter);
}
