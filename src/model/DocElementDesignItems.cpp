/*
 * Keeps the document's ordered design items, tracks which one is selected, and finds the item that
 * a label position prints. The selected flag lives in each item, while two remembered IDs name the
 * last and previous selection and must change together with the flags. Adding, removing,
 * reordering and selecting each register the opposite call as their undo step, and running that
 * call registers the next inverse. Lists and canvas are refreshed after the change, so observers
 * see the finished state. Lookups answer null, or kNotFound for an index, when nothing fits.
 */
#include "DocElement.h"

#include "DesignElement.h"
#include "DesignItem.h"
#include "LabelElement.h"
#include "LabelItem.h"
#include "ListButtonFactory.h"
#include "ListOrder.h"
#include "PrintedDesignItem.h"
#include "UndoGrouping.h"

namespace {
const QString kAddDesignElement = QStringLiteral("Add Design Element");
const QString kRemoveDesignElement = QStringLiteral("Remove Design Element");
const QString kChangeDesignElement = QStringLiteral("Change Design Element");
const QString kChangeDesignItemsOrder = QStringLiteral("Change Design Items Order");
// Ranks of a label type above this print nothing.
constexpr qint64 kMaxTypeIndex = 100;

// An item without a shape yields a null string, so callers that search by type test for the shape
// first.
QString labelType(const DesignItem &item)
{
    return item.getDesignElement() ? item.getDesignElement()->getID() : QString();
}
} // namespace

void DocElement::setDesignItems(const QList<DesignItemPtr> &items)
{
    const QList<DesignItemPtr> old = m_designItemes;
    // The old list is captured by value, and its shared pointers keep dropped items alive for as
    // long as the undo step exists. Parents and flags are not passed down here;
    // setParent2DesignItemes does that.
    registerUndo([old](DocElement &content) { content.setDesignItems(old); }, kChangeDesignItemsOrder);
    m_designItemes = items;
    refreshControls(DocElementProtocol::kDesignItemList);
}

qint64 DocElement::getDesignItemIndexBy(const DesignItem *item) const
{
    return ListOrder::indexOf(m_designItemes, item);
}

// An item carries its own copy of the three frame flags, so one that joins the list has to receive
// the document's current values.
void DocElement::setParamFromParent(DesignItem *item)
{
    if (!item)
        return;
    item->setParent(this);
    item->setHiddenFramesNotToSelect(m_hiddenFramesNotToSelect);
    item->setTemplateFramesNotToDelete(m_templateFramesNotToDeleted);
    item->setBackgroundLayerFramesAlwaysVisible(m_backgroundLayerFramesAlwaysVisible);
}

void DocElement::setParent2DesignItemes()
{
    for (const auto &item : m_designItemes)
        setParamFromParent(item.get());
}

DesignItem *DocElement::addDesignItem(const DesignItemPtr &item)
{
    if (!item)
        return nullptr;
    {
        UndoGrouping group(undoManager());
        ListOrder::insertAtSavedIndex(m_designItemes, item);
        setParamFromParent(item.get());
        // The step holds a shared pointer, so undoing and then redoing brings back the same object
        // with its ID and button, not a copy.
        registerUndo([item](DocElement &content) { content.removeDesignItem(item.get()); }, kAddDesignElement);
    }
    refreshControls(DocElementProtocol::kDesignItemList);
    m_dirty = true;
    return item.get();
}

// Null, or an item that is not in the list, is ignored. When the selected item goes, no other item
// is selected in its place.
void DocElement::removeDesignItem(DesignItem *item)
{
    const qint64 index = getDesignItemIndexBy(item);
    if (index == kNotFound)
        return;
    // This reference keeps the item alive to the end of the method even if no undo step holds it.
    // Afterwards the caller's raw pointer is valid only while something else owns the item.
    DesignItemPtr kept = m_designItemes.at(index);
    {
        UndoGrouping group(undoManager());
        // Must run before removeAt, while the item still has a position, because addDesignItem
        // inserts at the saved index when the removal is undone.
        kept->saveArrayIndex();
        registerUndo([kept](DocElement &content) { content.addDesignItem(kept); }, kRemoveDesignElement);
        m_designItemes.removeAt(index);
    }
    refreshControls(DocElementProtocol::kDesignItemList);
    refreshWorkView();
    refreshInfo();
    m_dirty = true;
}

void DocElement::removeDesignItemByBtn(const ListButtonState *button)
{
    removeDesignItem(getDesignItemByBtn(button));
}

DesignItem *DocElement::getSelectedDesignItem() const
{
    return getSelectedDesignItem2(nullptr);
}

// The item owning the given button is skipped. If A and B are both flagged and B's button is
// passed, the answer is A, which is how setSelectedDesignItem finds the item being left.
DesignItem *DocElement::getSelectedDesignItem2(const ListButtonState *button) const
{
    for (const auto &item : m_designItemes)
        if (item->isSelected() && (!button || item->getBtn() != button))
            return item.get();
    return nullptr;
}

DesignItem *DocElement::getLastSelectedDesignItem() const
{
    // An ID of 0 means none. Since the ID is looked up again on each call, an item removed in the
    // meantime gives null rather than a dangling pointer.
    return m_lastSelectedDesignItemID != 0 ? getDesignItemByID(m_lastSelectedDesignItemID) : nullptr;
}

DesignItem *DocElement::getPrevSelectedDesignItem() const
{
    return m_prevSelectedDesignItemID != 0 ? getDesignItemByID(m_prevSelectedDesignItemID) : nullptr;
}

// Null leaves the selection alone. With A (ID 5) selected, choosing B (ID 6) sets the last ID to 6
// and the previous one to 5; undoing it selects A again and swaps the two.
void DocElement::setSelectedDesignItem(DesignItem *item)
{
    if (!item)
        return;
    DesignItem *prev = getSelectedDesignItem2(item->getBtn());
    // Selecting the current item again only restores its flag: no view state is applied, no undo
    // step is registered and nothing is refreshed.
    if (item->getID() == m_lastSelectedDesignItemID) {
        item->setSelected(true);
        return;
    }
    // The canvas keeps each design item's own zoom, scroll position and
    // ruler origin: the item left takes them along, the item entered brings
    // its own.
    if (prev)
        prev->saveViewState();
    for (const auto &each : m_designItemes)
        each->setSelected(false);
    // Until the new ID is stored below, getLastSelectedDesignItem answers null, also to code
    // reached from applyViewState.
    m_lastSelectedDesignItemID = 0;
    item->setSelected(true);
    // Holds back refreshes while the view state is applied; the raise and the release must stay
    // paired. The refreshes at the end then run once for the whole switch.
    refreshMode(true);
    item->applyViewState();
    refreshMode(false);
    m_lastSelectedDesignItemID = item->getID();
    if (prev) {
        m_prevSelectedDesignItemID = prev->getID();
        // The raw pointer cannot keep the item alive, so its owning pointer is fetched from the
        // list for the undo step.
        const qint64 index = getDesignItemIndexBy(prev);
        if (index != kNotFound) {
            DesignItemPtr keep = m_designItemes.at(index);
            registerUndo([keep](DocElement &content) { content.setSelectedDesignItem(keep.get()); },
                         kChangeDesignElement);
        }
    }
    refreshControls(DocElementProtocol::kDesignItemSelected);
    refreshWorkView();
    refreshInfo();
}

DesignItem *DocElement::setSelectedDesignItemByBtn(const ListButtonState *button)
{
    DesignItem *item = getDesignItemByBtn(button);
    setSelectedDesignItem(item);
    return item;
}

DesignItem *DocElement::setSelectedDesignItemByIndex(qint64 index)
{
    DesignItem *item = getDesignItemByIndex(index);
    setSelectedDesignItem(item);
    return item;
}

DesignItem *DocElement::setSelectedDesignItemByType(const QString &type)
{
    DesignItem *item = getDesignItemBySID(type);
    setSelectedDesignItem(item);
    return item;
}

qint64 DocElement::getSelectedDesignItemIndex() const
{
    return getDesignItemIndexBy(getSelectedDesignItem());
}

// Stops at the last item instead of wrapping: with three items and index 2 the answer is null and
// the selection stays. Having no selection also gives null.
DesignItem *DocElement::setSelectedNextDesignItem()
{
    const qint64 index = getSelectedDesignItemIndex();
    if (index == kNotFound || index >= m_designItemes.size() - 1)
        return nullptr;
    return setSelectedDesignItemByIndex(index + 1);
}

DesignItem *DocElement::setSelectedPrevDesignItem()
{
    const qint64 index = getSelectedDesignItemIndex();
    if (index == kNotFound || index <= 0)
        return nullptr;
    return setSelectedDesignItemByIndex(index - 1);
}

// Sets the flags only. The remembered IDs, the undo steps, the view state and the refreshes of
// setSelectedDesignItem are bypassed.
void DocElement::setSelectedFirstDesignItem()
{
    for (qsizetype i = 0; i < m_designItemes.size(); ++i)
        m_designItemes.at(i)->setSelected(i == 0);
}

DesignItem *DocElement::getDesignItemByIndex(qint64 index) const
{
    return index >= 0 && index < m_designItemes.size() ? m_designItemes.at(index).get() : nullptr;
}

DesignItem *DocElement::getDesignItemByBtn(const ListButtonState *button) const
{
    if (!button)
        return nullptr;
    for (const auto &item : m_designItemes)
        if (item->getBtn() == button)
            return item.get();
    return nullptr;
}

// IDs are doubles compared exactly, so a stored ID must be passed on unchanged, never recomputed.
DesignItem *DocElement::getDesignItemByID(double id) const
{
    for (const auto &item : m_designItemes)
        if (item->getID() == id)
            return item.get();
    return nullptr;
}

DesignItem *DocElement::getDesignItemBySID(const QString &type) const
{
    for (const auto &item : m_designItemes)
        if (item->getDesignElement() && labelType(*item) == type)
            return item.get();
    return nullptr;
}

// With two matches, k = 3 gives 3 % 2 = 1, the second item. The empty test also prevents a
// division by zero.
DesignItem *DocElement::getDesignItemByTypeIndex(const QString &type, qint64 k) const
{
    if (k < 0 || k > kMaxTypeIndex)
        return nullptr;
    QList<DesignItem *> matches;
    for (const auto &item : m_designItemes)
        if (item->getDesignElement() && labelType(*item) == type)
            matches.append(item.get());
    // Ranks beyond the matches wrap round to the first ones again.
    return matches.isEmpty() ? nullptr : matches.at(k % matches.size());
}

DesignItem *DocElement::getDesignItemByPrintingMode(const LabelElement *sheet, const DesignElement *position)
{
    if (!position)
        return nullptr;
    const double mode = position->getPrintingMode();
    if (mode == DesignElement::kPrintsNothing)
        return nullptr;
    // Apart from the two special values, a printing mode is itself the ID of the item to print, so
    // the sheet plays no part.
    if (mode != DesignElement::kDefaultPrinting)
        return getDesignItemByID(mode);
    // By default the position's rank among those of its type picks the item: with two matching
    // items, ranks 0, 1, 2, 3 print the first, second, first, second. Without a sheet the rank is
    // 0.
    const qint64 k = sheet ? sheet->getIndexDesignElementByType(position) : 0;
    if (k == LabelElement::kNotFound)
        return nullptr;
    return getDesignItemByTypeIndex(position->getID(), k);
}

PrintedDesignItem *DocElement::getDesignItemByPrintingMode(DesignElementOwner *labelProduct,
                                                           const DesignElement *shape)
{
    // Design items draw on label positions once they can be printed.
    const auto *sheet = dynamic_cast<const LabelElement *>(labelProduct);
    // An owner that is no LabelElement becomes a null sheet and so rank 0. The outer cast gives
    // null when no item was found or the item cannot print.
    return dynamic_cast<PrintedDesignItem *>(getDesignItemByPrintingMode(sheet, shape));
}

// Items without a shape are left out, so an index into this result need not match the item's
// index.
QList<DesignElement *> DocElement::getDesignElements() const
{
    QList<DesignElement *> shapes;
    for (const auto &item : m_designItemes)
        if (item->getDesignElement())
            shapes.append(item->getDesignElement());
    return shapes;
}

DesignItem *DocElement::isDesignElementPresent(const DesignElement *shape) const
{
    if (!shape)
        return nullptr;
    for (const auto &item : m_designItemes)
        if (item->getDesignElement() && item->getDesignElement()->compare(shape))
            return item.get();
    return nullptr;
}

DesignItem *DocElement::addDesignElement(const DesignElement *shape)
{
    if (!shape)
        return nullptr;
    auto item = DesignItem::init();
    auto button = ListButtonFactory::creatOnlyIconClosedButton(shape->getIcon(), shape->getTitle());
    button->setToolTip(QStringLiteral("Media: %1").arg(shape->getMedia()));
    item->setBtn(std::move(button));
    item->setDesignElement(*shape);
    // Button and shape are set before the item joins the list, so the list refresh triggered by
    // addDesignItem already finds them. The new item is not selected.
    addDesignItem(item);
    m_dirty = true;
    return item.get();
}

DesignItem *DocElement::addDesignElement2(const DesignElement *shape)
{
    if (DesignItem *present = isDesignElementPresent(shape))
        return present;
    return addDesignElement(shape);
}

DesignItem *DocElement::replaceDesignElement(const DesignElement *shape)
{
    DesignItem *item = getSelectedDesignItem();
    if (!item || !shape)
        return item;
    item->setDesignElement(*shape);
    if (item->getBtn())
        item->getBtn()->setTitle(shape->getTitle());
    // The new ID differs from the remembered one, so the selection call below runs in full, with
    // view state and refreshes, instead of returning early.
    item->setNewID();
    setSelectedDesignItemByBtn(item->getBtn());
    m_dirty = true;
    return item;
}

// Removes directly from both lists, without undo steps or refreshes. Both loops run backwards so
// that removeAt does not shift entries still to be visited.
void DocElement::applyDesignItemsFilter(const QStringList &types)
{
    for (qsizetype i = m_designItemes.size() - 1; i >= 0; --i)
        if (!types.contains(labelType(*m_designItemes.at(i))))
            m_designItemes.removeAt(i);
    // Relies on the design items being filtered already: a label item stays only if its product
    // has a type that is still present. One without a product is dropped.
    for (qsizetype i = m_labelItemes.size() - 1; i >= 0; --i) {
        const LabelElement *product = m_labelItemes.at(i)->getLabelElement();
        bool used = false;
        for (const auto &item : m_designItemes)
            used = used || (product && product->hasDesignElement(labelType(*item)));
        if (!used)
            m_labelItemes.removeAt(i);
    }
}

float DocElement::getScaleDesignItems(const QRectF &rect) const
{
    // Starting at 1 means the result never enlarges: shape scales of 0.5 and 2 give 0.5, a single
    // 2 gives 1.
    float scale = 1;
    for (const auto &item : m_designItemes)
        if (item->getDesignElement())
            scale = std::min(scale, item->getDesignElement()->getScaleByRect(rect));
    return scale;
}

void DocElement::resetDesignItemsPreview()
{
    for (const auto &item : m_designItemes)
        item->setPreviewImageDirty(true, 0);
}

void DocElement::designItemsOrderChanged()
{
    // The order is taken from the list buttons, and setDesignItems makes the move undoable.
    setDesignItems(ListOrder::orderFromButtons(m_designItemes));
    m_dirty = true;
}
