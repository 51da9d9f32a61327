/*
 * Holds the current step's view as direct children stretched to its own bounds, and hands them to
 * the shelf when cleared.
 */
#include "StepPlaceView.h"

#include "ViewClear.h"

StepPlaceView::StepPlaceView(QWidget *shelf, QWidget *parent)
    : QWidget(parent), m_shelf(shelf)
{
    setObjectName(QStringLiteral("_stepPlaceView"));
}

QList<QWidget *> StepPlaceView::subviews() const
{
    return findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
}

void StepPlaceView::clearSubviews()
{
    ViewClear::clearSubviews(this, m_shelf);
}

void StepPlaceView::addSubview(QWidget *view)
{
    view->setParent(this);
    view->setGeometry(rect());
    view->show();
}

void StepPlaceView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (QWidget *view : subviews())
        view->setGeometry(rect());
    // Sent after the children have their new geometry, so receivers can read it.
    emit resized();
}
