#pragma once

#include "MenuListButton.h"

// The owner button of the page-format chooser: its title sits 10 further
// right.
class PageFormatsButton : public MenuListButton {
    Q_OBJECT
public:
    using MenuListButton::MenuListButton;

    qreal xTitleOffset() const override { return 10; }
};
