/*
 * Keeps a design item's ordered list of layers: finds them, moves the selection among them, and
 * adds, removes and reorders them. The selection is a flag on the layers, searched for on demand,
 * while m_lastSelectedLayerID remembers the last one chosen. Layers are held by shared pointers,
 * so an undo step that captured one keeps it alive outside the list. addLayer and removeLayer act
 * as each other's inverse, and setLayersArray undoes wholesale changes by saving the whole list.
 * Compound edits run inside a refreshMode pair and an UndoGrouping.
 */
#include "DesignItem.h"

#include "DocPref.h"
#include "ListButtonFactory.h"
#include "UndoGrouping.h"
#include "UndoManager.h"

namespace {
// A layer button placed within this distance right of the one before it
// follows that one in the order.
constexpr double kLayerButtonGap = 10;
} // namespace

// ---- Lookups ------------------------------------------------------------------------------

LayerItem::Ptr DesignItem::sharedLayer(const LayerItem *layer) const
{
    // Compares addresses without reading through the given pointer, so null or a pointer to a
    // layer no longer listed simply gives null.
    for (const LayerItem::Ptr &item : m_layersArray) {
        if (item.get() == layer)
            return item;
    }
    return nullptr;
}

LayerItem *DesignItem::getLayerByIndex(qint64 index) const
{
    return index >= 0 && index < m_layersArray.size() ? m_layersArray.at(index).get() : nullptr;
}

LayerItem *DesignItem::getLayerByID(double layerId) const
{
    const qint64 index = getLayerIndexByID(layerId);
    return index == kNoIndex ? nullptr : m_layersArray.at(index).get();
}

// IDs are doubles compared exactly, and the first match wins when two layers share one.
qint64 DesignItem::getLayerIndexByID(double layerId) const
{
    for (qint64 i = 0; i < m_layersArray.size(); ++i) {
        if (m_layersArray.at(i)->getID() == layerId)
            return i;
    }
    return kNoIndex;
}

LayerItem *DesignItem::getLayerByBtn(const ListButtonState *button) const
{
    if (!button)
        return nullptr;
    for (const LayerItem::Ptr &layer : m_layersArray) {
        if (layer->getBtn() == button)
            return layer.get();
    }
    return nullptr;
}

LayerItem *DesignItem::getSelectedLayer() const
{
    const qint64 index = getSelectedLayerIndex();
    return index == kNoIndex ? nullptr : m_layersArray.at(index).get();
}

qint64 DesignItem::getSelectedLayerIndex() const
{
    for (qint64 i = 0; i < m_layersArray.size(); ++i) {
        if (m_layersArray.at(i)->isSelected())
            return i;
    }
    return kNoIndex;
}

// Returns 0 for no selected layer, the same value that getLastSelectedLayer takes to mean none.
double DesignItem::getSelectedLayerID() const
{
    const LayerItem *layer = getSelectedLayer();
    return layer ? layer->getID() : 0;
}

OnlyTextEditButtonState *DesignItem::getSelectedLayerBtn() const
{
    const LayerItem *layer = getSelectedLayer();
    return layer ? layer->getBtn() : nullptr;
}

// Finds a selected layer other than the one owning the button. When the selection is about to move
// to that button's layer, this is the layer to be left.
LayerItem *DesignItem::getSelectedLayer2(const ListButtonState *button) const
{
    for (const LayerItem::Ptr &layer : m_layersArray) {
        if (layer->isSelected() && layer->getBtn() != button)
            return layer.get();
    }
    return nullptr;
}

// Looks the ID up afresh on each call, so a remembered layer that has since left the list gives
// null and not a dangling pointer.
LayerItem *DesignItem::getLastSelectedLayer() const
{
    return m_lastSelectedLayerID == 0 ? nullptr : getLayerByID(m_lastSelectedLayerID);
}

bool DesignItem::isLayerVisible(double layerId) const
{
    const LayerItem *layer = getLayerByID(layerId);
    return layer && layer->isVisible();
}

bool DesignItem::isSelectedBackgroundLayer() const
{
    return getSelectedLayerIndex() == 0;
}

// Only a null name falls back to the default; an empty name that is not null is returned as it is.
QString DesignItem::getLayoutName() const
{
    return m_layoutName.isNull() ? QStringLiteral("DEFAULT") : m_layoutName;
}

void DesignItem::setParent2Layers()
{
    for (const LayerItem::Ptr &layer : std::as_const(m_layersArray))
        layer->setParent(this);
}

// ---- Selection ----------------------------------------------------------------------------

LayerItem *DesignItem::setSelectedLayer(LayerItem *layer)
{
    if (!layer)
        return nullptr;
    // A hidden layer stays hidden on selection only if the preference is off and the visible state
    // is 0. Any other state shows it, since exclusive display hides the layer being left.
    const bool keepHidden = !DocPref::getDocPref()->selectedLayerMakeVisible() && m_layerVisibleState == 0;
    const bool exclusive = m_layerVisibleState != 0;
    // Null when no other layer is selected, and then no undo step is registered: choosing the
    // current layer again adds nothing to the undo history.
    if (LayerItem *previous = getSelectedLayer2(layer->getBtn())) {
        previous->setSelected(false);
        if (exclusive)
            previous->setVisible(false);
        if (UndoManager *undo = undoManager()) {
            // A layer already taken out of the list is kept by the step.
            LayerItem::Ptr keep = sharedLayer(previous);
            LayerItem *raw = previous;
            // Undoing selects the former layer through this same method, which in turn registers
            // the way forward as the redo step.
            registerUndo(undo, [keep, raw](DesignItem &item) { item.setSelectedLayer(keep ? keep.get() : raw); });
            undo->setActionName(undoName(QStringLiteral("Change Layer")));
        }
    }
    layer->setSelected(true);
    if (!keepHidden)
        layer->setVisible(true);
    m_lastSelectedLayerID = layer->getID();
    refreshControls(kRefreshLayerSelected);
    refreshWorkView();
    refreshInfo();
    return layer;
}

LayerItem *DesignItem::setSelectedLayerByIndex(qint64 index)
{
    // An index out of range becomes null, which setSelectedLayer ignores, so the present selection
    // stays.
    return setSelectedLayer(getLayerByIndex(index));
}

// Returns the layer that was selected before the click, which may be null. A click on the layer
// already remembered returns that layer and changes nothing, and an unknown button gives null.
LayerItem *DesignItem::setSelectedLayerByBtn(const ListButtonState *button)
{
    LayerItem *clicked = getLayerByBtn(button);
    if (!clicked)
        return nullptr;
    // Has to be found before the switch below, which clears its selected flag.
    LayerItem *previous = getSelectedLayer2(button);
    if (clicked->getID() == m_lastSelectedLayerID)
        return clicked;
    refreshMode(true);
    // The selected frames are let go before the layer changes, and only if another layer was
    // selected.
    if (previous)
        unselectSelectedFrames(std::nullopt);
    setSelectedLayerByIndex(getLayerIndexByID(clicked->getID()));
    refreshMode(false);
    refreshControls(kRefreshLayerSelected);
    refreshWorkView();
    refreshInfo();
    return previous;
}

// Writes the flags directly: no undo step, no change of visibility and no update of
// m_lastSelectedLayerID, unlike setSelectedLayer. An index out of range unselects every layer.
LayerItem *DesignItem::selectLayerByIndex(qint64 index)
{
    for (qint64 i = 0; i < m_layersArray.size(); ++i)
        m_layersArray.at(i)->setSelected(i == index);
    return getSelectedLayer();
}

LayerItem *DesignItem::selectLayerByID(double layerId)
{
    for (const LayerItem::Ptr &layer : std::as_const(m_layersArray))
        layer->setSelected(layer->getID() == layerId);
    return getSelectedLayer();
}

// Stops at the end without wrapping: with three layers and index 2 selected, the selection stays
// at 2. With no selection nothing is chosen.
LayerItem *DesignItem::setSelectedNextLayer()
{
    const qint64 index = getSelectedLayerIndex();
    if (index != kNoIndex && index < m_layersArray.size() - 1)
        setSelectedLayerByIndex(index + 1);
    return getSelectedLayer();
}

// Can go from index 1 down to the Background layer at 0, and stops there.
LayerItem *DesignItem::setSelectedPrevLayer()
{
    const qint64 index = getSelectedLayerIndex();
    if (index != kNoIndex && index >= 1)
        setSelectedLayerByIndex(index - 1);
    return getSelectedLayer();
}

// ---- Adding -------------------------------------------------------------------------------

LayerItem *DesignItem::addLayer(const LayerItem::Ptr &layer)
{
    if (!layer)
        return nullptr;
    // removeLayer leaves the old position in the layer. It is used once and reset, so a later
    // addition appends. If index 2 of four layers was removed, inserting at 2 among the remaining
    // three puts it back; if index 3 was, 3 is out of range and appending gives the same place.
    const qint64 index = layer->getArrayIndex();
    layer->setArrayIndex(kNoIndex);
    if (index >= 0 && index < m_layersArray.size())
        m_layersArray.insert(index, layer);
    else
        m_layersArray.append(layer);
    // Put back by undoing its removal (or by redoing its addition): the
    // step that follows must take it out again. Other callers register
    // their own inverse.
    UndoManager *undo = undoManager();
    if (undo && (undo->isUndoing() || undo->isRedoing()))
        registerUndo(undo, [layer](DesignItem &item) { item.removeLayer(layer.get()); });
    refreshControls(kRefreshLayerList);
    markChanged();
    return layer.get();
}

// Takes the button over and gives it to a new layer, which is then appended or placed by addLayer.
// No undo step is registered for a plain addition, so callers wanting one add it themselves.
LayerItem *DesignItem::addLayerBtn(std::unique_ptr<OnlyTextEditButtonState> button)
{
    LayerItem::Ptr layer = LayerItem::init();
    layer->setBtn(std::move(button));
    layer->setParent(this);
    layer->setActionEditDone();
    return addLayer(layer);
}

LayerItem *DesignItem::addLayerName(const QString &name, bool visible)
{
    std::unique_ptr<OnlyTextEditButtonState> button = ListButtonFactory::createOnlyTextEditButton(name);
    button->setState(0);
    button->setVisibleBtn(visible);
    button->setMousableBtn(true);
    return addLayerBtn(std::move(button));
}

LayerItem *DesignItem::addSelectedLayer(const LayerItem::Ptr &layer)
{
    if (!layer)
        return nullptr;
    UndoManager *undo = undoManager();
    refreshMode(true);
    {
        UndoGrouping group(undo);
        addLayer(layer);
        setSelectedLayer(layer.get());
        // addLayer registers an inverse only while undoing or redoing, so a fresh addition needs
        // this one. Capturing the shared pointer keeps the layer alive for the step.
        registerUndo(undo, [layer](DesignItem &item) { item.removeLayer(layer.get()); });
        setUndoActionName(QStringLiteral("Add Layer"));
    }
    refreshMode(false);
    refreshControls(kRefreshLayerList);
    markChanged();
    return layer.get();
}

LayerItem *DesignItem::addSelectedLayerName2(const QString &name, bool visible)
{
    UndoManager *undo = undoManager();
    LayerItem *layer = nullptr;
    {
        UndoGrouping group(undo);
        refreshMode(true);
        layer = addLayerName(name, visible);
        // The owning pointer is fetched for the undo step, since a raw one could dangle once the
        // layer is out of the list.
        LayerItem::Ptr keep = sharedLayer(layer);
        registerUndo(undo, [keep](DesignItem &item) { item.removeLayer(keep.get()); });
        // The selected frames are carried into the new layer through the
        // frames copy data, leaving the user's clipboard as it is.
        const bool withFrames = DocPref::getDocPref()->newlayerWithSelectedFrame();
        // Read before the new layer is selected, while the frames are still those of the former
        // selection.
        const QByteArray frames = withFrames ? getDataFromSelectedFrame(false, false) : QByteArray();
        setSelectedLayer(layer);
        if (withFrames) {
            // The count restarts at 0, so the frames go in with 0 and the count stands at 1
            // afterwards.
            m_pasteCount = 0;
            if (!frames.isEmpty())
                addDataToSelectedFrame(frames, m_pasteCount++, QPointF());
        }
        if (undo)
            undo->setActionName(QStringLiteral("Add Layer"));
        refreshMode(false);
    }
    refreshControls(kRefreshLayerList);
    return layer;
}

LayerItem *DesignItem::addLayersFrom(const DesignItem &source, bool loadBackgroundLayer)
{
    LayerItem *last = nullptr;
    // A copy of the list, so the loop stays valid even if the source is this same item and its
    // list grows meanwhile.
    const QList<LayerItem::Ptr> layers = source.getLayersArray();
    for (qint64 i = 0; i < layers.size(); ++i) {
        if (i == 0 && !loadBackgroundLayer)
            continue;
        if (LayerItem *added = addLayerFrom(*layers.at(i)))
            last = added;
    }
    return last;
}

// Carries over the name and the ID, not the visible or selected flags. Appends directly and
// registers no undo step. A source without a button gives null.
LayerItem *DesignItem::addLayerFrom(const LayerItem &source)
{
    if (!source.getBtn())
        return nullptr;
    LayerItem::Ptr layer = LayerItem::init();
    layer->setBtn(ListButtonFactory::createOnlyTextEditButton(source.getName()));
    layer->setID(source.getID());
    layer->setParent(this);
    layer->setActionEditDone();
    m_layersArray.append(layer);
    // The first layer put into an empty item takes the role of the Background layer, whatever its
    // place in the source.
    if (m_layersArray.size() == 1)
        initBackgroundLayer();
    markChanged();
    refreshWorkView();
    refreshInfo();
    return layer.get();
}

// ---- Removing -----------------------------------------------------------------------------

void DesignItem::deleteFramesOfLayers(const QList<BaseFrame::Ptr> &frames)
{
    // Deletion works on the selection, so the selection is first replaced by the given frames; the
    // frames selected before are not selected again.
    unselectSelectedFrames(std::nullopt);
    addSelectedFrames(frames);
    // The setter returns the former protection, which is put back once the frames are gone.
    const bool protect = setTemplateFramesNotToDelete(false);
    deleteSelectedFrames();
    setTemplateFramesNotToDelete(protect);
}

void DesignItem::removeLayer(LayerItem *layer)
{
    // Holds the layer alive through the whole removal, as the raw pointer is still used below. A
    // layer not in this item's list ends the call here.
    const LayerItem::Ptr keep = sharedLayer(layer);
    if (!keep)
        return;
    UndoManager *undo = undoManager();
    refreshMode(true);
    {
        UndoGrouping group(undo);
        layer->setParent(this);
        layer->setVisible(true);
        deleteFramesOfLayers(getLayerFrames(layer->getID()));
        // Only a removed selected layer hands the selection down; undoing
        // an added layer must leave the selection that undo put back.
        if (layer->isSelected())
            setSelectedPrevLayer();
        // Must run while the layer is still listed, because this is the position addLayer reads
        // when the removal is undone. For the same reason the layer leaves the list last; finding
        // the previous layer above needs it there too.
        layer->saveArrayIndex();
        layer->setSelected(false);
        registerUndo(undo, [keep](DesignItem &item) { item.addLayer(keep); });
        setUndoActionName(QStringLiteral("Remove Layer"));
        m_layersArray.removeAll(keep);
    }
    refreshMode(false);
    markChanged();
    refreshControls(kRefreshLayerList);
    refreshWorkView();
    refreshInfo();
}

void DesignItem::removeSelectedLayer()
{
    removeLayer(getSelectedLayer());
}

void DesignItem::removeLayers()
{
    UndoGrouping group(undoManager());
    refreshMode(true);
    // The frames go before the list is emptied, within one group, so a single undo covers both. An
    // absent list in the next call means an empty one.
    deleteFramesOfLayers(getLayersFrames(true));
    setLayersArray(std::nullopt);
    refreshMode(false);
}

void DesignItem::removeVisibleLayers()
{
    UndoGrouping group(undoManager());
    refreshMode(true);
    // Switched off only while the frames are collected, then set back to its former value.
    const bool always = setBackgroundLayerFramesAlwaysVisible(false);
    QList<BaseFrame::Ptr> frames = getLayersFrames(false);
    setBackgroundLayerFramesAlwaysVisible(always);
    // The Background layer stays, with its frames.
    const double backgroundId = m_layersArray.isEmpty() ? 0 : m_layersArray.first()->getID();
    frames.removeIf([backgroundId](const BaseFrame::Ptr &frame) { return frame->getLayerID() == backgroundId; });
    deleteFramesOfLayers(frames);
    QList<LayerItem::Ptr> remaining = m_layersArray;
    // Runs from the end so that a removal does not shift indexes still to be visited, and stops at
    // 1 to spare the Background layer. With 1 and 3 visible out of 0 to 3, it removes 3, then 1,
    // leaving 0 and 2.
    for (qint64 i = remaining.size() - 1; i >= 1; --i) {
        if (remaining.at(i)->isVisible())
            remaining.removeAt(i);
    }
    // Skipped when no layer was taken out, so no empty order change is registered for undo.
    if (remaining.size() != m_layersArray.size())
        setLayersArray(remaining);
    refreshMode(false);
}

// ---- Order --------------------------------------------------------------------------------

void DesignItem::setLayersArray(const std::optional<QList<LayerItem::Ptr>> &layers)
{
    if (UndoManager *undo = undoManager()) {
        // The whole list is copied into the step. Undoing calls this method with it, and that call
        // saves the list of that moment for redo.
        const QList<LayerItem::Ptr> old = m_layersArray;
        registerUndo(undo, [old](DesignItem &item) { item.setLayersArray(old); });
        undo->setActionName(undoName(QStringLiteral("Change Layer Order")));
    }
    m_layersArray = layers.value_or(QList<LayerItem::Ptr>());
    refreshControls(kRefreshLayerList);
}

// Rebuilds the order from where the buttons now stand, chaining from the Background layer's button
// to the right.
void DesignItem::layerOrderChanged()
{
    if (!m_layersArray.isEmpty() && m_layersArray.first()->getBtn()) {
        QList<LayerItem::Ptr> ordered{m_layersArray.first()};
        QList<LayerItem::Ptr> rest = m_layersArray.mid(1);
        const ListButtonState *previous = m_layersArray.first()->getBtn();
        while (!rest.isEmpty()) {
            // The right edge of the last placed button. With x 0 and width 80 the next one must
            // start from 80 up to but not including 90: a button at 84 follows, one at 95 does
            // not.
            const double from = previous->frameOrigin().x() + previous->frameSize().width();
            const auto next = std::find_if(rest.begin(), rest.end(), [from](const LayerItem::Ptr &layer) {
                const ListButtonState *button = layer->getBtn();
                if (!button)
                    return false;
                const double x = button->frameOrigin().x();
                return from <= x && x < from + kLayerButtonGap;
            });
            if (next == rest.end())
                break;
            previous = (*next)->getBtn();
            // Appended before the erase, which invalidates the iterator.
            ordered.append(*next);
            rest.erase(next);
        }
        // The new order is taken only if every layer found its place. A gap too wide, an overlap
        // or a missing button breaks the chain, and a partial list would lose layers.
        if (rest.isEmpty())
            setLayersArray(ordered);
    }
    markChanged();
    refreshWorkView();
    refreshInfo();
}
