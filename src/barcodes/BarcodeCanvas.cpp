#include "BarcodeCanvas.h"

#include "BarcodeFont.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

BarcodeCanvas::BarcodeCanvas(QPainter *painter, const QColor &color)
    : m_painter(painter)
    , m_color(color)
{
}

void BarcodeCanvas::fillBar(double y1, double x1, double y2, double x2, double width)
{
    if (!m_painter)
        return;
    QPainterPath path;
    path.moveTo(x1, y1);
    path.lineTo(x2, y2);
    if (width > 0) {
        path.lineTo(x2 + width, y2);
        path.lineTo(x1 + width, y1);
    } else {
        path.lineTo(x2, y2 + std::abs(width));
        path.lineTo(x1, y1 + std::abs(width));
    }
    path.closeSubpath();
    m_painter->fillPath(path, m_color);
}

void BarcodeCanvas::drawAtBaseline(const QFont &font, const QString &text, double x, double baseline,
                                   const QColor &color)
{
    if (!m_painter || text.isEmpty())
        return;
    m_painter->save();
    m_painter->setFont(BarcodeFont::forPainter(font, *m_painter));
    m_painter->setPen(color);
    m_painter->drawText(QPointF(x, baseline), text);
    m_painter->restore();
}

void BarcodeCanvas::drawBarText(const QFont &font, const QString &text, ShortPoint position, const QColor &color)
{
    if (text.isNull())
        return;
    drawAtBaseline(font, text, position.h, position.v, color);
}

void BarcodeCanvas::drawBarChar(QChar character, double v, double h, const QFont &font, const QColor &color)
{
    drawAtBaseline(font, QString(character), h, v, color);
}

void BarcodeCanvas::drawTextTopLeft(const QFont &font, const QString &text, double x, double y,
                                    const QColor &color)
{
    drawAtBaseline(font, text, x, y + BarcodeFont::ascender(font), color);
}

double BarcodeCanvas::barTextWidth(const QString &text, const QFont &font)
{
    return BarcodeFont::textWidth(font, text);
}

double BarcodeCanvas::barCharWidth(QChar character, const QFont &font)
{
    return barTextWidth(QString(character), font);
}

void BarcodeCanvas::offsetShortRect(ShortRect &rect, double dh, double dv)
{
    rect = ShortRect::fromDoubles(rect.top + dv, rect.left + dh, rect.bottom + dv, rect.right + dh);
}
