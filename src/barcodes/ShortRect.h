#pragma once

#include <QtGlobal>

// The signed 16-bit rectangle and point that barcode geometry is kept in:
// y grows downwards, `top` is the smaller y.
struct ShortRect {
    qint16 top = 0;
    qint16 left = 0;
    qint16 bottom = 0;
    qint16 right = 0;

    bool operator==(const ShortRect &) const = default;

    // A coordinate cut toward zero and held to the 16-bit range (a huge
    // frame or bar height must not wrap around to a negative side).
    static qint16 clampShort(double value);
    static ShortRect fromDoubles(double top, double left, double bottom, double right);
};

struct ShortPoint {
    qint16 v = 0;
    qint16 h = 0;

    bool operator==(const ShortPoint &) const = default;
};
