#pragma once

#include "BaseHiliteButton.h"

// An entry of a drum's sub-category list, in upper case: a dark face in the
// dark appearance, the entry look in light grey in the light one.
class BarabanCategoryMenuButton : public BaseHiliteButton {
    Q_OBJECT
public:
    using BaseHiliteButton::BaseHiliteButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};
