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

// The device pixels a tile of the glyph runs covers: their ink and a
// margin. Empty where that is not known, or where it is too large to keep.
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
    const QRect area =
        toDevice.mapRect(bounds).toAlignedRect().adjusted(-kTileMargin, -kTileMargin, kTileMargin, kTileMargin);
    // A tile that large is not kept.
    if (qint64(area.width()) * area.height() > kLargestTextTilePixels)
        return QRect();
    return area;
}

// The tile a drawing of the glyph runs would make; its area is empty when
// it would make none: not a plain image, or an area that leaves the image
// or is too large to keep.
TextTile tileKey(const QImage *image, const QTransform &toDevice, QPainter::CompositionMode mode,
                 QPainter::RenderHints hints, const QList<QGlyphRun> &glyphs, const QColor &color)
{
    TextTile tile;
    const QRect area = image ? tileArea(glyphs, toDevice) : QRect();
    if (area.isEmpty() || !image->rect().contains(area))
        return tile;
    tile.color = color.rgba64();
    tile.toDevice = toDevice;
    tile.format = image->format();
    tile.mode = mode;
    tile.hints = hints;
    tile.area = area;
    return tile;
}

// Copies the kept tile of the key where the image holds the pixels it was
// made over; a kept tile made over other pixels is dropped.
bool replayKept(const QImage &image, const TextTile &key, const QList<QGlyphRun> &glyphs)
{
    TextTileCache &cache = textTileCache();
    for (qsizetype i = cache.tiles.size() - 1; i >= 0; --i) {
        const TextTile &kept = cache.tiles[i];
        if (kept.area != key.area || kept.color != key.color || kept.toDevice != key.toDevice
            || kept.format != key.format || kept.mode != key.mode || kept.hints != key.hints || kept.glyphs != glyphs)
            continue;
        if (replayTile(image, key.area, kept.before, kept.after)) {
            cache.tiles.move(i, cache.tiles.size() - 1);
            return true;
        }
        cache.bytes -= kept.bytes();
        cache.tiles.removeAt(i);
        return false;
    }
    return false;
}
} // namespace

QRect BarcodeTextTiles::area(const QList<QGlyphRun> &glyphs, const QTransform &toDevice)
{
    return tileArea(glyphs, toDevice);
}

bool BarcodeTextTiles::replay(QImage &image, const QTransform &toDevice, QPainter::RenderHints hints,
                              const QList<QGlyphRun> &glyphs, const QColor &color)
{
    if (!BarcodePixelWriter::writable(image, color))
        return false;
    const TextTile tile = tileKey(&image, toDevice, QPainter::CompositionMode_SourceOver, hints, glyphs, color);
    if (tile.area.isEmpty())
        return false;
    image.bits(); // the pixels are this image's own before any is changed
    return replayKept(image, tile, glyphs);
}

bool BarcodeTextTiles::draw(QPainter &painter, const QList<QGlyphRun> &glyphs, const QColor &color)
{
    const QImage *image = BarcodePixelWriter::plainImage(painter, color);
    TextTile tile = tileKey(image, painter.deviceTransform(), painter.compositionMode(), painter.renderHints(), glyphs,
                            color);
    if (tile.area.isEmpty()) {
        drawGlyphRuns(painter, glyphs, color);
        return false;
    }
    if (replayKept(*image, tile, glyphs))
        return true;

    const QRect &area = tile.area;
    tile.before = readTileArea(*image, area);
    drawGlyphRuns(painter, glyphs, color);
    tile.after = readTileArea(*image, area);
    if (!tileBorderKept(tile))
        return false;
    tile.glyphs = glyphs;
    TextTileCache &cache = textTileCache();
    cache.bytes += tile.bytes();
    cache.tiles.append(std::move(tile));
    while (cache.tiles.size() > kMostTextTiles || cache.bytes > kMostTextTileBytes) {
        cache.bytes -= cache.tiles.first().bytes();
        cache.tiles.removeFirst();
    }
    return true;
}
