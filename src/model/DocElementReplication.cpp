/*
 * Copies background pictures, their look and a background opacity across the design items of a
 * document. replicateSelectedBackgroundsToAllDI decides which background types to carry and calls
 * setFrameBackgroundToAllDI for each one, which sets the picture in the other items and, when
 * resizing, lets fitBackgroundFrame size it before the rest of the look is copied.
 * replicateBackgoundOpacityToAllDI works alone and needs no selected item. Pinned frames are
 * passed over in both.
 */
#include "DocElement.h"

#include "ContentUndoStep.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "ImageCache.h"
#include "OnlyImage.h"
#include "QarUtils.h"
#include "UndoRegistrationOff.h"

// Replication of backgrounds: the selected background images and a
// background opacity carried from the selected design item into every
// design item of the document, each as one undo step.

namespace {
const QString kChangeBackground = QStringLiteral("Change Background");
const QString kChangeOpacity = QStringLiteral("Change Opacity");
// Serves as array size and loop bound, so the types have to stay consecutive from 0.
constexpr qint64 kBackgroundTypes = 3; // background, dark layer, light layer
} // namespace

void DocElement::replicateSelectedBackgroundsToAllDI(bool resize)
{
    DesignItem *selected = getSelectedDesignItem();
    if (!selected)
        return;
    // A selected background frame narrows the work to the selected types; with none selected, all
    // types are tried. If only type 1 is selected, chosen is {false, true, false} and any is true,
    // so types 0 and 2 are skipped below.
    bool chosen[kBackgroundTypes] = {};
    bool any = false;
    for (qint64 type = 0; type < kBackgroundTypes; ++type) {
        const BaseFrame::Ptr frame = selected->getBackgroundFramesByType(type);
        chosen[type] = frame && selected->isFrameSelected(frame.get());
        any = any || chosen[type];
    }
    for (qint64 type = 0; type < kBackgroundTypes; ++type) {
        if (any && !chosen[type])
            continue;
        // A type the selected item has no picture for has nothing to carry.
        if (const std::optional<QString> path = selected->getFrameBackgroundImagePath(type))
            setFrameBackgroundToAllDI(*path, type, resize);
    }
}

// Sizes the frame for the item's own label and puts it at the origin. source may be null; an item
// without a shape leaves the frame untouched.
void DocElement::fitBackgroundFrame(DesignItem &item, BaseFrame &frame, const QString &imagePath,
                                    const BaseFrame *source)
{
    const DesignElement *shape = item.getDesignElement();
    if (!shape)
        return;
    QSizeF size(shape->getRotatedWidth(), shape->getRotatedHeight());
    const std::shared_ptr<OnlyImage> image = m_imageCache ? m_imageCache->getImageByPath(imagePath) : nullptr;
    {
        // Keeps the style setters out of the undo step. The scope ends before resizeFrame and
        // moveTo, which run with registration restored.
        UndoRegistrationOff off(undoManager());
        // Both sides must be above zero, since the scaling ratio is formed from them. A 400 x 200
        // picture on a 100 x 100 label has ratios 0.25 and 0.5; the larger gives 200 x 100, which
        // overhangs in width.
        if (image && image->getWidth() > 0 && image->getHeight() > 0) {
            // Scaled by the larger ratio: the picture covers the label.
            const QRectF picture(0, 0, image->getWidth(), image->getHeight());
            size = QarUtils::fitRectToRect(picture, QRectF(QPointF(), size), 1).size();
            // When there is a source, setFrameBackgroundToAllDI later overwrites this line value
            // with the source's; the fill stays 0.
            frame.setLine(0);
            frame.setFill(0);
        } else if (frame.isGroupFrameLikeImage() && source) {
            // Without a usable picture the background consists of its fill, so that is taken from
            // the source, and size stays that of the label.
            frame.setFill(source->getFill());
            frame.setFillAngle(source->getFillAngle());
            frame.setFillCenterX(source->getFillCenterX());
            frame.setFillCenterY(source->getFillCenterY());
            frame.setFrameFillColor(source->getFrameFillColor());
            frame.setFillGradient(source->getFillGradient());
            frame.setFillOpacity(source->getFillOpacity());
            frame.setFillOpacityGradient(source->getFillOpacityGradient());
            frame.setFillType(source->getFillType());
        }
    }
    frame.resizeFrame(float(size.width()), float(size.height()));
    frame.moveTo(0, 0);
}

void DocElement::setFrameBackgroundToAllDI(const QString &imagePath, qint64 bgType, bool isResize)
{
    DesignItem *selected = getSelectedDesignItem();
    {
        const ContentUndoStep step(*this, kChangeBackground);
        const BaseFrame::Ptr source = selected ? selected->getBackgroundFramesByType(bgType) : nullptr;
        // Walks a copy of the list, so the loop stays valid even if a call inside it changes
        // m_designItemes. The copy is cheap, as QList shares its data.
        for (const DesignItemPtr &item : QList<DesignItemPtr>(m_designItemes)) {
            if (selected && item->getID() == selected->getID())
                continue;
            // Has to be tested on the existing frame before setFrameBackground, which would
            // already change the background.
            if (const BaseFrame::Ptr own = item->getBackgroundFramesByType(bgType); own && own->isFramePinned1())
                continue;
            const BaseFrame::Ptr frame = item->setFrameBackground(imagePath, bgType);
            // Without isResize the item gets just the picture; neither size nor look is carried
            // over.
            if (!isResize || !frame)
                continue;
            fitBackgroundFrame(*item, *frame, imagePath, source.get());
            if (!source)
                continue;
            // Declared only after fitBackgroundFrame, so that the resize there is not covered by
            // it. It lasts until the end of this pass of the loop.
            const UndoRegistrationOff off(undoManager());
            frame->setImageMaskID(source->getImageMaskID1());
            frame->setImageOpacity(source->getImageOpacity());
            frame->setImageTile(source->getImageTile());
            frame->setImageScaleMode(source->getImageScaleMode());
            frame->setLine(source->getLine());
            frame->setLineWidth(source->getLineWidth());
            frame->setLineColor(source->getLineColor());
            frame->setLineOpacity(source->getLineOpacity());
            frame->setLinePattern(source->getLinePattern());
            frame->setFrameShadow(source->getFrameShadow());
            frame->setFrameShadowOpacity(source->getFrameShadowOpacity());
            frame->setFrameShadowDistance(source->getFrameShadowDistance());
            frame->setFrameShadowAngle(source->getFrameShadowAngle());
            frame->setFrameShadowBlur(source->getFrameShadowBlur());
            frame->setFrameShadowColor(source->getFrameShadowColor());
        }
    }
    // Runs after the block has closed the undo step.
    setDirty(true);
}

// Unlike setFrameBackgroundToAllDI this does not skip the selected item, and the setters run with
// undo registration left on.
void DocElement::replicateBackgoundOpacityToAllDI(qint64 bgType, float opacity)
{
    {
        const ContentUndoStep step(*this, kChangeOpacity);
        for (const DesignItemPtr &item : QList<DesignItemPtr>(m_designItemes)) {
            const BaseFrame::Ptr frame = item->getBackgroundFramesByType(bgType);
            if (!frame || frame->isFramePinned1())
                continue;
            // Picture, plain fill and gradient each have their own opacity, so all three are set
            // and the value holds whichever the frame shows.
            frame->setImageOpacity(opacity);
            frame->setFillOpacity(opacity);
            frame->setFillOpacityGradient(opacity);
        }
    }
    setDirty(true);
}
