#pragma once

#include "BarcodeMetrics.h"
#include "ShortRect.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QGlyphRun>
#include <QRectF>
#include <QString>

#include <optional>

class BarcodeSymbol;

// Where one barcode is drawn: the symbol that collects its bars and texts
// (null when the symbol is only measured), the colour of bars and text, and
// the values of this drawing.
// Coordinates are points, y growing downwards; a text position is the left
// end of its baseline.
class BarcodeCanvas {
public:
    // The encoders' pen: the top of the bars and the left edge of the next element.
    struct Pen {
        double v = 0;
        double h = 0;
    };

    BarcodeCanvas(BarcodeSymbol *symbol, const QColor &color);
    // Hands the symbol what is still pending.
    ~BarcodeCanvas();
    BarcodeCanvas(const BarcodeCanvas &) = delete;
    BarcodeCanvas &operator=(const BarcodeCanvas &) = delete;

    // The symbol, with everything drawn so far added to it.
    BarcodeSymbol *symbol();
    // Adds to the symbol what is still pending: call before the symbol is used.
    void finish();
    const QColor &color() const { return m_color; }
    BarcodeMetrics &metrics() { return m_metrics; }
    const BarcodeMetrics &metrics() const { return m_metrics; }

    // Fills (x1, y1), (x2, y2), (x2 + width, y2), (x1 + width, y1); a width
    // of 0 or less fills the quadrilateral that far downwards instead.
    void fillBar(double y1, double x1, double y2, double x2, double width);
    // Nothing for a null string.
    void drawBarText(const QFont &font, const QString &text, ShortPoint position, const QColor &color);
    void drawBarChar(QChar character, double v, double h, const QFont &font, const QColor &color);
    // The text with its top-left corner at (x, y).
    void drawTextTopLeft(const QFont &font, const QString &text, double x, double y, const QColor &color);

    static double barTextWidth(const QString &text, const QFont &font);
    static double barCharWidth(QChar character, const QFont &font);

    static void offsetShortRect(ShortRect &rect, double dh, double dv);

private:
    // Glyphs of texts in one font and colour drawn one after the other (the
    // digits under a symbol), collected into one run before the symbol gets
    // them.
    struct PendingGlyphs {
        QColor color;
        QRawFont font;
        QGlyphRun::GlyphRunFlags flags;
        QList<quint32> indexes;
        QList<QPointF> positions;
        QRectF bounds;
    };

    void drawAtBaseline(const QFont &font, const QString &text, double x, double baseline, const QColor &color);

    BarcodeSymbol *m_symbol;
    std::optional<PendingGlyphs> m_pending;
    QColor m_color;
    BarcodeMetrics m_metrics;
};
