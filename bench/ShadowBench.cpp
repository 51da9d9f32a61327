/*
 * Times the filling of 100 shadowed ellipses and rounded rectangles in a 2400 x 2400 image, at
 * blur values of 8 and 32. Each pass clears the image and sets up a new painter and context, so
 * that setup is in the time as well.
 */
#include "GraphicsContext.h"

#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

// A label at 300 dpi with 100 shadowed shapes, as the print path draws it.
static void BM_ShadowedShapes(benchmark::State &state)
{
    const int size = 2400;
    const int shapes = 100;
    const qreal blur = qreal(state.range(0));
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(GraphicsContext::yUpTransform(size));
        GraphicsContext context(&painter, false);
        context.setShadow(QPointF(12, -12), blur, QColor(0, 0, 0, 77));
        for (int i = 0; i < shapes; ++i) {
            // Ten shapes to a row: shape 37 lands at x = 40 + 7 * 230 = 1650, y = 40 + 3 * 230 =
            // 730. The last column ends at 2290, inside the image.
            const qreal x = 40 + (i % 10) * 230;
            const qreal y = 40 + (i / 10) * 230;
            QPainterPath path;
            if (i % 2)
                path.addEllipse(QRectF(x, y, 180, 140));
            else
                path.addRoundedRect(QRectF(x, y, 180, 140), 20, 20);
            context.setFillColor(QColor::fromHsv((i * 37) % 360, 180, 230));
            context.fillPath(path);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * shapes);
}
BENCHMARK(BM_ShadowedShapes)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);
