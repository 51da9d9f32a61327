#pragma once

#include <QByteArrayView>
#include <QList>
#include <QtGlobal>

#include <optional>

// Sets the bar pixels of rows of 32-bit pixels from masks of 16-pixel
// chunks, leaving the pixels between the bars as they are, with the widest
// vector instructions the processor has (chosen when the program runs) or
// the ones forced for a test or a measurement.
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
    // The methods this processor runs, the fastest first.
    static QList<Method> supported();
    // The method drawing uses: the one forced, else the one the variable
    // TESSALY_BARCODE_PATH names ("avx512", "avx2" or "portable") when the
    // processor runs it, else the fastest.
    static Method current();
    // Makes drawing use the method from now on, or go back to the one it
    // started with for std::nullopt; false, with nothing changed, for a
    // method the processor does not run.
    static bool force(std::optional<Method> method);
    // "avx512", "avx2" or "portable"; the method of such a name.
    static const char *name(Method method);
    static std::optional<Method> fromName(QByteArrayView text);

    // Sets pixel (firstChunk + k) * 16 + i of each of the rows, stride bytes
    // apart, where bit i of masks[k] is set. No mask has a bit at or past
    // width, the number of pixels in a row. Method must be supported and not None.
    static void fill(Method method, uchar *firstRow, qsizetype stride, int rows, int width, int firstChunk,
                     const quint16 *masks, qsizetype chunks, quint32 pixel);
};
