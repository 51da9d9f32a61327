/*
 * Edits the label layout of the page view and the design items of the document, and makes these
 * edits undoable. An edit typically captures the old state in a closure for registerUndo, and that
 * closure calls an editing method again, so running an undo registers the step that redoes it. The
 * closures hold shared pointers, which keep an element or item alive after it has left its list.
 * Adding or removing an item holds back control refreshes and undo registration during the inner
 * calls, and registers one step of its own outside that span.
 */
#include "CustomPageView.h"

#include "AnimationViewMenus.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "DocElementProtocol.h"
#include "FormatPreview.h"
#include "LabelElement.h"
#include "ModalAlertInterface.h"
#include "MyColor.h"
#include "NotificationCenter.h"
#include "PageFormat.h"
#include "UndoManager.h"
#include "UndoRegistrationOff.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <cmath>

namespace CustomPageViewLayout {
const QString kMove = QStringLiteral("Move Design Element");

// Refreshes held back while it lives.
class RefreshesHeld {
public:
    // The pointer is used unchecked here and in the destructor, so callers test m_docElement first
    // and the document must outlive the block.
    explicit RefreshesHeld(DocElement *content) : m_content(content) { m_content->refreshMode(true); }
    // Runs on an early return too, which addDesingElementWithDe relies on when no item was added.
    ~RefreshesHeld() { m_content->refreshMode(false); }

private:
    DocElement *m_content;
};
} // namespace CustomPageViewLayout

void CustomPageView::setEditMode(bool on)
{
    m_editMode = on;
    // The value travels as a plain bool inside std::any; DesignItemView reads it back as exactly
    // that type and ignores anything else.
    NotificationCenter::defaultCenter().postNotificationName(kSwitchEditModeNotification, std::any(on));
    const auto positions = getDesignElements();
    for (const auto &position : positions)
        position->setActiveBorderColor(on ? MyColor::colorWithDeviceRed(0, 0, 0, 1) : MyColor());
    // Entering edit mode without a selection picks the first element; -1 stands for no selection
    // when the layout is empty.
    if (on && !selectedDesignElement())
        selectDesignElement(positions.isEmpty() ? -1 : 0);
    // Keeps the button in step when the mode is switched from code and not by a click.
    if (modeButton)
        modeButton->setChecked(on);
    redraw();
}

void CustomPageView::setEditable(QAbstractButton *sender)
{
    AnimationViewMenus::closeMenus();
    // A null sender counts as an unchecked button and ends edit mode.
    setEditMode(sender && sender->isChecked());
    redraw();
}

// Moves an element to absolute margins. The undo closure calls setPlace with the old margins, and
// that call registers the present ones, which gives the redo.
void CustomPageView::setPlace(DesignElement *position, float left, float top)
{
    if (!position)
        return;
    // The old margins have to be read before they are overwritten below. If no shared owner is
    // found, the move still happens but leaves no undo step.
    if (const DesignElement::Ptr held = holdPosition(position)) {
        const float oldLeft = position->getLeftMargin();
        const float oldTop = position->getTopMargin();
        registerUndo(CustomPageViewLayout::kMove,
                     [this, held, oldLeft, oldTop] { setPlace(held.get(), oldLeft, oldTop); });
    }
    position->setLeftMargin(left);
    position->setTopMargin(top);
    paramDesignElement();
    redraw();
}

void CustomPageView::moveDE(float dx, float dy)
{
    if (DesignElement *selected = selectedDesignElement()) {
        moveDesignElement(selected, dx, dy);
        paramDesignElement();
        redraw();
    }
}

// Shifts an element by a distance and lets setPlace store the result. The left margin is kept
// between minus the element's width and the paper width, the top likewise, so an element can be
// pushed just off the paper but no farther. With paper 595 wide and an element 100 wide, 580 + 30
// = 610 becomes 595, and -90 - 30 = -120 becomes -100.
void CustomPageView::moveDesignElement(DesignElement *position, float dx, float dy)
{
    // A NaN would pass through std::min and std::max unchanged and end up stored as a margin.
    if (!position || !std::isfinite(dx) || !std::isfinite(dy))
        return;
    const PageFormat *paper = getPageFormat();
    // Without a paper the upper limits are 0, so the margins can then only be zero or negative.
    const float pw = paper ? paper->getWidth() : 0;
    const float ph = paper ? paper->getHeight() : 0;
    float left = std::min(position->getLeftMargin() + dx, pw);
    float top = std::min(position->getTopMargin() + dy, ph);
    left = std::max(left, -position->getWidth());
    top = std::max(top, -position->getHeight());
    // The old place is what an undo gives back, clamped or not.
    setPlace(position, left, top);
}

// Puts an element at a rank in the layout and selects it. It serves both new elements, which come
// with index -1, and the undo of a removal, which passes the old rank.
void CustomPageView::insertPosition(const DesignElement::Ptr &position, qint64 index)
{
    LabelElement *product = labelElement();
    if (!product || !position)
        return;
    product->insertDesignElement(index, position);
    // The element may have been out of the layout while the mode was switched, so its border
    // colour is set afresh.
    position->setActiveBorderColor(m_editMode ? MyColor::colorWithDeviceRed(0, 0, 0, 1) : MyColor());
    // The rank is looked up again because the index passed in can be -1, which would clear the
    // selection.
    selectDesignElement(qint32(product->getIndexDesignElement(position.get())));
    registerUndo(QStringLiteral("Add Design Element"), [this, position] { removeDesignElement(position.get()); });
    redraw();
}

// Places a new element with its middle on the given point, using its size as rotated. A centre x
// of 300 and a rotated width of 100 give a left margin of 250. The margins are set before the
// insertion, so undoing removes the element without a separate move step.
void CustomPageView::addDesignElement(const DesignElement::Ptr &position, const QPointF &center)
{
    if (!position)
        return;
    position->setLeftMargin(float(center.x() - position->getRotatedWidth() / 2.0));
    position->setTopMargin(float(center.y() - position->getRotatedHeight() / 2.0));
    insertPosition(position, -1);
}

void CustomPageView::removeDesignElement(DesignElement *position)
{
    LabelElement *product = labelElement();
    // The shared pointer is taken before the removal, since the layout may be the last other
    // owner, and the undo closure needs the element later.
    const DesignElement::Ptr held = holdPosition(position);
    if (!product || !held)
        return;
    // The selection is an index, so it is cleared while the list is still whole; afterwards it
    // could point at a neighbour.
    selectDesignElement(-1);
    const qint64 index = product->removeDesignElement(held.get());
    // Back in its place in the order, so that the ranks of the default
    // designs stay as they were; its own margins are kept in it.
    registerUndo(QStringLiteral("Remove Design Element"), [this, held, index] { insertPosition(held, index); });
    redraw();
}

// In edit mode the element leaves the layout. Otherwise it stays there and only its printing mode
// changes to kRemovedMode.
void CustomPageView::deleteDesignElement()
{
    DesignElement *selected = selectedDesignElement();
    if (!selected)
        return;
    if (m_editMode)
        removeDesignElement(selected);
    else
        changePrintingMode(selected, kRemovedMode);
}

void CustomPageView::duplicateDesignElement()
{
    DesignElement *selected = selectedDesignElement();
    LabelElement *product = labelElement();
    if (!selected || !product)
        return;
    auto copy = selected->copyWithZone();
    // The shift of 10 both ways keeps the copy from lying exactly over its original.
    copy->setLeftMargin(selected->getLeftMargin() + 10);
    copy->setTopMargin(selected->getTopMargin() + 10);
    copy->setPrintingMode(selected->getPrintingMode());
    copy->setVertical(selected->getVertical());
    product->addDesignElement(copy);
    // Counts on the copy having been added last: with 4 elements afterwards, index 3 is selected.
    selectDesignElement(qint32(product->count() - 1));
    registerUndo(QStringLiteral("Duplicate Design Element"), [this, copy] { removeDesignElement(copy.get()); });
    redraw();
}

// Sets the orientation and both margins as one undo step. Undoing calls this method with the three
// old values, so a turn and the shift that belongs to it can't come apart.
void CustomPageView::setVerticalKeepingPlace(DesignElement *position, bool vertical, float left, float top)
{
    const DesignElement::Ptr held = holdPosition(position);
    if (!held)
        return;
    const bool oldVertical = held->getVertical();
    const float oldLeft = held->getLeftMargin();
    const float oldTop = held->getTopMargin();
    registerUndo(QStringLiteral("Rotate Design Element"), [this, held, oldVertical, oldLeft, oldTop] {
        setVerticalKeepingPlace(held.get(), oldVertical, oldLeft, oldTop);
    });
    held->setVertical(vertical);
    held->setLeftMargin(left);
    held->setTopMargin(top);
    paramDesignElement();
    redraw();
}

// Flips the orientation of the selected element. The element itself must stay untouched until
// setVerticalKeepingPlace has read its old values for the undo.
void CustomPageView::rotateDesignElement()
{
    DesignElement *selected = selectedDesignElement();
    if (!selected)
        return;
    // Turned about its centre: work the new margins out on a copy.
    auto turned = selected->copyWithZone();
    turned->setVertical(!selected->getVertical());
    turned->centerVerticalOffset();
    setVerticalKeepingPlace(selected, turned->getVertical(), turned->getLeftMargin(), turned->getTopMargin());
}

// Centres the selected element along one axis and keeps its other margin. The size as rotated
// counts: paper 595 wide and a rotated width of 95 give a left margin of 250.
void CustomPageView::centerHorizontalDesignElement(bool vertically)
{
    DesignElement *selected = selectedDesignElement();
    const PageFormat *paper = getPageFormat();
    if (!selected || !paper)
        return;
    if (vertically)
        setPlace(selected, selected->getLeftMargin(), (paper->getHeight() - selected->getRotatedHeight()) / 2);
    else
        setPlace(selected, (paper->getWidth() - selected->getRotatedWidth()) / 2, selected->getTopMargin());
}

void CustomPageView::roundOffsetDesignElement()
{
    DesignElement *selected = selectedDesignElement();
    if (!selected)
        return;
    // trunc cuts towards zero, so 12.7 becomes 12 and -3.6 becomes -3.
    const float left = std::trunc(selected->getLeftMargin());
    const float top = std::trunc(selected->getTopMargin());
    // Margins that are already whole are left alone, which avoids an undo step that changes
    // nothing.
    if (left != selected->getLeftMargin() || top != selected->getTopMargin())
        setPlace(selected, left, top);
}

// Reduces a direct-to-disc layout to its first disc element, which takes the diameters of the
// element from findDesignElementCD. If the layout has no disc element, kept stays null and the
// last loop removes everything.
void CustomPageView::deleteDesignElementForDirectToDisc()
{
    LabelElement *product = labelElement();
    if (!product || !product->getDirectToDisc())
        return;
    // The loop below needs a list of its own, because removeDesignElement changes the product's
    // list while it runs.
    const auto positions = product->getDesignElements();
    DesignElement::Ptr kept;
    for (const auto &position : positions)
        if (!kept && position->isCDDisk())
            kept = position;
    if (kept) {
        if (const auto disc = DesignElement::findDesignElementCD()) {
            // Both diameters are read before they are overwritten, so the undo closure has the old
            // pair.
            const float inner = kept->getInnerDiameter();
            const float outer = kept->getOuterDiameter();
            registerUndo(QStringLiteral("Remove Design Element"), [kept, inner, outer] {
                kept->setInnerDiameter(inner);
                kept->setOuterDiameter(outer);
            });
            kept->setInnerDiameter(disc->getInnerDiameter());
            kept->setOuterDiameter(disc->getOuterDiameter());
        }
    }
    for (const auto &position : positions)
        if (position != kept)
            removeDesignElement(position.get());
    redraw();
}

// Centres the elements of a direct-to-disc layout on the paper in both directions. The moves go
// through setPlace, which registers an undo per element.
void CustomPageView::centerDesignElementForDirectToDisc()
{
    LabelElement *product = labelElement();
    const PageFormat *paper = getPageFormat();
    if (!product || !paper || !product->getDirectToDisc())
        return;
    for (const auto &position : product->getDesignElements())
        setPlace(position.get(), (paper->getWidth() - position->getWidth()) / 2,
                 (paper->getHeight() - position->getHeight()) / 2);
}

void CustomPageView::changeDesingElement()
{
    DesignElement *position = selectedDesignElement();
    DesignItem *item = m_docElement ? m_docElement->getSelectedDesignItem() : nullptr;
    // The item's present element is needed for its title in the question, so an item without one
    // ends here.
    if (!position || !item || !item->getDesignElement())
        return;
    const QString message = tr("Are you shure to change element: '%1' to: '%2' from Layout?")
                                .arg(item->getDesignElement()->getTitle(), position->getTitle());
    if (confirm(message, QStringLiteral("Change")))
        changeDesingElementWithDe(position);
}

void CustomPageView::addDesingElement()
{
    DesignElement *position = selectedDesignElement();
    if (!position || !m_docElement || !m_docElement->getSelectedDesignItem())
        return;
    if (!confirm(tr("Are you shure to add new '%1' element?").arg(position->getTitle()), QStringLiteral("Add")))
        return;
    addDesingElementWithDe(position);
    if (formatPreview)
        formatPreview->scroolToVisibleDIFrame();
}

// Gives an item a new shape and brings what depends on it up to date. The undo runs this same
// method with a copy of the previous shape.
void CustomPageView::applyDesignElement(const std::shared_ptr<DesignItem> &item, const DesignElement &shape)
{
    if (!item || !item->getDesignElement())
        return;
    // A copy taken before setDesignElement, so that the old shape survives the exchange.
    const DesignElement::Ptr previous = item->getDesignElement()->copyWithZone();
    registerUndo(QStringLiteral("Change Element"), [this, item, previous] { applyDesignElement(item, *previous); });
    item->setDesignElement(shape);
    item->autoRotateDesignElement();
    item->setDirty(true);
    item->setPreviewImageDirty(true, 0);
    item->adjustBackgrounds();
    if (formatPreview)
        formatPreview->fillDesignItemsView();
    redraw();
}

void CustomPageView::changeDesingElementWithDe(DesignElement *position)
{
    DesignItem *selected = m_docElement ? m_docElement->getSelectedDesignItem() : nullptr;
    if (!position || !selected)
        return;
    UndoManager *undo = undoManager();
    // The new shape and whatever btnAssignClick registers are undone together as one step.
    if (undo)
        undo->beginUndoGrouping();
    applyDesignElement(selected->shared_from_this(), *position);
    btnAssignClick();
    if (undo) {
        // Named while the group is still open, so the name belongs to the whole group.
        undo->setActionName(DocElement::undoName(QStringLiteral("Change Element")));
        undo->endUndoGrouping();
    }
}

// Adds an item with the given shape and fills it with the layers and frame data of the selected
// item. The inner calls register no undo; one step that deletes the whole item replaces them.
void CustomPageView::addDesingElementWithDe(DesignElement *position)
{
    DesignItem *source = m_docElement ? m_docElement->getSelectedDesignItem() : nullptr;
    if (!position || !source)
        return;
    DesignItem *added = nullptr;
    {
        CustomPageViewLayout::RefreshesHeld held(m_docElement);
        UndoRegistrationOff off(undoManager());
        added = m_docElement->addDesignElement(position);
        if (!added)
            return;
        added->autoRotateDesignElement();
        added->setDirty(true);
        added->setPreviewImageDirty(true, 0);
        // DesignItemView offers removal only for items with this flag.
        added->setDelete(true);
        added->removeLayers();
        added->addLayersFrom(*source, true);
        // Selecting the frames below disturbs the source's layer selection, so it is remembered
        // here and put back once the data has been read.
        LayerItem *remembered = source->getSelectedLayer();
        source->selectAllLayersFrames();
        added->initBackgroundLayer();
        added->setVisibleBackgroundLayer(true);
        const QByteArray data = source->getDataFromSelectedFrame(false, false);
        // A source without frame data leaves the new item with just its copied layers and
        // background.
        if (!data.isEmpty()) {
            added->addDataToSelectedFrame(data, 0, QPointF());
            added->unselectSelectedFrames(std::nullopt);
        }
        source->setSelectedLayer(remembered);
        m_docElement->setSelectedDesignItem(added);
    }
    const std::shared_ptr<DesignItem> kept = added->shared_from_this();
    // Registered after the block, because registration is switched off inside it.
    registerUndo(QStringLiteral("Add Element"), [this, kept] { deleteDesingItem(kept.get()); });
    m_docElement->refreshControls(DocElementProtocol::kDesignItemList);
}

// Takes an item out of the document and selects a neighbour. It forms an undo pair with
// addDesingItem: each registers the other as its reverse.
void CustomPageView::deleteDesingItem(DesignItem *item)
{
    if (!m_docElement || !item)
        return;
    const qint64 index = m_docElement->getDesignItemIndexBy(item);
    if (index == DocElement::kNotFound)
        return;
    // Taken before the removal, so the raw pointer stays valid below and the undo can return the
    // very same item.
    const std::shared_ptr<DesignItem> kept = item->shared_from_this();
    registerUndo(QStringLiteral("Remove Element"), [this, kept] { addDesingItem(kept); });
    {
        CustomPageViewLayout::RefreshesHeld held(m_docElement);
        UndoRegistrationOff off(undoManager());
        m_docElement->removeDesignItem(item);
        // The one now at its place, else the nearest before it.
        for (qint64 at = std::min<qint64>(index, m_docElement->getDesignItems().size() - 1); at >= 0; --at)
            if (m_docElement->setSelectedDesignItemByIndex(at))
                break;
    }
    // One refresh after the hold has ended stands in for those held back.
    m_docElement->refreshControls(DocElementProtocol::kDesignItemList);
    if (formatPreview) {
        formatPreview->fillDesignItemsView();
        formatPreview->scroolToVisibleDIFrame();
    }
    redraw();
}

// Adds an existing item and selects it, as the undo of a removal. The item itself comes back and
// not a copy, so older undo steps that hold it still apply.
void CustomPageView::addDesingItem(const std::shared_ptr<DesignItem> &item)
{
    if (!m_docElement || !item)
        return;
    {
        CustomPageViewLayout::RefreshesHeld held(m_docElement);
        UndoRegistrationOff off(undoManager());
        m_docElement->addDesignItem(item);
        m_docElement->setSelectedDesignItem(item.get());
    }
    registerUndo(QStringLiteral("Add Element"), [this, item] { deleteDesingItem(item.get()); });
    m_docElement->refreshControls(DocElementProtocol::kDesignItemList);
    if (formatPreview)
        formatPreview->fillDesignItemsView();
    redraw();
}
