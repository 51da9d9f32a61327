// Filling the image grid from a folder of 500 camera-sized photos, against
// decoding the same files straight to the cell size.

#include "BenchRatio.h"
#include "BenchSupport.h"
#include "ScrollNSImageView.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QScrollArea>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace image_grid_bench {
constexpr int kPhotos = 500;
constexpr int kDistinct = 10;
const QSize kPhotoSize(3000, 2000);

// A photo-like JPEG: a gradient sky, hills and coloured shapes, so that it
// compresses as a photo does rather than as a flat fill.
QByteArray photo(int seed)
{
    QImage image(kPhotoSize, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, kPhotoSize.height());
    sky.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 90, 240));
    sky.setColorAt(1, QColor::fromHsv((seed * 37 + 120) % 360, 160, 90));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 60; ++i) {
        painter.setBrush(QColor::fromHsv((seed * 53 + i * 29) % 360, 150 + i % 100, 120 + (i * 7) % 130));
        painter.drawEllipse(QPointF((i * 397 + seed * 131) % kPhotoSize.width(), (i * 211 + seed * 71) % kPhotoSize.height()),
                            60 + (i * 13) % 300, 40 + (i * 17) % 200);
    }
    painter.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return buffer.data();
}

// The folder, made once per run.
const QString &folder()
{
    static QTemporaryDir dir;
    static const bool made = [] {
        QList<QByteArray> photos;
        for (int i = 0; i < kDistinct; ++i)
            photos << photo(i);
        for (int i = 0; i < kPhotos; ++i) {
            QFile file(QDir(dir.path()).filePath(QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0'))));
            if (!file.open(QIODevice::WriteOnly) || file.write(photos[i % kDistinct]) < 0)
                return false;
        }
        return true;
    }();
    static const QString path = made ? dir.path() : QString();
    return path;
}

// What any grid must do: decode each file no larger than a cell.
int decodeToCells(const QString &path, QSize cell)
{
    int decoded = 0;
    const QStringList files = QDir(path).entryList(QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QImageReader reader(QDir(path).filePath(name));
        const QSize size = reader.size();
        reader.setScaledSize(size.scaled(cell, Qt::KeepAspectRatio));
        const QImage image = reader.read();
        decoded += image.isNull() ? 0 : 1;
    }
    return decoded;
}
} // namespace image_grid_bench

void BM_ImageGridFolder(benchmark::State &state)
{
    using namespace image_grid_bench;
    ensureGuiApplication();
    if (folder().isEmpty()) {
        state.SkipWithError("the photos could not be written");
        return;
    }
    QScrollArea area;
    area.resize(340, 600);
    auto *grid = new ScrollNSImageView;
    grid->resize(327, 600);
    area.setWidget(grid);
    int cells = 0;
    measureAgainstPeer(
        state, 1.3,
        [&] {
            grid->loadAllItemsListPath(folder());
            cells = grid->getCount();
            grid->clear();
        },
        [&] { benchmark::DoNotOptimize(decodeToCells(folder(), QSize(grid->getW(), grid->getH()))); });
    if (cells != kPhotos)
        state.SkipWithError("the grid did not show every photo");
    state.counters["photos"] = cells;
}
TESSALY_PEER_BENCHMARK(BM_ImageGridFolder)->Iterations(3);
