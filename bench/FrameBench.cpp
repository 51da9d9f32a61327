/*
 * Times turning frames into property dictionaries and back. Both benchmarks draw on the same mixed
 * list of frames, built before the timed loop, so creating the frames is not counted. The reading
 * benchmark first stores the output of getProperties(), so its input always has the form the
 * writing side currently produces.
 */
#include "BaseFrame.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace {
// 2,000 frames of every kind, some of them groups holding two more.
QList<BaseFrame::Ptr> mixedFrames()
{
    QList<BaseFrame::Ptr> frames;
    for (int i = 0; i < 2000; ++i) {
        // Cycles through types 1 to 12, so i = 11 gives 12 and i = 12 starts again at 1. As 12 is
        // even, setLine1 gets 0 for each odd type and 1 for each even one.
        const qint32 type = 1 + i % 12;
        const auto path = MyBezierPath::bezierPathWithRect(QRectF(i % 50, i % 70, 40 + i % 30, 20 + i % 40));
        auto frame = BaseFrame::frameFromPathByType(path.get(), type, 0);
        frame->setLine1(i % 2);
        frame->setLineColor1(MyColor::colorWithDeviceRed(0.1f, 0.2f, 0.3f, 1));
        frame->setRotation1(float(i % 360));
        if (i % 7 == 0) {
            frame->setFillType1(1);
            frame->initGradient();
        }
        if (type == BaseFrame::Group) {
            frame->addSubFrame(BaseFrame::frameFromPathByType(path.get(), BaseFrame::Oval, 0));
            frame->addSubFrame(BaseFrame::frameFromPathByType(path.get(), BaseFrame::Text, 0));
        }
        frames.append(frame);
    }
    return frames;
}

void BM_FrameGetProperties(benchmark::State &state)
{
    ensureGuiApplication();
    const auto frames = mixedFrames();
    for (auto _ : state) {
        for (const auto &frame : frames)
            benchmark::DoNotOptimize(frame->getProperties());
    }
}
BENCHMARK(BM_FrameGetProperties)->Unit(benchmark::kMillisecond);

void BM_FrameInitWithProperties(benchmark::State &state)
{
    ensureGuiApplication();
    PlistArray stored;
    for (const auto &frame : mixedFrames())
        stored.append(frame->getProperties());
    for (auto _ : state) {
        for (const auto &dict : std::as_const(stored))
            benchmark::DoNotOptimize(BaseFrame::initWithProperties(dict));
    }
}
BENCHMARK(BM_FrameInitWithProperties)->Unit(benchmark::kMillisecond);
} // namespace
