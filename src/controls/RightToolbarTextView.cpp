/*
 * Sets up a text edit with the toolbar's shared selection colours.
 */
#include "RightToolbarTextView.h"

#include "RightToolbarLook.h"

RightToolbarTextView::RightToolbarTextView(QWidget *parent)
    : QTextEdit(parent)
{
    RightToolbarLook::useSelectedTextColors(this);
}
