// Outdoors: nature, animals, travel, holidays, and abstract figures.
#include "ClipArt.h"

#include "Drawing.h"
#include "Pen.h"

#include <cmath>

namespace {
// Handed to each Pen by art(), so this one value sets the ink for the whole set of drawings here.
const QColor kInk(40, 36, 52);

// Wraps a drawing written against Pen into the QPainter function that ClipArt stores. A fresh Pen
// is made on each call, so drawings share no Pen state. The painter itself is neither saved nor
// restored here: transforms or clips that a drawing leaves behind stay on it, and a caller putting
// several drawings on one painter has to isolate them.
ClipArt art(const char *category, const char *title, std::function<void(Pen &)> draw)
{
    return {QString::fromLatin1(category), QString::fromLatin1(title), [draw](QPainter &p) {
                Pen pen(p, kInk, 5);
                draw(pen);
            }};
}

// The path is a whole disc. It becomes a ring when stroked, and the moon uses it as a solid shape
// to cut with.
QPainterPath ring(const QPointF &c, double r)
{
    QPainterPath path;
    path.addEllipse(c, r, r);
    return path;
}

// Places a pair of eyes mirrored about x = 100, dx being half the distance between them. The white
// glints both move 2 right and 2 up instead of being mirrored, so the light seems to come from one
// side. With r = 9 a glint has a radius of 3.15.
void eyes(Pen &p, double y, double dx, double r = 7)
{
    p.circle({100 - dx, y}, r, p.ink(), false);
    p.circle({100 + dx, y}, r, p.ink(), false);
    p.circle({100 - dx + 2, y - 2}, r * 0.35, Qt::white, false);
    p.circle({100 + dx + 2, y - 2}, r * 0.35, Qt::white, false);
}

// Draws the trunk first, then three tiers from the top down, each covering the foot of the one
// before. At scale 1 the tips are at y = 20, 50 and 80, the bases at 80, 112 and 144, and the half
// widths are 40, 52 and 64. The top tip and the trunk's height do not follow the scale, so a scale
// other than 1 changes the proportions.
void tree(Pen &p, double x, double scale, const QColor &color)
{
    p.rect(QRectF(x - 8 * scale, 120, 16 * scale, 60), QColor(120, 80, 50));
    for (int i = 0; i < 3; ++i)
        p.poly({{x, 20.0 + i * 30 * scale}, {x + (40 + i * 12) * scale, 80.0 + i * 32 * scale},
                {x - (40 + i * 12) * scale, 80.0 + i * 32 * scale}},
               color);
}
} // namespace

// Collects the drawings in catalogue order, grouped by category. Within a drawing, later shapes
// cover earlier ones, so the order of the calls is the stacking order and cannot be changed
// freely. Coordinates are canvas units from 0 to 200, with y pointing down.
QList<ClipArt> ClipArtCatalogue::outdoors()
{
    QList<ClipArt> l;
    // Nature
    l << art("Nature", "Sun", [](Pen &p) {
        // Sixteen triangles stand 22.5 degrees apart on a circle of radius 74, each turned along
        // with its angle. With a radius of 16 they reach 90 units from the centre at most, which
        // keeps them on the canvas.
        for (int i = 0; i < 16; ++i) {
            const double a = i * M_PI / 8;
            p.fill(Drawing::polygon({100 + std::cos(a) * 74, 100 + std::sin(a) * 74}, 16, 3, a + M_PI / 2),
                   QColor(250, 170, 30), false);
        }
        p.circle({100, 100}, 56, QColor(255, 210, 50));
    });
    l << art("Nature", "Cloud", [](Pen &p) {
        QPainterPath cloud;
        cloud.addEllipse(QPointF(70, 110), 40, 36);
        cloud.addEllipse(QPointF(110, 88), 46, 44);
        cloud.addEllipse(QPointF(146, 116), 34, 30);
        cloud.addRoundedRect(QRectF(40, 110, 130, 36), 18, 18);
        // simplified() merges the overlapping parts into one outline. Without it the inner edges
        // would remain, and the path's default odd-even rule would leave holes where two parts
        // overlap.
        p.fill(cloud.simplified(), QColor(235, 242, 252));
    });
    l << art("Nature", "Round Tree", [](Pen &p) {
        // The trunk runs up to y = 110, behind the crown, whose main ellipse reaches down to 122,
        // so no gap shows between them.
        p.rect(QRectF(90, 110, 20, 80), QColor(120, 80, 50));
        QPainterPath crown;
        crown.addEllipse(QPointF(100, 70), 56, 52);
        crown.addEllipse(QPointF(60, 100), 34, 30);
        crown.addEllipse(QPointF(140, 100), 34, 30);
        p.fill(crown.simplified(), QColor(80, 170, 80));
        for (const QPointF c : {QPointF(80, 60), QPointF(124, 80), QPointF(100, 110)})
            p.circle(c, 7, QColor(220, 50, 50));
    });
    l << art("Nature", "Pine Tree", [](Pen &p) { tree(p, 100, 1.0, QColor(40, 130, 80)); });
    l << art("Nature", "Flower", [](Pen &p) {
        p.line({100, 100}, {100, 194}, 7, QColor(70, 150, 60));
        // Eight petals stand 45 degrees apart, 40 units from (100, 80). Neighbouring centres are
        // about 31 apart and petals are 44 wide, so they overlap; the middle disc comes last and
        // covers their inner ends.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            p.ellipse(QRectF(100 + std::cos(a) * 40 - 22, 80 + std::sin(a) * 40 - 22, 44, 44), QColor(250, 130, 170));
        }
        p.circle({100, 80}, 26, QColor(250, 200, 50));
    });
    l << art("Nature", "Leaf", [](Pen &p) {
        QPainterPath leaf;
        leaf.moveTo(30, 170);
        leaf.cubicTo(20, 80, 100, 20, 180, 20);
        leaf.cubicTo(180, 100, 120, 180, 30, 170);
        p.fill(leaf, QColor(110, 180, 60));
        p.line({30, 170}, {150, 50}, 4, QColor(60, 120, 40));
        // The side veins start on the midrib, which climbs one unit for each unit to the right: i
        // = 1 gives (60, 140) and i = 3 gives (120, 80). Moving the midrib means moving this
        // formula too.
        for (int i = 1; i < 4; ++i) {
            const QPointF b(30 + i * 30, 170 - i * 30);
            p.line(b, b + QPointF(34, 6), 3, QColor(60, 120, 40));
            p.line(b, b + QPointF(-6, -34), 3, QColor(60, 120, 40));
        }
    });
    l << art("Nature", "Mountains", [](Pen &p) {
        p.poly({{6, 170}, {76, 50}, {146, 170}}, QColor(110, 120, 150));
        // Painted second, so this peak stands in front where the two overlap. The snow cap below
        // starts from the same tip at (136, 30), and both have to move together.
        p.poly({{60, 170}, {136, 30}, {196, 170}}, QColor(80, 90, 130));
        p.poly({{136, 30}, {158, 70}, {146, 64}, {136, 78}, {124, 64}, {114, 70}}, Qt::white);
        p.rect(QRectF(6, 170, 190, 14), QColor(90, 170, 80), 0);
    });
    l << art("Nature", "Ocean Wave", [](Pen &p) {
        QPainterPath wave;
        wave.moveTo(10, 180);
        // The outline climbs to the crest at (170, 50), curls back under it to (130, 110) and runs
        // out to the right edge. The closing line makes the flat base at y = 180.
        wave.cubicTo(10, 60, 110, 10, 170, 50);
        wave.cubicTo(120, 50, 100, 90, 130, 110);
        wave.cubicTo(150, 120, 170, 110, 190, 100);
        wave.lineTo(190, 180);
        wave.closeSubpath();
        p.fill(wave, QColor(40, 130, 210));
        QPainterPath foam;
        foam.moveTo(40, 150);
        foam.cubicTo(50, 90, 100, 50, 150, 54);
        p.stroke(foam, 6, Qt::white);
    });
    l << art("Nature", "Rainbow", [](Pen &p) {
        const QColor colors[] = {QColor(230, 50, 50), QColor(250, 150, 40), QColor(250, 220, 50), QColor(80, 180, 80),
                                 QColor(60, 130, 220), QColor(130, 80, 200)};
        // Radii go from 86 down to 36 in steps of 10, the same as the stroke width, so the bands
        // meet without gaps or overlap.
        for (int i = 0; i < 6; ++i) {
            QPainterPath arc;
            const double r = 86 - i * 10;
            arc.moveTo(100 - r, 150);
            // Qt measures arc angles anticlockwise from the right, so starting at 180 with a sweep
            // of -180 goes from the left over the top. The moveTo is already at that start point,
            // which saves a stray joining line.
            arc.arcTo(QRectF(100 - r, 150 - r, 2 * r, 2 * r), 180, -180);
            p.stroke(arc, 10, colors[i]);
        }
        // Painted after the bands so that the two puffs hide the outer ends of the arc.
        QPainterPath cloud;
        cloud.addEllipse(QPointF(24, 150), 22, 18);
        cloud.addEllipse(QPointF(176, 150), 22, 18);
        p.fill(cloud, Qt::white);
    });
    l << art("Nature", "Moon and Stars", [](Pen &p) {
        // The cutting disc is moved 34 right and 24 up, about 42 units in all. As 42 + 60 is more
        // than 70, it breaks through the edge and leaves a crescent open to the upper right, not a
        // disc with a hole.
        QPainterPath moon = ring({90, 100}, 70).subtracted(ring({124, 76}, 60));
        p.fill(moon, QColor(250, 220, 110));
        p.fill(Drawing::star({150, 120}, 18, 7, 5), QColor(250, 220, 110));
        p.fill(Drawing::star({170, 50}, 12, 5, 5), QColor(250, 220, 110));
        p.fill(Drawing::star({130, 170}, 10, 4, 5), QColor(250, 220, 110));
    });
    // Animals
    l << art("Animals", "Cat", [](Pen &p) {
        // Ears go first so that the head hides their bases.
        p.poly({{42, 30}, {80, 64}, {36, 90}}, QColor(240, 160, 80));
        p.poly({{158, 30}, {120, 64}, {164, 90}}, QColor(240, 160, 80));
        p.ellipse(QRectF(30, 50, 140, 124), QColor(240, 160, 80));
        eyes(p, 100, 28, 9);
        p.poly({{92, 124}, {108, 124}, {100, 134}}, QColor(230, 100, 120));
        // The side factor mirrors the whiskers about x = 100: for side = 1 they run from x = 124
        // to 168. The upper one rises from 132 to 124 and the lower stays level at 140. Values
        // such as 24.0 keep the sums in double, since braces do not allow an int variable to
        // narrow to a point's coordinate.
        for (const int side : {-1, 1})
            for (int i = 0; i < 2; ++i)
                p.line({100 + side * 24.0, 132.0 + i * 8}, {100 + side * 68.0, 124.0 + i * 16}, 2.5);
    });
    l << art("Animals", "Dog", [](Pen &p) {
        // Both ears lie partly behind the face, which covers x = 46 to 154, so they have to be
        // painted before it.
        p.ellipse(QRectF(24, 50, 44, 96), QColor(150, 100, 60));
        p.ellipse(QRectF(132, 50, 44, 96), QColor(150, 100, 60));
        p.ellipse(QRectF(46, 36, 108, 130), QColor(220, 180, 130));
        p.ellipse(QRectF(70, 110, 60, 46), QColor(245, 225, 195));
        eyes(p, 90, 24, 8);
        p.ellipse(QRectF(88, 110, 24, 16), p.ink(), false);
        p.ellipse(QRectF(92, 140, 16, 20), QColor(230, 90, 110));
    });
    l << art("Animals", "Fish", [](Pen &p) {
        // The tail's tip at x = 140 lies under the body, which ends at 156, so the two join
        // without a gap.
        p.poly({{140, 100}, {190, 60}, {190, 140}}, QColor(250, 140, 40));
        QPainterPath body;
        body.moveTo(16, 100);
        body.cubicTo(50, 30, 130, 40, 156, 100);
        body.cubicTo(130, 160, 50, 170, 16, 100);
        p.fill(body, QColor(250, 170, 60));
        p.circle({56, 90}, 9, Qt::white);
        p.circle({58, 90}, 4, p.ink(), false);
        // Each mark is a curve whose control point is 14 to the right, so it bulges by half of
        // that, 7 units. The marks are 18 apart.
        for (int i = 0; i < 3; ++i) {
            QPainterPath scale;
            scale.moveTo(86 + i * 18, 76);
            scale.quadTo(100 + i * 18, 100, 86 + i * 18, 124);
            p.stroke(scale, 3);
        }
    });
    l << art("Animals", "Bird", [](Pen &p) {
        // The legs start at y = 160, just inside the body painted after them, whose lowest point
        // is 164.
        p.line({90, 160}, {84, 190}, 4);
        p.line({110, 160}, {116, 190}, 4);
        p.ellipse(QRectF(40, 60, 120, 104), QColor(80, 160, 230));
        p.ellipse(QRectF(70, 100, 70, 50), QColor(170, 220, 250));
        p.circle({76, 60}, 34, QColor(80, 160, 230));
        p.poly({{44, 60}, {20, 68}, {44, 74}}, QColor(250, 180, 40));
        p.circle({70, 54}, 6, p.ink(), false);
    });
    l << art("Animals", "Owl", [](Pen &p) {
        // The ear tufts are painted before the body, which covers their inner corners.
        p.poly({{44, 30}, {74, 50}, {50, 64}}, QColor(140, 100, 70));
        p.poly({{156, 30}, {126, 50}, {150, 64}}, QColor(140, 100, 70));
        p.ellipse(QRectF(40, 36, 120, 150), QColor(160, 115, 80));
        p.ellipse(QRectF(66, 110, 68, 70), QColor(230, 200, 160));
        p.circle({76, 80}, 24, Qt::white);
        p.circle({124, 80}, 24, Qt::white);
        p.circle({76, 80}, 10, p.ink(), false);
        p.circle({124, 80}, 10, p.ink(), false);
        p.poly({{92, 100}, {108, 100}, {100, 116}}, QColor(250, 170, 40));
    });
    l << art("Animals", "Butterfly", [](Pen &p) {
        for (const int side : {-1, 1}) {
            // A rectangle is placed by its left edge, so mirroring needs a separate offset for
            // each side. The upper wings cover 10 to 94 and 106 to 190, the same distance from x =
            // 100; a new width needs a new negative offset.
            p.ellipse(QRectF(100 + (side < 0 ? -90 : 6), 24, 84, 90), QColor(160, 90, 220));
            p.ellipse(QRectF(100 + (side < 0 ? -70 : 6), 100, 64, 70), QColor(240, 110, 170));
            p.circle({100 + side * 50.0, 68}, 14, QColor(250, 220, 90));
        }
        p.ellipse(QRectF(90, 40, 20, 130), p.ink(), false);
        p.line({96, 44}, {80, 14}, 3);
        p.line({104, 44}, {120, 14}, 3);
    });
    l << art("Animals", "Paw Print", [](Pen &p) {
        p.ellipse(QRectF(56, 90, 88, 80), QColor(120, 80, 60), false);
        // The points are toe centres, mirrored about x = 100. Half the toe size, 18 by 22, is
        // taken off to get the corner the rectangle needs.
        for (const QPointF c : {QPointF(46, 74), QPointF(80, 40), QPointF(120, 40), QPointF(154, 74)})
            p.ellipse(QRectF(c - QPointF(18, 22), QSizeF(36, 44)), QColor(120, 80, 60), false);
    });
    l << art("Animals", "Turtle", [](Pen &p) {
        // Legs and head come before the shell, which hides the parts that reach under it.
        for (const QPointF c : {QPointF(50, 150), QPointF(150, 150), QPointF(60, 90), QPointF(140, 90)})
            p.circle(c, 16, QColor(140, 200, 110));
        p.circle({178, 118}, 20, QColor(140, 200, 110));
        p.circle({184, 112}, 4, p.ink(), false);
        QPainterPath shell;
        shell.moveTo(30, 140);
        shell.cubicTo(30, 40, 170, 40, 170, 140);
        // Closing the curve draws the shell's straight lower edge at y = 140.
        shell.closeSubpath();
        p.fill(shell, QColor(60, 150, 90));
        p.fill(Drawing::polygon({100, 100}, 24, 6), QColor(90, 180, 110));
    });
    l << art("Animals", "Bee", [](Pen &p) {
        p.ellipse(QRectF(66, 20, 50, 70), QColor(220, 240, 255));
        p.ellipse(QRectF(104, 24, 50, 66), QColor(220, 240, 255));
        p.ellipse(QRectF(34, 70, 140, 94), QColor(250, 200, 40));
        QPainterPath clip;
        clip.addEllipse(QRectF(34, 70, 140, 94));
        // The stripes are taller than the body, so the clip is what gives them rounded ends. It
        // has to be lifted again before the sting, which lies outside the body and would otherwise
        // be cut away.
        p.p.save();
        p.p.setClipPath(clip);
        for (int i = 0; i < 3; ++i)
            p.rect(QRectF(70 + i * 34, 60, 16, 120), p.ink(), 0, false);
        p.p.restore();
        // The same ellipse again over the stripes, with a transparent fill so that they stay
        // visible.
        p.ellipse(QRectF(34, 70, 140, 94), Qt::transparent);
        p.poly({{174, 117}, {194, 112}, {176, 128}}, p.ink());
        p.circle({56, 106}, 6, p.ink(), false);
    });
    l << art("Animals", "Ladybug", [](Pen &p) {
        // The head goes first because the body covers its lower part from y = 50 down.
        p.circle({100, 46}, 28, p.ink(), false);
        p.ellipse(QRectF(30, 50, 140, 140), QColor(220, 40, 40));
        p.line({100, 56}, {100, 188}, 4);
        for (const QPointF c : {QPointF(66, 94), QPointF(134, 94), QPointF(60, 140), QPointF(140, 140), QPointF(86, 166),
                                QPointF(114, 166)})
            p.circle(c, 11, p.ink(), false);
    });
    // Travel
    l << art("Travel", "Airplane", [](Pen &p) {
        // Moving the origin before turning makes the plane rotate about the middle of the canvas,
        // so the points below are measured from there. The nose at (0, -90) ends up at about (-52,
        // -74) from the centre, towards the upper left. This turned system stays on the painter
        // when the drawing ends.
        p.p.translate(100, 100);
        p.p.rotate(-35);
        p.poly({{-10, -20}, {10, -20}, {84, 46}, {74, 58}, {0, 20}}, QColor(200, 210, 230));
        p.poly({{-10, -20}, {10, -20}, {-84, 46}, {-74, 58}, {0, 20}}, QColor(200, 210, 230));
        // The fuselage follows the wings to cover the place where their two halves meet.
        p.rect(QRectF(-14, -90, 28, 170), QColor(240, 245, 255), 14);
        p.poly({{0, 60}, {34, 86}, {-34, 86}}, QColor(200, 60, 60));
        p.rect(QRectF(-8, -74, 16, 14), QColor(120, 180, 240), 4);
    });
    l << art("Travel", "Suitcase", [](Pen &p) {
        // The handle reaches down to y = 54, behind the case that starts at 50, so its lower edge
        // is hidden.
        p.rect(QRectF(74, 24, 52, 30), Qt::transparent, 10);
        p.rect(QRectF(20, 50, 160, 126), QColor(200, 120, 60), 14);
        p.rect(QRectF(46, 50, 14, 126), QColor(150, 80, 40), 0, false);
        p.rect(QRectF(140, 50, 14, 126), QColor(150, 80, 40), 0, false);
        // The straps run the full height of the case and cover its edge. This repeats the case
        // shape over them with a transparent fill, leaving the colours below in view.
        p.rect(QRectF(20, 50, 160, 126), Qt::transparent, 14);
        p.circle({96, 110}, 14, QColor(250, 210, 80));
        p.circle({124, 140}, 10, QColor(80, 170, 220));
    });
    l << art("Travel", "Globe", [](Pen &p) {
        p.circle({100, 100}, 80, QColor(70, 150, 230));
        QPainterPath land;
        land.moveTo(60, 50);
        land.cubicTo(100, 40, 110, 80, 80, 100);
        land.cubicTo(70, 130, 40, 120, 36, 90);
        land.closeSubpath();
        // A second moveTo starts another land mass in the same path, and its last curve ends where
        // it began, so the shape is closed without a further call.
        land.moveTo(120, 110);
        land.cubicTo(160, 100, 170, 140, 140, 160);
        land.cubicTo(120, 170, 110, 140, 120, 110);
        p.fill(land, QColor(110, 190, 90), false);
        // The land is painted over the disc, so the globe's edge is stroked again on top of it.
        p.stroke(ring({100, 100}, 80), 5);
        QPainterPath lines;
        lines.addEllipse(QPointF(100, 100), 36, 80);
        // Without this moveTo, the equator would be joined to the ellipse by an extra line.
        lines.moveTo(20, 100);
        lines.lineTo(180, 100);
        p.stroke(lines, 2, QColor(230, 240, 255));
    });
    l << art("Travel", "Compass", [](Pen &p) {
        p.circle({100, 100}, 84, QColor(200, 160, 90));
        p.circle({100, 100}, 70, QColor(250, 245, 230));
        // The two needle halves share the base from (86, 100) to (114, 100) and are both 62 long.
        // The hub comes last and covers the middle of that seam.
        p.poly({{100, 38}, {114, 100}, {86, 100}}, QColor(220, 50, 50));
        p.poly({{100, 162}, {114, 100}, {86, 100}}, QColor(80, 90, 110));
        p.circle({100, 100}, 8, QColor(200, 160, 90));
        // The letter is turned into a path and filled like the other shapes.
        p.fill(Drawing::glyphs(QStringLiteral("N"), QStringLiteral("DejaVu Sans"), 14, {95, 30}, true), p.ink(), false);
    });
    l << art("Travel", "Car", [](Pen &p) {
        QPainterPath body;
        body.moveTo(14, 140);
        body.lineTo(14, 110);
        body.cubicTo(20, 96, 40, 94, 50, 92);
        body.lineTo(70, 60);
        body.lineTo(140, 60);
        body.lineTo(160, 92);
        body.cubicTo(180, 96, 186, 104, 186, 140);
        body.closeSubpath();
        p.fill(body, QColor(60, 150, 220));
        p.poly({{78, 70}, {100, 70}, {100, 92}, {64, 92}}, QColor(210, 235, 250));
        p.poly({{110, 70}, {134, 70}, {148, 92}, {110, 92}}, QColor(210, 235, 250));
        // The wheels come after the body and are centred 2 units below its lower edge, so a little
        // over half of each hangs below it.
        p.circle({56, 142}, 20, QColor(60, 60, 70));
        p.circle({146, 142}, 20, QColor(60, 60, 70));
        p.circle({56, 142}, 8, QColor(200, 200, 210));
        p.circle({146, 142}, 8, QColor(200, 200, 210));
    });
    l << art("Travel", "Sailboat", [](Pen &p) {
        // The sails stop at x = 104 and 96, and the 8-unit gap between them stands for the mast.
        p.poly({{104, 20}, {104, 130}, {170, 130}}, Qt::white);
        p.poly({{96, 40}, {96, 130}, {40, 130}}, QColor(240, 110, 90));
        p.poly({{24, 140}, {176, 140}, {150, 170}, {50, 170}}, QColor(150, 90, 50));
        QPainterPath water;
        water.moveTo(10, 180);
        // Each ripple is 30 wide, so six of them run from x = 10 to 190. The control point is 10
        // above the line, which raises the crest by 5.
        for (int i = 0; i < 6; ++i)
            water.quadTo(24 + i * 30, 170, 40 + i * 30, 180);
        p.stroke(water, 5, QColor(60, 140, 220));
    });
    l << art("Travel", "Map Pin", [](Pen &p) {
        QPainterPath pin;
        pin.moveTo(100, 190);
        pin.cubicTo(60, 130, 36, 110, 36, 76);
        pin.cubicTo(36, 36, 70, 12, 100, 12);
        pin.cubicTo(130, 12, 164, 36, 164, 76);
        // The last curve returns to the tip at (100, 190), which closes the outline without
        // closeSubpath.
        pin.cubicTo(164, 110, 140, 130, 100, 190);
        p.fill(pin, QColor(230, 60, 60));
        p.circle({100, 76}, 24, Qt::white);
    });
    l << art("Travel", "Palm Tree", [](Pen &p) {
        p.ellipse(QRectF(30, 166, 150, 26), QColor(240, 210, 140));
        QPainterPath trunk;
        trunk.moveTo(100, 180);
        trunk.cubicTo(96, 130, 110, 90, 124, 60);
        // The same curve is stroked twice, 18 wide and then 12 wide, which leaves a border of 3
        // units on either side of the trunk.
        p.stroke(trunk, 18);
        p.stroke(trunk, 12, QColor(170, 120, 70));
        for (int i = 0; i < 5; ++i) {
            // Five fronds fan out from straight left over the top to straight right in steps of 45
            // degrees; the angles are negative because y points down. For i = 0 the tip is at (48,
            // 80). The outward curve is pulled 20 higher than the return curve, which gives the
            // leaf its width, and the + 20 makes the tips droop.
            const double a = -M_PI + i * M_PI / 4;
            QPainterPath frond;
            frond.moveTo(124, 60);
            frond.quadTo(124 + std::cos(a) * 40, 60 + std::sin(a) * 40 - 20, 124 + std::cos(a) * 76, 60 + std::sin(a) * 50 + 20);
            frond.quadTo(124 + std::cos(a) * 40, 60 + std::sin(a) * 40, 124, 60);
            p.fill(frond, QColor(60, 160, 70));
        }
        // The coconuts come last to sit over the point where the fronds meet the trunk.
        p.circle({116, 70}, 8, QColor(120, 80, 50));
        p.circle({132, 72}, 8, QColor(120, 80, 50));
    });
    l << art("Travel", "Hot-Air Balloon", [](Pen &p) {
        // The ropes end at y = 162, behind the basket that starts at 160, and they begin at the
        // balloon's lower edge at 136.
        p.line({76, 136}, {86, 162}, 3);
        p.line({124, 136}, {114, 162}, 3);
        p.rect(QRectF(82, 160, 36, 28), QColor(170, 110, 60), 4);
        QPainterPath balloon;
        balloon.moveTo(76, 136);
        balloon.cubicTo(20, 100, 30, 14, 100, 14);
        balloon.cubicTo(170, 14, 180, 100, 124, 136);
        balloon.closeSubpath();
        p.fill(balloon, QColor(240, 80, 80));
        QPainterPath stripe;
        // The stripe uses the balloon's own top at y = 14 and bottom at 136, so it fits the shape
        // without a clip. A change to the balloon's outline has to be carried over here.
        stripe.moveTo(100, 14);
        stripe.cubicTo(70, 40, 70, 110, 90, 136);
        stripe.lineTo(110, 136);
        stripe.cubicTo(130, 110, 130, 40, 100, 14);
        p.fill(stripe, QColor(250, 210, 60));
    });
    l << art("Travel", "Camera", [](Pen &p) {
        p.rect(QRectF(64, 36, 60, 24), QColor(80, 80, 90), 6);
        p.rect(QRectF(16, 54, 168, 120), QColor(80, 80, 95), 16);
        // Lens rings share one centre and get smaller in painting order; the white glint goes on
        // top, up and to the left.
        p.circle({100, 114}, 46, QColor(200, 200, 210));
        p.circle({100, 114}, 30, QColor(60, 90, 150));
        p.circle({90, 104}, 8, Qt::white, false);
        p.rect(QRectF(148, 68, 22, 12), QColor(250, 200, 60), 3);
    });
    // Holidays
    l << art("Holidays", "Christmas Tree", [](Pen &p) {
        tree(p, 100, 1.0, QColor(40, 140, 70));
        // The star and baubles are at fixed points that suit tree() at x = 100 and scale 1, where
        // the top tip is at y = 20. They do not follow if those arguments change.
        p.fill(Drawing::star({100, 22}, 20, 8, 5), QColor(250, 210, 50));
        for (const QPointF c : {QPointF(84, 70), QPointF(118, 100), QPointF(74, 130), QPointF(128, 150), QPointF(96, 160)})
            p.circle(c, 7, QColor(220, 40, 50));
    });
    l << art("Holidays", "Snowflake", [](Pen &p) {
        // One arm is drawn pointing up from the origin and repeated at 60-degree turns. The save
        // and restore start each arm from the same system; without them the shifts and turns would
        // add up from arm to arm.
        for (int i = 0; i < 6; ++i) {
            p.p.save();
            p.p.translate(100, 100);
            p.p.rotate(i * 60);
            p.line({0, 0}, {0, -84}, 8, QColor(90, 160, 230));
            p.line({0, -50}, {-20, -70}, 6, QColor(90, 160, 230));
            p.line({0, -50}, {20, -70}, 6, QColor(90, 160, 230));
            p.line({0, -24}, {-14, -36}, 5, QColor(90, 160, 230));
            p.line({0, -24}, {14, -36}, 5, QColor(90, 160, 230));
            p.p.restore();
        }
    });
    l << art("Holidays", "Snowman", [](Pen &p) {
        p.circle({100, 146}, 46, Qt::white);
        // The head reaches down to y = 108 and the body up to 100, so they overlap. The scarf from
        // 100 to 112, painted later, covers that seam.
        p.circle({100, 76}, 32, Qt::white);
        p.rect(QRectF(74, 20, 52, 30), QColor(50, 50, 60), 3);
        p.rect(QRectF(64, 44, 72, 8), QColor(50, 50, 60), 3);
        p.circle({90, 70}, 4, p.ink(), false);
        p.circle({110, 70}, 4, p.ink(), false);
        p.poly({{100, 80}, {126, 86}, {100, 90}}, QColor(250, 130, 40));
        p.rect(QRectF(70, 100, 60, 12), QColor(220, 50, 50), 6);
        // The buttons are at y = 130, 148 and 166; the 130.0 makes the sum a double, which the
        // braces need.
        for (int i = 0; i < 3; ++i)
            p.circle({100, 130.0 + i * 18}, 5, p.ink(), false);
    });
    l << art("Holidays", "Candy Cane", [](Pen &p) {
        QPainterPath cane;
        cane.moveTo(110, 190);
        cane.lineTo(110, 70);
        cane.cubicTo(110, 20, 50, 20, 50, 66);
        // A stroke of 30 under one of 22 leaves a border 4 units wide on each side.
        p.stroke(cane, 30);
        p.stroke(cane, 22, Qt::white);
        p.p.save();
        QPainterPathStroker stroker;
        // The stroker turns the cane's centre line into an area that can serve as a clip. Its
        // width has to match the white stroke above, or the stripes would run into the border or
        // stop short of it.
        stroker.setWidth(22);
        p.p.setClipPath(stroker.createStroke(cane));
        // The stripes cross the whole canvas, rising 60 units over its width and 20 apart. They
        // rely on the clip to stay inside the cane, and the restore then lifts it.
        for (int i = 0; i < 12; ++i)
            p.line({0, 200.0 - i * 20}, {200, 140.0 - i * 20}, 9, QColor(220, 40, 50));
        p.p.restore();
    });
    l << art("Holidays", "Bauble", [](Pen &p) {
        p.rect(QRectF(86, 20, 28, 20), QColor(220, 190, 80), 3);
        p.circle({100, 110}, 72, QColor(200, 40, 60));
        QPainterPath band;
        band.moveTo(30, 100);
        // Both ends are about 70.7 units from the ball's centre, just inside its radius of 72, so
        // the band spans the ball without a clip. The curve sags to y = 115 in the middle.
        band.quadTo(100, 130, 170, 100);
        p.stroke(band, 10, QColor(250, 210, 80));
        p.ellipse(QRectF(60, 60, 20, 30), Qt::white, false);
    });
    l << art("Holidays", "Pumpkin", [](Pen &p) {
        p.rect(QRectF(92, 24, 16, 30), QColor(90, 130, 50), 4);
        // The middle rib is last in the list on purpose of the stacking: it covers the inner edges
        // of both side ribs, and the face then goes on top of it.
        for (const double x : {60.0, 140.0, 100.0})
            p.ellipse(QRectF(x - 48, 50, 96, 130), QColor(245, 140, 30));
        p.poly({{70, 100}, {86, 100}, {78, 86}}, p.ink(), false);
        p.poly({{114, 100}, {130, 100}, {122, 86}}, p.ink(), false);
        p.poly({{64, 130}, {136, 130}, {120, 150}, {108, 140}, {100, 152}, {92, 140}, {80, 150}}, p.ink(), false);
    });
    l << art("Holidays", "Easter Egg", [](Pen &p) {
        QPainterPath egg;
        egg.moveTo(100, 14);
        egg.cubicTo(160, 14, 176, 120, 160, 150);
        egg.cubicTo(140, 196, 60, 196, 40, 150);
        egg.cubicTo(24, 120, 40, 14, 100, 14);
        p.fill(egg, QColor(140, 210, 240));
        p.p.save();
        // The zigzag and the band are wider than they need to be and are trimmed to the egg by
        // this clip.
        p.p.setClipPath(egg);
        QPainterPath zig;
        zig.moveTo(20, 90);
        // Points are 20 apart and alternate between y = 76 and 90, starting with the upper one.
        for (int i = 0; i < 8; ++i)
            zig.lineTo(30 + i * 20, i % 2 ? 90 : 76);
        p.stroke(zig, 8, QColor(250, 120, 160));
        p.rect(QRectF(20, 124, 160, 14), QColor(250, 220, 80), 0, false);
        p.p.restore();
        // The decorations run over the egg's edge, so it is stroked again, after the clip is
        // lifted; with the clip still on, the outer half of the line would be lost.
        p.stroke(egg, 5);
    });
    l << art("Holidays", "Bell", [](Pen &p) {
        QPainterPath bell;
        bell.moveTo(100, 26);
        // The outline mirrors about x = 100, pairing 150 with 50, 160 with 40 and 170 with 30, so
        // a change on one side needs its partner changed.
        bell.cubicTo(150, 26, 150, 100, 160, 140);
        bell.lineTo(170, 150);
        bell.lineTo(30, 150);
        bell.lineTo(40, 140);
        bell.cubicTo(50, 100, 50, 26, 100, 26);
        p.fill(bell, QColor(250, 200, 60));
        p.circle({100, 164}, 14, QColor(250, 200, 60));
        p.fill(Drawing::heart({60, 30}, 0), Qt::transparent, false);
        p.poly({{40, 30}, {70, 44}, {40, 58}}, QColor(220, 40, 50));
        p.poly({{160, 30}, {130, 44}, {160, 58}}, QColor(220, 40, 50));
        p.circle({100, 40}, 10, QColor(220, 40, 50));
    });
    l << art("Holidays", "Fireworks", [](Pen &p) {
        const QColor colors[] = {QColor(240, 70, 110), QColor(250, 200, 40), QColor(80, 180, 240)};
        const QPointF centres[] = {{70, 70}, {140, 100}, {86, 150}};
        // The burst number picks both colour and centre, so the two arrays have to stay the same
        // length. Twelve rays, 30 degrees apart, run from 12 to 40 units out and leave the middle
        // open.
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 12; ++i) {
                const double a = i * M_PI / 6;
                p.line(centres[k] + QPointF(std::cos(a) * 12, std::sin(a) * 12),
                       centres[k] + QPointF(std::cos(a) * 40, std::sin(a) * 40), 5, colors[k]);
            }
    });
    l << art("Holidays", "Shamrock", [](Pen &p) {
        p.line({100, 110}, {120, 190}, 8, QColor(40, 130, 60));
        for (int i = 0; i < 3; ++i) {
            // Each leaf is a heart 40 units above the turning point, swung round by 120 degrees.
            // Restoring after each leaf keeps the shifts from adding up.
            p.p.save();
            p.p.translate(100, 104);
            p.p.rotate(i * 120);
            p.fill(Drawing::heart({0, -40}, 80), QColor(60, 170, 80));
            p.p.restore();
        }
    });
    // Abstract
    l << art("Abstract", "Concentric Circles", [](Pen &p) {
        const QColor colors[] = {QColor(230, 90, 60), QColor(250, 200, 90), QColor(60, 150, 170), QColor(40, 60, 110)};
        // The largest disc goes first, with radii 86, 66, 46 and 26. In the opposite order the big
        // one would hide the rest.
        for (int i = 0; i < 4; ++i)
            p.circle({100, 100}, 86 - i * 20, colors[i], false);
    });
    l << art("Abstract", "Spiral", [](Pen &p) {
        QPainterPath spiral;
        for (int i = 0; i < 200; ++i) {
            // The angle reaches about 23.9 radians, nearly four turns, while the radius grows from
            // 2 to about 85.6. That is about 22 units a turn, so the 10-wide stroke leaves some 12
            // units clear between the windings.
            const double a = i * 0.12, r = 2 + i * 0.42;
            const QPointF pt(100 + std::cos(a) * r, 100 + std::sin(a) * r);
            if (i == 0)
                spiral.moveTo(pt);
            else
                spiral.lineTo(pt);
        }
        p.stroke(spiral, 10, QColor(150, 70, 200));
    });
    l << art("Abstract", "Triangles", [](Pen &p) {
        const QColor colors[] = {QColor(240, 90, 80), QColor(250, 190, 60), QColor(70, 170, 160), QColor(60, 80, 150)};
        for (int i = 0; i < 4; ++i) {
            // i / 2 is whole-number division and gives the row, i % 2 the column. The second row
            // is moved 30 to the right: i = 2 gives x = 70 and y = 100. The fill is slightly
            // see-through, so overlaps show.
            const double x = 40 + (i % 2) * 60 + (i / 2) * 30, y = 40 + (i / 2) * 60;
            p.poly({{x + 30, y}, {x + 90, y + 110}, {x - 30, y + 110}}, Drawing::withAlpha(colors[i], 0.85), false);
        }
    });
    l << art("Abstract", "Swirl", [](Pen &p) {
        // Start heights are 80, 100 and 120, while the two control points draw closer together,
        // from 20 and 180 to 60 and 140, so each later curve swings less. The hues are 200, 240
        // and 280.
        for (int i = 0; i < 3; ++i) {
            QPainterPath s;
            s.moveTo(20, 100 + i * 20 - 20);
            s.cubicTo(60, 20 + i * 20, 140, 180 - i * 20, 180, 100 + i * 20 - 20);
            p.stroke(s, 12, QColor::fromHsv(200 + i * 40, 170, 220));
        }
    });
    l << art("Abstract", "Mosaic", [](Pen &p) {
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) {
                // r * 5 + c gives each tile its own number from 0 to 24, and the fixed seed 3
                // keeps the colours the same on each run. fromHsv accepts hues up to 359, so this
                // relies on the noise staying below 1.
                const QColor color = QColor::fromHsv(int(Drawing::noise(3, r * 5 + c) * 360), 150, 230);
                p.rect(QRectF(16 + c * 34, 16 + r * 34, 30, 30), color, 4, false);
            }
    });
    l << art("Abstract", "Overlapping Rings", [](Pen &p) {
        // Six centres lie 36 units from the middle and the rings have a radius of 40, so each
        // passes just beyond the middle and crosses its neighbours. Hues go from 0 to 300.
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3;
            p.stroke(ring({100 + std::cos(a) * 36, 100 + std::sin(a) * 36}, 40), 5, QColor::fromHsv(i * 60, 160, 210));
        }
        p.stroke(ring({100, 100}, 40), 5, QColor(40, 40, 60));
    });
    l << art("Abstract", "Sunburst", [](Pen &p) {
        for (int i = 0; i < 24; ++i) {
            QPainterPath ray;
            // Rays start 15 degrees apart and are 7.5 degrees wide, so the gaps are as wide as the
            // rays.
            const double a = i * M_PI / 12, b = a + M_PI / 24;
            ray.moveTo(100, 100);
            ray.lineTo(100 + std::cos(a) * 92, 100 + std::sin(a) * 92);
            ray.lineTo(100 + std::cos(b) * 92, 100 + std::sin(b) * 92);
            ray.closeSubpath();
            p.fill(ray, i % 2 ? QColor(250, 170, 60) : QColor(240, 100, 70), false);
        }
    });
    l << art("Abstract", "Blob", [](Pen &p) {
        QPainterPath blob;
        blob.moveTo(100, 20);
        blob.cubicTo(170, 10, 190, 90, 160, 130);
        blob.cubicTo(130, 180, 60, 190, 36, 140);
        // This curve ends at the starting point, so the shape is closed and smooth drawing needs
        // no extra line.
        blob.cubicTo(10, 90, 40, 30, 100, 20);
        p.fill(blob, QColor(90, 200, 180), false);
        p.circle({130, 70}, 20, QColor(250, 240, 200), false);
        p.circle({70, 130}, 12, QColor(40, 80, 110), false);
    });
    l << art("Abstract", "Wave Lines", [](Pen &p) {
        for (int i = 0; i < 6; ++i) {
            QPainterPath w;
            w.moveTo(10, 40 + i * 24);
            // Four humps of 45 units take the line from x = 10 to 190. The control points are all
            // 20 above it, so every hump rises by 10 and they meet in low points.
            for (int k = 0; k < 4; ++k)
                w.quadTo(33 + k * 45, 20 + i * 24, 55 + k * 45, 40 + i * 24);
            p.stroke(w, 7, QColor::fromHsv(180 + i * 15, 160, 200));
        }
    });
    l << art("Abstract", "Hexagons", [](Pen &p) {
        // Number 0 sits in the middle and 1 to 6 stand around it at 60-degree steps, 60 units out.
        // The middle one needs its own case, since the formula would put it at (160, 100), the
        // same place as number 6.
        for (int i = 0; i < 7; ++i) {
            const QPointF c = i == 0 ? QPointF(100, 100)
                                     : QPointF(100 + std::cos(i * M_PI / 3) * 60, 100 + std::sin(i * M_PI / 3) * 60);
            p.fill(Drawing::polygon(c, 32, 6, M_PI / 6), QColor::fromHsv(30 + i * 20, 170, 240));
        }
    });
    return l;
}

// Calls the three builders anew each time and joins their lists, so the order in the sum is the
// order in the catalogue.
QList<ClipArt> ClipArtCatalogue::all()
{
    return people() + things() + outdoors();
}
