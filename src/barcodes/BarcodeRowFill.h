#pragma once

#include <QtGlobal>

// Sets the bar pixels of rows of 32-bit pixels from masks of 16-pixel
// chunks, leaving the pixels between the bars as they are, with the widest
// vector instructions the processor has (chosen when the program runs).
// Bit i of a chunk's mask stands for the chunk's i-th pixel.
class BarcodeRowFill {
public:
    enum class Method {
        None,      // no vector instructions for this: the caller fills in its own way
        Blend256,  // 8 pixels at a time, the pixels between bars written back unchanged
        Masked512, // 16 pixels at a time, only the bar pixels written
    };

    BarcodeRowFill() = delete;

    // The fastest method this processor runs.
    static Method fastest();
    static bool supports(Method method);

    // Sets pixel (firstChunk + k) * 16 + i of each of the rows, stride bytes
    // apart, where bit i of masks[k] is set. No mask has a bit at or past
    // width, the number of pixels in a row. Method must be supported and not None.
    static void fill(Method method, uchar *firstRow, qsizetype stride, int rows, int width, int firstChunk,
                     const quint16 *masks, qsizetype chunks, quint32 pixel);
};
