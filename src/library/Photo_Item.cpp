/*
 * Stores both paths through the setters, which ignore a null path but let an empty one clear the
 * value.
 */
#include "Photo_Item.h"

Photo_Item::Photo_Item(const QString &photoPath, const QString &thumbPath)
{
    setPhotoPath(photoPath);
    setThumbPath(thumbPath);
}

void Photo_Item::setPhotoPath(const QString &path)
{
    if (!path.isNull())
        m_photoPath = path;
}

void Photo_Item::setThumbPath(const QString &path)
{
    if (!path.isNull())
        m_thumbPath = path;
}
