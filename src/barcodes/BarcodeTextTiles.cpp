#include "BarcodeTextTiles.h"

#include "BarcodePixelWriter.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cstring>

namespace {
// Pixels around the glyphs' bounds that a tile takes in, for antialiasing
// and hinting; drawing that reaches the outermost of them makes no tile.
constexpr int kTileMargin = 2;
// What a thread keeps: a handful of texts on screen and in print.
constexpr qsizetype kMostTextTiles = 32;
constexpr qsizetype kMostTextTileBytes = qsizetype(8) << 20;
constexpr qint64 kLargestTextTilePixels = qint64(1) << 20;

struct TextTile {
    QList<QGlyphRun> glyphs;
    QRgba64 color = QRgba64::fromRgba64(0);
    QTransform toDevice;
    QImage::Format format = QImage::Format_Invalid;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    QPainter::RenderHints hints;
    QRect area;
    // The area's pixels, row after row, before and after the text was drawn.
    QList<quint32> before;
    QList<quint32> after;

    qsizetype bytes() const { return (before.size() + after.size()) * qsizetype(sizeof(quint32)); }
};

struct TextTileCache {
    QList<TextTile> tiles; // the most recently used last
    qsizetype bytes = 0;
};

TextTileCache &textTileCache()
{
    thread_local TextTileCache cache;
    return cache;
}

void drawGlyphRuns(QPainter &painter, const QList<QGlyphRun> &glyphs, const QColor &color)
{
    painter.save();
    painter.setPen(color);
    for (const QGlyphRun &run : glyphs)
        painter.drawGlyphRun(QPointF(), run);
    painter.restore();
}

quint32 *tileRow(const QImage &image, const QRect &area, int row)
{
    // The painter's own buffer: painting has already detached the image.
    auto *line = const_cast<uchar *>(image.constScanLine(area.top() + row));
    return reinterpret_cast<quint32 *>(line) + area.left();
}

QList<quint32> readTileArea(const QImage &image, const QRect &area)
{
    QList<quint32> pixels(qsizetype(area.width()) * area.height());
    const size_t rowBytes = size_t(area.width()) * sizeof(quint32);
    for (int row = 0; row < area.height(); ++row)
        std::memcpy(pixels.data() + qsizetype(row) * area.width(), tileRow(image, area, row), rowBytes);
    return pixels;
}

// Copies the pixels a tile's text left where the area holds the pixels it
// was made over; false, with the area as it was, where it does not. Each
// row is compared and copied while it is at hand.
bool replayTile(const QImage &image, const QRect &area, const QList<quint32> &before, const QList<quint32> &after)
{
    const size_t rowBytes = size_t(area.width()) * sizeof(quint32);
    for (int row = 0; row < area.height(); ++row) {
        const qsizetype first = qsizetype(row) * area.width();
        quint32 *line = tileRow(image, area, row);
        if (std::memcmp(before.constData() + first, line, rowBytes) != 0) {
            // The rows already copied held the pixels the tile was made over.
            for (int done = 0; done < row; ++done)
                std::memcpy(tileRow(image, area, done), before.constData() + qsizetype(done) * area.width(), rowBytes);
            return false;
        }
        std::memcpy(line, after.constData() + first, rowBytes);
    }
    return true;
}

// Whether the outermost pixels of the area are as they were: the drawing
// then stayed inside it.
bool tileBorderKept(const TextTile &tile)
{
    const int width = tile.area.width();
    const int height = tile.area.height();
    const quint32 *before = tile.before.constData();
    const quint32 *after = tile.after.constData();
    const size_t rowBytes = size_t(width) * sizeof(quint32);
    if (std::memcmp(before, after, rowBytes) != 0
        || std::memcmp(before + qsizetype(height - 1) * width, after + qsizetype(height - 1) * width, rowBytes) != 0)
        return false;
    for (int row = 1; row < height - 1; ++row) {
        const qsizetype first = qsizetype(row) * width;
        if (before[first] != after[first] || before[first + width - 1] != after[first + width - 1])
            return false;
    }
    return true;
}

QRect tileArea(const QList<QGlyphRun> &glyphs, const QTransform &toDevice)
{
    QRectF bounds;
    for (const QGlyphRun &run : glyphs) {
        // Lines under, over or through the text reach past its ink.
        if (run.flags() & (QGlyphRun::Underline | QGlyphRun::Overline | QGlyphRun::StrikeOut))
            return QRect();
        bounds |= run.boundingRect();
    }
    if (bounds.isEmpty())
        return QRect();
    return toDevice.mapRect(bounds).toAlignedRect().adjusted(-kTileMargin, -kTileMargin, kTileMargin, kTileMargin);
}
} // namespace

QRect BarcodeTextTiles::area(const QList<QGlyphRun> &glyphs, const QTransform &toDevice)
{
    return tileArea(glyphs, toDevice);
}

bool BarcodeTextTiles::draw(QPainter &painter, const QList<QGlyphRun> &glyphs, const QColor &color)
{
    const QImage *image = BarcodePixelWriter::plainImage(painter, color);
    const QTransform toDevice = painter.deviceTransform();
    const QRect area = image ? tileArea(glyphs, toDevice) : QRect();
    if (area.isEmpty() || !image->rect().contains(area) || qint64(area.width()) * area.height() > kLargestTextTilePixels) {
        drawGlyphRuns(painter, glyphs, color);
        return false;
    }

    TextTile tile;
    tile.color = color.rgba64();
    tile.toDevice = toDevice;
    tile.format = image->format();
    tile.mode = painter.compositionMode();
    tile.hints = painter.renderHints();
    tile.area = area;
    TextTileCache &cache = textTileCache();
    for (qsizetype i = cache.tiles.size() - 1; i >= 0; --i) {
        const TextTile &kept = cache.tiles[i];
        if (kept.area != tile.area || kept.color != tile.color || kept.toDevice != tile.toDevice
            || kept.format != tile.format || kept.mode != tile.mode || kept.hints != tile.hints
            || kept.glyphs != glyphs)
            continue;
        if (replayTile(*image, area, kept.before, kept.after)) {
            cache.tiles.move(i, cache.tiles.size() - 1);
            return true;
        }
        // Drawn over other pixels now: made again below.
        cache.bytes -= kept.bytes();
        cache.tiles.removeAt(i);
        break;
    }

    tile.before = readTileArea(*image, area);
    drawGlyphRuns(painter, glyphs, color);
    tile.after = readTileArea(*image, area);
    if (!tileBorderKept(tile))
        return false;
    tile.glyphs = glyphs;
    cache.bytes += tile.bytes();
    cache.tiles.append(std::move(tile));
    while (cache.tiles.size() > kMostTextTiles || cache.bytes > kMostTextTileBytes) {
        cache.bytes -= cache.tiles.first().bytes();
        cache.tiles.removeFirst();
    }
    return true;
}
