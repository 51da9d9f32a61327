/*
 * Paints a checkerboard, the picture and the edges, in that order, and accepts raw TIFF data as a
 * drop. Both drag handlers test for the same format and leave everything else to ImageWell.
 * Dropped data is decoded by MyImage and passed to take(), whose result decides whether the drop
 * is accepted.
 */
#include "RightToolbarNSImage.h"

#include "MyImage.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

#include <algorithm>
#include <cmath>

RightToolbarNSImage::RightToolbarNSImage(QWidget *parent)
    : ImageWell(parent)
{
    // drawEdges() paints the border, so the frame's own is switched off.
    setFrameStyle(QFrame::NoFrame);
}

void RightToolbarNSImage::drawCheckerboard(QPainter &painter, const QRectF &area) const
{
    // Seven squares fit along the shorter side: an area of 140 by 70 gets squares of 10, in 14
    // columns and 7 rows.
    const qreal side = std::min(area.width(), area.height()) / 7;
    // A widget too small for the margins has no area left, and the divisions below need a positive
    // side.
    if (side <= 0)
        return;
    painter.save();
    // Rounding the counts up lets the last column or row run past the area; the clip cuts it off.
    painter.setClipRect(area);
    const int columns = int(std::ceil(area.width() / side));
    const int rows = int(std::ceil(area.height() / side));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const float grey = (row + column) % 2 ? 0.3f : 0.12f;
            painter.fillRect(QRectF(area.x() + column * side, area.y() + row * side, side, side),
                             QColor::fromRgbF(grey, grey, grey));
        }
    }
    painter.restore();
}

void RightToolbarNSImage::drawEdges(QPainter &painter) const
{
    const qreal alpha = isEnabled() ? 1.0 : 0.3;
    QColor white = Qt::white;
    QColor black = Qt::black;
    white.setAlphaF(alpha);
    black.setAlphaF(alpha);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(white, 1));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    // Black is drawn last and so takes the two corners where it meets white, bottom left and top
    // right.
    painter.setPen(QPen(black, 1));
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.drawLine(r.topLeft(), r.topRight());
}

void RightToolbarNSImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF area = QRectF(rect()).adjusted(2, 2, -2, -2);
    drawCheckerboard(painter, area);
    if (const std::shared_ptr<MyImage> shown = image()) {
        // Scaled down to fit, never up, and centred.
        QSizeF size = shown->size();
        // Either side being too large is enough: a 400 by 200 picture in an area of 100 by 100
        // becomes 100 by 50.
        if (size.width() > area.width() || size.height() > area.height())
            size.scale(area.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), size);
        target.moveCenter(area.center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, shown->image());
    }
    drawEdges(painter);
}

void RightToolbarNSImage::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(kTiffType))) {
        // Asks for a copy, so that the drag source does not remove its data as it would after a
        // move.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    ImageWell::dragEnterEvent(event);
}

void RightToolbarNSImage::dropEvent(QDropEvent *event)
{
    const QString tiff = QString::fromLatin1(kTiffType);
    if (!event->mimeData()->hasFormat(tiff)) {
        ImageWell::dropEvent(event);
        return;
    }
    if (take(MyImage::initWithData(event->mimeData()->data(tiff)), QString())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}
