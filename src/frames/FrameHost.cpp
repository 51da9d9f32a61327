/*
 * Supplies the picture lookup and rendering that a host gets unless it overrides them. An
 * identifier leads to a path, the path to a decoded picture in the shared cache, and that picture
 * to ImageRenderer.
 */
#include "FrameHost.h"

#include "ImageRenderer.h"
#include "MyImage.h"
#include "PictureCache.h"

std::shared_ptr<MyImage> FrameHost::pictureByID(double imageId) const
{
    if (imageId == 0)
        return nullptr;
    // An identifier without a path answers null and leaves the cache alone.
    const std::optional<QString> path = imagePathByID(imageId);
    return path ? PictureCache::shared().decodedFile(*path) : nullptr;
}

std::shared_ptr<MyImage> FrameHost::getTransformImage(double imageId, bool printing, const QRectF &rect,
                                                     QPointF offset, float angle, qint32 flip, qint32 fit,
                                                     const std::optional<MyColor> &tint, float tileValue,
                                                     float fraction, const MyBezierPath *clip,
                                                     const std::shared_ptr<MyImage> &mask) const
{
    // pictureByID is virtual, so a host overriding only that has its own pictures rendered.
    return ImageRenderer::getTransformImage(pictureByID(imageId), printing, rect, offset, angle, flip, fit, tint,
                                            tileValue, fraction, clip, mask);
}
