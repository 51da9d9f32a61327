// Draws the drawing-tool cursors of resources/Cursors: the shape and path
// crosshair ("Poligon", hot spot 10, 10), the same closing a path
// ("Poligon_close"), the pen ("Pen", hot spot at the nib, 1, 19) and the
// pen's path-point variants. Run it again after a change of the looks below
// (from the project folder):
//
//   g++ -std=c++20 -fPIC scripts/draw-tool-cursors.cpp -o /tmp/draw-tool-cursors
//       $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/draw-tool-cursors resources

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {
constexpr int kSize = 21;

// Black strokes with a white halo, so the cursor shows on any backdrop.
void haloStroke(QPainter &painter, const QPainterPath &path, double width = 1.2)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, width + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
}

QPainterPath crosshair()
{
    QPainterPath path;
    path.moveTo(10.5, 2);
    path.lineTo(10.5, 8);
    path.moveTo(10.5, 13);
    path.lineTo(10.5, 19);
    path.moveTo(2, 10.5);
    path.lineTo(8, 10.5);
    path.moveTo(13, 10.5);
    path.lineTo(19, 10.5);
    return path;
}

// A pen nib whose tip is at (1, 19).
QPainterPath pen()
{
    QPainterPath path;
    path.moveTo(1.5, 19.5);
    path.lineTo(3.5, 12.5);
    path.lineTo(10.5, 5.5);
    path.lineTo(15.5, 10.5);
    path.lineTo(8.5, 17.5);
    path.closeSubpath();
    path.moveTo(1.5, 19.5);
    path.lineTo(6.5, 14.5);
    path.moveTo(10.5, 5.5);
    path.lineTo(13, 3);
    path.lineTo(18, 8);
    path.lineTo(15.5, 10.5);
    return path;
}

bool draw(const QString &folder, const char *name, const std::function<void(QPainter &)> &paint)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter);
    }
    const QString path = folder + QStringLiteral("/Cursors/") + QString::fromLatin1(name) + QStringLiteral(".png");
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// The pen with a small sign at its top right.
std::function<void(QPainter &)> penWith(const QPainterPath &sign)
{
    return [sign](QPainter &painter) {
        haloStroke(painter, pen(), 1.0);
        haloStroke(painter, sign, 1.2);
    };
}

QPainterPath plus()
{
    QPainterPath path;
    path.moveTo(17.5, 14);
    path.lineTo(17.5, 20);
    path.moveTo(14.5, 17);
    path.lineTo(20.5, 17);
    return path;
}

QPainterPath minus()
{
    QPainterPath path;
    path.moveTo(14.5, 17);
    path.lineTo(20.5, 17);
    return path;
}

QPainterPath corner()
{
    QPainterPath path;
    path.moveTo(14, 20);
    path.lineTo(17.5, 14);
    path.lineTo(21, 20);
    return path;
}

QPainterPath curve()
{
    QPainterPath path;
    path.moveTo(14, 20);
    path.quadTo(17.5, 11, 21, 20);
    return path;
}

QPainterPath star()
{
    QPainterPath path;
    path.moveTo(17.5, 13.5);
    path.lineTo(17.5, 20.5);
    path.moveTo(14.5, 15);
    path.lineTo(20.5, 19);
    path.moveTo(14.5, 19);
    path.lineTo(20.5, 15);
    return path;
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s RESOURCE-FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    ok &= draw(folder, "Poligon", [](QPainter &painter) { haloStroke(painter, crosshair()); });
    ok &= draw(folder, "Poligon_close", [](QPainter &painter) {
        haloStroke(painter, crosshair());
        QPainterPath ring;
        ring.addEllipse(QPointF(15.5, 15.5), 3, 3);
        haloStroke(painter, ring);
    });
    ok &= draw(folder, "Pen", penWith(QPainterPath()));
    ok &= draw(folder, "Insert Anchor Point", penWith(plus()));
    ok &= draw(folder, "Delete Anchor Point", penWith(minus()));
    ok &= draw(folder, "Start a New Path", penWith(star()));
    ok &= draw(folder, "Convert Anchor Point", penWith(corner() + curve()));
    ok &= draw(folder, "Convert Anchor Point to Coner", penWith(corner()));
    ok &= draw(folder, "Convert Anchor Point to Curve", penWith(curve()));
    return ok ? 0 : 1;
}
