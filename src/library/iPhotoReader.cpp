/*
 * Finds the album data among the possible folders and hands out the items of one album from it.
 * The data is read at construction and kept, so imagesList shows later changes only after
 * loadiPhotoData, while isiPhotoInstalled reads the files anew.
 */
#include "iPhotoReader.h"

#include "AlbumFile.h"

#include <QDir>

namespace {
PlistValue iPhotoAlbumData()
{
    for (const QString &folder : AlbumFile::albumFolders()) {
        PlistValue data = AlbumFile::read(QDir(folder).filePath(QStringLiteral("AlbumData.xml")));
        // A file that gives no dictionary does not end the search; the next folder is tried.
        if (data.isDictionary())
            return data;
    }
    return {};
}
} // namespace

iPhotoReader::iPhotoReader()
{
    loadiPhotoData();
}

bool iPhotoReader::loadiPhotoData()
{
    m_iPhotoData = iPhotoAlbumData();
    return isInitedData();
}

bool iPhotoReader::isiPhotoInstalled()
{
    return iPhotoAlbumData().isDictionary();
}

QList<Photo_Item> iPhotoReader::imagesList() const
{
    return imagesOf(m_iPhotoData);
}

QList<Photo_Item> iPhotoReader::imagesOf(const PlistValue &albumData)
{
    for (const PlistValue &album : albumData.value(QStringLiteral("List of Albums")).toArray()) {
        if (album.value(QStringLiteral("AlbumName")).toString() == QLatin1String("Photos"))
            return AlbumFile::itemsForKeys(albumData, album.value(QStringLiteral("KeyList")).toArray());
    }
    return {};
}
