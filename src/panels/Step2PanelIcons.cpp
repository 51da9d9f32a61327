// The icons of the Step 2 panel buttons, drawn for light and dark.
#include "Step2Panels.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

// Works on a canvas of 28 by 28 logical units backed by 56 by 56 pixels, so the coordinates below
// run from 0 to 28. A mode outside 1 to 6 draws nothing and gives a transparent icon. The colours
// are baked into the pixmap, so an icon does not follow a later change of appearance.
QIcon Step2Panels::panelIcon(qint32 mode, bool dark)
{
    QPixmap pixmap(56, 56);
    // Set before the painter opens, because the painter takes its logical scale from the pixmap
    // when it begins.
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = dark ? QColor(230, 230, 230) : QColor(55, 55, 55);
    const QColor accent(240, 130, 20);
    painter.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setBold(true);
    switch (mode) {
    case 1: // text
        font.setPixelSize(20);
        painter.setFont(font);
        painter.drawText(QRectF(0, 0, 28, 28), Qt::AlignCenter, QStringLiteral("Aa"));
        break;
    case 2: // text layout: stacked layers
        for (int i = 0; i < 3; ++i) {
            QPainterPath sheet;
            // The sheets are centred at y 7, 12 and 17 and reach 4 up and down, so each later one
            // covers the lower part of the one before; the accent sheet lies at the back.
            const qreal y = 7 + i * 5;
            sheet.moveTo(14, y - 4);
            sheet.lineTo(24, y);
            sheet.lineTo(14, y + 4);
            sheet.lineTo(4, y);
            sheet.closeSubpath();
            painter.setBrush(i == 0 ? accent : (dark ? QColor(60, 60, 60) : QColor(250, 250, 250)));
            painter.drawPath(sheet);
        }
        break;
    case 3: // images: a picture with a mountain and a sun
        painter.drawRoundedRect(QRectF(4, 6, 20, 16), 2, 2);
        painter.setBrush(accent);
        painter.drawEllipse(QPointF(18, 11), 2.2, 2.2);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygonF({QPointF(5, 21), QPointF(11, 13), QPointF(15, 18), QPointF(18, 15),
                                        QPointF(23, 21)}));
        break;
    case 4: // backgrounds: three reels
        for (int i = 0; i < 3; ++i) {
            // The reels start at x 3, 11 and 19 and the last ends at 25; the mark inside is 3 wide
            // with 1.5 free on either side.
            const QRectF reel(3 + i * 8, 5, 6, 18);
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(reel, 2, 2);
            painter.fillRect(QRectF(reel.x() + 1.5, 12, 3, 4), i == 1 ? accent : ink);
        }
        break;
    case 5: // barcode
        // Bars start every 2.1 units, the last at 21.8. Every third is 1.6 wide and the others
        // 0.9, which leaves gaps of 0.5 and 1.2.
        for (int i = 0; i < 9; ++i)
            painter.fillRect(QRectF(5 + i * 2.1, 6, i % 3 == 0 ? 1.6 : 0.9, 16), ink);
        break;
    case 6: // hidden objects: an eye, struck through
        painter.drawEllipse(QRectF(4, 9, 20, 10));
        painter.setBrush(ink);
        painter.drawEllipse(QPointF(14, 14), 2.5, 2.5);
        painter.setPen(QPen(accent, 2));
        painter.drawLine(QPointF(6, 23), QPointF(22, 5));
        break;
    default:
        break;
    }
    return QIcon(pixmap);
}
