#include "PrintUnitStepper.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

PrintUnitStepper::PrintUnitStepper(QWidget *parent)
    : RightToolbarStepperCell(parent)
{
    connect(this, &Stepper::stepped, this, &PrintUnitStepper::onStepped);
}

void PrintUnitStepper::setDoubleValue(double value)
{
    m_value = std::isfinite(value) ? value : 0;
    syncSlider();
}

void PrintUnitStepper::setIncrement(double increment)
{
    if (increment > 0 && std::isfinite(increment))
        m_increment = increment;
    syncSlider();
}

void PrintUnitStepper::setDoubleRange(double minimum, double maximum)
{
    m_minimum = std::min(minimum, maximum);
    m_maximum = std::max(minimum, maximum);
    syncSlider();
}

void PrintUnitStepper::syncSlider()
{
    // The slider counts increments: enough room either way for one click
    // from any value, the range itself is applied here.
    const QSignalBlocker quiet(this);
    setRange(-1000000, 1000000);
    setSingleStep(1);
    m_base = 0;
    setValue(0);
}

void PrintUnitStepper::onStepped()
{
    const int steps = value() - m_base;
    double next = m_value + steps * m_increment;
    // Whole increments from the value, kept in the range.
    next = std::clamp(next, m_minimum, m_maximum);
    m_value = next;
    syncSlider();
    emit valueStepped(m_value);
}
