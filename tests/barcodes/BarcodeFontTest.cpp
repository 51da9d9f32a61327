#include "BarcodeFont.h"
#include "TestSupport.h"

#include <QFile>
#include <QFontDatabase>

#include <gtest/gtest.h>

namespace {
const QString kRenamedFamily = QStringLiteral("Tessaly Bar");

// An installed font whose family, wherever its name table spells it, is
// renamed to one no installed font has; empty without that font.
QByteArray renamedFont()
{
    QByteArray path;
    if (TestSupport::runProgram(QStringLiteral("fc-match"), {QStringLiteral("-f"), QStringLiteral("%{file}"),
                                                            QStringLiteral("DejaVu Sans")},
                                &path) != 0)
        return QByteArray();
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray data = file.readAll();
    const QString family = QStringLiteral("DejaVu Sans"); // as long as the new name
    for (const auto &[from, to] : {std::pair{family.toLatin1(), kRenamedFamily.toLatin1()},
                                   std::pair{QByteArray(reinterpret_cast<const char *>(family.utf16()), family.size() * 2),
                                             QByteArray(reinterpret_cast<const char *>(kRenamedFamily.utf16()),
                                                        kRenamedFamily.size() * 2)}}) {
        // Name records hold UTF-16 big-endian: swap the bytes of each unit.
        QByteArray oldName = from, newName = to;
        if (from.size() == family.size() * 2) {
            for (qsizetype i = 0; i + 1 < oldName.size(); i += 2) {
                std::swap(oldName[i], oldName[i + 1]);
                std::swap(newName[i], newName[i + 1]);
            }
        }
        data.replace(oldName, newName);
    }
    return data;
}
} // namespace

// Barcode texts ask for their font by family again and again; a family the
// program was told is missing is found once it is added while the program
// runs, and missing again once it is taken away.
TEST(BarcodeFont, FamiliesAddedOrRemovedWhileTheProgramRunsAreSeen)
{
    const QByteArray font = renamedFont();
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
