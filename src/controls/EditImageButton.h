#pragma once

#include "BaseColoredTextButton_Orng_Bk.h"

// The owner of an image-edit panel: opening its panel closes the open
// panels of the other image-edit buttons beside it. Sends no action.
class EditImageButton : public BaseColoredTextButton_Orng_Bk {
    Q_OBJECT
public:
    using BaseColoredTextButton_Orng_Bk::BaseColoredTextButton_Orng_Bk;

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
