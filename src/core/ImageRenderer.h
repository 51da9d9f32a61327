#pragma once

#include "CIImage.h"
#include "GradientColor.h"
#include "MyColor.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <memory>
#include <optional>

class MyBezierPath;
class MyImage;

// Renders a picture for a frame: scaled, tiled, mirrored, rotated, coloured
// by a tint or the shared back image, clipped to a path and masked, into a
// bitmap whose smaller side is the raster size (more when printing). PDF
// pictures stay vectors where no raster step is needed. The image store's
// records and the frames' own default rendering both go through here.
//
// Codes: flip 0 none, 1 vertical, 2 horizontal, 3 both; fit 1 covers the
// rectangle, 3 fits inside it, 4 tiles, any other value leaves the size to
// the caller's drawing.
class ImageRenderer {
public:
    static constexpr double kPrintRasterSize = 1200;
    static constexpr double kScreenRasterSize = 400;
    // A rendered bitmap's longer side is at most this many raster sizes.
    static constexpr double kMaxSideFactor = 4;

    static double rasterSize(bool printing);
    // Pixels per point that make the smaller side of size the raster size,
    // lowered so that the longer side stays within kMaxSideFactor raster
    // sizes; 0 for an empty or unusable size.
    static double renderScale(const QSizeF &size, double rasterSize);

    // The picture rendered for the rectangle; null when there is nothing to
    // show. The offset and the fraction do not change the result.
    static std::shared_ptr<MyImage> getTransformImage(const std::shared_ptr<MyImage> &image, bool printing,
                                                      const QRectF &rect, QPointF offset, float angle, qint32 flip,
                                                      qint32 fit, const std::optional<MyColor> &tint,
                                                      float tileValue, float fraction, const MyBezierPath *clip,
                                                      const std::shared_ptr<MyImage> &mask);
    // The raster steps, before clipping and fitting into a bitmap.
    static CIImage getTransformCIImage(const std::shared_ptr<MyImage> &image, bool printing, const QRectF &rect,
                                       QPointF offset, float angle, qint32 flip, qint32 fit,
                                       const std::optional<MyColor> &tint, float tileValue, float fraction);
    // The picture as a described picture; a PDF is first drawn with its
    // smaller side at the raster size.
    static CIImage VectorToCIImage(const std::shared_ptr<MyImage> &image, bool printing);

    static CIImage tile(float scale, const CIImage &image, const QRectF &rect);
    static CIImage resizeImage(float width, float height, qint32 fit, const CIImage &image);
    static CIImage flip(qint32 flip, const CIImage &image);
    static CIImage rotate(const QRectF &rect, float angle, const CIImage &image);
    // The background (scaled to the image's extent) where the image is
    // opaque, keeping the image's transparency.
    static CIImage atop(const CIImage &image, const CIImage &background);

    static std::shared_ptr<MyImage> getImageClipRaster(const CIImage &image, const QRectF &rect,
                                                       const MyBezierPath *clip, qint32 fit, bool printing);
    static std::shared_ptr<MyImage> getImageClipVector(const std::shared_ptr<MyImage> &image, const QRectF &rect,
                                                       const MyBezierPath *clip, qint32 fit, bool printing);

    // An image of the rectangle's size filled with the colour (clear without one).
    static std::shared_ptr<MyImage> createFillImage(const QRectF &rect, const std::optional<MyColor> &color);
    // An image of the rectangle's size filled with a linear (type 1, at the
    // angle) or radial (type 2, around the relative centre) gradient; empty
    // for other types, null without colours.
    static std::shared_ptr<MyImage> createGradientImage(const QRectF &rect, qint64 type,
                                                        const QList<GradientColor> &colors, QPointF center,
                                                        float angle);

    // The one back image of the process: while it is set, renderings colour
    // the picture with it instead of the tint.
    static void setBackImage(const std::shared_ptr<MyImage> &image);
    static std::shared_ptr<MyImage> backImage();
    // Draws the back image at the origin of the path's bounds into the
    // current graphics context, clipped to the path when isClip is set.
    static void drawBackImage(const MyBezierPath *path, bool isClip);
};
