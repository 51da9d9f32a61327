/*
 * Times LayoutManager on one styled text that runs through three containers. The text, manager and
 * containers are built once, and each pass discards the layout and draws the containers in order,
 * so laying out is timed together with drawing.
 */
#include "LayoutManager.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

// 5,000 characters of words in two fonts, several paragraphs, through three
// containers of a label's size, then drawn at twice the point size.
void BM_LayOutAndDrawThroughThreeContainers(benchmark::State &state)
{
    ensureGuiApplication();
    TextAttributes body;
    body.font = TextFont(QStringLiteral("DejaVu Sans"), 9);
    TextAttributes title;
    title.font = TextFont(QStringLiteral("Liberation Serif"), 14, true);
    auto text = std::make_shared<AttributedString>();
    const QString words = QStringLiteral("Track list and liner notes for the summer mix, side one. ");
    while (text->length() < 5000) {
        text->append(AttributedString(QStringLiteral("Title\n"), title));
        for (int i = 0; i < 8 && text->length() < 5000; ++i)
            text->append(AttributedString(words, body));
        text->append(AttributedString(QStringLiteral("\n"), body));
    }
    // The loop overshoots: ten rounds of 463 characters make 4,630, and the eleventh stops at
    // 5,036. The 36 extra characters are removed here.
    text->deleteCharacters(5000, text->length() - 5000);

    LayoutManager manager;
    manager.setTextStorage(text);
    QList<std::shared_ptr<TextContainer>> containers;
    for (int i = 0; i < 3; ++i) {
        containers.append(std::make_shared<TextContainer>(QSizeF(300, 400)));
        manager.addTextContainer(containers.last());
    }
    QImage image(600, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Without this, later passes could reuse the first pass's layout and time little but
        // drawing.
        manager.invalidateLayout();
        image.fill(Qt::white);
        QPainter painter(&image);
        // Doubling makes a 300 x 400 container fill the 600 x 800 image; all three are drawn at
        // the same origin.
        painter.scale(2, 2);
        for (const auto &container : containers)
            manager.drawGlyphsForTextContainer(&painter, container.get(), QPointF());
        benchmark::DoNotOptimize(manager.laidOutLength());
    }
}
BENCHMARK(BM_LayOutAndDrawThroughThreeContainers)->Unit(benchmark::kMillisecond);

} // namespace
