#include "BaseColoredRepeatedButton.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

void BaseColoredRepeatedButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        BaseColoredTextButton_Orng_Bk::mousePressEvent(event);
        return;
    }
    event->accept();
    _mouseDown = true;
    const QPointer<BaseColoredRepeatedButton> self(this);
    click();
    if (self && _mouseDown)
        schedule();
}

void BaseColoredRepeatedButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        BaseColoredTextButton_Orng_Bk::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    _mouseDown = false;
    stopTimer();
    setState(kStateOff);
}

void BaseColoredRepeatedButton::timerAnimate()
{
    stopTimer();
    const QPointer<BaseColoredRepeatedButton> self(this);
    click();
    if (self && _mouseDown)
        schedule();
}

void BaseColoredRepeatedButton::schedule()
{
    stopTimer();
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &BaseColoredRepeatedButton::timerAnimate);
    m_timer->start(kRepeatMilliseconds);
}

void BaseColoredRepeatedButton::stopTimer()
{
    if (!m_timer)
        return;
    m_timer->stop();
    m_timer->deleteLater();
    m_timer = nullptr;
}
