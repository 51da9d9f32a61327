#pragma once

#include "Stepper.h"

// The stepper of the toolbar's colour list: a rounded button with an upper
// and a lower arrow, the arrow held down lit (st is -1 while the upper half
// of the button is held, 1 while the lower half is).
class RightToolbarStepperCell : public Stepper {
    Q_OBJECT
public:
    explicit RightToolbarStepperCell(QWidget *parent = nullptr);

    // The rectangle that takes presses: the button image's width and twice
    // its height, centred.
    QRectF trackingRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    int pressedPartAt(const QPointF &point) const override;
};
