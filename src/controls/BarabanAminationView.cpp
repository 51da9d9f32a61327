/*
 * Slides its container to the right by its own width and puts flat grey pixmaps into the tagged
 * image views below it. One recursive walk, setupBackground, does the filling; it runs from
 * awakeFromNib and again at each application palette change, since the grey is fixed in the
 * pixmap.
 */
#include "BarabanAminationView.h"

#include "AnimationViewMenus.h"
#include "ImageView.h"
#include "QarUtils.h"

#include <QEvent>
#include <QPixmap>

namespace {
constexpr qreal kDrumContainerDarkGrey = 50 / 255.0;
} // namespace

BarabanAminationView::BarabanAminationView(QWidget *parent)
    : AnimationView(parent)
{
    BarabanAminationView::setupView();
}

void BarabanAminationView::setupView()
{
    setOpened(false);
    setMovement(kMoveRight);
    setBackColor(QColor());
}

void BarabanAminationView::animate()
{
    AnimationViewMenus::closeMenus();
    AnimationView::animate();
}

void BarabanAminationView::awakeFromNib()
{
    setupBackground(this);
}

void BarabanAminationView::setupBackground(QWidget *view)
{
    if (!view)
        return;
    for (QWidget *child : view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (auto *imageView = qobject_cast<ImageView *>(child)) {
            if (imageView->tag() != kBackgroundTag)
                continue;
            // At least 1 by 1: an empty size would give a null pixmap, which cannot be filled.
            QPixmap background(size().expandedTo(QSize(1, 1)));
            const qreal grey = QarUtils::isDarkMode() ? kDrumContainerDarkGrey : 1.0;
            background.fill(QColor::fromRgbF(grey, grey, grey));
            imageView->setImage(background);
        } else {
            setupBackground(child);
        }
    }
}

void BarabanAminationView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange)
        setupBackground(this);
    AnimationView::changeEvent(event);
}
