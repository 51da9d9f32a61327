/*
 * Paints small icons in code and hands them out by name. image() finds the name's position in a
 * fixed list, prepares a transparent double-density pixmap and lets a switch on that position call
 * one drawing function. Those functions share one coordinate square, take the ink colour chosen
 * for a dark or light background, and set the pens and brushes they need themselves.
 */
#include "BarcodePanelArtwork.h"

#include <QPainter>
#include <QPainterPath>

namespace BarcodePanelArt {
// Marks the "on" states and the disc of the add icon, the same on dark and light backgrounds.
const QColor kAccent(240, 130, 20);

void drawEye(QPainter &painter, const QColor &ink, bool open)
{
    QPainterPath lid;
    lid.moveTo(4, 14);
    // A curve reaches only halfway to its control point, so the lid peaks at y 8.5, not 3, and its
    // lower edge at 19.5.
    lid.quadTo(14, 3, 24, 14);
    lid.quadTo(14, 25, 4, 14);
    painter.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(lid);
    painter.setBrush(open ? kAccent : ink);
    painter.drawEllipse(QPointF(14, 14), 3.2, 3.2);
    // The closed eye differs by this stroke and by a pupil in ink.
    if (!open)
        painter.drawLine(QPointF(6, 22), QPointF(22, 6));
}

void drawBars(QPainter &painter, const QColor &ink)
{
    const qreal widths[] = {1.6, 0.8, 0.8, 2.2, 0.8, 1.6, 0.8, 2.2, 0.8};
    qreal x = 4;
    for (qreal w : widths) {
        painter.fillRect(QRectF(x, 6, w, 14), ink);
        // The bars take 11.6 and the eight gaps of 1.2 take 9.6, so the row runs from x 4 to 25.2.
        x += w + 1.2;
    }
}

void drawAdd(QPainter &painter, const QColor &ink)
{
    drawBars(painter, ink);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kAccent);
    // Drawn after the bars so that the disc covers their lower right end; the plus sign must
    // follow in turn.
    painter.drawEllipse(QPointF(21, 20), 5.5, 5.5);
    painter.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(21, 17), QPointF(21, 23));
    painter.drawLine(QPointF(18, 20), QPointF(24, 20));
}

void drawPin(QPainter &painter, const QColor &ink, bool on)
{
    painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(on ? kAccent : Qt::NoBrush);
    painter.drawEllipse(QPointF(14, 10), 5, 5);
    // Starts at y 15, where the circle of radius 5 around y 10 ends.
    painter.drawLine(QPointF(14, 15), QPointF(14, 24));
}

void drawBin(QPainter &painter, const QColor &ink)
{
    painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(6, 8), QPointF(22, 8));
    painter.drawLine(QPointF(11, 8), QPointF(12, 5));
    painter.drawLine(QPointF(12, 5), QPointF(16, 5));
    painter.drawLine(QPointF(16, 5), QPointF(17, 8));
    // The path stays open at the top, where the lid line at y 8 already closes it. The can narrows
    // from 12 wide to 9.
    QPainterPath can;
    can.moveTo(8, 8);
    can.lineTo(9.5, 23);
    can.lineTo(18.5, 23);
    can.lineTo(20, 8);
    painter.drawPath(can);
    painter.drawLine(QPointF(12, 11), QPointF(12.5, 20));
    painter.drawLine(QPointF(16, 11), QPointF(15.5, 20));
}

void drawFill(QPainter &painter, const QColor &ink, bool on)
{
    painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(on ? kAccent : Qt::NoBrush);
    QPainterPath bucket;
    bucket.moveTo(7, 11);
    bucket.lineTo(15, 4);
    bucket.lineTo(23, 12);
    bucket.lineTo(15, 20);
    bucket.closeSubpath();
    painter.drawPath(bucket);
    painter.setBrush(on ? kAccent : ink);
    // The drop beside the bucket is filled in both states, with the accent or with ink.
    painter.drawEllipse(QPointF(7, 20), 2, 3);
}
} // namespace BarcodePanelArt

QPixmap BarcodePanelArtwork::image(const QString &name, bool dark)
{
    using namespace BarcodePanelArt;
    // The order is tied to the case numbers below, so a name added or moved here needs the same
    // change there.
    static const QStringList names = {QStringLiteral("eye_off"), QStringLiteral("eye_on"),
                                      QStringLiteral("add_barcode_on"), QStringLiteral("pin_off"),
                                      QStringLiteral("pin_on"), QStringLiteral("delete"),
                                      QStringLiteral("fill_off"), QStringLiteral("fill_on")};
    const qsizetype which = names.indexOf(name);
    // An unknown name gives a null pixmap; the match is case-sensitive.
    if (which < 0)
        return QPixmap();
    QPixmap pixmap(kSide * 2, kSide * 2);
    // Must be set before the painter starts: it then works in units of kSide while the pixmap
    // holds twice as many pixels each way.
    pixmap.setDevicePixelRatio(2);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = dark ? QColor(230, 230, 230) : QColor(55, 55, 55);
    switch (which) {
    case 0: drawEye(painter, ink, false); break;
    case 1: drawEye(painter, ink, true); break;
    case 2: drawAdd(painter, ink); break;
    case 3: drawPin(painter, ink, false); break;
    case 4: drawPin(painter, ink, true); break;
    case 5: drawBin(painter, ink); break;
    case 6: drawFill(painter, ink, false); break;
    // Stands for position 7, "fill_on"; a further name without its own case would also end up
    // here.
    default: drawFill(painter, ink, true); break;
    }
    return pixmap;
}
