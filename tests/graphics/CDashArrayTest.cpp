/*
 * Checks that the dash table has 22 rows of positive whole numbers held as text, and that a
 * pattern's dash lengths grow with the line width.
 */
#include "CDashArray.h"

#include <gtest/gtest.h>

TEST(CDashArray, TableRowsAreWholeNumbersStartingWithTheSolidRow)
{
    const QList<QStringList> table = CDashArray::dashArray();
    ASSERT_EQ(table.size(), 22);
    EXPECT_EQ(table[0], QStringList{"1"});
    EXPECT_EQ(table[12], (QStringList{"8", "3", "3", "3"}));
    for (const QStringList &row : table) {
        EXPECT_FALSE(row.isEmpty());
        for (const QString &value : row) {
            bool ok = false;
            EXPECT_GT(value.toInt(&ok), 0);
            EXPECT_TRUE(ok) << value.toStdString();
        }
    }
}

TEST(CDashArray, PatternScalesWithTheLineWidth)
{
    struct Case {
        int pattern;
        double width;
        std::optional<QList<double>> dash;
    };
    // Zero and negative patterns give an empty list, while 22, one past the last row, gives no
    // value at all. Lengths are multiples of the width: 1 and 3 at width 0.5 become 0.5 and 1.5.
    const Case cases[] = {
        {0, 2, QList<double>()},
        {-4, 2, QList<double>()},
        {1, 2, QList<double>{8, 4}},
        {5, 0.5, QList<double>{0.5, 1.5}},
        {21, 1.5, QList<double>{12, 4.5, 1.5, 4.5}},
        {22, 2, std::nullopt},
        {1000, 2, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(CDashArray::lineDashForPattern(c.pattern, c.width), c.dash);
    }
}
