#pragma once

#include <QGlyphRun>
#include <QList>

class QColor;
class QPainter;

// Draws barcode texts, keeping per thread what a text left in an image's
// pixels: drawing the same text the same way over the same pixels again (a
// repaint, a reprint, the same symbol encoded again) then copies those
// pixels instead of blending its glyphs again. A copy is exact, since it is
// used only where the pixels under it are those it was made over.
class BarcodeTextTiles {
public:
    BarcodeTextTiles() = delete;

    // The glyph runs drawn at the painter's origin in the colour.
    static void draw(QPainter &painter, const QList<QGlyphRun> &glyphs, const QColor &color);
};
