#pragma once

#include "BarcodeCanvas.h"
#include "BarcodeMetrics.h"

#include <QByteArray>
#include <QList>

class TBarInfo;

// Code 128 symbols: code sets A, B and C chosen by runs of the data, the
// check symbol, bars and spaces, the text under the bars.
//
// The encoded sequence holds code marks (symbol value + 32: 135 START A,
// 136 START B, 137 START C, 133 CODE A, 132 CODE B, 131 CODE C), data
// bytes of sets A and B, digit pairs of set C, and the check symbol.
class Code128 {
public:
    Code128() = delete;

    enum CharClass { Other = 0, Control = 1, Lower = 2, Shared = 3, Digit = 4 };
    // The most data bytes, and the longest encoded sequence, a symbol may have.
    static constexpr int MaxDataBytes = 137;
    static constexpr int MaxEncodedBytes = 255;

    static int code128CharClass(unsigned char byte);
    // True for 1 to 137 bytes, each at most 137.
    static bool code128CheckChars(const TBarInfo &info);
    // Fills the sequence and answers its number of symbols (STOP not
    // counted); 0 with an empty sequence when the data needs more than
    // MaxEncodedBytes.
    static int code128Encode(const TBarInfo &info, QByteArray &sequence);
    // The drawn value of every symbol of an encoded sequence.
    static QList<int> symbolValues(const QByteArray &sequence);

    // False, drawing nothing, for empty or invalid data.
    static bool drawCode128(const TBarInfo &info, BarcodeCanvas &canvas);
    static void drawCode128Symbol(BarcodeCanvas::Pen &pen, int value, const TBarInfo &info, BarcodeCanvas &canvas);
    static void drawCode128EndBar(BarcodeCanvas::Pen &pen, const TBarInfo &info, BarcodeCanvas &canvas);
    static void drawCode128Text(const TBarInfo &info, const QByteArray &data, BarcodeCanvas &canvas);
    // Sets the parameters' BarRect.
    static void calcCode128Rect(TBarInfo &info, qint16 resolution, const BarcodeMetrics &metrics);
};
