#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRectF>

// Rectangles too narrow to be rounded to whole pixels, filled as an
// antialiased painter fills them, but in one pass over the pixels they
// touch: each pixel is covered by the area of the rectangles over it, so
// that rectangles sharing an edge show no seam. The rectangles (in device
// pixels) must not overlap.
class BarcodeCoverage {
public:
    // The most pixels a picture is made of; larger areas are left to the painter.
    static constexpr qint64 kMostPixels = 4 * 1024 * 1024;

    // The pixels the rectangles touch within the clip.
    static QRect area(const QRectF *rects, qsizetype count, const QRect &clip);
    // The rectangles in the colour over transparency, as a premultiplied
    // picture of the area's pixels; null when the area is empty or has more
    // than kMostPixels.
    static QImage picture(const QRectF *rects, qsizetype count, const QColor &color, const QRect &area);
};
