/*
 * Ties the drawing strength of a scroll view to its content: the inner view's read-only flag, read
 * afresh at each call, decides whether a colour comes back whole or faded.
 */
#include "RightToolbarScrollView.h"

#include <QPlainTextEdit>
#include <QTextEdit>

RightToolbarScrollView::RightToolbarScrollView(QWidget *parent)
    : QScrollArea(parent)
{
}

bool RightToolbarScrollView::isEnabled() const
{
    if (const auto *text = qobject_cast<const QTextEdit *>(widget()))
        return !text->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget()))
        return !plain->isReadOnly();
    return false;
}

QColor RightToolbarScrollView::colorForDrawing(const QColor &color) const
{
    if (isEnabled())
        return color;
    // The alpha is replaced, not multiplied: a colour that comes in half transparent also leaves
    // at 0.3.
    QColor faded = color;
    faded.setAlphaF(0.3f);
    return faded;
}
