#include "FrameHost.h"

#include "MyImage.h"

std::shared_ptr<MyImage> FrameHost::pictureByID(double imageId) const
{
    if (imageId == 0)
        return nullptr;
    const std::optional<QString> path = imagePathByID(imageId);
    return path ? MyImage::initWithContentsOfFile(*path) : nullptr;
}
