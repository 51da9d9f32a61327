#include "DocElement.h"

#include "DesignElement.h"
#include "DesignItem.h"
#include "LayerItem.h"
#include "MediaLibraryInterface.h"
#include "OneTemplateInterface.h"
#include "UndoGrouping.h"
#include "UndoManager.h"

#include <QUrl>

// Loading the layout of another document (a template package of the
// library) into this content's design items: each design item takes the
// layers and frames of the design item of the other document whose label
// shape is most like its own.

bool DocElement::loadAllDesignItemFromDocElementUrl(const QUrl &url)
{
    const std::shared_ptr<MediaLibraryInterface> library = MediaLibraryInterface::installed();
    if (!library || !url.isLocalFile())
        return false;
    const std::shared_ptr<OneTemplateInterface> package = library->templateAt(url.toLocalFile());
    if (!package)
        return false;
    // The other content lives only for this call: no document, no undo.
    const Ptr other = loadDocElementFromData(package->getDocData());
    if (!other)
        return false;
    if (DesignItem *selected = getSelectedDesignItem())
        selected->unselectSelectedFrames(std::nullopt);
    return loadAllDesignItemFromDocElement(*other);
}

bool DocElement::loadAllDesignItemFromDocElement(DocElement &other)
{
    DesignItem *remembered = getSelectedDesignItem();
    bool loaded = false;
    const UndoGrouping group(undoManager());
    for (const DesignItemPtr &item : QList<DesignItemPtr>(m_designItemes))
        loaded = loadDesignItemFromDocElement(item.get(), other);
    // Selected again inside the step, so that one Undo takes the whole
    // load out.
    if (remembered)
        setSelectedDesignItemByBtn(remembered->getBtn());
    return loaded;
}

bool DocElement::loadSelectedDesignItemFromDocElement(DocElement &other)
{
    DesignItem *selected = getSelectedDesignItem();
    if (!selected)
        return false;
    const UndoGrouping group(undoManager());
    const bool loaded = loadDesignItemFromDocElement(selected, other);
    setSelectedDesignItemByBtn(selected->getBtn());
    return loaded;
}

DesignItem *DocElement::bestMatchingDesignItem(const DesignItem &target, const DocElement &other)
{
    const DesignElement *shape = target.getDesignElement();
    if (!shape)
        return nullptr;
    // Only a strictly higher level replaces the match: the first of equals
    // wins, and another label type (level 0) never matches.
    DesignItem *best = nullptr;
    qint64 bestLevel = 0;
    for (const DesignItemPtr &candidate : other.m_designItemes) {
        const qint64 level = shape->compareLevel(candidate->getDesignElement());
        if (level > bestLevel) {
            best = candidate.get();
            bestLevel = level;
        }
    }
    return best;
}

void DocElement::registerLayersUndo(DesignItem &target)
{
    struct LayerState {
        LayerItem::Ptr layer;
        bool visible;
        bool selected;
    };
    QList<LayerState> states;
    for (const LayerItem::Ptr &layer : target.getLayersArray())
        states.append({layer, layer->isVisible(), layer->isSelected()});
    const DesignItemPtr keep = target.shared_from_this();
    const QList<LayerItem::Ptr> layers = target.getLayersArray();
    registerUndo(
        [keep, layers, states](DocElement &content) {
            content.registerLayersUndo(*keep);
            const bool on = keep->undoManager() && keep->undoManager()->isUndoRegistrationEnabled();
            if (on)
                keep->undoManager()->disableUndoRegistration();
            keep->setLayersArray(layers);
            if (on)
                keep->undoManager()->enableUndoRegistration();
            for (const LayerState &state : states) {
                state.layer->setVisible(state.visible);
                state.layer->setSelected(state.selected);
            }
        },
        QString());
}

void DocElement::copyMatchInto(DesignItem &target, DesignItem &match, qint64 layerIndex, bool withBackground)
{
    // The frames to carry: all of them, or those of the layers other than
    // the background layer.
    if (withBackground) {
        match.selectAllLayersFrames();
    } else {
        const bool always = match.setBackgroundLayerFramesAlwaysVisible(false);
        match.setVisibleAllLayers(true, false);
        match.selectVisibleLayersFrames();
        match.setBackgroundLayerFramesAlwaysVisible(always);
    }
    target.addLayersFrom(match, withBackground);
    target.initBackgroundLayer();
    target.activateLayerByIndex(layerIndex);

    const QByteArray data = match.getDataFromSelectedFrame(false, true);
    if (data.isEmpty())
        return;
    // The frames keep their own layer identifiers and so land on the
    // copied layers.
    target.setAssignLayerIDWhenAddFrame(false);
    target.addDataToSelectedFrame(data, 0, QPointF());
    target.setAssignLayerIDWhenAddFrame(true);
    target.unselectSelectedFrames(std::nullopt);
}

bool DocElement::loadDesignItemFromDocElement(DesignItem *target, DocElement &other)
{
    if (!target)
        return false;
    const bool withBackground = getLoadBackgroundLayer();
    refreshMode(true);
    {
        const UndoGrouping group(undoManager());
        registerLayersUndo(*target);
        const bool protect = target->setTemplateFramesNotToDelete(false);
        const qint64 layerIndex = target->getSelectedLayerIndex();
        if (withBackground) {
            target->removeLayers();
        } else {
            target->setVisibleAllLayers(true, false);
            target->removeVisibleLayers();
        }
        target->setTemplateFramesNotToDelete(protect);
        if (DesignItem *match = bestMatchingDesignItem(*target, other))
            copyMatchInto(*target, *match, layerIndex, withBackground);
        // Registered at both ends: undo puts the layers back as they were
        // before, redo as they are now.
        registerLayersUndo(*target);
    }
    refreshMode(false);
    refreshControls(DocElementProtocol::kLayerList);
    setDirty(true);
    return true;
}
