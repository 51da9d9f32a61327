// Step 1: one page of 12 template cards composed from the stored previews
// of their packages, and one frame of the cover flow with 12 tiles and their
// reflections, each against the same pictures drawn with bare QPainter calls;
// and the program's start to Step 1's first paint against the start of a
// bare Qt window of the same widgets.
#include "BenchRatio.h"
#include "BenchSupport.h"
#include "MyOpenGLView.h"
#include "OneTemplate.h"
#include "PackageFormat.h"
#include "ProgramPaintRun.h"
#include "Resources.h"
#include "Step1TemplateItemView.h"

#include <QBuffer>
#include <cmath>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QTemporaryDir>

namespace {

constexpr int kStep1BenchCards = 12;
const QSizeF kStep1BenchCardSize(180, 200);

QImage step1BenchPicture(const QSize &size, int index)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromHsv((index * 31) % 360, 150, 220));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 6));
    painter.drawEllipse(QRectF(QPointF(0, 0), size).adjusted(20, 20, -20, -20));
    return image;
}

QByteArray step1BenchPng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Packages holding a stored main preview each.
struct Step1BenchPackages {
    Step1BenchPackages()
    {
        for (int i = 0; i < kStep1BenchCards; ++i) {
            const QString path = dir.filePath(QStringLiteral("T%1.qvxtmp").arg(i));
            QDir().mkpath(path);
            QFile file(path + QLatin1Char('/') + PackageFormat::kPreview);
            if (file.open(QIODevice::WriteOnly))
                file.write(step1BenchPng(step1BenchPicture(QSize(300, 300), i)));
            file.close();
            packages.append(OneTemplate::templateAt(path));
        }
    }
    QTemporaryDir dir;
    QList<OneTemplate::Ptr> packages;
};

void BM_Step1CardPage(benchmark::State &state)
{
    if (!resourcesFound(state))
        return;
    const Step1BenchPackages stored;
    QImage background(kStep1BenchCardSize.toSize(), QImage::Format_ARGB32_Premultiplied);
    background.fill(QColor(235, 235, 235));
    QImage foreground(kStep1BenchCardSize.toSize(), QImage::Format_ARGB32_Premultiplied);
    foreground.fill(Qt::transparent);
    {
        QPainter painter(&foreground);
        painter.setPen(QPen(QColor(0, 0, 0, 90), 2));
        painter.drawRect(QRectF(QPointF(0, 0), kStep1BenchCardSize).adjusted(2, 2, -2, -2));
    }
    QList<Step1CardLook> looks;
    for (const OneTemplate::Ptr &package : stored.packages)
        looks.append({QStringLiteral("CD_BACK"), background, foreground, QString(), QString(), package, false, false});
    const QRectF well = Step1TemplateItemView::insetRect(QStringLiteral("CD_BACK"),
                                                         QRectF(QPointF(0, 0), kStep1BenchCardSize));
    QList<QString> previews;
    for (const OneTemplate::Ptr &package : stored.packages)
        previews.append(package->previewPath());
    QList<QImage> cards(kStep1BenchCards);
    // The peer: each card as bare QPainter calls on the same stored preview,
    // read and decoded, with the same title.
    const auto peer = [&] {
        for (int i = 0; i < kStep1BenchCards; ++i) {
            QFile file(previews.at(i));
            file.open(QIODevice::ReadOnly);
            const QImage preview = QImage::fromData(file.readAll());
            QImage card(kStep1BenchCardSize.toSize(), QImage::Format_ARGB32_Premultiplied);
            card.fill(Qt::transparent);
            QPainter painter(&card);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(QPointF(0, 0), kStep1BenchCardSize), background);
            painter.drawImage(well, preview);
            QFont font = painter.font();
            font.setPixelSize(12);
            painter.setFont(font);
            painter.setPen(QColor(120, 120, 120));
            const QString title = looks.at(i).item->previewTitle();
            const QFontMetricsF metrics(font);
            const qreal width = std::min(std::ceil(metrics.horizontalAdvance(title)) + 1, kStep1BenchCardSize.width());
            painter.drawText(QRectF((kStep1BenchCardSize.width() - width) / 2, kStep1BenchCardSize.height() - 20,
                                    width, 16),
                             Qt::AlignCenter | Qt::TextSingleLine, title);
            painter.drawImage(QRectF(QPointF(0, 0), kStep1BenchCardSize), foreground);
            cards[i] = card;
        }
    };
    measureAgainstPeer(
        state, 1.3,
        [&] {
            for (int i = 0; i < kStep1BenchCards; ++i)
                cards[i] = Step1TemplateItemView::composeCard(looks.at(i), kStep1BenchCardSize);
        },
        peer);
}
TESSALY_PEER_BENCHMARK(BM_Step1CardPage);

void BM_CoverFlowFrame(benchmark::State &state)
{
    if (!resourcesFound(state))
        return;
    MyOpenGLView flow;
    flow.resize(1000, 300);
    QList<QImage> previews;
    for (int i = 0; i < kStep1BenchCards; ++i)
        previews.append(step1BenchPicture(QSize(300, 300), i));
    flow.initObjects(previews);
    flow.setOffset(5.5);
    QImage canvas(flow.size(), QImage::Format_ARGB32_Premultiplied);
    QList<QImage> reflections;
    for (const QImage &preview : previews)
        reflections.append(preview.mirrored(false, true));
    // The peer: the same tiles and reflections at the same places and sizes
    // with bare drawImage, on the same background.
    const auto peer = [&] {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.fillRect(canvas.rect(), Qt::black);
        for (int i = 0; i < kStep1BenchCards; ++i) {
            painter.drawImage(flow.reflectionRect(i), reflections.at(i));
            painter.drawImage(flow.tileRect(i), previews.at(i));
        }
    };
    measureAgainstPeer(
        state, 1.5,
        [&] {
            QPainter painter(&canvas);
            flow.paintFrame(painter);
        },
        peer);
}
TESSALY_PEER_BENCHMARK(BM_CoverFlowFrame);

#if defined(TESSALY_PROGRAM) && defined(TESSALY_STEP1_BARE_WINDOW)
// The program started without a document as a user starts it (a fresh home,
// the shipped library), to the first paint of a Step 1 card, in turns with
// a bare Qt window of the same widgets (the strip, a page of cards with
// their card image and title, the page dots) started alike. The time is the
// program's; the ratio is to the bare window's (bare_ms), and filled_ms is
// the time until a card first shows its template's picture.
constexpr double kStep1StartTarget = 3;
constexpr int kStep1StartCards = 4; // the first page of the CD format in the window the program opens

void BM_Step1StartFirstPaint(benchmark::State &state)
{
    if (!resourcesFound(state))
        return;
    const QStringList bareArguments = {
        Resources::pathForResource(QStringLiteral("CD_BACK@2x"), QStringLiteral("png"), QStringLiteral("Formats")),
        QString::number(kStep1StartCards)};
    double ours = 0, bare = 0, filled = 0;
    bool settled = true;
    for (auto _ : state) {
        const ProgramPaintRun floor = ProgramPaintRun::runWith(QStringLiteral(TESSALY_STEP1_BARE_WINDOW), bareArguments,
                                                               Resources::folder(), "step1-paint ", 300);
        const ProgramPaintRun run =
            ProgramPaintRun::runWith(QStringLiteral(TESSALY_PROGRAM), {}, Resources::folder(), "step1-paint ", 300);
        settled = settled && run.settled && floor.settled;
        state.SetIterationTime(std::max(0.0, run.firstPaintSeconds));
        ours += run.firstPaintSeconds;
        bare += floor.firstPaintSeconds;
        filled += run.firstCompleteSeconds;
    }
    const double runs = std::max<double>(1, double(state.iterations()));
    const double ratio = bare > 0 ? ours / bare : 0;
    state.counters["bare_ms"] = bare / runs * 1000;
    state.counters["filled_ms"] = filled / runs * 1000;
    state.counters["ratio"] = ratio;
    state.counters["target"] = kStep1StartTarget;
    if (!settled)
        state.SkipWithError("Step 1 did not paint and settle");
    state.SetLabel(ratio <= kStep1StartTarget ? "ok" : "MISS");
}
BENCHMARK(BM_Step1StartFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

} // namespace
