#include "BarcodeCoverage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// The length of [from, to) that lies in the pixel [at, at + 1).
inline float overlap(double from, double to, int at)
{
    return float(std::max(0.0, std::min(to, double(at) + 1) - std::max(from, double(at))));
}
} // namespace

QRect BarcodeCoverage::area(const QRectF *rects, qsizetype count, const QRect &clip)
{
    QRectF bounds;
    for (qsizetype i = 0; i < count; ++i)
        bounds |= rects[i].normalized();
    if (bounds.isEmpty())
        return {};
    return QRect(QPoint(int(std::floor(bounds.left())), int(std::floor(bounds.top()))),
                 QPoint(int(std::ceil(bounds.right())) - 1, int(std::ceil(bounds.bottom())) - 1))
        .intersected(clip);
}

QImage BarcodeCoverage::picture(const QRectF *rects, qsizetype count, const QColor &color, const QRect &area)
{
    if (area.isEmpty() || qint64(area.width()) * area.height() > kMostPixels)
        return {};
    const int width = area.width();
    const int height = area.height();
    std::vector<float> coverage(size_t(width) * size_t(height), 0.0f);
    std::vector<float> across;
    for (qsizetype i = 0; i < count; ++i) {
        const QRectF r = rects[i].normalized();
        const int left = std::max(area.left(), int(std::floor(r.left())));
        const int right = std::min(area.right(), int(std::ceil(r.right())) - 1);
        const int top = std::max(area.top(), int(std::floor(r.top())));
        const int bottom = std::min(area.bottom(), int(std::ceil(r.bottom())) - 1);
        if (left > right || top > bottom)
            continue;
        across.resize(size_t(right - left + 1));
        for (int x = left; x <= right; ++x)
            across[size_t(x - left)] = overlap(r.left(), r.right(), x);
        for (int y = top; y <= bottom; ++y) {
            const float down = overlap(r.top(), r.bottom(), y);
            float *row = coverage.data() + size_t(y - area.top()) * size_t(width) + size_t(left - area.left());
            for (size_t x = 0; x < across.size(); ++x)
                row[x] += down * across[x];
        }
    }
    // One premultiplied pixel for each of the 256 levels of coverage.
    const QRgb premultiplied = qPremultiply(color.rgba());
    QRgb levels[256];
    for (int level = 0; level < 256; ++level) {
        const auto part = [level](int channel) { return (channel * level + 127) / 255; };
        levels[level] = qRgba(part(qRed(premultiplied)), part(qGreen(premultiplied)), part(qBlue(premultiplied)),
                              part(qAlpha(premultiplied)));
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const float *row = coverage.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x)
            line[x] = levels[int(std::min(row[x], 1.0f) * 255.0f + 0.5f)];
    }
    return image;
}
