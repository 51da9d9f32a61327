/*
 * Switches the visible and selected flags of a design item's layers, and saves and restores them
 * with its zoom and mask state. Index 0 of m_layersArray is handled as the Background layer and
 * index 1 as the first ordinary one. Going to the Background layer records the layer left behind
 * in m_lastSelectedLayerID, which the way back reads to select it again. saveDIState fills
 * m_savedParameters, and restoreDIState applies it without clearing it, so one saved state can be
 * applied more than once.
 */
#include "DesignItem.h"

#include "DesignItemOwner.h"
#include "DocPref.h"
#include "ZoomFactor.h"

namespace {
namespace StateKey {
const QString isSelected = QStringLiteral("isSelected");
const QString viewMask = QStringLiteral("ViewMaskState");
const QString zoomMode = QStringLiteral("ZoomMode");
const QString zoom = QStringLiteral("Zoom");
const QString layersVisible = QStringLiteral("LayersVisibleState");
const QString layersMask = QStringLiteral("LayersMaskState");

// Keys are built from the position in the array, not the layer's ID, so a saved flag goes back to
// whichever layer holds that index when the state is restored.
QString layerVisible(qint64 index)
{
    return QStringLiteral("LayerItemVisible_%1").arg(index);
}

QString layerSelected(qint64 index)
{
    return QStringLiteral("LayerItemSelected_%1").arg(index);
}
} // namespace StateKey

// The value starts as false, which is the answer whenever the read leaves it untouched.
bool savedFlag(const PlistDictionary &dict, const QString &key)
{
    bool value = false;
    PlistRead::number(dict, key, value);
    return value;
}
} // namespace

void DesignItem::setLayerVisibleByIndex(qint64 index, bool state)
{
    LayerItem *layer = getLayerByIndex(index);
    if (!layer)
        return;
    layer->setVisible(state);
    layerVisibilityChanged();
}

// Does not stop at the first match, so layers sharing an ID change together. Marking the item
// changed and refreshing the views are left to the caller, unlike in setLayerVisibleByIndex.
void DesignItem::setVisibleLayerByID(double layerId, bool visible)
{
    for (const LayerItem::Ptr &layer : std::as_const(m_layersArray)) {
        if (layer->getID() == layerId)
            layer->setVisible(visible);
    }
}

void DesignItem::layerVisibilityChanged()
{
    markChanged();
    refreshWorkView();
    refreshInfo();
}

// ---- The Background layer ---------------------------------------------------------------

void DesignItem::releaseFrameSelection()
{
    refreshMode(true);
    unselectSelectedFrames(std::nullopt);
    refreshMode(false);
}

// Returns the Background layer's ID, or 0 when there are no layers. With hideOthers false, the
// remembered layer is made visible and the remaining ones keep the visibility they had.
double DesignItem::selectBackgroundLayer(bool hideOthers)
{
    if (m_layersArray.isEmpty())
        return 0;
    for (qint64 i = 0; i < m_layersArray.size(); ++i) {
        LayerItem *layer = m_layersArray.at(i).get();
        if (i == 0) {
            layer->setVisible(true);
            // Tested before the flag is set: the frame selection is dropped only on a real switch,
            // and a repeated call leaves it alone.
            if (!layer->isSelected())
                releaseFrameSelection();
            layer->setSelected(true);
            continue;
        }
        // The ID has to be taken before the flag is cleared on the next line. If several layers
        // are selected, the last in the array is the one remembered.
        if (layer->isSelected())
            m_lastSelectedLayerID = layer->getID();
        layer->setSelected(false);
        if (hideOthers)
            layer->setVisible(false);
        else if (layer->getID() == m_lastSelectedLayerID)
            layer->setVisible(true);
    }
    refreshWorkView();
    refreshInfo();
    return m_layersArray.first()->getID();
}

double DesignItem::unselectBackgroundLayer()
{
    for (qint64 i = 1; i < m_layersArray.size(); ++i)
        m_layersArray.at(i)->setSelected(false);
    if (!m_layersArray.isEmpty()) {
        LayerItem *background = m_layersArray.first().get();
        background->setVisible(true);
        if (background->isSelected()) {
            releaseFrameSelection();
            background->setSelected(false);
        }
    }
    LayerItem *last = getLastSelectedLayer();
    // With no remembered ID, or one that matches no layer now, the layer at index 1 is chosen
    // instead and becomes the remembered one. With only a Background layer, neither branch runs.
    if (last) {
        last->setVisible(true);
        last->setSelected(true);
    } else if (m_layersArray.size() >= 2) {
        LayerItem *first = m_layersArray.at(1).get();
        first->setVisible(true);
        first->setSelected(true);
        m_lastSelectedLayerID = first->getID();
    }
    refreshWorkView();
    refreshInfo();
    return getSelectedLayerID();
}

// Returns the former visibility so that a caller can put it back later. The preview is marked
// dirty only if the value really changes.
bool DesignItem::setVisibleBackgroundLayer(bool visible)
{
    if (m_layersArray.isEmpty())
        return false;
    LayerItem *background = m_layersArray.first().get();
    const bool previous = background->isVisible();
    if (previous != visible) {
        background->setVisible(visible);
        setPreviewImageDirty(true, 0);
    }
    return previous;
}

void DesignItem::setVisibleAllLayers(bool visible, bool background)
{
    for (qint64 i = 0; i < m_layersArray.size(); ++i)
        m_layersArray.at(i)->setVisible(i == 0 ? background : visible);
    setPreviewImageDirty(true, 0);
}

// An index outside the array matches no layer, which leaves all of them hidden and unselected.
void DesignItem::activateLayerByIndex(qint64 index)
{
    for (qint64 i = 0; i < m_layersArray.size(); ++i) {
        m_layersArray.at(i)->setVisible(i == index);
        m_layersArray.at(i)->setSelected(i == index);
    }
    setPreviewImageDirty(true, 0);
}

void DesignItem::setVisibleOnlySelectedLayer(bool keepBackground)
{
    // Cleared first, so that an item with fewer than two layers ends with no remembered layer
    // instead of a stale ID.
    m_lastSelectedLayerID = 0;
    for (const LayerItem::Ptr &layer : std::as_const(m_layersArray)) {
        layer->setVisible(false);
        layer->setSelected(false);
    }
    if (LayerItem *first = getLayerByIndex(1)) {
        first->setVisible(true);
        first->setSelected(true);
        m_lastSelectedLayerID = first->getID();
    }
    if (keepBackground && !m_layersArray.isEmpty())
        m_layersArray.first()->setVisible(true);
    DocPref::getDocPref()->setSelectedLayerMakeVisible(true);
    // A nonzero state makes setSelectedLayer hide the layer it leaves, so later selections go on
    // showing one ordinary layer at a time.
    m_layerVisibleState = 1;
}

void DesignItem::LayerEditNameDone(const LayerItem *layer)
{
    if (!layer || !m_parent || !DocPref::getDocPref()->layerOperationMakeForAllDI())
        return;
    const qint64 index = getLayerIndexByID(layer->getID());
    // The lookup by ID finds the first match, so the pointer is compared as well: a layer of
    // another item, or a second one with the same ID, must not pass its name on.
    if (index == kNoIndex || getLayerByIndex(index) != layer)
        return;
    const QString name = layer->getName();
    // Layers correspond by position across the items. An item with fewer layers yields null here
    // and is passed over.
    for (const DesignItem::Ptr &item : m_parent->getDesignItems()) {
        if (LayerItem *same = item ? item->getLayerByIndex(index) : nullptr)
            same->setName(name);
    }
}

// ---- Saved view state ---------------------------------------------------------------------

void DesignItem::saveDIState(bool isolate)
{
    PlistDictionary state;
    state.insert(StateKey::isSelected, PlistValue(isSelected()));
    state.insert(StateKey::viewMask, PlistValue::integer(m_viewMaskState));
    // Without a zoom factor the fit mode and a zoom of 1 are stored as placeholders.
    state.insert(StateKey::zoomMode, PlistValue::integer(m_zoomFactor ? m_zoomFactor->mode() : ZoomFactor::kFitLabel));
    state.insert(StateKey::zoom, PlistValue::real(m_zoomFactor ? m_zoomFactor->zoom() : 1.0));
    state.insert(StateKey::layersVisible, PlistValue::integer(m_layerVisibleState));
    state.insert(StateKey::layersMask, PlistValue::integer(m_layerMaskState));
    for (qint64 i = 0; i < m_layersArray.size(); ++i) {
        state.insert(StateKey::layerVisible(i), PlistValue(m_layersArray.at(i)->isVisible()));
        state.insert(StateKey::layerSelected(i), PlistValue(m_layersArray.at(i)->isSelected()));
    }
    // Stored before the isolation below changes the flags, so restoring brings back what was shown
    // earlier. Isolating leaves index 1 alone visible and selected, or nothing if there is just
    // one layer.
    m_savedParameters = state;
    if (!isolate)
        return;
    for (qint64 i = 0; i < m_layersArray.size(); ++i) {
        m_layersArray.at(i)->setVisible(i == 1);
        m_layersArray.at(i)->setSelected(i == 1);
    }
}

void DesignItem::restoreDIState()
{
    if (!m_savedParameters)
        return;
    const PlistDictionary state = *m_savedParameters;
    // The changes up to restoreDirty only put a view back, so the dirty state is kept aside around
    // them.
    saveDirty();
    setSelected(savedFlag(state, StateKey::isSelected));
    qint64 viewMask = 0;
    PlistRead::number(state, StateKey::viewMask, viewMask);
    setViewMaskState(viewMask);
    if (m_zoomFactor) {
        // These starting values stand if the reads leave them untouched.
        double zoom = 1;
        qint64 mode = ZoomFactor::kFitLabel;
        PlistRead::number(state, StateKey::zoom, zoom);
        PlistRead::number(state, StateKey::zoomMode, mode);
        m_zoomFactor->setZoom(float(zoom));
        m_zoomFactor->setMode(mode);
    }
    qint64 visibleState = 0;
    qint64 maskState = 0;
    PlistRead::number(state, StateKey::layersVisible, visibleState);
    PlistRead::number(state, StateKey::layersMask, maskState);
    setLayerVisibleState(visibleState);
    setLayerMaskState(maskState);
    for (qint64 i = 0; i < m_layersArray.size(); ++i) {
        m_layersArray.at(i)->setVisible(savedFlag(state, StateKey::layerVisible(i)));
        m_layersArray.at(i)->setSelected(savedFlag(state, StateKey::layerSelected(i)));
    }
    restoreDirty();
}
