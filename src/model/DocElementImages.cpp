#include "DocElement.h"

#include "DesignItem.h"
#include "ImageCache.h"
#include "OnlyImage.h"

// Which images of the store the content still needs: those a frame shows
// (as its picture or its mask, in a group through its members) and the
// previews the design items keep, with and without bleeds.

bool DocElement::isImageUsed(double imageId) const
{
    for (const auto &item : m_designItemes) {
        const float bleeds = item->getPreviewImageBleeds();
        if (item->getPreviewImageID(0) == imageId || (bleeds != 0 && item->getPreviewImageID(bleeds) == imageId))
            return true;
        for (const auto &frame : item->getFramesArray())
            if (frame->isPresentImageID(imageId))
                return true;
    }
    return false;
}

qint64 DocElement::removeUnusedImages()
{
    if (!m_imageCache)
        return 0;
    QList<double> unused;
    for (const auto &image : m_imageCache->getImages())
        if (!isImageUsed(image->getID()))
            unused.append(image->getID());
    for (double imageId : std::as_const(unused))
        m_imageCache->removeImageForID(imageId);
    return unused.size();
}
