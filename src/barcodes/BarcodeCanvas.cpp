#include "BarcodeCanvas.h"

#include "BarcodeFont.h"
#include "BarcodeSymbol.h"

#include <cmath>

BarcodeCanvas::BarcodeCanvas(BarcodeSymbol *symbol, const QColor &color)
    : m_symbol(symbol)
    , m_color(color)
{
}

void BarcodeCanvas::fillBar(double y1, double x1, double y2, double x2, double width)
{
    if (!m_symbol)
        return;
    if (x1 == x2 && width > 0) {
        m_symbol->addBar(BarcodeSymbol::Bar{x1, y1, x1 + width, y2});
        return;
    }
    if (width > 0)
        m_symbol->addShape(QPolygonF{{x1, y1}, {x2, y2}, {x2 + width, y2}, {x1 + width, y1}});
    else
        m_symbol->addShape(QPolygonF{{x1, y1}, {x2, y2}, {x2, y2 + std::abs(width)}, {x1, y1 + std::abs(width)}});
}

void BarcodeCanvas::drawAtBaseline(const QFont &font, const QString &text, double x, double baseline,
                                   const QColor &color)
{
    if (!m_symbol || text.isEmpty())
        return;
    m_symbol->addText(font, text, QPointF(x, baseline), color);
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
