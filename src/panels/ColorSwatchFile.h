#pragma once

#include "MyColor.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A colour swatch file of the palettes: a 16-bit big-endian count at offset
// 2, then records of ten bytes (a colour space and four components, each
// 16-bit big-endian over 0..65535). Space 0 is RGB, 1 HSB, 2 CMYK; a record
// of any other space keeps its place as a cell without a colour.
class ColorSwatchFile {
public:
    using Cells = QList<std::optional<MyColor>>;

    // The cells of the records the data holds, in file order: at most the
    // count, and only whole records.
    static Cells parse(const QByteArray &data);
    // The cells of the file, read once per path and kept for the run; a
    // missing or unreadable file gives no cells.
    static Cells cached(const QString &path);

    // The device conversion of a CMYK colour (ink fractions) to RGB, without
    // a colour profile: red = (1 - c)(1 - k), and likewise green and blue.
    static MyColor colorFromCmyk(float cyan, float magenta, float yellow, float black, float alpha = 1.0f);
};
