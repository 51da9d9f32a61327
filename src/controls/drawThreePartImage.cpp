/*
 * Measures the three images, draws both ends at their own size and gives the middle whatever
 * length is left, at its own size across. The painter's state is saved and restored around the
 * change of composition mode and opacity, so the caller's settings survive.
 */
#include "drawThreePartImage.h"

#include "ControlImages.h"

#include <QPainter>

void drawThreePartImage(QPainter &painter, const QString &start, const QString &middle, const QString &end,
                        bool vertical, const QRectF &rect)
{
    const QSizeF first = ControlImages::sizeOf(start);
    const QSizeF between = ControlImages::sizeOf(middle);
    const QSizeF last = ControlImages::sizeOf(end);
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1);
    ControlImages::drawAt(painter, start, rect.topLeft());
    if (vertical) {
        ControlImages::drawAt(painter, end, QPointF(rect.x(), rect.bottom() - last.height()));
        // With a rectangle 100 high and end images 10 and 12 high, the middle starts 10 down and
        // is 78 high.
        ControlImages::drawIn(painter, middle,
                              QRectF(rect.x(), rect.y() + first.height(), between.width(),
                                     rect.height() - first.height() - last.height()));
    } else {
        ControlImages::drawAt(painter, end, QPointF(rect.right() - last.width(), rect.y()));
        ControlImages::drawIn(painter, middle,
                              QRectF(rect.x() + first.width(), rect.y(), rect.width() - first.width() - last.width(),
                                     between.height()));
    }
    painter.restore();
}
