/*
 * Times text drawing through frames: a chain of three linked rectangular frames, and one oval
 * frame. Both benchmarks set up the image, painter, context and frames once before the loop. The
 * chain gets its text anew in each pass, while the oval text is set beforehand, so its passes hold
 * the drawing call alone.
 */
#include "BaseFrame.h"
#include "BenchSupport.h"
#include "BaseFrameTextView.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {
BaseFrame::Ptr benchTextFrame(qint32 type, const QRectF &rect)
{
    const auto path = MyBezierPath::bezierPathWithRect(rect);
    return BaseFrame::frameFromPathByType(path.get(), type, 0);
}

TextAttributes benchAttributes()
{
    TextAttributes a;
    a.font = TextFont(QStringLiteral("DejaVu Sans"), 10);
    return a;
}
} // namespace

// Lays out and draws a chain of three frames holding 5,000 characters.
static void BM_TextChainLayoutAndDraw(benchmark::State &state)
{
    ensureGuiApplication();
    QImage image(600, 600, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    GraphicsContext context(&painter, true);
    GraphicsContextScope scope(&context);
    QList<BaseFrame::Ptr> frames;
    for (int i = 0; i < 3; ++i)
        frames.append(benchTextFrame(BaseFrame::Text, QRectF(0, i * 200, 600, 190)));
    // Each frame is linked to the text view of the one before it, and only the first is given text
    // below.
    frames[1]->setTextLink(frames[0]->getTextView(), true);
    frames[2]->setTextLink(frames[1]->getTextView(), true);
    // The phrase has 12 characters, so 417 copies make 5,004, which are cut to 5,000.
    const QString words = QStringLiteral("lorem ipsum ").repeated(417).left(5000);
    for (auto _ : state) {
        const AttributedString text(words, benchAttributes());
        frames[0]->textStorage()->setAttributedString(text);
        for (const auto &frame : frames)
            frame->drawRectText(1);
    }
}
BENCHMARK(BM_TextChainLayoutAndDraw)->Unit(benchmark::kMillisecond);

// Lays out and draws 200 characters of oval text.
static void BM_OvalText(benchmark::State &state)
{
    ensureGuiApplication();
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    GraphicsContext context(&painter, true);
    GraphicsContextScope scope(&context);
    auto frame = benchTextFrame(BaseFrame::OvalText, QRectF(0, 0, 400, 400));
    // The phrase has 16 characters, so 13 copies make 208, which are cut to 200.
    frame->getTextView()->textStorage()->setAttributedString(
        AttributedString(QStringLiteral("round and round ").repeated(13).left(200), benchAttributes()));
    for (auto _ : state)
        frame->drawOvalText(1);
}
BENCHMARK(BM_OvalText)->Unit(benchmark::kMillisecond);
