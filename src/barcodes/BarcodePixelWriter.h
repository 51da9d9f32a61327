#pragma once

#include <QRect>
#include <QRgb>

class QColor;
class QImage;
class QPainter;

// Writes opaque rectangles of one colour straight into the pixels of the
// image a painter draws into, when the painter is in a plain state: the
// pixels are those the painter would fill without antialiasing, written
// without going through its span filler.
class BarcodePixelWriter {
public:
    BarcodePixelWriter() = delete;

    // False, with nothing drawn, when the painter cannot be bypassed: not an
    // image of 32-bit pixels at device pixel ratio 1, a clip, an opacity
    // below 1, a composition other than source-over or source, or a colour
    // that is not opaque. The rectangles are in device pixels; parts outside
    // the image are left out.
    static bool fillRects(QPainter &painter, const QRect *rects, qsizetype count, const QColor &color);

private:
    static QImage *plainImage(QPainter &painter, const QColor &color);
    static void fill(QImage &image, const QRect *rects, qsizetype count, QRgb pixel);
};
