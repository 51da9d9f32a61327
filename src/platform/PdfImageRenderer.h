#pragma once

#include "ImageCodec.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>

class QPainter;

// Draws the first page of PDF data through poppler: into a bitmap at a chosen
// resolution, or straight onto a painter (vector-sharp on printers and PDF
// writers).
class PdfImageRenderer {
public:
    static constexpr qint64 kDefaultPixelLimit = ImageCodec::kDefaultPixelLimit;

    // True when the data starts like a PDF file.
    static bool isPdf(const QByteArray &data);

    // The size of the first page in points; empty when the data is no readable PDF.
    static QSizeF pageSize(const QByteArray &pdf);

    // The first page at dpi dots per inch on white; a null image when the data
    // is unreadable or the bitmap would exceed pixelLimit pixels.
    static QImage render(const QByteArray &pdf, double dpi, qint64 pixelLimit = kDefaultPixelLimit);

    // Draws the first page scaled into target (in the painter's y-down
    // coordinates). Falls back to a bitmap at the device's resolution when
    // poppler cannot paint on the painter. False when the data is unreadable.
    static bool draw(const QByteArray &pdf, QPainter &painter, const QRectF &target);
};
