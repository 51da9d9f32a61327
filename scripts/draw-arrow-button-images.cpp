// Draws the arrow images of resources/Buttons, each in a light form and a
// dark one ("<name>_dark"), at one and two times the scale: the list arrow
// beside a chooser's owner button ("List_Arrow_Off", "List_Arrow_On" while
// the owner is on, "List_Arrow_Over" while its chooser is open). The
// stepper's images are drawn by draw-control-images.cpp. Run it again after a change of the looks below (from the project
// folder):
//
//   g++ -std=c++20 -fPIC scripts/draw-arrow-button-images.cpp -o /tmp/draw-arrow-button-images
//       $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/draw-arrow-button-images resources

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {
struct Look {
    QColor faceTop;
    QColor faceBottom;
    QColor border;
    QColor ink; // an arrow at rest
};

const Look kLight{QColor(0xf6, 0xf6, 0xf6), QColor(0xdc, 0xdc, 0xdc), QColor(0xb0, 0xb0, 0xb0), QColor(0x5a, 0x5a, 0x5a)};
const Look kDark{QColor(0x4c, 0x4c, 0x4c), QColor(0x3a, 0x3a, 0x3a), QColor(0x62, 0x62, 0x62), QColor(0xd0, 0xd0, 0xd0)};
// The program's orange: an arrow that is lit.
const QColor kLit(0xf0, 0x8a, 0x24);

using Drawing = std::function<void(QPainter &, const Look &)>;

bool save(const QImage &image, const QString &path)
{
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

QImage render(QSize size, int scale, const Look &look, const Drawing &draw)
{
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    draw(painter, look);
    return image;
}

// The image and its "@2x" form, light as "name" and dark as "name_dark".
bool write(const QDir &out, const QString &name, QSize size, const Drawing &draw)
{
    bool ok = true;
    for (const bool dark : {false, true}) {
        const QString base = dark ? name + "_dark" : name;
        const Look &look = dark ? kDark : kLight;
        ok = ok && save(render(size, 1, look, draw), out.filePath(base + ".png")) &&
             save(render(size, 2, look, draw), out.filePath(base + "@2x.png"));
    }
    return ok;
}

// A filled triangle with slightly rounded corners, pointing up or down,
// inside the rectangle.
void triangle(QPainter &painter, const QRectF &box, bool up, const QColor &color)
{
    QPainterPath path;
    if (up) {
        path.moveTo(box.left(), box.bottom());
        path.lineTo(box.center().x(), box.top());
        path.lineTo(box.right(), box.bottom());
    } else {
        path.moveTo(box.left(), box.top());
        path.lineTo(box.center().x(), box.bottom());
        path.lineTo(box.right(), box.top());
    }
    path.closeSubpath();
    painter.setPen(QPen(color, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(color);
    painter.drawPath(path);
}

// The list arrow: 14 points square, a small triangle in the middle.
Drawing listArrow(bool lit, bool up)
{
    return [lit, up](QPainter &painter, const Look &look) {
        triangle(painter, QRectF(3.5, 5, 7, 4), up, lit ? kLit : look.ink);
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
    const QSize arrow(14, 14);
    const bool ok = write(out, "List_Arrow_Off", arrow, listArrow(false, false)) &&
                    write(out, "List_Arrow_On", arrow, listArrow(true, false)) &&
                    write(out, "List_Arrow_Over", arrow, listArrow(true, true));
    return ok ? 0 : 1;
}
