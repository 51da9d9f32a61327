#pragma once

#include "Photo_Item.h"
#include "PlistValue.h"

#include <QList>
#include <QString>

// The library source whose folder holds an album file "ApertureData.xml",
// or only a "Masters" folder of pictures. The folders are those of the
// setting "PhotoAlbumPaths"; the first that holds either is used.
class ApertureReader {
public:
    // Loads at once.
    ApertureReader();

    bool loadApertureData();
    bool isInitedData() const { return m_ApertureData.isDictionary(); }
    QList<Photo_Item> imagesList() const;
    static bool isApertureInstalled();

    QString libraryPath() const { return m_libraryPath; }
    void setLibraryPath(const QString &path) { m_libraryPath = path; }

    // The items of an album file: the album "Aperture Library", else the
    // last "Photos" seen before it.
    static QList<Photo_Item> imagesOf(const PlistValue &albumData);

private:
    PlistValue m_ApertureData;
    QString m_libraryPath;
};
