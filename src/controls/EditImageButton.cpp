/*
 * A left press on a button with a panel first closes the open panels of its direct siblings, then
 * toggles its own.
 */
#include "EditImageButton.h"

#include "AnimationView.h"

#include <QMouseEvent>

void EditImageButton::mousePressEvent(QMouseEvent *event)
{
    AnimationView *panel = animationView();
    if (!panel || event->button() != Qt::LeftButton) {
        BaseColoredTextButton_Orng_Bk::mousePressEvent(event);
        return;
    }
    event->accept();
    if (!isEnabled())
        return;
    if (parentWidget()) {
        for (EditImageButton *sibling : parentWidget()->findChildren<EditImageButton *>(Qt::FindDirectChildrenOnly)) {
            AnimationView *other = sibling->animationView();
            // animate() toggles, so a closed sibling panel must be passed over or it would open;
            // one still sliding is left to finish.
            if (sibling != this && other && other->opened() && !other->isanimating())
                other->animate();
        }
    }
    if (!panel->isanimating())
        panel->animate();
}
