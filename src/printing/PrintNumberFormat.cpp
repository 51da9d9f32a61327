/*
 * Turns a length into two-decimal text with its unit and typed text back into a number, both in C
 * notation whatever the user's locale.
 */
#include "PrintNumberFormat.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

QString PrintNumberFormat::format(double value) const
{
    if (!std::isfinite(value))
        value = 0;
    // Rounded first, so that -0.001 shows as 0.00.
    double rounded = std::round(value * 100) / 100;
    // Negative zero equals 0, so this assignment drops its sign.
    if (rounded == 0)
        rounded = 0;
    const QString number = QLocale::c().toString(rounded, 'f', 2);
    return m_unit.isEmpty() ? number : number + QLatin1Char(' ') + m_unit;
}

std::optional<double> PrintNumberFormat::parse(const QString &text) const
{
    QString number = text.trimmed();
    if (!m_unit.isEmpty() && number.endsWith(m_unit))
        number.chop(m_unit.size());
    number = number.trimmed();
    static const QRegularExpression shape(QStringLiteral("^[+-]?(\\d{1,3}(,\\d{3})+|\\d*)(\\.\\d*)?$"));
    if (number.isEmpty() || !shape.match(number).hasMatch())
        return std::nullopt;
    number.remove(QLatin1Char(','));
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // With a maximum of 72, 72.004 compares as 72.00, passes and is returned unrounded.
    const double shown = std::round(value * 100) / 100;
    if (shown < std::round(m_minimum * 100) / 100 || shown > std::round(m_maximum * 100) / 100)
        return std::nullopt;
    return value;
}
