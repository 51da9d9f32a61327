#pragma once

#include "PlistValue.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QMap>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

// Packages, library trees and oracles shared by the library tests.
namespace LibraryFixture {
// A picture of the size in pixels (72 dpi) filled with the colour.
QImage picture(const QSize &size, const QColor &color);
// JPEG 2000 and PNG data of such a picture.
QByteArray jp2Bytes(const QSize &size, const QColor &color);
QByteArray pngBytes(const QSize &size, const QColor &color);
// XML property-list data of a dictionary.
QByteArray xmlPlist(const PlistDictionary &dict);
// The metadata of a package: categories, sub-categories, design-element
// names, the English title and the type (empty lists and texts left out).
PlistDictionary info(const QStringList &categories, const QStringList &subCategories, const QStringList &de,
                     const QString &title, const QString &type = QString());
// Writes a file, making its folder; fails the test on failure.
void writeFile(const QString &path, const QByteArray &data);
// Makes a package folder with the entries (name to bytes; a name ending in
// "/" is a folder).
void makePackage(const QString &path, const QMap<QString, QByteArray> &entries);

// The document data of a template (a binary property list holding
// "DocElement"): one design item per label shape named, in that order, each
// covered on its layer 0 by a frame of its colour and, when layerTwo is
// valid, on its layer 2 by a frame of that colour.
QByteArray templateData(const QList<std::pair<QString, QColor>> &items, const QColor &layerTwo = QColor());
// The frames copy data of a shape: one frame of the colour over the rect.
QByteArray shapeData(const QRectF &rect, const QColor &color);
// The colour of the pixel, alpha dropped; "transparent" pixels read black.
QColor colourAt(const QImage &image, const QPoint &point);
// Whether two colours differ by at most the tolerance in every channel.
bool near(const QColor &a, const QColor &b, int tolerance = 12);

// Python's plistlib reads the file: its JSON rendering (dictionary keys
// sorted), or empty when plistlib refuses it.
QByteArray plistlibJson(const QString &path);
// opj_decompress decodes the JPEG 2000 data; the picture it wrote, null
// when it failed.
QImage opjDecoded(const QByteArray &data);

// The program's own resource files of those names (the catalogues, the
// category lists), to be given to PrivateResources.
QMap<QString, QByteArray> programResources(const QStringList &names);

// The program's resources point at a folder of the test's own while it
// lives, with the files given (name to bytes).
class PrivateResources {
public:
    explicit PrivateResources(const QMap<QString, QByteArray> &files = {});
    ~PrivateResources();
    PrivateResources(const PrivateResources &) = delete;
    PrivateResources &operator=(const PrivateResources &) = delete;
    QString folder() const { return m_folder; }

private:
    QString m_folder;
    QByteArray m_previous;
};

// The user's data folder, emptied, for a test.
QString freshDataFolder();

// Processes events until done says yes or the seconds pass.
bool processEventsUntil(const std::function<bool()> &done, double seconds);
} // namespace LibraryFixture
