// Draws the list-entry images of resources/Buttons: the label-item and layer
// entry faces (light and dark), the mark of a mixed check box (light and
// dark) and, from the shape icons of
// resources/ShapeIcons, the design-item entry icons "<name>_off" and
// "<name>_on" with the icon list "iconnames.xml". Run it again after a
// change of the shape icons or of the looks below (from the project folder):
//
//   g++ -std=c++20 -fPIC scripts/draw-button-images.cpp -o /tmp/draw-button-images
//       $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/draw-button-images resources

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>

namespace {
struct Face {
    QColor top;
    QColor bottom;
    QColor border;
};

const Face kLightOff{QColor(0xf6, 0xf6, 0xf6), QColor(0xdc, 0xdc, 0xdc), QColor(0xb0, 0xb0, 0xb0)};
const Face kDarkOff{QColor(0x4c, 0x4c, 0x4c), QColor(0x3a, 0x3a, 0x3a), QColor(0x62, 0x62, 0x62)};
const Face kOn{QColor(0xe3, 0x83, 0x22), QColor(0xc2, 0x62, 0x08), QColor(0x96, 0x4a, 0x03)};
const QColor kIconLit(0xf3, 0x97, 0x2c);

bool save(const QImage &image, const QString &path)
{
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// A rounded face with a top-to-bottom gradient and a one-point border, in
// points, at the scale.
QImage face(QSize size, qreal radius, const Face &colors, int scale)
{
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    const QRectF bounds = QRectF(QPointF(), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
    gradient.setColorAt(0, colors.top);
    gradient.setColorAt(1, colors.bottom);
    painter.setBrush(gradient);
    painter.setPen(QPen(colors.border, 1));
    painter.drawRoundedRect(bounds, radius, radius);
    // A soft light line under the top edge.
    painter.setPen(QPen(QColor(255, 255, 255, 70), 1));
    painter.drawLine(QPointF(bounds.left() + radius, bounds.top() + 1), QPointF(bounds.right() - radius, bounds.top() + 1));
    return image;
}

bool writeFaces(const QDir &out, const QString &name, QSize size, qreal radius, const Face &colors)
{
    return save(face(size, radius, colors, 1), out.filePath(name + ".png")) &&
           save(face(size, radius, colors, 2), out.filePath(name + "@2x.png"));
}

// The Background layer's face: the entry face with a small landscape picture
// at its left end, so the bottom layer reads apart from the others.
QImage backgroundFace(QSize size, const Face &colors, const QColor &glyph, int scale)
{
    QImage image = face(size, 4, colors, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    const QRectF frame(6.5, 6.5, 15, 11);
    painter.setPen(QPen(glyph, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame, 1.5, 1.5);
    QPainterPath hills;
    hills.moveTo(frame.left() + 1, frame.bottom() - 1);
    hills.lineTo(frame.left() + 6, frame.top() + 5);
    hills.lineTo(frame.left() + 9, frame.top() + 8);
    hills.lineTo(frame.left() + 11, frame.top() + 6);
    hills.lineTo(frame.right() - 1, frame.bottom() - 1);
    hills.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(glyph);
    painter.drawPath(hills);
    painter.drawEllipse(QPointF(frame.right() - 3.5, frame.top() + 3), 1.4, 1.4);
    return image;
}

bool writeBackgroundFaces(const QDir &out, const QString &name, const Face &colors, const QColor &glyph)
{
    const QSize size(140, 24);
    return save(backgroundFace(size, colors, glyph, 1), out.filePath(name + ".png")) &&
           save(backgroundFace(size, colors, glyph, 2), out.filePath(name + "@2x.png"));
}

// The shape icon on a 64-point tile: plain, or lit by an orange rounded
// backing when on.
QImage iconTile(const QImage &shape, bool on, int scale)
{
    const int side = 64 * scale;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF tile(0, 0, side, side);
    if (on) {
        const QRectF backing = tile.adjusted(2 * scale, 2 * scale, -2 * scale, -2 * scale);
        QColor fill = kIconLit;
        fill.setAlpha(70);
        painter.setBrush(fill);
        painter.setPen(QPen(kIconLit, 2 * scale));
        painter.drawRoundedRect(backing, 9 * scale, 9 * scale);
    }
    const QRectF iconRect = tile.adjusted(8 * scale, 8 * scale, -8 * scale, -8 * scale);
    painter.setOpacity(on ? 1.0 : 0.8);
    painter.drawImage(iconRect, shape);
    return image;
}

// The mark of a mixed check box: a short bar across the box, dark on the
// light box and light on the dark one.
QImage mixedLine(int scale, const QColor &ink = QColor(0x30, 0x30, 0x30))
{
    const int side = 16 * scale;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 2 * scale, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(4.5 * scale, side / 2.0), QPointF(side - 4.5 * scale, side / 2.0));
    return image;
}

QString xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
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
    const QDir shapes(resources.filePath("ShapeIcons"));
    if (!resources.mkpath("Buttons"))
        return 1;
    const QDir out(resources.filePath("Buttons"));

    bool ok = writeFaces(out, "2_Step_Top_Menu_Off", QSize(100, 22), 4, kLightOff) &&
              writeFaces(out, "2_Step_Top_Menu_Off_dark", QSize(100, 22), 4, kDarkOff) &&
              writeFaces(out, "2_Step_Top_Menu_On", QSize(100, 22), 4, kOn) &&
              writeFaces(out, "off_buttonL", QSize(140, 24), 4, kLightOff) &&
              writeFaces(out, "off_buttonL_dark", QSize(140, 24), 4, kDarkOff) &&
              writeFaces(out, "On_buttonL", QSize(140, 24), 4, kOn) &&
              writeBackgroundFaces(out, "off_backBtnL", kLightOff, QColor(0x6a, 0x6a, 0x6a)) &&
              writeBackgroundFaces(out, "off_backBtnL_dark", kDarkOff, QColor(0xb8, 0xb8, 0xb8)) &&
              writeBackgroundFaces(out, "on_backBtnL", kOn, QColor(0xff, 0xf4, 0xe6)) &&
              save(mixedLine(1), out.filePath("CheckBox_line.png")) &&
              save(mixedLine(2), out.filePath("CheckBox_line@2x.png")) &&
              save(mixedLine(1, Qt::white), out.filePath("CheckBox_line_dark.png")) &&
              save(mixedLine(2, Qt::white), out.filePath("CheckBox_line_dark@2x.png"));

    QString list;
    QTextStream xml(&list);
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<!-- The design-item entry icons: the icon name of a label shape to the\n"
           "     base name of its images <base>_off and <base>_on in Buttons. -->\n"
           "<plist version=\"1.0\">\n"
           "<dict>\n";
    const QStringList icons = shapes.entryList({"*.png"}, QDir::Files, QDir::Name);
    for (const QString &file : icons) {
        if (file.contains('@'))
            continue;
        const QString name = file.chopped(4);
        const QString base = "List_" + name;
        const QImage shape(shapes.filePath(name + "@2x.png"));
        if (shape.isNull()) {
            std::fprintf(stderr, "cannot read the shape icon %s\n", qPrintable(name));
            return 1;
        }
        for (const bool on : {false, true}) {
            const QString image = base + (on ? "_on" : "_off");
            ok = ok && save(iconTile(shape, on, 1), out.filePath(image + ".png")) &&
                 save(iconTile(shape, on, 2), out.filePath(image + "@2x.png"));
        }
        xml << "\t<key>" << xmlEscaped(name) << "</key>\n\t<string>" << xmlEscaped(base) << "</string>\n";
    }
    xml << "</dict>\n</plist>\n";
    QFile iconNames(resources.filePath("iconnames.xml"));
    if (!iconNames.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    iconNames.write(list.toUtf8());
    return ok ? 0 : 1;
}
