#include "ImageRenderer.h"

#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "MyBezierPath.h"
#include "MyImage.h"
#include "QarUtils.h"

#include <QMutex>
#include <QPainterPath>

#include <cmath>

namespace {

QMutex backImageLock;
std::shared_ptr<MyImage> sharedBackImage;

QPainterPath painterPath(const MyBezierPath *path)
{
    return path && path->path() ? path->path()->toPainterPath() : QPainterPath();
}

// The clip path in the bitmap of the rendering: moved to the rectangle's
// origin and scaled. Paths of a y-up drawing are mirrored, since the bitmap
// keeps its top row first.
QPainterPath bitmapClip(const MyBezierPath *clip, const QRectF &rect, double scale, const QRectF &bitmap)
{
    QTransform place;
    const GraphicsContext *context = GraphicsContext::currentContext();
    if (!context || !context->isFlipped()) {
        place.translate(0, bitmap.height());
        place.scale(1, -1);
    }
    place.scale(scale, scale);
    place.translate(-rect.x(), -rect.y());
    return place.map(painterPath(clip));
}

// The target of a clipped or fitted rendering, or an empty rectangle when
// the rectangle has no area.
QRectF renderTarget(const QRectF &rect, bool printing, double *scale)
{
    *scale = ImageRenderer::renderScale(rect.size(), ImageRenderer::rasterSize(printing));
    return *scale > 0 ? QarUtils::scaleRect(QRectF(QPointF(0, 0), rect.size()), float(*scale)) : QRectF();
}

bool fits(qint32 fit)
{
    return fit == 1 || fit == 3;
}

// Draws into a new flipped offscreen bitmap of the target's size, clipped
// to the path when there is one; null when the bitmap cannot be made.
std::shared_ptr<MyImage> drawClipped(const QRectF &target, const QRectF &rect, double scale, const MyBezierPath *clip,
                                     const MyImage::DrawFunction &draw)
{
    if (target.isEmpty())
        return nullptr;
    const QPainterPath area = clip ? bitmapClip(clip, rect, scale, target) : QPainterPath();
    auto result = MyImage::beginOffscreen(target.size(), true, [&](QPainter &painter) {
        if (clip)
            painter.setClipPath(area);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        draw(painter);
    });
    return result->isValid() ? result : nullptr;
}

} // namespace

double ImageRenderer::rasterSize(bool printing)
{
    return printing ? kPrintRasterSize : kScreenRasterSize;
}

double ImageRenderer::renderScale(const QSizeF &size, double rasterSize)
{
    const double width = size.width(), height = size.height();
    if (!(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height) && rasterSize > 0))
        return 0;
    const double cover = std::max(rasterSize / width, rasterSize / height);
    return std::min(cover, kMaxSideFactor * rasterSize / std::max(width, height));
}

std::shared_ptr<MyImage> ImageRenderer::getTransformImage(const std::shared_ptr<MyImage> &image, bool printing,
                                                          const QRectF &rect, QPointF offset, float angle,
                                                          qint32 flip, qint32 fit, const std::optional<MyColor> &tint,
                                                          float tileValue, float fraction, const MyBezierPath *clip,
                                                          const std::shared_ptr<MyImage> &mask)
{
    std::shared_ptr<MyImage> result;
    if (image && image->isDecodedWhenDrawn() && !printing && !clip && !mask && !fits(fit) && !(fit == 4 && tileValue > 0)
        && flip == 0 && angle == 0 && !(tint && tint->hasColor()) && !backImage()) {
        // Nothing to render: the frame stretches the picture to its
        // rectangle, decoded at the size it is shown there, within the
        // detail a screen rendering keeps.
        return image->copyDecodedWithin(int(kMaxSideFactor * kScreenRasterSize));
    }
    if (image && image->isPdfImage() && fit != 4 && !tint) {
        result = getImageClipVector(image, rect, clip, fit, printing);
    } else {
        const CIImage transformed =
            getTransformCIImage(image, printing, rect, offset, angle, flip, fit, tint, tileValue, fraction);
        if (transformed.isNull())
            return nullptr;
        result = getImageClipRaster(transformed, rect, clip, fit, printing);
    }
    // Our bitmaps always keep their top row first, so the mask is never
    // turned over.
    if (mask && result)
        result = result->maskImage(mask, false);
    return result && result->isValid() ? result : nullptr;
}

CIImage ImageRenderer::getTransformCIImage(const std::shared_ptr<MyImage> &image, bool printing, const QRectF &rect,
                                           QPointF, float angle, qint32 flipCode, qint32 fit,
                                           const std::optional<MyColor> &tint, float tileValue, float)
{
    if (!image || !image->isValid())
        return {};
    CIImage result = VectorToCIImage(image, printing);
    if (fit == 4 && tileValue > 0)
        result = tile(1 / tileValue, result, rect);
    else
        result = resizeImage(float(rect.width()), float(rect.height()), fit, result);
    result = flip(flipCode, result);
    result = rotate(rect, angle, result);
    if (const std::shared_ptr<MyImage> background = backImage())
        return background->isValid() ? atop(result, CIImage::imageWithCGImage(background->image())) : result;
    // The tint's fill is even, so it is described at the picture's own
    // extent rather than drawn into a bitmap of the frame's size: a frame
    // of a fraction of a point or larger than any bitmap keeps its colour.
    if (tint && tint->hasColor() && !result.isNull())
        return atop(result, CIImage::imageWithColor(tint->color(), result.extent()));
    return result;
}

CIImage ImageRenderer::VectorToCIImage(const std::shared_ptr<MyImage> &image, bool printing)
{
    if (!image || !image->isValid())
        return {};
    if (image->isDecodedWhenDrawn()) {
        // Decoded when drawn, at the size it is drawn at.
        const QRectF extent(QPointF(0, 0), QSizeF(image->pixelSize()));
        MyImage upright = *image;
        upright.setFlipped(true);
        return CIImage(extent, [upright, extent](QPainter &painter) {
            upright.drawInRect(painter, extent, 1.0f, painter.compositionMode());
        });
    }
    if (!image->isPdfImage())
        return CIImage::imageWithCGImage(image->image());
    // The smaller side at the raster size; a very long page is held to the
    // same longest side as every rendering.
    const double scale = renderScale(image->size(), rasterSize(printing));
    if (!(scale > 0))
        return {};
    const QSizeF box = image->size() * scale;
    const auto drawn = image->resizeImage(QRectF(QPointF(0, 0), box), false, false);
    return drawn && drawn->isValid() ? CIImage::imageWithCGImage(drawn->image()) : CIImage();
}

CIImage ImageRenderer::tile(float scale, const CIImage &image, const QRectF &rect)
{
    if (image.isNull() || scale == 0 || !std::isfinite(scale))
        return image;
    return image.imageByTiling(scale, QRectF(0, 0, rect.width(), rect.height()));
}

CIImage ImageRenderer::resizeImage(float width, float height, qint32 fit, const CIImage &image)
{
    if (image.isNull() || !fits(fit))
        return image;
    const QRectF extent = image.extent();
    if (extent.isEmpty())
        return image;
    const double across = width / extent.width(), down = height / extent.height();
    const double factor = fit == 1 ? std::max(across, down) : std::min(across, down);
    if (!(factor > 0 && std::isfinite(factor)))
        return {};
    return image.imageByApplyingTransform(QTransform::fromScale(factor, factor));
}

CIImage ImageRenderer::flip(qint32 flipCode, const CIImage &image)
{
    if (flipCode == 0 || image.isNull())
        return image;
    const double sx = flipCode == 2 || flipCode == 3 ? -1 : 1;
    const double sy = flipCode == 1 || flipCode == 3 ? -1 : 1;
    const QRectF mirrored = QTransform::fromScale(sx, sy).mapRect(image.extent());
    return image.imageByApplyingTransform(QTransform::fromScale(sx, sy) * QTransform::fromTranslate(-mirrored.x(), -mirrored.y()));
}

CIImage ImageRenderer::rotate(const QRectF &rect, float angle, const CIImage &image)
{
    if (angle == 0 || image.isNull() || !std::isfinite(angle))
        return image;
    // Counter-clockwise as the picture is seen: the picture's rows run down.
    QTransform turn;
    turn.rotate(-angle);
    const QRectF turned = turn.mapRect(image.extent());
    const QPointF origin = turn.map(rect.topLeft());
    return image.imageByApplyingTransform(turn * QTransform::fromTranslate(origin.x() - turned.x(), origin.y() - turned.y()));
}

CIImage ImageRenderer::atop(const CIImage &image, const CIImage &background)
{
    if (image.isNull() || background.isNull())
        return image;
    CIImage back = background;
    const QRectF own = image.extent(), other = background.extent();
    if (own.size() != other.size() && !other.isEmpty())
        back = back.imageByApplyingTransform(QTransform::fromScale(own.width() / other.width(), own.height() / other.height()));
    // The background lies over the image's extent.
    back = back.imageByApplyingTransform(QTransform::fromTranslate(own.x() - back.extent().x(), own.y() - back.extent().y()));
    return image.imageBySourceAtop(back);
}

std::shared_ptr<MyImage> ImageRenderer::getImageClipRaster(const CIImage &image, const QRectF &rect,
                                                           const MyBezierPath *clip, qint32 fit, bool printing)
{
    if (image.isNull())
        return nullptr;
    const double rasterCap = kMaxSideFactor * rasterSize(printing);
    if (!clip && !fits(fit)) {
        // Kept at the detail its source has, within the same longest side.
        const QSizeF extent = image.extent().size();
        const double longest = std::max(extent.width(), extent.height());
        if (!(longest > 0))
            return nullptr;
        const auto wrapped = MyImage::initWithCIIImage(image, std::min(image.density(), rasterCap / longest));
        return wrapped->isValid() ? wrapped : nullptr;
    }
    double scale = 0;
    const QRectF target = renderTarget(rect, printing, &scale);
    const QRectF placed = fits(fit) ? QarUtils::fitRectToRect(image.extent(), target, fit) : target;
    return drawClipped(target, rect, scale, clip,
                       [&](QPainter &painter) { image.drawInRect(painter, placed, image.extent(), 1.0f); });
}

std::shared_ptr<MyImage> ImageRenderer::getImageClipVector(const std::shared_ptr<MyImage> &image, const QRectF &rect,
                                                           const MyBezierPath *clip, qint32 fit, bool printing)
{
    if (!image || !image->isValid())
        return nullptr;
    if (!clip && !fits(fit))
        return image;
    double scale = 0;
    const QRectF target = renderTarget(rect, printing, &scale);
    const QRectF own(QPointF(0, 0), image->size());
    const QRectF placed = fits(fit) ? QarUtils::fitRectToRect(own, target, fit) : target;
    // Drawn upright into the y-down bitmap, from the PDF where it has one.
    MyImage upright = *image;
    upright.setFlipped(true);
    return drawClipped(target, rect, scale, clip, [&](QPainter &painter) { upright.drawInRect(painter, placed, 1.0f); });
}

std::shared_ptr<MyImage> ImageRenderer::createFillImage(const QRectF &rect, const std::optional<MyColor> &color)
{
    return MyImage::beginOffscreen(rect.size(), true, [&](QPainter &painter) {
        // The whole bitmap, so that a pixel the rectangle covers only in
        // part is no lighter than the rest.
        if (color && color->hasColor())
            painter.fillRect(QRect(0, 0, painter.device()->width(), painter.device()->height()), color->color());
    });
}

std::shared_ptr<MyImage> ImageRenderer::createGradientImage(const QRectF &rect, qint64 type,
                                                            const QList<GradientColor> &colors, QPointF center,
                                                            float angle)
{
    if (colors.isEmpty())
        return nullptr;
    return MyImage::beginOffscreen(rect.size(), true, [&](QPainter &painter) {
        GraphicsContext offscreen(&painter, true, GraphicsContext::Target::Bitmap);
        GraphicsContextScope scope(&offscreen);
        // The whole bitmap, as the fill image: a pixel the rectangle covers
        // only in part is no lighter than the rest.
        const auto area =
            MyBezierPath::bezierPathWithRect(QRectF(0, 0, painter.device()->width(), painter.device()->height()));
        if (type == 1)
            QarUtils::drawLinerGradient(area.get(), colors, angle);
        else if (type == 2)
            QarUtils::drawRadialGradient(area.get(), colors, center);
    });
}

void ImageRenderer::setBackImage(const std::shared_ptr<MyImage> &image)
{
    const QMutexLocker locker(&backImageLock);
    sharedBackImage = image;
}

std::shared_ptr<MyImage> ImageRenderer::backImage()
{
    const QMutexLocker locker(&backImageLock);
    return sharedBackImage;
}

void ImageRenderer::drawBackImage(const MyBezierPath *path, bool isClip)
{
    GraphicsContext *context = GraphicsContext::currentContext();
    const std::shared_ptr<MyImage> back = backImage();
    if (!context || !back || !back->isValid())
        return;
    const QPainterPath outline = painterPath(path);
    const QRectF bounds = outline.boundingRect();
    // Drawn as one piece, so that a shadow falls from the clipped shape.
    context->drawWithShadow(
        [&](QPainter &painter) {
            painter.save();
            if (isClip)
                painter.setClipPath(outline, Qt::IntersectClip);
            back->drawAtPoint(painter, bounds.topLeft(), 1.0f);
            painter.restore();
        },
        bounds);
}
