/*
 * Keeps one exact double beside its two-decimal text, so that showing a length does not round the
 * stored value. format() writes the text and parse() reads typed text against the range;
 * takeTypedValue() first compares the text with what the kept value would show, and parses only
 * when they differ.
 */
#include "CalibrationLengthField.h"

#include <QLocale>

#include <cmath>

CalibrationLengthField::CalibrationLengthField(QWidget *parent)
    : RightToolbarTextField(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void CalibrationLengthField::setFormat(double minimum, double maximum, const QString &unit)
{
    m_minimum = minimum;
    m_maximum = maximum;
    m_unit = unit;
    setDoubleValue(m_value);
}

void CalibrationLengthField::setDoubleValue(double value)
{
    m_value = value;
    setText(format(value));
}

QString CalibrationLengthField::format(double value) const
{
    static const QLocale grouped(QLocale::English, QLocale::UnitedStates);
    // No "-0.00" for a value that rounds to nothing.
    if (std::abs(value) < 0.005)
        value = 0;
    return grouped.toString(value, 'f', 2) + QLatin1Char(' ') + m_unit;
}

std::optional<double> CalibrationLengthField::parse(const QString &text) const
{
    QString number = text.trimmed();
    if (!m_unit.isEmpty() && number.endsWith(m_unit))
        number.chop(m_unit.size());
    // Trimmed again because the blank before the unit is still there: "1,234.50 in" becomes
    // "1,234.50 " and then "1234.50".
    number = number.trimmed().remove(QLatin1Char(','));
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // The limits are rounded like the value, so a limit can be typed as it is shown: a maximum of
    // 0.126 shows as 0.13, and a typed 0.13 passes. The value returned stays unrounded.
    const double shown = std::round(value * 100) / 100;
    if (shown < std::round(m_minimum * 100) / 100 || shown > std::round(m_maximum * 100) / 100)
        return std::nullopt;
    return value;
}

bool CalibrationLengthField::takeTypedValue()
{
    // Untouched text keeps the exact value it shows.
    if (text() == format(m_value))
        return true;
    const std::optional<double> typed = parse(text());
    setDoubleValue(typed ? *typed : m_value);
    return typed.has_value();
}
