// Builds our own library into the resource folder:
//
//   tessaly-library-maker RESOURCES [--sheets FOLDER] [images] [shapes] [templates] [hover] [previews]
//
// With no part named, every part is built. --sheets writes contact sheets
// (PNG) of what was built into FOLDER, for looking it over.
#include "ImageLibrary.h"
#include "LibraryFactory.h"
#include "Previews.h"
#include "ShapeLibrary.h"
#include "TemplateLibrary.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("TESSALY_RESOURCES", argc > 1 ? QByteArray(argv[1]) : QByteArray());
    QGuiApplication app(argc, argv);
    LibraryFactory::install();
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: tessaly-library-maker RESOURCES [--sheets FOLDER] [images] [shapes] [templates] [hover] [previews]\n");
        return 2;
    }
    const QString resources = args.takeFirst();
    QString sheets;
    if (const qsizetype at = args.indexOf(QStringLiteral("--sheets")); at >= 0 && at + 1 < args.size()) {
        sheets = args.at(at + 1);
        args.remove(at, 2);
    }
    const auto wanted = [&args](const char *part) { return args.isEmpty() || args.contains(QLatin1String(part)); };
    const QString data = resources + QStringLiteral("/Data");
    if (wanted("images"))
        std::printf("images: %d\n", ImageLibrary::write(data + QStringLiteral("/Images"), sheets));
    if (wanted("shapes"))
        std::printf("shapes: %d\n", ShapeLibrary::write(data + QStringLiteral("/Shapes"), sheets));
    if (wanted("templates"))
        std::printf("templates: %d\n", TemplateLibrary::write(resources, sheets));
    if (wanted("hover"))
        std::printf("hover images: %d\n", TemplateLibrary::writeHoverImages(resources));
    // Last: the previews show what the parts above wrote.
    if (wanted("previews"))
        std::printf("packages with previews: %d\n", Previews::write(resources));
    return 0;
}
