#pragma once

#include "BarcodeCanvas.h"

#include <QString>

#include <functional>

class TBarInfo;

// ISBN, ISSN and ISMN symbols: an EAN-13 symbol of the publication's prefix
// and number, with the hyphenated number as a title above the bars.
class Bookland {
public:
    Bookland() = delete;

    // The digits hyphenated after the positions of the row (0 to 14; no
    // hyphens for another row), followed by the mod-11 check character.
    static QString formatISBN(qint64 row, const QString &digits);
    // "NNNN-NNNC" of 7 digits with the ISSN check character.
    static QString formatISSN(const QString &digits);
    // Draws the symbol and its title; false when the data is rejected.
    // The largest point size from start down to 1 at which the title, whose
    // width at a size widthAt gives, is no wider than available (in whole
    // points); 1 when none fits.
    static int titleSize(const std::function<double(int size)> &widthAt, int start, double available);
    static bool drawBookland(const TBarInfo &info, BarcodeCanvas &canvas, bool prefixInTitle = false);
};
