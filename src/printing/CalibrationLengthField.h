#pragma once

#include "RightToolbarTextField.h"

#include <QString>

#include <optional>

// A length field of the calibration dialog: the value in the dialog's unit
// shown as "#,###.00 " and the unit's short name, with the least and the
// greatest value a user may type. A value set from outside shows as it is,
// also outside that range.
class CalibrationLengthField : public RightToolbarTextField {
    Q_OBJECT
public:
    explicit CalibrationLengthField(QWidget *parent = nullptr);

    void setFormat(double minimum, double maximum, const QString &unit);
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    QString unit() const { return m_unit; }

    double doubleValue() const { return m_value; }
    // Keeps and shows the value.
    void setDoubleValue(double value);

    // "1,234.50 in".
    QString format(double value) const;
    // The value of a typed text (the unit may be left out, commas group
    // thousands); nothing for no number or one outside the range, compared
    // at two decimals as shown.
    std::optional<double> parse(const QString &text) const;
    // Takes the typed value when the format accepts it, else shows the kept
    // value again; true when taken (untouched text keeps the exact value).
    bool takeTypedValue();

private:
    double m_value = 0;
    double m_minimum = 0;
    double m_maximum = 0;
    QString m_unit;
};
