#pragma once

#include "Photo_Item.h"
#include "PlistValue.h"

#include <QList>

// The album source whose folder holds an album file "AlbumData.xml": the
// pictures of its album "Photos". The folders are those of the setting
// "PhotoAlbumPaths"; the first with a readable album file is used.
class iPhotoReader {
public:
    // Loads the album file at once.
    iPhotoReader();

    bool loadiPhotoData();
    bool isInitedData() const { return m_iPhotoData.isDictionary(); }
    QList<Photo_Item> imagesList() const;
    static bool isiPhotoInstalled();
    // The items of an album file's "Photos" album.
    static QList<Photo_Item> imagesOf(const PlistValue &albumData);

private:
    PlistValue m_iPhotoData;
};
