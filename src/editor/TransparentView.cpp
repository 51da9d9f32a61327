/*
 * Sends mouse presses, drags and releases on to the widget in _wv, with the position mapped into
 * its coordinates. Without a target the event is ignored, which lets Qt offer it to the parent.
 */
#include "TransparentView.h"

#include <QCoreApplication>
#include <QMouseEvent>

TransparentView::TransparentView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

void TransparentView::pass(QMouseEvent *event)
{
    if (!_wv) {
        event->ignore();
        return;
    }
    const QPointF at = _wv->mapFromGlobal(event->globalPosition());
    // Copying the type keeps a double click, which QWidget hands to mousePressEvent, a double
    // click.
    QMouseEvent passed(event->type(), at, event->scenePosition(), event->globalPosition(), event->button(),
                       event->buttons(), event->modifiers());
    QCoreApplication::sendEvent(_wv, &passed);
}

void TransparentView::mousePressEvent(QMouseEvent *event)
{
    pass(event);
}

void TransparentView::mouseMoveEvent(QMouseEvent *event)
{
    // Moves without a button are the overlay's own.
    if (event->buttons() == Qt::NoButton) {
        event->ignore();
        return;
    }
    pass(event);
}

void TransparentView::mouseReleaseEvent(QMouseEvent *event)
{
    pass(event);
}
