#pragma once

#include "BaseColoredButton.h"

// A drawn button that centres an image of another size than its bounds,
// always at full opacity; a disabled button shows the image its alternate
// title names.
class BaseColoredCenteredButton : public BaseColoredButton {
    Q_OBJECT
public:
    using BaseColoredButton::BaseColoredButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};
