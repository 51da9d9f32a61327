/*
 * Finds the first configured folder that holds an album file or a picture folder, and lists its
 * pictures. Construction runs loadApertureData, which leaves either the parsed dictionary or the
 * folder path set, not both. imagesList prefers the dictionary, then the path, and is empty when
 * neither is there.
 */
#include "ApertureReader.h"

#include "AlbumFile.h"
#include "QarUtils.h"

#include <QDir>
#include <QFileInfo>

ApertureReader::ApertureReader()
{
    loadApertureData();
}

bool ApertureReader::loadApertureData()
{
    // Both are cleared first so that a repeated load keeps nothing of the previous one.
    m_ApertureData = PlistValue();
    m_libraryPath.clear();
    for (const QString &folder : AlbumFile::albumFolders()) {
        const PlistValue data = AlbumFile::read(QDir(folder).filePath(QStringLiteral("ApertureData.xml")));
        if (data.isDictionary()) {
            m_ApertureData = data;
            return true;
        }
        // Tested inside the same loop, so a picture folder found early ends the search before a
        // later folder's album file is tried.
        if (QFileInfo(QDir(folder).filePath(QStringLiteral("Masters"))).isDir()) {
            m_libraryPath = folder;
            return true;
        }
    }
    return false;
}

bool ApertureReader::isApertureInstalled()
{
    const ApertureReader reader;
    return reader.isInitedData() || !reader.libraryPath().isEmpty();
}

QList<Photo_Item> ApertureReader::imagesOf(const PlistValue &albumData)
{
    PlistArray keys;
    for (const PlistValue &album : albumData.value(QStringLiteral("List of Albums")).toArray()) {
        const QString name = album.value(QStringLiteral("AlbumName")).toString();
        if (name == QLatin1String("Aperture Library")) {
            keys = album.value(QStringLiteral("KeyList")).toArray();
            break;
        }
        if (name == QLatin1String("Photos"))
            keys = album.value(QStringLiteral("KeyList")).toArray();
    }
    return AlbumFile::itemsForKeys(albumData, keys);
}

QList<Photo_Item> ApertureReader::imagesList() const
{
    if (m_ApertureData.isDictionary())
        return imagesOf(m_ApertureData);
    QList<Photo_Item> items;
    if (m_libraryPath.isEmpty())
        return items;
    // Each file also serves as its own thumbnail.
    for (const QString &file : QarUtils::scanDirectoryFiles(QDir(m_libraryPath).filePath(QStringLiteral("Masters"))))
        items.append(Photo_Item(file, file));
    return items;
}
