#pragma once

#include <QString>

#include <optional>

// The number format of the print fields: "#,###.00 " and the unit's short
// name, with a least and a greatest value a user may enter. Values shown
// are never clamped: a stored value outside the range shows as it is.
class PrintNumberFormat {
public:
    PrintNumberFormat() = default;
    PrintNumberFormat(double minimum, double maximum, const QString &unit)
        : m_minimum(minimum), m_maximum(maximum), m_unit(unit)
    {
    }

    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    QString unit() const { return m_unit; }

    // "1,234.50 in"; two decimals, thousands grouped.
    QString format(double value) const;
    // The value of a text a user typed (the unit may be left out; a
    // comma groups thousands); nullopt for no number or one outside the
    // range (compared at two decimals, as shown).
    std::optional<double> parse(const QString &text) const;

private:
    double m_minimum = 0;
    double m_maximum = 0;
    QString m_unit;
};
