/*
 * Turns a selection's frames into property-list bytes and back. Writing is all or nothing, but
 * reading is graded: data that is too large, malformed or without a usable frame fails as a whole,
 * while a bad rotation, a bad frame or a bad image store is merely left out. The order of checks
 * in read() keeps the costlier steps behind the cheaper ones.
 */
#include "FramesCopyData.h"

#include "ImageCache.h"
#include "Log.h"
#include "PlistSerialization.h"

#include <cmath>

namespace {
const QString kSelRotateKey = QStringLiteral("SelRotate");
const QString kCopyFramesKey = QStringLiteral("CopyFrames");
const QString kImagesKey = QStringLiteral("IC");
const QString kImageStoreClass = QStringLiteral("ImageCache");

// Text frames write the IDs of the frames they are chained to while it lives.
class DuplicateLinkedTextMode {
public:
    // The destructor sets the shared flag to false, not to its former value, so two of these must
    // not be nested: the inner one would end the mode for the outer one.
    DuplicateLinkedTextMode() { BaseFrame::setDuplicateLinkedTextMode(true); }
    ~DuplicateLinkedTextMode() { BaseFrame::setDuplicateLinkedTextMode(false); }
    DuplicateLinkedTextMode(const DuplicateLinkedTextMode &) = delete;
    DuplicateLinkedTextMode &operator=(const DuplicateLinkedTextMode &) = delete;
};
} // namespace

QByteArray FramesCopyData::write(const BaseFrame &selection, ImageCache *images)
{
    if (!selection.hasSubFrames())
        return {};
    const DuplicateLinkedTextMode duplicate;
    PlistDictionary dict;
    dict.insert(kSelRotateKey, PlistValue::real(selection.getRotation1()));
    dict.insert(kCopyFramesKey, PlistValue(Properties::arrayToProperties(selection.subFrames(), BaseFrame::kClassName)));
    if (images) {
        // The filter stays on the store itself, so it has to be reset once the dictionary is
        // built, or the store's next save would be narrowed to this selection too.
        images->setSaveImageFilter(selection);
        dict.insert(kImagesKey, PlistValue(images->getProperties()));
        images->resetSaveImageFilter();
    }
    return PlistSerialization::dataFromPropertyList(PlistValue(dict), PlistSerialization::Format::Binary);
}

std::optional<FramesCopyData> FramesCopyData::read(const QByteArray &data)
{
    // Tested before parsing: exactly 67,108,864 bytes are still taken, one more is not.
    if (data.size() > kMaxDataSize) {
        Log::write(QStringLiteral("Frames data of %1 bytes refused").arg(data.size()));
        return std::nullopt;
    }
    bool ok = false;
    const PlistValue value = PlistSerialization::propertyListWithData(data, nullptr, &ok);
    if (!ok || !value.isDictionary())
        return std::nullopt;
    FramesCopyData result;
    // A rotation that is missing, not a number, infinite or NaN leaves the default of 0.
    if (const PlistValue rotation = value.value(kSelRotateKey); rotation.isNumber()) {
        const float angle = rotation.toFloat();
        if (std::isfinite(angle))
            result.rotation = angle;
    }
    if (const PlistValue frames = value.value(kCopyFramesKey); frames.isArray()) {
        for (const BaseFrame::Ptr &frame : Properties::propertyArrayToObjects<BaseFrame>(frames, BaseFrame::kClassName)) {
            if (isUsableFrame(*frame))
                result.frames.append(frame);
        }
    }
    // Comes before the image store is loaded, so no store is built for data that is refused.
    if (result.frames.isEmpty())
        return std::nullopt;
    if (const PlistValue images = value.value(kImagesKey); images.isDictionary())
        result.images = std::dynamic_pointer_cast<ImageCache>(Properties::loadProperties(images, kImageStoreClass));
    return result;
}

bool FramesCopyData::isUsableFrame(const BaseFrame &frame)
{
    // A selection frame is never a member of a design item.
    if (frame.getFrameType() < BaseFrame::Rectangle || frame.getFrameType() > BaseFrame::Group)
        return false;
    // A frame without an outline is nothing to draw or to pick.
    if (frame.hasSubFrames() ? frame.getFrameType() != BaseFrame::Group : frame.getFramePathElementsCount() == 0)
        return false;
    // One bad member rejects its whole group, at whatever depth: a group of ten frames with one
    // lacking an outline is dropped, while the same ten at top level leave nine.
    for (const BaseFrame::Ptr &sub : frame.subFrames()) {
        if (!isUsableFrame(*sub))
            return false;
    }
    return true;
}
