/*
 * Steps a slider value from mouse presses and draws the two arrows. A left press fixes the
 * direction, steps once and starts a single-shot timer; each timeout steps again and restarts the
 * timer at the shorter interval, until a release or disabling ends the hold. m_direction doubles
 * as the mark of a hold in progress, so it is set before the first step and cleared in
 * stopTracking.
 */
#include "Stepper.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

Stepper::Stepper(QWidget *parent)
    : QAbstractSlider(parent)
{
    setRange(0, 59);
    setSingleStep(1);
    setFocusPolicy(Qt::NoFocus);
    m_repeat.setSingleShot(true);
    connect(&m_repeat, &QTimer::timeout, this, &Stepper::repeat);
}

QSize Stepper::sizeHint() const
{
    return QSize(15, 22);
}

void Stepper::stepBy(int direction)
{
    if (direction == 0)
        return;
    // Worked out in 64 bits so that a range near the limits of int cannot overflow. With the range
    // 0 to 59 and a step of 1, going up from 59 gives 60, which becomes 0 when the value wraps and
    // 59 when it does not. A larger step past an end also lands on an end, not part way round.
    const qint64 step = qint64(singleStep()) * direction;
    qint64 next = qint64(value()) + step;
    if (next > maximum())
        next = m_valueWraps ? minimum() : maximum();
    else if (next < minimum())
        next = m_valueWraps ? maximum() : minimum();
    setValue(int(next));
    emit stepped();
}

int Stepper::directionAt(const QPointF &point) const
{
    return point.y() < height() / 2.0 ? 1 : -1;
}

void Stepper::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        event->ignore();
        return;
    }
    event->accept();
    const QPointF point = event->position();
    m_st = pressedPartAt(point);
    m_direction = directionAt(point);
    setSliderDown(true);
    update();
    stepBy(m_direction);
    if (m_autorepeat)
        m_repeat.start(kRepeatDelayMilliseconds);
}

void Stepper::repeat()
{
    // A slot run by a step may disable the stepper, which clears the direction before the caller
    // starts the timer again; the next timeout then ends the chain here.
    if (m_direction == 0)
        return;
    stepBy(m_direction);
    m_repeat.start(kRepeatIntervalMilliseconds);
}

void Stepper::stopTracking()
{
    m_repeat.stop();
    if (m_direction == 0)
        return;
    m_direction = 0;
    m_st = 0;
    setSliderDown(false);
    update();
}

void Stepper::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    stopTracking();
}

void Stepper::changeEvent(QEvent *event)
{
    // A disabled widget gets no mouse release, so a hold left open would go on stepping.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        stopTracking();
    QAbstractSlider::changeEvent(event);
}

void Stepper::paintEvent(QPaintEvent *)
{
    // The platform's arrows, one in each half.
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // An odd height gives its spare pixel to the lower arrow: 23 makes 11 above and 12 below.
    const int half = height() / 2;
    QStyleOption up = option;
    up.rect = QRect(0, 0, width(), half);
    if (m_direction > 0)
        up.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_IndicatorArrowUp, &up, &painter, this);
    QStyleOption down = option;
    down.rect = QRect(0, half, width(), height() - half);
    if (m_direction < 0)
        down.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &down, &painter, this);
}
