#pragma once

#include "BaseHiliteButton.h"

// An entry of a Step 2 panel's drop-down list.
class BarcodeMenuButton : public BaseHiliteButton {
    Q_OBJECT
public:
    using BaseHiliteButton::BaseHiliteButton;
};
