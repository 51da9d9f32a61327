/*
 * Turns mouse, keyboard, menu and drag input into changes of the selected position, the print
 * offsets or the edit mode. A press selects what lies under the pointer, and that selection
 * decides what the following moves do: shift the layout in edit mode, start a design drag from a
 * position, or change the offsets on the empty page. Changes made in steps are gathered in one
 * undo group between beginPress and endPress. m_dragged follows a design drag that began here: 0
 * for none, 1 while a drop would keep the design, 2 once it has left the positions or the page.
 */
#include "CustomPageView.h"

#include "AnimationViewMenus.h"
#include "DesignItem.h"
#include "DesignItemView.h"
#include "DocElement.h"
#include "LabelElement.h"
#include "Measuring.h"
#include "PageDragCursors.h"
#include "Pasteboard.h"
#include "PreviewImage.h"
#include "UndoManager.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QPainter>

namespace CustomPageViewEvents {
const QString kHeader = QStringLiteral("       printing design");
const QString kEditMode = QStringLiteral("Edit Mode");
const QString kChangeFromLayout = QStringLiteral("Change Element from Layout");
const QString kAddFromLayout = QStringLiteral("Add Element from Layout");

// The drag source and the drop handlers share this type, so drags carrying anything else are
// ignored.
QString dragMime()
{
    return Pasteboard::mimeType(DesignElement::getDragType());
}

QFont menuFont()
{
    QFont font = QApplication::font("QMenu");
    font.setPointSizeF(10);
    return font;
}
} // namespace CustomPageViewEvents

// View coordinates to points on the unshifted paper, the inverse of the transform in drawPage. A
// zoom that is not positive counts as 1, which avoids a division by zero.
QPointF CustomPageView::toPage(const QPointF &viewPoint) const
{
    const double zoom = m_zoomValue > 0 ? m_zoomValue : 1;
    return viewPoint / zoom + m_bounds.topLeft();
}

// The positions are painted shifted by the print offsets, so hit tests and drops must take the
// offsets off again. With an offset of 10, a position drawn at 110 is found at 100.
QPointF CustomPageView::toShiftedPage(const QPointF &viewPoint) const
{
    return toPage(viewPoint) - printOffsets();
}

void CustomPageView::beginPress()
{
    UndoManager *undo = undoManager();
    // At most one group is open at a time; a second begin would need a second end to balance it.
    if (!undo || m_undoGroupOpen)
        return;
    undo->beginUndoGrouping();
    m_undoGroupOpen = true;
}

// Does nothing when no group is open, so every path that may end a gesture can call it: release,
// hiding, a new press and the start of a design drag.
void CustomPageView::endPress()
{
    if (!m_undoGroupOpen)
        return;
    m_undoGroupOpen = false;
    if (UndoManager *undo = undoManager())
        undo->endUndoGrouping();
}

void CustomPageView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Control (Meta here) alone makes a click a right click.
    if (event->modifiers() == Qt::MetaModifier) {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, event->position().toPoint(),
                               event->globalPosition().toPoint(), event->modifiers());
        contextMenuEvent(&menu);
        return;
    }
    AnimationViewMenus::closeMenus();
    // Closes a group left over from a press whose release did not arrive, so that two gestures do
    // not merge into one undo step.
    endPress();
    m_downPoint = toPage(event->position());
    m_lastDragPoint = event->position();
    // A press outside every position passes -1 and so clears the selection, which is what lets the
    // following moves change the offsets.
    selectDesignElement(designElementUnderPoint(toShiftedPage(event->position())));
    setCursor(m_selectedElement >= 0 ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
    // These are the two cases where each mouse move changes the model; the group makes the whole
    // gesture one undo step. A press on a position outside edit mode may start a design drag
    // instead and needs none.
    if (m_selectedElement < 0 || m_editMode)
        beginPress();
    redraw();
}

void CustomPageView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setEditMode(!m_editMode);
    // Arrow and delete keys reach the page only while it has the keyboard focus.
    setFocus();
    redraw();
}

void CustomPageView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        // Hovering: the open hand over a position, the arrow elsewhere.
        setCursor(designElementUnderPoint(toShiftedPage(event->position())) >= 0 ? Qt::OpenHandCursor
                                                                                : Qt::ArrowCursor);
        return;
    }
    const double zoom = m_zoomValue > 0 ? m_zoomValue : 1;
    // Pixels to points: at zoom 0.5, a move of 10 pixels is 20 points.
    const QPointF delta = (event->position() - m_lastDragPoint) / zoom;
    // Each move is measured from the one before it, so the steps add up to the pointer's whole
    // path without counting any part twice.
    m_lastDragPoint = event->position();
    m_downPoint = toPage(event->position());
    if (m_editMode) {
        moveDE(float(delta.x()), float(delta.y()));
    } else if (DesignElement *selected = selectedDesignElement()) {
        // A position set to print nothing has no design to drag, and m_dragged keeps further moves
        // from starting a second drag.
        if (selected->getPrintingMode() != kRemovedMode && !m_dragged)
            startDesignDrag();
    } else {
        changeOffsets(delta);
    }
}

void CustomPageView::mouseReleaseEvent(QMouseEvent *event)
{
    endPress();
    // A null event is accepted, so a gesture can be finished without a real release.
    if (event)
        m_downPoint = toPage(event->position());
    setCursor(Qt::OpenHandCursor);
    m_dragged = 0;
    redraw();
}

void CustomPageView::hideEvent(QHideEvent *event)
{
    // A release that never comes (the window went away) leaves no group open.
    endPress();
    QWidget::hideEvent(event);
}

// Accepting the event keeps it from being passed on to the parent widgets, where a scroll area
// would react to it.
void CustomPageView::wheelEvent(QWheelEvent *event)
{
    // The page does not scroll under the wheel.
    event->accept();
}

void CustomPageView::startDesignDrag()
{
    DesignElement *position = selectedDesignElement();
    LabelElement *product = labelElement();
    if (!position || !product || !m_docElement)
        return;
    double mode = position->getPrintingMode();
    if (mode == kRemovedMode)
        return;
    // The default mode is a marker and not an identifier, so it is resolved to the item actually
    // printed there. Dropped on another position, the drag then assigns that item explicitly.
    if (mode == kDefaultMode) {
        DesignItem *resolved = m_docElement->getDesignItemByPrintingMode(product, position);
        if (!resolved)
            return;
        mode = resolved->getID();
    }
    DesignItem *item = m_docElement->getDesignItemByID(mode);
    // An identifier that no longer matches a design item starts no drag.
    if (!item)
        return;
    // Created after the last early return, because only the drag object takes ownership of it.
    auto *data = new QMimeData;
    data->setData(CustomPageViewEvents::dragMime(), draggedIdentifier(mode));
    const QPixmap picture = DesignItemView::previewPicture(*item, m_zoomValue);
    // The drag takes over the mouse, so the normal release handler cannot be relied on to close
    // the group; it is closed before the drag begins.
    endPress();
    m_dragged = 1;
    setCursor(Qt::ClosedHandCursor);
    QDrag drag(this);
    drag.setMimeData(data);
    if (!picture.isNull()) {
        drag.setPixmap(picture);
        // The picture hangs centred on the pointer: one of 80 by 60 pixels is held at (40, 30).
        drag.setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
    }
    PageDragCursors::apply(drag);
    // exec returns when the drag is over, with the action the target accepted. That result, and
    // not the drop handler, decides whether the design leaves its position.
    designDragEnded(drag.exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction));
}

void CustomPageView::designDragEnded(Qt::DropAction action)
{
    // A move is a drop outside every position (here or on the Step 3
    // area): the design leaves the position. A drag given up (Escape, a
    // refusing target) changes nothing.
    if (action == Qt::MoveAction)
        changePrintingMode1(kRemovedMode);
    m_dragged = 0;
    setCursor(Qt::OpenHandCursor);
    redraw();
}

void CustomPageView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!event->mimeData()->hasFormat(CustomPageViewEvents::dragMime())) {
        event->ignore();
        return;
    }
    // The drag came back after leaving the page.
    if (m_dragged == 2)
        m_dragged = 1;
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CustomPageView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!event->mimeData()->hasFormat(CustomPageViewEvents::dragMime())) {
        event->ignore();
        return;
    }
    // In edit mode the whole page accepts, since a drop there creates a new position at the
    // pointer; otherwise a position must lie under it.
    if (m_editMode || designElementUnderPoint(toShiftedPage(event->position())) >= 0) {
        if (m_dragged == 2)
            m_dragged = 1;
        event->setDropAction(Qt::CopyAction);
        // Only a drag that began on this page can take a design away. One from another widget is
        // refused between the positions.
        event->accept();
    } else if (m_dragged != 0 && event->source() == this) {
        // Let go here, the design leaves its position ("poof").
        m_dragged = 2;
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CustomPageView::dragLeaveEvent(QDragLeaveEvent *event)
{
    // Only for a drag begun on this page; one from elsewhere leaves the state at 0.
    if (m_dragged != 0)
        m_dragged = 2;
    event->accept();
}

void CustomPageView::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    const std::optional<double> id =
        data && data->hasFormat(CustomPageViewEvents::dragMime())
            ? parseDraggedIdentifier(data->data(CustomPageViewEvents::dragMime()))
            : std::nullopt;
    // Missing data and text that is not a plain decimal number are refused before anything
    // changes.
    if (!id) {
        event->ignore();
        return;
    }
    const QPointF point = toShiftedPage(event->position());
    if (m_editMode) {
        DesignItem *item = m_docElement ? m_docElement->getDesignItemByID(*id) : nullptr;
        if (item && item->getDesignElement()) {
            // The new position gets its own copy of the item's shape, so moving or rotating it
            // later does not alter the design item. The mode ties the copy to the dropped design.
            auto copy = item->getDesignElement()->copyWithZone();
            copy->setPrintingMode(*id);
            addDesignElement(copy, point);
        }
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    const qint32 index = designElementUnderPoint(point);
    if (index >= 0) {
        // Dropped on a position: it prints this design from now on (a
        // stale identifier is kept and prints nothing).
        selectDesignElement(index);
        if (DesignElement *position = selectedDesignElement())
            position->setPreviewMode(1);
        changePrintingMode1(*id);
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else if (m_dragged != 0 && event->source() == this) {
        // Nothing is changed here: the move action travels back as the result of exec, and
        // designDragEnded then removes the design.
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
    redraw();
}

void CustomPageView::keyPressEvent(QKeyEvent *event)
{
    // Stored before the switch because arrowStep reads these two flags and not the event.
    isShiftPressed = event->modifiers() & Qt::ShiftModifier;
    isControlPressed = event->modifiers() & Qt::MetaModifier;
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        // Backspace without a selection does nothing, yet it is consumed like the other handled
        // keys and not passed to the base class.
        if (event->key() == Qt::Key_Delete || selectedDesignElement()) {
            deleteDesignElement();
            paramDesignElement();
            redraw();
        }
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (!selectedDesignElement())
            return;
        // Rounding comes before the step, so the step is added to the rounded place.
        roundOffsetDesignElement();
        const float step = arrowStep();
        const int key = event->key();
        // y grows downwards, so Up is negative. Shift with Left gives (-10, 0); Control with Shift
        // and Up gives (0, -20), since Control wins.
        moveDE(key == Qt::Key_Left ? -step : key == Qt::Key_Right ? step : 0,
               key == Qt::Key_Up ? -step : key == Qt::Key_Down ? step : 0);
        return;
    }
    default:
        QWidget::keyPressEvent(event);
    }
}

float CustomPageView::arrowStep() const
{
    return isControlPressed ? 20 : isShiftPressed ? 10 : 1;
}

void CustomPageView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = m_editMode ? buildEditMenu() : buildContextMenu(event->pos());
    // popup returns at once, so the menu must outlive this method. Deleting it on close keeps used
    // menus from piling up as children of the page.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

QMenu *CustomPageView::buildContextMenu(const QPointF &viewPoint)
{
    using namespace CustomPageViewEvents;
    auto *menu = new QMenu(QStringLiteral("Contextual Menu"), this);
    menu->setFont(menuFont());
    const auto add = [this, menu](const QString &title) {
        QAction *item = menu->addAction(tr(title.toUtf8().constData()));
        // The data holds the untranslated title. validateMenu and selectUnits compare that one, so
        // the commands work in any display language.
        item->setData(title);
        connect(item, &QAction::triggered, this, [this, title] { selectUnits(title); });
        return item;
    };
    add(kEditMode);
    m_downPoint = toPage(viewPoint);
    const qint32 index = designElementUnderPoint(toShiftedPage(viewPoint));
    // A right click on a position selects it, so the commands below act on what was clicked.
    // Elsewhere the selection stays as it was and Edit Mode is the only entry.
    if (index >= 0) {
        selectDesignElement(index);
        menu->addSeparator();
        QAction *header = menu->addAction(kHeader);
        header->setData(kHeader);
        for (const char *title : {"Default", "Assign", "Remove"})
            add(QString::fromLatin1(title));
        menu->addSeparator();
        QAction *change = menu->addAction(tr("Change Element from Layout"));
        change->setData(kChangeFromLayout);
        connect(change, &QAction::triggered, this, &CustomPageView::changeDesingElement);
        QAction *addFrom = menu->addAction(tr("Add Element from Layout"));
        addFrom->setData(kAddFromLayout);
        connect(addFrom, &QAction::triggered, this, &CustomPageView::addDesingElement);
    }
    validateMenu(menu);
    return menu;
}

QMenu *CustomPageView::buildEditMenu()
{
    using namespace CustomPageViewEvents;
    QMenu *menu = Measuring::createMenu([this](QAction *item) { selectUnits(item->text()); }, this);
    menu->setFont(menuFont());
    // The commands are inserted before the first unit entry, in the order of the calls, so they
    // stand above the units. With an empty unit menu this is null and Qt appends them.
    QAction *first = menu->actions().value(0);
    const auto insert = [this, menu, first](const QString &title) {
        QAction *item = new QAction(tr(title.toUtf8().constData()), menu);
        item->setData(title);
        connect(item, &QAction::triggered, this, [this, title] { selectUnits(title); });
        menu->insertAction(first, item);
    };
    insert(kEditMode);
    menu->insertSeparator(first);
    for (const char *title : {"Center Horizontal", "Center Vertical", "Rotate", "Delete"})
        insert(QString::fromLatin1(title));
    menu->insertSeparator(first);
    // Entries without data get their text as the title; validateMenu would otherwise skip them and
    // leave the current unit unchecked.
    for (QAction *item : menu->actions())
        if (item->data().isNull() && !item->isSeparator())
            item->setData(item->text());
    validateMenu(menu);
    return menu;
}

// Sets check marks and enabled states from the present selection and mode. Both builders call it
// last, when every entry has its title data.
void CustomPageView::validateMenu(QMenu *menu)
{
    using namespace CustomPageViewEvents;
    DesignElement *selected = selectedDesignElement();
    // The two layout commands need a selected position and a selected design item as well.
    const bool withItem = m_docElement && m_docElement->getSelectedDesignItem();
    for (QAction *item : menu->actions()) {
        const QString title = item->data().toString();
        if (item->isSeparator() || title.isEmpty())
            continue;
        const auto check = [item](bool on) {
            item->setCheckable(true);
            item->setChecked(on);
        };
        // The edit menu has only check marks to set: the current unit, Edit Mode itself, and
        // Rotate when the selected position is vertical.
        if (m_editMode) {
            if (title == m_Units || title == kEditMode)
                check(true);
            else if (title == QLatin1String("Rotate"))
                check(selected && selected->getVertical());
            continue;
        }
        const double mode = selected ? selected->getPrintingMode() : 0;
        if (title == kHeader)
            item->setEnabled(false);
        else if (title == QLatin1String("Default"))
            check(selected && mode == kDefaultMode);
        else if (title == QLatin1String("Assign"))
            check(selected && mode > 0);
        else if (title == QLatin1String("Remove"))
            check(selected && mode == kRemovedMode);
        else if (title == kChangeFromLayout || title == kAddFromLayout)
            item->setEnabled(selected && withItem);
    }
}

// Runs a command by its untranslated title; unit names are tested first and only change the unit
// of the margin labels. An unknown title changes nothing but still redraws.
void CustomPageView::selectUnits(const QString &title)
{
    if (Measuring::testUnitName(title)) {
        m_Units = title;
    } else if (title == CustomPageViewEvents::kEditMode) {
        setEditMode(!m_editMode);
    } else if (title == QLatin1String("Assign")) {
        // As the Assign button does: no design item selected means the default.
        DesignItem *item = m_docElement ? m_docElement->getSelectedDesignItem() : nullptr;
        changePrintingMode1(item ? item->getID() : kDefaultMode);
    } else if (title == QLatin1String("Remove")) {
        changePrintingMode1(kRemovedMode);
    } else if (title == QLatin1String("Default")) {
        changePrintingMode1(kDefaultMode);
    } else if (title == QLatin1String("Center Horizontal")) {
        // The argument picks the axis: false centres horizontally, true vertically.
        centerHorizontalDesignElement(false);
    } else if (title == QLatin1String("Center Vertical")) {
        centerHorizontalDesignElement(true);
    } else if (title == QLatin1String("Delete")) {
        deleteDesignElement();
    } else if (title == QLatin1String("Rotate")) {
        rotateDesignElement();
    }
    redraw();
}
