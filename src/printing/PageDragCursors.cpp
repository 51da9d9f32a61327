/*
 * Draws two drag cursors as small transparent pixmaps and hands them to a QDrag, one for the move
 * action and one for the ignored drop. Both pictures start from the same blank square, and their
 * coordinates are fixed numbers that fit its size.
 */
#include "PageDragCursors.h"

#include <QDrag>
#include <QPainter>
#include <QPainterPath>

namespace PageDragCursorsDetail {
// The shapes below use absolute coordinates within this square, so a change of size needs them
// redrawn.
constexpr int kSize = 32;

QPixmap blank()
{
    QPixmap picture(kSize, kSize);
    // A new QPixmap holds undefined pixels until it is filled.
    picture.fill(Qt::transparent);
    return picture;
}
} // namespace PageDragCursorsDetail

QPixmap PageDragCursors::forbidden()
{
    QPixmap picture = PageDragCursorsDetail::blank();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The arrow's tip at (4, 4), the sign below right of it.
    QPainterPath arrow;
    arrow.moveTo(4, 4);
    arrow.lineTo(4, 18);
    arrow.lineTo(8, 14);
    arrow.lineTo(12, 20);
    arrow.lineTo(14, 19);
    arrow.lineTo(11, 13);
    arrow.lineTo(16, 13);
    arrow.closeSubpath();
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(Qt::black);
    painter.drawPath(arrow);
    const QRectF sign(15, 15, 14, 14);
    // The sign is drawn twice, first in white with a 5 wide pen and then in red with 2.5, which
    // leaves a white rim of 1.25 on each side. The white ring reaches from 12.5 to 31.5, just
    // inside the 32 pixels.
    painter.setPen(QPen(Qt::white, 5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(sign);
    painter.drawLine(sign.topRight() + QPointF(-2, 2), sign.bottomLeft() + QPointF(2, -2));
    painter.setPen(QPen(QColor(0xd0, 0x10, 0x10), 2.5));
    painter.drawEllipse(sign);
    painter.drawLine(sign.topRight() + QPointF(-2, 2), sign.bottomLeft() + QPointF(2, -2));
    return picture;
}

QPixmap PageDragCursors::poof()
{
    QPixmap picture = PageDragCursorsDetail::blank();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // A puff of smoke: overlapping round clouds with a dark rim.
    const QRectF puffs[] = {{4, 12, 12, 12}, {10, 6, 14, 14}, {16, 12, 12, 12}, {9, 15, 14, 11}};
    QPainterPath cloud;
    for (const QRectF &puff : puffs)
        cloud.addEllipse(puff);
    // Merging the ellipses into one outline keeps the dark pen off the edges where the puffs
    // overlap.
    cloud = cloud.simplified();
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    painter.setBrush(QColor(0xf4, 0xf4, 0xf4));
    painter.drawPath(cloud);
    painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock: this
    // arc runs from 30 to 150 degrees.
    painter.drawArc(QRectF(12, 10, 8, 8), 30 * 16, 120 * 16);
    painter.drawArc(QRectF(8, 16, 7, 6), 200 * 16, 120 * 16);
    return picture;
}

void PageDragCursors::apply(QDrag &drag)
{
    drag.setDragCursor(poof(), Qt::MoveAction);
    drag.setDragCursor(forbidden(), Qt::IgnoreAction);
}
