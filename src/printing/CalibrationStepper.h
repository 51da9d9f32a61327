#pragma once

#include "RightToolbarStepperCell.h"

// The stepper of a length in the calibration dialog: a click adds or takes
// away one increment and keeps the value within its range. A value set from
// outside is kept as it is, also outside the range; the next click brings it
// back into the range.
class CalibrationStepper : public RightToolbarStepperCell {
    Q_OBJECT
public:
    explicit CalibrationStepper(QWidget *parent = nullptr);

    double doubleValue() const { return m_value; }
    void setDoubleValue(double value) { m_value = value; }
    double increment() const { return m_increment; }
    void setIncrement(double increment) { m_increment = increment; }
    double minimumValue() const { return m_minimum; }
    double maximumValue() const { return m_maximum; }
    void setDoubleRange(double minimum, double maximum);

    // One click up (+1) or down (-1).
    void click(int direction);

signals:
    // A click changed the value (or left it at an end of the range).
    void valueStepped(double value);

private:
    void onStepped();

    double m_value = 0;
    double m_increment = 1;
    double m_minimum = 0;
    double m_maximum = 0;
};
