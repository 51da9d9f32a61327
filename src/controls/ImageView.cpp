/*
 * Centres its content, and closes the open choosers before QLabel handles a mouse press.
 */
#include "ImageView.h"

#include "AnimationViewMenus.h"

ImageView::ImageView(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

void ImageView::mousePressEvent(QMouseEvent *event)
{
    AnimationViewMenus::closeMenus();
    QLabel::mousePressEvent(event);
}
