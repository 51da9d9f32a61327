/*
 * Draws an EAN-13 symbol as a row of bars with optional text and add-on, and computes the
 * rectangle that the family needs. drawEAN13 checks the data, inserts the check digit at index 12
 * and then passes one pen from left to right through guards, digits and add-on; each helper leaves
 * the pen where the next element starts, so the order of the calls is the layout. The text is
 * placed separately from info.pt(), so its offsets in modules have to agree with the widths the
 * pen travels. Nothing is kept between calls.
 */
#include "EAN13.h"

#include "BarcodeFont.h"
#include "BarcodeLayout.h"
#include "TBarInfo.h"

#include <cmath>

namespace {
// Widths in modules of the four elements of each digit in set A (space
// first); set B is set A reversed, set C is set A starting with a bar.
const char *const kSetA[10] = {"3211", "2221", "2122", "1411", "1132", "1231", "1114", "1312", "1213", "3112"};
// Sets of digits 2 to 7, chosen by the first digit (0 A, 1 B).
const char *const kFirstDigitParity[10] = {"000000", "001011", "001101", "001110", "010011",
                                           "011001", "011100", "010101", "010110", "011010"};
// Sets of the five add-on digits, chosen by the add-on check value.
const char *const kFiveDigitParity[10] = {"11000", "10100", "10010", "10001", "01100",
                                          "00110", "00011", "01010", "01001", "00101"};

// True for empty data as well, so callers test the length first.
bool allDigits(const QByteArray &data)
{
    for (char c : data) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// The mean of bar and space width, so bars and spaces may differ while a digit keeps its size: two
// bars, two spaces and three further modules make 7 modules.
double module(const TBarInfo &info)
{
    return (info.barW() + info.spaceW()) / 2;
}

// The digit indexes the table unchecked and must be 0 to 9. Digit 0 is 3-2-1-1 in sets A and C,
// and 1-1-2-3 in set B.
int modulesOf(int digit, EAN13::DigitSet set, int element)
{
    const char *widths = kSetA[digit];
    return (set == EAN13::SetB ? widths[3 - element] : widths[element]) - '0';
}
} // namespace

// Weights run 1, 3, 1, 3 from the left, and an add-on after the twelfth digit is ignored. For
// 978030640615 the sum is 93, which gives 7; a sum ending in 0 gives 0 rather than 10.
int EAN13::checkDigit(const QByteArray &digits)
{
    int sum = 0;
    for (int i = 0; i < 12 && i < digits.size(); ++i)
        sum += (digits[i] - '0') * (i % 2 == 0 ? 1 : 3);
    return sum % 10 == 0 ? 0 : 10 - sum % 10;
}

QByteArray EAN13::prefixOfRow(int row)
{
    static const char *const prefixes[4] = {"977", "978", "979", "9790"};
    return row >= 0 && row < 4 ? QByteArray(prefixes[row]) : QByteArray();
}

int EAN13::symbolLength(const QString &data, qint64 type)
{
    if (data.isEmpty())
        return -1;
    for (QChar c : data) {
        if (c < u'0' || c > u'9')
            return -1;
    }
    int length = int(data.size());
    // Nine ISBN digits count as 12, and 14 of them, with a five-digit add-on, as 17. Whether the
    // length can be drawn is left to the caller.
    if (type == TBarInfo::ISBN || type == TBarInfo::ISSN)
        length += 3;
    else if (type == TBarInfo::ISMN)
        length += 4;
    return length;
}

void EAN13::calcEANRect(TBarInfo &info, qint16 resolution, const BarcodeMetrics &metrics)
{
    const int length = symbolLength(info.barStr(), info.type());
    const bool acceptable = length == 12 || length == 14 || length == 17;
    const double m = module(info);
    double height = info.barH() * resolution;
    // 3 + 42 + 5 + 42 + 3 modules: guard, six digits, centre, six digits, guard. Bar and space
    // widths are used as they are; only the height is scaled by the resolution.
    double width = 95 * m;
    if (acceptable) {
        if (info.HRT()) {
            height += 0.5 * metrics.barTextGap * resolution;
            if (info.barH() != 0)
                height += info.textOffset() * metrics.barResolution / 72.0;
            if (info.sSymbol())
                width += 10 * m;
        }
        // A five-digit add-on takes 10 modules of gap, 4 of guard, 35 of digits and 8 of
        // separators, 57 in all.
        if (length == 14)
            width += 32 * m;
        else if (length == 17)
            width += 57 * m;
    } else {
        // Data that cannot be drawn gets the width of its error text instead; without such a text
        // the 95 modules stay.
        const QString error = BarcodeLayout::barcodeErrorText(info.type());
        if (!error.isNull())
            width = BarcodeFont::textWidth(BarcodeFont::systemFont(10), error);
    }
    // The margin on every side is 4 units at a resolution of 72.
    const double q = resolution / 18.0;
    info.setBarRect(ShortRect::fromDoubles(-q, -q, height + q, width + q));
}

bool EAN13::drawEAN13(const TBarInfo &info, BarcodeCanvas &canvas)
{
    QByteArray digits = info.BarStr();
    if ((digits.size() != 12 && digits.size() != 14 && digits.size() != 17) || !allDigits(digits))
        return false;
    // From here on the check digit is at index 12 and an add-on starts at index 13, which the text
    // code relies on too.
    digits.insert(12, char('0' + checkDigit(digits)));

    const double m = module(info);
    BarcodeCanvas::Pen pen{double(info.pt().v), double(info.pt().h)};
    if (info.HRT()) {
        drawEAN13Text(info, digits, canvas);
        // Makes room for the first digit, printed left of the bars; drawEAN13Text applies the same
        // shift to the main digits.
        if (info.sSymbol())
            pen.h += 10 * m;
    }
    drawGuardBars(pen, info, 2, canvas);
    // The first digit has no bars of its own and shows only in the sets of the next six: 9 selects
    // 011010, so A, B, B, A, B, A.
    const char *parity = kFirstDigitParity[digits[0] - '0'];
    for (int i = 1; i <= 6; ++i)
        drawEANDigit(pen, digits[i] - '0', info, DigitSet(parity[i - 1] - '0'), false, info.HRT(), canvas);
    // Digits of sets A and B end with a bar and those of set C start with one, so the centre guard
    // needs a space on both sides. Set C ends with a space, so the last guard follows directly.
    pen.h += info.spaceW();
    drawGuardBars(pen, info, 2, canvas);
    pen.h += info.spaceW();
    for (int i = 7; i <= 12; ++i)
        drawEANDigit(pen, digits[i] - '0', info, SetC, false, info.HRT(), canvas);
    drawGuardBars(pen, info, 2, canvas);
    if (digits.size() > 13)
        drawEANAddOn(pen, info, digits.mid(13), canvas);
    return true;
}

// The bars have the full height even with text, so they reach below the shortened digits. The pen
// stops at the end of the last bar, without a space; count must be at least 1.
void EAN13::drawGuardBars(BarcodeCanvas::Pen &pen, const TBarInfo &info, int count, BarcodeCanvas &canvas)
{
    const double height = canvas.metrics().barResolution * info.barH();
    for (int i = 0; i < count; ++i) {
        canvas.fillBar(pen.v, pen.h, pen.v + height, pen.h, info.barW());
        pen.h += info.barW() + info.spaceW();
    }
    pen.h -= info.spaceW();
}

void EAN13::drawEANDigit(BarcodeCanvas::Pen &pen, int digit, const TBarInfo &info, DigitSet set, bool addOn,
                         bool text, BarcodeCanvas &canvas)
{
    const int r = canvas.metrics().barResolution;
    float top = float(pen.v);
    float height = float(r * info.barH());
    // Text is printed above an add-on but below the main digits, so the bars give way at the top
    // or at the bottom.
    if (text) {
        if (addOn) {
            top += float(r * canvas.metrics().barTextLineHeight);
            height -= float(r * canvas.metrics().barTextLineHeight);
        } else {
            height -= float(r * canvas.metrics().barTextGap);
        }
    }
    const double m = module(info);
    const bool startsWithBar = set == SetC;
    for (int element = 0; element < 4; ++element) {
        const int modules = modulesOf(digit, set, element);
        const bool isBar = (element % 2 == 0) == startsWithBar;
        if (isBar) {
            const double width = info.barW() + (modules - 1) * m;
            // Without height left no bar is drawn, but the pen still moves, so later elements keep
            // their places.
            if (height > 0)
                canvas.fillBar(top, pen.h, top + height, pen.h, width);
            pen.h += width;
        } else {
            pen.h += info.spaceW() + (modules - 1) * m;
        }
    }
}

// Draws the pattern 1011: a single bar, a space and a bar two modules wide, 4 modules in all. The
// caller reuses top and bottom for the separators between digits.
void EAN13::drawAddOnGuard(BarcodeCanvas::Pen &pen, const TBarInfo &info, BarcodeCanvas &canvas, double &top,
                           double &bottom)
{
    const int r = canvas.metrics().barResolution;
    top = pen.v + (info.HRT() ? r * canvas.metrics().barTextLineHeight : 0);
    bottom = pen.v + r * info.barH();
    const double step = info.barW() + info.spaceW();
    if (bottom >= top) {
        canvas.fillBar(top, pen.h, bottom, pen.h, info.barW());
        pen.h += step;
        canvas.fillBar(top, pen.h, bottom, pen.h, step);
        pen.h += step;
    } else {
        pen.h += 2 * step;
    }
}

void EAN13::drawEANAddOn(BarcodeCanvas::Pen &pen, const TBarInfo &info, const QByteArray &digits,
                         BarcodeCanvas &canvas)
{
    if ((digits.size() != 2 && digits.size() != 5) || !allDigits(digits))
        return;
    pen.h += 10 * module(info);
    double top = 0, bottom = 0;
    drawAddOnGuard(pen, info, canvas, top, bottom);

    QByteArray sets;
    if (digits.size() == 2) {
        // The value modulo 4 picks the sets: 53 leaves 1, so A then B.
        const int value = (digits[0] - '0') * 10 + (digits[1] - '0');
        static const char *const twoDigitParity[4] = {"00", "01", "10", "11"};
        sets = twoDigitParity[value % 4];
    } else {
        // Weights 3, 9, 3, 9, 3: 51995 sums to 147, and 7 selects 01010. The check value is not
        // drawn, only expressed by the sets.
        int sum = 0;
        for (int i = 0; i < 5; ++i)
            sum += (digits[i] - '0') * (i % 2 == 0 ? 3 : 9);
        sets = kFiveDigitParity[sum % 10];
    }
    for (int i = 0; i < digits.size(); ++i) {
        drawEANDigit(pen, digits[i] - '0', info, DigitSet(sets[i] - '0'), true, info.HRT(), canvas);
        if (i == digits.size() - 1)
            break;
        // A space and a bar separate neighbouring digits; none follows the last one.
        pen.h += info.spaceW();
        if (bottom >= top)
            canvas.fillBar(top, pen.h, bottom, pen.h, info.barW());
        pen.h += info.barW();
    }
}

// Expects the digits with the check digit already inserted, as it reads up to index 12.
void EAN13::drawEAN13Text(const TBarInfo &info, const QByteArray &digits, BarcodeCanvas &canvas)
{
    const QFont font = info.textFont();
    const BarcodeMetrics &metrics = canvas.metrics();
    const int r = metrics.barResolution;
    const double m = module(info);
    const ShortPoint pt = info.pt();
    double baseline = pt.v + r * (info.barH() + 0.1875 * info.TextHeight());
    baseline += info.barH() != 0 ? r * info.textOffset() / 72 : r * metrics.barTextGap;
    const double cell = 41 * m / 6;
    const double x0 = pt.h + 4 * m + (info.sSymbol() ? 10 * m : 0);
    const auto centred = [&](QChar c, double start, double width, double v) {
        canvas.drawBarChar(c, v, start + (width - BarcodeCanvas::barCharWidth(c, font)) / 2, font, canvas.color());
    };
    for (int i = 0; i < 6; ++i) {
        centred(QChar(digits[1 + i]), x0 + i * cell, cell, baseline);
        // The right half starts 47 modules after the left one: 42 of digits and 5 of centre guard.
        centred(QChar(digits[7 + i]), x0 + 47 * m + i * cell, cell, baseline);
    }
    if (info.sSymbol())
        canvas.drawBarChar(QChar(digits[0]), baseline, pt.h, font, canvas.color());
    if (digits.size() > 13) {
        const QByteArray addOn = digits.mid(13);
        double addOnBaseline = pt.v + r * info.TextHeight();
        if (info.barH() != 0)
            addOnBaseline -= r * info.textOffset() / 72;
        const double addOnCell = addOn.size() == 2 ? 7 * m : 8.6 * m;
        const double x1 = pt.h + 108 * m + (info.sSymbol() ? 5 * m : 0);
        for (int i = 0; i < addOn.size(); ++i)
            centred(QChar(addOn[i]), x1 + 2 * m + i * addOnCell, addOnCell, addOnBaseline);
    }
}
