#pragma once

#include <QColor>
#include <QGlyphRun>
#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

class QFont;
class QPainter;

// A barcode encoded and placed once, ready to be drawn again and again: its
// bars (axis-aligned rectangles in points), its texts already laid out as
// glyphs, and the few shapes that are neither. Drawing keeps the order in
// which they were added.
class BarcodeSymbol {
public:
    // One bar by its edges, so that bars sharing an edge share its value.
    struct Bar {
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;
    };

    explicit BarcodeSymbol(const QColor &color = Qt::black);

    const QColor &color() const { return m_color; }
    const QList<Bar> &bars() const { return m_bars; }

    // An empty bar adds nothing.
    void addBar(const Bar &bar);
    void addShape(const QPolygonF &shape);
    // The text with the left end of its baseline at the position.
    void addText(const QFont &font, const QString &text, const QPointF &baseline, const QColor &color);

    // Bars land on whole device pixels when the painter draws into pixels
    // without rotation and every bar is at least a pixel in each direction;
    // otherwise they are filled together as one antialiased shape, so that
    // neighbouring bars never show a seam.
    void draw(QPainter &painter) const;

private:
    struct Text {
        QList<QGlyphRun> glyphs;
        QColor color;
        qsizetype barsBefore = 0; // bars drawn before this text
    };

    void drawBars(QPainter &painter, qsizetype from, qsizetype to) const;
    bool drawBarsOnPixels(QPainter &painter, qsizetype from, qsizetype to) const;

    QColor m_color;
    QList<Bar> m_bars;
    QList<Text> m_texts;
    QPainterPath m_shapes;
};
