/*
 * Turns an image path into a placed frame. addSelectedNewImageFrame picks the targets by mode and
 * calls addSelectedNewImageFrameTo for each, which asks the library about the path and then fills
 * the target, replaces it or creates a frame. An ImagePlacement carries position, rotation and
 * stacking place from the old frame to the new one. Pictures end in setImage, shapes in
 * placeShapeFrame, and both get the library's attributes written at the end.
 */
#include "DesignItem.h"

#include "MediaLibraryInterface.h"
#include "OneTemplateInterface.h"
#include "QarUtils.h"
#include "Resources.h"
#include "UndoGrouping.h"
#include "UndoManager.h"

#include <algorithm>

// Placing an image: into frames that are already there, or into a new image
// frame. A library image is either a picture or a "shape", a stored group of
// frames that is placed as frames.

namespace {
const QString kImagePath = QStringLiteral("ImagePath");
const QString kBundlePath = QStringLiteral("BundlePath");
const QString kImageCategory = QStringLiteral("ImageCategory");
const QString kImageSubCategory = QStringLiteral("ImageSubCategory");
const QString kShapeType = QStringLiteral("shape");
const QString kImageType = QStringLiteral("image");
// New image frames take a third of the label's width and height.
constexpr double kNewFrameShare = 1.0 / 3.0;
// Images dropped one after another step this far apart on both axes.
constexpr double kDropStep = 5.0;
// Text flows around a new picture.
constexpr qint64 kPictureRunaround = 3;

// What the image library knows of an image.
struct LibraryEntry {
    bool found = false;
    QByteArray shapeData;
    std::optional<QString> category;
    std::optional<QString> subCategory;
    bool background = false;
};

// A value set on the entry itself wins over its first listed one.
std::optional<QString> firstOf(const std::optional<QString> &own, const std::optional<QString> &first)
{
    return own ? own : first;
}

std::shared_ptr<OneTemplateInterface> findEntry(const QString &imagePath)
{
    const std::shared_ptr<MediaLibraryInterface> library = MediaLibraryInterface::installed();
    if (!library)
        return nullptr;
    // An entry for the file itself comes first; only then is the path tried as a template package,
    // which must also be a correct one.
    if (auto entry = library->findByFilePath(imagePath, false))
        return entry;
    auto package = library->isTemplatePath(imagePath);
    return package && package->isCorrectTemplate() ? package : nullptr;
}

// Null when a "shape" entry has no frames data to place.
std::optional<LibraryEntry> libraryEntry(const QString &imagePath)
{
    // There are three outcomes: null refuses the image, found = false means a plain file the
    // library does not know, and found = true brings the library's data.
    LibraryEntry result;
    const std::shared_ptr<OneTemplateInterface> entry = findEntry(imagePath);
    if (!entry)
        return result;
    result.found = true;
    const QString type = entry->type();
    if (type == kShapeType) {
        result.shapeData = entry->getDocData();
        if (result.shapeData.isEmpty())
            return std::nullopt;
    }
    result.category = firstOf(entry->sel_category(), entry->getFirstCategoryName());
    result.subCategory = firstOf(entry->sel_subCategory(), entry->getFirstSubCategoryName());
    // Only pictures and shapes can be backgrounds, and the category must begin with exactly this
    // spelling. Such an image later gets the label's whole frame instead of a third of it.
    result.background = (type == kImageType || type == kShapeType) && result.category
                        && result.category->startsWith(QStringLiteral("Background"));
    return result;
}

} // namespace

// The defaults describe a fresh placement: unrotated, fully opaque and without a fixed place in
// the frame list.
struct DesignItem::ImagePlacement {
    QRectF rect;
    MyBezierPath::Ptr path;
    float rotation = 0;
    float opacity = 100;
    bool isTemplate = false;
    bool pinned = false;
    qint64 index = DesignItem::kNoIndex;
};

namespace {
PlistValue stringOrNull(const std::optional<QString> &text)
{
    return text ? PlistValue(*text) : PlistValue();
}

void writeImageAttributes(BaseFrame &frame, const QString &imagePath, const LibraryEntry &entry)
{
    // For an image unknown to the library, the frame's category attributes stay as they are.
    if (entry.found) {
        frame.setFrameAttribute(kImageCategory, stringOrNull(entry.category));
        frame.setFrameAttribute(kImageSubCategory, stringOrNull(entry.subCategory));
    }
    frame.setFrameAttribute(kImagePath, imagePath);
    // Cleared first, so that a frame that held a bundled image does not keep its folder. For a
    // bundled image, the path is then stored as folder plus relative part.
    frame.setFrameAttribute(kBundlePath, PlistValue());
    if (QarUtils::isPathIsBandleResoursePath(imagePath)) {
        frame.setFrameAttribute(kBundlePath, Resources::folder());
        frame.setFrameAttribute(kImagePath, QarUtils::pathToBandleResoursePath(imagePath));
    }
}

// Compares exactly, since QPointF's own comparison is fuzzy. Only a point of precisely 0,0 stands
// for "no position" and is moved to the label's centre.
bool isExactlyOrigin(const QPointF &point)
{
    return point.x() == 0 && point.y() == 0;
}
} // namespace

// Mode 1 fills the selected frame under the point, or makes a new one if there is none that
// accepts images. Mode 0 fills all selected frames that accept images, or makes a new one when
// nothing is selected. Modes from 2 up make a new, shifted frame; a negative mode places nothing.
BaseFrame::Ptr DesignItem::addSelectedNewImageFrame(const QString &imagePath, const QPointF &point, qint64 mode,
                                                    const std::shared_ptr<MyImage> &previewImage)
{
    if (imagePath.isNull())
        return nullptr;
    refreshMode(true);
    BaseFrame::Ptr result;
    {
        // The inner block closes the undo group before the views are refreshed below.
        const UndoGrouping group(undoManager());
        const QPointF at = isExactlyOrigin(point) ? getCenterDesignElement() : point;
        bool intoExisting = false;
        bool intoNew = false;
        if (mode == 1) {
            BaseFrame::Ptr target = selectedFrameFromPoint(at);
            if (target && !target->isAcceptImage())
                target = nullptr;
            unselectSelectedFrames(std::nullopt);
            result = addSelectedNewImageFrameTo(imagePath, at, target, previewImage);
            intoExisting = target != nullptr;
            intoNew = !intoExisting;
        } else if (mode == 0 && hasSelectedFrames()) {
            // The list is taken before unselecting, which empties the selection. With several
            // targets, the last frame placed becomes the result.
            const QList<BaseFrame::Ptr> targets = getSelectedFrames();
            unselectSelectedFrames(std::nullopt);
            for (const BaseFrame::Ptr &target : targets) {
                if (!target->isAcceptImage())
                    continue;
                if (BaseFrame::Ptr placed = addSelectedNewImageFrameTo(imagePath, at, target, previewImage))
                    result = placed;
            }
            intoExisting = true;
        } else if (mode == 0) {
            result = addSelectedNewImageFrameTo(imagePath, at, nullptr, previewImage);
            intoNew = true;
        } else if (mode >= 2) {
            // Mode 2 shifts the frame by 10 on both axes, mode 3 by 15, so that images dropped in
            // a row do not cover each other.
            const double step = kDropStep * double(mode);
            result = addSelectedNewImageFrameTo(imagePath, at + QPointF(step, step), nullptr, previewImage);
            intoNew = true;
        }
        if (result && intoExisting && result->getImageID() != 0 && result->getImageType() != 0)
            changeSelectedImageByType(result->getImageID()); // frames of the same image type follow
        // Only new frames are given text wrap; a filled frame keeps its own setting.
        if (result && intoNew) {
            result->setTextRunaroundMode(kPictureRunaround);
            result->setTextWrap(1);
        }
    }
    refreshMode(false);
    markChanged();
    refreshWorkView();
    refreshInfo();
    return result;
}

BaseFrame::Ptr DesignItem::addSelectedNewImageFrameTo(const QString &imagePath, const QPointF &point,
                                                      const BaseFrame::Ptr &target,
                                                      const std::shared_ptr<MyImage> &previewImage)
{
    if (imagePath.isNull())
        return nullptr;
    const std::optional<LibraryEntry> entry = libraryEntry(imagePath);
    // Returning here, before refreshMode(true), keeps the refresh calls paired.
    if (!entry)
        return nullptr;
    const bool shape = !entry->shapeData.isEmpty();
    refreshMode(true);
    BaseFrame::Ptr result;
    {
        const UndoGrouping group(undoManager());
        ImagePlacement place;
        BaseFrame::Ptr receiver;
        if (target) {
            // Copied before the target may be deleted below, since the replacement is built from
            // these values.
            place.rect = target->getFrameBounds();
            place.path = target->getFramePathCopy();
            place.rotation = target->getRotation();
            place.isTemplate = target->isTemplate1();
            place.pinned = target->isFramePinned1();
            place.index = target->saveArrayIndex();
            // A shape consists of frames and cannot be set as an image, and a group-like target
            // cannot simply take a new one. In both cases the target is deleted and a new frame
            // takes over its index; otherwise the target itself is filled.
            if (shape || target->isGroupFrameLikeImage()) {
                // The new shape gets one opacity for all three settings, so the lowest counts:
                // 100, 60 and 80 give 60.
                place.opacity = std::min({target->getImageOpacity1(), target->getFillOpacityGradient1(),
                                          target->getFillOpacity1()});
                const bool protect = setTemplateFramesNotToDelete(false);
                deleteFramesUndo({target});
                setTemplateFramesNotToDelete(protect);
                if (!shape)
                    receiver = newImageFrame(place.path.get(), place.index);
            } else {
                receiver = target;
                addSelectedFrame(target);
            }
        } else {
            if (entry->background) {
                place.rect = m_designElement ? m_designElement->getFrameT() : QRectF();
            } else {
                const QRectF label = m_designElement ? m_designElement->getFrame() : QRectF();
                // The point becomes the top left corner. On a label of 300 by 150 the new frame
                // measures 100 by 50.
                place.rect = QRectF(point, label.size() * kNewFrameShare);
            }
            if (!shape) {
                const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(place.rect);
                receiver = newImageFrame(path.get(), kNoIndex);
            }
        }
        if (shape) {
            result = placeShapeFrame(entry->shapeData, place);
        } else if (receiver) {
            // A receiver that is the target already has this rotation; a newly made one may not.
            if (receiver->getRotation1() != place.rotation)
                receiver->setRotation1(place.rotation);
            receiver->setTemplate1(place.isTemplate);
            receiver->setImage(imagePath, entry->background ? 2 : 1);
            Q_UNUSED(previewImage); // the frame shows its former picture while a web image loads
            result = receiver;
        }
        if (result)
            writeImageAttributes(*result, imagePath, *entry);
        if (UndoManager *undo = undoManager())
            undo->setActionName(QStringLiteral("Apply Image"));
    }
    refreshMode(false);
    markChanged();
    refreshWorkView();
    refreshInfo();
    return result;
}

// Returns null when no frame could be added, so callers have to check.
BaseFrame::Ptr DesignItem::newImageFrame(const MyBezierPath *path, qint64 index)
{
    BaseFrame::Ptr frame = addSelectedNewFrame(path, BaseFrame::Rectangle, 0, index);
    if (frame)
        frame->setFill(0);
    return frame;
}

BaseFrame::Ptr DesignItem::placeShapeFrame(const QByteArray &data, const ImagePlacement &place)
{
    BaseFrame::Ptr frame = addDataTo1Frame(data);
    if (!frame)
        return nullptr;
    UndoManager *undo = undoManager();
    // Recording is switched off while the frame is set up, so these steps do not appear in the
    // undo history. It is switched on again only if it was on before, which leaves a caller's own
    // pause intact.
    const bool quiet = undo && undo->isUndoRegistrationEnabled();
    if (quiet)
        undo->disableUndoRegistration();
    frame->resizeFrame(float(place.rect.width()), float(place.rect.height()));
    frame->moveTo(float(place.rect.x()), float(place.rect.y()));
    frame->setRotation1(place.rotation);
    frame->setTemplate1(place.isTemplate);
    frame->setFillOpacity(place.opacity);
    frame->setFillOpacityGradient(place.opacity);
    frame->setImageOpacity(place.opacity);
    frame->setFramePinned(place.pinned);
    if (quiet)
        undo->enableUndoRegistration();
    // Set before adding, because addSelectedNewFrames takes no index: the frame carries its place
    // in the stack with it.
    frame->setArrayIndex(place.index);
    addSelectedNewFrames({frame});
    return frame;
}
