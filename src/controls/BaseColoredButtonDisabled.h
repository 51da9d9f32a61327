#pragma once

#include "BaseColoredButton.h"

// A drawn button with a disabled look of its own: in the light appearance a
// disabled button shows the image its alternate title names; in the dark
// one it shows its plain image, veiled while selected.
class BaseColoredButtonDisabled : public BaseColoredButton {
    Q_OBJECT
public:
    using BaseColoredButton::BaseColoredButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};
