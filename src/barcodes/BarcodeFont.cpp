#include "BarcodeFont.h"

#include "FontFamilyCache.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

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

// Barcodes draw the same few texts (digits above all) in the same few fonts
// again and again: each thread keeps, for the fonts it used last, their
// metrics and their texts laid out, since glyph runs hold fonts of the
// thread that made them. A font's texts are let go when they are too many.
constexpr qsizetype kMostLaidOutTexts = 512;
constexpr size_t kMostBarcodeFonts = 16;

// Single characters below this code (the digits and letters under most
// symbols) are kept by their code rather than in the table of texts.
constexpr char16_t kFirstUnlistedCharacter = 128;

struct BarcodeFontEntry {
    QFont font;
    std::optional<double> ascent;
    std::optional<double> descent;
    QHash<QString, BarcodeFont::LaidOutText> texts;
    std::array<std::unique_ptr<BarcodeFont::LaidOutText>, kFirstUnlistedCharacter> characters;
};

BarcodeFontEntry &barcodeFontEntry(const QFont &font)
{
    thread_local std::vector<std::unique_ptr<BarcodeFontEntry>> fonts; // the last used first
    for (size_t i = 0; i < fonts.size(); ++i) {
        // Copies of one font compare at once.
        if (fonts[i]->font == font) {
            std::rotate(fonts.begin(), fonts.begin() + qsizetype(i), fonts.begin() + qsizetype(i) + 1);
            return *fonts.front();
        }
    }
    if (fonts.size() >= kMostBarcodeFonts)
        fonts.pop_back();
    auto entry = std::make_unique<BarcodeFontEntry>();
    entry->font = font;
    fonts.insert(fonts.begin(), std::move(entry));
    return *fonts.front();
}

BarcodeFont::LaidOutText layOutText(const QFont &font, const QString &text)
{
    BarcodeFont::LaidOutText laidOut;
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
            const QRawFont rawFont = run.rawFont();
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            QRectF ink;
            for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i)
                ink |= rawFont.boundingRect(indexes[i]).translated(positions[i]);
            run.setBoundingRect(ink);
        }
    }
    return laidOut;
}

BarcodeFont::LaidOutText &barcodeLaidOutText(const QFont &font, const QString &text)
{
    BarcodeFontEntry &entry = barcodeFontEntry(font);
    if (text.size() == 1 && text.front().unicode() < kFirstUnlistedCharacter) {
        std::unique_ptr<BarcodeFont::LaidOutText> &character = entry.characters[text.front().unicode()];
        if (!character)
            character = std::make_unique<BarcodeFont::LaidOutText>(layOutText(font, text));
        return *character;
    }
    auto found = entry.texts.find(text);
    if (found != entry.texts.end())
        return *found;
    if (entry.texts.size() >= kMostLaidOutTexts)
        entry.texts.clear();
    return *entry.texts.insert(text, layOutText(font, text));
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
    if (name.isEmpty() || !FontFamilyCache::hasFamily(name))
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
    BarcodeFontEntry &entry = barcodeFontEntry(font);
    if (!entry.ascent)
        entry.ascent = pointMetrics(font).ascent();
    return *entry.ascent;
}

double BarcodeFont::descender(const QFont &font)
{
    BarcodeFontEntry &entry = barcodeFontEntry(font);
    if (!entry.descent)
        entry.descent = -pointMetrics(font).descent();
    return *entry.descent;
}

double BarcodeFont::textWidth(const QFont &font, const QString &text)
{
    BarcodeFont::LaidOutText &laidOut = barcodeLaidOutText(font, text);
    if (!laidOut.width)
        laidOut.width = pointMetrics(font).horizontalAdvance(text);
    return *laidOut.width;
}

const BarcodeFont::LaidOutText &BarcodeFont::laidOut(const QFont &font, const QString &text)
{
    return barcodeLaidOutText(font, text);
}

QList<QGlyphRun> BarcodeFont::glyphRuns(const QFont &font, const QString &text, const QPointF &baseline)
{
    const BarcodeFont::LaidOutText &laidOut = barcodeLaidOutText(font, text);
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
