#pragma once

#include <QtGlobal>

// Values that belong to one drawing or measuring of a barcode. Each drawing
// keeps its own, so previews rendered on other threads never see them.
struct BarcodeMetrics {
    // Dots per inch of the drawing; the encoders multiply inches by it.
    qint16 barResolution = 72;
    // Error-correction level handed to the QR encoder (0 L, 1 M, 2 Q, 3 H).
    int qrErrorLevel = 0;
    // Gap between bars and text, and the text's line height, in inches.
    double barTextGap = 0;
    double barTextLineHeight = 0;
};
