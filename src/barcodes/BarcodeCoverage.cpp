#include "BarcodeCoverage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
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
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};

    // The rectangles by the rows they span. A symbol has few spans (a 1D
    // symbol one or two, a 2D symbol one per row of modules), and two pixel
    // rows that the same spans cross to the same depth come out alike: each
    // such row is made once and copied.
    struct Span {
        double top;
        double bottom;
        std::vector<QRectF> rects;
    };
    std::vector<Span> spans;
    std::map<std::pair<double, double>, size_t> spanOf;
    for (qsizetype i = 0; i < count; ++i) {
        const QRectF r = rects[i].normalized();
        if (r.right() <= area.left() || r.left() >= area.right() + 1 || r.bottom() <= area.top()
            || r.top() >= area.bottom() + 1 || r.isEmpty())
            continue;
        const auto [at, added] = spanOf.try_emplace({r.top(), r.bottom()}, spans.size());
        if (added)
            spans.push_back({r.top(), r.bottom(), {}});
        spans[at->second].rects.push_back(r);
    }

    // One premultiplied pixel for each of the 256 levels of coverage.
    const QRgb premultiplied = qPremultiply(color.rgba());
    QRgb levels[256];
    for (int level = 0; level < 256; ++level) {
        const auto part = [level](int channel) { return (channel * level + 127) / 255; };
        levels[level] = qRgba(part(qRed(premultiplied)), part(qGreen(premultiplied)), part(qBlue(premultiplied)),
                              part(qAlpha(premultiplied)));
    }

    // A row's make-up: the spans crossing it and how much of the row each covers.
    using Crossing = std::pair<size_t, float>;
    std::vector<Crossing> crossings;
    std::vector<Crossing> previous;
    bool hasPrevious = false;
    std::vector<float> coverage(size_t(width), 0.0f);
    const size_t lineBytes = size_t(width) * sizeof(QRgb);
    for (int y = 0; y < height; ++y) {
        const int row = area.top() + y;
        crossings.clear();
        for (size_t s = 0; s < spans.size(); ++s) {
            const float down = overlap(spans[s].top, spans[s].bottom, row);
            if (down > 0)
                crossings.emplace_back(s, down);
        }
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        if (hasPrevious && crossings == previous) {
            std::memcpy(line, image.constScanLine(y - 1), lineBytes);
            continue;
        }
        std::fill(coverage.begin(), coverage.end(), 0.0f);
        for (const auto &[s, down] : crossings) {
            for (const QRectF &r : spans[s].rects) {
                const int left = std::max(area.left(), int(std::floor(r.left())));
                const int right = std::min(area.right(), int(std::ceil(r.right())) - 1);
                for (int x = left; x <= right; ++x)
                    coverage[size_t(x - area.left())] += down * overlap(r.left(), r.right(), x);
            }
        }
        for (int x = 0; x < width; ++x)
            line[x] = levels[int(std::min(coverage[size_t(x)], 1.0f) * 255.0f + 0.5f)];
        previous.swap(crossings);
        hasPrevious = true;
    }
    return image;
}
