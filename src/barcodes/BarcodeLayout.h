#pragma once

#include "BarcodeMetrics.h"
#include "ShortRect.h"

#include <QString>

class TBarInfo;

// Text metrics and bounding rectangles of linear symbols.
class BarcodeLayout {
public:
    BarcodeLayout() = delete;

    // From the parameters' font: the gap between bars and text and the
    // text's line height (inches, into the metrics), and the parameters'
    // TextHeight becomes the font's ascender in inches. Nothing without a font.
    static void calcBarFontMetrics(TBarInfo &info, qint16 resolution, BarcodeMetrics &metrics);
    // The symbol's rectangle for parameters whose widths are in points; the
    // parameters' own rectangle for symbologies without one.
    static ShortRect calcBarRect(TBarInfo &info, qint16 resolution, const BarcodeMetrics &metrics);
    // The text drawn in place of a symbol whose data is rejected; null for
    // symbologies that have none.
    static QString barcodeErrorText(qint64 type);
};
