/*
 * Reads the album dictionaries of photo libraries and turns their key lists into picture items.
 * Bytes that pass the size cap go through fromData, and the resulting dictionary is what
 * itemsForKeys searches. Failure at either stage gives a null value, so callers test for a
 * dictionary instead of an error code.
 */
#include "AlbumFile.h"

#include "PlistSerialization.h"
#include "RegularFile.h"
#include "UserDefaults.h"

#include <QFile>

PlistValue AlbumFile::read(const QString &path)
{
    const std::optional<QByteArray> bytes = RegularFile::read(path, kMaximumBytes);
    return bytes ? fromData(*bytes) : PlistValue();
}

PlistValue AlbumFile::fromData(const QByteArray &data)
{
    bool ok = false;
    PlistValue value = PlistSerialization::propertyListWithData(data, nullptr, &ok);
    return ok && value.isDictionary() ? value : PlistValue();
}

QList<Photo_Item> AlbumFile::itemsForKeys(const PlistValue &albumData, const PlistArray &keys)
{
    const PlistValue masters = albumData.value(QStringLiteral("Master Image List"));
    QList<Photo_Item> items;
    // Items come out in the order of the keys, and a key listed twice gives its item twice.
    for (const PlistValue &key : keys) {
        const PlistValue image = masters.value(key.toString());
        if (!image.isDictionary())
            continue;
        const PlistValue photo = image.value(QStringLiteral("ImagePath"));
        const PlistValue thumb = image.value(QStringLiteral("ThumbPath"));
        // A path entry that is not a string counts as empty, so the other path can still carry the
        // item.
        const Photo_Item item(photo.isString() ? photo.toString() : QString(),
                              thumb.isString() ? thumb.toString() : QString());
        if (item.isValid())
            items.append(item);
    }
    return items;
}

QStringList AlbumFile::albumFolders()
{
    const PlistValue value = UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("PhotoAlbumPaths"));
    QStringList folders;
    if (value.isString() && !value.toString().isEmpty())
        folders.append(value.toString());
    for (const PlistValue &entry : value.toArray()) {
        if (entry.isString() && !entry.toString().isEmpty())
            folders.append(entry.toString());
    }
    return folders;
}
