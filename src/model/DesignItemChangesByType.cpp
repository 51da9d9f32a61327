/*
 * Applies one change of text, colour or image to frames that share a type number, and font changes
 * to the selection as a whole. Two walks do the work: changeFramesByType goes through a given list
 * of frames in one design item, and changeSelectedByType changes the selected frames and then
 * carries the change to frames of the same type in the design items in scope. The carrying calls
 * come back through the first walk, so its tests for type, selection and pinning apply there too.
 * Callers hand both walks small functions that test and change a frame; these run before the walk
 * returns, so they may capture arguments by reference.
 */
#include "DesignItem.h"

#include "AttributedString.h"
#include "DesignItemOwner.h"
#include "DocPref.h"
#include "QarUtils.h"
#include "UndoGrouping.h"

namespace {
// Text and image type 0 is no role: plain text frames and untyped image
// frames share nothing with one another.
constexpr qint64 kNoRole = 0;

// Flags passed in win over the keyboard, which is read when none are given. A passed 0 still
// counts as given and means that no key is held.
quint32 heldKeys(std::optional<quint32> modifierFlags)
{
    return modifierFlags ? *modifierFlags : QarUtils::getModifierFlags();
}

// The colour change of one frame: with Shift alone held the fill takes the
// colour (switched on first) in place of the frame's own colour.
std::function<void(BaseFrame &)> colourChange(const MyColor &color, quint32 keys,
                                              void (*ownColour)(BaseFrame &, const MyColor &))
{
    // The Shift state is settled here, once, so every frame the returned function is applied to
    // gets the same treatment even if the key is released during the walk.
    const bool toFill = QarUtils::isShiftPressed(true, keys);
    // The colour is captured by value, so the returned function does not depend on the caller's
    // colour staying alive.
    return [color, toFill, ownColour](BaseFrame &frame) {
        if (!toFill) {
            ownColour(frame, color);
            return;
        }
        if (frame.getFill1() == 0)
            frame.setFill(1);
        frame.setFrameFillColor(color);
    };
}

void setTextColour(BaseFrame &frame, const MyColor &color)
{
    frame.setTextColor(color);
}

void setBarcodeColour(BaseFrame &frame, const MyColor &color)
{
    frame.setBarcodeColor(color);
}

// Accepts type 0 as well; hasTextType adds the rule that 0 matches nothing. Reading text uses this
// test, changing text uses the stricter one.
bool isTextOfType(const BaseFrame &frame, qint64 textType)
{
    return frame.isTextFrameType() && frame.getTextType() == textType;
}

bool hasTextType(const BaseFrame &frame, qint64 textType)
{
    return textType != kNoRole && isTextOfType(frame, textType);
}

bool hasImageType(const BaseFrame &frame, qint64 imageType)
{
    return imageType != kNoRole && frame.isImageFrameType() && frame.getImageType() == imageType;
}

// Barcode types have no kNoRole exception: barcode frames of type 0 match one another, so a change
// to one is carried to the others.
bool hasBarcodeType(const BaseFrame &frame, qint64 barcodeType)
{
    return frame.isBarcodeFrameType() && frame.getBarcodeType() == barcodeType;
}

void giveImage(BaseFrame &frame, double imageId)
{
    // The selected frame is itself among the frames of its type, so a carried change usually meets
    // it a second time. This test stops the second visit from resetting the frame again.
    if (frame.getImageID1() == imageId)
        return;
    frame.setImageID(imageId);
    frame.resetFrameByImage1(1);
}
} // namespace

// ---- Scope and walks ------------------------------------------------------------------------

QList<DesignItem *> DesignItem::changesByTypeScope() const
{
    // The method is const but hands out items that its callers change, hence the cast.
    auto *self = const_cast<DesignItem *>(this);
    // Without an owner, or with the preference off, the change stays in this design item.
    if (!m_parent || !DocPref::getDocPref()->makeFrameChangesByTypeinAllDI())
        return {self};
    QList<DesignItem *> items;
    for (const Ptr &item : m_parent->getDesignItems())
        items.append(item.get());
    // The owner's list may not hold this item; adding it here means that the result contains it in
    // either case.
    if (!items.contains(self))
        items.append(self);
    return items;
}

// Changes the frames that pass hasType and are not pinned; with onlySelected they must be selected
// too. The inner block closes the undo group before the item is marked as changed, and the marking
// happens even when no frame matched.
void DesignItem::changeFramesByType(const QList<BaseFrame::Ptr> &frames, bool onlySelected,
                                    const FrameTest &hasType, const FrameChange &change)
{
    {
        const UndoGrouping group(undoManager());
        for (const BaseFrame::Ptr &frame : frames) {
            if (!hasType(*frame) || (onlySelected && !isFrameSelected(frame.get())) || frame->isFramePinned())
                continue;
            change(*frame);
        }
    }
    markChanged();
}

// Changes the selected frames that pass hasRole, then calls carry for each of them on each item in
// scope: two matching frames and four items make eight calls. Without a carry function the change
// stays in the selection.
void DesignItem::changeSelectedByType(const FrameTest &hasRole, const FrameChange &change,
                                      const std::function<void(DesignItem &, const BaseFrame &)> &carry)
{
    {
        // One step undoes the change in every design item it reached.
        const UndoGrouping group(undoManager());
        for (const BaseFrame::Ptr &frame : getSelectedFrames()) {
            if (!hasRole(*frame))
                continue;
            change(*frame);
            // A pinned frame takes the change made to it directly, but does not pass it on to the
            // others of its type.
            if (!carry || frame->isFramePinned())
                continue;
            for (DesignItem *item : changesByTypeScope())
                carry(*item, *frame);
        }
    }
    markChanged();
}

// ---- Text -----------------------------------------------------------------------------------

void DesignItem::changeTextByType(const QString &text, qint64 textType, bool onlySelected)
{
    // Plain text goes to the frames of getLayersFrames(true), whereas the styled overload below
    // walks the frames of the selected layer.
    changeFramesByType(
        getLayersFrames(true), onlySelected, [textType](const BaseFrame &f) { return hasTextType(f, textType); },
        [&text](BaseFrame &f) { f.setTextString(text); });
}

void DesignItem::changeTextByType(const AttributedString &text, qint64 textType, bool onlySelected)
{
    changeFramesByType(
        getSelectedLayerFrames(), onlySelected, [textType](const BaseFrame &f) { return hasTextType(f, textType); },
        [&text](BaseFrame &f) { f.setTextStorage(&text); });
}

void DesignItem::changeSelectedTextByType(const QString &text)
{
    // A selected frame of type 0 gets the text itself, but carrying it changes nothing, because
    // hasTextType rejects type 0. With type 3, the unpinned text frames of type 3 that
    // changeTextByType walks in each item in scope follow.
    changeSelectedByType(
        [](const BaseFrame &f) { return f.isTextFrameType(); }, [&text](BaseFrame &f) { f.setTextString(text); },
        [&text](DesignItem &item, const BaseFrame &f) { item.changeTextByType(text, f.getTextType(), false); });
}

void DesignItem::changeSelectedTextByType(const AttributedString &text)
{
    // Styled text stays in the selected frames.
    changeSelectedByType([](const BaseFrame &f) { return f.isTextFrameType(); },
                         [&text](BaseFrame &f) { f.setTextStorage(&text); }, nullptr);
}

// Returns the first text that is not empty, in list order, from the selected layer's frames of
// this type. Empty frames are passed over, so an empty first frame does not hide a filled second
// one; nullopt means that none had text.
std::optional<QString> DesignItem::getTextStringByType(qint64 textType) const
{
    for (const BaseFrame::Ptr &frame : getSelectedLayerFrames()) {
        if (!isTextOfType(*frame, textType))
            continue;
        const std::optional<QString> text = frame->getTextString();
        if (text && !text->isEmpty())
            return text;
    }
    return std::nullopt;
}

// Sets the type stored on the design item; the text types of its frames stay as they are.
void DesignItem::setTextType2(const QString &name)
{
    m_textType = qint32(BaseFrame::convertTextType(name));
}

// ---- Colours --------------------------------------------------------------------------------

void DesignItem::changeTextColorByType(const MyColor &color, qint64 textType, bool onlySelected,
                                       std::optional<quint32> modifierFlags)
{
    changeFramesByType(
        getSelectedLayerFrames(), onlySelected, [textType](const BaseFrame &f) { return hasTextType(f, textType); },
        colourChange(color, heldKeys(modifierFlags), setTextColour));
}

void DesignItem::changeSelectedTextColorByType(const MyColor &color, std::optional<quint32> modifierFlags)
{
    // The keys are read once and passed on to the carried calls. Were each call to read the
    // keyboard itself, releasing Shift halfway would fill some frames and recolour the text of
    // others.
    const quint32 keys = heldKeys(modifierFlags);
    changeSelectedByType([](const BaseFrame &f) { return f.isTextFrameType(); },
                         colourChange(color, keys, setTextColour),
                         [&color, keys](DesignItem &item, const BaseFrame &f) {
                             item.changeTextColorByType(color, f.getTextType(), false, keys);
                         });
}

void DesignItem::changeBarcodeColorByType(const MyColor &color, qint64 barcodeType, bool onlySelected,
                                          std::optional<quint32> modifierFlags)
{
    changeFramesByType(
        getSelectedLayerFrames(), onlySelected,
        [barcodeType](const BaseFrame &f) { return hasBarcodeType(f, barcodeType); },
        colourChange(color, heldKeys(modifierFlags), setBarcodeColour));
}

void DesignItem::changeSelectedBarcodeColorByType(const MyColor &color, std::optional<quint32> modifierFlags)
{
    // As with text colours, one reading of the keys serves the selected frames and the carried
    // ones.
    const quint32 keys = heldKeys(modifierFlags);
    changeSelectedByType([](const BaseFrame &f) { return f.isBarcodeFrameType(); },
                         colourChange(color, keys, setBarcodeColour),
                         [&color, keys](DesignItem &item, const BaseFrame &f) {
                             item.changeBarcodeColorByType(color, f.getBarcodeType(), false, keys);
                         });
}

// ---- Images ---------------------------------------------------------------------------------

void DesignItem::changeImageByType(double imageId, qint64 imageType, bool onlySelected)
{
    changeFramesByType(
        getLayersFrames(true), onlySelected, [imageType](const BaseFrame &f) { return hasImageType(f, imageType); },
        [imageId](BaseFrame &f) { giveImage(f, imageId); });
}

void DesignItem::changeSelectedImageByType(double imageId)
{
    changeSelectedByType(
        [](const BaseFrame &f) { return f.isImageFrameType(); }, [imageId](BaseFrame &f) { giveImage(f, imageId); },
        [imageId](DesignItem &item, const BaseFrame &f) { item.changeImageByType(imageId, f.getImageType(), false); });
}

// ---- Fonts and template flags ---------------------------------------------------------------

void DesignItem::changeSelectionFont(const FrameChange &change)
{
    // Also guards the dereference of m_selectedFrame below. The change goes to that one frame,
    // which stands for the whole selection, instead of to its members in turn.
    if (!hasSelectedFrames())
        return;
    refreshMode(true);
    change(*m_selectedFrame);
    refreshMode(false);
    markChanged();
    refreshWorkView();
    refreshInfo();
}

void DesignItem::changeFont(const BaseFrame::FontConversion &sender)
{
    changeSelectionFont([&sender](BaseFrame &selection) { selection.changeFont(sender); });
}

void DesignItem::changeAttributes(const BaseFrame::AttributesConversion &sender)
{
    changeSelectionFont([&sender](BaseFrame &selection) { selection.changeAttributes(sender); });
}

void DesignItem::changeFontName(const QString &name)
{
    changeSelectionFont([&name](BaseFrame &selection) { selection.changeFontName(name); });
}

// Covers the frames of every layer, selected or not. The deleting methods read this flag while
// m_templateFramesNotToDeleted is set, and then hide such frames instead of removing them.
void DesignItem::setAllFramesAsTemplate(bool isTemplate)
{
    for (const BaseFrame::Ptr &frame : std::as_const(m_framesArray))
        frame->setTemplate1(isTemplate);
}
