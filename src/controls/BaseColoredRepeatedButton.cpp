/*
 * Turns a held left press into a run of clicks: the press clicks at once and arms a single-shot
 * timer, and a timeout clicks again and re-arms it. _mouseDown ties the two together; letting go,
 * or an action that disables or hides the button, clears it and stops the timer.
 */
#include "BaseColoredRepeatedButton.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

BaseColoredRepeatedButton::BaseColoredRepeatedButton(QWidget *parent)
    : BaseColoredTextButton_Orng_Bk(parent)
{
    setAutoRepeatDelay(kRepeatDelayMilliseconds);
    setAutoRepeatInterval(kRepeatIntervalMilliseconds);
}

void BaseColoredRepeatedButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        BaseColoredTextButton_Orng_Bk::mousePressEvent(event);
        return;
    }
    event->accept();
    if (!isEnabled())
        return;
    _mouseDown = true;
    if (clickWhileHeld())
        scheduleRepeat(autoRepeatDelay());
}

void BaseColoredRepeatedButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        BaseColoredTextButton_Orng_Bk::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    stopRepeating();
    setState(kStateOff);
}

void BaseColoredRepeatedButton::timerAnimate()
{
    if (!_mouseDown)
        return;
    if (clickWhileHeld())
        scheduleRepeat(autoRepeatInterval());
}

bool BaseColoredRepeatedButton::clickWhileHeld()
{
    // The action run by click() may delete this button, so the guard is asked before a member is
    // touched again.
    const QPointer<BaseColoredRepeatedButton> self(this);
    click();
    if (!self)
        return false;
    // A button that was switched off or hidden by its action is let go.
    if (!_mouseDown || !isEnabled() || !isVisible()) {
        stopRepeating();
        return false;
    }
    // click() leaves the button up, so it is pressed down again to look held between repeats.
    setDown(true);
    return true;
}

void BaseColoredRepeatedButton::stopRepeating()
{
    _mouseDown = false;
    cancelRepeat();
    setDown(false);
}

void BaseColoredRepeatedButton::scheduleRepeat(int milliseconds)
{
    if (!m_timer) {
        m_timer = new QTimer(this);
        // Single-shot because the wait changes: the delay after the press, the interval after
        // later clicks.
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, &BaseColoredRepeatedButton::timerAnimate);
    }
    m_timer->start(milliseconds);
}

void BaseColoredRepeatedButton::cancelRepeat()
{
    if (m_timer)
        m_timer->stop();
}
