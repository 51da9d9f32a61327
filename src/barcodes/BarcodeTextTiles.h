#pragma once

#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QRect>

class QColor;
class QImage;
class QTransform;

// Draws barcode texts, keeping per thread what a text left in an image's
// pixels: drawing the same text the same way over the same pixels again (a
// repaint, a reprint, the same symbol encoded again) then copies those
// pixels instead of blending its glyphs again. A copy is exact, since it is
// used only where the pixels under it are those it was made over.
class BarcodeTextTiles {
public:
    BarcodeTextTiles() = delete;

    // The glyph runs drawn at the painter's origin in the colour; true when
    // the drawing is known to have changed no pixel outside area().
    static bool draw(QPainter &painter, const QList<QGlyphRun> &glyphs, const QColor &color);
    // The device pixels that the glyph runs, drawn under the transform, are
    // expected to stay in; empty where that is not known (lines under, over
    // or through the text reach past its ink) or where no tile that large
    // is kept.
    static QRect area(const QList<QGlyphRun> &glyphs, const QTransform &toDevice);
    // What draw leaves, drawing with a painter on the image under the
    // transform with the hints and source-over composition, copied from
    // what such a drawing left over the same pixels before; false, with the
    // image as it was, where no such drawing is kept.
    static bool replay(QImage &image, const QTransform &toDevice, QPainter::RenderHints hints,
                       const QList<QGlyphRun> &glyphs, const QColor &color);
};
