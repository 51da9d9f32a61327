/*
 * Reads lengths from text and converts them between units, with points as the common measure. A
 * string passes through leadingFloat for its number and getUnit for its last word, and the pair is
 * held as value and unit code. A conversion multiplies the held value by the points per unit of
 * its own code and divides by those of the target. The static helpers wrap this in a temporary
 * object, so they share no state beyond the constant tables and the C locale handle. Unrecognised
 * units are not rejected: they carry code 0 and count as points.
 */
#include "Measuring.h"

#include <QLocale>
#include <QStringList>

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

const QString kPointsShort = QStringLiteral("pt");
const QString kPointsLong = QStringLiteral("Points");

struct UnitNames {
    qint32 code;
    QString shortName;
    QString longName;
};

// The long names, lower-cased, also stand in kUnitWords, so a name handed out by getUnitName reads
// back through getUnit. Change a spelling in both tables or that round trip breaks.
const UnitNames kUnitNames[] = {
    {Measuring::Points, kPointsShort, kPointsLong},
    {Measuring::Inches, QStringLiteral("in"), QStringLiteral("Inches")},
    {Measuring::Millimetres, QStringLiteral("mm"), QStringLiteral("Mellimeters")},
    {Measuring::Centimetres, QStringLiteral("cm"), QStringLiteral("Centimeters")},
    {Measuring::Picas, QStringLiteral("pc"), QStringLiteral("Picas")},
};

// The words each unit is known by, lower-case.
struct UnitWords {
    qint32 code;
    QStringList words;
};

// No word is listed under two units, so the order of the rows does not affect getUnit.
const UnitWords kUnitWords[] = {
    {Measuring::Inches, {QStringLiteral("in"), QStringLiteral("inch"), QStringLiteral("inches")}},
    {Measuring::Millimetres, {QStringLiteral("mm"), QStringLiteral("mellimeters")}},
    {Measuring::Centimetres, {QStringLiteral("cm"), QStringLiteral("centimeters")}},
    {Measuring::Picas, {QStringLiteral("pc"), QStringLiteral("picas")}},
    {Measuring::Points, {QStringLiteral("pt"), QStringLiteral("points")}},
};

// Narrower than QChar::isDigit, which also accepts digits of other scripts; takeDigits relies on
// this when it casts to char.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Appends the run of ASCII digits starting at i; returns how many there were.
int takeDigits(const QString &s, qsizetype &i, std::string &out)
{
    int count = 0;
    while (i < s.size() && isDigit(s.at(i))) {
        out.push_back(char(s.at(i).unicode()));
        ++i;
        ++count;
    }
    return count;
}

// Created on first use and kept for the life of the process; later calls share the same handle.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

} // namespace

void Measuring::setValue(qint32 unit, float value)
{
    m_unit = unit;
    m_value = value;
}

void Measuring::setString(const QString &string)
{
    m_value = leadingFloat(string);
    // Reset first, so that a reused object does not keep its earlier unit when the string has a
    // single word. "12 mm" gives 12 and code 3, while "12mm" is one word and stays 12 points. A
    // trailing space, as in "12 ", leaves an empty last word and so code 0.
    m_unit = Points;
    const QStringList parts = string.split(QLatin1Char(' '));
    if (parts.size() >= 2)
        m_unit = getUnit(parts.constLast().toLower());
}

void Measuring::setNumber(double number)
{
    // The shortest text that reads back as the same double, with '.' under every locale. It may
    // hold an exponent, such as "1e+20", which leadingFloat accepts; infinity and NaN have no
    // leading digits and become 0.
    setString(QString::number(number, 'g', QLocale::FloatingPointShortest));
}

double Measuring::getDiv(qint32 unit) const
{
    switch (unit == Unknown ? m_unit : unit) {
    case Inches:
        return 72.0;
    case Millimetres:
        return 72.0 / 25.4;
    case Centimetres:
        return 72.0 / 2.54;
    case Picas:
        return 12.0;
    default:
        return 1.0;
    }
}

float Measuring::convertTo(qint32 unit) const
{
    // 25.4 mm becomes 25.4 * (72 / 25.4) / 72 = 1 inch. A target of 0 is turned into Points here
    // because getDiv would take it for the held unit, and 2 inches would come back as 2 instead of
    // 144.
    return float(double(m_value) * getDiv(m_unit) / getDiv(unit == Unknown ? Points : unit));
}

float Measuring::getPoints() const
{
    return convertTo(Points);
}

float Measuring::getInch() const
{
    return convertTo(Inches);
}

float Measuring::getMelimetrs() const
{
    return convertTo(Millimetres);
}

float Measuring::getCentimeters() const
{
    return convertTo(Centimetres);
}

float Measuring::getPicas() const
{
    return convertTo(Picas);
}

float Measuring::getValue(qint32 unit) const
{
    switch (unit) {
    case Inches:
        return getInch();
    case Millimetres:
        return getMelimetrs();
    case Centimetres:
        return getCentimeters();
    case Picas:
        return getPicas();
    default:
        return getPoints();
    }
}

qint32 Measuring::getUnit(const QString &word) const
{
    QString key = word;
    // Inner spaces go too, so "i n" matches "in"; tabs and other white space stay and prevent a
    // match.
    key.remove(QLatin1Char(' '));
    key = key.toLower();
    qint32 result = Unknown;
    for (const UnitWords &unit : kUnitWords) {
        if (unit.words.contains(key))
            result = unit.code;
    }
    return result;
}

// Stricter than setString, which accepts "5 foo" and stores code 0; here that string gives false.
bool Measuring::isHasUnit(const QString &string) const
{
    const QStringList parts = string.split(QLatin1Char(' '));
    return parts.size() >= 2 && getUnit(parts.constLast().toLower()) != Unknown;
}

qint32 Measuring::getNextUnit(qint32 unit) const
{
    // Added as unsigned, so the largest code cannot overflow. Picas gives 6, which fails the test
    // and wraps to Points; Unknown gives 1, also Points.
    const quint32 next = quint32(unit) + 1u;
    return next < 6u ? qint32(next) : Points;
}

QString Measuring::getUnitName(qint32 unit, bool fullName) const
{
    for (const UnitNames &names : kUnitNames) {
        if (names.code == unit)
            return fullName ? names.longName : names.shortName;
    }
    return fullName ? kPointsLong : kPointsShort;
}

float Measuring::S2Points(const QString &string)
{
    Measuring m;
    m.setString(string);
    return m.getPoints();
}

float Measuring::N2Points(double number)
{
    Measuring m;
    m.setNumber(number);
    return m.getPoints();
}

float Measuring::convert(qint32 from, float value, qint32 to)
{
    Measuring m;
    m.setValue(from, value);
    return m.getValue(to);
}

float Measuring::Point2Unit(const QString &unit, float value)
{
    return convert(Points, value, Measuring().getUnit(unit));
}

float Measuring::Point2Unit(qint32 eunit, float value)
{
    return convert(Points, value, eunit);
}

float Measuring::Unit2Point(const QString &unit, float value)
{
    return convert(Measuring().getUnit(unit), value, Points);
}

float Measuring::Unit2Point(qint32 eunit, float value)
{
    return convert(eunit, value, Points);
}

float Measuring::Inch2Unit(const QString &unit, float value)
{
    return convert(Inches, value, Measuring().getUnit(unit));
}

float Measuring::Inch2Unit(qint32 eunit, float value)
{
    return convert(Inches, value, eunit);
}

float Measuring::Unit2Inch(const QString &unit, float value)
{
    return convert(Measuring().getUnit(unit), value, Inches);
}

float Measuring::Unit2Inch(qint32 eunit, float value)
{
    return convert(eunit, value, Inches);
}

qint32 Measuring::getStringUnit(const QString &string)
{
    Measuring m;
    m.setString(string);
    return m.unit();
}

float Measuring::getStringValue(const QString &string)
{
    Measuring m;
    m.setString(string);
    return m.value();
}

bool Measuring::isStringHasUnits(const QString &string)
{
    return Measuring().isHasUnit(string);
}

bool Measuring::testUnitName(const QString &word)
{
    return Measuring().getUnit(word) != Unknown;
}

QString Measuring::getUnitStringShort(qint32 unit)
{
    return Measuring().getUnitName(unit, false);
}

QString Measuring::getUnitStringLong(qint32 unit)
{
    return Measuring().getUnitName(unit, true);
}

QString Measuring::getUnitShortName(const QString &word)
{
    const Measuring m;
    return m.getUnitName(m.getUnit(word), false);
}

QString Measuring::getUnitFullName(const QString &word)
{
    const Measuring m;
    return m.getUnitName(m.getUnit(word), true);
}

QString Measuring::getNextUnitFullName(const QString &word)
{
    // "inches" is code 2, so the answer is the long name of code 3; an unrecognised word leads to
    // "Points".
    const Measuring m;
    return m.getUnitName(m.getNextUnit(m.getUnit(word)), true);
}

float Measuring::getIncriment(const QString &shortName)
{
    static const QStringList fineSteps = {QStringLiteral("in"), QStringLiteral("inch"),
                                          QStringLiteral("mm"), QStringLiteral("cm")};
    // An exact, case-sensitive match, unlike getUnit: "in" steps by 0.1, but "IN" and "Inches"
    // step by 1.
    return fineSteps.contains(shortName) ? 0.1f : 1.0f;
}

float Measuring::leadingFloat(const QString &string)
{
    qsizetype i = 0;
    while (i < string.size() && string.at(i).isSpace())
        ++i;

    // Collect the longest prefix that reads as a decimal number:
    // [sign] digits [. digits] [(e|E) [sign] digits], at least one mantissa digit.
    std::string number;
    if (i < string.size() && (string.at(i) == u'+' || string.at(i) == u'-'))
        number.push_back(char(string.at(i++).unicode()));
    int mantissaDigits = takeDigits(string, i, number);
    if (i < string.size() && string.at(i) == u'.') {
        number.push_back('.');
        ++i;
        mantissaDigits += takeDigits(string, i, number);
    }
    // Digits on either side of the point suffice, so "5." and ".5" are numbers, while "-" and "."
    // alone give 0.
    if (mantissaDigits == 0)
        return 0.0f;
    if (i < string.size() && (string.at(i) == u'e' || string.at(i) == u'E')) {
        // The exponent is read ahead with its own index and joined only if it has a digit. "5em"
        // therefore reads as 5, and "2e3" as 2000.
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < string.size() && (string.at(j) == u'+' || string.at(j) == u'-'))
            exponent.push_back(char(string.at(j++).unicode()));
        if (takeDigits(string, j, exponent) > 0)
            number += exponent;
    }
    // Only digits, sign, '.' and 'e' reach the conversion, and it runs in
    // the C locale, so neither hexadecimal forms nor the process locale's
    // decimal separator can change the result.
    return strtof_l(number.c_str(), nullptr, cLocale());
}
