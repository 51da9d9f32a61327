/*
 * Times drawing a whole design into an image at print resolution. The frames are built once and
 * reused, while each pass clears the image and sets up its own painter and context, so that setup
 * is part of the time.
 */
#include "BaseFrame.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"

#include <QPainter>

#include <benchmark/benchmark.h>

namespace {
// 500 shapes of every drawable kind with solid and gradient fills, some
// shadowed, spread over a 120 mm disc label.
QList<BaseFrame::Ptr> mixedDesign()
{
    QList<BaseFrame::Ptr> frames;
    const qint32 kinds[] = {BaseFrame::Rectangle, BaseFrame::Oval, BaseFrame::RoundRectangle, BaseFrame::Bezier};
    for (int i = 0; i < 500; ++i) {
        const QRectF rect(double(i * 37 % 300), double(i * 53 % 300), 20 + i % 40, 15 + i % 30);
        const qint32 kind = kinds[i % 4];
        auto path = MyBezierPath::bezierPathWithRect(rect);
        auto frame = BaseFrame::frameFromPathByType(path.get(), kind, 0);
        frame->setFillColor1(MyColor::colorWithDeviceRed(float(i % 7) / 7, 0.4f, 0.6f, 1));
        // Every third frame gets a gradient, of fill type 1 for even i and 2 for odd: i = 4 gives
        // 1, i = 7 gives 2.
        if (i % 3 == 1) {
            frame->initGradient();
            frame->setFillType1(1 + i % 2);
            frame->setFillAngle1(float(i % 180));
        }
        if (i % 5 == 0) {
            frame->setShadow1(1);
            frame->setShadowBlur1(4);
        }
        frame->setLine1(i % 2);
        frame->setLineWidth1(1.5f);
        frame->setLinePattern1(i % 4);
        frame->setRotation1(float(i % 90));
        frames.append(frame);
    }
    return frames;
}

void BM_DrawDesignAt300Dpi(benchmark::State &state)
{
    const QList<BaseFrame::Ptr> frames = mixedDesign();
    // 120 / 25.4 * 300 is 1417.3, cut to 1417 pixels.
    const int side = int(120.0 / 25.4 * 300); // 120 mm at 300 dpi
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Without this, antialiased edges would build up over the previous pass.
        image.fill(Qt::white);
        QPainter painter(&image);
        // Frame coordinates count 72 to the inch, so x = 72 lands on pixel 300.
        painter.scale(300.0 / 72, 300.0 / 72);
        GraphicsContext context(&painter, true);
        // Declared last, so it is destroyed before the context and the painter it depends on.
        GraphicsContextScope scope(&context);
        for (const auto &frame : frames)
            frame->draw(1);
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(double(frames.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawDesignAt300Dpi)->Unit(benchmark::kMillisecond);
} // namespace
