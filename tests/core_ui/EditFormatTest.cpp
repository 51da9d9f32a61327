#include "QarUtils.h"

#include <QDoubleSpinBox>
#include <QLocale>

#include <gtest/gtest.h>

// An entry field shows its number in the format of its type and unit: the
// decimals, the thousands separators and the unit after the number.
TEST(QarUtilsEditFormat, FieldsShowTheirTypesFormat)
{
    struct Case {
        int type;
        QString unit;
        double value;
        const char *shown;
    };
    const Case cases[] = {
        {0, QString(), 1234.4, "1,234 pt"},
        {1, "in", 2.5, "2.500 in"},
        {1, "mm", 2.5, "2.50 mm"},
        {4, "pt", 12.34, "12.3%"},
        {5, QString(), 15, "15.0\u00B0"},
        {6, "pt", 50, "50%"},
        // Types without a format leave the field as it was.
        {2, "pt", 7.25, "7.250 cm"},
        {3, "pt", 7.25, "7.250 cm"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        QDoubleSpinBox field;
        field.setLocale(QLocale::c());
        field.setRange(-1e6, 1e6);
        field.setDecimals(3);
        field.setSuffix(" cm");
        QarUtils::setEditFormat(&field, c.type, c.unit);
        field.setValue(c.value);
        EXPECT_EQ(field.text(), QString::fromUtf8(c.shown));
    }
}
