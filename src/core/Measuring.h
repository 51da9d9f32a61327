#pragma once

#include <QString>

#include <functional>

class QAction;
class QMenu;
class QWidget;

// Lengths in the units the user interface offers. Every length of the model
// is in points (1/72 inch); a Measuring holds one length in one unit and
// converts it. Unit codes: 1 points, 2 inches, 3 millimetres, 4 centimetres,
// 5 picas; 0 means a unit word was not recognised. Every code other than 2
// to 5 converts as points.
//
// Conversions widen the single-precision value to double, multiply and
// divide in double precision and round the result to single precision.
//
// Length strings ("12 mm", "3.5 Inches", "10") are read the same way under
// every locale: the decimal separator is always '.'.
class Measuring {
public:
    enum Unit : qint32 {
        Unknown = 0,
        Points = 1,
        Inches = 2,
        Millimetres = 3,
        Centimetres = 4,
        Picas = 5,
    };

    Measuring() = default;

    void setValue(qint32 unit, float value);
    // Reads a length string: the leading decimal number, then the unit named
    // by the last space-separated word, if there are two or more words.
    void setString(const QString &string);
    // A bare number is a length in points.
    void setNumber(double number);

    float value() const { return m_value; }
    qint32 unit() const { return m_unit; }

    // Points per unit of the code; 0 stands for the held unit.
    double getDiv(qint32 unit) const;
    float getPoints() const;
    float getInch() const;
    float getMelimetrs() const;
    float getCentimeters() const;
    float getPicas() const;
    // The held length in the unit of the code (points for any unknown code).
    float getValue(qint32 unit) const;

    // The code a unit word names (case and spaces ignored), 0 when none.
    qint32 getUnit(const QString &word) const;
    // True when the string has two or more space-separated words and the
    // last one names a unit.
    bool isHasUnit(const QString &string) const;
    // 1, 2, 3, 4, 5, then 1 again.
    qint32 getNextUnit(qint32 unit) const;
    QString getUnitName(qint32 unit, bool fullName) const;

    // Class operations, each on a temporary Measuring.
    static float S2Points(const QString &string);
    static float N2Points(double number);
    // The forms taking a unit word accept anything getUnit() does; an
    // unrecognised word converts as points.
    static float Point2Unit(const QString &unit, float value);
    static float Point2Unit(qint32 eunit, float value);
    static float Unit2Point(const QString &unit, float value);
    static float Unit2Point(qint32 eunit, float value);
    static float Inch2Unit(const QString &unit, float value);
    static float Inch2Unit(qint32 eunit, float value);
    static float Unit2Inch(const QString &unit, float value);
    static float Unit2Inch(qint32 eunit, float value);
    // The unit of a length string: 1 without a unit word, 0 for an unknown one.
    static qint32 getStringUnit(const QString &string);
    // The number of a length string, in the string's own unit.
    static float getStringValue(const QString &string);
    static bool isStringHasUnits(const QString &string);
    static bool testUnitName(const QString &word);
    static QString getUnitStringShort(qint32 unit);
    static QString getUnitStringLong(qint32 unit);
    static QString getUnitShortName(const QString &word);
    static QString getUnitFullName(const QString &word);
    static QString getNextUnitFullName(const QString &word);
    // The step of a number stepper for a short unit name.
    static float getIncriment(const QString &shortName);

    // The units context menu of the measuring fields and the canvas, titled
    // "Contextual Measuring Menu": "Inches", "Centimeters", "Mellimeters",
    // "Points", "Picas", in that order (not the order of the unit codes). The
    // receiver tells the chosen unit by the item's title, a unit word. Every
    // item calls action with itself; the menu belongs to the caller (or to
    // parent). Built with the widgets (core_ui).
    using MenuAction = std::function<void(QAction *item)>;
    static QMenu *createMenu(MenuAction action, QWidget *parent = nullptr);

    // The leading decimal number of a string, '.' as the decimal point under
    // every locale; leading white space is skipped and reading stops at the
    // first character that cannot continue the number. No number gives 0.
    static float leadingFloat(const QString &string);

private:
    float convertTo(qint32 unit) const;
    // A length in one unit code converted to another, on a temporary.
    static float convert(qint32 from, float value, qint32 to);

    float m_value = 0.0f;
    qint32 m_unit = Points;
};
