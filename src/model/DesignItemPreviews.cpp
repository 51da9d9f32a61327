// A design item's previews: renderings into images, the two cached
// renderings (without bleeds and with the bleed width last asked for) kept
// as temporary records of the document's image store, and their names.
#include "DesignItem.h"

#include "DesignItemOwner.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "ImageCache.h"
#include "Log.h"
#include "MyBezierPath.h"
#include "MyImage.h"
#include "OnlyImage.h"
#include "QarUtils.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {
constexpr float kOutlineWidth = 0.5f;
constexpr QSizeF kShapePreviewBox(50, 50);

// The area (in the painter's coordinates) as a mask the size of the
// painter's image, its edge smoothed as a clip to the area smooths it; null
// where there is no room for one.
QImage shapeMask(QPainter &painter, const QPainterPath &area)
{
    // A painter without a device leaves the mask null, and so does a QImage of zero size or one
    // whose memory cannot be had. createPreviewMyImageScale then falls back to clipping.
    const QPaintDevice *device = painter.device();
    QImage mask;
    if (device)
        mask = QImage(device->width(), device->height(), QImage::Format_ARGB32_Premultiplied);
    if (mask.isNull())
        return mask;
    // A new QImage starts with undefined pixels, so it is cleared first; leftover alpha would keep
    // parts of the picture outside the area.
    mask.fill(Qt::transparent);
    QPainter within(&mask);
    within.setRenderHint(QPainter::Antialiasing);
    // deviceTransform carries the scale and translation set on the painter so far, so the area
    // covers the same pixels in the mask as in the image. The mask has to be made after those are
    // set.
    within.setTransform(painter.deviceTransform());
    within.fillPath(area, Qt::black);
    within.end();
    return mask;
}

// Takes away what the painter's image shows outside the mask.
void keepOnlyWithin(QPainter &painter, const QImage &mask)
{
    painter.save();
    // The mask is already in image pixels and has to reach each of them. A clip left on would
    // spare the pixels outside it, and a scale left on would put the mask in the wrong place.
    painter.setClipping(false);
    painter.setWorldTransform(QTransform());
    painter.setOpacity(1);
    // DestinationIn multiplies what is already drawn by the mask's alpha: 255 keeps a pixel, 0
    // clears it, and 128 on a smoothed edge leaves about half of it. The mask's black has no
    // effect on the colours.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(QPoint(0, 0), mask);
    painter.restore();
}

// The rendering's bitmap as a plain picture, as decoding its TIFF data gives.
std::shared_ptr<MyImage> unflipped(const std::shared_ptr<MyImage> &drawn)
{
    if (drawn)
        drawn->setFlipped(false);
    return drawn;
}
} // namespace

// ---- Rendering --------------------------------------------------------------------------

std::shared_ptr<MyImage> DesignItem::createPreviewMyImageScale(qint32 noClip, bool, float scale, bool printing)
{
    saveDirty();
    std::shared_ptr<MyImage> result;
    try {
        const float b = getPrintBleeds();
        // Without a shape the rectangle is empty and only the bleeds give the picture a size: b =
        // 3 makes it 6 by 6 before scaling.
        const QRectF frame = m_designElement ? m_designElement->getFrame() : QRectF();
        const QRectF bled = frame.adjusted(-b, -b, b, b);
        const double pixels = bled.width() * bled.height() * double(scale) * scale;
        // The pixel count grows with the square of the scale, hence the root. At scale 2 with four
        // times the allowed pixels the factor is sqrt(1/4) = 0.5 and the scale becomes 1. This
        // precedes the size, which is computed from the reduced scale.
        if (pixels > kMaxPreviewPixels)
            scale = float(scale * std::sqrt(kMaxPreviewPixels / pixels));
        // The bleed rectangle exactly, the label centred in it.
        const QSizeF size(bled.width() * scale, bled.height() * scale);
        result = MyImage::beginOffscreen(size, true, [&](QPainter &painter) {
            GraphicsContext context(&painter, true, GraphicsContext::Target::Bitmap);
            GraphicsContextScope scope(&context);
            // Scaling first makes the translation below count in label units: with scale 2 and b =
            // 3 the origin lands 6 pixels in.
            if (scale != 1)
                painter.scale(scale, scale);
            if (b != 0)
                painter.translate(b, b);
            // Drawn before any clip is set, so that a clip cannot cut the line in half along its
            // length. A bleed of 0 gives the label's own edge, even in a picture that includes
            // bleeds.
            if (m_previewDEDrawOutline && m_designElement) {
                const auto outline = m_designElement->getBezierPathWithBleeds(0);
                QarUtils::drawPathLine(outline.get(), kOutlineWidth, MyColor::blueColor(), 1);
            }
            // Every fill drawn under a clip pays for the clip, so the frames
            // are drawn whole and what lies outside the shape is taken away
            // once at the end; with the outline, which must stay, they are
            // clipped as they are drawn, and so are they where there is no
            // room for the mask.
            const MyBezierPath::Ptr shape =
                noClip == 0 && m_designElement ? m_designElement->getBezierPathWithBleeds(b) : nullptr;
            // The shape is null when noClip is set or there is no design element; then neither
            // mask nor clip is used and the whole rectangle is kept.
            const QImage mask = shape && shape->path() && !m_previewDEDrawOutline
                                    ? shapeMask(painter, shape->path()->toPainterPath())
                                    : QImage();
            // The clip has to be in place before drawFrames, while the mask is applied after it.
            if (shape && mask.isNull())
                shape->addClip();
            // The preview is drawn with fixed mask states instead of the item's current ones,
            // which are kept here and put back after drawing.
            const qint64 viewMask = m_viewMaskState;
            const qint64 layerMask = m_layerMaskState;
            setViewMaskState(1);
            setLayerMaskState(0);
            // Catching here, inside the drawing callback, lets the steps below still run after a
            // failure: the states are put back, the mask is applied, and what was drawn so far
            // becomes the preview.
            try {
                drawFrames(printing);
            } catch (const std::exception &error) {
                Log::write(QStringLiteral("preview drawing stopped: %1").arg(QString::fromUtf8(error.what())));
            }
            setViewMaskState(viewMask);
            setLayerMaskState(layerMask);
            if (!mask.isNull())
                keepOnlyWithin(painter, mask);
        });
        // Changes the image in place, so the returned pointer is not needed; a null result passes
        // through.
        unflipped(result);
    } catch (const std::exception &error) {
        // A failure outside the frame drawing leaves no picture at all, and the caller gets null.
        Log::write(QStringLiteral("preview not made: %1").arg(QString::fromUtf8(error.what())));
        result.reset();
    }
    // Reached after a caught exception as well, which keeps saveDirty and restoreDirty paired.
    restoreDirty();
    return result;
}

std::shared_ptr<MyImage> DesignItem::createPreviewMyImage(qint32 noClip, bool flip)
{
    const float b = getPrintBleeds();
    const QRectF frame = m_designElement ? m_designElement->getFrame() : QRectF();
    // The bleed counts on both sides of the longer edge. If the limit were 1000, a label of 1900
    // by 500 with bleeds of 50 would measure 2000 and get scale 0.5. One within the limit keeps
    // scale 1 and is not enlarged.
    const double longest = std::max(frame.width(), frame.height()) + 2 * double(b);
    const float scale = longest > kMaxPreviewSide ? float(kMaxPreviewSide / longest) : 1.0f;
    return createPreviewMyImageScale(noClip, flip, scale, false);
}

namespace {
// A fresh rendering without bleeds, encoded by encode; empty without one.
QByteArray encodedWithoutBleeds(DesignItem &item, QByteArray (MyImage::*encode)() const)
{
    // setPrintBleeds returns the former width, which goes back as soon as the picture is made. The
    // two cached records are not consulted here, so each call renders anew.
    const float bleeds = item.setPrintBleeds(0);
    const std::shared_ptr<MyImage> image = item.createPreviewMyImage(0, true);
    item.setPrintBleeds(bleeds);
    return image ? ((*image).*encode)() : QByteArray();
}
} // namespace

QByteArray DesignItem::createPreviewJpgImageData()
{
    return encodedWithoutBleeds(*this, &MyImage::getJpgImageData);
}

QByteArray DesignItem::createPreviewJpgImageData300()
{
    return encodedWithoutBleeds(*this, &MyImage::getJpgImageData300);
}

QByteArray DesignItem::createPreviewJpg2000ImageData()
{
    return encodedWithoutBleeds(*this, &MyImage::getJpg2000ImageData);
}

QByteArray DesignItem::createPreviewTiffImageData()
{
    return encodedWithoutBleeds(*this, &MyImage::TIFFRepresentation);
}

QByteArray DesignItem::createPreviewPngImageData()
{
    return encodedWithoutBleeds(*this, &MyImage::getPngImageData);
}

// ---- The cache ------------------------------------------------------------------------------

double DesignItem::getPreviewImageID(float bleeds) const
{
    // The width is compared exactly, because the slot for bleeds holds one width at a time: after
    // storing a preview for 3, asking for 5 gives 0, which means none.
    if (bleeds == 0)
        return m_previewImageID;
    return bleeds == m_previewImageBleeds ? m_previewImageBleedsID : 0;
}

void DesignItem::setPreviewImageID(double imageId, float bleeds)
{
    if (bleeds == 0) {
        m_previewImageID = imageId;
        m_previewImageDirty = false;
        return;
    }
    // A record that is being replaced leaves the store. The same identifier is spared, because
    // setPreviewOnlyImage reuses its record and removing it would drop the picture just put in.
    if (m_previewImageBleedsID != 0 && m_previewImageBleedsID != imageId) {
        if (ImageCache *cache = imageCache())
            cache->removeImageForID(m_previewImageBleedsID);
    }
    m_previewImageBleeds = bleeds;
    m_previewImageBleedsID = imageId;
    m_previewImageBleedsDirty = false;
}

std::shared_ptr<OnlyImage> DesignItem::setPreviewOnlyImage(const std::shared_ptr<MyImage> &image, float bleeds)
{
    ImageCache *cache = imageCache();
    if (!cache)
        return nullptr;
    // The slot's identifier is read directly and not through getPreviewImageID, so a record made
    // for another bleed width is found too. Going from 3 to 5 overwrites that record instead of
    // adding a second one.
    std::shared_ptr<OnlyImage> record = cache->getImageByID(bleeds == 0 ? m_previewImageID : m_previewImageBleedsID);
    if (record)
        record->setMyImage(image);
    else
        record = cache->getImageByID(cache->addMyImage(image));
    if (!record)
        return nullptr;
    record->setTemp(true);
    setPreviewImageID(record->getID(), bleeds);
    return record;
}

bool DesignItem::createPreview()
{
    const float bleeds = getPrintBleeds();
    // A clean flag is not enough: an identifier of 0, from an empty slot or another bleed width,
    // also calls for a rendering. False tells the caller that the cached picture still serves.
    if (!getPreviewImageDirty(bleeds) && getPreviewImageID(bleeds) != 0)
        return false;
    const std::shared_ptr<OnlyImage> record = setPreviewOnlyImage(createPreviewMyImage(0, true), bleeds);
    if (record)
        setPreviewImageID(record->getID(), bleeds);
    // Cleared even when no record came about. A slot that was empty keeps identifier 0, so the
    // next call renders again.
    setPreviewImageDirty(false, bleeds);
    return true;
}

bool DesignItem::createPreviewWithoutBleeds()
{
    // With the width at 0, createPreview checks and fills the slot without bleeds; the print width
    // is put back afterwards.
    const float bleeds = setPrintBleeds(0);
    const bool rendered = createPreview();
    setPrintBleeds(bleeds);
    return rendered;
}

std::shared_ptr<PreviewImage> DesignItem::getPreviewOnlyImage() const
{
    return getPreviewOnlyImage(getPrintBleeds());
}

std::shared_ptr<OnlyImage> DesignItem::getPreviewOnlyImage(float bleeds) const
{
    const double imageId = getPreviewImageID(bleeds);
    ImageCache *cache = imageCache();
    return imageId != 0 && cache ? cache->getImageByID(imageId) : nullptr;
}

namespace {
// createPreview, then the cached record's data; empty without a record.
QByteArray cachedPreviewData(DesignItem &item, QByteArray (OnlyImage::*encode)() const)
{
    // Returns at once while the cached picture is current, so repeated requests only encode it
    // again.
    item.createPreview();
    const std::shared_ptr<OnlyImage> record = item.getPreviewOnlyImage(item.getPrintBleeds());
    return record ? ((*record).*encode)() : QByteArray();
}
} // namespace

QByteArray DesignItem::getPreviewJpgImageData()
{
    return cachedPreviewData(*this, &OnlyImage::getJpgImageData);
}

QByteArray DesignItem::getPreviewTiffImageData()
{
    return cachedPreviewData(*this, &OnlyImage::getTiffImageData);
}

QByteArray DesignItem::getPreviewPngImageData()
{
    return cachedPreviewData(*this, &OnlyImage::getPngImageData);
}

// ---- Names and shape previews ---------------------------------------------------------------

QString DesignItem::getPreviewImageName() const
{
    if (!m_designElement)
        return QString();
    const QString label = m_designElement->getID();
    if (!m_parent)
        return label;
    // Counts the items before this one that share its label. Three items labelled A are named "A",
    // "A 1" and "A 2", so a name can change when the list is reordered.
    qint64 before = 0;
    for (const auto &item : m_parent->getDesignItems()) {
        if (item.get() == this)
            break;
        if (item && item->getDesignElement() && item->getDesignElement()->getID() == label)
            ++before;
    }
    return before > 0 ? QStringLiteral("%1 %2").arg(label).arg(before) : label;
}

std::shared_ptr<MyImage> DesignItem::createShapePreviewMyImage()
{
    const QList<BaseFrame::Ptr> selected = getSelectedFrames();
    if (selected.isEmpty() || !m_selectedFrame)
        return nullptr;
    // A single frame is measured by its own transformed bounds, several by the bounds of the
    // selection frame that holds them.
    const QRectF bounds = selected.size() < 2 ? selected.first()->getFrameBoundsTranformed1()
                                              : m_selectedFrame->getFrameBounds();
    auto image = MyImage::beginOffscreen(bounds.size(), true, [&](QPainter &painter) {
        GraphicsContext context(&painter, true, GraphicsContext::Target::Bitmap);
        GraphicsContextScope scope(&context);
        // Brings the top left corner of the bounds to the image's origin: a selection starting at
        // (100, 40) is drawn from (0, 0).
        painter.translate(-bounds.topLeft());
        m_selectedFrame->setDrawGuide(false);
        m_selectedFrame->draw(1);
    });
    image->setBackgroundColor(Qt::white);
    return image;
}

QByteArray DesignItem::createShapePreviewJpgImageData()
{
    const std::shared_ptr<MyImage> image = createShapePreviewMyImage();
    if (!image)
        return QByteArray();
    const auto fitted = image->resizeImage(QRectF(QPointF(0, 0), kShapePreviewBox), true, false);
    return fitted ? fitted->getJpg2000ImageData() : QByteArray();
}
