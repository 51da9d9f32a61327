#pragma once

#include <QImage>
#include <QString>

// A panel that takes the image a grid cell hands on when clicked (the image
// panel of Step 2). A clicked cell walks up from its grid's scroll view and
// gives the image to every such panel that takes images now.
class LibraryImageTargetInterface {
public:
    virtual ~LibraryImageTargetInterface() = default;
    // Whether the panel takes an image now: open and not sliding.
    virtual bool takesLibraryImages() const = 0;
    // Puts the image, read from the path, into the current design item.
    virtual void setImage(const QImage &image, const QString &path) = 0;
};
