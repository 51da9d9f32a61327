#pragma once

#include "BarcodeRowFill.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QRgb>
#include <QSize>

#include <vector>

class QColor;
class QPainter;

// Writes opaque rectangles of one colour straight into the pixels of the
// image a painter draws into, when the painter is in a plain state: the
// pixels are those the painter would fill without antialiasing, written
// without going through its span filler.
class BarcodePixelWriter {
public:
    // Rectangles in device pixels, cut to an image and cut into bands of
    // rows that the same rectangles cross; made once, written any number of times.
    class Plan {
    public:
        // Parts outside an image of the size are left out.
        Plan(const QRect *rects, qsizetype count, const QSize &imageSize);

        const QSize &imageSize() const { return m_imageSize; }

    private:
        friend class BarcodePixelWriter;
        // A run of pixels in a row: [left, right).
        struct Span {
            int left;
            int right;
        };
        struct Band {
            int top;
            int bottom;
            qsizetype spansFrom;
            qsizetype spansTo;
            int firstChunk;       // of 16 pixels, the first the spans touch
            qsizetype masksFrom;  // one mask per chunk from the first to the last
        };

        void addMasks(Band &band);

        QSize m_imageSize;
        std::vector<Band> m_bands;
        std::vector<Span> m_spans;    // each band's merged and in order
        std::vector<quint16> m_masks; // each band's spans as masks of 16-pixel chunks
    };

    BarcodePixelWriter() = delete;

    // The image the painter draws into when it can be bypassed for the
    // colour; null when not: not an image of 32-bit pixels at device pixel
    // ratio 1, a clip, an opacity below 1, a composition other than
    // source-over or source, or a colour that is not opaque.
    static QImage *plainImage(QPainter &painter, const QColor &color);
    // Whether the image's pixels take the colour straight: an image of
    // 32-bit pixels at device pixel ratio 1, and an opaque colour.
    static bool writable(const QImage &image, const QColor &color);
    // Writes the planned rectangles into the image (of the plan's size),
    // the way BarcodeRowFill::current() names.
    static void write(QImage &image, const Plan &plan, const QColor &color);
    // The same with the given way of filling rows; None copies the first row
    // of each band into the rows below it where their pixels match.
    static void write(QImage &image, const Plan &plan, const QColor &color, BarcodeRowFill::Method method);
    // Sets every pixel of the image (of the plan's size, 32 bits a pixel):
    // the planned rectangles in the colour (opaque), the rest the background
    // pixel, in one pass over the rows. The rows of a band are alike, so each
    // band's first row is built and copied into the others.
    static void writeOnBackground(QImage &image, const Plan &plan, const QColor &color, QRgb background);
    static void writeOnBackground(QImage &image, const Plan &plan, const QColor &color, QRgb background,
                                  BarcodeRowFill::Method method);
    // The pixel QImage::fill gives an image of the format for the colour.
    static QRgb filledPixel(QImage::Format format, const QColor &color);

private:
    static quint32 pixelOf(const QImage &image, const QColor &color);
    // Sets the band's spans in the rows, stride bytes apart, the way the
    // method names (None: span by span).
    static void fillRows(uchar *firstRow, qsizetype stride, int rows, const Plan &plan, qsizetype band, int width,
                         quint32 pixel, BarcodeRowFill::Method method);
    static void fillSpans(quint32 *row, const Plan::Span *spans, qsizetype count, quint32 pixel);
};
