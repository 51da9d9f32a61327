// Which tool commands a menu item may offer now: enabled by the selection,
// checked and titled as the selection stands.
#include "Tool.h"

#include "BaseFrame.h"
#include "DesignItem.h"
#include "Guide.h"
#include "LayerItem.h"
#include "Pasteboard.h"
#include "ZoomFactor.h"

#include <QAction>
#include <QSet>

namespace {
// Enabled with a selection, no check mark.
const QSet<QString> &selectionCommands()
{
    // Built on the first call and shared by later ones. A command named here is answered before
    // the single branches of validateSelectionCommand, so a branch of its own there would not be
    // reached.
    static const QSet<QString> commands{
        QStringLiteral("delete"),         QStringLiteral("cut"),           QStringLiteral("copy"),
        QStringLiteral("duplicate"),      QStringLiteral("bringToFront"),  QStringLiteral("sendToBack"),
        QStringLiteral("bringForward"),   QStringLiteral("sendBackward"),  QStringLiteral("centerObject"),
        QStringLiteral("centerObjects"),  QStringLiteral("resizeObjectToLabel"),
        QStringLiteral("resizeObjectsToLabel")};
    return commands;
}

// Always enabled, no check mark.
const QSet<QString> &alwaysCommands()
{
    // These need no selection, but validateCommand still refuses them without a current design
    // item or when the tool does not respond to the command.
    static const QSet<QString> commands{
        QStringLiteral("moveGuideTo"),
        QStringLiteral("moveGuideBy"),
        QStringLiteral("deleteGuide"),
        QStringLiteral("replicateFramesToAllDI"),
        QStringLiteral("replicateFramesToAllDIResize"),
        QStringLiteral("replicateSelectedBackgroundsToAllDI"),
        QStringLiteral("replicateSelectedBackgroundsToAllDIResize"),
        QStringLiteral("EncriptXML"),
        QStringLiteral("RefreshTemplatesPreview"),
        QStringLiteral("GenerateTemplatesPreview"),
        QStringLiteral("DeleteTemplatesPreview"),
        QStringLiteral("DeleteTemplatesDePreview"),
        QStringLiteral("GenerateImagesPreview"),
        QStringLiteral("DeleteImagesPreview"),
        QStringLiteral("GenerateShapesPreview"),
        QStringLiteral("DeleteShapesPreview"),
        QStringLiteral("optimizeExtractClipparts"),
        QStringLiteral("optimizeInsertClipparts")};
    return commands;
}

// Makes the item checkable even when the mark is off, since an action that is not checkable shows
// no mark. A null item is skipped, so commands can be validated without a menu.
void check(QAction *item, bool on)
{
    if (!item)
        return;
    item->setCheckable(true);
    item->setChecked(on);
}

void retitle(QAction *item, const QString &title)
{
    if (item)
        item->setText(title);
}

// The number that tells apart items sharing one command, such as the steps of a zoom menu. A
// missing item, or data that is no number, counts as 0.
qint64 itemTag(const QAction *item)
{
    return item ? item->data().toLongLong() : 0;
}
} // namespace

// The command's name travels in a property of the action, so the visible title can change without
// affecting which command is tested.
bool Tool::validateMenuItem(QAction *item) const
{
    if (!item)
        return false;
    return validateCommand(item->property(kCommandProperty).toString(), item);
}

// Answers whether the command may run and, given an item, sets its enabled state to the same
// answer. Without an item it is a plain query.
bool Tool::validateCommand(const QString &command, QAction *item) const
{
    // The lambda gathers the early exits into one value, so that an item is also disabled when
    // there is no design item. On those exits its mark and title stay as they were.
    const bool enabled = [&] {
        if (!respondsToCommand(command))
            return false;
        DesignItem *design = curDesignItem();
        if (!design)
            return false;
        return validateSelectionCommand(command, item, *design);
    }();
    if (item)
        item->setEnabled(enabled);
    return enabled;
}

// Goes through the commands by name, the two sets first. The branches that set a mark or title do
// so even when they then answer false, so a disabled item does not keep a stale check mark.
bool Tool::validateSelectionCommand(const QString &command, QAction *item, const DesignItem &design) const
{
    const bool has = design.hasSelectedFrames();
    // May be null, so the branches test it before reading from it.
    const BaseFrame *selection = design.getSelectedFrame();
    const qint64 tag = itemTag(item);
    if (selectionCommands().contains(command))
        return has;
    if (alwaysCommands().contains(command))
        return true;
    if (command == QLatin1String("paste")) {
        return Pasteboard::availableType(DesignItem::framesPasteboardType()) || Pasteboard::readString() ||
               Pasteboard::hasImages();
    }
    if (command == QLatin1String("pasteAndMatchStyle"))
        return Pasteboard::readString().has_value();
    // Selecting all needs frames on the layer, not a selection already.
    if (command == QLatin1String("selectAll"))
        return !design.getSelectedLayerFrames().isEmpty();
    // Grouping, ungrouping and combining refuse a selection they may not
    // replace (a locked frame among it): the menu does not offer them.
    if (command == QLatin1String("groupUnFrames")) {
        const qint64 count = design.getCountSelectedFrames();
        // Tested before the count, so a refused selection leaves the title from the last
        // validation on the disabled item.
        if (!design.isSelectionReplaceable())
            return false;
        // One item serves both commands: two or more frames offer Group, even if some are groups
        // themselves, and a single frame with subframes offers Ungroup.
        if (count >= 2) {
            retitle(item, QStringLiteral("Group"));
            return true;
        }
        const BaseFrame::Ptr first = design.getFirstSelectedFrame();
        if (count == 1 && first && first->hasSubFrames()) {
            retitle(item, QStringLiteral("Ungroup"));
            return true;
        }
        return false;
    }
    if (command == QLatin1String("lock")) {
        // Testing has first keeps the mark off for an empty selection, whatever the design item
        // would answer for no frames.
        check(item, has && design.isSelectedFramesIsLocked());
        return has;
    }
    if (command == QLatin1String("fvisible")) {
        check(item, has && design.isSelectedFramesIsVisible());
        return has;
    }
    if (command == QLatin1String("pinObject")) {
        check(item, has && design.isSelectedFramesIsPinned());
        return has;
    }
    if (command == QLatin1String("resizeImageProportional"))
        return design.isSelectedFramesHasImageFrame();
    if (command == QLatin1String("setFrameTextType")) {
        const bool text = design.isSelectedFramesHasTextFrame();
        // The item is enabled by any text frame in the selection, but the mark follows the type of
        // the one frame from getSelectedFrame. Of several items with different tags at most one is
        // checked.
        check(item, text && selection && selection->getTextType() == tag);
        return text;
    }
    if (command == QLatin1String("setFrameImageType")) {
        const bool image = design.isSelectedFramesHasImageFrame();
        check(item, image && selection && selection->getImageType() == tag);
        return image;
    }
    if (command == QLatin1String("setFrameTextWrapMargin")) {
        const bool text = design.isSelectedFramesHasTextFrame();
        check(item, text && design.isSelectedFramesTextWrapMargin());
        return text;
    }
    if (command == QLatin1String("setFrameCausesWrap")) {
        check(item, has && design.isSelectedFramesCausesTextWrap());
        return has;
    }
    if (command == QLatin1String("setFrameOvalFlipText")) {
        const bool oval = has && selection && selection->isHasFrameType(BaseFrame::OvalText);
        check(item, oval && design.isSelectedFramesOvalFlipText());
        return oval;
    }
    if (command == QLatin1String("showPowerTextInfo"))
        return has && selection && selection->isHasFrameType(BaseFrame::PowerText);
    // Needs a frame whose path is being edited and a selected frame under the tool's last point,
    // so the answer can change with the pointer while the selection stays.
    if (command == QLatin1String("addMidpoint"))
        return selection && selection->isEditingPath() && design.selectedFrameFromPoint(m_lastPt);
    if (command == QLatin1String("lockGuide")) {
        const Guide *guide = design.getGuide();
        // Without a guide the item reads Lock Guide and is still enabled.
        retitle(item, guide && guide->isGuideLocked() ? QStringLiteral("Unlock Guide") : QStringLiteral("Lock Guide"));
        return true;
    }
    if (command == QLatin1String("togglePreviewMode")) {
        // This item stands for state 1 and the next command's for -1; in any other state neither
        // is checked.
        check(item, design.getViewMaskState() == 1);
        return true;
    }
    if (command == QLatin1String("setViewMaskStateMixed")) {
        check(item, design.getViewMaskState() == -1);
        return true;
    }
    if (command == QLatin1String("setZoom")) {
        // Zoom In and Zoom Out are plain commands: no check mark.
        if (tag == kZoomInTag || tag == kZoomOutTag)
            return true;
        const ZoomFactor *zoom = design.getZoomFactor();
        // A positive tag is a percentage and a negative one a mode: at a free zoom of 1.5 the item
        // tagged 150 is checked, and the item tagged -2 is checked when the mode is 2. The
        // percentage is cut to a whole number before it is compared.
        const bool on = zoom && ((zoom->mode() == ZoomFactor::kFree && qint64(zoom->zoom() * 100) == tag) ||
                                 (tag < 0 && zoom->mode() == -tag));
        check(item, on);
        return true;
    }
    if (command == QLatin1String("setRotate")) {
        // The match is exact, so a frame turned by 90.5 checks no item. A tag of 0 or less is not
        // checked either.
        check(item, has && tag > 0 && selection && selection->getRotation() == float(tag));
        return has;
    }
    if (command == QLatin1String("setFlip")) {
        // A flipped axis has the value -100; tag 1 stands for the horizontal one and tag 2 for the
        // vertical one.
        const bool on = has && selection &&
                        ((tag == 1 && selection->getFlipH() == -100) || (tag == 2 && selection->getFlipV() == -100));
        check(item, on);
        return has;
    }
    if (command == QLatin1String("setImageOpacity")) {
        const bool image = has && selection && selection->isHasImageFrame();
        // Integer division rounds down to a step of 5, so an opacity of 87 gives 17 * 5 = 85 and
        // checks the item tagged 85. Without an image the value is -1.
        const qint64 percent = image ? qint64(selection->getImageOpacity()) / 5 * 5 : -1;
        check(item, image && percent == tag);
        return image;
    }
    if (command == QLatin1String("moveToLayer")) {
        // The current layer's item is checked but disabled, as the frames are there already.
        const bool selected = design.getSelectedLayerIndex() == tag;
        check(item, selected);
        return has && !selected;
    }
    if (command == QLatin1String("combineFrames"))
        return design.isCombinedSelectedFrames() && design.isSelectionReplaceable();
    if (command == QLatin1String("setFramesAsLinked")) {
        check(item, has && design.isSelectedFramesIsLinked());
        // Puts the current link number into the title with six decimals, so 3 reads [3.000000];
        // without a selected frame it reads zero.
        retitle(item, QString::asprintf("Frame As Linked: [%lf]", selection ? selection->getLinkID() : 0.0));
        return has;
    }
    if (command == QLatin1String("setFramesAsLinkedLast")) {
        retitle(item, QString::asprintf("Frame As Linked from Last: [%lf]", BaseFrame::getLastLinkID()));
        return has;
    }
    // A link number of 0 means the frame has no link to take over.
    if (command == QLatin1String("setLinkedFrameAsLast"))
        return has && selection && selection->getLinkID() > 0;
    if (command == QLatin1String("replicateLinkedFrames") || command == QLatin1String("replicateLinkedFramesColor"))
        return has && design.isSelectedFramesIsLinked();
    if (command == QLatin1String("replicateTextTypedFrames"))
        return has && design.isSelectedFramesHasTextFrame();
    // A command without a branch or set entry ends up here and its item stays disabled, so a new
    // command has to be added above.
    return false;
}
