#pragma once

#include <QColor>
#include <QGlyphRun>
#include <QList>
#include <QMutex>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QSize>

#include <limits>
#include <memory>
#include <optional>

#include "BarcodePixelWriter.h"

#include <QVarLengthArray>

class QFont;
class QImage;
class QPainter;
class QTransform;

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
    // Glyphs already placed, drawn as addText draws its texts: glyphs that
    // follow others in the same font join their run.
    void addGlyphRun(const QGlyphRun &run, const QColor &color);

    // Bars land on whole device pixels when the painter draws into pixels
    // without rotation and every bar is at least a pixel in each direction;
    // otherwise they are filled together as one antialiased shape, so that
    // neighbouring bars never show a seam.
    void draw(QPainter &painter) const;
    // Fills the image with the background and draws the symbol on it,
    // antialiased, under the transform from points to the image's pixels:
    // what QImage::fill and draw through a painter with that transform give.
    // Bars on whole pixels are written together with the background, in one
    // pass over the rows.
    void render(QImage &image, const QTransform &toImage, const QColor &background) const;
    // The device pixels that draw changes under the transform, antialiased
    // edges included; nullopt where that is not known (a text whose lines
    // reach past its ink), an empty rectangle when it draws nothing.
    std::optional<QRect> deviceArea(const QTransform &toDevice) const;

private:
    struct Text {
        QList<QGlyphRun> glyphs;
        QColor color;
        qsizetype barsBefore = 0; // bars drawn before this text
    };

    // Device rows [top, bottom); every row by default.
    struct Rows {
        int top = std::numeric_limits<int>::min();
        int bottom = std::numeric_limits<int>::max();
        bool operator==(const Rows &) const = default;
    };
    // Bars placed on the pixels of an image of the size, under the scale
    // (sx, sy) and offset (dx, dy) to device pixels: the parts of bars
    // insideFrom..insideTo in the rows, and the parts of bars
    // outsideFrom..outsideTo in the other rows.
    struct PixelPlanKey {
        qsizetype insideFrom = 0;
        qsizetype insideTo = 0;
        qsizetype outsideFrom = 0;
        qsizetype outsideTo = 0;
        Rows rows;
        double sx = 0;
        double sy = 0;
        double dx = 0;
        double dy = 0;
        QSize imageSize;
        bool operator==(const PixelPlanKey &) const = default;
    };
    // The plans of the last few placements, so that drawing a symbol again
    // the same way only writes pixels. A copy starts empty.
    struct PixelPlanCache {
        PixelPlanCache() = default;
        PixelPlanCache(const PixelPlanCache &) { }
        PixelPlanCache &operator=(const PixelPlanCache &other);
        QMutex mutex;
        QList<std::pair<PixelPlanKey, std::shared_ptr<const BarcodePixelWriter::Plan>>> plans;
    };

    // What draw draws once the bars and texts before these are drawn, with
    // the bars kept to the rows; false, with the drawing done, when a text
    // reached past the rows of its own area.
    bool drawAfter(QPainter &painter, qsizetype barsDrawn, qsizetype textsDrawn, const Rows &rows) const;
    // Writes bars from..to, kept to the rows, straight into the image;
    // false, with nothing written, when a bar is too narrow to be rounded.
    bool writeBars(QImage &image, const QTransform &toImage, qsizetype from, qsizetype to, const Rows &rows) const;
    // What drawAfter draws, written into a PDF page.
    void drawOnPdf(QPainter &painter, qsizetype barsDrawn, qsizetype textsDrawn) const;
    // Bars from..to written into a PDF page.
    void writePdfBars(QPainter &painter, qsizetype from, qsizetype to) const;
    void drawBars(QPainter &painter, qsizetype from, qsizetype to, const Rows &rows) const;
    bool drawBarsOnPixels(QPainter &painter, qsizetype from, qsizetype to, const Rows &rows) const;
    // Bars too narrow for whole pixels, under a transform without rotation,
    // drawn antialiased as one picture of their coverage; false when the
    // painter draws otherwise.
    bool drawBarsAsCoverage(QPainter &painter, qsizetype from, qsizetype to) const;
    // Fills the image and writes the bars on it in one pass, then draws
    // what goes over them; false where bars are too narrow for whole pixels,
    // a text leaves the image or reached past its own rows: the image is
    // then to be filled and drawn again.
    bool renderOnPixels(QImage &image, const QTransform &toImage, const QColor &background) const;
    // The plan of the placement, kept for the next drawing the same way;
    // null when a bar is too narrow to be rounded.
    std::shared_ptr<const BarcodePixelWriter::Plan> pixelPlan(const PixelPlanKey &key) const;
    // Device rectangles of the bars; false when a bar is too narrow to be rounded.
    bool pixelRects(const PixelPlanKey &key, QVarLengthArray<QRect, 512> &rects) const;

    QColor m_color;
    QList<Bar> m_bars;
    QList<Text> m_texts;
    QPainterPath m_shapes;
    mutable PixelPlanCache m_pixelPlans;
};
