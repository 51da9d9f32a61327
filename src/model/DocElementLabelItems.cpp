/*
 * Keeps the document's ordered list of label items, their selection, and the lookups that match
 * label items to the shapes of the design items. The list owns the items through shared pointers,
 * and the raw pointers handed out are only borrowed from it. Adding, removing, reordering and
 * selecting register their inverse as an undo action; undoing an addition runs the removal and the
 * other way round, so each inverse registers its own counterpart. The selection is a flag on the
 * items themselves, so finding it means scanning the list.
 */
#include "DocElement.h"

#include "DesignItem.h"
#include "LabelItem.h"
#include "ListButtonFactory.h"
#include "ListOrder.h"
#include "UndoGrouping.h"

namespace {
const QString kAddLabelElement = QStringLiteral("Add Label Element");
const QString kRemoveLabelElement = QStringLiteral("Remove Label Element");
const QString kChangeLabelElement = QStringLiteral("Change Label Element");
const QString kChangeLabelItemsOrder = QStringLiteral("Change Label Items Order");
} // namespace

// The undo action holds the old list by value, and with it shared pointers, so items missing from
// the new list stay alive while that action exists. Undoing calls this same method, which
// registers the way back.
void DocElement::setLabelItems(const QList<LabelItemPtr> &items)
{
    const QList<LabelItemPtr> old = m_labelItemes;
    registerUndo([old](DocElement &content) { content.setLabelItems(old); }, kChangeLabelItemsOrder);
    m_labelItemes = items;
    refreshControls(DocElementProtocol::kLabelItemList);
    m_dirty = true;
}

// Needed after setLabelItems when the items come from elsewhere: that method leaves the parent
// pointers as they are, while addLabelItem sets the parent itself.
void DocElement::setParent2LabelItemes()
{
    for (const auto &item : m_labelItemes)
        item->setParent(this);
}

// The place in the list comes from the index saved in the item, which removeLabelItem stores
// before taking the item out. An undone removal therefore puts the item back where it was.
LabelItem *DocElement::addLabelItem(const LabelItemPtr &item)
{
    if (!item)
        return nullptr;
    {
        UndoGrouping group(undoManager());
        ListOrder::insertAtSavedIndex(m_labelItemes, item);
        item->setParent(this);
        // The closure shares ownership, so the raw pointer given to the removal is still valid
        // when the undo runs.
        registerUndo([item](DocElement &content) { content.removeLabelItem(item.get()); }, kAddLabelElement);
    }
    refreshControls(DocElementProtocol::kLabelItemList);
    m_dirty = true;
    return item.get();
}

// Returns the item that could be selected next but does not select it; that is left to the caller.
// The result is null when the item is not in the list or when the list becomes empty.
LabelItem *DocElement::removeLabelItem(LabelItem *item)
{
    const qint64 index = getLabelItemIndexBy(item);
    if (index == kNotFound)
        return nullptr;
    // This shared copy keeps the item alive past removeAt and goes into the undo action.
    LabelItemPtr kept = m_labelItemes.at(index);
    LabelItem *next = nullptr;
    {
        UndoGrouping group(undoManager());
        // The index has to be saved while the item is still in the list, because the undo inserts
        // at that index.
        kept->saveArrayIndex();
        registerUndo([kept](DocElement &content) { content.addLabelItem(kept); }, kRemoveLabelElement);
        m_labelItemes.removeAt(index);
        // The next item moves into the removed one's place; after the last
        // one the new last one is taken.
        const qint64 count = m_labelItemes.size();
        // With three items, removing index 0 leaves two and min(0, 1) takes index 0, the former
        // second item. Removing index 2 gives min(2, 1), so index 1, the new last one.
        if (count > 0)
            next = m_labelItemes.at(std::min(index, count - 1)).get();
    }
    refreshControls(DocElementProtocol::kLabelItemList);
    refreshWorkView();
    refreshInfo();
    m_dirty = true;
    return next;
}

LabelItem *DocElement::removeLabelItemByBtn(const ListButtonState *button)
{
    return removeLabelItem(getLabelItemByBtn(button));
}

LabelItem *DocElement::getSelectedLabelItem() const
{
    return getSelectedLabelItem2(nullptr);
}

// With a button given, the item owning that button is passed over, which finds another selected
// item even if the button's own item is already flagged. With null the first selected item is
// returned.
LabelItem *DocElement::getSelectedLabelItem2(const ListButtonState *button) const
{
    for (const auto &item : m_labelItemes)
        if (item->isSelected() && (!button || item->getBtn() != button))
            return item.get();
    return nullptr;
}

// Clears every flag before setting one, so at most one item stays selected. A null item clears the
// selection. The previous item is read first, since clearing the flags would lose it.
LabelItem *DocElement::setSelectedLabelItem(LabelItem *item)
{
    LabelItem *prev = getSelectedLabelItem();
    for (const auto &each : m_labelItemes)
        each->setSelected(false);
    // Nothing was selected and nothing will be, so there is no refresh, no undo action and no
    // dirty mark.
    if (!item && !prev)
        return nullptr;
    if (item)
        item->setSelected(true);
    // The raw pointer is turned back into the list's shared pointer so that the undo action can
    // keep the item alive. Without a previous selection no undo action is registered.
    if (prev) {
        const qint64 index = getLabelItemIndexBy(prev);
        if (index != kNotFound) {
            LabelItemPtr keep = m_labelItemes.at(index);
            registerUndo([keep](DocElement &content) { content.setSelectedLabelItem(keep.get()); },
                         kChangeLabelElement);
        }
    }
    if (item)
        refreshControls(DocElementProtocol::kLabelItemSelected);
    refreshWorkView();
    refreshInfo();
    m_dirty = true;
    return item;
}

// An index outside the list leaves the current selection as it is; it does not clear it as a null
// item would.
LabelItem *DocElement::setSelectedLabelItemByIndex(qint64 index)
{
    LabelItem *item = getLabelItemByIndex(index);
    return item ? setSelectedLabelItem(item) : nullptr;
}

LabelItem *DocElement::setSelectedLabelItemByBtn(const ListButtonState *button)
{
    LabelItem *item = getLabelItemByBtn(button);
    return item ? setSelectedLabelItem(item) : nullptr;
}

LabelItem *DocElement::getLabelItemByIndex(qint64 index) const
{
    return index >= 0 && index < m_labelItemes.size() ? m_labelItemes.at(index).get() : nullptr;
}

LabelItem *DocElement::getLabelItemByBtn(const ListButtonState *button) const
{
    // Without this check a null button would match the first item whose getBtn() is null.
    if (!button)
        return nullptr;
    for (const auto &item : m_labelItemes)
        if (item->getBtn() == button)
            return item.get();
    return nullptr;
}

qint64 DocElement::getLabelItemIndexBy(const LabelItem *item) const
{
    return ListOrder::indexOf(m_labelItemes, item);
}

qint64 DocElement::getSelectedLabelItemIndex() const
{
    return getLabelItemIndexBy(getSelectedLabelItem());
}

LabelItem *DocElement::setSelectedNextLabelItem()
{
    const qint64 index = getSelectedLabelItemIndex();
    // On the last item the selection stays and null is returned: with three items, index 2 already
    // meets 3 - 1.
    if (index == kNotFound || index >= m_labelItemes.size() - 1)
        return nullptr;
    return setSelectedLabelItemByIndex(index + 1);
}

LabelItem *DocElement::setSelectedPrevLabelItem()
{
    const qint64 index = getSelectedLabelItemIndex();
    if (index == kNotFound || index <= 0)
        return nullptr;
    return setSelectedLabelItemByIndex(index - 1);
}

LabelElement *DocElement::getSelectedLabelElement() const
{
    LabelItem *item = getSelectedLabelItem();
    return item ? item->getLabelElement() : nullptr;
}

// Matches by address, not by compare() as isLabelElementPresent does, and flags every item holding
// this very element. It registers no undo, refreshes nothing and leaves the dirty mark alone. A
// null element clears all flags.
void DocElement::setSelectedLabelElement(const LabelElement *product)
{
    for (const auto &item : m_labelItemes)
        item->setSelected(false);
    for (const auto &item : m_labelItemes)
        if (product && item->getLabelElement() == product)
            item->setSelected(true);
}

LabelItem *DocElement::isLabelElementPresent(const LabelElement *product) const
{
    if (!product)
        return nullptr;
    for (const auto &item : m_labelItemes)
        if (item->getLabelElement() && item->getLabelElement()->compare(product))
            return item.get();
    return nullptr;
}

LabelItem *DocElement::addLabelElement(const LabelElement *product)
{
    if (!product)
        return nullptr;
    auto item = LabelItem::init();
    // Button and label element are set before the item is added, because addLabelItem refreshes
    // the label item list at once.
    item->setBtn(ListButtonFactory::creatOnlyTextClosedButton(product->getID()));
    item->setLabelElement(product);
    addLabelItem(item);
    m_dirty = true;
    return item.get();
}

// Keeps the list free of a second item for an equal element: an item already present is returned
// unchanged and nothing is registered for undo.
LabelItem *DocElement::addLabelElement2(const LabelElement *product)
{
    if (LabelItem *present = isLabelElementPresent(product))
        return present;
    return addLabelElement(product);
}

LabelItem *DocElement::getLabelItemBySelectedDesignItem() const
{
    DesignItem *item = getSelectedDesignItem();
    if (!item)
        item = getDesignItemByIndex(0);
    if (!item || !item->getDesignElement())
        return nullptr;
    const DesignElement *shape = item->getDesignElement();
    // Two separate passes, so a match by media anywhere in the list wins over an earlier item that
    // merely contains the shape. If item 0 contains the shape and item 3 has its media ID, item 3
    // is returned.
    for (const auto &label : m_labelItemes)
        if (label->getLabelElement() && label->getLabelElement()->getID() == shape->getMedia())
            return label.get();
    for (const auto &label : m_labelItemes)
        if (label->getLabelElement() && label->getLabelElement()->hasDesignElement(shape->getID()))
            return label.get();
    return nullptr;
}

LabelItem *DocElement::getLabelItemBySelectedDesignItemMedia() const
{
    DesignItem *item = getSelectedDesignItem();
    if (!item || !item->getDesignElement())
        return nullptr;
    return getLabelItemByMedia(item->getDesignElement()->getMedia(), item->getDesignElement()->getID());
}

// Prefers the first item with this media that also contains labelType. Failing that, the last item
// with the media is returned: if items 1 and 4 have the media but neither contains the type, the
// result is item 4. Without a labelType the first media match is taken.
LabelItem *DocElement::getLabelItemByMedia(const QString &media, const std::optional<QString> &labelType) const
{
    LabelItem *last = nullptr;
    for (const auto &item : m_labelItemes) {
        const LabelElement *product = item->getLabelElement();
        if (!product || product->getID() != media)
            continue;
        if (!labelType || product->hasDesignElement(*labelType))
            return item.get();
        last = item.get();
    }
    return last;
}

QList<std::shared_ptr<const LabelElement>> DocElement::getLabelElementsByAllDesignItems() const
{
    QList<DesignElement::ConstPtr> shapes;
    for (const auto &item : m_designItemes)
        if (item->getDesignElement())
            shapes.append(item->getDesignElement()->copyWithZone());
    return LabelElement::getLabelElementsByDesignElements(shapes);
}

QList<std::shared_ptr<const LabelElement>> DocElement::getLabelElementsByDesignItem(const DesignItem *item) const
{
    if (!item || !item->getDesignElement())
        return {};
    return LabelElement::getLabelElementsByDesignElement(item->getDesignElement());
}

// Falls back to the first design item when none is selected, as getLabelItemBySelectedDesignItem
// does, and gives an empty list when there is none at all.
QList<std::shared_ptr<const LabelElement>> DocElement::getLabelElementsBySelectedDesignItem() const
{
    DesignItem *item = getSelectedDesignItem();
    if (!item)
        item = getDesignItemByIndex(0);
    return item ? getLabelElementsByDesignItem(item) : QList<std::shared_ptr<const LabelElement>>();
}

// Takes the order from the items' buttons and goes through setLabelItems, which makes the
// reordering undoable.
void DocElement::labelItemsOrderChanged()
{
    setLabelItems(ListOrder::orderFromButtons(m_labelItemes));
    m_dirty = true;
}
