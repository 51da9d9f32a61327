/*
 * Strokes a frame along the widget's edge.
 */
#include "RightToolbarBorderView.h"

#include <QPainter>

RightToolbarBorderView::RightToolbarBorderView(QWidget *parent)
    : QWidget(parent)
{
}

void RightToolbarBorderView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(QColor(239, 203, 138), 2));
    painter.setBrush(Qt::NoBrush);
    // Inset by half the pen's width, so none of the line is clipped.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
