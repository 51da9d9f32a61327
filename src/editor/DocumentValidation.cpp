// Which menu commands the document allows in its present state, and the
// check marks of those that show one.
#include "Document.h"

#include "DesignElement.h"
#include "DesignItem.h"
#include "Pasteboard.h"
#include "ZoomFactor.h"

#include <QAction>

namespace {
bool isOneOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *candidate : names)
        if (name == QLatin1String(candidate))
            return true;
    return false;
}

void showCheck(QAction *item, bool on)
{
    item->setCheckable(true);
    item->setChecked(on);
}

// The zoom items: on for the free zoom they name, or for their fit mode.
bool zoomItemIsOn(const DesignItem &item, qint64 tag)
{
    const ZoomFactor *zoom = item.getZoomFactor();
    if (!zoom)
        return false;
    if (tag < 0)
        return zoom->mode() == -tag;
    return zoom->mode() == 0 && static_cast<qint64>(zoom->zoom() * 100.0f) == tag;
}
} // namespace

bool Document::validateMenuItem(QAction *item) const
{
    if (!item)
        return false;
    if (m_isInVersionBrowser)
        return false;
    const QString name = item->objectName();
    const DesignItem *design = curDesignItem();
    const bool step2 = _step == kStepEditor && design;
    const bool selection = design && design->hasSelectedFrames();
    const bool background = design && design->isSelectedBackgroundLayer();

    if (isOneOf(name, {"duplicateDocument", "renameDocument", "moveDocument", "revertDocumentToSaved"}))
        return _docElement && _docElement->inited();
    if (name == QLatin1String("saveDocument"))
        return _docElement && _docElement->isDirty();
    if (name == QLatin1String("printDocument"))
        return _step == kStepPrint;
    if (name == QLatin1String("reloadTemplates"))
        return _step == kStepTemplates;
    if (isOneOf(name, {"addTextBox", "addCircleTextBox", "saveAsPDF"}))
        return step2;
    if (name == QLatin1String("causeTextWrap")) {
        const DesignElement *shape = design ? design->getDesignElement() : nullptr;
        showCheck(item, shape && shape->getWrapMargin());
        return step2;
    }
    if (isOneOf(name, {"adjustBackgrounds", "clearBackgrounds"}))
        return step2 && design->getBackgroundFramesCount() > 0;
    if (isOneOf(name, {"bringToFront", "sendToBack", "bringForward", "sendBackward", "centerObj", "resizeObjToLabel"}))
        return step2 && selection;
    if (name == QLatin1String("visibleObject")) {
        showCheck(item, selection && design->isSelectedFramesIsVisible());
        return step2 && selection;
    }
    if (name == QLatin1String("lockObject")) {
        showCheck(item, selection && design->isSelectedFramesIsLocked());
        return step2 && selection;
    }
    if (name == QLatin1String("previewMode")) {
        // A mixed state shows no check mark.
        showCheck(item, design && design->getViewMaskState() == 1);
        return step2;
    }
    if (name == QLatin1String("showLabelMargin")) {
        showCheck(item, design && design->getViewOutlineMargin() == 1);
        return step2;
    }
    if (name == QLatin1String("zoomMenu")) {
        showCheck(item, design && zoomItemIsOn(*design, item->data().toLongLong()));
        return step2;
    }
    if (isOneOf(name, {"duplicateObj", "cut", "copy", "delete"}))
        return step2 && selection && !background;
    // Select All needs frames on the selected layer, not a selection.
    if (name == QLatin1String("selectAll"))
        return step2 && !background && !design->getSelectedLayerFrames().isEmpty();
    if (name == QLatin1String("paste"))
        return design && !background
               && (Pasteboard::availableType(DesignItem::framesPasteboardType()) || Pasteboard::hasImages());
    // The Tool's own commands: asked of the Tool once it validates them
    // (Tool::validateCommand); runAbout, redo and any other action: always.
    return true;
}
