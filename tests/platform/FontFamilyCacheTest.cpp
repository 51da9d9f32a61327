#include "TextFont.h"

#include "TestSupport.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

// Text asks for its installed family again and again; a family missing when
// first asked is found once it is added while the program runs, and missing
// again once it is taken away.
TEST(FontFamilyCache, FamiliesAddedOrRemovedWhileTheProgramRunsAreSeen)
{
    const QString family = QStringLiteral("Tessaly Txt");
    const QByteArray font = TestSupport::renamedFont(family);
    if (font.isEmpty())
        GTEST_SKIP() << "no DejaVu Sans font to rename";
    // As a document may store it: no space, other case.
    const QString stored = QStringLiteral("tessalytxt");
    ASSERT_EQ(TextFont::installedFamily(stored), stored);

    const int id = QFontDatabase::addApplicationFontFromData(font);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(QFontDatabase::applicationFontFamilies(id).contains(family));
    EXPECT_EQ(TextFont::installedFamily(stored), family);

    ASSERT_TRUE(QFontDatabase::removeApplicationFont(id));
    EXPECT_EQ(TextFont::installedFamily(stored), stored);
}
