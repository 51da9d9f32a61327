#include "PrintingFixture.h"

#include "NotificationCenter.h"
#include "Pasteboard.h"

#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

namespace {
void sendMouse(QWidget &widget, QEvent::Type type, const QPointF &at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// A press at from, moves in steps to to, and the release.
void dragMouse(QWidget &widget, const QPointF &from, const QPointF &to, int steps = 4)
{
    sendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int step = 1; step <= steps; ++step)
        sendMouse(widget, QEvent::MouseMove, from + (to - from) * step / steps, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// Drops the text as a dragged design-item identifier at the view point;
// whether the page took it.
bool drop(TestablePage &page, const QPointF &at, const QByteArray &text)
{
    QMimeData data;
    data.setData(Pasteboard::mimeType(DesignElement::getDragType()), text);
    QDropEvent event(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    event.setAccepted(false);
    page.dropEvent(&event);
    return event.isAccepted();
}

void sendKey(QWidget &widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&widget, &event);
}

// The view point of a page point at zoom 1 (the paper 10 pixels in).
QPointF at(double x, double y)
{
    return QPointF(x + 10, y + 10);
}
} // namespace

using CustomPageViewAssignment = PrintingFixture;

// On each product: two default positions print the one design item of
// their type (the rank wraps round); Assign with no position selected
// assigns every position in one undo step, with one selected only that
// one; with no design item selected the button and the menu both store
// the default.
TEST_F(CustomPageViewAssignment, assignsByButtonAndMenuOnEveryProduct)
{
    struct Case {
        const char *name;
        LabelElement::Ptr sheet;
        DesignItem *item;
    };
    const Case cases[] = {{"two discs", twoDiscs(), disc}, {"two booklets", twoBooklets(), booklet},
                          {"disc tray", discTray(), disc}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LabelElement *shown = show(c.sheet);
        const int count = page->getDesignElements().size();
        for (int index = 0; index < count; ++index)
            EXPECT_EQ(content->getDesignItemByPrintingMode(shown, position(index)), c.item);

        content->setSelectedDesignItem(c.item);
        page->selectDesignElement(-1);
        page->btnAssignClick();
        for (int index = 0; index < count; ++index)
            EXPECT_EQ(mode(index), c.item->getID());
        document.undo.undo();
        for (int index = 0; index < count; ++index)
            EXPECT_EQ(mode(index), CustomPageView::kDefaultMode) << "one undo step for all";

        page->selectDesignElement(count - 1);
        page->btnAssignClick();
        EXPECT_EQ(mode(count - 1), c.item->getID());
        if (count > 1) {
            EXPECT_EQ(mode(0), CustomPageView::kDefaultMode);
        }

        // No design item selected: the default, from the button and the menu.
        selectNoDesignItem();
        page->btnAssignClick();
        EXPECT_EQ(mode(count - 1), CustomPageView::kDefaultMode);
        position(count - 1)->setPrintingMode(c.item->getID());
        page->selectUnits(QStringLiteral("Assign"));
        EXPECT_EQ(mode(count - 1), CustomPageView::kDefaultMode);
        document.undo.removeAllActions();
    }
}

// The context menu of a position checks its mode, and the "from Layout"
// items need a selected design item.
TEST_F(CustomPageViewAssignment, contextMenuChecksTheModeAndSelectsThePosition)
{
    show(twoDiscs());
    content->setSelectedDesignItem(disc);
    position(1)->setPrintingMode(CustomPageView::kRemovedMode);
    std::unique_ptr<QMenu> menu(page->buildContextMenu(at(306, 480)));
    EXPECT_EQ(page->selectedIndex(), 1);
    QStringList checked;
    QStringList disabled;
    for (QAction *item : menu->actions()) {
        if (item->isChecked())
            checked.append(item->text());
        if (!item->isEnabled())
            disabled.append(item->text());
    }
    EXPECT_EQ(checked, QStringList{QStringLiteral("Remove")});
    EXPECT_EQ(disabled, QStringList{QStringLiteral("       printing design")});

    selectNoDesignItem();
    menu.reset(page->buildContextMenu(at(306, 480)));
    disabled.clear();
    for (QAction *item : menu->actions())
        if (!item->isEnabled())
            disabled.append(item->text());
    EXPECT_TRUE(disabled.contains(QStringLiteral("Change Element from Layout")));
    EXPECT_TRUE(disabled.contains(QStringLiteral("Add Element from Layout")));
}

using CustomPageViewDrag = PrintingFixture;

// A drop on a position assigns the identifier (a stale one too, which then
// prints nothing); text that is not a plain decimal is refused; a drop
// outside every position from elsewhere is refused; the last of two
// overlapping positions takes the drop.
TEST_F(CustomPageViewDrag, dropsAssignStrictIdentifiers)
{
    LabelElement *shown = show(twoDiscs());
    ASSERT_TRUE(drop(*page, at(306, 480), CustomPageView::draggedIdentifier(disc->getID())));
    EXPECT_EQ(page->selectedIndex(), 1);
    EXPECT_EQ(mode(1), disc->getID());
    document.undo.undo();
    EXPECT_EQ(mode(1), CustomPageView::kDefaultMode);

    EXPECT_TRUE(drop(*page, at(306, 100), "123456.00000000"));
    EXPECT_EQ(mode(0), 123456.0);
    EXPECT_EQ(content->getDesignItemByPrintingMode(shown, position(0)), nullptr);

    for (const char *bad : {"", " 12.5", "1e5", "nan", "inf", "12.5x", "0x10", "--1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(drop(*page, at(306, 480), bad));
        EXPECT_EQ(mode(1), CustomPageView::kDefaultMode);
    }
    EXPECT_FALSE(drop(*page, at(600, 790), CustomPageView::draggedIdentifier(disc->getID())));

    // Overlap: the second disc over the first.
    position(1)->setTopMargin(position(0)->getTopMargin() + 100);
    EXPECT_EQ(page->designElementUnderPoint(QPointF(306, 200)), 1);
}

// The end of a drag started on a position: given up (Escape, a target
// that refused it) the design stays; dropped outside every position it
// leaves the position, undoably. A removed position cannot be dragged and
// does not move the page.
TEST_F(CustomPageViewDrag, onlyARealDropOutsideRemovesTheDesign)
{
    show(twoDiscs());
    page->selectDesignElement(0);
    page->designDragEnded(Qt::IgnoreAction);
    EXPECT_EQ(mode(0), CustomPageView::kDefaultMode);
    page->designDragEnded(Qt::CopyAction);
    EXPECT_EQ(mode(0), CustomPageView::kDefaultMode);
    page->designDragEnded(Qt::MoveAction);
    EXPECT_EQ(mode(0), CustomPageView::kRemovedMode);
    EXPECT_EQ(page->dragState(), 0);

    dragMouse(*page, at(306, 100), at(200, 150));
    EXPECT_EQ(page->dragState(), 0);
    EXPECT_EQ(CustomPageView::printOffsets(), QPointF(0, 0));
    document.undo.undo();
    EXPECT_EQ(mode(0), CustomPageView::kDefaultMode);
}

using CustomPageViewMoves = PrintingFixture;

// Dragging the empty page moves the print offsets, at most 72 points either
// way; one press is one undo step, and undo gives back the very values it
// started from, however the change was clamped.
TEST_F(CustomPageViewMoves, pageDragsMoveTheOffsetsWithExactUndo)
{
    show(twoDiscs());
    struct Case {
        QPointF start;
        QPointF drag;
        QPointF expected;
    };
    const Case cases[] = {
        {{0, 0}, {100, 0}, {72, 0}},
        {{70, 0}, {10, 0}, {72, 0}},
        {{0, -5}, {-30, -200}, {-30, -72}},
        {{12.5, 3}, {0, 0}, {12.5, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.drag.x());
        UserDefaults::standardUserDefaults().setObject(PlistValue(c.start.x()), CustomPageView::kOffsetXKey);
        UserDefaults::standardUserDefaults().setObject(PlistValue(c.start.y()), CustomPageView::kOffsetYKey);
        document.undo.removeAllActions();
        dragMouse(*page, at(300, 780), at(300, 780) + c.drag);
        EXPECT_FALSE(page->isUndoGroupOpen());
        EXPECT_EQ(CustomPageView::printOffsets(), c.expected);
        if (c.expected == c.start) {
            EXPECT_FALSE(document.undo.canUndo());
            continue;
        }
        document.undo.undo();
        EXPECT_EQ(CustomPageView::printOffsets(), c.start);
        EXPECT_FALSE(document.undo.canUndo()) << "one step";
    }
}

// A press whose release never comes leaves no group open once the page
// is hidden, and each page has its own flag.
TEST_F(CustomPageViewMoves, aLostReleaseClosesTheGroup)
{
    show(twoDiscs());
    CustomPageView other;
    other.initDocElement(content.get());
    sendMouse(*page, QEvent::MouseButtonPress, at(300, 780), Qt::LeftButton);
    EXPECT_TRUE(page->isUndoGroupOpen());
    EXPECT_FALSE(other.isUndoGroupOpen());
    page->show();
    page->hide();
    EXPECT_FALSE(page->isUndoGroupOpen());
    EXPECT_EQ(document.undo.groupingLevel(), 0);
}

// In edit mode a position moves with the mouse, its top left corner kept on
// the paper and at least its own size inside the top and left edges; undo
// gives the old place back exactly.
TEST_F(CustomPageViewMoves, positionsMoveWithinThePaper)
{
    show(twoDiscs());
    page->setEditMode(true);
    const float width = position(0)->getWidth();
    const float height = position(0)->getHeight();
    position(0)->setLeftMargin(50);
    position(0)->setTopMargin(40);
    struct Case {
        QPointF drag;
        QPointF expected;
    };
    const Case cases[] = {{{1000, 0}, {612, 40}}, {{0, -3000}, {50, -height}}, {{-3000, 2000}, {-width, 792}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.drag.x());
        document.undo.removeAllActions();
        page->selectDesignElement(0);
        page->moveDE(float(c.drag.x()), float(c.drag.y()));
        EXPECT_EQ(QPointF(position(0)->getLeftMargin(), position(0)->getTopMargin()), c.expected);
        document.undo.undo();
        EXPECT_EQ(QPointF(position(0)->getLeftMargin(), position(0)->getTopMargin()), QPointF(50, 40));
    }
}

// Arrow keys: first whole points, then 1, 10 with Shift, 20 with Control
// (Meta), Control winning over Shift.
TEST_F(CustomPageViewMoves, arrowKeysStepByModifier)
{
    show(twoDiscs());
    page->selectDesignElement(0);
    position(0)->setLeftMargin(12.7f);
    position(0)->setTopMargin(40);
    sendKey(*page, Qt::Key_Right);
    EXPECT_EQ(position(0)->getLeftMargin(), 13);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPointF expected;
    };
    const Case cases[] = {
        {Qt::Key_Right, Qt::ShiftModifier, {23, 40}},
        {Qt::Key_Down, Qt::MetaModifier | Qt::ShiftModifier, {23, 60}},
        {Qt::Key_Left, Qt::MetaModifier, {3, 60}},
        {Qt::Key_Up, Qt::NoModifier, {3, 59}},
    };
    for (const Case &c : cases) {
        sendKey(*page, c.key, c.modifiers);
        EXPECT_EQ(QPointF(position(0)->getLeftMargin(), position(0)->getTopMargin()), c.expected);
    }
}

using CustomPageViewLayoutEdits = PrintingFixture;

// Removing a turned position and undoing puts it back in its place, in its
// place in the order and turned; duplicating and undoing leaves the sheet
// as it was; turning keeps the centre and undoes; the delete key removes
// the position in edit mode and only its design outside it.
TEST_F(CustomPageViewLayoutEdits, removeDuplicateAndRotateUndoExactly)
{
    show(twoDiscs());
    auto place = [this](int index) {
        return std::make_tuple(position(index)->getLeftMargin(), position(index)->getTopMargin(),
                               position(index)->getVertical());
    };
    page->setEditMode(true);
    EXPECT_EQ(page->selectedIndex(), 0) << "edit mode selects the first position";
    position(0)->setVertical(true);
    const auto before = place(0);
    DesignElement *first = position(0);
    sendKey(*page, Qt::Key_Delete);
    ASSERT_EQ(page->getDesignElements().size(), 1);
    document.undo.undo();
    ASSERT_EQ(page->getDesignElements().size(), 2);
    EXPECT_EQ(position(0), first);
    EXPECT_EQ(place(0), before);

    page->selectDesignElement(1);
    page->duplicateDesignElement();
    ASSERT_EQ(page->getDesignElements().size(), 3);
    EXPECT_EQ(position(2)->getLeftMargin(), position(1)->getLeftMargin() + 10);
    document.undo.undo();
    EXPECT_EQ(page->getDesignElements().size(), 2);

    page->selectDesignElement(1);
    const QPointF centre = position(1)->getFrameT().center();
    const auto unturned = place(1);
    page->selectUnits(QStringLiteral("Rotate"));
    EXPECT_TRUE(position(1)->getVertical());
    EXPECT_EQ(position(1)->getFrameT().center(), centre);
    document.undo.undo();
    EXPECT_EQ(place(1), unturned);

    page->setEditMode(false);
    page->selectDesignElement(1);
    sendKey(*page, Qt::Key_Delete);
    EXPECT_EQ(page->getDesignElements().size(), 2);
    EXPECT_EQ(mode(1), CustomPageView::kRemovedMode);
}

// Centring and rounding are undoable like any move.
TEST_F(CustomPageViewLayoutEdits, centringAndRoundingUndo)
{
    show(twoDiscs());
    page->selectDesignElement(0);
    position(0)->setLeftMargin(12.7f);
    position(0)->setTopMargin(40);
    page->centerHorizontalDesignElement(false);
    EXPECT_EQ(position(0)->getLeftMargin(), (612 - position(0)->getWidth()) / 2);
    page->centerHorizontalDesignElement(true);
    EXPECT_EQ(position(0)->getTopMargin(), (792 - position(0)->getHeight()) / 2);
    document.undo.undo();
    document.undo.undo();
    EXPECT_EQ(position(0)->getLeftMargin(), 12.7f);
    EXPECT_EQ(position(0)->getTopMargin(), 40);
}

// After the removal of a design item the one now at its index is selected,
// else the one before; removing the first selects the new first. Undo
// brings the item back.
TEST_F(CustomPageViewLayoutEdits, removingADesignItemSelectsANeighbour)
{
    DesignItem *cover = addItem(QStringLiteral("CDCover"));
    show(twoDiscs());
    const QList<DesignItem *> items{disc, booklet, cover};
    struct Case {
        int removed;
        DesignItem *selected;
    };
    const Case cases[] = {{2, booklet}, {1, cover}, {0, booklet}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.removed);
        content->setSelectedDesignItem(items.at(c.removed));
        page->deleteDesingItem(items.at(c.removed));
        EXPECT_EQ(content->getDesignItems().size(), 2);
        EXPECT_EQ(content->getSelectedDesignItem(), c.selected);
        document.undo.undo();
        ASSERT_EQ(content->getDesignItems().size(), 3);
        EXPECT_EQ(content->getDesignItems().at(c.removed).get(), items.at(c.removed));
    }
}

// "Change Element from Layout" asks, gives the selected design item the
// position's label shape and assigns it there; one undo takes both back.
// Cancelling changes nothing.
TEST_F(CustomPageViewLayoutEdits, changeElementFromLayout)
{
    show(twoDiscs());
    content->setSelectedDesignItem(booklet);
    page->selectDesignElement(1);
    answer = false;
    page->changeDesingElement();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(booklet->getDesignElement()->getID(), QStringLiteral("CDBooklet"));
    answer = true;
    page->changeDesingElement();
    EXPECT_EQ(booklet->getDesignElement()->getID(), QStringLiteral("CDDisc"));
    EXPECT_EQ(mode(1), booklet->getID());
    document.undo.undo();
    EXPECT_EQ(booklet->getDesignElement()->getID(), QStringLiteral("CDBooklet"));
    EXPECT_EQ(mode(1), CustomPageView::kDefaultMode);
}

// The paper "Custom" keeps the size of the paper it replaces.
TEST_F(CustomPageViewLayoutEdits, customPaperKeepsTheSize)
{
    LabelElement *shown = show(twoDiscs());
    page->selectPaperMenu(QStringLiteral("A4"));
    const QSizeF a4(shown->getPageFormat()->getWidth(), shown->getPageFormat()->getHeight());
    page->selectPaperMenu(QStringLiteral("Custom"));
    ASSERT_TRUE(shown->getPageFormat());
    EXPECT_EQ(QSizeF(shown->getPageFormat()->getWidth(), shown->getPageFormat()->getHeight()), a4);
}

// "Add Element from Layout" makes a new design item of the position's
// label shape, selects it and lets it be removed; one undo takes it out
// again, redo brings it back.
TEST_F(CustomPageViewLayoutEdits, addElementFromLayoutAndRemoveIt)
{
    show(twoBooklets());
    content->setSelectedDesignItem(disc);
    page->selectDesignElement(0);
    page->addDesingElement();
    ASSERT_EQ(content->getDesignItems().size(), 3);
    DesignItem *added = content->getDesignItems().last().get();
    EXPECT_EQ(content->getSelectedDesignItem(), added);
    EXPECT_EQ(added->getDesignElement()->getID(), QStringLiteral("CDBooklet"));
    EXPECT_TRUE(added->isDelete());
    document.undo.undo();
    EXPECT_EQ(content->getDesignItems().size(), 2);
    document.undo.redo();
    EXPECT_EQ(content->getDesignItems().size(), 3);
}

// Selecting, moving and removing positions tell the information line.
TEST_F(CustomPageViewLayoutEdits, layoutChangesPostTheInformationNotice)
{
    show(twoDiscs());
    int notices = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, CustomPageView::kUpdateLEInfoNotification,
                                                   [&notices](const Notification &) { ++notices; });
    const std::pair<const char *, std::function<void()>> steps[] = {
        {"select", [&] { page->selectDesignElement(1); }},
        {"move", [&] { page->moveDE(5, 5); }},
        {"rotate", [&] { page->rotateDesignElement(); }},
        {"paper", [&] { page->selectPaperMenu(QStringLiteral("A4")); }},
    };
    for (const auto &[name, step] : steps) {
        SCOPED_TRACE(name);
        const int before = notices;
        step();
        EXPECT_GT(notices, before);
    }
}

// On a disc tray the layout keeps one disc of the catalogue's size, centred
// on the paper; both steps undo. Sheets are left alone.
TEST_F(CustomPageViewLayoutEdits, discTrayTrimAndCentre)
{
    LabelElement *tray = show(discTray());
    tray->addDesignElementByID(QStringLiteral("CDBooklet"), QPointF(300, 300));
    tray->addDesignElementByID(QStringLiteral("CDDisc"), QPointF(300, 600));
    position(0)->setOuterDiameter(200);
    document.undo.removeAllActions();
    page->deleteDesignElementForDirectToDisc();
    ASSERT_EQ(page->getDesignElements().size(), 1);
    EXPECT_EQ(position(0)->getOuterDiameter(), DesignElement::findDesignElementCD()->getOuterDiameter());
    page->centerDesignElementForDirectToDisc();
    EXPECT_EQ(position(0)->getFrameT().center(), QPointF(306, 396));
    while (document.undo.canUndo())
        document.undo.undo();
    EXPECT_EQ(page->getDesignElements().size(), 3);
    EXPECT_EQ(position(0)->getOuterDiameter(), 200);

    show(twoDiscs());
    page->deleteDesignElementForDirectToDisc();
    EXPECT_EQ(page->getDesignElements().size(), 2);
}
