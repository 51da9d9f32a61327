#pragma once

#include "BarcodeRowFill.h"

#include <QList>
#include <QRect>
#include <QRgb>
#include <QSize>

class QColor;
class QImage;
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
        QList<Band> m_bands;
        QList<Span> m_spans;    // each band's merged and in order
        QList<quint16> m_masks; // each band's spans as masks of 16-pixel chunks
    };

    BarcodePixelWriter() = delete;

    // The image the painter draws into when it can be bypassed for the
    // colour; null when not: not an image of 32-bit pixels at device pixel
    // ratio 1, a clip, an opacity below 1, a composition other than
    // source-over or source, or a colour that is not opaque.
    static QImage *plainImage(QPainter &painter, const QColor &color);
    // Writes the planned rectangles into the image (of the plan's size),
    // the fastest way the processor allows.
    static void write(QImage &image, const Plan &plan, const QColor &color);
    // The same with the given way of filling rows; None copies the first row
    // of each band into the rows below it where their pixels match.
    static void write(QImage &image, const Plan &plan, const QColor &color, BarcodeRowFill::Method method);

private:
    static void fillSpans(quint32 *row, const Plan::Span *spans, qsizetype count, quint32 pixel);
};
