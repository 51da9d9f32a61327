/*
 * Turns drawing calls into the bars, shapes and texts of one symbol. Texts end in drawAtBaseline,
 * which gathers glyphs of the same look in m_pending; finish passes them on as a single run.
 * Whatever else reaches the symbol flushes them first, so it receives everything in drawing order.
 * The symbol is not owned and must outlive the canvas, whose destructor may still add to it.
 */
#include "BarcodeCanvas.h"

#include "BarcodeFont.h"
#include "BarcodeSymbol.h"

#include <cmath>

namespace {
// Room for the digits under a symbol and its add-on.
constexpr qsizetype kPendingGlyphsReserved = 20;
} // namespace

BarcodeCanvas::BarcodeCanvas(BarcodeSymbol *symbol, const QColor &color)
    : m_symbol(symbol)
    , m_color(color)
{
}

BarcodeCanvas::~BarcodeCanvas()
{
    finish();
}

BarcodeSymbol *BarcodeCanvas::symbol()
{
    finish();
    return m_symbol;
}

void BarcodeCanvas::finish()
{
    if (!m_pending)
        return;
    // The glyphs are taken out and the optional is reset before the symbol is used, since a
    // moved-from optional still counts as filled and a second call would add an empty run.
    PendingGlyphs pending = std::move(*m_pending);
    m_pending.reset();
    if (!m_symbol)
        return;
    QGlyphRun run;
    run.setRawFont(pending.font);
    run.setFlags(pending.flags);
    run.setGlyphIndexes(pending.indexes);
    run.setPositions(pending.positions);
    run.setBoundingRect(pending.bounds);
    m_symbol->addGlyphRun(run, pending.color);
}

void BarcodeCanvas::fillBar(double y1, double x1, double y2, double x2, double width)
{
    if (!m_symbol)
        return;
    // Texts drawn earlier must enter the symbol before this bar, or the painting order would
    // change.
    finish();
    // An upright bar is kept as a plain rectangle; slanted ones and those with a width of 0 or
    // less become polygons.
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
    const BarcodeFont::LaidOutText &laidOut = BarcodeFont::laidOut(font, text);
    // A text laid out in several runs, or in none, cannot join the pending run, which has one
    // font; it goes to the symbol as text, after what was pending.
    if (laidOut.runs.size() != 1) {
        finish();
        m_symbol->addText(font, text, QPointF(x, baseline), color);
        return;
    }
    const QGlyphRun &run = laidOut.runs.first();
    QRawFont rawFont = run.rawFont();
    if (m_pending && (m_pending->color != color || m_pending->font != rawFont || m_pending->flags != run.flags()))
        finish();
    if (!m_pending) {
        m_pending = PendingGlyphs{color, std::move(rawFont), run.flags(), {}, {}, {}};
        m_pending->indexes.reserve(kPendingGlyphsReserved);
        m_pending->positions.reserve(kPendingGlyphsReserved);
    }
    // Laid-out positions count from the top of the line. With a baseline of 50 and an ascent of 9
    // the offset is 41, which puts a glyph at height 9 on 50.
    const QPointF offset(x, baseline - laidOut.ascent);
    m_pending->indexes.append(run.glyphIndexes());
    for (const QPointF &position : run.positions())
        m_pending->positions.append(position + offset);
    m_pending->bounds |= run.boundingRect().translated(offset);
}

void BarcodeCanvas::drawBarText(const QFont &font, const QString &text, ShortPoint position, const QColor &color)
{
    if (text.isNull())
        return;
    drawAtBaseline(font, text, position.h, position.v, color);
}

// Takes the vertical position before the horizontal one, unlike drawTextTopLeft.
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
