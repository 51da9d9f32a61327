/*
 * Builds the list of background pictures, each with its categories, a title and a function that
 * paints it later on a square of S units. BackgroundCatalogue::all() gives every palette a
 * gradient, a motif, a tint and a texture, then adds dark and light layers made from a single ink
 * colour. The stored functions capture colours and index by value and call the helpers here: fill
 * lays an opaque ground that motif or texture draws over, while the layers put their marks
 * straight on the painter. Scatter comes from Drawing::noise with seeds built from the index, so
 * reordering entries changes their look.
 */
#include "Backgrounds.h"

#include "Drawing.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace {
// Helpers work in these canvas units, 0 to 400 both ways, whatever the size of the final output.
constexpr double S = BackgroundCatalogue::kSide;
const QString kBack = QStringLiteral("Background_Background");
const QString kDark = QStringLiteral("Background_Dark Layer");
const QString kLight = QStringLiteral("Background_Light Layer");

// Fields a and b make most of the grounds, while c is the contrasting colour for motifs, texture
// marks and the middle of a glow.
struct Palette {
    const char *name;
    QColor a, b, c;
};

// The position matters as well as the colours: all() uses the same index for the motif, the
// gradient angle and the seeds, and it reads twelve entries here. Sunset at 0 gets Stripes, Ocean
// at 1 gets Polka Dots.
const Palette kPalettes[] = {
    {"Sunset", QColor(250, 120, 80), QColor(200, 50, 110), QColor(255, 210, 120)},
    {"Ocean", QColor(20, 90, 170), QColor(40, 180, 200), QColor(200, 240, 250)},
    {"Forest", QColor(30, 100, 60), QColor(120, 180, 80), QColor(230, 240, 200)},
    {"Berry", QColor(110, 30, 90), QColor(200, 70, 150), QColor(250, 200, 230)},
    {"Sand", QColor(220, 180, 120), QColor(250, 230, 190), QColor(150, 110, 70)},
    {"Night", QColor(15, 20, 60), QColor(70, 40, 130), QColor(180, 160, 250)},
    {"Mint", QColor(150, 230, 200), QColor(60, 170, 150), QColor(240, 255, 250)},
    {"Flame", QColor(240, 70, 30), QColor(250, 190, 40), QColor(120, 20, 20)},
    {"Slate", QColor(60, 70, 90), QColor(140, 150, 170), QColor(230, 235, 240)},
    {"Candy", QColor(250, 150, 190), QColor(150, 200, 250), QColor(255, 250, 200)},
    {"Lime", QColor(170, 220, 50), QColor(40, 140, 80), QColor(250, 255, 210)},
    {"Royal", QColor(30, 40, 140), QColor(200, 160, 60), QColor(240, 230, 200)},
};

// Gradient brushes must be given in canvas units, since the rectangle is not mapped to the brush.
void fill(QPainter &p, const QBrush &brush)
{
    p.fillRect(QRectF(0, 0, S, S), brush);
}

// A gradient whose opacity changes, as a picture: the PDF writer gives a
// gradient one opacity throughout, a picture keeps its own per pixel.
void fillTranslucent(QPainter &p, const QBrush &brush)
{
    constexpr int kSide = 256;
    QImage picture(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the brush is blended over them, so they have to be
    // cleared first.
    picture.fill(Qt::transparent);
    {
        // The block ends this painter before the picture is drawn. Its scale of 256 / 400 = 0.64
        // lets the brush keep its canvas coordinates.
        QPainter painter(&picture);
        painter.scale(kSide / S, kSide / S);
        painter.fillRect(QRectF(0, 0, S, S), brush);
    }
    p.save();
    // 256 pixels are stretched over 400 units, which would show as steps without smoothing. The
    // save and restore keep the hint from reaching later drawing.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(0, 0, S, S), picture);
    p.restore();
}

// The angle is in degrees with y pointing down, so 0 runs left to right and 90 top to bottom. The
// line is S long through the centre: at 45 it goes from about (59, 59) to (341, 341), and the
// corners beyond it take the end colours.
QLinearGradient linear(double angle, const QList<QPair<double, QColor>> &stops)
{
    const double a = angle * M_PI / 180;
    const QPointF d(std::cos(a) * S / 2, std::sin(a) * S / 2);
    QLinearGradient g(QPointF(S / 2, S / 2) - d, QPointF(S / 2, S / 2) + d);
    for (const auto &[at, color] : stops)
        g.setColorAt(at, color);
    return g;
}

// Centre and radius are in canvas units; past the radius the last stop's colour carries on.
QRadialGradient radial(const QPointF &c, double r, const QList<QPair<double, QColor>> &stops)
{
    QRadialGradient g(c, r);
    for (const auto &[at, color] : stops)
        g.setColorAt(at, color);
    return g;
}

// Pattern motifs, drawn over a filled ground in the colour given.
void motif(QPainter &p, int kind, const QColor &color, double scale)
{
    // Solid shapes take the brush alone. The outlined kinds hand their own pen to strokePath,
    // which leaves this setting untouched.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // Scale 1 gives cells of 40 units and n = 10 + 2 = 12, the spare cells covering the far edges
    // after rounding down and row shifts.
    const double step = 40 * scale;
    const int n = int(S / step) + 2;
    switch (kind % 12) {
    case 0: // stripes
        // Each band moves S to the right on its way down, so it slants at 45 degrees. Starting at
        // -n brings in bands that begin left of the canvas and fill its lower left corner.
        for (int i = -n; i < n; ++i) {
            QPainterPath band;
            band.addPolygon(QPolygonF({QPointF(i * step, 0), QPointF(i * step + step / 2, 0),
                                       QPointF(i * step + step / 2 + S, S), QPointF(i * step + S, S)}));
            p.drawPath(band);
        }
        break;
    case 1: // polka dots
        // Odd rows move half a step sideways, which staggers the dots.
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                p.drawEllipse(QPointF(c * step + (r % 2) * step / 2, r * step), step * 0.2, step * 0.2);
        break;
    case 2: // checks
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                if ((r + c) % 2)
                    p.drawRect(QRectF(c * step, r * step, step, step));
        break;
    case 3: // chevrons
        // Corners alternate between the row line and half a step below it, and the mitre join
        // keeps them pointed.
        for (int r = -1; r < n; ++r) {
            QPainterPath zig;
            zig.moveTo(0, r * step);
            for (int c = 0; c < n; ++c)
                zig.lineTo(c * step + step / 2, r * step + (c % 2 ? 0 : step / 2));
            QPen pen(color, step * 0.22);
            pen.setJoinStyle(Qt::MiterJoin);
            p.strokePath(zig, pen);
        }
        break;
    case 4: // waves
        // One step holds a hump up and a hump down. The comma joins both quadTo calls into a
        // single statement, so both belong to the loop without braces.
        for (int r = -1; r < n; ++r) {
            QPainterPath wave;
            wave.moveTo(0, r * step);
            for (int c = 0; c < n; ++c)
                wave.quadTo(c * step + step / 4, r * step - step / 3, c * step + step / 2, r * step),
                    wave.quadTo(c * step + step * 0.75, r * step + step / 3, c * step + step, r * step);
            p.strokePath(wave, QPen(color, step * 0.15));
        }
        break;
    case 5: // diamonds
        // The two half steps in y add up to r * step, so rows are a full step apart.
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                p.drawPath(Drawing::polygon(QPointF(c * step + (r % 2) * step / 2, r * step / 2 * 1.0 + r * step / 2),
                                            step * 0.35, 4));
        break;
    case 6: // hexagon outlines
        for (int r = 0; r < n + 1; ++r)
            for (int c = 0; c < n; ++c) {
                // These are the centre distances of a honeycomb with cells of radius step: columns
                // 1.5 apart, rows 2 * 0.866 apart, odd columns half a row lower. Drawing at 0.9 of
                // that radius leaves a gap between the cells.
                const QPointF centre(c * step * 1.5, r * step * 0.866 * 2 + (c % 2) * step * 0.866);
                p.strokePath(Drawing::polygon(centre, step * 0.9, 6, M_PI / 6), QPen(color, step * 0.08));
            }
        break;
    case 7: // rings
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                QPainterPath ring;
                ring.addEllipse(QPointF(c * step, r * step), step * 0.35, step * 0.35);
                p.strokePath(ring, QPen(color, step * 0.1));
            }
        break;
    case 8: // stars
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                p.drawPath(Drawing::star(QPointF(c * step + (r % 2) * step / 2, r * step), step * 0.28, step * 0.12, 5));
        break;
    case 9: // triangles
        // r * 3 + c is even just when r + c is, so every other cell is filled. Odd rows are turned
        // by half a circle.
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                if ((r * 3 + c) % 2 == 0)
                    p.drawPath(Drawing::polygon(QPointF(c * step, r * step), step * 0.4, 3, (r % 2) * M_PI));
        break;
    case 10: // plaid
        // Bands are half as strong as the colour given, and crossings, painted twice, come out
        // stronger. Opacity is then set to 1 rather than to its former value, so the painter
        // should arrive at full opacity.
        p.setOpacity(0.5);
        for (int i = 0; i < n; i += 2) {
            p.drawRect(QRectF(i * step, 0, step * 0.6, S));
            p.drawRect(QRectF(0, i * step, S, step * 0.6));
        }
        p.setOpacity(1);
        break;
    default: // hearts
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                p.drawPath(Drawing::heart(QPointF(c * step + (r % 2) * step / 2, r * step), step * 0.5));
        break;
    }
}

// Texture families: many small marks scattered by a fixed seed.
void texture(QPainter &p, int kind, const QColor &color, quint32 seed)
{
    // Open paths such as grain and veins would be filled by drawPath if a brush were still set.
    p.setBrush(Qt::NoBrush);
    switch (kind % 6) {
    case 0: // speckles
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // Adding to the seed gives separate number series for x, y and size. Both radii read the
        // same number, so the dots stay round.
        for (int i = 0; i < 500; ++i)
            p.drawEllipse(QPointF(Drawing::noise(seed, i) * S, Drawing::noise(seed + 1, i) * S),
                          0.8 + Drawing::noise(seed + 2, i) * 2.2, 0.8 + Drawing::noise(seed + 2, i) * 2.2);
        break;
    case 1: // brush strokes
        for (int i = 0; i < 90; ++i) {
            const QPointF a(Drawing::noise(seed, i) * S, Drawing::noise(seed + 1, i) * S);
            const double angle = 0.4 + Drawing::noise(seed + 2, i) * 0.3;
            QColor c = color;
            // This replaces the alpha of the colour passed in, so the caller's opacity has no
            // effect on brush strokes.
            c.setAlphaF(float(0.2 + Drawing::noise(seed + 3, i) * 0.5));
            p.setPen(QPen(c, 2 + Drawing::noise(seed + 4, i) * 6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(a, a + QPointF(std::cos(angle) * 80, std::sin(angle) * 80));
        }
        break;
    case 2: // crosshatch
        p.setPen(QPen(color, 1.2));
        // Offsets start near -400 because a line moves S sideways on its way down; starting at 0
        // would leave one side of the canvas bare.
        for (int i = -40; i < 80; ++i) {
            const double o = i * 10 + Drawing::noise(seed, i) * 4;
            p.drawLine(QPointF(o, 0), QPointF(o + S, S));
            p.drawLine(QPointF(o + S, 0), QPointF(o, S));
        }
        break;
    case 3: // wood grain
        for (int i = 0; i < 40; ++i) {
            QPainterPath grain;
            const double y = i * 10 + Drawing::noise(seed, i) * 6;
            grain.moveTo(0, y);
            for (int k = 1; k <= 8; ++k)
                grain.quadTo(k * 50 - 25, y + (Drawing::noise(seed + 1, i * 8 + k) - 0.5) * 18, k * 50, y);
            p.setPen(QPen(color, 1 + Drawing::noise(seed + 2, i) * 2.5));
            p.drawPath(grain);
        }
        break;
    case 4: // marble veins
        for (int i = 0; i < 14; ++i) {
            QPainterPath vein;
            QPointF at(Drawing::noise(seed, i) * S, 0);
            vein.moveTo(at);
            for (int k = 0; k < 10; ++k) {
                // Ten steps of S / 10 reach the bottom edge. Taking off 0.4 rather than 0.5 makes
                // veins drift to the right, from -28 to +42 a step for noise between 0 and 1.
                at += QPointF((Drawing::noise(seed + 1, i * 10 + k) - 0.4) * 70, S / 10);
                vein.lineTo(at);
            }
            p.setPen(QPen(color, 0.8 + Drawing::noise(seed + 2, i) * 3));
            p.drawPath(vein);
        }
        break;
    default: // canvas weave
        // Line widths cycle through 1.5, 2.5 and 3.5, and the horizontal threads sit 2 units off
        // the vertical grid.
        for (int i = 0; i < 100; ++i) {
            p.setPen(QPen(color, 1.5 + (i % 3)));
            p.drawLine(QPointF(i * 4, 0), QPointF(i * 4, S));
            p.drawLine(QPointF(0, i * 4 + 2), QPointF(S, i * 4 + 2));
        }
        break;
    }
}

// The order follows the cases in motif(), as that of kTextureNames follows texture(); a case that
// is moved needs its name moved too.
const char *const kPatternNames[] = {"Stripes", "Polka Dots", "Checks", "Chevrons", "Waves", "Diamonds",
                                     "Honeycomb", "Rings", "Starry", "Triangles", "Plaid", "Hearts"};
const char *const kTextureNames[] = {"Speckled", "Brushed", "Hatched", "Wood Grain", "Marble", "Canvas"};

QString name(const char *a, const char *b)
{
    return QString::fromLatin1(a) + QLatin1Char(' ') + QString::fromLatin1(b);
}
} // namespace

// Returns 96 entries: four for each of twelve palettes, then three for each of eight steps in both
// layers. Nothing is painted here.
QList<Background> BackgroundCatalogue::all()
{
    QList<Background> list;
    const QString gradients = QStringLiteral("Gradients"), patterns = QStringLiteral("Patterns"),
                  tints = QStringLiteral("Tints"), textures = QStringLiteral("Textures");
    for (int i = 0; i < 12; ++i) {
        // A copy, which the lambdas copy again, so they do not depend on this loop's variables
        // when they run later.
        const Palette pal = kPalettes[i];
        // Gradients: linear, radial and three-stop sweeps in turn.
        list << Background{kBack, gradients, name(pal.name, i % 3 == 1 ? "Glow" : "Gradient"), [pal, i](QPainter &p) {
                               // Index 1 gives a glow from c at (140, 120) out to a, index 2 runs
                               // a, b and back to a, and index 0 runs a to b, its last two stops
                               // both being b at 1.
                               if (i % 3 == 1)
                                   fill(p, radial({S * 0.35, S * 0.3}, S * 0.9, {{0, pal.c}, {0.45, pal.b}, {1, pal.a}}));
                               else
                                   fill(p, linear(45 + i * 30, {{0, pal.a}, {i % 3 == 2 ? 0.5 : 1.0, pal.b}, {1, i % 3 == 2 ? pal.a : pal.b}}));
                           }};
        list << Background{kBack, patterns, name(pal.name, kPatternNames[i]), [pal, i](QPainter &p) {
                               fill(p, linear(90, {{0, pal.a}, {1, Drawing::mix(pal.a, pal.b, 0.5)}}));
                               motif(p, i, Drawing::withAlpha(pal.c, 0.55), 1.0 + (i % 3) * 0.25);
                           }};
        list << Background{kBack, tints, name(pal.name, "Tint"), [pal, i](QPainter &p) {
                               const QColor soft = Drawing::mix(pal.c, Qt::white, 0.55);
                               fill(p, linear(120, {{0, soft}, {1, Drawing::mix(pal.b, Qt::white, 0.75)}}));
                               p.setPen(Qt::NoPen);
                               // Eighteen see-through white discs, with radii from 12 to 62 for
                               // noise between 0 and 1. The palette index is the seed, so each
                               // tint has its own layout.
                               for (int k = 0; k < 18; ++k) {
                                   p.setBrush(Drawing::withAlpha(Qt::white, 0.15 + Drawing::noise(i, k) * 0.25));
                                   const double r = 12 + Drawing::noise(i + 40, k) * 50;
                                   p.drawEllipse(QPointF(Drawing::noise(i + 20, k) * S, Drawing::noise(i + 30, k) * S), r, r);
                               }
                           }};
        // Twelve palettes go through the six textures twice; the palette name keeps the titles
        // apart.
        list << Background{kBack, textures, name(pal.name, kTextureNames[i % 6]), [pal, i](QPainter &p) {
                               fill(p, linear(60, {{0, pal.b}, {1, pal.a}}));
                               texture(p, i, Drawing::withAlpha(pal.c, 0.45), 100 + i);
                           }};
    }
    // Dark and light layers: translucent, to go over a background.
    for (int layer = 0; layer < 2; ++layer) {
        // Both passes build the same shapes and differ in ink, category and title word.
        const bool dark = layer == 0;
        const QString category = dark ? kDark : kLight;
        const QColor ink = dark ? QColor(0, 0, 20) : QColor(255, 255, 255);
        const char *tone = dark ? "Shade" : "Haze";
        for (int i = 0; i < 8; ++i) {
            // Odd steps are vignettes and even ones sweeps, numbered in pairs: 0 is "Sweep Shade
            // 1", 1 is "Vignette Shade 1", 7 is "Vignette Shade 4".
            list << Background{category, gradients,
                               QStringLiteral("%1 %2 %3").arg(QLatin1String(i % 2 ? "Vignette" : "Sweep"), QLatin1String(tone)).arg(i / 2 + 1),
                               [ink, i](QPainter &p) {
                                   // The vignette is clear in the middle, and its middle stop
                                   // moves out from 0.54 to 0.78 as i grows. The sweeps turn by 0,
                                   // 90, 180 and 270 degrees. Opacity varies in both, hence
                                   // fillTranslucent.
                                   if (i % 2)
                                       fillTranslucent(p, radial({S / 2, S / 2}, S * 0.75,
                                                                 {{0, Drawing::withAlpha(ink, 0)},
                                                                  {0.5 + i * 0.04, Drawing::withAlpha(ink, 0.1)},
                                                                  {1, Drawing::withAlpha(ink, 0.75)}}));
                                   else
                                       fillTranslucent(p, linear(i * 45, {{0, Drawing::withAlpha(ink, 0.7)},
                                                                          {0.6, Drawing::withAlpha(ink, 0.15)},
                                                                          {1, Drawing::withAlpha(ink, 0)}}));
                               }};
            list << Background{category, patterns, name(kPatternNames[(i * 3 + 1 + i / 4) % 12], tone), [ink, i](QPainter &p) {
                                   motif(p, i * 3 + 1, Drawing::withAlpha(ink, 0.35), 0.8 + (i % 4) * 0.3);
                               }};
            // Steps 6 and 7 come back to textures 0 and 1, so the extra word keeps their titles
            // unique, and the seed 300 + i gives them another scatter.
            list << Background{category, textures, name(kTextureNames[i % 6], tone).append(i >= 6 ? QStringLiteral(" Fine") : QString()),
                               [ink, i](QPainter &p) { texture(p, i, Drawing::withAlpha(ink, 0.4), 300 + i); }};
        }
    }
    return list;
}
