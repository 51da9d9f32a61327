#pragma once

#include <QList>
#include <QStringList>

#include <optional>

// The table of line dash patterns that a frame's line pattern number selects.
// Each row lists the lengths of dash, gap, dash, gap ... in units of the line
// width. Row 0 stands for the solid line and is never applied as a dash.
class CDashArray {
public:
    // The table, built afresh on every call: 22 rows of decimal strings.
    static QList<QStringList> dashArray();

    // The dash a line pattern gives a path stroked with lineWidth: empty for
    // a solid line (pattern 0 or below), row p scaled by the width for
    // patterns 1 to 21 (phase 0), and nothing for 22 and above, which leave
    // the path's dash as it is.
    static std::optional<QList<double>> lineDashForPattern(int pattern, double lineWidth);
};
