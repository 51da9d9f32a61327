/*
 * Strokes the frame half a point inside the edges, so the one-point line is not clipped.
 */
#include "BorderView.h"

#include <QPainter>

void BorderView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
