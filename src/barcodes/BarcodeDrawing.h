#pragma once

#include "BarcodeSymbol.h"

#include <QRectF>

#include <atomic>

class BarcodeCanvas;
class QPainter;
class TBarInfo;

// Draws the barcode of a set of parameters into a frame's rectangle. The
// parameters are never changed: drawing works on a converted copy.
class BarcodeDrawing {
public:
    BarcodeDrawing() = delete;

    // Draws into the current graphics context; nothing when there is none.
    static void drawBarcodeInRect(const TBarInfo &info, const QRectF &rect);
    static void drawBarcodeInRect(const TBarInfo &info, const QRectF &rect, QPainter &painter);
    // Encodes and places the barcode once; drawing the result draws what
    // drawBarcodeInRect draws.
    static BarcodeSymbol barcodeSymbolInRect(const TBarInfo &info, const QRectF &rect);
    // How many symbols barcodeSymbolInRect has made so far.
    static quint64 symbolsEncoded() { return s_symbolsEncoded.load(); }

    // Places a linear symbol (widths already in points) and draws it, or its
    // error text when the data is rejected.
    static void drawLinearBarcode(TBarInfo &info, qint16 resolution, BarcodeCanvas &canvas);
    // True when the symbology's encoder accepted the data (or there is no
    // encoder for the number).
    static bool drawBarcodeByType(const TBarInfo &info, BarcodeCanvas &canvas);

private:
    static void drawQR(const TBarInfo &info, const QRectF &rect, BarcodeCanvas &canvas);
    static void drawErrorText(const QString &text, double top, double left, double bottom, double right,
                              qint16 resolution, BarcodeCanvas &canvas);

    static inline std::atomic<quint64> s_symbolsEncoded = 0;
};
