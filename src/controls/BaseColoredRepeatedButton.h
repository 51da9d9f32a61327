#pragma once

#include "BaseColoredTextButton_Orng_Bk.h"

// A button that clicks itself at once when pressed and then every 0.01 s
// while it is held.
class BaseColoredRepeatedButton : public BaseColoredTextButton_Orng_Bk {
    Q_OBJECT
public:
    static constexpr int kRepeatMilliseconds = 10;

    using BaseColoredTextButton_Orng_Bk::BaseColoredTextButton_Orng_Bk;

    // One more click; schedules the next while the button is held.
    void timerAnimate();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void schedule();
    void stopTimer();

    bool _mouseDown = false;
};
