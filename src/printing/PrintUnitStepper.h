#pragma once

#include "RightToolbarStepperCell.h"

// A stepper of a length in the display unit: each click adds or takes
// away one increment, within its range. The value it shows is kept as it
// is set, also outside the range; only a click brings it into the range.
class PrintUnitStepper : public RightToolbarStepperCell {
    Q_OBJECT

public:
    explicit PrintUnitStepper(QWidget *parent = nullptr);

    double doubleValue() const { return m_value; }
    void setDoubleValue(double value);
    double increment() const { return m_increment; }
    void setIncrement(double increment);
    double minimumValue() const { return m_minimum; }
    double maximumValue() const { return m_maximum; }
    void setDoubleRange(double minimum, double maximum);

signals:
    // The user clicked: the value changed by one increment (or stayed at
    // an end of the range).
    void valueStepped(double value);

private:
    void onStepped();
    void syncSlider();

    double m_value = 0;
    double m_increment = 1;
    double m_minimum = 0;
    double m_maximum = 0;
    // The value before a click, which the slider's steps count from.
    int m_base = 0;
};
