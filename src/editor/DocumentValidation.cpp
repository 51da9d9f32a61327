// Which menu commands the document allows in its present state, and the
// check marks of those that show one.
#include "Document.h"

#include "DesignElement.h"
#include "DesignItem.h"
#include "Pasteboard.h"
#include "Tool.h"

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
        return _step == kStepPrint && canPrint();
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
        // Checked as the canvas menu's zoom items.
        if (_tool)
            _tool->validateCommand(QStringLiteral("setZoom"), item);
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
    // The developer menu's commands work on the libraries, in every step.
    if (isDeveloperCommand(name))
        return bool(_docElement);
    // The canvas tool's own commands, in Step 2 as the tool allows them;
    // runAbout, redo and any other action: always.
    if (_tool && _tool->respondsToCommand(name))
        return step2 && _tool->validateCommand(name, item);
    return true;
}
