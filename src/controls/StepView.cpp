/*
 * Turns the view's key, mouse and drag events into calls on the document content, the notification
 * center and the menus. Arrow keys go through the move methods, which change the selection in the
 * content and then repaint; with no content set they only repaint. The three drag handlers share
 * one check, so a drag gets the same answer on entering, moving and dropping.
 */
#include "StepView.h"

#include "AnimationViewMenus.h"
#include "DesignElement.h"
#include "DocElement.h"
#include "NotificationCenter.h"
#include "Pasteboard.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace {
bool carriesDesignElementDrag(const QDropEvent &event)
{
    return event.mimeData() && event.mimeData()->hasFormat(Pasteboard::mimeType(DesignElement::getDragType()));
}

// A design element let go here is the source's to remove: Qt has no
// "delete" drop action, so the move stands for it.
void acceptDesignElementRemoval(QDropEvent &event)
{
    if (!carriesDesignElementDrag(event)) {
        event.ignore();
        return;
    }
    // The action is set by hand and followed by accept(), because acceptProposedAction() would put
    // the proposed action back in place of the move.
    event.setDropAction(Qt::MoveAction);
    event.accept();
}
} // namespace

StepView::StepView(QWidget *parent)
    : QWidget(parent)
{
    // A plain QWidget takes no focus from a click or Tab, and without focus the arrow keys would
    // not arrive here.
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
}

void StepView::mousePressEvent(QMouseEvent *event)
{
    AnimationViewMenus::closeMenus();
    QWidget::mousePressEvent(event);
}

void StepView::keyPressEvent(QKeyEvent *event)
{
    // Return is announced here and still runs on into the switch, whose default hands it to
    // QWidget as an unhandled key. With nothing selected the notification carries an empty
    // std::any.
    if (event->key() == Qt::Key_Return) {
        DesignItem *selected = m_docElement ? m_docElement->getSelectedDesignItem() : nullptr;
        NotificationCenter::defaultCenter().postNotificationName(
            kDoubleClickDINotification, selected ? std::any(selected) : std::any(), this);
    }
    switch (event->key()) {
    case Qt::Key_Up:
        moveUp();
        break;
    case Qt::Key_Down:
        moveDown();
        break;
    case Qt::Key_Left:
        moveLeft();
        break;
    case Qt::Key_Right:
        moveRight();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void StepView::moveUp()
{
    if (m_docElement)
        m_docElement->setSelectedPrevDesignItem();
    update();
}

void StepView::moveDown()
{
    if (m_docElement)
        m_docElement->setSelectedNextDesignItem();
    update();
}

void StepView::moveLeft()
{
    if (m_docElement)
        m_docElement->setSelectedPrevLabelItem();
    update();
}

void StepView::moveRight()
{
    if (m_docElement)
        m_docElement->setSelectedNextLabelItem();
    update();
}

void StepView::dragEnterEvent(QDragEnterEvent *event)
{
    acceptDesignElementRemoval(*event);
}

void StepView::dragMoveEvent(QDragMoveEvent *event)
{
    acceptDesignElementRemoval(*event);
}

void StepView::dropEvent(QDropEvent *event)
{
    acceptDesignElementRemoval(*event);
}
