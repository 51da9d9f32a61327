#pragma once

#include "Stepper.h"

// The panels' image-skinned stepper: a plus image above a minus image, the
// one held down shown pressed (st is -1 while the minus image is held, 1
// while the plus image is).
class MyStepperCell : public Stepper {
    Q_OBJECT
public:
    explicit MyStepperCell(QWidget *parent = nullptr);

    // Where the two images lie: the minus image's width and twice its
    // height, centred, its origin cut to whole points; the minus image in
    // the lower half, the plus image right above it.
    QRectF minusRect() const;
    QRectF plusRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    int pressedPartAt(const QPointF &point) const override;
};
