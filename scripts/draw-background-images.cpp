// Draws the built-in background images of the image library: for each of
// the three background kinds ("Background_Background", "Background_Dark
// Layer", "Background_Light Layer") a few images, each an image package
// "<name>.qvximg" holding the picture as "doc" and its metadata "info.xml",
// in resources/Data/Images/Backgrounds.fld. Run it again after a change of
// the looks below (from the project folder):
//
//   g++ -std=c++20 -fPIC scripts/draw-background-images.cpp -o /tmp/draw-background-images
//       $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/draw-background-images resources

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace {
// Paints a fixed table of backgrounds and stores each as its own package folder under the
// resources folder given on the command line. Each table row pairs its labels with a callback that
// calls one of the gradient or ring painters. For each row, main makes the folder, runs the
// callback on a cleared square image, saves the picture and then writes the metadata. The first
// failure ends the run with exit code 1, leaving packages already written in place.
constexpr int kSide = 400;

struct Background {
    // Used three times: as the package folder's name, as the FileName entry with ".png" added, and
    // as the English title. It must therefore be valid in a file path.
    QString name;
    QString category;
    QString subCategory;
    std::function<void(QPainter &)> draw;
};

void linear(QPainter &painter, const QColor &from, const QColor &to)
{
    // Runs corner to corner, so the colour changes diagonally from top left to bottom right.
    QLinearGradient gradient(0, 0, kSide, kSide);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(0, 0, kSide, kSide, gradient);
}

void radial(QPainter &painter, const QColor &inner, const QColor &outer)
{
    // The radius of 200 reaches the middle of each side. The corners lie about 283 from the centre
    // and are padded with the outer colour, so an outer alpha of 0 leaves them fully clear.
    QRadialGradient gradient(kSide / 2.0, kSide / 2.0, kSide / 2.0);
    gradient.setColorAt(0, inner);
    gradient.setColorAt(1, outer);
    painter.fillRect(0, 0, kSide, kSide, gradient);
}

void rings(QPainter &painter, const QColor &color)
{
    painter.setPen(QPen(color, 6));
    // Radii run 30, 66, 102 and so on up to 390. From 210 on a ring no longer fits the 400-wide
    // image, so at most its arcs in the corners show.
    for (int r = 30; r < kSide; r += 36)
        painter.drawEllipse(QPointF(kSide / 2.0, kSide / 2.0), r, r);
}

QString xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

bool writeInfo(const QString &path, const Background &background)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Declared after the file, so it is destroyed first and flushes its buffered text while the
    // file is still open.
    QTextStream out(&file);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        << "<plist version=\"1.0\">\n<dict>\n"
        << "\t<key>Categories</key>\n\t<array>\n\t\t<string>" << xmlEscaped(background.category)
        << "</string>\n\t</array>\n"
        << "\t<key>FileName</key>\n\t<string>" << xmlEscaped(background.name) << ".png</string>\n"
        << "\t<key>SubCategories</key>\n\t<array>\n\t\t<string>" << xmlEscaped(background.subCategory)
        << "</string>\n\t</array>\n"
        << "\t<key>Titles</key>\n\t<dict>\n\t\t<key>English</key>\n\t\t<string>" << xmlEscaped(background.name)
        << "</string>\n\t</dict>\n"
        << "\t<key>Type</key>\n\t<string>image</string>\n"
        << "</dict>\n</plist>\n";
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    // Removes the Qt options it recognises from argc and argv, so the check below counts what
    // remains.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 1;
    }
    const QString back = QStringLiteral("Background_Background");
    const QString dark = QStringLiteral("Background_Dark Layer");
    const QString light = QStringLiteral("Background_Light Layer");
    const QList<Background> backgrounds = {
        {"Dusk", back, "Gradients", [](QPainter &p) { linear(p, QColor(0x2b, 0x3a, 0x67), QColor(0xe0, 0x8e, 0x6d)); }},
        {"Sea", back, "Gradients", [](QPainter &p) { radial(p, QColor(0x9a, 0xd9, 0xea), QColor(0x1d, 0x4e, 0x89)); }},
        {"Meadow", back, "Gradients", [](QPainter &p) { linear(p, QColor(0xd8, 0xf3, 0xa0), QColor(0x3b, 0x7d, 0x3a)); }},
        {"Shade", dark, "Tints", [](QPainter &p) { radial(p, QColor(0, 0, 0, 40), QColor(0, 0, 0, 200)); }},
        {"Grooves", dark, "Patterns", [](QPainter &p) { rings(p, QColor(0, 0, 0, 90)); }},
        {"Glow", light, "Tints", [](QPainter &p) { radial(p, QColor(255, 255, 255, 210), QColor(255, 255, 255, 0)); }},
        {"Shine", light, "Patterns", [](QPainter &p) { rings(p, QColor(255, 255, 255, 110)); }},
    };
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("Data/Images/Backgrounds.fld"));
    for (const Background &background : backgrounds) {
        const QString package = QDir(folder).filePath(background.name + QStringLiteral(".qvximg"));
        if (!QDir().mkpath(package)) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(package));
            return 1;
        }
        QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, and the translucent tints and rings would let
        // them show through.
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            background.draw(painter);
        }
        // "doc" has no suffix to tell the format from, so PNG is named explicitly. The metadata is
        // written only once the picture is saved.
        if (!image.save(QDir(package).filePath(QStringLiteral("doc")), "PNG")
            || !writeInfo(QDir(package).filePath(QStringLiteral("info.xml")), background)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(package));
            return 1;
        }
    }
    return 0;
}
