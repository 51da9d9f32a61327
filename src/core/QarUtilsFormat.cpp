#include "QarUtils.h"

#include <cmath>

std::optional<QString> QarUtils::getEditFormat(int type, const QString &unit)
{
    const QString name = unit.isNull() ? QStringLiteral("pt") : unit;
    switch (type) {
    case 0:
        return QStringLiteral("#,### %1;0 %1; -#,### %1").arg(name);
    case 1:
        if (name.isEmpty() || name == QLatin1String("pt") || name == QLatin1String("mm"))
            return QStringLiteral("#,##0.00 %1;0.00 %1; -#,##0.00 %1").arg(name);
        return QStringLiteral("#,##0.000 %1;0.000 %1; -#,##0.000 %1").arg(name);
    case 4:
        return QStringLiteral("#,##0.0%;0.0%; -#,##0.0%");
    case 5:
        return QStringLiteral("#,##0.0\u00B0;0.0\u00B0; -#,##0.0\u00B0");
    case 6:
        return QStringLiteral("#,##0%;0%; -#,##0%");
    default:
        return std::nullopt;
    }
}

bool QarUtils::isArrayExistDoubleNumber(const QList<double> *array, double number)
{
    return array && array->contains(number);
}

float QarUtils::fmod(float value, float max)
{
    if (!(max > 0) || !std::isfinite(max))
        return value;
    if (!std::isfinite(value))
        return 0;
    // The exact remainder: what subtracting the bound over and over gives,
    // without the rounding of each step or the time it takes. Stepping a
    // negative whole turn up ends at +0, where the remainder keeps the sign.
    const float remainder = std::fmod(value, max);
    return remainder == 0 && value != 0 ? 0.0f : remainder;
}
