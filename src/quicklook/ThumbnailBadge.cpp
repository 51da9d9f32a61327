/*
 * Paints a round badge as circles laid over one another from large to small, with radii that are
 * fractions of half the side, so the proportions hold at any size.
 */
#include "ThumbnailBadge.h"

#include <QPainter>
#include <QRadialGradient>

QImage ThumbnailBadge::image(int side)
{
    if (side < 1)
        return QImage();
    QImage badge(side, side, QImage::Format_ARGB32_Premultiplied);
    badge.fill(Qt::transparent);
    QPainter painter(&badge);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF whole(0, 0, side, side);
    const QPointF centre = whole.center();
    const qreal radius = side / 2.0;

    // A rim of orange, the silvered disc inside it, and the hole.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(232, 112, 24));
    painter.drawEllipse(centre, radius, radius);
    // The focal point lies up and to the left of the centre, which puts the highlight there.
    QRadialGradient silver(centre, radius * 0.9, centre - QPointF(radius * 0.3, radius * 0.3));
    silver.setColorAt(0, QColor(250, 250, 252));
    silver.setColorAt(0.6, QColor(198, 206, 220));
    silver.setColorAt(1, QColor(150, 160, 178));
    painter.setBrush(silver);
    painter.drawEllipse(centre, radius * 0.86, radius * 0.86);
    painter.setBrush(QColor(232, 112, 24));
    painter.drawEllipse(centre, radius * 0.3, radius * 0.3);
    // Clear mode erases to transparency, so the picture beneath shows through the hole.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.drawEllipse(centre, radius * 0.14, radius * 0.14);
    return badge;
}
