/*
 * Builds the shape library from a catalogue in code, where each shape is a list of paths with
 * their looks. For every shape, write turns the parts into frames in a fresh document, selects
 * them and stores the data of that selection as a package. With a sheets folder, the stored data
 * is pasted into a second document and rendered, so the contact sheet shows what the package holds
 * and not the catalogue's own paths.
 */
#include "ShapeLibrary.h"

#include "ContactSheet.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "Drawing.h"
#include "Frames.h"
#include "MyImage.h"
#include "Packages.h"

#include <QDir>

#include <cmath>
#include <cstdio>

namespace ShapeLibrary {
namespace {
// One path with its look; it becomes one frame.
struct Part {
    QPainterPath path;
    Frames::Look look;
};
// The parts become frames in list order, so a part meant to lie behind another comes first. The
// title also names the package and has to be unique within its category.
struct Shape {
    QString category, title;
    QList<Part> parts;
};

// A line needs both a valid colour and a width above 0, so the defaults give a shape without one.
Frames::Look solid(const QColor &fill, const QColor &line = QColor(), float width = 0)
{
    Frames::Look look;
    look.fill = fill;
    look.line = line;
    look.lineWidth = width;
    return look;
}

// Two colours are the fewest that Frames::shape takes as a gradient; they land at 0 and 1. The
// type keeps its default, linear.
Frames::Look graded(const QColor &a, const QColor &b, float angle, const QColor &line = QColor(), float width = 0)
{
    Frames::Look look;
    look.gradient = {a, b};
    look.angle = angle;
    look.line = line;
    look.lineWidth = width;
    return look;
}

QPainterPath rect(const QRectF &r, double radius = 0)
{
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}

QPainterPath oval(const QRectF &r)
{
    QPainterPath p;
    p.addEllipse(r);
    return p;
}

QPainterPath poly(const QList<QPointF> &points)
{
    QPainterPath p;
    p.addPolygon(QPolygonF(points));
    // Adding a polygon leaves the path open when its last point differs from the first; closing it
    // gives the line its final edge.
    p.closeSubpath();
    return p;
}

// The shaft is centred on y = 30 and the head spans the full height. With a head of 40 and a shaft
// of 24, the shaft runs from y 18 to 42 and the head from x 80 to the tip at (120, 30). The bend
// moves that tip up or down. With two heads, the head length has to stay below 60, or the heads
// would cross.
QPainterPath arrow(double headLength, double shaft, bool twoWays = false, double bend = 0)
{
    // Pointing right in a 120 x 60 box.
    QList<QPointF> pts{{twoWays ? headLength : 0, 30 - shaft / 2}, {120 - headLength, 30 - shaft / 2}, {120 - headLength, 0},
                       {120, 30 + bend}, {120 - headLength, 60}, {120 - headLength, 30 + shaft / 2},
                       {twoWays ? headLength : 0, 30 + shaft / 2}};
    if (twoWays)
        pts << QPointF(headLength, 60) << QPointF(0, 30) << QPointF(headLength, 0);
    return poly(pts);
}

// Both ends are notched to the depth of the tail: 220 by 50 with a tail of 18 has its notches at
// (18, 25) and (202, 25). The tail has to be less than half the width.
QPainterPath ribbon(double w, double h, double tail)
{
    return poly({{0, 0}, {w, 0}, {w - tail, h / 2}, {w, h}, {0, h}, {tail, h / 2}});
}

QPainterPath bubble(const QRectF &r, const QPointF &tip, bool round)
{
    QPainterPath body;
    if (round)
        body.addEllipse(r);
    else
        body.addRoundedRect(r, 14, 14);
    QPainterPath tail;
    // The tail starts 30% of the way across towards the tip and 30% of the height below the
    // centre, inside the body. For a 160 by 100 box and the tip (30, 140) the base is (65, 80),
    // and the triangle's upper corners are (53, 80) and (77, 80). As the base is below the centre
    // wherever the tip is, the tip belongs under the body.
    const QPointF base = r.center() + QPointF((tip.x() - r.center().x()) * 0.3, r.height() * 0.3);
    tail.addPolygon(QPolygonF({base - QPointF(12, 0), tip, base + QPointF(12, 0)}));
    tail.closeSubpath();
    // Uniting the two leaves one outline, with no line between body and tail.
    return body.united(tail);
}

QList<Shape> catalogue()
{
    const QColor ink(40, 40, 60);
    const QString basic = QStringLiteral("Basic Shapes"), badges = QStringLiteral("Badges"),
                  banners = QStringLiteral("Banners"), frames = QStringLiteral("Frames"),
                  arrows = QStringLiteral("Arrows"), stars = QStringLiteral("Stars"),
                  bubbles = QStringLiteral("Speech Bubbles");
    QList<Shape> l;
    // Basic shapes
    l << Shape{basic, QStringLiteral("Square"), {{rect({0, 0, 100, 100}), solid(QColor(70, 130, 220), ink, 2)}}};
    l << Shape{basic, QStringLiteral("Rounded Box"), {{rect({0, 0, 140, 90}, 18), graded(QColor(250, 200, 90), QColor(240, 130, 60), 90)}}};
    l << Shape{basic, QStringLiteral("Circle"), {{oval({0, 0, 100, 100}), solid(QColor(230, 70, 90))}}};
    l << Shape{basic, QStringLiteral("Triangle"), {{Drawing::polygon({50, 56}, 58, 3), solid(QColor(90, 190, 120), ink, 2)}}};
    // The turn is 30 degrees, half the 60 degrees between two corners of a hexagon.
    l << Shape{basic, QStringLiteral("Hexagon"), {{Drawing::polygon({50, 50}, 50, 6, M_PI / 6), graded(QColor(120, 90, 220), QColor(60, 160, 230), 45)}}};
    l << Shape{basic, QStringLiteral("Heart"), {{Drawing::heart({60, 66}, 110), graded(QColor(250, 110, 140), QColor(200, 30, 70), 90)}}};
    // Badges
    for (int i = 0; i < 6; ++i) {
        // The names, the cases below and the hue share the index, so a new badge needs its name,
        // its case and the loop's limit changed together.
        static const char *names[] = {"Seal", "Rosette", "Round Badge", "Shield", "Price Tag", "Sticker"};
        // The hues run from 0 to 275 and stay below 360, the limit for a valid HSV colour.
        const QColor c = QColor::fromHsv(i * 55, 170, 220);
        QList<Part> parts;
        switch (i) {
        case 0:
            parts << Part{Drawing::star({60, 60}, 60, 52, 24), solid(c)};
            // A transparent colour is still valid, so the frame is filled with nothing visible and
            // only the white ring shows. Its box is centred on (60, 60) like the star.
            parts << Part{oval({16, 16, 88, 88}), solid(QColor(0, 0, 0, 0), Qt::white, 3)};
            break;
        case 1:
            // The two tails mirror each other about x = 60 and come before the star, which covers
            // their upper ends.
            parts << Part{poly({{40, 80}, {20, 140}, {40, 130}, {55, 145}, {60, 90}}), solid(c.darker(130))};
            parts << Part{poly({{80, 80}, {100, 140}, {80, 130}, {65, 145}, {60, 90}}), solid(c.darker(130))};
            parts << Part{Drawing::star({60, 56}, 56, 46, 16), solid(c)};
            // The disc has the star's centre, (60, 56): 24 + 36 and 20 + 36.
            parts << Part{oval({24, 20, 72, 72}), solid(c.lighter(130))};
            break;
        case 2:
            parts << Part{oval({0, 0, 120, 120}), graded(c.lighter(120), c.darker(120), 90, ink, 2)};
            parts << Part{oval({12, 12, 96, 96}), solid(QColor(0, 0, 0, 0), Qt::white, 2)};
            break;
        case 3: {
            QPainterPath shield;
            shield.moveTo(0, 0);
            shield.lineTo(100, 0);
            shield.lineTo(100, 60);
            // The two curves mirror each other about x = 50 and meet in the point at the bottom,
            // (50, 130).
            shield.cubicTo(100, 100, 60, 120, 50, 130);
            shield.cubicTo(40, 120, 0, 100, 0, 60);
            shield.closeSubpath();
            parts << Part{shield, graded(c, c.darker(140), 90, ink, 2)};
            break;
        }
        case 4: {
            QPainterPath tag = poly({{30, 0}, {140, 0}, {140, 70}, {30, 70}, {0, 35}});
            QPainterPath hole;
            hole.addEllipse(QPointF(26, 35), 7, 7);
            // The hole is cut out of the path, so the ground shows through it and the line runs
            // around it as well.
            parts << Part{tag.subtracted(hole), solid(c, ink, 1.5)};
            break;
        }
        default:
            // A radius of half the height, 40 of 80, makes the ends semicircles. The inner line
            // lies 6 further in with a radius of 34, so its ends stay concentric.
            parts << Part{rect({0, 0, 130, 80}, 40), graded(c.lighter(115), c, 90)};
            parts << Part{rect({6, 6, 118, 68}, 34), solid(QColor(0, 0, 0, 0), Qt::white, 2.5)};
            break;
        }
        l << Shape{badges, QString::fromLatin1(names[i]), parts};
    }
    // Banners
    l << Shape{banners, QStringLiteral("Ribbon Banner"), {{ribbon(220, 50, 18), solid(QColor(220, 50, 60))}}};
    l << Shape{banners, QStringLiteral("Folded Ribbon"),
               {{ribbon(60, 44, 14).translated(0, 16), solid(QColor(160, 30, 40))},
                {ribbon(60, 44, 14).translated(-60, 16) * QTransform::fromScale(-1, 1), solid(QColor(160, 30, 40))},
                {rect({30, 0, 200, 50}), solid(QColor(220, 50, 60))}}};
    l << Shape{banners, QStringLiteral("Flag Banner"), {{poly({{0, 0}, {200, 0}, {200, 60}, {100, 40}, {0, 60}}), graded(QColor(60, 120, 220), QColor(30, 70, 160), 90)}}};
    l << Shape{banners, QStringLiteral("Wavy Banner"), {{[] {
                                                             QPainterPath p;
                                                             p.moveTo(0, 10);
                                                             p.cubicTo(70, -10, 130, 30, 200, 10);
                                                             p.lineTo(200, 60);
                                                             // This is the top curve moved down by 50 and run
                                                             // backwards, (130, 30) becoming (130, 80), so the
                                                             // banner is equally high all along.
                                                             p.cubicTo(130, 80, 70, 40, 0, 60);
                                                             p.closeSubpath();
                                                             return p;
                                                         }(),
                                                         graded(QColor(250, 200, 60), QColor(240, 140, 40), 0, ink, 1.5)}}};
    l << Shape{banners, QStringLiteral("Label Strip"), {{rect({0, 0, 220, 44}, 22), solid(QColor(40, 40, 60))}}};
    // Both long edges run at 45 degrees, which makes an even band across the top right corner of a
    // 140 square.
    l << Shape{banners, QStringLiteral("Corner Ribbon"), {{poly({{0, 0}, {50, 0}, {140, 90}, {140, 140}}), solid(QColor(90, 190, 120))}}};
    // Frames
    const auto outline = [](const QColor &color, float width) {
        // The fill stays invalid and the gradient empty, so the frame is not filled and whatever
        // lies behind it can be seen.
        Frames::Look look;
        look.line = color;
        look.lineWidth = width;
        return look;
    };
    l << Shape{frames, QStringLiteral("Thin Frame"), {{rect({0, 0, 200, 140}), outline(QColor(40, 40, 60), 6)}}};
    l << Shape{frames, QStringLiteral("Rounded Frame"), {{rect({0, 0, 200, 140}, 24), outline(QColor(200, 150, 60), 10)}}};
    l << Shape{frames, QStringLiteral("Oval Frame"), {{oval({0, 0, 180, 140}), outline(QColor(200, 60, 90), 10)}}};
    // The inner rectangle is 10 in from each side, hence 20 less in width and height.
    l << Shape{frames, QStringLiteral("Double Frame"),
               {{rect({0, 0, 200, 140}), outline(QColor(30, 60, 120), 4)},
                {rect({10, 10, 180, 120}), outline(QColor(30, 60, 120), 2)}}};
    l << Shape{frames, QStringLiteral("Photo Corners"),
               {{poly({{0, 0}, {40, 0}, {0, 40}}), solid(QColor(40, 40, 60))},
                {poly({{200, 0}, {160, 0}, {200, 40}}), solid(QColor(40, 40, 60))},
                {poly({{0, 140}, {40, 140}, {0, 100}}), solid(QColor(40, 40, 60))},
                {poly({{200, 140}, {160, 140}, {200, 100}}), solid(QColor(40, 40, 60))}}};
    l << Shape{frames, QStringLiteral("Round Frame"), {{oval({0, 0, 150, 150}), outline(QColor(40, 140, 170), 14)}}};
    // Arrows
    l << Shape{arrows, QStringLiteral("Arrow"), {{arrow(40, 24), solid(QColor(230, 80, 60))}}};
    l << Shape{arrows, QStringLiteral("Double Arrow"), {{arrow(36, 22, true), solid(QColor(60, 130, 220))}}};
    l << Shape{arrows, QStringLiteral("Wide Arrow"), {{arrow(50, 40), graded(QColor(250, 200, 60), QColor(240, 120, 40), 0, ink, 1.5)}}};
    // The tip and the notch are both 40 deep, so chevrons set in a row fit into each other.
    l << Shape{arrows, QStringLiteral("Chevron"), {{poly({{0, 0}, {60, 0}, {100, 40}, {60, 80}, {0, 80}, {40, 40}}), solid(QColor(90, 190, 120))}}};
    l << Shape{arrows, QStringLiteral("Curved Arrow"), {{[] {
                                                              QPainterPath p;
                                                              p.moveTo(0, 100);
                                                              // The outer edge rises from the foot to the head,
                                                              // whose tip is at (140, 35).
                                                              p.cubicTo(0, 30, 50, 10, 100, 20);
                                                              p.lineTo(100, 0);
                                                              p.lineTo(140, 35);
                                                              p.lineTo(100, 70);
                                                              p.lineTo(100, 45);
                                                              // The inner edge leads back to the foot, which is 22
                                                              // wide; the band is 25 high where it meets the head,
                                                              // from y 20 to 45.
                                                              p.cubicTo(60, 38, 24, 55, 22, 100);
                                                              p.closeSubpath();
                                                              return p;
                                                          }(),
                                                          solid(QColor(160, 80, 210))}}};
    l << Shape{arrows, QStringLiteral("Pointer"), {{poly({{0, 0}, {150, 0}, {180, 30}, {150, 60}, {0, 60}}), graded(QColor(60, 60, 80), QColor(110, 110, 140), 90)}}};
    // Stars
    const int peaks[] = {5, 6, 8, 12, 4, 16};
    // The names, the peaks above and the inner radii below go by the same index and have to be
    // kept in step.
    static const char *starNames[] = {"Five-Point Star", "Six-Point Star", "Eight-Point Star", "Burst", "Sparkle", "Sun Seal"};
    for (int i = 0; i < 6; ++i) {
        // The outer radius is 60 throughout, so the inner one sets the depth of the notches: 14
        // gives the long thin points of the sparkle, 48 the shallow rim of the sun seal, and 24
        // serves the first three.
        const double inner = i == 3 ? 38 : i == 4 ? 14 : i == 5 ? 48 : 24;
        const QColor c = QColor::fromHsv(40 + i * 50, 190, 240);
        // Odd entries are plain with an ink line, even ones graded without a line.
        l << Shape{stars, QString::fromLatin1(starNames[i]),
                   {{Drawing::star({60, 60}, 60, inner, peaks[i]), i % 2 ? solid(c, ink, 1.5) : graded(c.lighter(120), c.darker(120), 90)}}};
    }
    // Speech bubbles
    l << Shape{bubbles, QStringLiteral("Speech Bubble"), {{bubble({0, 0, 160, 100}, {30, 140}, false), solid(Qt::white, ink, 2.5)}}};
    l << Shape{bubbles, QStringLiteral("Round Bubble"), {{bubble({0, 0, 160, 110}, {130, 150}, true), solid(Qt::white, ink, 2.5)}}};
    l << Shape{bubbles, QStringLiteral("Thought Bubble"),
               {{[] {
                     QPainterPath p;
                     // This oval covers the gap that the puffs alone would leave around (80, 55).
                     p.addEllipse(QPointF(80, 55), 60, 36);
                     for (int i = 0; i < 8; ++i) {
                         QPainterPath puff;
                         // Eight puffs sit 45 degrees apart on an ellipse of 56 by 32, the first
                         // at (136, 55). Each is united with the body, so the ink line follows
                         // only the outer edge of the cloud.
                         puff.addEllipse(QPointF(80 + std::cos(i * M_PI / 4) * 56, 55 + std::sin(i * M_PI / 4) * 32), 34, 30);
                         p = p.united(puff);
                     }
                     return p;
                 }(),
                 solid(Qt::white, ink, 2.5)},
                {oval({30, 110, 22, 18}), solid(Qt::white, ink, 2.5)},
                {oval({14, 134, 12, 10}), solid(Qt::white, ink, 2.5)}}};
    l << Shape{bubbles, QStringLiteral("Shout Bubble"), {{Drawing::star({90, 70}, 90, 62, 14), solid(QColor(250, 220, 60), ink, 2.5)}}};
    l << Shape{bubbles, QStringLiteral("Colour Bubble"), {{bubble({0, 0, 170, 100}, {150, 140}, false), graded(QColor(120, 190, 250), QColor(60, 120, 220), 90)}}};
    // The values follow the order of the fields in Look: white fill, no gradient, type, angle, ink
    // line, its width, no shadow. A field inserted there would shift them.
    l << Shape{bubbles, QStringLiteral("Whisper Bubble"),
               {{bubble({0, 0, 160, 100}, {40, 140}, true), Frames::Look{QColor(255, 255, 255), {}, 1, 90, ink, 1.5, false}}}};
    return l;
}

// Only the basic shapes have a folder that differs from the category; "Speech Bubbles" goes to
// "Speech Bubbles.fld".
QString folderFor(const QString &category)
{
    if (category == QLatin1String("Basic Shapes"))
        return QStringLiteral("Basic.fld");
    return Packages::fileName(category) + QStringLiteral(".fld");
}
} // namespace

int write(const QString &shapesFolder, const QString &sheetsFolder)
{
    QList<ContactSheet::Card> cards;
    int written = 0;
    // Clearing every shape package first keeps those that were renamed or taken out of the
    // catalogue from staying behind.
    Packages::removeAll(shapesFolder, QStringLiteral("qvxshp"));
    for (const Shape &shape : catalogue()) {
        // Each shape gets a document of its own, so the selection holds nothing but its parts.
        auto doc = DocElement::makeDocElementEmpty();
        DesignItem *item = doc->addDesignElement(DesignElement::initWithCD().get());
        QList<BaseFrame::Ptr> made;
        for (const Part &part : shape.parts)
            made.append(Frames::shape(*item, 1, part.path, part.look));
        // The data is taken from the selection, so the frames have to be selected before it is
        // asked for.
        item->addSelectedFrames(made);
        const QByteArray data = item->getDataFromSelectedFrame(false, false);
        const QString name = Packages::fileName(shape.title);
        // Empty data ends the test before Packages::write, so no package folder is made for it.
        // Either failure is reported, and the shape is neither counted nor given a card.
        if (data.isEmpty()
            || !Packages::write(shapesFolder + QLatin1Char('/') + folderFor(shape.category), name, QStringLiteral("qvxshp"),
                                data, Packages::info(QStringLiteral("shape"), {shape.category}, {}, shape.title))) {
            std::fprintf(stderr, "could not write shape %s\n", qPrintable(shape.title));
            continue;
        }
        ++written;
        if (!sheetsFolder.isEmpty()) {
            // As the preview maker shows it: pasted, centred, onto a disc.
            auto preview = DocElement::makeDocElementEmpty();
            DesignItem *disc = preview->addDesignElement(DesignElement::initWithCD().get());
            preview->setSelectedDesignItem(disc);
            disc->addDataToSelectedFrame(data, -1, QPointF());
            const auto image = disc->createShapePreviewMyImage();
            // Without a preview image the card keeps its caption and gets an empty picture.
            cards.append({image ? image->CGImage() : QImage(), shape.title + QStringLiteral(" (") + shape.category + QLatin1Char(')')});
        }
    }
    // All categories share one sheet in catalogue order, which is why each caption names its
    // category.
    if (!sheetsFolder.isEmpty())
        ContactSheet::write(sheetsFolder + QStringLiteral("/shapes.png"), QStringLiteral("Shapes"), cards);
    return written;
}
} // namespace ShapeLibrary
