/*
 * Paints a white film, one fifth opaque, and accepts mouse presses, releases and double clicks,
 * because Qt passes an ignored mouse event on to the parent widget.
 */
#include "StopClickView.h"

#include <QMouseEvent>
#include <QPainter>

StopClickView::StopClickView(QWidget *parent)
    : QWidget(parent)
{
}

void StopClickView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgbF(1, 1, 1, 0.2));
}

void StopClickView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void StopClickView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void StopClickView::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}
