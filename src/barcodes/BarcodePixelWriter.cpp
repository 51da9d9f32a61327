#include "BarcodePixelWriter.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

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
        const Cut c{std::max(r.left(), 0), std::max(r.top(), 0), std::min(r.left() + r.width(), imageSize.width()),
                    std::min(r.top() + r.height(), imageSize.height())};
        if (c.left < c.right && c.top < c.bottom)
            cut.append(c);
    }
    std::stable_sort(cut.begin(), cut.end(), [](const Cut &a, const Cut &b) { return a.top < b.top; });

    // A band ends where a rectangle starts or ends.
    QVarLengthArray<Cut, 128> active;
    qsizetype next = 0;
    int y = cut.isEmpty() ? 0 : cut.front().top;
    while (next < cut.size() || !active.isEmpty()) {
        if (active.isEmpty())
            y = std::max(y, cut[next].top);
        while (next < cut.size() && cut[next].top <= y)
            active.append(cut[next++]);
        int bandEnd = next < cut.size() ? cut[next].top : imageSize.height();
        for (const Cut &r : std::as_const(active))
            bandEnd = std::min(bandEnd, r.bottom);

        const qsizetype from = m_spans.size();
        for (const Cut &r : std::as_const(active))
            m_spans.append(Span{r.left, r.right});
        std::sort(m_spans.begin() + from, m_spans.end(), [](const Span &a, const Span &b) { return a.left < b.left; });
        qsizetype merged = from;
        for (qsizetype i = from; i < m_spans.size(); ++i) {
            const Span span = m_spans[i];
            if (merged > from && span.left <= m_spans[merged - 1].right)
                m_spans[merged - 1].right = std::max(m_spans[merged - 1].right, span.right);
            else
                m_spans[merged++] = span;
        }
        m_spans.resize(merged);
        Band band{y, bandEnd, from, merged, 0, 0};
        addMasks(band);
        m_bands.append(band);

        y = bandEnd;
        active.erase(std::remove_if(active.begin(), active.end(), [y](const Cut &r) { return r.bottom <= y; }),
                     active.end());
    }
}

void BarcodePixelWriter::Plan::addMasks(Band &band)
{
    constexpr int chunk = 16;
    band.firstChunk = m_spans[band.spansFrom].left / chunk;
    band.masksFrom = m_masks.size();
    const int lastChunk = (m_spans[band.spansTo - 1].right - 1) / chunk;
    m_masks.resize(m_masks.size() + (lastChunk - band.firstChunk + 1), 0);
    quint16 *masks = m_masks.data() + band.masksFrom - qsizetype(band.firstChunk);
    for (qsizetype i = band.spansFrom; i < band.spansTo; ++i) {
        // The span's bits, a chunk's worth at a time.
        for (int x = m_spans[i].left; x < m_spans[i].right;) {
            const int bit = x % chunk;
            const int count = std::min(chunk - bit, m_spans[i].right - x);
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

void BarcodePixelWriter::write(QImage &image, const Plan &plan, const QColor &color)
{
    write(image, plan, color, BarcodeRowFill::fastest());
}

void BarcodePixelWriter::write(QImage &image, const Plan &plan, const QColor &color, BarcodeRowFill::Method method)
{
    Q_ASSERT(image.size() == plan.imageSize());
    QRgb pixel = color.rgba64().toArgb32();
    if (image.format() == QImage::Format_RGB32)
        pixel |= 0xff000000;
    // The painter's own buffer: painting has already detached the image.
    uchar *bits = const_cast<uchar *>(image.constBits());
    const qsizetype stride = image.bytesPerLine();
    if (method != BarcodeRowFill::Method::None) {
        // Each row gets its bars without the pixels between them being
        // compared or copied.
        for (qsizetype b = 0; b < plan.m_bands.size(); ++b) {
            const Plan::Band &band = plan.m_bands[b];
            const qsizetype masksTo =
                b + 1 < plan.m_bands.size() ? plan.m_bands[b + 1].masksFrom : plan.m_masks.size();
            BarcodeRowFill::fill(method, bits + band.top * stride, stride, band.bottom - band.top, image.width(),
                                 band.firstChunk, plan.m_masks.constData() + band.masksFrom, masksTo - band.masksFrom,
                                 pixel);
        }
        return;
    }
    const auto rowAt = [bits, stride](int y) { return reinterpret_cast<quint32 *>(bits + y * stride); };

    // The first row of a band gets its spans one by one; every further row
    // whose pixels under the band are those the first row had is copied from it.
    QVarLengthArray<quint32, 2048> before;
    for (const Plan::Band &band : plan.m_bands) {
        const Plan::Span *spans = plan.m_spans.constData() + band.spansFrom;
        const qsizetype count = band.spansTo - band.spansFrom;
        const int left = spans[0].left;
        const qsizetype width = spans[count - 1].right - left;
        const size_t bytes = size_t(width) * sizeof(quint32);
        quint32 *first = rowAt(band.top);
        before.resize(width);
        std::memcpy(before.data(), first + left, bytes);
        fillSpans(first, spans, count, pixel);
        for (int row = band.top + 1; row < band.bottom; ++row) {
            quint32 *line = rowAt(row);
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
