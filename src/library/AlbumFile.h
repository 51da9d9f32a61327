#pragma once

#include "Photo_Item.h"
#include "PlistValue.h"

#include <QList>
#include <QString>
#include <QStringList>

// The album files of photo libraries: a property-list dictionary with
// "List of Albums" (each "AlbumName" and "KeyList") and "Master Image List"
// (each key's "ImagePath" and "ThumbPath"). They belong to other programs:
// read with a size cap and the property-list reader's limits.
class AlbumFile {
public:
    static constexpr qint64 kMaximumBytes = qint64(64) * 1024 * 1024;

    // The album file as a dictionary; null when missing, too large or not
    // a dictionary.
    static PlistValue read(const QString &path);
    static PlistValue fromData(const QByteArray &data);
    // The items of the key list, from "Master Image List"; keys without an
    // entry and items without any path are skipped.
    static QList<Photo_Item> itemsForKeys(const PlistValue &albumData, const PlistArray &keys);
    // The folders the setting "PhotoAlbumPaths" names (a list or one path).
    static QStringList albumFolders();
};
