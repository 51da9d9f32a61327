#include "BarcodePixelWriter.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

namespace {
// A run of pixels in a row: [left, right).
struct PixelSpan {
    int left;
    int right;
};

// A rectangle already cut to the image.
struct PixelRect {
    int left;
    int top;
    int right;
    int bottom;
};

// Fills the spans of one row.
void fillPixelSpans(quint32 *row, const QVarLengthArray<PixelSpan, 128> &spans, quint32 pixel)
{
    for (const PixelSpan &span : spans)
        std::fill(row + span.left, row + span.right, pixel);
}
} // namespace

bool BarcodePixelWriter::fillRects(QPainter &painter, const QRect *rects, qsizetype count, const QColor &color)
{
    QImage *image = plainImage(painter, color);
    if (!image)
        return false;
    QRgb pixel = color.rgba64().toArgb32();
    if (image->format() == QImage::Format_RGB32)
        pixel |= 0xff000000;
    fill(*image, rects, count, pixel);
    return true;
}

QImage *BarcodePixelWriter::plainImage(QPainter &painter, const QColor &color)
{
    QPaintDevice *device = painter.device();
    const QPaintEngine *engine = painter.paintEngine();
    if (!device || !engine || device->devType() != QInternal::Image || engine->type() != QPaintEngine::Raster)
        return nullptr;
    auto *image = static_cast<QImage *>(device);
    switch (image->format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        break;
    default:
        return nullptr;
    }
    const QPainter::CompositionMode mode = painter.compositionMode();
    if (image->devicePixelRatio() != 1 || !color.rgba64().isOpaque() || painter.opacity() < 1
        || (mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source)
        || painter.hasClipping() || !engine->systemClip().isEmpty())
        return nullptr;
    return image;
}

void BarcodePixelWriter::fill(QImage &image, const QRect *rects, qsizetype count, QRgb pixel)
{
    // The painter's own buffer: painting has already detached the image.
    uchar *bits = const_cast<uchar *>(image.constBits());
    const qsizetype stride = image.bytesPerLine();
    const auto rowAt = [bits, stride](int y) { return reinterpret_cast<quint32 *>(bits + y * stride); };

    QVarLengthArray<PixelRect, 512> cut;
    for (qsizetype i = 0; i < count; ++i) {
        const QRect &r = rects[i];
        const PixelRect c{std::max(r.left(), 0), std::max(r.top(), 0), std::min(r.left() + r.width(), image.width()),
                          std::min(r.top() + r.height(), image.height())};
        if (c.left < c.right && c.top < c.bottom)
            cut.append(c);
    }
    const auto byTop = [](const PixelRect &a, const PixelRect &b) { return a.top < b.top; };
    if (!std::is_sorted(cut.begin(), cut.end(), byTop))
        std::stable_sort(cut.begin(), cut.end(), byTop);

    // Rows are taken in bands over which the same rectangles are present:
    // the first row of a band is filled span by span, and every further row
    // whose pixels under the band are those the first row had is copied from it.
    QVarLengthArray<PixelRect, 128> active;
    QVarLengthArray<PixelSpan, 128> spans;
    QVarLengthArray<quint32, 2048> before;
    qsizetype next = 0;
    int y = cut.isEmpty() ? 0 : cut.front().top;
    while (next < cut.size() || !active.isEmpty()) {
        if (active.isEmpty())
            y = std::max(y, cut[next].top);
        while (next < cut.size() && cut[next].top <= y)
            active.append(cut[next++]);
        int bandEnd = next < cut.size() ? cut[next].top : image.height();
        for (const PixelRect &r : std::as_const(active))
            bandEnd = std::min(bandEnd, r.bottom);

        spans.clear();
        for (const PixelRect &r : std::as_const(active))
            spans.append(PixelSpan{r.left, r.right});
        std::sort(spans.begin(), spans.end(), [](const PixelSpan &a, const PixelSpan &b) { return a.left < b.left; });
        qsizetype merged = 0;
        for (const PixelSpan &span : std::as_const(spans)) {
            if (merged > 0 && span.left <= spans[merged - 1].right)
                spans[merged - 1].right = std::max(spans[merged - 1].right, span.right);
            else
                spans[merged++] = span;
        }
        spans.resize(merged);

        const int left = spans.front().left;
        const size_t bytes = size_t(spans.back().right - left) * sizeof(quint32);
        quint32 *first = rowAt(y) + left;
        before.resize(spans.back().right - left);
        std::memcpy(before.data(), first, bytes);
        fillPixelSpans(rowAt(y), spans, pixel);
        for (int row = y + 1; row < bandEnd; ++row) {
            quint32 *line = rowAt(row) + left;
            if (std::memcmp(line, before.data(), bytes) == 0)
                std::memcpy(line, first, bytes);
            else
                fillPixelSpans(rowAt(row), spans, pixel);
        }

        y = bandEnd;
        active.erase(std::remove_if(active.begin(), active.end(), [y](const PixelRect &r) { return r.bottom <= y; }),
                     active.end());
    }
}
