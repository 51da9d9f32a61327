#pragma once

#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>

class DesignItem;
class QMimeData;

// What the canvas takes from a drag: images dragged out of the image
// library (a path under "MYImageItemDragtype", or "MYImageItemDragtype2")
// and image files from the file manager. PDF data and colours are accepted
// and change nothing; a drag of nothing else (bitmap data alone, web links
// alone) is refused.
//
// A dragged path is outside input: a library drag is taken only when it
// names an image of the library, a local image file or an https address;
// a dropped file only when its content is an image Qt can read, whatever
// its name says.
class CanvasDrop {
public:
    static const QString kLibraryType;
    static const QString kLibraryType2;

    // Whether the canvas takes the drag at all: a library image, local file
    // names, PDF data or a colour.
    static bool accepts(const QMimeData &data);
    static bool hasLibraryImage(const QMimeData &data);

    // The library image's path: the first library type present that holds
    // an acceptable path; nothing otherwise.
    static std::optional<QString> libraryPath(const QMimeData &data);
    // The dropped local files whose content is an image, in drop order.
    static QStringList imageFiles(const QMimeData &data);

    static bool isLibraryPath(const QString &path);
    static bool isLocalImageFile(const QString &path);
    static bool isHttpsAddress(const QString &path);

    // Adds what the drag carries to the design item at the point (design
    // coordinates): the library image with mode 1, else the image files
    // with modes 1, 2, 3, ... True when at least one image was added.
    static bool perform(DesignItem &item, const QMimeData &data, const QPointF &point);
};
