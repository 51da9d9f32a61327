#include "BaseFrame.h"
#include "GlyphInfo.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

// A Power Text frame of a disc label's title size with the wave effect, a
// gradient fill and a dashed stroke, drawn at print resolution (300 dpi):
// outline, warp, the offscreen image at four times the size, and the image.
void BM_DrawWarpedPowerTextForPrint(benchmark::State &state)
{
    ensureGuiApplication();
    const auto path = MyBezierPath::bezierPathWithRect(QRectF(0, 0, 200, 60));
    auto frame = BaseFrame::frameFromPathByType(path.get(), BaseFrame::PowerText, 0);
    GlyphInfo style;
    style.setPowerText(QStringLiteral("Summer Mix 2024"));
    style.setPowerTextEffect(19);
    style.setFillType(1);
    style.setStrokeType(3);
    frame->setGlyphInfo(&style);
    frame->setFramePath1(MyBezierPath::bezierPathWithRect(QRectF(10, 10, 300, 80)).get());
    frame->recalkPowerTextScale(true);
    frame->setPrinting(true);

    constexpr double kDotsPerPoint = 300.0 / 72.0;
    QImage page(int(320 * kDotsPerPoint), int(100 * kDotsPerPoint), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.scale(kDotsPerPoint, kDotsPerPoint);
        GraphicsContext context(&painter, true, GraphicsContext::Target::Print);
        GraphicsContextScope scope(&context);
        frame->drawContent(1);
    }
}
BENCHMARK(BM_DrawWarpedPowerTextForPrint)->Unit(benchmark::kMillisecond);

} // namespace
