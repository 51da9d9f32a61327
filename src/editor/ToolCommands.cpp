// The commands of the canvas context menu, and the table every command of
// the tool is reached through.
#include "Tool.h"

#include "DesignElement.h"
#include "DesignItem.h"
#include "Guide.h"
#include "GuideAttr.h"
#include "GuideValueDialog.h"
#include "Measuring.h"
#include "QarUtils.h"
#include "SelectionUndo.h"

#include <QAction>
#include <QHash>
#include <QSet>

namespace {
using ToolCommand = void (Tool::*)(QAction *);

// Pairs each command's name with the handler that runs it. respondsToCommand and performCommand
// both look names up here, so a new command needs one entry to be both recognised and run. Names
// match exactly, case included, and need not equal the method's name: "delete" runs deleteFrames,
// since delete is a C++ keyword.
const QHash<QString, ToolCommand> &toolCommandTable()
{
    // Built once, on the first call, and handed out by reference. performCommand relies on that:
    // the iterator it finds and the end it compares with come from separate calls and must belong
    // to the same table.
    static const QHash<QString, ToolCommand> table{
        {QStringLiteral("setFrameTextType"), &Tool::setFrameTextType},
        {QStringLiteral("setFrameTextWrapMargin"), &Tool::setFrameTextWrapMargin},
        {QStringLiteral("setFrameCausesWrap"), &Tool::setFrameCausesWrap},
        {QStringLiteral("setFrameOvalFlipText"), &Tool::setFrameOvalFlipText},
        {QStringLiteral("centerObject"), &Tool::centerObject},
        {QStringLiteral("resizeObjectToLabel"), &Tool::resizeObjectToLabel},
        {QStringLiteral("resizeImageProportional"), &Tool::resizeImageProportional},
        {QStringLiteral("setZoom"), &Tool::setZoom},
        {QStringLiteral("cut"), &Tool::cut},
        {QStringLiteral("copy"), &Tool::copy},
        {QStringLiteral("paste"), &Tool::paste},
        {QStringLiteral("selectAll"), &Tool::selectAll},
        {QStringLiteral("bringToFront"), &Tool::bringToFront},
        {QStringLiteral("bringForward"), &Tool::bringForward},
        {QStringLiteral("sendBackward"), &Tool::sendBackward},
        {QStringLiteral("sendToBack"), &Tool::sendToBack},
        {QStringLiteral("setRotate"), &Tool::setRotate},
        {QStringLiteral("setFlip"), &Tool::setFlip},
        {QStringLiteral("setImageOpacity"), &Tool::setImageOpacity},
        {QStringLiteral("setFrameImageType"), &Tool::setFrameImageType},
        {QStringLiteral("lock"), &Tool::lock},
        {QStringLiteral("fvisible"), &Tool::fvisible},
        {QStringLiteral("pinObject"), &Tool::pinObject},
        {QStringLiteral("lockGuide"), &Tool::lockGuide},
        {QStringLiteral("deleteGuide"), &Tool::deleteGuide},
        {QStringLiteral("moveGuideTo"), &Tool::moveGuideTo},
        {QStringLiteral("moveGuideBy"), &Tool::moveGuideBy},
        {QStringLiteral("delete"), &Tool::deleteFrames},
        {QStringLiteral("duplicate"), &Tool::duplicate},
        {QStringLiteral("pasteAndMatchStyle"), &Tool::pasteAndMatchStyle},
        {QStringLiteral("centerObjects"), &Tool::centerObjects},
        {QStringLiteral("resizeObjectsToLabel"), &Tool::resizeObjectsToLabel},
        {QStringLiteral("groupUnFrames"), &Tool::groupUnFrames},
        {QStringLiteral("combineFrames"), &Tool::combineFrames},
        {QStringLiteral("moveToLayer"), &Tool::moveToLayer},
        {QStringLiteral("addMidpoint"), &Tool::addMidpoint},
        {QStringLiteral("showPowerTextInfo"), &Tool::showPowerTextInfo},
        {QStringLiteral("togglePreviewMode"), &Tool::togglePreviewMode},
        {QStringLiteral("setViewMaskStateMixed"), &Tool::setViewMaskStateMixed},
        {QStringLiteral("setFramesAsLinked"), &Tool::setFramesAsLinked},
        {QStringLiteral("setFramesAsLinkedLast"), &Tool::setFramesAsLinkedLast},
        {QStringLiteral("setLinkedFrameAsLast"), &Tool::setLinkedFrameAsLast},
        {QStringLiteral("replicateLinkedFrames"), &Tool::replicateLinkedFrames},
        {QStringLiteral("replicateLinkedFramesColor"), &Tool::replicateLinkedFramesColor},
        {QStringLiteral("replicateTextTypedFrames"), &Tool::replicateTextTypedFrames},
        {QStringLiteral("replicateFramesToAllDI"), &Tool::replicateFramesToAllDI},
        {QStringLiteral("replicateFramesToAllDIResize"), &Tool::replicateFramesToAllDIResize},
        {QStringLiteral("replicateSelectedBackgroundsToAllDI"), &Tool::replicateSelectedBackgroundsToAllDI},
        {QStringLiteral("replicateSelectedBackgroundsToAllDIResize"),
         &Tool::replicateSelectedBackgroundsToAllDIResize},
        {QStringLiteral("GenerateTemplatesPreview"), &Tool::GenerateTemplatesPreview},
        {QStringLiteral("DeleteTemplatesPreview"), &Tool::DeleteTemplatesPreview},
        {QStringLiteral("DeleteTemplatesDePreview"), &Tool::DeleteTemplatesDePreview},
        {QStringLiteral("RefreshTemplatesPreview"), &Tool::RefreshTemplatesPreview},
        {QStringLiteral("GenerateImagesPreview"), &Tool::GenerateImagesPreview},
        {QStringLiteral("DeleteImagesPreview"), &Tool::DeleteImagesPreview},
        {QStringLiteral("GenerateShapesPreview"), &Tool::GenerateShapesPreview},
        {QStringLiteral("DeleteShapesPreview"), &Tool::DeleteShapesPreview},
        {QStringLiteral("optimizeExtractClipparts"), &Tool::optimizeExtractClipparts},
        {QStringLiteral("optimizeInsertClipparts"), &Tool::optimizeInsertClipparts},
        {QStringLiteral("EncriptXML"), &Tool::EncriptXML},
    };
    return table;
}

// The commands that work on the asset libraries, whatever the canvas shows.
bool worksOnTheLibraries(const QString &command)
{
    // A command named here runs even with no current design item, so its handler must not count on
    // one. The spelling must match the table's key; a name missing from the table is turned down
    // by performCommand before this set is asked.
    static const QSet<QString> commands{
        QStringLiteral("GenerateTemplatesPreview"), QStringLiteral("DeleteTemplatesPreview"),
        QStringLiteral("DeleteTemplatesDePreview"), QStringLiteral("RefreshTemplatesPreview"),
        QStringLiteral("GenerateImagesPreview"),    QStringLiteral("DeleteImagesPreview"),
        QStringLiteral("GenerateShapesPreview"),    QStringLiteral("DeleteShapesPreview"),
        QStringLiteral("optimizeExtractClipparts"), QStringLiteral("optimizeInsertClipparts")};
    return commands.contains(command);
}

// Gives 0 for a missing action and also for one whose data is empty or not a number, so a handler
// can't tell these from a real tag of 0.
qint64 actionTag(const QAction *item)
{
    return item ? item->data().toLongLong() : 0;
}

// A missing action counts as unchecked. Handlers that pass !isOn(item) take the check mark as the
// present state and ask for the opposite, so without an action they switch the attribute on.
bool isOn(const QAction *item)
{
    return item && item->isChecked();
}

// Puts back the image opacity and the whole fill style of the frame and of
// the frames inside it at every depth; the style step registers redo.
std::function<void()> opacityUndo(BaseFrame &frame, const QString &key, const std::function<void(BaseFrame &)> &redo)
{
    // Holds shared pointers, so the frames stay alive for as long as the undo step does, even if
    // the design lets go of them. shared_from_this needs each frame to be owned by a shared
    // pointer already.
    QList<std::pair<BaseFrame::Ptr, float>> images;
    // The function captures itself by reference in order to recurse, so it is usable only during
    // this call; the returned step must not capture it.
    std::function<void(BaseFrame &)> collect = [&images, &collect](BaseFrame &f) {
        images.append({f.shared_from_this(), f.getImageOpacity1()});
        for (const BaseFrame::Ptr &sub : f.subFrames())
            collect(*sub);
    };
    collect(frame);
    // The list is copied into the step, and the style is read now rather than when the step runs.
    // The caller therefore has to build the step before changing the frame, or it would record the
    // new values.
    return [images, style = frame.styleUndo(key, redo)] {
        for (const auto &[f, opacity] : images)
            f->setImageOpacity1(opacity);
        // The style step can be empty, and calling an empty function would throw; the opacities go
        // back either way.
        if (style)
            style();
    };
}
// What puts the flips of a frame and everything inside it back.
std::function<void()> flipUndo(BaseFrame &frame)
{
    // Both axes are recorded for every frame, whichever one is about to change, so one undo step
    // serves both flip commands.
    QList<std::tuple<BaseFrame::Ptr, float, float>> flips;
    std::function<void(BaseFrame &)> collect = [&flips, &collect](BaseFrame &f) {
        flips.append({f.shared_from_this(), f.getFlipH1(), f.getFlipV1()});
        for (const BaseFrame::Ptr &sub : f.subFrames())
            collect(*sub);
    };
    collect(frame);
    return [flips] {
        for (const auto &[f, h, v] : flips) {
            f->setFlipH1(h);
            f->setFlipV1(v);
        }
    };
}
} // namespace

bool Tool::respondsToCommand(const QString &command) const
{
    // Tells only whether the name is known. It stays true while no design item is open, when
    // performCommand would skip most handlers.
    return toolCommandTable().contains(command);
}

// Looks the name up and calls its handler on this tool. The result is false only for an unknown
// name; a known command that was skipped for want of a design item still returns true.
bool Tool::performCommand(const QString &command, QAction *item)
{
    const auto found = toolCommandTable().constFind(command);
    if (found == toolCommandTable().constEnd())
        return false;
    // Most handlers use curDesignItem() without testing it, and this check is what lets them. Code
    // that calls such a handler directly has to make sure of a design item first.
    if (curDesignItem() || worksOnTheLibraries(command))
        (this->*found.value())(item);
    return true;
}

// Does nothing when there is no current document element, so handlers can call it, like
// refreshInfo, without checking.
void Tool::refreshControls(qint32 flags) const
{
    if (DocElement *content = curDocElement())
        content->refreshControls(flags);
}

void Tool::refreshInfo() const
{
    if (DocElement *content = curDocElement())
        content->refreshInfo();
}

// ---- frame attributes

void Tool::setFrameTextType(QAction *item)
{
    curDesignItem()->setSelectedFramesTextType(actionTag(item));
    refreshWorkView();
}

void Tool::setFrameTextWrapMargin(QAction *item)
{
    DesignItem *design = curDesignItem();
    design->setSelectedFramesTextWrapMargin(!isOn(item));
    DesignElement *shape = design->getDesignElement();
    // The element's own margin is switched on whichever way the frames were just set, and is not
    // switched off here.
    if (shape && !shape->getWrapMargin())
        shape->setWrapMargin(true);
}

void Tool::setFrameCausesWrap(QAction *item)
{
    curDesignItem()->setSelectedFramesCausesTextWrap(!isOn(item));
}

void Tool::setFrameOvalFlipText(QAction *item)
{
    curDesignItem()->setSelectedFramesOvalFlipText(!isOn(item));
}

void Tool::centerObject(QAction *item)
{
    // With Shift held this becomes the centerObjects command. The direct call bypasses the table,
    // but performCommand has already checked for the design item that both need.
    if (QarUtils::isShiftPressed(false))
        centerObjects(item);
    else
        curDesignItem()->centerSelectedFrames();
}

void Tool::resizeObjectToLabel(QAction *item)
{
    if (QarUtils::isShiftPressed(false))
        resizeObjectsToLabel(item);
    else
        curDesignItem()->resizeSelectedFramesToDesignElement();
}

void Tool::resizeImageProportional(QAction *)
{
    curDesignItem()->resizeImageProportional();
}

void Tool::setZoom(QAction *item)
{
    // The tag carries both kind and amount. A positive one is a percentage: 150 gives setZoom(1.5,
    // 0). Other negative tags pass their positive value as the mode, with a zoom of 1.0. The two
    // step tags must be tested before that general case, and can be reached only if they are not
    // positive.
    const qint64 tag = actionTag(item);
    DesignItem *design = curDesignItem();
    if (tag > 0)
        design->setZoom(float(tag) / 100.0f, 0);
    else if (tag == kZoomInTag)
        design->setZoom(0.25f, DesignItem::kZoomSetStep);
    else if (tag == kZoomOutTag)
        design->setZoom(-0.25f, DesignItem::kZoomSetStep);
    else if (tag < 0)
        design->setZoom(1.0f, -tag);
}

// ---- clipboard and arrangement

void Tool::cut(QAction *)
{
    curDesignItem()->cutSelectedFrames();
}

void Tool::copy(QAction *)
{
    curDesignItem()->copySelectedFrames();
}

void Tool::paste(QAction *)
{
    // Pastes at the tool's last point; pasteAndMatchStyle makes the same call with the flag false.
    curDesignItem()->pasteSelectedFrames(m_lastPt, true);
}

void Tool::selectAll(QAction *)
{
    curDesignItem()->selectAllSelectedLayerFrames();
}

void Tool::bringToFront(QAction *)
{
    // The four arrangement commands share this call and differ only in the number: 2 for front, 1
    // for forward, -1 for backward and -2 for back.
    curDesignItem()->shiftSelectedFrames(2);
}

void Tool::bringForward(QAction *)
{
    curDesignItem()->shiftSelectedFrames(1);
}

void Tool::sendBackward(QAction *)
{
    curDesignItem()->shiftSelectedFrames(-1);
}

void Tool::sendToBack(QAction *)
{
    curDesignItem()->shiftSelectedFrames(-2);
}

// ---- the selection frame's transform

void Tool::setRotate(QAction *item)
{
    BaseFrame *selection = curDesignItem()->getSelectedFrame();
    if (!selection)
        return;
    const qint64 tag = actionTag(item);
    // Zero and above is an absolute angle, so 90 sets the rotation to 90 and a missing action sets
    // it to 0. Negative tags are codes, not angles: -1 turns by -90 and -2 by 90 from the present
    // rotation, and others leave it alone.
    if (tag >= 0)
        selection->setRotation(float(tag));
    else if (tag == -1)
        selection->addRotation(-90.0f);
    else if (tag == -2)
        selection->addRotation(90.0f);
    refreshInfo();
    refreshWorkView();
}

void Tool::setFlip(QAction *item)
{
    DesignItem *design = curDesignItem();
    BaseFrame *selection = design->getSelectedFrame();
    if (!selection)
        return;
    const float flip = isOn(item) ? 100.0f : -100.0f;
    // Only tag 1 means horizontal; any other, including the 0 of a missing action, means vertical.
    const bool horizontal = actionTag(item) == 1;
    // Captures by value, so it can be kept and run again after this call has returned.
    const auto apply = [flip, horizontal](BaseFrame &frame) {
        if (horizontal) {
            frame.setFlipH(flip);
            frame.setFlipH1(100.0f);
        } else {
            frame.setFlipV(flip);
            frame.setFlipV1(100.0f);
        }
    };
    // flipUndo reads the flips as they stand when it is called, so for each frame it has to run
    // before apply.
    SelectionUndo::write(
        *design, horizontal ? QStringLiteral("Set Flip Horizontal") : QStringLiteral("Set Flip Vertical"),
        [](BaseFrame &frame) { return flipUndo(frame); }, apply);
    refreshInfo();
    refreshWorkView();
}

void Tool::setImageOpacity(QAction *item)
{
    DesignItem *design = curDesignItem();
    if (!design->getSelectedFrame())
        return;
    // The tag is used as the opacity as it stands, with no range check here; a missing action
    // gives 0.
    const float opacity = float(actionTag(item));
    const auto apply = [opacity](BaseFrame &frame) {
        frame.setImageOpacity(opacity);
        frame.setFillOpacity(opacity);
        frame.setFillOpacityGradient(opacity);
    };
    const QString key = QStringLiteral("Set Image Opacity");
    // The undo maker captures this call's locals by reference, so it can be used only until write
    // returns. apply holds its own copy of the opacity and is also handed on as the redo.
    SelectionUndo::write(*design, key, [&](BaseFrame &frame) { return opacityUndo(frame, key, apply); }, apply);
    refreshInfo();
    refreshWorkView();
}

void Tool::setFrameImageType(QAction *item)
{
    curDesignItem()->setSelectedFramesImageType(actionTag(item));
}

void Tool::lock(QAction *item)
{
    curDesignItem()->setSelectedFramesToLocked(!isOn(item));
}

void Tool::fvisible(QAction *item)
{
    curDesignItem()->setSelectedFramesToVisible(!isOn(item));
}

void Tool::pinObject(QAction *item)
{
    curDesignItem()->setSelectedFramesPinned(!isOn(item));
}

// ---- guides

void Tool::lockGuide(QAction *)
{
    DesignItem *design = curDesignItem();
    if (Guide *guide = design->getGuide())
        guide->lockGuide();
    design->guidesChanged();
}

void Tool::deleteGuide(QAction *)
{
    curDesignItem()->clearGuide(true, true);
}

void Tool::moveGuideTo(QAction *)
{
    moveGuideByDialog(true);
}

void Tool::moveGuideBy(QAction *)
{
    moveGuideByDialog(false);
}

// The value is read in the ruler's units, a position from the ruler's zero.
void Tool::moveGuideByDialog(bool absolute)
{
    DesignItem *design = curDesignItem();
    Guide *guide = design->getGuide();
    // Asks nothing unless a guide is selected, as there would be nothing to move.
    if (!guide || !guide->getSelectedGuide())
        return;
    const bool vertical = guide->getGuideType() == GuideAttr::kVertical;
    const QString unit = design->getUnits();
    // A vertical guide is placed along x, any other along y. With the ruler's zero at 100, a guide
    // at 172 is shown as 72 points in the ruler's unit, and typing that value back gives 72 + 100
    // = 172. A distance starts at 0 and leaves the origin out, since an offset doesn't depend on
    // it.
    const float origin = float(vertical ? design->getRulerZerro().x() : design->getRulerZerro().y());
    const double shown = absolute ? Measuring::Point2Unit(unit, guide->getGuidePos() - origin) : 0.0;
    const std::optional<double> value =
        GuideValueDialog::askValue(absolute ? QStringLiteral("Move Guide to") : QStringLiteral("Move Guide by"),
                                   absolute ? QStringLiteral("Position:") : QStringLiteral("Distance:"), shown, unit);
    // No value means the dialog gave no answer, and the guide stays where it is.
    if (!value)
        return;
    const float points = Measuring::Unit2Point(unit, float(*value));
    if (absolute)
        guide->moveGuideTo(points + origin);
    else
        guide->moveGuideBy(points);
    // Comes after the guide has moved; 1 reports a move to a position, 2 a move by a distance.
    design->changeGuidePos(absolute ? 1 : 2, 0, 0);
}
