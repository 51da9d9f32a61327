/*
 * Fills opaque rectangles of one colour directly in the 32-bit pixels of a QImage. A Plan first
 * clips the rectangles and cuts them into horizontal bands whose rows look alike, each band
 * holding merged spans and the same spans as 16-pixel masks. The writers then walk the bands:
 * write leaves the rest of the picture as it was, writeOnBackground also sets everything around
 * the bars. Either way the bar pixels come from fillSpans or BarcodeRowFill::fill, depending on
 * the method. The image must be writable and of the plan's size, because the writers work on raw
 * rows and only assert the size.
 */
#include "BarcodePixelWriter.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

// Sweeps down the image, holding the rectangles that cross the current row in active and closing a
// band wherever that set changes. Columns [0, 10) over rows [0, 20) and columns [5, 15) over rows
// [10, 30) give three bands: rows 0 to 9 with span [0, 10), rows 10 to 19 with [0, 15), and rows
// 20 to 29 with [5, 15).
BarcodePixelWriter::Plan::Plan(const QRect *rects, qsizetype count, const QSize &imageSize)
    : m_imageSize(imageSize)
{
    struct Cut {
        int left;
        int top;
        int right;
        int bottom;
    };
    QVarLengthArray<Cut, 512> cut;
    for (qsizetype i = 0; i < count; ++i) {
        const QRect &r = rects[i];
        // The right and bottom edges are exclusive, so they are left plus width and top plus
        // height; QRect::right() would be one less.
        const Cut c{std::max(r.left(), 0), std::max(r.top(), 0), std::min(r.left() + r.width(), imageSize.width()),
                    std::min(r.top() + r.height(), imageSize.height())};
        // Dropping what is empty after clipping matters later: each rectangle kept has at least
        // one row and one column, and no negative coordinate reaches the chunk arithmetic in
        // addMasks.
        if (c.left < c.right && c.top < c.bottom)
            cut.append(c);
    }
    // Encoders add bars row by row from left to right: mostly in order already.
    const auto above = [](const Cut &a, const Cut &b) { return a.top < b.top || (a.top == b.top && a.left < b.left); };
    if (!std::is_sorted(cut.begin(), cut.end(), above))
        std::sort(cut.begin(), cut.end(), above);
    m_spans.reserve(size_t(cut.size()));

    // A band ends where a rectangle starts or ends. The rectangles across
    // the band are kept in order of their left edges.
    QVarLengthArray<Cut, 128> active;
    qsizetype next = 0;
    int y = cut.isEmpty() ? 0 : cut.front().top;
    while (next < cut.size() || !active.isEmpty()) {
        // With nothing active the sweep jumps over the gap to the next rectangle. Rows in such a
        // gap belong to no band.
        if (active.isEmpty())
            y = std::max(y, cut[next].top);
        for (; next < cut.size() && cut[next].top <= y; ++next) {
            if (active.isEmpty() || active.back().left <= cut[next].left) {
                active.append(cut[next]);
                continue;
            }
            // Going in after equal left edges keeps active sorted, which the merging of spans
            // below depends on.
            const auto at = std::upper_bound(active.begin(), active.end(), cut[next].left,
                                             [](int left, const Cut &r) { return left < r.left; });
            active.insert(at, cut[next]);
        }
        // The band ends at the next start or the nearest bottom, whichever comes first. Both lie
        // below y, since starts up to y were just taken in and finished rectangles were erased, so
        // a band has at least one row and the loop moves on.
        int bandEnd = next < cut.size() ? cut[next].top : imageSize.height();
        for (const Cut &r : std::as_const(active))
            bandEnd = std::min(bandEnd, r.bottom);

        const qsizetype from = qsizetype(m_spans.size());
        for (const Cut &r : std::as_const(active)) {
            // Spans that overlap or merely touch become one: [0, 10) and [10, 15) give [0, 15).
            // The test against from keeps the first span of this band from being joined to the
            // last one of the band above.
            if (qsizetype(m_spans.size()) > from && r.left <= m_spans.back().right)
                m_spans.back().right = std::max(m_spans.back().right, r.right);
            else
                m_spans.push_back(Span{r.left, r.right});
        }
        Band band{y, bandEnd, from, qsizetype(m_spans.size()), 0, 0};
        addMasks(band);
        m_bands.push_back(band);

        y = bandEnd;
        // remove_if leaves the remaining rectangles in their order, so active needs no new
        // sorting.
        active.erase(std::remove_if(active.begin(), active.end(), [y](const Cut &r) { return r.bottom <= y; }),
                     active.end());
    }
}

// Turns the band's spans into one mask per 16-pixel chunk, from the first chunk touched to the
// last, with zero masks for chunks that lie wholly in a gap. Span [20, 40) starts in chunk 1 and
// ends in chunk 2: pixels 20 to 31 give 0xfff0 and pixels 32 to 39 give 0x00ff. The band must
// already have a span.
void BarcodePixelWriter::Plan::addMasks(Band &band)
{
    constexpr int chunk = 16;
    band.firstChunk = m_spans[band.spansFrom].left / chunk;
    band.masksFrom = qsizetype(m_masks.size());
    const int lastChunk = (m_spans[band.spansTo - 1].right - 1) / chunk;
    m_masks.resize(m_masks.size() + size_t(lastChunk - band.firstChunk + 1), 0);
    quint16 *masks = m_masks.data() + band.masksFrom - qsizetype(band.firstChunk);
    for (qsizetype i = band.spansFrom; i < band.spansTo; ++i) {
        // The span's bits, a chunk's worth at a time.
        for (int x = m_spans[i].left; x < m_spans[i].right;) {
            const int bit = x % chunk;
            const int count = std::min(chunk - bit, m_spans[i].right - x);
            // Bits are added with OR because several narrow spans can share a chunk. A count of 16
            // still works, as the shift is done in 32 bits and gives 0xffff.
            masks[x / chunk] |= quint16(((1u << count) - 1) << bit);
            x += count;
        }
    }
}

QImage *BarcodePixelWriter::plainImage(QPainter &painter, const QColor &color)
{
    QPaintDevice *device = painter.device();
    const QPaintEngine *engine = painter.paintEngine();
    if (!device || !engine || device->devType() != QInternal::Image || engine->type() != QPaintEngine::Raster)
        return nullptr;
    auto *image = static_cast<QImage *>(device);
    const QPainter::CompositionMode mode = painter.compositionMode();
    // Each condition rules out a state in which the painter would do more than overwrite pixels.
    // Source-over is accepted next to source because the two give the same result for an opaque
    // colour at full opacity.
    if (!writable(*image, color) || painter.opacity() < 1
        || (mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source)
        || painter.hasClipping() || !engine->systemClip().isEmpty())
        return nullptr;
    return image;
}

bool BarcodePixelWriter::writable(const QImage &image, const QColor &color)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image.devicePixelRatio() == 1 && color.rgba64().isOpaque();
    default:
        return false;
    }
}

void BarcodePixelWriter::write(QImage &image, const Plan &plan, const QColor &color)
{
    write(image, plan, color, BarcodeRowFill::current());
}

// One value serves all three writable formats because an opaque colour has the same ARGB number
// whether premultiplied or not.
quint32 BarcodePixelWriter::pixelOf(const QImage &image, const QColor &color)
{
    QRgb pixel = color.rgba64().toArgb32();
    if (image.format() == QImage::Format_RGB32)
        pixel |= 0xff000000;
    return pixel;
}

// Lets QImage do the conversion, so a translucent background is premultiplied where the format
// asks for it. The format must have 32 bits a pixel, since the pixel is read back as a QRgb.
QRgb BarcodePixelWriter::filledPixel(QImage::Format format, const QColor &color)
{
    QImage one(1, 1, format);
    one.fill(color);
    return *reinterpret_cast<const QRgb *>(one.constBits());
}

void BarcodePixelWriter::writeOnBackground(QImage &image, const Plan &plan, const QColor &color, QRgb background)
{
    writeOnBackground(image, plan, color, background, BarcodeRowFill::current());
}

void BarcodePixelWriter::writeOnBackground(QImage &image, const Plan &plan, const QColor &color, QRgb background,
                                           BarcodeRowFill::Method method)
{
    Q_ASSERT(image.size() == plan.imageSize() && image.depth() == 32);
    const quint32 pixel = pixelOf(image, color);
    const int width = image.width();
    const size_t rowBytes = size_t(width) * sizeof(quint32);
    // Unlike write, this takes bits(), which detaches the image from any copies that share its
    // data before rows are overwritten.
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto rowAt = [bits, stride](int y) { return reinterpret_cast<quint32 *>(bits + y * stride); };
    QVarLengthArray<quint32, 2048> empty(width);
    std::fill(empty.begin(), empty.end(), background);
    const auto copyRows = [&](const quint32 *source, int from, int to) {
        for (int y = from; y < to; ++y)
            std::memcpy(rowAt(y), source, rowBytes);
    };

    // y is the first row not yet written. The rows between it and the next band are plain
    // background.
    int y = 0;
    for (qsizetype b = 0; b < qsizetype(plan.m_bands.size()); ++b) {
        const Plan::Band &band = plan.m_bands[b];
        copyRows(empty.constData(), y, band.top);
        quint32 *first = rowAt(band.top);
        // The fill sets bar pixels only, so the background has to be in the row first.
        std::memcpy(first, empty.constData(), rowBytes);
        fillRows(reinterpret_cast<uchar *>(first), stride, 1, plan, b, width, pixel, method);
        copyRows(first, band.top + 1, band.bottom);
        y = band.bottom;
    }
    // Covers the rows below the last band, or the whole image when the plan has no bands.
    copyRows(empty.constData(), y, image.height());
}

// firstRow must point at pixel 0 of the row, not at the first bar, because spans and chunks are
// both counted from there.
void BarcodePixelWriter::fillRows(uchar *firstRow, qsizetype stride, int rows, const Plan &plan, qsizetype band,
                                  int width, quint32 pixel, BarcodeRowFill::Method method)
{
    const Plan::Band &at = plan.m_bands[band];
    if (method == BarcodeRowFill::Method::None) {
        for (int row = 0; row < rows; ++row)
            fillSpans(reinterpret_cast<quint32 *>(firstRow + row * stride), plan.m_spans.data() + at.spansFrom,
                      at.spansTo - at.spansFrom, pixel);
        return;
    }
    // Masks are stored band after band, so a band's masks end where those of the next one begin.
    const qsizetype masksTo = band + 1 < qsizetype(plan.m_bands.size()) ? plan.m_bands[band + 1].masksFrom
                                                                       : qsizetype(plan.m_masks.size());
    BarcodeRowFill::fill(method, firstRow, stride, rows, width, at.firstChunk, plan.m_masks.data() + at.masksFrom,
                         masksTo - at.masksFrom, pixel);
}

void BarcodePixelWriter::write(QImage &image, const Plan &plan, const QColor &color, BarcodeRowFill::Method method)
{
    Q_ASSERT(image.size() == plan.imageSize());
    const quint32 pixel = pixelOf(image, color);
    // The painter's own buffer: painting has already detached the image.
    uchar *bits = const_cast<uchar *>(image.constBits());
    const qsizetype stride = image.bytesPerLine();
    if (method != BarcodeRowFill::Method::None) {
        // Each row gets its bars without the pixels between them being
        // compared or copied.
        for (qsizetype b = 0; b < qsizetype(plan.m_bands.size()); ++b) {
            const Plan::Band &band = plan.m_bands[b];
            fillRows(bits + band.top * stride, stride, band.bottom - band.top, plan, b, image.width(), pixel, method);
        }
        return;
    }
    const auto rowAt = [bits, stride](int y) { return reinterpret_cast<quint32 *>(bits + y * stride); };

    // The first row of a band gets its spans one by one; every further row
    // whose pixels under the band are those the first row had is copied from it.
    QVarLengthArray<quint32, 2048> before;
    for (const Plan::Band &band : plan.m_bands) {
        const Plan::Span *spans = plan.m_spans.data() + band.spansFrom;
        const qsizetype count = band.spansTo - band.spansFrom;
        // Spans are in order and do not overlap, so the first left edge and the last right edge
        // enclose them all.
        const int left = spans[0].left;
        const qsizetype width = spans[count - 1].right - left;
        const size_t bytes = size_t(width) * sizeof(quint32);
        quint32 *first = rowAt(band.top);
        before.resize(width);
        // Must happen before the fill: it keeps the old pixels that the rows below are compared
        // with.
        std::memcpy(before.data(), first + left, bytes);
        fillSpans(first, spans, count, pixel);
        for (int row = band.top + 1; row < band.bottom; ++row) {
            quint32 *line = rowAt(row);
            // The comparison includes the gaps between the spans, so a matching row can take the
            // finished first row whole. A row that differs gets only its spans filled and keeps
            // its own gap pixels.
            if (std::memcmp(line + left, before.data(), bytes) == 0)
                std::memcpy(line + left, first + left, bytes);
            else
                fillSpans(line, spans, count, pixel);
        }
    }
}

void BarcodePixelWriter::fillSpans(quint32 *row, const Plan::Span *spans, qsizetype count, quint32 pixel)
{
    for (qsizetype i = 0; i < count; ++i)
        std::fill(row + spans[i].left, row + spans[i].right, pixel);
}
