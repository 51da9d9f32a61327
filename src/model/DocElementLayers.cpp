/*
 * Carries out layer operations on the selected design item or, when the preference asks for it, on
 * every design item. Layers of different design items are matched by their index, not by their ID.
 * Larger changes run inside an undo group with refreshes suspended, and the views are refreshed
 * once after that scope has closed. Most single setters simply loop over layerTargets(), while
 * some methods check the preference themselves.
 */
#include "DocElement.h"

#include "DesignItem.h"
#include "DocPref.h"
#include "UndoGrouping.h"

namespace {
// Without a preferences object the operations stay limited to the selected design item.
bool forAllDesignItems()
{
    const auto pref = DocPref::getDocPref();
    return pref && pref->layerOperationMakeForAllDI();
}

// Refresh requests held back for the length of a scope.
class RefreshSuspension {
public:
    // Raises the refresh mode here and lowers it in the destructor, so the two calls stay paired
    // on every way out of the scope, early returns included.
    explicit RefreshSuspension(DocElement &content) : m_content(content) { m_content.refreshMode(true); }
    ~RefreshSuspension() { m_content.refreshMode(false); }
    RefreshSuspension(const RefreshSuspension &) = delete;
    RefreshSuspension &operator=(const RefreshSuspension &) = delete;

private:
    DocElement &m_content;
};
} // namespace

// The pointers are borrowed from m_designItemes. The list is empty when the preference is off and
// nothing is selected, which turns the loops over it into no-ops.
QList<DesignItem *> DocElement::layerTargets() const
{
    QList<DesignItem *> targets;
    if (forAllDesignItems()) {
        for (const auto &item : m_designItemes)
            targets.append(item.get());
    } else if (DesignItem *item = getSelectedDesignItem()) {
        targets.append(item);
    }
    return targets;
}

LayerItem *DocElement::getSelectedLayer() const
{
    DesignItem *item = getSelectedDesignItem();
    return item ? item->getSelectedLayer() : nullptr;
}

// Gives 0 without a selected design item, which is also the index of the Background layer.
qint64 DocElement::getSelectedLayerIndex() const
{
    DesignItem *item = getSelectedDesignItem();
    return item ? item->getSelectedLayerIndex() : 0;
}

double DocElement::getSelectedLayerID() const
{
    DesignItem *item = getSelectedDesignItem();
    return item ? item->getSelectedLayerID() : 0;
}

void DocElement::setLayerVisibleByIndex(qint64 index, bool state)
{
    for (DesignItem *item : layerTargets())
        item->setLayerVisibleByIndex(index, state);
}

void DocElement::setSelectedLayerByIndex(qint64 index)
{
    UndoGrouping group(undoManager(), forAllDesignItems());
    for (DesignItem *item : layerTargets())
        item->setSelectedLayerByIndex(index);
}

// Returns the layer that was selected before, so the caller can update its button, or null if
// there was none or the button belongs to no layer. When the clicked layer is already the last
// selected one, that layer itself is returned and nothing changes.
LayerItem *DocElement::setSelectedLayerByBtn(const ListButtonState *button)
{
    DesignItem *item = getSelectedDesignItem();
    LayerItem *clicked = item ? item->getLayerByBtn(button) : nullptr;
    if (!clicked)
        return nullptr;
    // Has to be read before the selection changes below.
    LayerItem *prev = item->getSelectedLayer2(button);
    if (clicked->getID() == item->getLastSelectedLayerID())
        return clicked;
    {
        UndoGrouping group(undoManager());
        // Declared after the undo group and so destroyed before it: the suspension ends while the
        // group is still open.
        RefreshSuspension suspended(*this);
        if (prev)
            item->unselectSelectedFrames(std::nullopt);
        // The ID is turned into an index because setSelectedLayerByIndex may pass it on to other
        // design items, where the layer is found by position.
        setSelectedLayerByIndex(item->getLayerIndexByID(clicked->getID()));
    }
    // Requested outside the scope above; inside it these refreshes would be held back.
    refreshControls(DocElementProtocol::kLayerSelected);
    refreshWorkView();
    refreshInfo();
    return prev;
}

void DocElement::applyLayerVisibleState()
{
    for (DesignItem *item : layerTargets())
        item->applyLayerVisibleState();
}

void DocElement::setLayerVisibleState(qint64 state)
{
    for (DesignItem *item : layerTargets())
        item->setLayerVisibleState(state);
}

// Returns the state the selected design item had before the change, so a caller can put it back
// later; 0 without a selection.
qint64 DocElement::setLayerMaskState(qint64 state)
{
    DesignItem *selected = getSelectedDesignItem();
    const qint64 previous = selected ? selected->getLayerMaskState() : 0;
    for (DesignItem *item : layerTargets())
        item->setLayerMaskState(state);
    return previous;
}

// When all design items take part, each gets the layer, but only the one added to the selected
// design item is returned. Without a selected design item the layers are still added and the
// result is null.
LayerItem *DocElement::addSelectedLayerName2(const QString &name, bool visible)
{
    DesignItem *selected = getSelectedDesignItem();
    if (!forAllDesignItems())
        return selected ? selected->addSelectedLayerName2(name, visible) : nullptr;
    LayerItem *result = nullptr;
    UndoGrouping group(undoManager());
    RefreshSuspension suspended(*this);
    for (const auto &item : m_designItemes) {
        LayerItem *layer = item->addSelectedLayerName2(name, visible);
        if (item.get() == selected)
            result = layer;
    }
    if (selected && result) {
        // The refresh mode is lowered for this single request and raised again, so that the
        // destructor of the suspension finds the mode it expects.
        selected->setSelectedLayer(result);
        // One layer-list refresh gets through.
        refreshMode(false);
        refreshControls(DocElementProtocol::kLayerList);
        refreshMode(true);
    }
    return result;
}

void DocElement::removeSelectedLayer()
{
    DesignItem *selected = getSelectedDesignItem();
    if (!selected)
        return;
    // The selected design item's index decides which layer goes in every design item.
    const qint64 index = selected->getSelectedLayerIndex();
    // The Background layer stays.
    if (index == 0 || index == kNotFound)
        return;
    if (!forAllDesignItems()) {
        selected->removeSelectedLayer();
        return;
    }
    {
        UndoGrouping group(undoManager());
        RefreshSuspension suspended(*this);
        // Design items with too few layers have none at this index and are skipped.
        for (const auto &item : m_designItemes)
            if (LayerItem *layer = item->getLayerByIndex(index))
                item->removeLayer(layer);
    }
    refreshControls(DocElementProtocol::kLayerList);
    refreshWorkView();
    refreshInfo();
}

void DocElement::removeVisibleLayers()
{
    const QList<DesignItem *> targets = layerTargets();
    if (targets.isEmpty())
        return;
    {
        UndoGrouping group(undoManager());
        RefreshSuspension suspended(*this);
        // Each design item keeps its Background layer; one undo step brings
        // every removed layer back.
        for (DesignItem *item : targets)
            item->removeVisibleLayers();
    }
    refreshControls(DocElementProtocol::kLayerList);
    refreshWorkView();
    refreshInfo();
}

// Returns the layer selected afterwards. At the last layer that is the unchanged one: with three
// layers, index 2 is not below 3 - 1.
LayerItem *DocElement::setSelectedNextLayer()
{
    DesignItem *selected = getSelectedDesignItem();
    if (!selected)
        return nullptr;
    const qint64 index = selected->getSelectedLayerIndex();
    if (index != kNotFound && index < selected->getLayersArrayCount() - 1) {
        if (forAllDesignItems())
            setSelectedLayerByIndex(index + 1);
        else
            selected->setSelectedLayerByIndex(index + 1);
    }
    return selected->getSelectedLayer();
}

LayerItem *DocElement::setSelectedPrevLayer()
{
    DesignItem *selected = getSelectedDesignItem();
    if (!selected)
        return nullptr;
    const qint64 index = selected->getSelectedLayerIndex();
    // The arrow keys never reach the Background layer.
    if (index != kNotFound && index >= 2) {
        // Index 2 moves to 1, while index 1 stays where it is.
        if (forAllDesignItems())
            setSelectedLayerByIndex(index - 1);
        else
            selected->setSelectedLayerByIndex(index - 1);
    }
    return selected->getSelectedLayer();
}

void DocElement::layerVisibilityChanged()
{
    DesignItem *selected = getSelectedDesignItem();
    if (!selected)
        return;
    if (!forAllDesignItems()) {
        selected->layerVisibilityChanged();
        return;
    }
    // Every design item takes the selected one's layer visibilities.
    const auto layers = selected->getLayersArray();
    // The loop also writes to the selected design item itself, which gets back the values it
    // already has.
    for (qsizetype i = 0; i < layers.size(); ++i)
        setLayerVisibleByIndex(i, layers.at(i)->isVisible());
}

// Works on every design item whatever the preference says.
void DocElement::setVisibleOnlySelectedLayer(bool keepBackground)
{
    for (const auto &item : m_designItemes)
        item->setVisibleOnlySelectedLayer(keepBackground);
}
