// Our templates. Each theme of templates.json (background, picture, colours,
// fonts, title style, text layout and words) is laid out on every label shape
// that a project format names, so that every format offers every design;
// the text layouts of the layout drum are made the same way without
// background. The text of every frame is fitted to it.
#include "TemplateLibrary.h"

#include "Backgrounds.h"
#include "ClipArt.h"
#include "Compression.h"
#include "ContactSheet.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "Drawing.h"
#include "FoldLine.h"
#include "Frames.h"
#include "GlyphInfo.h"
#include "GradientColor.h"
#include "MyImage.h"
#include "Packages.h"
#include "PlistSerialization.h"
#include "TemplateLayout.h"
#include "TextFont.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdio>

namespace TemplateLibrary {
namespace {

// ---- Power Text styles ------------------------------------------------------------------
struct PowerStyle {
    qint64 effect;
    QList<QColor> fill; // one colour: solid
    QColor stroke;      // invalid: none
    float strokeWidth;
    bool shadow;
};

// A theme's "power" number is an index into this list, so the order is part of the meaning of
// templates.json: inserting a style in the middle changes the look of the themes that point behind
// it. New styles belong at the end, although that also moves numbers that wrap round the list's
// size.
const QList<PowerStyle> &powerStyles()
{
    static const QList<PowerStyle> styles = {
        {1, {QColor(240, 60, 120), QColor(250, 170, 60)}, Qt::white, 2, true},
        {0, {QColor(255, 244, 194)}, QColor(150, 50, 30), 2.5, true},
        {4, {QColor(255, 209, 102), QColor(240, 110, 60)}, QColor(), 0, false},
        {2, {QColor(200, 150, 40), QColor(250, 225, 140), QColor(160, 110, 20)}, QColor(), 0, true},
        {3, {QColor(31, 111, 181)}, Qt::white, 3, false},
        {0, {QColor(255, 215, 94), QColor(220, 160, 30)}, QColor(120, 20, 20), 2, true},
        {5, {QColor(255, 255, 255)}, QColor(20, 80, 150), 2, true},
        {6, {QColor(240, 120, 40), QColor(250, 200, 60)}, QColor(90, 40, 10), 1.5, false},
        {7, {QColor(255, 255, 255), QColor(255, 210, 230)}, QColor(120, 60, 150), 2, true},
        {10, {QColor(255, 211, 77), QColor(255, 250, 220)}, QColor(60, 60, 70), 2, true},
        {8, {QColor(255, 255, 255)}, QColor(30, 90, 40), 3, true},
        {9, {QColor(255, 255, 255), QColor(200, 240, 230)}, QColor(20, 70, 60), 1.5, false},
        {11, {QColor(255, 209, 102), QColor(255, 120, 80)}, QColor(255, 255, 255), 1.5, true},
        {12, {QColor(255, 255, 255)}, QColor(90, 60, 160), 3, true},
        {13, {QColor(240, 240, 240), QColor(160, 170, 190)}, QColor(40, 40, 50), 2, false},
        {15, {QColor(255, 204, 77), QColor(255, 120, 40)}, QColor(20, 10, 40), 2, true},
    };
    return styles;
}

// ---- Themes -------------------------------------------------------------------------------
struct Theme {
    QString title, category, background, clipart, font, titleFont;
    QColor ink, titleInk;
    // Negative means an ordinary text title instead of Power Text.
    int power = -1;
    int layout = 0;
    QStringList texts; // main, sub 1, sub 2
    // The page gets its background and nothing else.
    bool blank = false;
    // Leaves out background, picture and Power Text, so that just the plain text frames remain.
    bool layoutOnly = false;
};

// A file that can't be opened and one that isn't valid JSON both give an empty list, with no error
// reported. Missing keys fall back to empty strings, layout 0 and power -1.
QList<Theme> readThemes(const QString &path)
{
    QFile file(path);
    QList<Theme> themes;
    if (!file.open(QIODevice::ReadOnly))
        return themes;
    const QJsonArray array = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("themes")).toArray();
    for (const QJsonValue &value : array) {
        const QJsonObject o = value.toObject();
        Theme t;
        t.title = o.value(QStringLiteral("title")).toString();
        t.category = o.value(QStringLiteral("category")).toString();
        t.background = o.value(QStringLiteral("background")).toString();
        t.clipart = o.value(QStringLiteral("clipart")).toString();
        t.font = o.value(QStringLiteral("font")).toString();
        t.titleFont = o.value(QStringLiteral("titleFont")).toString();
        t.ink = QColor(o.value(QStringLiteral("ink")).toString());
        t.titleInk = QColor(o.value(QStringLiteral("titleInk")).toString());
        t.power = o.value(QStringLiteral("power")).toInt(-1);
        // Taken as it is, without a range check. Layout::face() wraps it at twelve, while back()
        // and disc() take their own remainders of it, so one number steers the arrangement of
        // fronts, backs and discs together.
        t.layout = o.value(QStringLiteral("layout")).toInt();
        for (const QJsonValue &text : o.value(QStringLiteral("texts")).toArray())
            t.texts.append(text.toString());
        themes.append(t);
    }
    return themes;
}

// Words of the longer texts, by category.
QStringList listItems(const QString &category)
{
    // The categories grouped here must match those in listHeading(), or a list of songs would end
    // up below the wrong heading.
    if (category == QLatin1String("Sound and Music") || category == QLatin1String("Birthday")
        || category == QLatin1String("Holidays") || category == QLatin1String("Kids"))
        return {QStringLiteral("1. Opening Song"), QStringLiteral("2. Dancing in the Light"), QStringLiteral("3. Slow Morning"),
                QStringLiteral("4. Home Again"), QStringLiteral("5. Last Call")};
    if (category == QLatin1String("Business") || category == QLatin1String("Data and Backup"))
        return {QStringLiteral("Reports"), QStringLiteral("Presentations"), QStringLiteral("Spreadsheets"),
                QStringLiteral("Contracts"), QStringLiteral("Photos")};
    if (category == QLatin1String("Movies and Video"))
        return {QStringLiteral("Feature"), QStringLiteral("Behind the Scenes"), QStringLiteral("Deleted Scenes"),
                QStringLiteral("Trailer"), QStringLiteral("Credits")};
    // Any category not named above gets chapters, which suits the "Chapters" that listHeading()
    // returns for it.
    return {QStringLiteral("Chapter 1: Arrival"), QStringLiteral("Chapter 2: The Day"), QStringLiteral("Chapter 3: Together"),
            QStringLiteral("Chapter 4: Evening"), QStringLiteral("Chapter 5: Farewell")};
}

QString listHeading(const QString &category)
{
    if (category == QLatin1String("Business") || category == QLatin1String("Data and Backup"))
        return QStringLiteral("Contents");
    if (category == QLatin1String("Sound and Music") || category == QLatin1String("Birthday")
        || category == QLatin1String("Holidays") || category == QLatin1String("Kids"))
        return QStringLiteral("Track List");
    return QStringLiteral("Chapters");
}

// ---- Building one template --------------------------------------------------------------------
struct Builder {
    // A reference, so the theme must outlive the builder. write() makes a new builder for each
    // theme inside its loop.
    const Theme &theme;
    QString resources;

    // An empty result is how background() learns that the theme's background is not a picture but
    // a list of colours. Packages are folders, hence the test with QDir.
    QString backgroundPath() const
    {
        for (const QString &folder : {QStringLiteral("Backgrounds.fld")}) {
            const QString path = resources + QStringLiteral("/Data/Images/") + folder + QLatin1Char('/')
                                 + Packages::fileName(theme.background) + QStringLiteral(".qvximg");
            if (QDir(path).exists())
                return path;
        }
        return QString();
    }

    // The theme names its picture as "folder/name", split at the first slash. Without a slash the
    // path is empty, which callers take as "no picture". Unlike backgroundPath(), this doesn't
    // look whether the package exists.
    QString clipartPath() const
    {
        const qsizetype slash = theme.clipart.indexOf(QLatin1Char('/'));
        if (slash < 0)
            return QString();
        return resources + QStringLiteral("/Data/Images/Clipart.fld/") + Packages::fileName(theme.clipart.left(slash))
               + QStringLiteral(".fld/") + Packages::fileName(theme.clipart.mid(slash + 1)) + QStringLiteral(".qvximg");
    }

    void background(DesignItem &item, const QRectF &frame) const
    {
        // The background reaches 9 units past the frame on every side, so a cut that is slightly
        // off doesn't leave a bare edge. A frame of 100 by 50 gets a background of 118 by 68.
        const QRectF bled = frame.adjusted(-9, -9, 9, 9);
        const QString image = backgroundPath();
        if (!image.isEmpty()) {
            BaseFrame::Ptr picture = Frames::picture(item, 0, bled, image);
            picture->setImageScaleMode(1);
            return;
        }
        // The text holds colours separated by spaces. Two different ones make a gradient, and any
        // after the second are ignored. Two equal ones, as in the blank cover's "#ffffff #ffffff",
        // make a solid fill, and an empty text gives white.
        const QStringList colours = theme.background.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        Frames::Look look;
        if (colours.size() >= 2 && colours[0] != colours[1])
            look.gradient = {QColor(colours[0]), QColor(colours[1])};
        else
            look.fill = colours.isEmpty() ? QColor(Qt::white) : QColor(colours[0]);
        QPainterPath path;
        path.addRect(bled);
        Frames::shape(item, 0, path, look);
    }

    // Adds a text frame on layer 1 and makes the words fit in three steps: the size is capped by
    // the widest word, then lowered until the text no longer overflows, and as a last resort words
    // are dropped from the end. The size passed in is therefore an upper limit, and callers can
    // simply give a share of the box's height.
    BaseFrame::Ptr text(DesignItem &item, const QRectF &box, qint64 role, const QString &words, const QString &family,
                        double size, const QColor &color, qint64 align, bool bold = false, float rotation = 0) const
    {
        const auto path = MyBezierPath::bezierPathWithRect(box);
        BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), BaseFrame::Text, 0);
        frame->setLayerID(Frames::layerID(item, 1));
        item.addFrame(frame);
        frame->setFill(0);
        frame->setLine(0);
        frame->setTextType(role);
        frame->setTextString(words);
        frame->setFrameTextAlign(align);
        frame->setTextColor(Drawing::color(color));
        // No word wider than the frame: words are never broken.
        {
            // Measured at 100 points, because a word's width grows in proportion to the size. In a
            // box 208 wide, 200 are usable; a longest word of 460 at 100 points then caps the size
            // at 100 * 200 * 0.92 / 460 = 40. The 0.92 leaves some slack for differences between
            // this measurement and the real layout.
            QFont font(family);
            font.setPointSizeF(100);
            font.setBold(bold);
            const QFontMetricsF metrics(font);
            double widest = 0;
            for (const QString &word : words.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                widest = std::max(widest, metrics.horizontalAdvance(word));
            if (widest > 0)
                size = std::min(size, 100 * (box.width() - 8) * 0.92 / widest);
        }
        // The largest size up to the one asked for at which the words fit.
        for (int i = 0; i < 24; ++i) {
            // The size has to be set before each test, since the overflow depends on it. Starting
            // at 40, the tries are 40, 35.2, about 31 and so on. The search ends below 4 even if
            // the text still overflows, and the step below takes over.
            frame->setTextSize(TextFont(family, size, bold));
            if (!frame->calckOverFillText() || size < 4)
                break;
            size *= 0.88;
        }
        // Too little room even at the smallest size: fewer words.
        QStringList kept = words.split(QLatin1Char(' '));
        // At least one word stays, even if that one still overflows. Splitting at plain spaces
        // keeps line breaks inside the pieces, so a list keeps its lines when it is joined again.
        while (frame->calckOverFillText() && kept.size() > 1) {
            kept.removeLast();
            frame->setTextString(kept.join(QLatin1Char(' ')));
            frame->setTextSize(TextFont(family, size, bold));
        }
        // Turned last, so the fitting above works on the unrotated box.
        if (rotation != 0)
            frame->setRotation1(rotation);
        return frame;
    }

    // Makes the title as Power Text and scales it to the box. Unlike text(), it neither lowers a
    // font size nor drops words: the frame itself takes the proportions of the finished lettering.
    BaseFrame::Ptr powerTitle(DesignItem &item, const QRectF &box, const QString &words) const
    {
        // The remainder keeps a large number inside the list: 17 with sixteen styles picks the
        // second. Negative numbers must not get here; title() sends those to text().
        const PowerStyle &style = powerStyles()[theme.power % powerStyles().size()];
        const auto path = MyBezierPath::bezierPathWithRect(box);
        BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), BaseFrame::PowerText, 0);
        frame->setLayerID(Frames::layerID(item, 1));
        item.addFrame(frame);
        frame->makePowerTextFrame();
        frame->setFill(0);
        frame->setLine(0);
        GlyphInfo glyphs;
        glyphs.setPowerText(words);
        glyphs.setPowerTextEffect(style.effect);
        glyphs.setUseFill(1);
        if (style.fill.size() > 1) {
            QList<GradientColor> stops;
            // Spreads the colours evenly from 0 to 1, so three land at 0, 0.5 and 1. The division
            // needs at least two colours, which the condition above ensures.
            for (int i = 0; i < style.fill.size(); ++i)
                stops.append(GradientColor::initWithColor(Drawing::color(style.fill[i]), float(i) / (style.fill.size() - 1)));
            glyphs.setFillType(1);
            glyphs.setGradient(stops);
            glyphs.setFillAngle(90);
        } else {
            glyphs.setFillType(0);
            glyphs.setFillColor(Drawing::color(style.fill.value(0)));
        }
        glyphs.setUseStroke(style.stroke.isValid() ? 1 : 0);
        if (style.stroke.isValid()) {
            glyphs.setStrokeColor(Drawing::color(style.stroke));
            glyphs.setStrokeWidth(style.strokeWidth);
        }
        frame->setGlyphInfo(&glyphs);
        // The 50 is just a starting size for measuring. Words, effect and stroke are set before
        // it, so that the natural size read next is that of the styled title.
        frame->setTextSize(TextFont(theme.titleFont, 50, true));
        frame->setTextType(1);
        const QSizeF natural = frame->powerTextSize();
        if (natural.width() > 0 && natural.height() > 0) {
            // The smaller ratio wins, so the lettering keeps its proportions and stays inside the
            // box. A natural size of 200 by 50 in a box of 300 by 60 is scaled by 1.2 to 240 by 60
            // and centred, leaving 30 free on the left and right. With an empty natural size the
            // frame keeps the whole box, which also avoids a division by zero.
            const double scale = std::min(box.width() / natural.width(), box.height() / natural.height());
            const QSizeF size = natural * scale;
            const QRectF fitted(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
            frame->setFramePath(MyBezierPath::bezierPathWithRect(fitted).get());
            frame->recalkPowerTextScale(true);
        }
        if (style.shadow) {
            frame->setFrameShadow(1);
            frame->setFrameShadowDistance(2);
            frame->setFrameShadowBlur(3);
            frame->setFrameShadowColor(Drawing::color(QColor(0, 0, 0, 120)));
        }
        return frame;
    }

    // Size and alignment matter just for the plain text title; Power Text fills its box by scaling
    // and ignores both.
    void title(DesignItem &item, const QRectF &box, double size, qint64 align) const
    {
        if (theme.power >= 0 && !theme.layoutOnly)
            powerTitle(item, box, theme.texts.value(0));
        else
            text(item, box, 1, theme.texts.value(0), theme.titleFont, size, theme.titleInk, align, true);
    }

    // A front face: title, sub titles and the picture, as the layout says.
    void face(DesignItem &item, const QRectF &r) const
    {
        // The margin follows the shorter side, so it is equally wide all round: a front of 300 by
        // 200 loses 14 on each side.
        const double m = std::min(r.width(), r.height()) * 0.07;
        const QRectF in = r.adjusted(m, m, -m, -m);
        const Layout::Face f = Layout::face(theme.layout, in);
        // The numbers 1, 2 and 3 given to text() tell the title and the two sub titles apart as
        // text types. disc() uses the same numbers for the same words, so keep the two in step.
        title(item, f.title, f.title.height() * 0.8, f.align);
        text(item, f.sub1, 2, theme.texts.value(1), theme.font, f.sub1.height() * 0.7, theme.ink, f.align);
        text(item, f.sub2, 3, theme.texts.value(2), theme.font, f.sub2.height() * 0.7, theme.ink, f.align);
        if (!f.picture.isEmpty() && !theme.layoutOnly && !clipartPath().isEmpty())
            Frames::picture(item, 1, f.picture, clipartPath());
    }

    // A back face: the list with its heading and a line of small print; a
    // booklet's inside page gets the two longer texts instead.
    void back(DesignItem &item, const QRectF &r, bool inside) const
    {
        const double m = std::min(r.width(), r.height()) * 0.08;
        const QRectF in = r.adjusted(m, m, -m, -m);
        const double h = in.height();
        // Of the twelve layouts, 2, 5, 8 and 11 give alignment 2 and the others 0.
        const qint64 align = theme.layout % 3 == 1 ? 0 : theme.layout % 3 == 2 ? 2 : 0;
        if (inside) {
            // The boxes are stacked by share of the height: heading down to 12%, first text from
            // 15% to 53%, second from 58% to 88%. The gaps keep the frames apart, so enlarging one
            // means moving those below it.
            text(item, QRectF(in.left(), in.top(), in.width(), h * 0.12), 5, QStringLiteral("About this disc"), theme.titleFont,
                 h * 0.08, theme.titleInk, align, true);
            text(item, QRectF(in.left(), in.top() + h * 0.15, in.width(), h * 0.38), 6,
                 QStringLiteral("Write a few lines here about how this collection came together: the people, the places "
                                "and the moments you want to remember."),
                 theme.font, h * 0.06, theme.ink, align);
            text(item, QRectF(in.left(), in.top() + h * 0.58, in.width(), h * 0.3), 7,
                 QStringLiteral("Thanks to everyone who took part. Made with love in 2024."), theme.font, h * 0.05, theme.ink, align);
            return;
        }
        // The same stacking as inside, with other shares: heading to 14%, list from 17% to 79%,
        // small print from 84% to the bottom.
        text(item, QRectF(in.left(), in.top(), in.width(), h * 0.14), 4, listHeading(theme.category), theme.titleFont, h * 0.1,
             theme.titleInk, align, true);
        // The whole list is one frame with a line break between the items, so all its lines shrink
        // together when they don't fit.
        text(item, QRectF(in.left(), in.top() + h * 0.17, in.width(), h * 0.62), 8, listItems(theme.category).join(QLatin1Char('\n')),
             theme.font, h * 0.08, theme.ink, align);
        text(item, QRectF(in.left(), in.top() + h * 0.84, in.width(), h * 0.16), 7, theme.texts.value(2), theme.font, h * 0.05,
             theme.ink, align);
    }

    // A spine: the title turned to read along it.
    void spine(DesignItem &item, const QRectF &r) const
    {
        const bool upright = r.height() > r.width();
        const double along = upright ? r.height() : r.width(), across = upright ? r.width() : r.height();
        // The box is laid out lying down around the panel's centre and turned afterwards. For a
        // spine of 30 by 400 it is 360 by 24, which after a turn of 90 degrees covers 24 by 360
        // and so stays inside. A panel wider than it is high isn't turned.
        const QRectF box(r.center() - QPointF(along * 0.45, across * 0.4), QSizeF(along * 0.9, across * 0.8));
        text(item, box, 1, theme.texts.value(0) + QStringLiteral(" \u2022 ") + theme.texts.value(1), theme.titleFont, across * 0.55,
             theme.titleInk, 2, true, upright ? 90 : 0);
    }

    // A disc: title above the hole, sub titles below it; a narrow ring
    // carries the title alone.
    void disc(DesignItem &item, const DesignElement &shape) const
    {
        const QRectF frame = shape.getFrame();
        const QPointF c = frame.center();
        const double R = shape.getOuterDiameter() / 2, r = shape.getInnerDiameter() / 2;
        // The space above the hole, from 82% of the radius down to 4 units before the hole. The
        // frame's own top edge counts when it lies lower, as on a disc that is cut off at the top.
        const double top = std::max(frame.top() + 4, c.y() - R * 0.82), bottom = c.y() - r - 4;
        // Too little room above the hole for the usual arrangement. With an outer radius of 170
        // and a hole of 60 the space is 139.4 - 64 = 75.4, above the limit of 37.4; with a hole of
        // 110 just 25.4 remain and the ring arrangement is used.
        if ((bottom - top) < R * 0.22) {
            const double band = (R - r) * 0.55;
            const double outer = (R + r) / 2 + band / 2;
            // The width of the disc at the band's outer edge, where it is narrowest, so the
            // corners don't stick out. For radii 170 and 110 the band is 33 high, its outer edge
            // 156.5 from the centre, and the width about 133.
            const double w = 2 * std::sqrt(std::max(1.0, R * R - outer * outer));
            text(item, QRectF(c.x() - w / 2, c.y() - (R + r) / 2 - band / 2, w, band), 1, theme.texts.value(0),
                 theme.titleFont, band * 0.8, theme.titleInk, 2, true);
            // The first sub title mirrors the title below the hole. The second sub title and the
            // picture are left out here, and the title is plain text even if the theme has a Power
            // Text style.
            text(item, QRectF(c.x() - w / 2, c.y() + (R + r) / 2 - band / 2, w, band), 2, theme.texts.value(1), theme.font,
                 band * 0.7, theme.ink, 2);
            return;
        }
        // Half the disc's width at the height of the top edge, by Pythagoras; the maximum with 0
        // keeps rounding from putting a negative number under the root. At radius 170 and 139.4
        // above the centre it is about 97, giving a box about 185 wide after the 5% taken off.
        const double chord = std::sqrt(std::max(0.0, R * R - (c.y() - top) * (c.y() - top)));
        const double width = std::min(chord * 2 * 0.95, frame.width() - 16);
        const QRectF upper(c.x() - width / 2, top + (bottom - top) * 0.12, width, (bottom - top) * 0.62);
        const double below = c.y() + r + 6;
        const double lower = std::min(frame.bottom() - 6, c.y() + R * 0.8);
        const double bandH = (lower - below) / 2;
        // The same for the lower edge, where the last line sits: at 136 below the centre of a disc
        // of radius 170 the half width is 102, so the line may be 193.8 wide.
        const double lowChord = std::sqrt(std::max(0.0, R * R - (lower - c.y()) * (lower - c.y())));
        const double lowWidth = std::min(lowChord * 2 * 0.95, frame.width() - 16);
        // Odd layouts put the title below the hole and the sub titles above it.
        const bool low = theme.layout % 2 == 1;
        const QRectF titleBox = low ? QRectF(c.x() - width / 2, below + (lower - below) * 0.1, width, (lower - below) * 0.6) : upper;
        // With the title below, the second sub title stands above the first: it takes 15% to 50%
        // of the upper space and the first 55% to 95%.
        const QRectF sub1 = low ? QRectF(c.x() - width / 2, top + (bottom - top) * 0.55, width, (bottom - top) * 0.4)
                                : QRectF(c.x() - width / 2, below, width, bandH * 0.9);
        const QRectF sub2 = low ? QRectF(c.x() - width / 2, top + (bottom - top) * 0.15, width, (bottom - top) * 0.35)
                                : QRectF(c.x() - lowWidth / 2, below + bandH, lowWidth, bandH * 0.8);
        // Layouts 2, 3, 6, 7, 10 and 11 show the picture, to the right of the hole. Its side is
        // limited by the hole's size and by half the upper space, to keep it small beside the
        // texts.
        if (!theme.layoutOnly && !clipartPath().isEmpty() && theme.layout % 4 >= 2) {
            const double side = std::min(r * 1.5, (bottom - top) * 0.5);
            Frames::picture(item, 1, QRectF(c.x() + r + 8, c.y() - side / 2, side, side), clipartPath());
        }
        title(item, titleBox, titleBox.height() * 0.7, 2);
        text(item, sub1, 2, theme.texts.value(1), theme.font, sub1.height() * 0.5, theme.ink, 2);
        text(item, sub2, 3, theme.texts.value(2), theme.font, sub2.height() * 0.45, theme.ink, 2);
    }

    // Fills one label. The background comes first, and a blank theme stops right after it. Shapes
    // with both an outer and an inner diameter are laid out as discs; the rest are cut into
    // panels, and each panel's kind picks the method that fills it.
    void designItem(DesignItem &item) const
    {
        const DesignElement &shape = *item.getDesignElement();
        const QRectF frame = shape.getFrame();
        if (!theme.layoutOnly)
            background(item, frame);
        if (theme.blank)
            return;
        if (shape.getOuterDiameter() > 0 && shape.getInnerDiameter() > 0) {
            disc(item, shape);
            return;
        }
        const QList<Layout::Panel> panels = Layout::panels(shape);
        for (const Layout::Panel &panel : panels) {
            switch (panel.kind) {
            case Layout::Panel::Front:
                face(item, panel.rect);
                break;
            case Layout::Panel::Back:
                back(item, panel.rect, false);
                break;
            case Layout::Panel::Inside:
                back(item, panel.rect, true);
                break;
            case Layout::Panel::Spine:
                spine(item, panel.rect);
                break;
            case Layout::Panel::Strip:
                // Layout::strip() works out the two boxes and calls this once with both, so
                // references to locals are fine here.
                Layout::strip(panel.rect, [&](const QRectF &t, const QRectF &s) {
                    title(item, t, t.height() * 0.7, 0);
                    text(item, s, 2, theme.texts.value(1), theme.font, s.height() * 0.45, theme.ink, 1);
                });
                break;
            }
        }
    }
};

// Collects the shape IDs of all formats, each once, in the order they first appear. That is also
// the order in which write() adds the labels to a template.
QStringList formatShapeIDs(const QString &resources)
{
    QStringList ids;
    const auto data = [&] {
        QFile file(resources + QStringLiteral("/formattypes.xml"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const PlistValue plist = PlistSerialization::propertyListWithData(data);
    for (const PlistValue &format : plist.value(QStringLiteral("FormatTypes")).toArray())
        for (const PlistValue &id : format.value(QStringLiteral("designElements")).toArray())
            if (!ids.contains(id.toString()))
                ids.append(id.toString());
    return ids;
}

// write() and writeHoverImages() both build package paths with this, so the second finds what the
// first has written. Categories not listed go to the occasions.
QString folderFor(const QString &category)
{
    if (category == QLatin1String("Layout"))
        return QStringLiteral("Layouts.fld");
    if (category == QLatin1String("Blank"))
        return QStringLiteral("Basic.fld");
    if (category == QLatin1String("Photo Album"))
        return QStringLiteral("Photo.fld");
    if (category == QLatin1String("Business") || category == QLatin1String("Data and Backup"))
        return QStringLiteral("Business.fld");
    if (category == QLatin1String("Sound and Music") || category == QLatin1String("Movies and Video"))
        return QStringLiteral("Music.fld");
    return QStringLiteral("Occasions.fld");
}

// The position is the layout number passed to Layout::face(), so the names must stay in the order
// of its cases. write() reads exactly twelve.
const char *const kLayoutNames[] = {"Centred Classic", "Top Left", "Bottom Band", "Right Column", "Stacked Centre",
                                    "Left Column", "Headline", "Low Title", "Upper Third", "Corner Caption",
                                    "Wide Centre", "Split Title"};
} // namespace

int write(const QString &resources, const QString &sheetsFolder)
{
    QList<Theme> themes = readThemes(QStringLiteral(TESSALY_LIBRARY_SOURCES) + QStringLiteral("/templates.json"));
    Theme blank;
    // The leading space stays in the title kept in the package info, but is trimmed off the file
    // name below.
    blank.title = QStringLiteral(" Blank Cover");
    blank.category = QStringLiteral("Blank");
    blank.background = QStringLiteral("#ffffff #ffffff");
    blank.blank = true;
    themes.prepend(blank);
    for (int i = 0; i < 12; ++i) {
        Theme layout;
        layout.title = QString::fromLatin1(kLayoutNames[i]);
        layout.category = QStringLiteral("Layout");
        layout.layout = i;
        layout.layoutOnly = true;
        layout.font = QStringLiteral("Liberation Sans");
        layout.titleFont = QStringLiteral("Liberation Sans");
        layout.ink = QColor(40, 40, 40);
        layout.titleInk = QColor(20, 20, 20);
        layout.texts = QStringList{QStringLiteral("Main Title"), QStringLiteral("Sub Title"), QStringLiteral("Second Sub Title")};
        themes.append(layout);
    }
    const QString folder = resources + QStringLiteral("/Data/Templates");
    // Must come before the loop, as the new packages go below the same folder.
    Packages::removeAll(folder, QStringLiteral("qvxtmp"));
    const QStringList ids = formatShapeIDs(resources);
    int written = 0;
    QMap<QString, QList<ContactSheet::Card>> sheets;
    for (const Theme &theme : std::as_const(themes)) {
        auto doc = DocElement::makeDocElementEmpty();
        const Builder builder{theme, resources};
        QStringList de;
        for (const QString &id : ids) {
            // An ID without a known shape is passed over, so one unknown entry in the formats
            // doesn't cost the whole template.
            const auto shape = DesignElement::findDesignElementByID(id);
            if (!shape)
                continue;
            DesignItem *item = doc->addDesignElement(shape.get());
            if (!item)
                continue;
            builder.designItem(*item);
            // The text layouts have nothing on the first layer, so they open with the second one
            // selected, where their texts are.
            item->setSelectedLayerByIndex(theme.layoutOnly ? 1 : 0);
            // Noted after the label was really added, so the package info lists just the shapes
            // the template contains.
            de.append(id);
        }
        doc->setSelectedDesignItemByType(QStringLiteral("CDCover"));
        const QByteArray bytes =
            PlistSerialization::dataFromPropertyList(doc->getDocumentProperties(), PlistSerialization::Format::Binary);
        PackageInfo info = Packages::info(QStringLiteral("doc"), {theme.category}, {}, theme.title);
        info.de = de;
        const QString name = Packages::fileName(theme.title).trimmed();
        // A failed template is reported and left out of both the count and the contact sheets; the
        // others are still written.
        if (!Packages::write(folder + QLatin1Char('/') + folderFor(theme.category), name, QStringLiteral("qvxtmp"), bytes, info)) {
            std::fprintf(stderr, "could not write template %s\n", qPrintable(theme.title));
            continue;
        }
        ++written;
        if (!sheetsFolder.isEmpty()) {
            // Sheets are grouped by shape, not by theme: each label of this template becomes one
            // card on the sheet of its shape.
            for (DesignItem *item : [&] {
                     QList<DesignItem *> items;
                     for (const auto &i : doc->getDesignItems())
                         items.append(i.get());
                     return items;
                 }()) {
                // Changes the item after its properties were turned into bytes above, so the
                // outline shows on the sheet but doesn't get into the package.
                item->setPreviewDEOutline(true);
                const auto image = item->createPreviewMyImage(0, true);
                sheets[item->getDesignElement()->getID()].append({image ? image->CGImage() : QImage(), theme.title});
            }
        }
    }
    for (auto it = sheets.cbegin(); it != sheets.cend(); ++it)
        ContactSheet::write(sheetsFolder + QStringLiteral("/templates-") + Packages::fileName(it.key()) + QStringLiteral(".png"),
                            it.key(), it.value(), 200, 8);
    return written;
}

// Makes small previews of each category's first template, one per format, and enters their names
// in formatcategories.xml. It reads the finished packages from disk, so write() has to run first.
int writeHoverImages(const QString &resources)
{
    const QList<Theme> themes = readThemes(QStringLiteral(TESSALY_LIBRARY_SOURCES) + QStringLiteral("/templates.json"));
    const QString folder = resources + QStringLiteral("/Formats/Categories");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QFile file(resources + QStringLiteral("/formatcategories.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    PlistValue plist = PlistSerialization::propertyListWithData(file.readAll());
    // Closed here because the same file object is opened again for writing at the end.
    file.close();
    const PlistValue formats = PlistSerialization::propertyListWithData([&] {
        QFile f(resources + QStringLiteral("/formattypes.xml"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }()).value(QStringLiteral("FormatTypes"));
    PlistArray categories = plist.value(QStringLiteral("FormatCategories")).toArray();
    int written = 0;
    for (PlistValue &entry : categories) {
        PlistDictionary dict = entry.toDictionary();
        const QString category = dict.value(QStringLiteral("category")).toString();
        // The category's first design, as the template list shows it.
        const Theme *theme = nullptr;
        // The check for an unset pointer keeps the first match while the loop runs on. The blank
        // cover and the text layouts aren't in this list unless templates.json has them, as
        // write() adds them itself.
        for (const Theme &t : themes)
            if (!theme && t.category == category)
                theme = &t;
        if (!theme)
            continue;
        const QString package = resources + QStringLiteral("/Data/Templates/") + folderFor(category) + QLatin1Char('/')
                                + Packages::fileName(theme->title) + QStringLiteral(".qvxtmp/docz");
        QFile docz(package);
        if (!docz.open(QIODevice::ReadOnly))
            continue;
        // Data that can't be unpacked becomes an empty array, and a document that doesn't load is
        // skipped; the category then keeps its entry unchanged.
        const auto doc = DocElement::loadDocElementFromData(Compression::gzipInflate(docz.readAll()).value_or(QByteArray()));
        if (!doc)
            continue;
        for (const PlistValue &format : formats.toArray()) {
            const QString type = format.value(QStringLiteral("type")).toString();
            const QString shown = format.value(QStringLiteral("templatepreview")).toString();
            // Each format names the shape that stands for it in previews. If the template has no
            // label of that shape, the format gets no image.
            DesignItem *item = doc->getDesignItemBySID(shown);
            const auto image = item ? item->createPreviewMyImage(0, true) : nullptr;
            if (!image)
                continue;
            // Fits within 120 by 120 and keeps the proportions: 300 by 200 becomes 120 by 80.
            const QImage picture = image->CGImage().scaled(120, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            // Drops the first six characters of the format's image name and the spaces of the
            // category, so "Photo Album" ends the name as "PhotoAlbum".
            const QString name = QStringLiteral("Category_") + format.value(QStringLiteral("image")).toString().mid(6)
                                 + QLatin1Char('_') + Packages::fileName(category).remove(QLatin1Char(' '));
            // Reduced to a palette of at most 256 colours, with dithering to soften the steps. The
            // name is entered under the format's type after a successful save, so the XML doesn't
            // gain a name for an image that failed.
            if (picture.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"))) {
                dict.insert(type, PlistValue(name));
                ++written;
            }
        }
        // The dictionary is a copy, so the changes have to be put back into the list, and the list
        // into the top level below.
        entry = PlistValue(dict);
    }
    PlistDictionary top = plist.toDictionary();
    top.insert(QStringLiteral("FormatCategories"), PlistValue(categories));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(PlistSerialization::dataFromPropertyList(PlistValue(top), PlistSerialization::Format::Xml));
    return written;
}

} // namespace TemplateLibrary
