/*
 * Draws every catalogued background and clip-art as a PDF and stores it as a package in the folder
 * of its category. Both catalogues are first gathered into one list, so a single loop draws,
 * blanks the metadata, writes and counts. With a sheets folder, the same PDF bytes are rendered
 * back into pictures, collected by category and written as contact sheets once the loop is done.
 */
#include "ImageLibrary.h"

#include "DocElement.h"

#include "Backgrounds.h"
#include "ClipArt.h"
#include "ContactSheet.h"
#include "Drawing.h"
#include "MyImage.h"
#include "Packages.h"

#include <QDir>
#include <QMap>

#include <cstdio>

namespace ImageLibrary {
namespace {
const QString kExtension = QStringLiteral("qvximg");

// Three categories have folders of their own; the rest go below the clip-art folder, "Animals" to
// "Clipart.fld/Animals.fld".
QString folderFor(const QString &category)
{
    if (category == QLatin1String("Background_Background"))
        return QStringLiteral("Backgrounds.fld");
    if (category == QLatin1String("Background_Dark Layer"))
        return QStringLiteral("Dark Layers.fld");
    if (category == QLatin1String("Background_Light Layer"))
        return QStringLiteral("Light Layers.fld");
    return QStringLiteral("Clipart.fld/") + Packages::fileName(category) + QStringLiteral(".fld");
}

QImage rendered(const QByteArray &pdf, const QColor &ground)
{
    const auto image = MyImage::initWithData(pdf);
    // Data that gives no image yields a null picture, and its card is still added to the sheet.
    if (!image)
        return {};
    QImage picture(300, 300, QImage::Format_ARGB32_Premultiplied);
    picture.fill(ground);
    QPainter painter(&picture);
    image->drawInRect(painter, QRectF(0, 0, 300, 300), 1.0f);
    return picture;
}
} // namespace

QByteArray withoutMetadata(QByteArray pdf)
{
    // The program's own clean-up, as its clip-art import uses it.
    DocElement::parseImageData(pdf);
    return pdf;
}

int write(const QString &imagesFolder, const QString &sheetsFolder)
{
    struct Item {
        QString category, subCategory, title;
        std::function<void(QPainter &)> draw;
        double side;
    };
    QList<Item> items;
    for (const Background &b : BackgroundCatalogue::all())
        items.append({b.category, b.subCategory, b.title, b.draw, BackgroundCatalogue::kSide});
    // Clip-art has no sub-category; the empty string becomes an empty list in the metadata and a
    // caption without brackets.
    for (const ClipArt &c : ClipArtCatalogue::all())
        items.append({c.category, QString(), c.title, c.draw, ClipArtCatalogue::kSide});

    // Backgrounds.fld is not in this list: there a package is replaced only when one of the same
    // name is written, and the others stay.
    for (const QString &folder : {QStringLiteral("Dark Layers.fld"), QStringLiteral("Light Layers.fld"),
                                  QStringLiteral("Clipart.fld")})
        QDir(imagesFolder + QLatin1Char('/') + folder).removeRecursively();
    QMap<QString, QList<ContactSheet::Card>> sheets;
    int written = 0;
    for (const Item &item : items) {
        const QByteArray pdf = withoutMetadata(Drawing::pdf(QSizeF(item.side, item.side), item.draw));
        const QString folder = imagesFolder + QLatin1Char('/') + folderFor(item.category);
        const QString name = Packages::fileName(item.title);
        PackageInfo info = Packages::info(QStringLiteral("image"), {item.category},
                                          item.subCategory.isEmpty() ? QStringList() : QStringList{item.subCategory},
                                          item.title);
        info.fileName = name + QStringLiteral(".pdf");
        // A package that fails is reported and skipped: it is not counted and gets no card.
        if (!Packages::write(folder, name, kExtension, pdf, info)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(item.title));
            continue;
        }
        ++written;
        if (!sheetsFolder.isEmpty()) {
            // Light layers get a dark ground, against which pale drawing stands out.
            const bool light = item.category.endsWith(QLatin1String("Light Layer"));
            sheets[item.category].append({rendered(pdf, light ? QColor(90, 90, 110) : QColor(255, 255, 255)),
                                          item.title + (item.subCategory.isEmpty() ? QString() : QStringLiteral(" (") + item.subCategory + QLatin1Char(')'))});
        }
    }
    for (auto it = sheets.cbegin(); it != sheets.cend(); ++it)
        ContactSheet::write(sheetsFolder + QStringLiteral("/images-") + Packages::fileName(it.key()) + QStringLiteral(".png"),
                            it.key(), it.value());
    return written;
}
} // namespace ImageLibrary
