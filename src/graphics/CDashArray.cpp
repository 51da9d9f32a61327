/*
 * Keeps dash rows as short strings and turns the row a pattern number picks into lengths scaled by
 * the line width.
 */
#include "CDashArray.h"

namespace {
const char *const kRows[] = {
    "1",
    "4 2",
    "3 2",
    "3 3",
    "2 3",
    "1 3",
    "2 2",
    "5 3",
    "1 2",
    "3 3 1 2",
    "3 3 1 2 1 2",
    "5 2 5 2 1 2",
    "8 3 3 3",
    "5 2 3 2 3 3",
    "3 2 1 2",
    "3 2 1 2 1 2",
    "4 2 4 2 1 2",
    "7 2 1 2",
    "7 2 1 2 1 2",
    "8 3",
    "1 6",
    "8 3 1 3",
};
constexpr int kRowCount = int(std::size(kRows));
} // namespace

QList<QStringList> CDashArray::dashArray()
{
    QList<QStringList> table;
    table.reserve(kRowCount);
    for (const char *row : kRows)
        table.append(QString::fromLatin1(row).split(QLatin1Char(' ')));
    return table;
}

std::optional<QList<double>> CDashArray::lineDashForPattern(int pattern, double lineWidth)
{
    // An empty list means solid, whereas nullopt below means the number names no row.
    if (pattern <= 0)
        return QList<double>();
    if (pattern >= kRowCount)
        return std::nullopt;
    // Pattern 2 at width 1.5 reads "3 2" and gives 4.5 and 3.
    QList<double> dash;
    for (const QString &length : QString::fromLatin1(kRows[pattern]).split(QLatin1Char(' ')))
        dash.append(length.toInt() * lineWidth);
    return dash;
}
