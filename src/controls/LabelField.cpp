/*
 * Closes the open choosers before QLabel handles a mouse press.
 */
#include "LabelField.h"

#include "AnimationViewMenus.h"

void LabelField::mousePressEvent(QMouseEvent *event)
{
    AnimationViewMenus::closeMenus();
    QLabel::mousePressEvent(event);
}
