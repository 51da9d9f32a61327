#pragma once

#include "BarcodeCanvas.h"
#include "BarcodeMetrics.h"

#include <QByteArray>
#include <QString>

class TBarInfo;

// EAN-13 symbols with optional 2- or 5-digit add-ons, and the rectangle of
// the whole EAN family (EAN-13, ISBN, ISSN, ISMN).
class EAN13 {
public:
    EAN13() = delete;

    enum DigitSet { SetA = 0, SetB = 1, SetC = 2 };

    // The check digit of the first 12 digits.
    static int checkDigit(const QByteArray &digits);
    // The prefix of a Bookland prefix row (0 "977", 1 "978", 2 "979",
    // 3 "9790"); null for other rows.
    static QByteArray prefixOfRow(int row);
    // The data length that the drawn EAN-13 symbol gets for data of this
    // symbology (the prefix counted), or -1 when the data is not digits.
    static int symbolLength(const QString &data, qint64 type);

    // Sets BarRect for symbologies 11, 13, 14 and 28.
    static void calcEANRect(TBarInfo &info, qint16 resolution, const BarcodeMetrics &metrics);
    // False, drawing nothing, unless the data is 12, 14 or 17 digits.
    static bool drawEAN13(const TBarInfo &info, BarcodeCanvas &canvas);
    static void drawEAN13Text(const TBarInfo &info, const QByteArray &digits, BarcodeCanvas &canvas);
    static void drawEANDigit(BarcodeCanvas::Pen &pen, int digit, const TBarInfo &info, DigitSet set, bool addOn,
                             bool text, BarcodeCanvas &canvas);
    static void drawGuardBars(BarcodeCanvas::Pen &pen, const TBarInfo &info, int count, BarcodeCanvas &canvas);
    static void drawEANAddOn(BarcodeCanvas::Pen &pen, const TBarInfo &info, const QByteArray &digits,
                             BarcodeCanvas &canvas);
    // Answers the top and bottom of the add-on's bars.
    static void drawAddOnGuard(BarcodeCanvas::Pen &pen, const TBarInfo &info, BarcodeCanvas &canvas, double &top,
                               double &bottom);
};
