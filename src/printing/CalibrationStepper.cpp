#include "CalibrationStepper.h"

#include <algorithm>
#include <cmath>

CalibrationStepper::CalibrationStepper(QWidget *parent)
    : RightToolbarStepperCell(parent)
{
    // The arrows step an integer from 0 by one either way; each step is read
    // as a direction and the integer goes back to 0.
    setRange(-1, 1);
    setValue(0);
    connect(this, &Stepper::stepped, this, &CalibrationStepper::onStepped);
}

void CalibrationStepper::setDoubleRange(double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = std::max(minimum, maximum);
}

void CalibrationStepper::onStepped()
{
    const int direction = value();
    {
        const QSignalBlocker blocker(this);
        setValue(0);
    }
    click(direction);
}

void CalibrationStepper::click(int direction)
{
    if (direction == 0)
        return;
    double next = m_value + (direction > 0 ? m_increment : -m_increment);
    // Whole micro-units, so that repeated steps do not drift.
    next = std::round(next * 1e6) / 1e6;
    m_value = std::clamp(next, m_minimum, m_maximum);
    emit valueStepped(m_value);
}
