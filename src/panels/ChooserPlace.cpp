/*
 * Keeps a chooser aligned with its parent view as the layout changes. A resize of the view or a
 * move of the watched anchor leads to place, which takes x from the anchor and y from the open
 * state. The object is the chooser's child and is deleted with it.
 */
#include "ChooserPlace.h"

#include "AnimationView.h"

#include <QEvent>

#include <algorithm>

ChooserPlace::ChooserPlace(AnimationView *chooser, int width, QWidget *anchor)
    : QObject(chooser), m_chooser(chooser), m_anchor(anchor), m_width(width)
{
    chooser->setMovement(AnimationView::kMoveDown);
    if (QWidget *view = chooser->parentWidget())
        view->installEventFilter(this);
    place();
}

void ChooserPlace::setAnchor(QWidget *anchor)
{
    m_anchor = anchor;
    // Its owner moves with the window's top bar.
    if (anchor)
        anchor->installEventFilter(this);
    place();
}

void ChooserPlace::place()
{
    // A running slide owns the geometry; placing now would make the chooser jump.
    if (!m_chooser || m_chooser->isanimating())
        return;
    QWidget *view = m_chooser->parentWidget();
    if (!view)
        return;
    const int h = view->height();
    int x = 0;
    if (m_anchor && m_anchor->window() == view->window()) {
        const QPoint window = m_anchor->mapTo(m_anchor->window(), QPoint(0, 0));
        x = window.x() - view->mapTo(view->window(), QPoint(0, 0)).x();
    }
    // With a view 500 wide and a chooser 200 wide, an anchor at 450 gives 300. A view narrower
    // than the chooser gives 0.
    x = std::max(0, std::min(x, view->width() - m_width));
    m_chooser->setGeometry(x, m_chooser->opened() ? 0 : -h, m_width, h);
    m_chooser->raise();
}

bool ChooserPlace::eventFilter(QObject *watched, QEvent *event)
{
    const bool viewResized = event->type() == QEvent::Resize && m_chooser && watched == m_chooser->parentWidget();
    const bool anchorMoved = event->type() == QEvent::Move && watched == m_anchor;
    if (viewResized || anchorMoved)
        place();
    return QObject::eventFilter(watched, event);
}
