#pragma once

#include "BaseColoredTextButton_Orng_Bk.h"

class QTimer;

// A button that clicks itself once when pressed and, while it is held, again
// after the auto-repeat delay and then at every auto-repeat interval (Qt's
// autoRepeatDelay and autoRepeatInterval: 400 ms and 75 ms unless changed).
// A short click counts once. Letting go stops it and switches it off.
class BaseColoredRepeatedButton : public BaseColoredTextButton_Orng_Bk {
    Q_OBJECT
public:
    static constexpr int kRepeatDelayMilliseconds = 400;
    static constexpr int kRepeatIntervalMilliseconds = 75;

    explicit BaseColoredRepeatedButton(QWidget *parent = nullptr);

    // One more click; schedules the next while the button is held.
    void timerAnimate();
    bool isHeld() const { return _mouseDown; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    // Calls timerAnimate once after the time, replacing what was scheduled;
    // a test drives the button with a clock of its own through these.
    virtual void scheduleRepeat(int milliseconds);
    virtual void cancelRepeat();

private:
    // One click, the button kept looking pressed while held; false when the
    // click took the button away or it can no longer be held.
    bool clickWhileHeld();
    void stopRepeating();

    QTimer *m_timer = nullptr;
    bool _mouseDown = false;
};
