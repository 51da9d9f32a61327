// Encoding a label-sized bitmap (about A4 at 300 dpi) for export.

#include "ImageCodec.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// Paints the bitmap on the first call and returns the same one afterwards, so both formats encode
// identical pixels.
const QImage &labelBitmap()
{
    static const QImage bitmap = [] {
        QImage image(2400, 2400, QImage::Format_RGB32);
        QLinearGradient gradient(0, 0, 2400, 2400);
        gradient.setColorAt(0, QColor(250, 240, 220));
        gradient.setColorAt(1, QColor(40, 80, 160));
        QPainter painter(&image);
        painter.fillRect(image.rect(), gradient);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 100; ++i) {
            painter.setBrush(QColor::fromHsv(i * 37 % 360, 200, 220));
            // Ten columns by ten rows: i = 57 is column 7, row 5, centred on (1730, 1270). Steps
            // of 230 keep the ellipses, 180 by 120, from touching.
            painter.drawEllipse(QPointF(120 + i % 10 * 230, 120 + i / 10 * 230), 90, 60);
        }
        return image;
    }();
    return bitmap;
}

void encode(benchmark::State &state, ImageCodec::Format format)
{
    // Fetched before the loop, so that painting it is not timed.
    const QImage &bitmap = labelBitmap();
    for (auto _ : state) {
        const QByteArray data = ImageCodec::encode(bitmap, format, 300, 0.6);
        // Using the size keeps the compiler from dropping the result as unused.
        benchmark::DoNotOptimize(data.size());
    }
}

} // namespace

BENCHMARK_CAPTURE(encode, Jpeg2000, ImageCodec::Format::Jpeg2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encode, Png, ImageCodec::Format::Png)->Unit(benchmark::kMillisecond);
