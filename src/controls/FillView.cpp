/*
 * Paints the whole widget white on a paint event, whatever its palette.
 */
#include "FillView.h"

#include <QPainter>

void FillView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}
