/*
 * Finds, replaces, fits and shows or hides the background frames of a design item. No member here
 * remembers which frame plays which part: getBackgroundFramesByType() searches the frame list
 * anew, so its answer follows the current layer and image category of the frames. Types 0, 1 and 2
 * stand for background, dark layer and light layer, and 4 for other image frames. Of the two
 * methods that put in an image, selectBackgroundFrame() leaves the frame selected, while
 * setFrameBackground() gives the layer selection back.
 */
#include "DesignItem.h"

#include "DesignItemOwner.h"
#include "DocPref.h"
#include "GlobalFun.h"
#include "QarUtils.h"
#include "UndoGrouping.h"
#include "UndoManager.h"

// The frames of the Background layer (layer 0) that play the background,
// the dark layer and the light layer, found by their image's category.

namespace {
std::optional<QString> categoryOfType(qint64 type)
{
    return GlobalFun::getBackgroundCategoryNameOfType(type);
}

// Type 4 takes what the named types leave over: a frame without a category that accepts an image,
// or one whose category differs from those of types 0 to 2.
bool matchesType(const BaseFrame &frame, qint64 type)
{
    const std::optional<QString> category = frame.getImageCategory();
    if (type == 4) {
        if (!category)
            return frame.isAcceptImage1();
        for (qint64 known = 0; known <= 2; ++known) {
            if (*category == categoryOfType(known))
                return false;
        }
        return true;
    }
    const std::optional<QString> wanted = categoryOfType(type);
    // A type without a category name matches nothing; without the first test, two empty optionals
    // would compare equal and a frame without a category would match.
    return wanted && category == wanted;
}

bool hideOtherLayers()
{
    const std::shared_ptr<DocPref> pref = DocPref::getDocPref();
    return pref && pref->selectedBackgroundLayerMakeInvisibleOtherLayers();
}
} // namespace

BaseFrame::Ptr DesignItem::getBackgroundFramesByType(qint64 type) const
{
    // Type 3 finds nothing, just like a number outside 0 to 4.
    if (m_layersArray.isEmpty() || (type < 0 || type > 4) || type == 3)
        return nullptr;
    const double backgroundId = m_layersArray.first()->getID();
    for (const BaseFrame::Ptr &frame : m_framesArray) {
        // The first match in list order wins, so a second frame of the same type on this layer is
        // not seen by the callers.
        if (frame->getLayerID() == backgroundId && matchesType(*frame, type))
            return frame;
    }
    return nullptr;
}

// Counts visible types, not frames, so the result lies between 0 and 3.
qint64 DesignItem::getBackgroundFramesCount() const
{
    qint64 count = 0;
    for (qint64 type = 0; type <= 2; ++type)
        count += isFrameBackgroundVisible(type) ? 1 : 0;
    return count;
}

bool DesignItem::isFrameBackgroundVisible(qint64 type) const
{
    const BaseFrame::Ptr frame = getBackgroundFramesByType(type);
    return frame && frame->isVisible1();
}

std::optional<QString> DesignItem::getFrameBackgroundImagePath(qint64 type) const
{
    const BaseFrame::Ptr frame = getBackgroundFramesByType(type);
    return frame ? frame->getImagePath() : std::nullopt;
}

std::optional<QString> DesignItem::getFrameBackgroundImageSubCategory(qint64 type) const
{
    const BaseFrame::Ptr frame = getBackgroundFramesByType(type);
    return frame ? frame->getImageSubCategory() : std::nullopt;
}

// Tries the light layer first: with both types 0 and 2 selected the answer is 2. It is -1 when
// none of the three is selected.
qint64 DesignItem::getSelectedFrameBackgroundType() const
{
    for (qint64 type = 2; type >= 0; --type) {
        const BaseFrame::Ptr frame = getBackgroundFramesByType(type);
        if (frame && isFrameSelected(frame.get()))
            return type;
    }
    return -1;
}

BaseFrame::Ptr DesignItem::selectBackgroundFrame(qint64 type, const QString &imagePath)
{
    const UndoGrouping group(undoManager());
    refreshMode(true);
    emptyUndo(QStringLiteral("Select Background"));
    releaseFrameSelection();
    selectBackgroundLayer(hideOtherLayers());
    const BaseFrame::Ptr existing = getBackgroundFramesByType(type);
    // Read before the image goes in and set again afterwards, so a hidden background stays hidden.
    // Where no frame existed, the new one starts hidden.
    const bool visible = existing && existing->isVisible1();
    const BaseFrame::Ptr frame = addSelectedNewImageFrameTo(imagePath, QPointF(), existing, nullptr);
    if (frame)
        frame->setVisible(visible);
    refreshMode(false);
    addSelectedFrame(frame);
    emptyUndo(QStringLiteral("Select Background"));
    return frame;
}

BaseFrame::Ptr DesignItem::setFrameBackground(const QString &imagePath, qint64 type)
{
    refreshMode(true);
    BaseFrame::Ptr frame;
    {
        // The inner block ends the life of this group before refreshMode(false) and markChanged()
        // run.
        const UndoGrouping group(undoManager());
        emptyUndo(QStringLiteral("Change Background"));
        // Has to be fetched before selectBackgroundLayer() changes the selected layer.
        LayerItem *previous = getSelectedLayer();
        selectBackgroundLayer(hideOtherLayers());
        const BaseFrame::Ptr existing = getBackgroundFramesByType(type);
        const QPointF center = getCenterDesignElement();
        const bool wasSelected = existing && isFrameSelected(existing.get());
        if (wasSelected)
            unselectSelectedFrames(QList<BaseFrame::Ptr>{existing});
        frame = addSelectedNewImageFrameTo(imagePath, center, existing, nullptr);
        // The frame ends up selected only if the one it replaces was selected before.
        if (frame && !wasSelected)
            unselectSelectedFrames(QList<BaseFrame::Ptr>{frame});
        // Deselecting comes first: if the previous layer is the background layer itself, the next
        // step selects it again.
        if (!m_layersArray.isEmpty())
            m_layersArray.first()->setSelected(false);
        if (previous)
            previous->setSelected(true);
        // Only a frame that had no predecessor is given a place here.
        if (frame && !existing) {
            // Backgrounds stack at the back of layer 0: background, then
            // dark layer, then light layer.
            const auto above = [this, &frame](qint64 lowerType) {
                const BaseFrame::Ptr lower = getBackgroundFramesByType(lowerType);
                if (!lower)
                    return false;
                // One place above the lower frame within the layer: with the background at 0 and
                // the dark layer at 1, a new light layer goes to 2.
                shiftFrame(frame, -2, frameIndexToLayerIndex(getFrameIndex(lower.get())) + 1);
                return true;
            };
            if (type == 1) {
                if (!above(0))
                    shiftFrame(frame, -2, 0);
            } else if (type == 2) {
                // Without a dark layer the light layer goes right above the background, and
                // without either to the very back.
                if (!above(1) && !above(0))
                    shiftFrame(frame, -2, 0);
            } else if (type == 0) {
                shiftFrame(frame, -2, 0);
            }
        }
        emptyUndo(QStringLiteral("Change Background"));
    }
    refreshMode(false);
    markChanged();
    return frame;
}

void DesignItem::resizeFrameBackground(BaseFrame *frame)
{
    if (!frame || !m_designElement)
        return;
    QSizeF size(m_designElement->getRotatedWidth(), m_designElement->getRotatedHeight());
    const QSizeF image = frame->getImageID() != 0 ? imageSizeByID(frame->getImageID()) : QSizeF();
    // A frame with no image, or one whose image size is empty, takes the full rotated size of the
    // design element instead of a fitted one.
    if (!image.isEmpty())
        size = QarUtils::fitRectToRect(QRectF(QPointF(), image), QRectF(QPointF(), size), 1).size();
    const UndoGrouping group(undoManager());
    frame->resizeFrame(float(size.width()), float(size.height()));
    frame->moveTo(0, 0);
    emptyUndo(QStringLiteral("resize Frame"));
}

BaseFrame::Ptr DesignItem::setFrameBackgroundVisible(bool visible, qint64 type)
{
    const BaseFrame::Ptr frame = getBackgroundFramesByType(type);
    if (!frame)
        return nullptr;
    UndoManager *undo = undoManager();
    const UndoGrouping group(undo);
    frame->setVisible(visible);
    const std::shared_ptr<DocPref> pref = DocPref::getDocPref();
    // With this preference on, the other items of the parent follow, unless the frame is pinned.
    // An item lacking this type changes no frame, but its preview is still marked dirty.
    if (pref && pref->applyBackgroundToAllDI() && !frame->isFramePinned1() && m_parent) {
        refreshMode(true);
        for (const DesignItem::Ptr &item : m_parent->getDesignItems()) {
            if (const BaseFrame::Ptr own = item->getBackgroundFramesByType(type))
                own->setVisible(visible);
            item->setPreviewImageDirty(true, 0);
        }
        refreshMode(false);
    }
    markChanged();
    refreshWorkView();
    refreshInfo();
    if (undo)
        undo->setActionName(QStringLiteral("Set Background Visible"));
    return frame;
}
