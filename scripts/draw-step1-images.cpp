// Draws the images of the template page: the card background and foreground
// of every project format into resources/Formats ("CD_BACK", "CD_FORE", ...),
// the page dots and arrows ("Dot-on", "Dot-off", "Dot-leftt-*",
// "Dot-right-*"), the busy image "spin" into resources/Buttons and the busy
// cursor "spinCursor" into resources/Cursors. Each comes in a light form
// "name" and a dark form "name_dark", at one and two pixels per point
// ("name@2x"). Run it again after a change of the looks below (from the
// project folder):
//
//   g++ -std=c++20 -fPIC scripts/draw-step1-images.cpp -o /tmp/draw-step1-images
//       $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/draw-step1-images resources

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {
struct Look {
    QColor caseFace;   // the plastic of a case
    QColor caseEdge;   // its outline
    QColor hinge;      // hinge and spine strips
    QColor slot;       // the well a label lies in
    QColor gloss;      // the sheen laid over a label
    QColor dot;        // a page dot at rest
    QColor dotOn;      // the dot of the page shown
    QColor spin;       // the busy wheel
};

const Look kLight{QColor(0xe9, 0xe9, 0xec), QColor(0x9a, 0x9a, 0xa2), QColor(0xc9, 0xc9, 0xd0), QColor(0xfb, 0xfb, 0xfb),
                  QColor(255, 255, 255, 70), QColor(0xb4, 0xb4, 0xb8), QColor(0xf0, 0x8a, 0x24), QColor(0x30, 0x30, 0x34)};
const Look kDark{QColor(0x3a, 0x3a, 0x40), QColor(0x6c, 0x6c, 0x76), QColor(0x4c, 0x4c, 0x55), QColor(0x26, 0x26, 0x2a),
                 QColor(255, 255, 255, 40), QColor(0x6a, 0x6a, 0x70), QColor(0xf0, 0x8a, 0x24), QColor(0xe0, 0xe0, 0xe4)};

using Drawing = std::function<void(QPainter &, const Look &)>;

QImage render(const QSize &size, int scale, const Look &look, const Drawing &draw)
{
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, look);
    return image;
}

bool writeAll(const QDir &out, const QString &name, const QSize &size, const Drawing &draw)
{
    for (const bool dark : {false, true}) {
        const QString base = dark ? name + "_dark" : name;
        const Look &look = dark ? kDark : kLight;
        for (const int scale : {1, 2}) {
            const QString file = out.filePath(base + (scale == 2 ? "@2x.png" : ".png"));
            if (!render(size, scale, look, draw).save(file)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return false;
            }
        }
    }
    return true;
}

// One project format's card: its size in points, the well its label preview
// is inset into (left, top, right and bottom margins, in points from the
// image's edges), and how the case looks.
struct Card {
    QString back;
    QSize size;
    QMarginsF well;
    bool disc;     // a round label in the well
    bool spine;    // a hinge strip on the left
    QColor band;   // a coloured top band (invalid: none)
};

void drawBack(QPainter &painter, const Look &look, const Card &card)
{
    const QRectF box(0.5, 0.5, card.size.width() - 1, card.size.height() - 1);
    QLinearGradient face(box.topLeft(), box.bottomLeft());
    face.setColorAt(0, look.caseFace.lighter(104));
    face.setColorAt(1, look.caseFace.darker(106));
    painter.setPen(QPen(look.caseEdge, 1));
    painter.setBrush(face);
    painter.drawRoundedRect(box, 4, 4);
    if (card.spine) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(look.hinge);
        painter.drawRect(QRectF(2, 2, std::max(2.0, card.well.left() - 4), card.size.height() - 4));
    }
    if (card.band.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(card.band);
        painter.drawRect(QRectF(1, 1, card.size.width() - 2, std::max(3.0, card.well.top() - 2)));
    }
    const QRectF well = QRectF(QPointF(0, 0), QSizeF(card.size)).marginsRemoved(card.well);
    painter.setPen(QPen(look.caseEdge, 0.8));
    painter.setBrush(look.slot);
    if (card.disc)
        painter.drawEllipse(well.adjusted(1, 1, -1, -1));
    else
        painter.drawRect(well);
}

void drawFore(QPainter &painter, const Look &look, const Card &card)
{
    const QRectF well = QRectF(QPointF(0, 0), QSizeF(card.size)).marginsRemoved(card.well);
    // A sheen over the upper left of the well, as on a clear case front.
    QPainterPath sheen;
    sheen.moveTo(well.topLeft());
    sheen.lineTo(well.left() + well.width() * 0.55, well.top());
    sheen.lineTo(well.left(), well.top() + well.height() * 0.45);
    sheen.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.gloss);
    painter.drawPath(sheen);
    QColor rim = look.caseEdge;
    rim.setAlpha(160);
    painter.setPen(QPen(rim, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(well.adjusted(0.5, 0.5, -0.5, -0.5));
}

// A page dot; the arrows point left or right.
Drawing dot(bool on)
{
    return [on](QPainter &painter, const Look &look) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(on ? look.dotOn : look.dot);
        painter.drawEllipse(QPointF(16, 12), on ? 5 : 4, on ? 5 : 4);
    };
}

Drawing arrow(bool on, bool left)
{
    return [on, left](QPainter &painter, const Look &look) {
        QPainterPath path;
        const double tip = left ? 11 : 21, back = left ? 19 : 13;
        path.moveTo(back, 6);
        path.lineTo(tip, 12);
        path.lineTo(back, 18);
        painter.setPen(QPen(on ? look.dotOn : look.dot, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    };
}

// Eight spokes, each lighter than the one before, so that the image turned
// by 45 degrees steps round.
void spokes(QPainter &painter, const QPointF &centre, double inner, double outer, double width, const QColor &color)
{
    for (int i = 0; i < 8; ++i) {
        QColor c = color;
        c.setAlphaF(1.0 - i * 0.11);
        painter.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
        const double a = -M_PI / 2 - i * M_PI / 4;
        painter.drawLine(centre + QPointF(std::cos(a), std::sin(a)) * inner,
                         centre + QPointF(std::cos(a), std::sin(a)) * outer);
    }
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
    if (!resources.mkpath("Buttons") || !resources.mkpath("Formats") || !resources.mkpath("Cursors"))
        return 1;
    const QDir buttons(resources.filePath("Buttons"));
    const QDir formats(resources.filePath("Formats"));
    const QDir cursors(resources.filePath("Cursors"));

    // The wells of the first six follow the template page's inset table.
    const QColor none;
    const Card cards[] = {
        {"CD_BACK", {128, 120}, {14, 4, 5, 8}, true, true, none},
        {"CD_JEWEL BOX_BACK", {140, 124}, {14, 7, 8, 9}, true, true, none},
        {"CD_business_card_BACK", {130, 80}, {1, 3, 5, 5}, false, false, none},
        {"DVD_BACK", {96, 134}, {2, 3, 6, 8}, false, false, none},
        {"DVD_JEWEL BOX_BACK", {110, 134}, {11, 4, 7, 9}, false, true, none},
        {"blu-ray_BACK", {100, 134}, {2, 14, 8, 10}, false, false, QColor(0x1d, 0x6f, 0xc9)},
        {"CD_slim_BACK", {124, 118}, {0, 0, 0, 0}, true, false, none},
        {"DVD_slim_BACK", {92, 130}, {0, 0, 0, 0}, false, false, none},
        {"Envelope_BACK", {124, 124}, {0, 0, 0, 0}, false, false, none},
        {"Card_sleeve_BACK", {124, 124}, {0, 0, 0, 0}, false, false, none},
        {"Mini_disc_BACK", {100, 100}, {0, 0, 0, 0}, true, false, none},
        {"LightScribe_BACK", {120, 120}, {0, 0, 0, 0}, true, false, none},
        {"LabelFlash_BACK", {120, 120}, {0, 0, 0, 0}, true, false, none},
        {"VHS_BACK", {84, 140}, {0, 0, 0, 0}, false, false, none},
        {"Labels_BACK", {110, 134}, {0, 0, 0, 0}, false, false, none},
    };
    bool ok = true;
    for (const Card &card : cards) {
        QString fore = card.back;
        fore.replace("_BACK", "_FORE");
        ok = ok && writeAll(formats, card.back, card.size, [card](QPainter &p, const Look &l) { drawBack(p, l, card); });
        ok = ok && writeAll(formats, fore, card.size, [card](QPainter &p, const Look &l) { drawFore(p, l, card); });
    }
    ok = ok && writeAll(buttons, "Dot-off", {32, 24}, dot(false)) && writeAll(buttons, "Dot-on", {32, 24}, dot(true));
    ok = ok && writeAll(buttons, "Dot-leftt-off", {32, 24}, arrow(false, true)) &&
         writeAll(buttons, "Dot-leftt-on", {32, 24}, arrow(true, true));
    ok = ok && writeAll(buttons, "Dot-right-off", {32, 24}, arrow(false, false)) &&
         writeAll(buttons, "Dot-right-on", {32, 24}, arrow(true, false));
    ok = ok && writeAll(buttons, "spin", {200, 200}, [](QPainter &p, const Look &l) {
        spokes(p, QPointF(100, 100), 34, 70, 16, l.spin);
    });
    // The cursor's hot spot is the wheel's centre (15, 13).
    ok = ok && writeAll(cursors, "spinCursor", {32, 32}, [](QPainter &p, const Look &l) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(QPointF(15, 13), 12.5, 12.5);
        spokes(p, QPointF(15, 13), 4, 11, 3, l.spin.value() > 128 ? QColor(0x30, 0x30, 0x34) : l.spin);
    });
    return ok ? 0 : 1;
}
