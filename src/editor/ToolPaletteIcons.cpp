// The tool palette's icons, drawn for the light and the dark appearance.
#include "ToolPalette.h"

#include "Tool.h"

#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace ToolPaletteIcons {
// The side of the drawing area in logical units. It equals the icon size of the buttons,
// kButtonSide - 8, so the icons are shown without scaling.
constexpr qreal kSide = 22;

// Draws in the painter's current pen colour and leaves its font changed. The size is cut to whole
// pixels.
void text(QPainter &painter, const QString &letters, qreal size, const QRectF &box, bool serif = false)
{
    QFont font(serif ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans"));
    font.setPixelSize(int(size));
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, letters);
}

// Ten corners alternate between the outer and inner radius, 36 degrees apart. The first angle is
// -90 degrees, which points up because y grows downwards: centre (11, 11.5) with radius 9 puts the
// first tip at (11, 2.5).
QPainterPath star(const QPointF &centre, qreal outer, qreal inner)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 ? inner : outer;
        const qreal angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

// Even entries are painted and odd ones are left as gaps, with 0.6 more after each. The last
// painted bar runs from 19.8 to 20.8, just inside the 22-unit side, so wider entries would be cut
// off.
void bars(QPainter &painter, const QColor &color, qreal top, qreal bottom)
{
    const qreal widths[] = {1, 2, 1, 1, 3, 1, 2, 1, 1, 2};
    qreal x = 3;
    for (int i = 0; i < 10; ++i) {
        if (i % 2 == 0)
            painter.fillRect(QRectF(x, top, widths[i], bottom - top), color);
        x += widths[i] + 0.6;
    }
}

// Shared picture of the four path point tools: a curve with a square point, plus a mark that tells
// them apart. An unknown mark leaves just the curve and the point.
void pathPoint(QPainter &painter, const QColor &color, const QColor &accent, const QString &mark)
{
    QPainterPath curve;
    curve.moveTo(3, 17);
    curve.cubicTo(6, 4, 14, 4, 19, 12);
    painter.setPen(QPen(color, 1.4));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(curve);
    painter.setBrush(accent);
    painter.drawRect(QRectF(9.5, 6.5, 4, 4));
    painter.setPen(QPen(accent, 1.8));
    // Plus and minus share this horizontal stroke; the plus adds the vertical one below.
    if (mark == QLatin1String("+") || mark == QLatin1String("-"))
        painter.drawLine(QPointF(13, 17), QPointF(19, 17));
    if (mark == QLatin1String("+"))
        painter.drawLine(QPointF(16, 14), QPointF(16, 20));
    if (mark == QLatin1String("^")) {
        painter.drawLine(QPointF(13, 19), QPointF(16, 15));
        painter.drawLine(QPointF(16, 15), QPointF(19, 19));
    }
    if (mark == QLatin1String("m")) {
        painter.drawLine(QPointF(16, 13), QPointF(16, 21));
        painter.drawLine(QPointF(12, 17), QPointF(20, 17));
    }
}

// Starts every icon with a round-capped pen and no fill; cases that need something else change the
// painter and do not restore it, so each icon needs a fresh painter. An unknown kind draws nothing
// and leaves the icon transparent.
void draw(QPainter &painter, qint32 kind, const QColor &color, const QColor &accent)
{
    painter.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const QRectF box(0, 0, kSide, kSide);
    switch (kind) {
    case Tool::kSelect: {
        QPainterPath arrow;
        arrow.moveTo(6, 3);
        arrow.lineTo(6, 18);
        arrow.lineTo(10, 14);
        arrow.lineTo(13, 20);
        arrow.lineTo(15, 19);
        arrow.lineTo(12, 13);
        arrow.lineTo(17, 13);
        arrow.closeSubpath();
        painter.setBrush(color);
        painter.drawPath(arrow);
        break;
    }
    case Tool::kText:
        text(painter, QStringLiteral("T"), 17, box);
        break;
    case Tool::kOvalText:
        painter.drawEllipse(QRectF(2, 2, 18, 18));
        text(painter, QStringLiteral("T"), 11, box);
        break;
    case Tool::kVerticalText:
        // The three boxes are 9 high but start 6.5 apart, so they overlap by 2.5 and the last one
        // ends exactly at 22.
        text(painter, QStringLiteral("T"), 9, QRectF(0, 0, kSide, 9));
        text(painter, QStringLiteral("T"), 9, QRectF(0, 6.5, kSide, 9));
        text(painter, QStringLiteral("T"), 9, QRectF(0, 13, kSide, 9));
        break;
    case Tool::kPowerText:
        // Text takes its colour from the pen, not the brush.
        painter.setPen(accent);
        text(painter, QStringLiteral("P"), 18, box, true);
        break;
    case Tool::kRectangle:
        painter.drawRect(QRectF(3, 5, 16, 12));
        break;
    case Tool::kRoundRectangle:
        painter.drawRoundedRect(QRectF(3, 5, 16, 12), 4, 4);
        break;
    case Tool::kOval:
        painter.drawEllipse(QRectF(2, 5, 18, 12));
        break;
    case Tool::kStar:
        painter.drawPath(star(QPointF(11, 11.5), 9, 4));
        break;
    case Tool::kLine:
        painter.drawLine(QPointF(4, 18), QPointF(18, 4));
        break;
    case Tool::kFreehand: {
        QPainterPath wave;
        wave.moveTo(3, 14);
        wave.cubicTo(6, 4, 9, 20, 12, 10);
        wave.cubicTo(14, 4, 17, 16, 19, 8);
        painter.drawPath(wave);
        break;
    }
    case Tool::kPolygon:
        painter.drawPolygon(QPolygonF({QPointF(11, 3), QPointF(19, 9), QPointF(16, 19), QPointF(6, 19),
                                       QPointF(3, 9)}));
        break;
    case Tool::kPen: {
        QPainterPath nib;
        nib.moveTo(11, 20);
        nib.lineTo(5, 9);
        nib.lineTo(11, 3);
        nib.lineTo(17, 9);
        nib.closeSubpath();
        painter.drawPath(nib);
        painter.drawLine(QPointF(11, 20), QPointF(11, 11));
        // Set only after the nib is drawn, so the nib stays an outline and just the small hole is
        // filled.
        painter.setBrush(color);
        painter.drawEllipse(QPointF(11, 10), 1.3, 1.3);
        break;
    }
    case Tool::kPathInsert:
        pathPoint(painter, color, accent, QStringLiteral("+"));
        break;
    case Tool::kPathDelete:
        pathPoint(painter, color, accent, QStringLiteral("-"));
        break;
    case Tool::kPathConvert:
        pathPoint(painter, color, accent, QStringLiteral("^"));
        break;
    case Tool::kPathMove:
        pathPoint(painter, color, accent, QStringLiteral("m"));
        break;
    case Tool::kCode128:
        bars(painter, color, 4, 18);
        break;
    case Tool::kBookNumber:
        // The bars stop at 14 to leave the lower 8 units for the letters.
        bars(painter, color, 3, 14);
        text(painter, QStringLiteral("ISBN"), 6, QRectF(0, 14, kSide, 8));
        break;
    case Tool::kQRCode:
        // Three corners get a framed square with a solid middle, as on a real QR code; the fourth
        // gets loose dots. fillRect ignores the pen, so those blocks keep their exact size.
        for (const QPointF &corner : {QPointF(3, 3), QPointF(13, 3), QPointF(3, 13)}) {
            painter.drawRect(QRectF(corner, QSizeF(6, 6)));
            painter.fillRect(QRectF(corner + QPointF(2, 2), QSizeF(2, 2)), color);
        }
        painter.fillRect(QRectF(14, 14, 2, 2), color);
        painter.fillRect(QRectF(17, 17, 2, 2), color);
        painter.fillRect(QRectF(14, 18, 2, 2), accent);
        break;
    case Tool::kHand: {
        painter.setBrush(Qt::NoBrush);
        // The fingers start at x 5, 8.2, 11.4 and 14.6. The outer two begin 2 units lower, and all
        // four reach below y 10, where the palm starts, so the shapes join.
        for (int finger = 0; finger < 4; ++finger)
            painter.drawRoundedRect(QRectF(5 + finger * 3.2, 3 + (finger == 0 || finger == 3 ? 2 : 0), 2.6, 10),
                                    1.3, 1.3);
        painter.drawRoundedRect(QRectF(5, 10, 13, 9), 4, 4);
        break;
    }
    default:
        break;
    }
}
} // namespace ToolPaletteIcons

QIcon ToolPalette::iconOf(qint32 kind, bool dark)
{
    // 44 pixels at a ratio of 2 give the 22 logical units that the drawing code counts in, with
    // twice the detail for dense screens.
    QPixmap pixmap(44, 44);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Only the main colour follows the appearance; the accent is the same in both.
    ToolPaletteIcons::draw(painter, kind, dark ? QColor(230, 230, 230) : QColor(50, 50, 50), QColor(240, 130, 20));
    return QIcon(pixmap);
}
