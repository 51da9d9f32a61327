// Draws the images of the skinned controls into resources/Buttons, each in a
// light form "name" and a dark form "name_dark", at one and two pixels per
// point ("name@2x"): the slider ("knobImage", "backImage"), the stepper
// ("MinusOn", "MinusOff", "PlusOn", "PlusOff"), the rotation dial
// ("Rotate_circle", "Rotate_Arrow"), the colour-list stepper
// ("Color_choose_button" and its four arrows) and the twenty pieces of the
// image-skinned scroller. Run it again after a change of the looks below
// (from the project folder):
//
//   g++ -std=c++20 -fPIC scripts/draw-control-images.cpp -o /tmp/draw-control-images
//       $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/draw-control-images resources

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {
// The colours of one appearance.
struct Look {
    QColor face;        // a raised face at rest
    QColor faceBottom;  // the lower end of its gradient
    QColor pressed;     // a face held down
    QColor border;
    QColor glyph;       // arrows, signs
    QColor glyphOn;     // arrows, signs while pressed
    QColor track;       // a sunken track
    QColor trackBorder;
    QColor knob;        // scroller knobs
};

const Look kLight{QColor(0xf4, 0xf4, 0xf4), QColor(0xdd, 0xdd, 0xdd), QColor(0xc4, 0xc4, 0xc4), QColor(0xa6, 0xa6, 0xa6),
                  QColor(0x55, 0x55, 0x55), QColor(0xe3, 0x83, 0x22), QColor(0xd6, 0xd6, 0xd6), QColor(0xbc, 0xbc, 0xbc),
                  QColor(0x8c, 0x8c, 0x8c)};
const Look kDark{QColor(0x50, 0x50, 0x50), QColor(0x3e, 0x3e, 0x3e), QColor(0x2c, 0x2c, 0x2c), QColor(0x20, 0x20, 0x20),
                 QColor(0xc8, 0xc8, 0xc8), QColor(0xf3, 0x97, 0x2c), QColor(0x26, 0x26, 0x26), QColor(0x1a, 0x1a, 0x1a),
                 QColor(0xa0, 0xa0, 0xa0)};
// The accent of a knob or arrow that is lit.
const QColor kAccent(0xe3, 0x83, 0x22);

using Drawing = std::function<void(QPainter &, const Look &)>;

bool g_ok = true;

void save(const QImage &image, const QString &path)
{
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        g_ok = false;
    }
}

QImage render(QSize points, int scale, const Look &look, const Drawing &draw)
{
    QImage image(points * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    draw(painter, look);
    return image;
}

// Writes the light and dark forms at both scales.
void write(const QDir &out, const QString &name, QSize points, const Drawing &draw)
{
    for (const int scale : {1, 2}) {
        const QString suffix = scale == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png");
        save(render(points, scale, kLight, draw), out.filePath(name + suffix));
        save(render(points, scale, kDark, draw), out.filePath(name + QStringLiteral("_dark") + suffix));
    }
}

// Cuts a picture of a whole part into its start, middle and end pieces along
// the axis: the ends cap points long, the middle one point, to be stretched.
void writeThreePieces(const QDir &out, const QStringList &names, bool vertical, QSize whole, int cap,
                      const Drawing &draw)
{
    for (const int scale : {1, 2}) {
        const QString suffix = scale == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png");
        for (const bool dark : {false, true}) {
            const QImage image = render(whole, scale, dark ? kDark : kLight, draw);
            const int length = (vertical ? whole.height() : whole.width()) * scale;
            const int c = cap * scale;
            const int starts[3] = {0, c, length - c};
            const int lengths[3] = {c, scale, c};
            for (int piece = 0; piece < 3; ++piece) {
                const QRect cut = vertical ? QRect(0, starts[piece], image.width(), lengths[piece])
                                           : QRect(starts[piece], 0, lengths[piece], image.height());
                save(image.copy(cut), out.filePath(names.at(piece) + (dark ? QStringLiteral("_dark") : QString()) + suffix));
            }
        }
    }
}

QPainterPath triangle(QPointF tip, qreal width, qreal height, qreal angleDegrees)
{
    // An arrow pointing up with its tip at the origin, turned and moved.
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(width / 2, height);
    path.lineTo(-width / 2, height);
    path.closeSubpath();
    QTransform turn;
    turn.translate(tip.x(), tip.y());
    turn.rotate(angleDegrees);
    return turn.map(path);
}

void raisedFace(QPainter &painter, const QRectF &rect, qreal radius, const Look &look, bool pressed)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, pressed ? look.pressed : look.face);
    gradient.setColorAt(1, pressed ? look.pressed : look.faceBottom);
    painter.setBrush(gradient);
    painter.setPen(QPen(look.border, 1));
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// --- slider ---------------------------------------------------------------

void drawSliderBar(QPainter &painter, const Look &look)
{
    painter.setBrush(look.track);
    painter.setPen(QPen(look.trackBorder, 1));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 119, 4), 2, 2);
}

void drawSliderKnob(QPainter &painter, const Look &look)
{
    QRadialGradient gradient(QPointF(6, 5), 8);
    gradient.setColorAt(0, look.face.lighter(108));
    gradient.setColorAt(1, look.faceBottom);
    painter.setBrush(gradient);
    painter.setPen(QPen(look.border, 1));
    painter.drawEllipse(QRectF(1, 1, 12, 12));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kAccent);
    painter.drawEllipse(QPointF(7, 7), 1.6, 1.6);
}

// --- stepper --------------------------------------------------------------

// Half of a stepper 15 x 11: the plus half rounded at its top, the minus half
// at its bottom.
Drawing stepperHalf(bool plus, bool pressed)
{
    return [plus, pressed](QPainter &painter, const Look &look) {
        const QRectF face = plus ? QRectF(0, 0, 15, 14) : QRectF(0, -3, 15, 14);
        painter.save();
        painter.setClipRect(QRectF(0, 0, 15, 11));
        raisedFace(painter, face, 3, look, pressed);
        painter.restore();
        painter.setPen(QPen(plus ? look.border : QColor(look.border.red(), look.border.green(), look.border.blue(), 90), 1));
        if (!plus)
            painter.drawLine(QPointF(1, 0.5), QPointF(14, 0.5));
        painter.setPen(QPen(pressed ? look.glyphOn : look.glyph, 1.5, Qt::SolidLine, Qt::RoundCap));
        const QPointF centre(7.5, plus ? 6 : 5);
        painter.drawLine(centre - QPointF(3, 0), centre + QPointF(3, 0));
        if (plus)
            painter.drawLine(centre - QPointF(0, 3), centre + QPointF(0, 3));
    };
}

// --- rotation dial ------------------------------------------------------

void drawDial(QPainter &painter, const Look &look)
{
    const QPointF centre(20, 20);
    QRadialGradient gradient(QPointF(16, 14), 24);
    gradient.setColorAt(0, look.face.lighter(104));
    gradient.setColorAt(1, look.faceBottom);
    painter.setBrush(gradient);
    painter.setPen(QPen(look.border, 1));
    painter.drawEllipse(centre, 19.5, 19.5);
    painter.setBrush(look.track);
    painter.setPen(QPen(look.trackBorder, 1));
    painter.drawEllipse(centre, 13, 13);
    painter.setPen(QPen(look.glyph, 1, Qt::SolidLine, Qt::RoundCap));
    for (int tick = 0; tick < 12; ++tick) {
        const qreal angle = tick * M_PI / 6;
        const qreal inner = tick % 3 == 0 ? 15 : 16.5;
        painter.drawLine(centre + QPointF(std::sin(angle), -std::cos(angle)) * inner,
                         centre + QPointF(std::sin(angle), -std::cos(angle)) * 18);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.trackBorder);
    painter.drawEllipse(centre, 1.5, 1.5);
}

void drawDialArrow(QPainter &painter, const Look &)
{
    // Points away from the centre when the knob sits at the top of the dial.
    painter.setPen(QPen(kAccent.darker(140), 0.8));
    painter.setBrush(kAccent);
    painter.drawPath(triangle(QPointF(4.5, 0.8), 7.4, 7.4, 0));
}

// --- colour-list stepper --------------------------------------------------

void drawColorChooseButton(QPainter &painter, const Look &look)
{
    raisedFace(painter, QRectF(0, 0, 13, 17), 4, look, false);
}

Drawing colorChooseArrow(bool down, bool on)
{
    return [down, on](QPainter &painter, const Look &look) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(on ? look.glyphOn : look.glyph);
        painter.drawPath(down ? triangle(QPointF(3.5, 4), 7, 4, 180) : triangle(QPointF(3.5, 0), 7, 4, 0));
    };
}

// --- image-skinned scroller ----------------------------------------------

constexpr int kScrollerWidth = 15;
constexpr int kKnobWidth = 11;
constexpr int kCap = 7;

Drawing scrollerTrack(bool vertical)
{
    return [vertical](QPainter &painter, const Look &look) {
        const QRectF whole = vertical ? QRectF(0, 0, kScrollerWidth, 2 * kCap + 1)
                                      : QRectF(0, 0, 2 * kCap + 1, kScrollerWidth);
        painter.setBrush(look.track);
        painter.setPen(QPen(look.trackBorder, 1));
        painter.drawRoundedRect(whole.adjusted(1.5, 1.5, -1.5, -1.5), 5.5, 5.5);
    };
}

Drawing scrollerKnob(bool vertical)
{
    return [vertical](QPainter &painter, const Look &look) {
        const QRectF whole = vertical ? QRectF(0, 0, kKnobWidth, 2 * kCap + 1) : QRectF(0, 0, 2 * kCap + 1, kKnobWidth);
        QLinearGradient gradient(whole.topLeft(), vertical ? whole.topRight() : whole.bottomLeft());
        gradient.setColorAt(0, look.knob.lighter(115));
        gradient.setColorAt(1, look.knob);
        painter.setBrush(gradient);
        painter.setPen(QPen(look.knob.darker(130), 1));
        painter.drawRoundedRect(whole.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    };
}

// An arrow button 15 x 15; the arrow points the way its button scrolls:
// towards the start (up, left) or towards the end (down, right).
Drawing scrollerArrow(bool vertical, bool towardsEnd, bool pressed)
{
    return [=](QPainter &painter, const Look &look) {
        raisedFace(painter, QRectF(0, 0, kScrollerWidth, kScrollerWidth), 3, look, pressed);
        const qreal angle = vertical ? (towardsEnd ? 180 : 0) : (towardsEnd ? 90 : 270);
        const QPointF centre(7.5, 7.5);
        QTransform turn;
        turn.translate(centre.x(), centre.y());
        turn.rotate(angle);
        painter.setPen(Qt::NoPen);
        painter.setBrush(pressed ? look.glyphOn : look.glyph);
        painter.drawPath(turn.map(triangle(QPointF(0, -2.5), 7, 5, 0)));
    };
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RESOURCE-FOLDER\n", argv[0]);
        return 2;
    }
    const QDir resources(QString::fromLocal8Bit(argv[1]));
    if (!resources.mkpath("Buttons"))
        return 1;
    const QDir out(resources.filePath("Buttons"));

    write(out, "backImage", QSize(120, 5), drawSliderBar);
    write(out, "knobImage", QSize(14, 14), drawSliderKnob);
    write(out, "PlusOff", QSize(15, 11), stepperHalf(true, false));
    write(out, "PlusOn", QSize(15, 11), stepperHalf(true, true));
    write(out, "MinusOff", QSize(15, 11), stepperHalf(false, false));
    write(out, "MinusOn", QSize(15, 11), stepperHalf(false, true));
    write(out, "Rotate_circle", QSize(40, 40), drawDial);
    write(out, "Rotate_Arrow", QSize(9, 9), drawDialArrow);

    write(out, "Color_choose_button", QSize(13, 17), drawColorChooseButton);
    write(out, "Color_choose_button_arrow_off", QSize(7, 4), colorChooseArrow(false, false));
    write(out, "Color_choose_button_arrow_on", QSize(7, 4), colorChooseArrow(false, true));
    write(out, "Color_choose_button_arrow_off_down", QSize(7, 4), colorChooseArrow(true, false));
    write(out, "Color_choose_button_arrow_on_down", QSize(7, 4), colorChooseArrow(true, true));

    writeThreePieces(out, {"srcl_top", "scrl_mid", "scrl_bot"}, true, QSize(kScrollerWidth, 2 * kCap + 1), kCap,
                     scrollerTrack(true));
    writeThreePieces(out, {"up_round_side", "middle_round_side", "down_round_side"}, false,
                     QSize(2 * kCap + 1, kScrollerWidth), kCap, scrollerTrack(false));
    writeThreePieces(out, {"knob_top", "knob_mid", "knob_bot"}, true, QSize(kKnobWidth, 2 * kCap + 1), kCap,
                     scrollerKnob(true));
    writeThreePieces(out, {"down_slider_part", "middle_slider_part", "up_slider_part"}, false,
                     QSize(2 * kCap + 1, kKnobWidth), kCap, scrollerKnob(false));
    // The decrement arrow scrolls towards the start, the increment arrow
    // towards the end.
    const QSize arrow(kScrollerWidth, kScrollerWidth);
    write(out, "btn_down", arrow, scrollerArrow(true, false, false));
    write(out, "btn_down_on", arrow, scrollerArrow(true, false, true));
    write(out, "btn_up", arrow, scrollerArrow(true, true, false));
    write(out, "btn_up_on", arrow, scrollerArrow(true, true, true));
    write(out, "off_pointer_up", arrow, scrollerArrow(false, false, false));
    write(out, "on_pointer_up", arrow, scrollerArrow(false, false, true));
    write(out, "off_pointer_down", arrow, scrollerArrow(false, true, false));
    write(out, "on_pointer_down", arrow, scrollerArrow(false, true, true));
    return g_ok ? 0 : 1;
}
