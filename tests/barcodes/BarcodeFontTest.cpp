#include "BarcodeFont.h"
#include "TestSupport.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

namespace {
const QString kRenamedFamily = QStringLiteral("Tessaly Bar");
} // namespace

// Barcode texts ask for their font by family again and again; a family the
// program was told is missing is found once it is added while the program
// runs, and missing again once it is taken away.
TEST(BarcodeFont, FamiliesAddedOrRemovedWhileTheProgramRunsAreSeen)
{
    const QByteArray font = TestSupport::renamedFont(kRenamedFamily);
    if (font.isEmpty())
        GTEST_SKIP() << "no DejaVu Sans font to rename";
    ASSERT_FALSE(BarcodeFont::fontNamed(kRenamedFamily, 10));
    ASSERT_TRUE(BarcodeFont::fontNamed(QStringLiteral("DejaVu Sans"), 10));

    const int id = QFontDatabase::addApplicationFontFromData(font);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(QFontDatabase::applicationFontFamilies(id).contains(kRenamedFamily));
    const std::optional<QFont> added = BarcodeFont::fontNamed(kRenamedFamily, 10);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->family(), kRenamedFamily);
    EXPECT_EQ(added->pointSizeF(), 10);

    ASSERT_TRUE(QFontDatabase::removeApplicationFont(id));
    EXPECT_FALSE(BarcodeFont::fontNamed(kRenamedFamily, 10));
    EXPECT_FALSE(BarcodeFont::fontNamed(QString(), 10));
}
