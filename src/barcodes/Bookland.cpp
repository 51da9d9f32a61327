/*
 * Turns an ISBN, ISSN or ISMN number into an EAN-13 symbol with a hyphenated title over it. The
 * title is built first, because its fitted size decides how much height the bars give up. A copy
 * of the bar info then carries the prefixed data, the lowered position and the shortened bars into
 * EAN13::drawEAN13, and the title goes on last, only when the bars were drawn.
 */
#include "Bookland.h"

#include "BarcodeFont.h"
#include "BarcodeLayout.h"
#include "EAN13.h"
#include "Log.h"
#include "TBarInfo.h"

#include <cmath>

namespace {
// The digit positions (from 1) followed by a hyphen, by row.
const int kHyphenRows[15][3] = {{1, 8, 9}, {1, 7, 9}, {1, 6, 9}, {1, 5, 9}, {1, 4, 9},
                                {1, 3, 9}, {2, 8, 9}, {2, 7, 9}, {2, 6, 9}, {2, 5, 9},
                                {2, 4, 9}, {3, 8, 9}, {3, 7, 9}, {3, 6, 9}, {3, 5, 9}};

int fittedSize(const QString &title, const QFont &font, int start, double available)
{
    return Bookland::titleSize(
        [&](int size) { return BarcodeFont::textWidth(BarcodeFont::withSize(font, size), title); }, start, available);
}
} // namespace

// Takes 1 as fitting without trying it, so drawBookland draws a title only from size 2 up. With 10
// units of width per point, start 12 and 75 available, the range narrows from 1..12 to 6..12,
// 6..9, 7..9 and 7..8, giving 7.
int Bookland::titleSize(const std::function<double(int size)> &widthAt, int start, double available)
{
    const auto fits = [&](int size) { return std::trunc(widthAt(size)) <= available; };
    if (start <= 1 || fits(start))
        return start;
    // Widths grow with the size, so the sizes that fit are 1 up to the
    // answer: halve the range instead of trying every size from the start,
    // which may be thousands of points.
    int fitting = 1, tooWide = start;
    while (tooWide - fitting > 1) {
        const int middle = fitting + (tooWide - fitting) / 2;
        (fits(middle) ? fitting : tooWide) = middle;
    }
    return fitting;
}

// Weights rising from 1 at the left make the remainder itself the check digit: 030640615 sums to
// 145, 145 % 11 is 2, and row 4 gives 0-306-40615-2.
QString Bookland::formatISBN(qint64 row, const QString &digits)
{
    if (digits.isEmpty())
        return QStringLiteral("0");
    const bool knownRow = row >= 0 && row < 15;
    if (!knownRow)
        Log::write(QStringLiteral("Unknown ISBN hyphenation row %1").arg(row));
    QString result;
    int sum = 0;
    int next = 0;
    for (int i = 0; i < digits.size(); ++i) {
        result.append(digits[i]);
        sum += digits[i].digitValue() * (i + 1);
        while (knownRow && next < 3 && kHyphenRows[row][next] == i + 1) {
            result.append(u'-');
            ++next;
        }
    }
    const int check = sum % 11;
    result.append(check == 10 ? QStringLiteral("X") : QString::number(check));
    return result;
}

QString Bookland::formatISSN(const QString &digits)
{
    static const int weights[7] = {8, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (int i = 0; i < 7 && i < digits.size(); ++i)
        sum += digits[i].digitValue() * weights[i];
    const int r = sum % 11;
    // 11 - r would be 11 for r 0 and 10 for r 1, hence the two special cases. For 0378595 the sum
    // is 160, r is 6 and the result 0378-5955.
    const QString check = r == 0 ? QStringLiteral("0") : r == 1 ? QStringLiteral("X") : QString::number(11 - r);
    return digits.left(4) + u'-' + digits.mid(4, 3) + check;
}

bool Bookland::drawBookland(const TBarInfo &info, BarcodeCanvas &canvas, bool)
{
    TBarInfo copy = info;
    const QString data = info.barStr();
    QString title;
    int row = info.attachment();
    switch (info.type()) {
    case TBarInfo::ISMN:
        // The leading 0 fills the first of the nine positions to hyphenate. The mod-11 character
        // added here is swapped for the EAN-13 check digit once the bars are drawn.
        title = QStringLiteral("ISMN 979-") + formatISBN(info.isbnFormat(), (u'0' + data).left(9));
        row = 3;
        break;
    case TBarInfo::ISSN:
        title = QStringLiteral("ISSN  ") + formatISSN(data.left(7));
        row = 0;
        break;
    default:
        title = QStringLiteral("ISBN  ") + formatISBN(info.isbnFormat(), data.left(9));
        break;
    }
    const QByteArray prefix = EAN13::prefixOfRow(row);
    if (prefix.isNull())
        return false;
    copy.setData(QString::fromLatin1(prefix) + data);

    const int r = canvas.metrics().barResolution;
    BarcodeLayout::calcBarFontMetrics(copy, qint16(r), canvas.metrics());
    const double available = std::trunc(info.BarRect().right - r / 9.0);
    const QFont baseFont = copy.textFont();
    int size = fittedSize(title, baseFont, int(std::trunc(r * copy.TextHeight())), available);

    ShortPoint titlePosition;
    const bool titleRoom = size >= 2 && copy.barH() > 0;
    if (titleRoom) {
        const QFont font = BarcodeFont::withSize(baseFont, size);
        const double line = std::trunc(BarcodeFont::ascender(font) - BarcodeFont::descender(font));
        // Lower the bars by one title line and shorten them by as much, so that their foot stays
        // about where it was; barH counts in units of r, hence the division.
        ShortPoint pt = copy.pt();
        pt.v = ShortRect::clampShort(pt.v + line);
        copy.setPt(pt);
        copy.setBarH(copy.barH() - line / r);
        titlePosition.h = ShortRect::clampShort(pt.h + r / 18.0);
        titlePosition.v = ShortRect::clampShort(pt.v + BarcodeFont::descender(font) - 2.0 * r / 72);
    }

    const bool drawn = EAN13::drawEAN13(copy, canvas);
    if (drawn && info.type() == TBarInfo::ISMN) {
        title.chop(1);
        title.append(QChar(u'0' + EAN13::checkDigit(copy.BarStr())));
    }
    // The last character may have changed, and the width with it, so the title is fitted again;
    // its position still comes from the first fit.
    size = fittedSize(title, baseFont, int(std::trunc(r * copy.TextHeight())), available);
    if (drawn && titleRoom && size >= 2 && copy.barH() > 0)
        canvas.drawBarText(BarcodeFont::withSize(baseFont, size), title, titlePosition, canvas.color());
    return drawn;
}
