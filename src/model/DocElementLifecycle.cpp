/*
 * Builds, activates and empties the document, and switches it temporarily into a state for
 * template work and back. Initialising fills the lists from a label product with undo registration
 * off, then drops the undo actions and the dirty mark. Activating makes sure a design item and a
 * label item are selected where possible, and fits the zoom. The template state is entered with
 * applyTemplateParameters and left with resetTemplateParameters, which relies on what the first
 * call saved in the design items.
 */
#include "DocElement.h"

#include "DesignElement.h"
#include "DesignItem.h"
#include "ImageCache.h"
#include "LabelElement.h"
#include "LabelItem.h"
#include "UndoManager.h"
#include "UndoRegistrationOff.h"
#include "ZoomFactor.h"

#include <QStringList>

namespace {
constexpr qint64 kPlainTextType = 0;
constexpr qint64 kNoTextType = std::numeric_limits<qint64>::max();
} // namespace

// ---- template brackets

void DocElement::templateBracket(bool apply)
{
    // These changes are temporary, so none of them may become an undo step. The same sequence runs
    // for entering and leaving; only the last step differs.
    UndoRegistrationOff off(undoManager());
    refreshMode(true);
    setBackgroundLayerFramesAlwaysVisible(apply);
    setTemplateFramesNotToDelete(apply);
    setHiddenFramesNotToSelect(apply);
    setAllFramesAsTemplate(apply);
    if (apply)
        applyTemplateDIParameters();
    else
        restoreTemplateDIParameters();
    // Registration is back before the refresh mode is lowered.
    off.restore();
    refreshMode(false);
}

void DocElement::applyTemplateParameters()
{
    templateBracket(true);
}

void DocElement::resetTemplateParameters()
{
    templateBracket(false);
}

void DocElement::applyTemplateDIParameters()
{
    for (qsizetype i = 0; i < m_designItemes.size(); ++i) {
        DesignItem &item = *m_designItemes.at(i);
        // The dirty mark is kept aside around the setters, so that entering the template state
        // does not count as an edit.
        item.saveDirty();
        // Must come before the setters below: restoreTemplateDIParameters goes back to what is
        // saved here.
        item.saveDIState(true);
        item.setLayerMaskState(0);
        item.setLayerVisibleState(1);
        item.setViewMaskState(1);
        item.setSelected(i == 0);
        item.restoreDirty();
    }
}

void DocElement::restoreTemplateDIParameters()
{
    for (const auto &item : m_designItemes)
        item->restoreDIState();
}

void DocElement::setAllFramesAsTemplate(bool value)
{
    for (const auto &item : m_designItemes)
        item->setAllFramesAsTemplate(value);
}

// Gives a readable summary such as "Front:2, Back:1", naming only design items with a count above
// zero. An empty string means that no such text frame exists. A design item without a shape
// appears with an empty title.
QString DocElement::isHasSimpleTextTemplateFrames() const
{
    QStringList entries;
    for (const auto &item : m_designItemes) {
        qint64 count = 0;
        for (const auto &frame : item->getFramesArray())
            if (frame->isTextFrameType() &&
                (frame->getTextType() == kPlainTextType || frame->getTextType() == kNoTextType))
                ++count;
        if (count > 0) {
            const QString title = item->getDesignElement() ? item->getDesignElement()->getTitle() : QString();
            entries.append(title + QLatin1Char(':') + QString::number(count));
        }
    }
    return entries.join(QLatin1String(", "));
}

// ---- building, activating, clearing

void DocElement::clearDocElement()
{
    // Sent first, while the lists still hold their items.
    refreshControls(DocElementProtocol::kContentCleared);
    // Items are shared and can outlive the lists, for instance in undo actions, so their pointer
    // to this document is cleared. An item that already has another parent keeps it.
    for (const auto &item : m_designItemes)
        if (item->getParent() == this)
            item->setParent(nullptr);
    for (const auto &item : m_labelItemes)
        if (item->getParent() == this)
            item->setParent(nullptr);
    m_labelItemes.clear();
    m_designItemes.clear();
    if (m_imageCache)
        m_imageCache->removeAllImages();
    m_inited = false;
    m_refreshMode = 0;
    m_lastSelectedDesignItemID = 0;
    m_prevSelectedDesignItemID = 0;
}

// Returns whether the named product was found. Otherwise the shape with number 0 is added and
// selected, if it exists, and the result is still false. The lists are added to, not emptied;
// clearDocElement does that.
bool DocElement::initDocElement(const QString &labelProductName)
{
    const LabelElement::ConstPtr product = LabelElement::findLabelElementByName(labelProductName);
    {
        UndoRegistrationOff off(undoManager());
        if (product) {
            for (const auto &shape : product->getDesignElementsByType(true))
                addDesignElement(shape.get());
            addLabelElement(product.get());
        } else if (const DesignElement::ConstPtr disc = DesignElement::findDesignElementByNID(0)) {
            setSelectedDesignItem(addDesignElement(disc.get()));
        }
        m_inited = true;
        // Reset after the shapes have been added and selected, so the new document starts without
        // a selection history.
        m_lastSelectedDesignItemID = 0;
        m_prevSelectedDesignItemID = 0;
        refreshControls(DocElementProtocol::kControlsInited);
    }
    if (UndoManager *undo = undoManager())
        undo->removeAllActions();
    // Comes last because adding a label item marks the document dirty.
    setDirty(false);
    return product != nullptr;
}

void DocElement::activateDocElement()
{
    refreshMode(true);
    if (getSelectedDesignItem())
        refreshControls(DocElementProtocol::kDesignItemSelected);
    else
        // The second design item when there is one, else the first.
        setSelectedDesignItemByIndex(m_designItemes.size() > 1 ? 1 : 0);
    // The design item is settled first, since the label choice depends on it: an existing
    // selection is kept, then the label item matching the design item is tried, then the first
    // one.
    if (getSelectedLabelItem()) {
        refreshControls(DocElementProtocol::kLabelItemSelected);
    } else if (LabelItem *label = getLabelItemBySelectedDesignItem()) {
        setSelectedLabelItem(label);
    } else {
        setSelectedLabelItemByIndex(0);
    }
    refreshMode(false);
    if (DesignItem *item = getSelectedDesignItem()) {
        if (ZoomFactor *zoom = item->getZoomFactor()) {
            zoom->setZoom(1.0f);
            zoom->setMode(ZoomFactor::kFitLabel);
        }
        item->setDirty(false);
    }
    // Selecting a label item above sets the dirty mark, so it is cleared at the very end;
    // activating is not an edit.
    setDirty(false);
}
