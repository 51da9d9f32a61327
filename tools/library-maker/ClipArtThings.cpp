// Things: music, party, love, food and drink, and retro objects.
#include "ClipArt.h"

#include "Drawing.h"
#include "Pen.h"

#include <cmath>

namespace {
// Given to the Pen of every drawing in the list, because art() is the one place here that builds a
// Pen.
const QColor kInk(40, 36, 52);

// Wraps a drawing in a function that takes a painter, so building the list paints nothing. The
// texts are read as Latin-1, one byte to a character; a title with multi-byte UTF-8 letters would
// come out garbled.
ClipArt art(const char *category, const char *title, std::function<void(Pen &)> draw)
{
    // Captured by value because the parameter is gone once art() returns, while the stored
    // function is called later.
    return {QString::fromLatin1(category), QString::fromLatin1(title), [draw](QPainter &p) {
                // A new Pen is made on each call, so nothing held in the Pen itself carries over
                // from one drawing to the next.
                Pen pen(p, kInk, 5);
                draw(pen);
            }};
}

// The head is centred on the given point and all other measures are multiples of size, so a note
// scales as a whole. With 0 flags a bare stem is left, ready for a beam.
void note(Pen &pen, const QPointF &head, double size, const QColor &color, int flags)
{
    QPainterPath h;
    h.addEllipse(QPointF(0, 0), size * 0.62, size * 0.44);
    // The tilt applies to the head alone. Without the restore, the stem and flags would be moved
    // and turned as well, though their points already include the head's position.
    pen.p.save();
    pen.p.translate(head);
    pen.p.rotate(-22);
    pen.fill(h, color);
    pen.p.restore();
    // For a head at (80, 150) and size 36 the stem ends at (99.8, 56.4).
    const QPointF top(head.x() + size * 0.55, head.y() - size * 2.6);
    // The lower end lies just inside the tilted ellipse, so head and stem join without a gap.
    pen.line(head + QPointF(size * 0.55, -size * 0.1), top, size * 0.22);
    // Each further flag hangs half a size lower on the stem: 11 units for a note of size 22.
    for (int i = 0; i < flags; ++i) {
        QPainterPath flag;
        flag.moveTo(top + QPointF(0, i * size * 0.5));
        flag.cubicTo(top + QPointF(size * 0.8, size * (0.4 + i * 0.5)), top + QPointF(size * 1.1, size * (1.0 + i * 0.5)),
                     top + QPointF(size * 0.7, size * (1.6 + i * 0.5)));
        pen.stroke(flag, size * 0.22);
    }
}

// Straight rim and a rounded bowl. The two curves meet at the middle of the bottom edge, and the
// second ends at the top left corner where the outline began, so the path needs no explicit
// closing.
void cup(Pen &pen, const QRectF &r, const QColor &color)
{
    QPainterPath body;
    body.moveTo(r.topLeft());
    body.lineTo(r.topRight());
    body.cubicTo(r.right(), r.bottom(), r.right() - r.width() * 0.2, r.bottom(), r.center().x(), r.bottom());
    body.cubicTo(r.left() + r.width() * 0.2, r.bottom(), r.left(), r.bottom(), r.left(), r.top());
    pen.fill(body, color);
}
} // namespace

// Builds the entries in category order; the lambdas run only when an entry is drawn. Coordinates
// lie on a field of roughly 200 by 200 units with y growing downwards. Within a drawing the order
// of calls matters, as later shapes cover earlier ones.
QList<ClipArt> ClipArtCatalogue::things()
{
    QList<ClipArt> l;
    // Music
    l << art("Music", "Quaver", [](Pen &p) { note(p, {80, 150}, 36, QColor(60, 90, 200), 1); });
    l << art("Music", "Beamed Notes", [](Pen &p) {
        note(p, {56, 156}, 30, QColor(220, 60, 110), 0);
        note(p, {136, 136}, 30, QColor(220, 60, 110), 0);
        // The beam's corners follow from note(): with size 30 the stems end at (72.5, 78) and
        // (152.5, 58), and the beam covers both ends. Moving a head or changing the size means
        // moving these four points too.
        p.poly({{72, 74}, {153, 54}, {153, 68}, {72, 88}}, p.ink(), false);
    });
    l << art("Music", "Guitar", [](Pen &p) {
        // With the origin in the middle and the axes turned by 35 degrees, the parts below can be
        // given as for an upright guitar centred on x = 0.
        p.p.translate(100, 100);
        p.p.rotate(35);
        p.rect(QRectF(-9, -96, 18, 90), QColor(120, 70, 40), 3);
        p.rect(QRectF(-14, -100, 28, 20), QColor(60, 40, 30), 5);
        QPainterPath body;
        body.addEllipse(QPointF(0, 10), 34, 30);
        body.addEllipse(QPointF(0, 52), 46, 40);
        // The two ellipses overlap between y 12 and 40. Merging them gives one outline; under the
        // path's default odd-even rule the overlap would otherwise stay unfilled.
        p.fill(body.simplified(), QColor(230, 140, 50));
        p.circle({0, 22}, 12, QColor(60, 40, 30));
        p.rect(QRectF(-18, 62, 36, 8), QColor(60, 40, 30), 2);
        // Strings at x -4, 0 and 4, drawn last so they pass over the sound hole and end on the
        // bridge. The factor is 4.0 because an int computed at run time may not be narrowed to a
        // double inside braces; the same holds for the decimal points in later loops.
        for (int i = -1; i <= 1; ++i)
            p.line({i * 4.0, -92}, {i * 4.0, 66}, 1.2, QColor(240, 240, 240));
    });
    l << art("Music", "Drum", [](Pen &p) {
        p.rect(QRectF(36, 80, 128, 80), QColor(220, 50, 60), 0);
        for (int i = 0; i < 5; ++i)
            p.line({40.0 + i * 30, 84}, {56.0 + i * 30, 156}, 3, QColor(250, 220, 120));
        // The ellipses are centred on the body's top and bottom edges, y 80 and 160. Painted after
        // the stripes, they hide the stripe ends at y 84 and 156 and make the box look round.
        p.ellipse(QRectF(36, 60, 128, 40), QColor(245, 240, 230));
        p.ellipse(QRectF(36, 140, 128, 40), QColor(220, 50, 60));
        // The transparent fill leaves the stripes and ellipses visible under the repeated
        // rectangle.
        p.rect(QRectF(36, 80, 128, 80), Qt::transparent);
        p.line({60, 20}, {96, 72}, 7, QColor(200, 150, 90));
        p.line({150, 24}, {110, 72}, 7, QColor(200, 150, 90));
    });
    l << art("Music", "Headphones", [](Pen &p) {
        QPainterPath band;
        band.moveTo(40, 120);
        band.cubicTo(40, 20, 160, 20, 160, 120);
        // The same path is stroked twice, wide and then narrow, which leaves a border of (16 - 8)
        // / 2 = 4 units on each side. Swapping the two would bury the coloured stroke. Streamers,
        // ring, shackle, bow and spout use the same method.
        p.stroke(band, 16);
        p.stroke(band, 8, QColor(90, 90, 110));
        // The pads come after the band so that they cover its two ends at y 120.
        p.rect(QRectF(24, 104, 36, 64), QColor(230, 60, 80), 14);
        p.rect(QRectF(140, 104, 36, 64), QColor(230, 60, 80), 14);
    });
    l << art("Music", "Vinyl Record", [](Pen &p) {
        p.circle({100, 100}, 84, QColor(30, 30, 36));
        // Grooves at radius 30, 38 and so on up to 78, between the label at 28 and the rim at 84.
        // The comma makes both calls one statement, so both belong to the loop, and the lambda is
        // called on the spot to build the circle's path.
        for (int r = 30; r < 80; r += 8)
            p.circle({100, 100}, r, Qt::transparent, false), p.stroke([r] {
                QPainterPath c;
                c.addEllipse(QPointF(100, 100), r, r);
                return c;
            }(), 1, QColor(80, 80, 90));
        p.circle({100, 100}, 28, QColor(240, 90, 60));
        p.circle({100, 100}, 5, Qt::white);
    });
    l << art("Music", "Microphone", [](Pen &p) {
        p.line({100, 120}, {100, 180}, 8);
        p.line({70, 184}, {130, 184}, 8);
        QPainterPath holder;
        // The curve only comes down to y 125, although its control points lie at 140, so the stand
        // starting at y 120 reaches it.
        holder.moveTo(60, 80);
        holder.cubicTo(60, 140, 140, 140, 140, 80);
        p.stroke(holder, 7);
        // A corner radius of half the width, 28 of 56, turns the rectangle into a capsule. It
        // hides the middle of the holder only where the two overlap.
        p.rect(QRectF(72, 14, 56, 96), QColor(180, 185, 200), 28);
        for (int i = 0; i < 3; ++i)
            p.line({78, 38.0 + i * 14}, {122, 38.0 + i * 14}, 3, QColor(110, 115, 130));
    });
    l << art("Music", "Piano Keys", [](Pen &p) {
        // Seven keys of 24 units fill x 16 to 184.
        for (int i = 0; i < 7; ++i)
            p.rect(QRectF(16 + i * 24, 40, 24, 120), Qt::white, 2);
        // Each black key is centred on the border between white keys i and i + 1: for i = 0 it
        // spans 32 to 48 around the border at 40. Border 2 is left out, as a piano has no black
        // key between E and F when the first key is C.
        for (const int i : {0, 1, 3, 4, 5})
            p.rect(QRectF(32 + i * 24, 40, 16, 72), p.ink(), 2, false);
    });
    l << art("Music", "Speaker", [](Pen &p) {
        p.rect(QRectF(46, 14, 108, 172), QColor(70, 70, 90), 12);
        p.circle({100, 56}, 22, QColor(200, 200, 215));
        p.circle({100, 56}, 8, QColor(60, 60, 70));
        p.circle({100, 130}, 40, QColor(200, 200, 215));
        p.circle({100, 130}, 16, QColor(60, 60, 70));
    });
    l << art("Music", "Treble Notes", [](Pen &p) {
        for (int i = 0; i < 5; ++i)
            p.line({10, 60.0 + i * 18}, {190, 60.0 + i * 18}, 2);
        // The heads' y values are those of stave lines, which lie at 60, 78, 96, 114 and 132, so
        // changing the line spacing means moving the notes.
        note(p, {60, 114}, 22, QColor(40, 140, 120), 1);
        note(p, {110, 96}, 22, QColor(40, 140, 120), 1);
        note(p, {158, 132}, 22, QColor(40, 140, 120), 2);
    });
    // Party
    l << art("Party", "Balloons", [](Pen &p) {
        const QColor colors[] = {QColor(230, 60, 70), QColor(60, 150, 230), QColor(250, 200, 40)};
        const QPointF centres[] = {{66, 70}, {134, 62}, {100, 100}};
        // The strings have a loop of their own before the balloons, so none runs across a balloon.
        // Each starts at the bottom of its balloon, 38 below the centre, and all end at (100, 192)
        // to look held in one hand.
        for (int i = 0; i < 3; ++i) {
            QPainterPath string;
            string.moveTo(centres[i] + QPointF(0, 38));
            string.cubicTo(centres[i] + QPointF(-10, 70), QPointF(110, 150), QPointF(100, 192));
            p.stroke(string, 2);
        }
        // The highlight is drawn with its own balloon rather than at the end, so the third
        // balloon, which overlaps the other two, covers whatever lies behind it.
        for (int i = 0; i < 3; ++i) {
            p.ellipse(QRectF(centres[i] - QPointF(30, 38), QSizeF(60, 76)), colors[i]);
            p.ellipse(QRectF(centres[i] - QPointF(16, 26), QSizeF(10, 18)), Qt::white, false);
        }
    });
    l << art("Party", "Gift Box", [](Pen &p) {
        p.rect(QRectF(36, 86, 128, 96), QColor(230, 60, 90), 4);
        p.rect(QRectF(28, 64, 144, 28), QColor(240, 90, 110), 4);
        // The ribbon runs from the top of the lid at y 64 to the bottom of the box at 182, so it
        // has to follow both.
        p.rect(QRectF(90, 64, 20, 118), QColor(250, 200, 50), 0);
        QPainterPath bow;
        // Both loops leave from and return to (100, 64), the point where the ribbon meets the
        // lid's upper edge.
        bow.moveTo(100, 64);
        bow.cubicTo(40, 10, 50, 70, 100, 64);
        bow.cubicTo(150, 10, 160, 70, 100, 64);
        p.fill(bow, QColor(250, 200, 50));
    });
    l << art("Party", "Party Hat", [](Pen &p) {
        p.poly({{100, 20}, {156, 176}, {44, 176}}, QColor(90, 120, 230));
        for (int i = 0; i < 3; ++i) {
            // The bands lie at y 70, 108 and 146. The hat widens by 56 units over 156 on each
            // side, about 0.36 per unit of height, so at y 70 the band reaches 18 to either side
            // of the middle. The right end sits 10 lower for a slant and still stays inside the
            // hat.
            const double y = 70 + i * 38;
            p.line({100 - (y - 20) * 0.36, y}, {100 + (y - 20) * 0.36, y + 10}, 8, QColor(250, 210, 60));
        }
        p.circle({100, 20}, 14, QColor(240, 80, 120));
    });
    l << art("Party", "Confetti", [](Pen &p) {
        // The index below is taken modulo 5, the length of this array; change both together.
        const QColor colors[] = {QColor(240, 70, 110), QColor(60, 160, 240), QColor(250, 200, 40), QColor(90, 200, 120),
                                 QColor(160, 90, 230)};
        for (int i = 0; i < 36; ++i) {
            // Noise lies from 0 up to but not including 1, so both coordinates fall between 14 and
            // 186. The seeds 7, 8 and 9 keep x, y and angle independent, and the scatter is the
            // same on each drawing.
            const double x = 14 + Drawing::noise(7, i) * 172, y = 14 + Drawing::noise(8, i) * 172;
            // Saved and restored for each piece, or the moves and turns would add up from one
            // piece to the next.
            p.p.save();
            p.p.translate(x, y);
            p.p.rotate(Drawing::noise(9, i) * 180);
            // Every third piece is round, 12 of the 36. As 3 and 5 share no factor, both shapes
            // still run through all five colours.
            if (i % 3 == 0)
                p.circle({0, 0}, 6, colors[i % 5], false);
            else
                p.rect(QRectF(-8, -3, 16, 6), colors[i % 5], 1, false);
            p.p.restore();
        }
    });
    l << art("Party", "Champagne", [](Pen &p) {
        // One glass is described around its own origin and placed twice: at x 70 turned by -14
        // degrees and at x 130 turned by 14. The rims lean apart and the feet come together.
        for (const int side : {-1, 1}) {
            p.p.save();
            p.p.translate(100 + side * 30, 110);
            p.p.rotate(side * 14);
            QPainterPath glass;
            glass.moveTo(-24, -80);
            glass.lineTo(24, -80);
            glass.cubicTo(24, -20, 8, -10, 0, -10);
            glass.cubicTo(-8, -10, -24, -20, -24, -80);
            p.fill(glass, QColor(250, 225, 130));
            p.line({0, -10}, {0, 56}, 5);
            p.line({-18, 60}, {18, 60}, 6);
            p.p.restore();
        }
        for (int i = 0; i < 5; ++i)
            p.circle({92.0 + i * 4, 20.0 - i * 3}, 4 + i % 2, Qt::white);
    });
    l << art("Party", "Streamers", [](Pen &p) {
        const QColor colors[] = {QColor(240, 70, 110), QColor(60, 160, 240), QColor(250, 200, 40)};
        for (int i = 0; i < 3; ++i) {
            QPainterPath s;
            s.moveTo(10, 40.0 + i * 50);
            // Each curve is 45 wide and starts where the last one ended, so four of them run from
            // x 10 to 190. One control point lies 30 above the line and the other 40 below it,
            // which gives the wave.
            for (int k = 0; k < 4; ++k)
                s.cubicTo(30 + k * 45, 10.0 + i * 50, 40 + k * 45, 80.0 + i * 50, 55 + k * 45, 40.0 + i * 50);
            p.stroke(s, 12);
            p.stroke(s, 7, colors[i]);
        }
    });
    l << art("Party", "Birthday Cake", [](Pen &p) {
        p.rect(QRectF(30, 110, 140, 70), QColor(240, 160, 190), 8);
        p.rect(QRectF(46, 70, 108, 44), QColor(250, 230, 200), 8);
        QPainterPath icing;
        icing.moveTo(30, 118);
        // Seven scallops of 20 units span the lower tier's width of 140. A scallop hangs halfway
        // to its control point, from y 118 down to 127.
        for (int i = 0; i < 7; ++i)
            icing.quadTo(40 + i * 20, 136, 50 + i * 20, 118);
        p.stroke(icing, 6, Qt::white);
        // A candle is 8 wide from x 66, so its middle is at 70, the x of the flame; both step by
        // 30. The candle reaches y 72, slightly into the tier that starts at 70.
        for (int i = 0; i < 3; ++i) {
            p.rect(QRectF(66 + i * 30, 36, 8, 36), QColor(120, 180, 240), 2);
            p.fill(Drawing::heart({70.0 + i * 30, 28}, 14), QColor(250, 180, 40), false);
        }
    });
    l << art("Party", "Star Burst", [](Pen &p) {
        p.fill(Drawing::star({100, 100}, 90, 56, 14), QColor(250, 200, 40));
        p.fill(Drawing::star({100, 100}, 52, 30, 10), QColor(240, 90, 60));
    });
    l << art("Party", "Paper Lantern", [](Pen &p) {
        p.line({100, 6}, {100, 30}, 4);
        p.rect(QRectF(84, 28, 32, 12), p.ink(), 3, false);
        p.ellipse(QRectF(40, 36, 120, 124), QColor(230, 60, 50));
        // Ribs are ellipses 30 and 60 wide around x 100, with a transparent fill so that the red
        // body stays visible.
        for (const double w : {30.0, 60.0})
            p.ellipse(QRectF(100 - w / 2, 38, w, 120), Qt::transparent);
        p.rect(QRectF(84, 156, 32, 12), p.ink(), 3, false);
        p.line({100, 168}, {100, 194}, 4, QColor(250, 200, 40));
    });
    l << art("Party", "Party Popper", [](Pen &p) {
        p.poly({{30, 180}, {60, 90}, {120, 150}}, QColor(160, 90, 230));
        p.line({50, 150}, {84, 126}, 5, QColor(250, 210, 60));
        const QColor colors[] = {QColor(240, 70, 110), QColor(60, 160, 240), QColor(250, 200, 40)};
        for (int i = 0; i < 9; ++i) {
            // Piece 4 is the middle of the fan and the others are 0.2 radians apart. Adding 0.8
            // below turns the fan to the right, from straight up to nearly level, in line with the
            // cone's open side.
            const double a = -M_PI / 2 + (i - 4) * 0.2;
            // The remainder is taken before the multiplication, so the distances are 60, 82 and
            // 104 in turn. The colour uses the same remainder, which gives each distance its own
            // colour.
            const QPointF c(110 + std::cos(a + 0.8) * (60 + i % 3 * 22), 100 + std::sin(a + 0.8) * (60 + i % 3 * 22));
            p.fill(Drawing::star(c - QPointF(0, 40), 9, 4, 5), colors[i % 3], false);
        }
    });
    // Love
    l << art("Love", "Heart", [](Pen &p) { p.fill(Drawing::heart({100, 110}, 150), QColor(225, 40, 70)); });
    l << art("Love", "Two Hearts", [](Pen &p) {
        p.fill(Drawing::heart({76, 100}, 110), QColor(240, 120, 150));
        p.fill(Drawing::heart({126, 120}, 110), QColor(220, 40, 70));
    });
    l << art("Love", "Heart and Arrow", [](Pen &p) {
        // The whole shaft goes under the heart, then its front half is drawn again on top,
        // starting at the shaft's midpoint (100, 100). That makes the arrow seem to pass through.
        p.line({20, 160}, {180, 40}, 6);
        p.fill(Drawing::heart({100, 110}, 130), QColor(225, 40, 70));
        p.line({100, 100}, {180, 40}, 6);
        p.poly({{180, 40}, {160, 44}, {174, 58}}, p.ink());
        p.line({20, 160}, {36, 168}, 5);
        p.line({20, 160}, {26, 144}, 5);
    });
    l << art("Love", "Rose", [](Pen &p) {
        p.line({100, 110}, {100, 194}, 7, QColor(60, 140, 60));
        QPainterPath leaf;
        leaf.moveTo(100, 160);
        leaf.cubicTo(130, 130, 160, 150, 150, 150);
        leaf.cubicTo(140, 170, 110, 170, 100, 160);
        p.fill(leaf, QColor(90, 170, 80));
        p.circle({100, 70}, 56, QColor(210, 30, 60));
        QPainterPath swirl;
        // An open spiral of 60 points. The last has angle 17.7, almost three turns, and radius
        // 48.25, so the line stays within the flower's radius of 56.
        for (int i = 0; i < 60; ++i) {
            const double a = i * 0.3, r = 4 + i * 0.75;
            const QPointF pt(100 + std::cos(a) * r, 70 + std::sin(a) * r);
            if (i == 0)
                swirl.moveTo(pt);
            else
                swirl.lineTo(pt);
        }
        p.stroke(swirl, 4, QColor(140, 10, 40));
    });
    l << art("Love", "Diamond Ring", [](Pen &p) {
        QPainterPath band;
        band.addEllipse(QPointF(100, 130), 56, 56);
        // Widths 20 and 12 around radius 56 give a band from 46 to 66, with the gold between 50
        // and 62.
        p.stroke(band, 20);
        p.stroke(band, 12, QColor(250, 200, 60));
        // Painted after the band, whose top the stone's lower point covers.
        p.poly({{76, 46}, {124, 46}, {138, 62}, {100, 100}, {62, 62}}, QColor(190, 230, 250));
        p.line({62, 62}, {138, 62}, 3);
        p.line({100, 46}, {100, 100}, 2);
    });
    l << art("Love", "Love Letter", [](Pen &p) {
        p.rect(QRectF(20, 50, 160, 110), QColor(250, 240, 225), 4);
        p.poly({{20, 50}, {100, 112}, {180, 50}}, QColor(245, 225, 205));
        // The seal is centred on the tip of the flap at (100, 112); move both together.
        p.fill(Drawing::heart({100, 112}, 46), QColor(220, 40, 70));
    });
    l << art("Love", "Heart Balloon", [](Pen &p) {
        QPainterPath string;
        string.moveTo(100, 126);
        string.cubicTo(80, 150, 120, 170, 100, 196);
        // Drawn before the heart, whose point reaches down to y 137 and so hides the start of the
        // string at 126.
        p.stroke(string, 2.5);
        p.fill(Drawing::heart({100, 74}, 140), QColor(240, 70, 110));
        p.ellipse(QRectF(56, 40, 14, 24), Qt::white, false);
    });
    l << art("Love", "Heart Wreath", [](Pen &p) {
        for (int i = 0; i < 12; ++i) {
            // Twelve hearts at steps of 30 degrees, moved round the circle but kept upright. The
            // even count lets the two colours alternate all the way round, with no equal pair
            // where the last meets the first.
            const double a = i * M_PI / 6;
            p.fill(Drawing::heart({100 + std::cos(a) * 66, 100 + std::sin(a) * 66}, 40),
                   i % 2 ? QColor(240, 120, 150) : QColor(220, 40, 70));
        }
        p.fill(Drawing::heart({100, 104}, 60), QColor(220, 40, 70));
    });
    l << art("Love", "Lock and Key", [](Pen &p) {
        QPainterPath shackle;
        // The legs run down to y 90 so that their ends disappear behind the heart painted later.
        shackle.moveTo(56, 90);
        shackle.lineTo(56, 60);
        shackle.cubicTo(56, 10, 124, 10, 124, 60);
        shackle.lineTo(124, 90);
        p.stroke(shackle, 16);
        p.stroke(shackle, 8, QColor(190, 190, 205));
        p.fill(Drawing::heart({90, 130}, 150), QColor(250, 190, 50));
        p.circle({90, 116}, 9, p.ink(), false);
        p.line({90, 116}, {90, 140}, 7);
        p.circle({160, 160}, 16, QColor(250, 190, 50));
        p.line({146, 150}, {120, 128}, 7);
    });
    l << art("Love", "Cupid's Bow", [](Pen &p) {
        QPainterPath bow;
        bow.moveTo(40, 20);
        bow.cubicTo(140, 40, 140, 160, 40, 180);
        p.stroke(bow, 10);
        p.stroke(bow, 5, QColor(200, 140, 60));
        p.line({40, 20}, {40, 180}, 2);
        p.line({20, 100}, {170, 100}, 5);
        p.fill(Drawing::heart({172, 100}, 40), QColor(220, 40, 70));
        p.poly({{20, 100}, {6, 88}, {12, 100}, {6, 112}}, QColor(240, 240, 240));
    });
    // Food and Drink
    l << art("Food and Drink", "Coffee Cup", [](Pen &p) {
        QPainterPath handle;
        handle.addEllipse(QPointF(150, 110), 22, 22);
        // The handle is a full ellipse; the cup painted next hides its inner part and leaves a
        // loop at the side.
        p.stroke(handle, 10);
        cup(p, QRectF(40, 70, 120, 100), Qt::white);
        p.ellipse(QRectF(40, 62, 120, 18), QColor(120, 70, 40));
        p.ellipse(QRectF(20, 168, 160, 20), QColor(220, 220, 230));
        for (int i = 0; i < 3; ++i) {
            QPainterPath steam;
            steam.moveTo(76 + i * 24, 50);
            // The control points lie 10 to the left and 10 to the right of the wisp's x, giving an
            // S shape: 66 and 86 for the wisp at 76.
            steam.cubicTo(66 + i * 24, 36, 86 + i * 24, 26, 76 + i * 24, 10);
            p.stroke(steam, 4, QColor(150, 150, 160));
        }
    });
    l << art("Food and Drink", "Apple", [](Pen &p) {
        QPainterPath apple;
        // The outline is symmetrical about x 100, with the last two curves mirroring the first
        // two. A change on one side needs its counterpart on the other, for example 190 against
        // 10.
        apple.moveTo(100, 60);
        apple.cubicTo(150, 30, 190, 90, 160, 150);
        apple.cubicTo(140, 190, 120, 180, 100, 172);
        apple.cubicTo(80, 180, 60, 190, 40, 150);
        apple.cubicTo(10, 90, 50, 30, 100, 60);
        p.fill(apple, QColor(220, 40, 40));
        p.line({100, 60}, {106, 26}, 6, QColor(110, 70, 40));
        QPainterPath leaf;
        leaf.moveTo(106, 34);
        leaf.cubicTo(120, 10, 150, 14, 150, 20);
        leaf.cubicTo(140, 40, 116, 40, 106, 34);
        p.fill(leaf, QColor(90, 180, 70));
    });
    l << art("Food and Drink", "Pizza Slice", [](Pen &p) {
        p.poly({{30, 40}, {170, 40}, {100, 186}}, QColor(250, 200, 80));
        p.rect(QRectF(24, 24, 152, 24), QColor(210, 140, 60), 12);
        for (const QPointF c : {QPointF(80, 70), QPointF(122, 76), QPointF(100, 116), QPointF(92, 150)})
            p.circle(c, 12, QColor(200, 50, 40));
    });
    l << art("Food and Drink", "Ice Cream", [](Pen &p) {
        p.poly({{60, 100}, {140, 100}, {100, 192}}, QColor(230, 170, 90));
        p.line({72, 120}, {118, 150}, 2);
        p.line({128, 120}, {84, 150}, 2);
        // The scoops follow the cone to cover its top edge, and the two lower ones follow the
        // upper to overlap it.
        p.circle({100, 66}, 38, QColor(250, 170, 200));
        p.circle({76, 94}, 26, QColor(250, 240, 220));
        p.circle({124, 94}, 26, QColor(150, 100, 70));
        p.circle({100, 24}, 10, QColor(220, 30, 50));
    });
    l << art("Food and Drink", "Cupcake", [](Pen &p) {
        p.poly({{46, 110}, {154, 110}, {140, 186}, {60, 186}}, QColor(120, 180, 230));
        // The lines are 20 apart at the top but 16 at the bottom, so they draw together as the
        // case narrows: the first leans from x 60 to 66, the last from 140 to 130.
        for (int i = 0; i < 5; ++i)
            p.line({60.0 + i * 20, 116}, {66.0 + i * 16, 180}, 3);
        QPainterPath cream;
        cream.moveTo(36, 112);
        cream.cubicTo(20, 70, 70, 70, 70, 60);
        cream.cubicTo(80, 20, 130, 30, 130, 60);
        cream.cubicTo(170, 66, 180, 100, 164, 112);
        // Adds the straight lower edge from (164, 112) back to (36, 112), just below the top of
        // the case so that no gap shows.
        cream.closeSubpath();
        p.fill(cream, QColor(250, 200, 220));
        p.circle({100, 32}, 12, QColor(220, 30, 50));
    });
    l << art("Food and Drink", "Wine Glass", [](Pen &p) {
        QPainterPath glass;
        glass.moveTo(56, 20);
        glass.lineTo(144, 20);
        glass.cubicTo(150, 90, 130, 110, 100, 112);
        glass.cubicTo(70, 110, 50, 90, 56, 20);
        p.fill(glass, QColor(240, 240, 250));
        QPainterPath wine;
        // The wine starts at y 56, well under the rim at 20, and keeps within the glass's curves;
        // a change to the bowl has to be followed here.
        wine.moveTo(58, 56);
        wine.lineTo(142, 56);
        wine.cubicTo(144, 96, 126, 108, 100, 108);
        wine.cubicTo(74, 108, 56, 96, 58, 56);
        p.fill(wine, QColor(150, 20, 50), false);
        p.line({100, 112}, {100, 176}, 6);
        p.ellipse(QRectF(64, 172, 72, 16), QColor(240, 240, 250));
    });
    l << art("Food and Drink", "Cherries", [](Pen &p) {
        QPainterPath stems;
        // Two separate curves in one path, both ending at (130, 24). Their lower ends lie inside
        // the cherries, which are painted afterwards.
        stems.moveTo(66, 130);
        stems.cubicTo(80, 80, 110, 40, 130, 24);
        stems.moveTo(138, 140);
        stems.cubicTo(134, 90, 130, 50, 130, 24);
        p.stroke(stems, 5, QColor(90, 130, 50));
        p.circle({66, 146}, 30, QColor(200, 20, 40));
        p.circle({138, 154}, 30, QColor(200, 20, 40));
        p.ellipse(QRectF(52, 128, 10, 16), Qt::white, false);
        p.ellipse(QRectF(124, 136, 10, 16), Qt::white, false);
    });
    l << art("Food and Drink", "Lemon Slice", [](Pen &p) {
        p.circle({100, 100}, 80, QColor(250, 220, 50));
        p.circle({100, 100}, 68, QColor(255, 245, 180));
        for (int i = 0; i < 8; ++i) {
            QPainterPath seg;
            seg.moveTo(100, 100);
            // The arc begins 4 degrees into its eighth and sweeps 37, so segment 0 ends at 41 and
            // segment 1 starts at 49, leaving 8 degrees of pith. Coming from the centre, arcTo
            // adds the first straight side itself, and closing the path adds the second.
            seg.arcTo(QRectF(40, 40, 120, 120), i * 45 + 4, 37);
            seg.closeSubpath();
            p.fill(seg, QColor(250, 225, 90), false);
        }
    });
    l << art("Food and Drink", "Donut", [](Pen &p) {
        QPainterPath ring;
        ring.addEllipse(QPointF(100, 100), 80, 70);
        // The second ellipse becomes the hole through the path's default odd-even rule.
        ring.addEllipse(QPointF(100, 100), 24, 20);
        p.fill(ring, QColor(220, 160, 90));
        QPainterPath icing;
        icing.addEllipse(QPointF(100, 96), 70, 58);
        // The icing's hole is larger than the one in the dough, 30 by 26 against 24 by 20, so a
        // rim of dough shows inside.
        icing.addEllipse(QPointF(100, 100), 30, 26);
        p.fill(icing, QColor(240, 120, 170), false);
        const QColor colors[] = {Qt::white, QColor(250, 210, 50), QColor(80, 180, 240)};
        for (int i = 0; i < 18; ++i) {
            // Sprinkles go once round at radius 44, 50 or 56, flattened by 0.8 to suit the oval
            // icing. Each is a short stroke 4 to the right and 4 up.
            const double a = i * 0.35, r = 44 + (i % 3) * 6;
            p.line({100 + std::cos(a) * r, 96 + std::sin(a) * r * 0.8},
                   {104 + std::cos(a) * r, 92 + std::sin(a) * r * 0.8}, 4, colors[i % 3]);
        }
    });
    l << art("Food and Drink", "Teapot", [](Pen &p) {
        QPainterPath spout;
        spout.moveTo(150, 120);
        spout.cubicTo(170, 110, 176, 80, 190, 70);
        p.stroke(spout, 14);
        p.stroke(spout, 7, QColor(90, 170, 160));
        QPainterPath handle;
        handle.addEllipse(QPointF(40, 116), 26, 30);
        p.stroke(handle, 10);
        // The body comes after spout and handle to hide the spout's root and the inner part of the
        // handle's ellipse.
        p.ellipse(QRectF(36, 60, 128, 120), QColor(90, 170, 160));
        p.ellipse(QRectF(70, 48, 60, 20), QColor(70, 140, 130));
        p.circle({100, 42}, 9, QColor(70, 140, 130));
    });
    // Retro
    l << art("Retro", "Cassette", [](Pen &p) {
        p.rect(QRectF(16, 44, 168, 112), QColor(60, 60, 75), 10);
        p.rect(QRectF(30, 56, 140, 56), QColor(250, 210, 120), 4);
        p.rect(QRectF(54, 74, 92, 28), QColor(60, 60, 75), 10);
        p.circle({74, 88}, 9, Qt::white);
        p.circle({126, 88}, 9, Qt::white);
        p.poly({{56, 156}, {66, 128}, {134, 128}, {144, 156}}, QColor(90, 90, 105));
    });
    l << art("Retro", "Boombox", [](Pen &p) {
        // A transparent fill keeps the space under the handle open; its lower edge meets the case
        // at y 50.
        p.rect(QRectF(60, 30, 80, 20), Qt::transparent, 8);
        p.rect(QRectF(14, 50, 172, 110), QColor(200, 60, 60), 12);
        p.circle({54, 110}, 30, QColor(60, 60, 70));
        p.circle({146, 110}, 30, QColor(60, 60, 70));
        p.circle({54, 110}, 12, QColor(160, 160, 170));
        p.circle({146, 110}, 12, QColor(160, 160, 170));
        p.rect(QRectF(80, 66, 40, 28), QColor(250, 220, 140), 3);
        p.rect(QRectF(80, 120, 40, 12), QColor(60, 60, 70), 3);
    });
    l << art("Retro", "Old Television", [](Pen &p) {
        p.line({100, 40}, {70, 8}, 4);
        p.line({100, 40}, {136, 10}, 4);
        p.rect(QRectF(16, 40, 168, 130), QColor(170, 110, 60), 14);
        p.rect(QRectF(30, 54, 110, 100), QColor(120, 200, 210), 20);
        p.circle({162, 76}, 9, QColor(240, 220, 180));
        p.circle({162, 106}, 9, QColor(240, 220, 180));
        p.line({40, 170}, {30, 190}, 6);
        p.line({160, 170}, {170, 190}, 6);
    });
    l << art("Retro", "Instant Camera", [](Pen &p) {
        p.rect(QRectF(20, 50, 160, 120), QColor(245, 240, 230), 14);
        p.rect(QRectF(20, 50, 160, 40), QColor(60, 60, 70), 14);
        // Five stripes of 12 units run from x 70 to 130, centred under the lens, with hues 0, 50,
        // 100, 150 and 200. They start at y 140, and the lens painted next reaches 142, so the two
        // touch.
        for (int i = 0; i < 5; ++i)
            p.rect(QRectF(70.0 + i * 12, 140, 12, 30), QColor::fromHsv(i * 50, 180, 240), 0, false);
        p.circle({100, 106}, 36, QColor(60, 60, 70));
        p.circle({100, 106}, 20, QColor(100, 140, 200));
        p.rect(QRectF(140, 62, 26, 16), Qt::white, 3);
    });
    l << art("Retro", "Atomic Star", [](Pen &p) {
        for (int i = 0; i < 3; ++i) {
            p.p.save();
            p.p.translate(100, 100);
            // An ellipse looks the same after half a turn, so three steps of 60 degrees spread the
            // orbits evenly. Each turn is undone, which lets the star below use ordinary
            // coordinates.
            p.p.rotate(i * 60);
            QPainterPath orbit;
            orbit.addEllipse(QPointF(0, 0), 86, 30);
            p.stroke(orbit, 5, QColor(40, 150, 170));
            p.p.restore();
        }
        p.fill(Drawing::star({100, 100}, 30, 10, 8), QColor(250, 120, 60));
    });
    l << art("Retro", "Sunglasses", [](Pen &p) {
        p.line({20, 80}, {180, 80}, 8);
        p.rect(QRectF(20, 74, 70, 54), QColor(40, 40, 60), 24);
        p.rect(QRectF(110, 74, 70, 54), QColor(40, 40, 60), 24);
        p.line({34, 90}, {54, 110}, 4, QColor(140, 160, 220));
        p.line({124, 90}, {144, 110}, 4, QColor(140, 160, 220));
    });
    l << art("Retro", "Lava Lamp", [](Pen &p) {
        p.poly({{70, 150}, {130, 150}, {150, 190}, {50, 190}}, QColor(140, 140, 160));
        p.poly({{80, 20}, {120, 20}, {140, 150}, {60, 150}}, QColor(250, 200, 90));
        p.poly({{84, 10}, {116, 10}, {120, 24}, {80, 24}}, QColor(140, 140, 160));
        p.ellipse(QRectF(84, 44, 26, 34), QColor(230, 60, 100), false);
        p.ellipse(QRectF(92, 96, 36, 40), QColor(230, 60, 100), false);
        p.ellipse(QRectF(74, 126, 30, 20), QColor(230, 60, 100), false);
    });
    l << art("Retro", "Floppy Disk", [](Pen &p) {
        p.poly({{24, 24}, {160, 24}, {176, 40}, {176, 176}, {24, 176}}, QColor(60, 90, 170));
        p.rect(QRectF(54, 24, 84, 52), QColor(200, 205, 215), 2);
        // The small rectangle drawn next has the blue of the disk itself, so it reads as an
        // opening in the shutter; keep the two colours equal.
        p.rect(QRectF(110, 32, 18, 36), QColor(60, 90, 170), 2, false);
        p.rect(QRectF(44, 104, 112, 72), Qt::white, 4);
        for (int i = 0; i < 3; ++i)
            p.line({56, 122.0 + i * 16}, {144, 122.0 + i * 16}, 2, QColor(170, 170, 190));
    });
    l << art("Retro", "Game Controller", [](Pen &p) {
        QPainterPath pad;
        pad.addRoundedRect(QRectF(14, 64, 172, 84), 40, 40);
        p.fill(pad, QColor(90, 90, 110));
        // The two bars share the centre (60, 103) and so form an even cross.
        p.rect(QRectF(40, 96, 40, 14), QColor(40, 40, 50), 2, false);
        p.rect(QRectF(53, 83, 14, 40), QColor(40, 40, 50), 2, false);
        p.circle({136, 94}, 10, QColor(230, 60, 60));
        p.circle({158, 114}, 10, QColor(250, 200, 40));
        p.circle({114, 114}, 10, QColor(60, 160, 230));
        p.circle({136, 132}, 10, QColor(90, 200, 100));
    });
    l << art("Retro", "Radio", [](Pen &p) {
        p.line({140, 50}, {170, 10}, 4);
        p.rect(QRectF(16, 50, 168, 120), QColor(230, 190, 120), 26);
        p.rect(QRectF(32, 70, 80, 80), QColor(150, 90, 50), 14);
        // The lines repeat the case colour to look like slots in the grille; recolouring the case
        // means recolouring them.
        for (int i = 0; i < 5; ++i)
            p.line({42, 82.0 + i * 14}, {102, 82.0 + i * 14}, 3, QColor(230, 190, 120));
        p.circle({148, 92}, 18, QColor(250, 240, 220));
        p.circle({148, 138}, 12, QColor(150, 90, 50));
    });
    return l;
}
