// The outline of a Power Text: the glyph outlines of its first characters
// in their fonts, stretched to the frame and warped. Made from the text
// alone, so that it can be made on any thread.

#include "PowerTextOutline.h"

#include "BaseFrame.h"
#include "PowerTextWarp.h"

#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <QTransform>

namespace {
// The text system's font for characters that name none.
TextFont defaultTextFont()
{
    return TextFont(QStringLiteral("Helvetica"), 12.0);
}

// A font sized in points: one pixel of the raw font is one point.
QRawFont rawFontFor(const TextFont &font)
{
    QRawFont raw = QRawFont::fromFont(font.toQFont());
    if (raw.isValid())
        raw.setPixelSize(font.pointSize() > 0 ? font.pointSize() : 12.0);
    return raw;
}

// A character the font lacks comes, as in the text system's layout, from
// the installed font that the font matching substitutes for it. The glyph
// is 0 when no installed font has the character.
quint32 substitutedGlyph(const TextFont &font, const QString &chars, QRawFont &raw)
{
    QTextLayout layout(chars, font.toQFont());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        if (glyphs.isEmpty() || glyphs.first() == 0)
            continue;
        raw = run.rawFont();
        raw.setPixelSize(font.pointSize() > 0 ? font.pointSize() : 12.0);
        return glyphs.first();
    }
    return 0;
}

// Line breaks, tabs and other control characters lay out as control glyphs,
// which have no outline.
bool isControl(char32_t code)
{
    const QChar::Category category = QChar::category(code);
    return category == QChar::Other_Control || category == QChar::Separator_Line
           || category == QChar::Separator_Paragraph;
}
} // namespace

TextFont PowerTextOutline::fontAt(const AttributedString &text, int index)
{
    const TextAttributes attributes = text.attributesAtIndex(index);
    return attributes.font ? *attributes.font : defaultTextFont();
}

MyBezierPath::Ptr PowerTextOutline::outline(const AttributedString &text, const QPointF &start, double *ascender)
{
    const QString &string = text.string();
    QPainterPath outline;
    QPointF origin = start;
    double lastAscent = 0;
    TextFont currentFont;
    QRawFont raw;
    bool haveFont = false;
    // Bounded by the characters walked, those without a glyph too.
    for (int i = 0, walked = 0; i < string.size() && walked < BaseFrame::kMaxPowerTextCharacters; ++i, ++walked) {
        int units = 1;
        char32_t code = string.at(i).unicode();
        if (string.at(i).isHighSurrogate() && i + 1 < string.size() && string.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(string.at(i), string.at(i + 1));
            units = 2;
        }
        const int index = i;
        i += units - 1;
        if (isControl(code))
            continue;
        const TextFont font = fontAt(text, index);
        if (!haveFont || !(font == currentFont)) {
            currentFont = font;
            raw = rawFontFor(font);
            haveFont = true;
        }
        const QString chars = string.mid(index, units);
        QRawFont glyphFont = raw;
        quint32 glyph = 0;
        if (raw.isValid()) {
            const QList<quint32> glyphs = raw.glyphIndexesForString(chars);
            glyph = glyphs.isEmpty() ? 0 : glyphs.first();
        }
        if (glyph == 0)
            glyph = substitutedGlyph(font, chars, glyphFont);
        if (glyph == 0 || !glyphFont.isValid())
            continue;
        // Glyph outlines come y-down from the baseline; the outline is y-up.
        QTransform place = QTransform::fromTranslate(origin.x(), origin.y());
        place.scale(1, -1);
        outline.addPath(place.map(glyphFont.pathForGlyph(glyph)));
        const QList<QPointF> advances = glyphFont.advancesForGlyphIndexes(QList<quint32>{glyph});
        if (!advances.isEmpty())
            origin += QPointF(advances.first().x(), -advances.first().y());
        lastAscent = glyphFont.ascent();
    }
    if (ascender)
        *ascender = lastAscent;
    return std::make_shared<MyBezierPath>(BezierPath::fromPainterPath(outline));
}

MyBezierPath::Ptr PowerTextOutline::inFrame(const AttributedString &text, qint64 effect, const QRectF &frame)
{
    double ascender = 0;
    MyBezierPath::Ptr outline = PowerTextOutline::outline(text, frame.topLeft(), &ascender);
    const QRectF natural = outline->bounds();
    // Only an outline with a size can be stretched (a text of spaces has none).
    if (!(natural.width() > 0 && natural.height() > 0) || !outline->path())
        return nullptr;

    // The glyphs' own left edge goes to the frame's: the first glyph's side
    // bearing would push the last glyph past the frame's right edge, where a
    // warp holds it flat against the edge.
    const float left = float(natural.x());
    const float baseline = float(frame.y() + ascender);
    QTransform fit;
    fit.translate(float(frame.x()), baseline);
    fit.scale(float(frame.width() / natural.width()), float(-frame.height() / natural.height()));
    fit.translate(-left, -baseline);
    BezierPath *path = outline->path();
    path->transformUsingAffineTransform(fit);
    path->transformUsingAffineTransform(QTransform::fromTranslate(0, frame.y() - path->bounds().y()));

    if (effect > 0)
        return std::make_shared<MyBezierPath>(PowerTextWarp::warpPath(*path, effect + 1, frame));
    return outline;
}
