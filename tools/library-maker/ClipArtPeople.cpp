// Figures: dancers, players and the toys of the kids' corner.
#include "ClipArt.h"

#include "Drawing.h"
#include "Pen.h"

#include <cmath>

namespace {
// Shared by the helpers and the scene lambdas below, so changing it recolours strokes, ball seams,
// eyes and other dark details across the three groups.
const QColor kInk(40, 36, 52);

// A pictogram figure: head and limbs as thick round strokes. Angles in
// degrees, 0 pointing down, growing counter-clockwise (to the figure's left
// on the page's right).
struct Pose {
    // Positive values tilt the trunk to the page's left, because it is added to 180 (straight up):
    // 20 gives 200 degrees, whose sine is negative.
    double lean;               // of the trunk
    // Both angles are measured from the page's downward vertical, not from the previous segment or
    // the trunk. Changing the upper arm moves the elbow and carries the lower arm along without
    // turning it.
    double armL1, armL2;       // upper and lower arm, left
    double armR1, armR2;
    // Upper and lower leg, absolute like the arms; 0, 0 is a straight leg pointing down whatever
    // the lean. Poses are written as nine bare numbers, so the order of these fields is part of
    // their meaning.
    double legL1, legL2;
    double legR1, legR2;
};

// Sine drives x and cosine drives y, which puts 0 degrees down the page, since y grows downwards.
// A length of 10 gives (0, 10) at 0 degrees, (10, 0) at 90 and (0, -10) at 180.
QPointF step(const QPointF &from, double angle, double length)
{
    // std::sin and std::cos take radians, while the poses are in degrees.
    const double a = angle * M_PI / 180.0;
    return {from.x() + std::sin(a) * length, from.y() + std::cos(a) * length};
}

// Builds the body outwards from the hip by chaining step(): trunk points first, then elbows and
// knees, then hands and feet from those joints. Lengths and stroke widths are multiplied by scale,
// so proportions hold at other sizes. With a hip at y 118 and scale 1, a straight leg ends at 118
// + 32 + 30 = 180.
void figure(QPainter &painter, const QPointF &hip, double scale, const Pose &pose, const QColor &color,
            bool skirt = false)
{
    Pen pen(painter, color, 14 * scale);
    const double limb = 14 * scale;
    // Neck, head and shoulder lie on one line from the hip at 52, 76 and 44 units, so a lean
    // shifts the arms and head together but leaves the legs in place. Both arms start from the
    // same shoulder point.
    const QPointF neck = step(hip, 180 + pose.lean, 52 * scale);
    const QPointF head = step(hip, 180 + pose.lean, 76 * scale);
    // Set below the neck, so the trunk stroke runs 8 units past the point where the arms join.
    const QPointF shoulder = step(hip, 180 + pose.lean, 44 * scale);
    pen.line(hip, neck, limb * 1.3, color);
    const QPointF elbowL = step(shoulder, pose.armL1, 26 * scale);
    const QPointF elbowR = step(shoulder, pose.armR1, 26 * scale);
    pen.line(shoulder, elbowL, limb, color);
    // The hand starts at the elbow but uses its own page angle. In "Ballerina" the left arm is 150
    // then 170, so the lower part is nearly upright whatever the upper part does.
    pen.line(elbowL, step(elbowL, pose.armL2, 24 * scale), limb, color);
    pen.line(shoulder, elbowR, limb, color);
    pen.line(elbowR, step(elbowR, pose.armR2, 24 * scale), limb, color);
    // Both legs start at the hip itself, so the figure has no hip width; differing angles are what
    // separate them.
    const QPointF kneeL = step(hip, pose.legL1, 32 * scale);
    const QPointF kneeR = step(hip, pose.legR1, 32 * scale);
    pen.line(hip, kneeL, limb * 1.1, color);
    pen.line(kneeL, step(kneeL, pose.legL2, 30 * scale), limb * 1.1, color);
    pen.line(hip, kneeR, limb * 1.1, color);
    pen.line(kneeR, step(kneeR, pose.legR2, 30 * scale), limb * 1.1, color);
    if (skirt) {
        QPainterPath tutu;
        // The waist point follows the lean, while the hem is fixed to the hip and stays level. At
        // scale 1 the hem runs 30 units to either side and 12 below the hip. Being filled after
        // the legs, the skirt covers their tops.
        tutu.moveTo(step(hip, 180 + pose.lean, 14 * scale));
        tutu.lineTo(hip + QPointF(-30 * scale, 12 * scale));
        tutu.lineTo(hip + QPointF(30 * scale, 12 * scale));
        tutu.closeSubpath();
        pen.fill(tutu, color, false);
    }
    // Painted last so the head stays in front of arms raised past it. Its centre is 76 from the
    // hip with radius 13, so its near edge is 11 units beyond the neck point.
    pen.circle(head, 13 * scale, color, false);
}

// A four-pointed star whose second radius is 0.3 of the first, which keeps the points thin: r 14
// gives 4.2.
void sparkle(QPainter &painter, const QPointF &c, double r, const QColor &color)
{
    Pen pen(painter, kInk, 0);
    pen.fill(Drawing::star(c, r, r * 0.3, 4), color, false);
}

// Wraps a pose in a drawing function that runs later, when the entry is painted. The sparkles come
// first, so the figure covers them wherever they meet.
ClipArt dancer(const QString &title, const Pose &pose, const QColor &color, bool skirt = false)
{
    // Capturing by value is required: pose and color are references to temporaries in the calling
    // statement, which are gone before the drawing function runs. The category text must match the
    // "Dance" entries written out in people().
    return {QStringLiteral("Dance"), title, [=](QPainter &p) {
                sparkle(p, {40, 40}, 14, QColor(255, 200, 60));
                sparkle(p, {165, 60}, 10, QColor(255, 120, 170));
                figure(p, {100, 118}, 1.0, pose, color, skirt);
            }};
}

// Like dancer(), but with the hip at (96, 112) and a callback for the prop. The callback runs
// after the figure, so a ball or ground line lies on top of it, and it draws in page coordinates,
// not relative to the body.
ClipArt player(const QString &title, const Pose &pose, const QColor &color,
               const std::function<void(QPainter &)> &extra)
{
    // The copy also takes in the std::function, so the callback given as a temporary stays alive
    // as long as this drawing function.
    return {QStringLiteral("Sports"), title, [=](QPainter &p) {
                figure(p, {96, 112}, 1.0, pose, color);
                extra(p);
            }};
}

// Draws the disc, then two curved seams whose ends lie exactly on its edge. Seam colour is
// separate from the outline ink, so a pale ball can have dark seams or the reverse.
void ball(QPainter &p, const QPointF &c, double r, const QColor &color, const QColor &seam)
{
    Pen pen(p, kInk, 5);
    pen.circle(c, r, color);
    QPainterPath seams;
    seams.moveTo(c.x() - r, c.y());
    // A quadratic curve reaches only half way to its control point, so the seam rises r / 4 at its
    // middle, not r / 2: for r 78 that is 19.5 units.
    seams.quadTo(c.x(), c.y() - r * 0.5, c.x() + r, c.y());
    // The second moveTo starts a separate subpath, so both seams share one stroke with no line
    // joining them.
    seams.moveTo(c.x(), c.y() - r);
    seams.quadTo(c.x() + r * 0.5, c.y(), c.x(), c.y() + r);
    pen.stroke(seams, 3.5, seam);
}
} // namespace

// Fills a new list on each call in the order Dance, Sports, Kids. Nothing is painted here: the
// entries hold functions that draw when given a painter. Within a scene later shapes cover earlier
// ones, so the order of calls is part of the picture.
QList<ClipArt> ClipArtCatalogue::people()
{
    QList<ClipArt> list;
    // Dance
    list << dancer(QStringLiteral("Disco Move"), {-10, 160, 150, 40, 10, 10, 0, -25, -10}, QColor(220, 50, 120));
    list << dancer(QStringLiteral("Jump for Joy"), {0, 140, 120, -140, -120, 40, -20, -40, 20}, QColor(240, 120, 30));
    // The left leg stands straight from (100, 118) to (100, 180). The right knee at -100 lands
    // near (68.5, 112.4), and the foot at -90 goes 30 units straight left of it, giving the raised
    // leg.
    list << dancer(QStringLiteral("Ballerina"), {0, 150, 170, -150, -170, 0, 0, -100, -90}, QColor(200, 80, 200), true);
    list << dancer(QStringLiteral("Salsa Step"), {12, 100, 160, -60, -20, 20, -10, -30, 10}, QColor(230, 40, 50));
    list << dancer(QStringLiteral("Hip Hop"), {-8, 90, 30, -90, -150, 30, 5, -35, -5}, QColor(40, 120, 220));
    list << dancer(QStringLiteral("Twist"), {10, 60, 120, -60, -120, 35, -10, 5, -40}, QColor(30, 170, 140));
    list << dancer(QStringLiteral("Spin"), {0, 100, 100, -100, -100, 0, 0, -30, 30}, QColor(130, 70, 220));
    list << ClipArt{QStringLiteral("Dance"), QStringLiteral("Couple Dance"), [](QPainter &p) {
                        // Each partner gets its own save and restore, so the offsets do not add
                        // up. The hips land at x 70 and 132; without the first restore the second
                        // would be at 100 - 30 + 32 = 102.
                        p.save();
                        p.translate(-30, 0);
                        // The leans are -8 and 8, which tilts the left partner to the right and
                        // the right partner to the left, towards each other.
                        figure(p, {100, 118}, 0.85, {-8, -60, -100, 20, 0, 15, 0, -15, 0}, QColor(40, 50, 120));
                        p.restore();
                        p.save();
                        p.translate(32, 0);
                        figure(p, {100, 118}, 0.85, {8, 60, 100, -150, -160, 20, 0, -20, 0}, QColor(220, 40, 90), true);
                        p.restore();
                    }};
    list << ClipArt{QStringLiteral("Dance"), QStringLiteral("Disco Ball"), [](QPainter &p) {
                        Pen pen(p, kInk, 5);
                        pen.line({100, 8}, {100, 44});
                        // The gradient is centred up and left of the ball's centre (100, 110),
                        // which places the highlight off-centre. Points more than 80 units away
                        // keep the darker end colour, as Qt pads gradients by default.
                        QRadialGradient shine(QPointF(80, 90), 80);
                        shine.setColorAt(0, QColor(250, 250, 255));
                        shine.setColorAt(1, QColor(120, 130, 160));
                        // Brush and pen are set on the painter directly because the fill is a
                        // gradient, while the Pen calls here are given plain colours.
                        p.setBrush(shine);
                        p.setPen(QPen(kInk, 5));
                        p.drawEllipse(QPointF(100, 110), 62, 62);
                        p.save();
                        QPainterPath clip;
                        // Slightly smaller than the ball's radius of 62, so the grid stops about
                        // where the 5-wide rim begins (62 - 2.5 = 59.5).
                        clip.addEllipse(QPointF(100, 110), 60, 60);
                        p.setClipPath(clip);
                        for (int i = 0; i < 7; ++i) {
                            // Lines run from y 56 to 164, with i = 3 through the centre at 110.
                            // The 56.0 matters: a non-constant int inside braces would be a
                            // narrowing conversion to double and would not compile.
                            pen.line({38, 56.0 + i * 18}, {162, 56.0 + i * 18}, 2, QColor(80, 90, 120));
                            const double x = 100 + (i - 3) * 20;
                            QPainterPath arc;
                            arc.moveTo(x, 48);
                            // The control point moves further out the further the line is from the
                            // centre, which makes the ball look round. At i = 3 the line is
                            // straight; at i = 5, x 140 gets control 164 and bulges to 152.
                            arc.quadTo(100 + (x - 100) * 1.6, 110, x, 172);
                            pen.stroke(arc, 2, QColor(80, 90, 120));
                        }
                        // Removes the clip before the sparkles, which lie outside the ball and
                        // would otherwise be cut away.
                        p.restore();
                        sparkle(p, {160, 60}, 16, QColor(255, 220, 80));
                        sparkle(p, {40, 160}, 12, QColor(120, 220, 255));
                    }};
    list << ClipArt{QStringLiteral("Dance"), QStringLiteral("Dance Floor"), [](QPainter &p) {
                        const QColor tiles[] = {QColor(240, 70, 120), QColor(250, 200, 50), QColor(60, 190, 230),
                                                QColor(130, 220, 90), QColor(160, 90, 230)};
                        Pen pen(p, kInk, 3);
                        for (int r = 0; r < 4; ++r)
                            for (int c = 0; c < 4; ++c) {
                                // Rows are 30 high and get wider downwards, which suggests depth.
                                // Using c - 2 centres four tiles on x 100: row 0 has w 36 and runs
                                // from 28 to 172. The w in this declaration must come before x,
                                // which uses it.
                                const double y = 70 + r * 30, w = 36 + r * 6, x = 100 + (c - 2) * w;
                                pen.poly({{x, y}, {x + w, y}, {x + w + 6, y + 30}, {x + 6, y + 30}},
                                         tiles[(r * 3 + c) % 5]);
                            }
                        sparkle(p, {50, 36}, 14, QColor(250, 200, 50));
                        sparkle(p, {150, 30}, 18, QColor(240, 70, 120));
                    }};
    // Sports
    list << player(QStringLiteral("Runner"), {20, 70, 150, -60, -130, 60, -20, -40, -10}, QColor(220, 60, 40),
                   [](QPainter &p) { Pen(p, kInk, 4).line({20, 180}, {180, 180}, 4); });
    // The kicking leg is the right one at 80, 60, which puts the foot near (153, 133), just above
    // the ball at (165, 160).
    list << player(QStringLiteral("Football Kick"), {-10, 100, 60, -100, -60, -10, 0, 80, 60}, QColor(30, 120, 200),
                   [](QPainter &p) { ball(p, {165, 160}, 18, Qt::white, kInk); });
    // Both arms go up at mirrored angles, putting the hands near (83, 20) and (109, 20), to either
    // side of the ball's centre at y 16. Moving the hip in player() would part them from the ball.
    list << player(QStringLiteral("Basketball Shot"), {0, -160, -170, 160, 170, 10, 0, -10, 0}, QColor(240, 130, 30),
                   [](QPainter &p) { ball(p, {100, 16}, 16, QColor(240, 120, 30), kInk); });
    list << ClipArt{QStringLiteral("Sports"), QStringLiteral("Football"), [](QPainter &p) {
                        Pen pen(p, kInk, 5);
                        pen.circle({100, 100}, 80, Qt::white);
                        pen.fill(Drawing::polygon({100, 100}, 26, 5), kInk, false);
                        for (int i = 0; i < 5; ++i) {
                            // Starts at -90 degrees, which is up because y grows downwards, and
                            // advances by 72 degrees. The first spoke runs from (100, 74) to (100,
                            // 34).
                            const double a = -M_PI / 2 + i * 2 * M_PI / 5;
                            const QPointF c(100 + std::cos(a) * 66, 100 + std::sin(a) * 66);
                            pen.line(QPointF(100 + std::cos(a) * 26, 100 + std::sin(a) * 26), c, 4);
                            // Drawn after its spoke, which ends at the patch's centre, so the
                            // inner end is covered. The added quarter turn cancels the -90 degree
                            // start, so the first patch has rotation 0 and the others turn with
                            // their spokes.
                            pen.fill(Drawing::polygon(c, 18, 5, a + M_PI / 2), kInk, false);
                        }
                    }};
    list << ClipArt{QStringLiteral("Sports"), QStringLiteral("Basketball"), [](QPainter &p) {
                        ball(p, {100, 100}, 78, QColor(235, 120, 40), kInk);
                        // Adds a straight seam across the full width, 100 - 78 to 100 + 78, so it
                        // must change along with the ball's radius.
                        Pen(p, kInk, 4).line({22, 100}, {178, 100}, 4);
                    }};
    list << ClipArt{QStringLiteral("Sports"), QStringLiteral("Tennis"), [](QPainter &p) {
                        Pen pen(p, kInk, 5);
                        // The handle is placed in page coordinates, before the racket's frame is
                        // turned. It begins near the lower end of the head, which the turn puts at
                        // about (122, 124).
                        pen.line({120, 120}, {172, 180}, 12, QColor(120, 70, 40));
                        p.save();
                        // Translating before rotating makes (85, 80) the pivot, so the head and
                        // strings can be laid out upright around their own origin. Negative
                        // degrees turn counter-clockwise in Qt.
                        p.translate(85, 80);
                        p.rotate(-40);
                        pen.ellipse(QRectF(-42, -58, 84, 116), QColor(255, 255, 255, 0));
                        // Running from -3 to 3 keeps the strings symmetric about the middle:
                        // upright ones at -36 to 36, cross ones at -45 to 45.
                        for (int i = -3; i <= 3; ++i) {
                            pen.line({i * 12.0, -54}, {i * 12.0, 54}, 1.5);
                            pen.line({-40, i * 15.0}, {40, i * 15.0}, 1.5);
                        }
                        // Repeats the head over the strings; the transparent fill keeps them
                        // visible.
                        pen.ellipse(QRectF(-42, -58, 84, 116), Qt::transparent);
                        p.restore();
                        ball(p, {160, 40}, 20, QColor(210, 240, 60), Qt::white);
                    }};
    list << ClipArt{QStringLiteral("Sports"), QStringLiteral("Trophy"), [](QPainter &p) {
                        Pen pen(p, kInk, 5);
                        const QColor gold(250, 195, 40);
                        QPainterPath handles;
                        handles.addEllipse(QPointF(52, 66), 24, 24);
                        handles.addEllipse(QPointF(148, 66), 24, 24);
                        // Stroking the same path twice, wide ink then narrower gold, leaves an ink
                        // border of (9 - 5) / 2 = 2 units on both sides. Swapping the two would
                        // hide the gold.
                        pen.stroke(handles, 9, kInk);
                        pen.stroke(handles, 5, gold);
                        QPainterPath cup;
                        cup.moveTo(48, 30);
                        cup.lineTo(152, 30);
                        cup.cubicTo(152, 100, 130, 120, 100, 124);
                        cup.cubicTo(70, 120, 48, 100, 48, 30);
                        // Filled after the handles, so the cup covers their inner parts and only
                        // the outer loops show.
                        pen.fill(cup, gold);
                        // The stem starts 2 units above the cup's lowest point at 124 and runs 2
                        // units into the base at 150, so no gap opens between the parts.
                        pen.rect(QRectF(88, 122, 24, 30), gold);
                        pen.rect(QRectF(60, 150, 80, 26), QColor(120, 70, 40), 4);
                        pen.fill(Drawing::star({100, 72}, 20, 9, 5), Qt::white, false);
                    }};
    list << ClipArt{QStringLiteral("Sports"), QStringLiteral("Gold Medal"), [](QPainter &p) {
                        Pen pen(p, kInk, 5);
                        pen.poly({{60, 10}, {90, 10}, {112, 90}, {82, 90}}, QColor(40, 90, 200));
                        pen.poly({{140, 10}, {110, 10}, {88, 90}, {118, 90}}, QColor(220, 50, 50));
                        // Covers the lower ends of the ribbons: their corners at y 90 are inside
                        // the disc, whose top is at 78.
                        pen.circle({100, 130}, 52, QColor(250, 195, 40));
                        pen.circle({100, 130}, 36, QColor(255, 215, 90));
                        pen.fill(Drawing::star({100, 130}, 24, 10, 5), QColor(250, 195, 40));
                    }};
    list << ClipArt{QStringLiteral("Sports"), QStringLiteral("Bowling"), [](QPainter &p) {
                        Pen pen(p, kInk, 5);
                        for (int i = 0; i < 3; ++i) {
                            // Pins are 32 apart but nearly 40 wide at the belly, so each later pin
                            // overlaps the one to its left.
                            const double x = 62 + i * 32;
                            QPainterPath pin;
                            pin.moveTo(x, 30);
                            pin.cubicTo(x + 14, 30, x + 14, 60, x + 8, 72);
                            pin.cubicTo(x + 26, 100, x + 20, 150, x + 12, 160);
                            pin.lineTo(x - 12, 160);
                            // The left side repeats the right side's offsets with opposite sign
                            // and in reverse order, which keeps the pin symmetric and brings the
                            // outline back to (x, 30).
                            pin.cubicTo(x - 20, 150, x - 26, 100, x - 8, 72);
                            pin.cubicTo(x - 14, 60, x - 14, 30, x, 30);
                            pen.fill(pin, Qt::white);
                            pen.line({x - 9, 80}, {x + 9, 80}, 5, QColor(220, 40, 40));
                        }
                        // Drawn after the pins so the ball stands in front, over the foot of the
                        // rightmost one. The finger holes follow it for the same reason.
                        pen.circle({150, 156}, 30, QColor(40, 60, 160));
                        pen.circle({142, 146}, 4, kInk, false);
                        pen.circle({156, 142}, 4, kInk, false);
                    }};
    list << ClipArt{QStringLiteral("Sports"), QStringLiteral("Golf Flag"), [](QPainter &p) {
                        Pen pen(p, kInk, 5);
                        pen.ellipse(QRectF(20, 150, 160, 36), QColor(110, 190, 80));
                        pen.ellipse(QRectF(88, 160, 30, 10), kInk, false);
                        // The pole ends inside the hole's ellipse, so the hole has to be painted
                        // first. The flag shares the pole's x of 104.
                        pen.line({104, 166}, {104, 24}, 6);
                        pen.poly({{104, 24}, {160, 44}, {104, 64}}, QColor(230, 50, 50));
                        pen.circle({70, 160}, 9, Qt::white);
                    }};
    // Kids
    list << ClipArt{QStringLiteral("Kids"), QStringLiteral("Teddy Bear"), [](QPainter &p) {
                        Pen pen(p, kInk, 5);
                        const QColor fur(190, 130, 80), light(235, 200, 160);
                        pen.circle({52, 50}, 24, fur);
                        pen.circle({148, 50}, 24, fur);
                        pen.circle({52, 50}, 11, light, false);
                        pen.circle({148, 50}, 11, light, false);
                        // Drawn after the ears so that it hides their lower inner parts. The ear
                        // centres are about 75 units from the head's centre against a radius of
                        // 72, so roughly half of each ear shows.
                        pen.circle({100, 108}, 72, fur);
                        pen.ellipse(QRectF(66, 110, 68, 52), light);
                        pen.circle({76, 92}, 8, kInk, false);
                        pen.circle({124, 92}, 8, kInk, false);
                        pen.ellipse(QRectF(88, 118, 24, 16), kInk, false);
                        QPainterPath smile;
                        smile.moveTo(86, 142);
                        smile.quadTo(100, 154, 114, 142);
                        pen.stroke(smile, 4);
                    }};
    list << ClipArt{QStringLiteral("Kids"), QStringLiteral("Rubber Duck"), [](QPainter &p) {
                        Pen pen(p, kInk, 5);
                        const QColor yellow(255, 210, 40);
                        QPainterPath body;
                        body.moveTo(30, 110);
                        body.cubicTo(40, 180, 160, 180, 176, 120);
                        body.cubicTo(180, 100, 150, 96, 130, 104);
                        body.lineTo(30, 110);
                        pen.fill(body, yellow);
                        // Overlaps the body's top edge and is painted over it, which joins head
                        // and body. The beak comes next, with both rear corners just inside this
                        // circle so no gap shows.
                        pen.circle({78, 72}, 40, yellow);
                        pen.poly({{110, 70}, {150, 78}, {112, 92}}, QColor(250, 130, 30));
                        pen.circle({84, 62}, 7, kInk, false);
                        QPainterPath wing;
                        wing.moveTo(90, 130);
                        wing.quadTo(120, 110, 140, 128);
                        pen.stroke(wing, 5);
                    }};
    list << ClipArt{QStringLiteral("Kids"), QStringLiteral("Toy Blocks"), [](QPainter &p) {
                        Pen pen(p, kInk, 5);
                        // The unnamed type keeps a block's rectangle, colour and letter together,
                        // so adding a block is one more row here.
                        const struct {
                            QRectF r;
                            QColor c;
                            const char *t;
                        } blocks[] = {{QRectF(24, 110, 70, 70), QColor(230, 60, 60), "A"},
                                      {QRectF(104, 110, 70, 70), QColor(60, 140, 230), "B"},
                                      {QRectF(64, 36, 70, 70), QColor(250, 200, 40), "C"}};
                        for (const auto &b : blocks) {
                            pen.rect(b.r, b.c, 8);
                            pen.fill(Drawing::glyphs(QString::fromLatin1(b.t), QStringLiteral("DejaVu Sans"), 40,
                                                     b.r.bottomLeft() + QPointF(20, -18), true),
                                     Qt::white, false);
                        }
                    }};
    list << ClipArt{QStringLiteral("Kids"), QStringLiteral("Kite"), [](QPainter &p) {
                        Pen pen(p, kInk, 5);
                        // The whole diamond goes down first; the two triangles then recolour the
                        // upper right and lower left quarters, leaving red in the other two.
                        pen.poly({{110, 14}, {160, 64}, {110, 130}, {60, 64}}, QColor(240, 80, 90));
                        pen.poly({{110, 14}, {160, 64}, {110, 64}}, QColor(250, 200, 60));
                        pen.poly({{60, 64}, {110, 64}, {110, 130}}, QColor(80, 180, 230));
                        QPainterPath tail;
                        tail.moveTo(110, 130);
                        tail.cubicTo(80, 150, 120, 170, 60, 190);
                        pen.stroke(tail, 3);
                        for (int i = 0; i < 3; ++i)
                            pen.fill(Drawing::polygon({96.0 - i * 12, 150.0 + i * 14}, 7, 4), QColor(240, 80, 90));
                    }};
    list << ClipArt{QStringLiteral("Kids"), QStringLiteral("Rocket"), [](QPainter &p) {
                        Pen pen(p, kInk, 5);
                        // Fins and flame come before the body, which covers their inner edges; the
                        // flame starts at y 150, 2 units above the body's bottom.
                        pen.poly({{70, 120}, {40, 160}, {76, 150}}, QColor(230, 60, 60));
                        pen.poly({{130, 120}, {160, 160}, {124, 150}}, QColor(230, 60, 60));
                        pen.poly({{84, 150}, {100, 190}, {116, 150}}, QColor(250, 170, 40));
                        QPainterPath body;
                        body.moveTo(100, 10);
                        body.cubicTo(140, 40, 136, 110, 126, 152);
                        body.lineTo(74, 152);
                        body.cubicTo(64, 110, 60, 40, 100, 10);
                        pen.fill(body, QColor(235, 240, 250));
                        pen.circle({100, 74}, 16, QColor(80, 170, 230));
                    }};
    list << ClipArt{QStringLiteral("Kids"), QStringLiteral("Crayons"), [](QPainter &p) {
                        Pen pen(p, kInk, 4);
                        const QColor colors[] = {QColor(230, 60, 60), QColor(60, 150, 230), QColor(90, 190, 80),
                                                 QColor(250, 190, 40)};
                        for (int i = 0; i < 4; ++i) {
                            p.save();
                            // Each crayon is drawn around its own origin, then placed at x 40, 80,
                            // 120 or 160 and turned by -12, -4, 4 or 12 degrees, a symmetric fan.
                            // The restore at the loop's end keeps these from adding up.
                            p.translate(40 + i * 40, 110);
                            p.rotate(-12 + i * 8);
                            pen.rect(QRectF(-13, -50, 26, 110), colors[i], 3);
                            // The tip shares the barrel's top edge at y -50 and uses a lighter
                            // shade of the same colour.
                            pen.poly({{-13, -50}, {0, -80}, {13, -50}}, colors[i].lighter(130));
                            pen.line({-13, -30}, {13, -30}, 3);
                            pen.line({-13, 40}, {13, 40}, 3);
                            p.restore();
                        }
                    }};
    list << ClipArt{QStringLiteral("Kids"), QStringLiteral("Beach Ball"), [](QPainter &p) {
                        Pen pen(p, kInk, 5);
                        const QColor colors[] = {QColor(230, 60, 60), Qt::white, QColor(60, 140, 230), Qt::white,
                                                 QColor(250, 200, 40), Qt::white};
                        for (int i = 0; i < 6; ++i) {
                            QPainterPath slice;
                            slice.moveTo(100, 100);
                            // Qt measures these angles in degrees, counter-clockwise from three
                            // o'clock. Six slices of 60 make the full turn, so the count, the
                            // sweep and the colour table must change together. The arc is joined
                            // to the centre by a straight line.
                            slice.arcTo(QRectF(22, 22, 156, 156), i * 60, 60);
                            slice.closeSubpath();
                            pen.fill(slice, colors[i], false);
                        }
                        // Goes over the slices with the same radius of 78 as their arcs; the
                        // transparent fill leaves the colours visible. The small white disc then
                        // covers the point where the slices meet.
                        pen.circle({100, 100}, 78, Qt::transparent);
                        pen.circle({100, 100}, 14, Qt::white);
                    }};
    list << ClipArt{QStringLiteral("Kids"), QStringLiteral("Toy Train"), [](QPainter &p) {
                        Pen pen(p, kInk, 5);
                        pen.rect(QRectF(30, 70, 60, 70), QColor(230, 60, 60), 6);
                        pen.rect(QRectF(88, 100, 84, 40), QColor(60, 140, 230), 6);
                        pen.rect(QRectF(140, 70, 16, 30), kInk, 0, false);
                        // Painted after the cab, so the roof covers its top edge and overhangs it
                        // by 8 units on both sides.
                        pen.rect(QRectF(22, 60, 76, 14), kInk, 4, false);
                        pen.rect(QRectF(42, 84, 34, 26), QColor(200, 230, 250), 4);
                        // The literals must all be double, or the loop's list type could not be
                        // deduced. Wheels reach up to y 134, over the lower edge of the bodies at
                        // 140.
                        for (const double x : {52.0, 112.0, 150.0})
                            pen.circle({x, 150}, 16, QColor(250, 200, 40));
                        pen.circle({156, 52}, 10, QColor(220, 220, 230));
                        pen.circle({170, 34}, 14, QColor(220, 220, 230));
                    }};
    list << ClipArt{QStringLiteral("Kids"), QStringLiteral("Happy Sun"), [](QPainter &p) {
                        Pen pen(p, kInk, 5);
                        for (int i = 0; i < 12; ++i) {
                            // Twelve rays at 30 degree steps. They start at radius 62, outside the
                            // disc's 52, so a gap remains between ray and face.
                            const double a = i * M_PI / 6;
                            pen.line({100 + std::cos(a) * 62, 100 + std::sin(a) * 62},
                                     {100 + std::cos(a) * 88, 100 + std::sin(a) * 88}, 8, QColor(250, 170, 30));
                        }
                        pen.circle({100, 100}, 52, QColor(255, 215, 60));
                        pen.circle({82, 90}, 6, kInk, false);
                        pen.circle({118, 90}, 6, kInk, false);
                        QPainterPath smile;
                        smile.moveTo(78, 112);
                        smile.quadTo(100, 134, 122, 112);
                        pen.stroke(smile, 5);
                    }};
    list << ClipArt{QStringLiteral("Kids"), QStringLiteral("Playing Child"), [](QPainter &p) {
                        figure(p, {100, 118}, 0.9, {0, 150, 130, -150, -130, 30, 10, -30, -10}, QColor(60, 170, 90));
                        Pen pen(p, kInk, 4);
                        pen.circle({40, 40}, 14, QColor(240, 80, 90));
                        // Starts at the circle's lowest point, 40 + 14 = 54, so it must move if
                        // the radius changes.
                        pen.line({40, 54}, {60, 110}, 2);
                    }};
    return list;
}
