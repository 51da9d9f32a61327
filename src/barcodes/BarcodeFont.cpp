#include "BarcodeFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

namespace {
// A device of 72 dots per inch: metrics taken against it are in points.
const QPaintDevice *pointDevice()
{
    thread_local const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

QFontMetricsF pointMetrics(const QFont &font)
{
    return QFontMetricsF(font, pointDevice());
}

// A text laid out with the top of its line at the origin, and its width.
struct BarcodeLaidOutText {
    QList<QGlyphRun> runs;
    double ascent = 0;
    std::optional<double> width;
};

// Barcodes draw the same few texts (digits above all) again and again: they
// are laid out once per thread, since glyph runs hold fonts of the thread
// that made them. The cache is emptied when it is full.
constexpr qsizetype kMostLaidOutTexts = 512;

BarcodeLaidOutText &barcodeLaidOutText(const QFont &font, const QString &text)
{
    thread_local QHash<std::pair<QFont, QString>, BarcodeLaidOutText> cache;
    const std::pair<QFont, QString> key(font, text);
    auto found = cache.find(key);
    if (found != cache.end())
        return *found;
    if (cache.size() >= kMostLaidOutTexts)
        cache.clear();
    BarcodeLaidOutText laidOut;
    QTextLayout layout(text, font, const_cast<QPaintDevice *>(pointDevice()));
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (line.isValid()) {
        laidOut.runs = layout.glyphRuns();
        laidOut.ascent = line.ascent();
        // A run's bounds become those of its ink, which is what its drawing
        // may touch (the layout gives the line's box).
        for (QGlyphRun &run : laidOut.runs) {
            const QRawFont font = run.rawFont();
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            QRectF ink;
            for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i)
                ink |= font.boundingRect(indexes[i]).translated(positions[i]);
            run.setBoundingRect(ink);
        }
    }
    return *cache.insert(key, laidOut);
}
} // namespace

QFont BarcodeFont::labelFont(double pointSize)
{
    return withSize(QFontDatabase::systemFont(QFontDatabase::GeneralFont), pointSize);
}

QFont BarcodeFont::systemFont(double pointSize)
{
    return withSize(QFontDatabase::systemFont(QFontDatabase::GeneralFont), pointSize);
}

std::optional<QFont> BarcodeFont::fontNamed(const QString &name, double pointSize)
{
    if (name.isEmpty() || !QFontDatabase::hasFamily(name))
        return std::nullopt;
    QFont font(name);
    return withSize(font, pointSize);
}

QString BarcodeFont::fontName(const QFont &font)
{
    return font.family();
}

QFont BarcodeFont::withSize(const QFont &font, double pointSize)
{
    QFont sized(font);
    sized.setPointSizeF(pointSize > 0 ? pointSize : 1.0);
    return sized;
}

double BarcodeFont::ascender(const QFont &font)
{
    return pointMetrics(font).ascent();
}

double BarcodeFont::descender(const QFont &font)
{
    return -pointMetrics(font).descent();
}

double BarcodeFont::textWidth(const QFont &font, const QString &text)
{
    BarcodeLaidOutText &laidOut = barcodeLaidOutText(font, text);
    if (!laidOut.width)
        laidOut.width = pointMetrics(font).horizontalAdvance(text);
    return *laidOut.width;
}

QList<QGlyphRun> BarcodeFont::glyphRuns(const QFont &font, const QString &text, const QPointF &baseline)
{
    const BarcodeLaidOutText &laidOut = barcodeLaidOutText(font, text);
    const QPointF offset = baseline - QPointF(0, laidOut.ascent);
    QList<QGlyphRun> runs = laidOut.runs;
    for (QGlyphRun &run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF &position : positions)
            position += offset;
        run.setPositions(positions);
        run.setBoundingRect(run.boundingRect().translated(offset));
    }
    return runs;
}

QFont BarcodeFont::forPainter(const QFont &font, const QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    const int dpi = device ? device->logicalDpiY() : 72;
    if (dpi <= 0 || dpi == 72)
        return font;
    QFont scaled(font);
    scaled.setPointSizeF(font.pointSizeF() * 72.0 / dpi);
    return scaled;
}
