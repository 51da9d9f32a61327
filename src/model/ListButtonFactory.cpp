#include "ListButtonFactory.h"

namespace {
// The size of the label items' entry images.
const QSizeF kTopMenuSize(100, 22);
} // namespace

std::unique_ptr<OnlyTextClosedButtonState> ListButtonFactory::creatOnlyTextClosedButton(const QString &title)
{
    auto button = std::make_unique<OnlyTextClosedButtonState>();
    button->setImage(QStringLiteral("2_Step_Top_Menu_Off"));
    button->setAlternateImage(QStringLiteral("2_Step_Top_Menu_On"));
    button->setImageScaling(ListButtonState::ImageScaling::AxesIndependently);
    button->setTitle(title);
    button->setToolTip(title);
    button->setImageSize(kTopMenuSize);
    button->setFrameSize(kTopMenuSize);
    button->setShowsBorderOnlyWhileMouseInside(true);
    return button;
}

std::unique_ptr<OnlyTextEditButtonState> ListButtonFactory::createOnlyTextEditButton(const QString &title)
{
    auto button = std::make_unique<OnlyTextEditButtonState>();
    button->setTitle(title);
    button->setToolTip(title);
    button->setEditable(true);
    button->setVisibleBtn(true);
    button->setDraggable(true);
    button->setImage(QStringLiteral("off_buttonL"));
    button->setAlternateImage(QStringLiteral("On_buttonL"));
    button->setImageScaling(ListButtonState::ImageScaling::AxesIndependently);
    return button;
}
