/*
 * Cuts doubles to the signed 16-bit sides of a rectangle: NaN becomes 0, 40000.7 becomes 32767 and
 * -3.9 becomes -3, so the final cast stays in range.
 */
#include "ShortRect.h"

#include <cmath>
#include <limits>

qint16 ShortRect::clampShort(double value)
{
    if (std::isnan(value))
        return 0;
    const double cut = std::trunc(value);
    if (cut <= std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    if (cut >= std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    return qint16(cut);
}

ShortRect ShortRect::fromDoubles(double top, double left, double bottom, double right)
{
    return ShortRect{clampShort(top), clampShort(left), clampShort(bottom), clampShort(right)};
}
