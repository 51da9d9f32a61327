/*
 * Paints the shadow of a finished layer. paint() copies the layer's alpha into a larger image,
 * blurs it, colours it and draws it at the shadow's offset. Offset and blur are kept in logical
 * units and scaled by the ratio passed in, so the target must be set up to take device pixels.
 * boxRadius() decides both the strength of the blur and the margin around it, which keeps the two
 * in step.
 */
#include "GraphicsContextShadow.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Larger offsets or blurs than this are nonsense for a label and would only
// make the offscreen layers huge.
constexpr qreal kLimit = 10000.0;
constexpr int kMaxBoxRadius = 1000;

qreal sane(qreal value)
{
    // NaN and infinite values become 0, since std::clamp() would let NaN through.
    return std::isfinite(value) ? std::clamp(value, -kLimit, kLimit) : 0.0;
}

// One pass of a box filter along each row; pixels outside are transparent.
void blurRows(QImage &image, int radius, std::vector<uchar> &line)
{
    const int width = image.width();
    const int window = 2 * radius + 1;
    line.resize(size_t(width));
    for (int y = 0; y < image.height(); ++y) {
        uchar *row = image.scanLine(y);
        // The row is overwritten as the window moves, but the pixels leaving the window must be
        // subtracted with their old values.
        std::copy(row, row + width, line.begin());
        // Holds all but the last pixel of the first window; the loop adds that one at x 0. With
        // radius 1, the row 0 0 255 0 becomes 0 85 85 85.
        int sum = 0;
        for (int x = 0; x < std::min(radius, width); ++x)
            sum += line[size_t(x)];
        for (int x = 0; x < width; ++x) {
            if (x + radius < width)
                sum += line[size_t(x + radius)];
            if (x - radius - 1 >= 0)
                sum -= line[size_t(x - radius - 1)];
            // Divides by the full window at the edges too, so the missing pixels count as
            // transparent; half the window is added to round.
            row[x] = uchar((sum + window / 2) / window);
        }
    }
}

// One pass of a box filter down each column, a whole row at a time.
void blurColumns(QImage &image, int radius, std::vector<uchar> &copy, std::vector<int> &sums)
{
    const int width = image.width();
    const int height = image.height();
    const int window = 2 * radius + 1;
    // The copy is packed without the padding scan lines may have, so rows are copied one by one
    // and found by width alone.
    copy.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        std::copy(image.constScanLine(y), image.constScanLine(y) + width, copy.begin() + qsizetype(y) * width);
    const auto source = [&](int y) { return copy.data() + qsizetype(y) * width; };

    // One running sum for each column, started and moved on as in blurRows(), so that memory is
    // read row after row.
    sums.assign(size_t(width), 0);
    for (int y = 0; y < std::min(radius, height); ++y) {
        const uchar *in = source(y);
        for (int x = 0; x < width; ++x)
            sums[size_t(x)] += in[x];
    }
    for (int y = 0; y < height; ++y) {
        if (y + radius < height) {
            const uchar *in = source(y + radius);
            for (int x = 0; x < width; ++x)
                sums[size_t(x)] += in[x];
        }
        if (y - radius - 1 >= 0) {
            const uchar *out = source(y - radius - 1);
            for (int x = 0; x < width; ++x)
                sums[size_t(x)] -= out[x];
        }
        uchar *row = image.scanLine(y);
        for (int x = 0; x < width; ++x)
            row[x] = uchar((sums[size_t(x)] + window / 2) / window);
    }
}

} // namespace

GraphicsContextShadow::GraphicsContextShadow(QPointF offset, qreal blur, const QColor &color)
    : m_offset(sane(offset.x()), sane(offset.y())), m_blur(std::max<qreal>(0.0, sane(blur))), m_color(color)
{
}

int GraphicsContextShadow::boxRadius(qreal devicePixelRatio) const
{
    // Three box passes of radius r spread like a gaussian of variance r(r+1);
    // the blur radius is taken as two standard deviations.
    const qreal sigma = m_blur * devicePixelRatio / 2.0;
    // Written this way round so that NaN also gives no blur.
    if (!(sigma > 0))
        return 0;
    // Solves r(r + 1) = sigma² for r. A blur of 10 at ratio 1 has sigma 5, so r is (√101 - 1) / 2,
    // about 4.52, and rounds to 5.
    const qreal r = (std::sqrt(1.0 + 4.0 * sigma * sigma) - 1.0) / 2.0;
    return std::clamp(int(std::lround(r)), 0, kMaxBoxRadius);
}

QPoint GraphicsContextShadow::deviceOffset(bool flipped, qreal devicePixelRatio) const
{
    // Device y runs down, so a y-up view turns the sign: an offset of 3 at ratio 2 becomes -6, up
    // the screen.
    const qreal dy = flipped ? m_offset.y() : -m_offset.y();
    return QPoint(int(std::lround(m_offset.x() * devicePixelRatio)), int(std::lround(dy * devicePixelRatio)));
}

void GraphicsContextShadow::paint(QPainter &target, const QImage &layer, QPoint layerOrigin, bool flipped,
                                  qreal devicePixelRatio) const
{
    if (layer.isNull() || m_color.alpha() == 0)
        return;
    const int radius = boxRadius(devicePixelRatio);
    // Each of the three passes carries alpha up to radius pixels further, so a radius of 5 needs
    // 15 pixels on each side to avoid a cut edge.
    const int margin = 3 * radius;

    QImage alpha(layer.width() + 2 * margin, layer.height() + 2 * margin, QImage::Format_Alpha8);
    if (alpha.isNull())
        return;
    // A new image's pixels are not initialised, and the margin is not written below.
    alpha.fill(0);
    const QImage source = layer.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        uchar *out = alpha.scanLine(y + margin) + margin;
        for (int x = 0; x < source.width(); ++x)
            out[x] = uchar(qAlpha(in[x]));
    }
    blurAlpha(alpha, radius);

    // Takes the margin back, so that the layer's first pixel, at (margin, margin) in the blurred
    // image, lands at the layer's origin plus the offset.
    const QPoint at = layerOrigin - QPoint(margin, margin) + deviceOffset(flipped, devicePixelRatio);
    // A black shadow is the blurred alpha itself, drawn at the colour's
    // opacity: no tinted copy of the layer is made.
    if (m_color.red() == 0 && m_color.green() == 0 && m_color.blue() == 0) {
        target.save();
        // Multiplied in, so an opacity already set on the target still counts: 0.5 with a half
        // opaque colour gives 0.25.
        target.setOpacity(target.opacity() * m_color.alphaF());
        target.drawImage(at, alpha);
        target.restore();
        return;
    }
    QImage tinted(alpha.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(m_color);
    {
        QPainter mask(&tinted);
        // Keeps the colour already there, scaled by the mask's alpha; the colour's own alpha
        // therefore counts as well. The block ends this painter before tinted is drawn.
        mask.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        mask.drawImage(0, 0, alpha);
    }
    target.drawImage(at, tinted);
}

void GraphicsContextShadow::blurAlpha(QImage &alpha, int radius)
{
    // Other formats are left unchanged, because the filters take one byte for one pixel.
    if (radius <= 0 || alpha.isNull() || alpha.format() != QImage::Format_Alpha8)
        return;
    // Both buffers are shared by the passes, so their memory is reused.
    std::vector<uchar> buffer;
    std::vector<int> sums;
    for (int pass = 0; pass < 3; ++pass) {
        blurRows(alpha, radius, buffer);
        blurColumns(alpha, radius, buffer, sums);
    }
}
