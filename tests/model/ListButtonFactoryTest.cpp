/*
 * Checks the closed list buttons that ListButtonFactory builds, one kind showing an icon and the
 * other showing text. Icon names come from iconnames.xml, so the fixture points TESSALY_RESOURCES
 * at a fresh temporary folder, a test writes the list there before asking for a button, and the
 * old setting is put back afterwards. The text button is tested without the fixture.
 */
#include "ListButtonFactory.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {
class IconButtons : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = qgetenv("TESSALY_RESOURCES");
        m_folder = TestSupport::makeTempDir();
        qputenv("TESSALY_RESOURCES", m_folder.toUtf8());
    }
    void TearDown() override { qputenv("TESSALY_RESOURCES", m_previous); }
    void writeIconNames(const QByteArray &data)
    {
        // The file closes when this local goes out of scope, so the data is written out before the
        // caller makes a button. WriteOnly truncates, so a second call replaces the earlier list.
        QFile file(QDir(m_folder).filePath(QStringLiteral("iconnames.xml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    QString m_folder;

private:
    QByteArray m_previous;
};

TEST_F(IconButtons, showTheListedIcon)
{
    writeIconNames("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                   "<key>CD</key><string>CD_Label</string></dict></plist>");
    auto listed = ListButtonFactory::creatOnlyIconClosedButton(QStringLiteral("CD"), QStringLiteral("Disc"));
    EXPECT_EQ(listed->image(), QStringLiteral("CD_Label_off"));
    EXPECT_EQ(listed->alternateImage(), QStringLiteral("CD_Label_on"));
    EXPECT_EQ(listed->imageSize(), QSizeF(64, 64));
    EXPECT_EQ(listed->title(), QStringLiteral(" "));
    EXPECT_EQ(listed->toolTip(), QStringLiteral("Disc"));
    EXPECT_EQ(listed->frameSize(), QSizeF(64, 64));
    EXPECT_EQ(listed->state(), 0);

    // A name absent from a readable list gets no image but keeps the 64 by 64 frame.
    auto unlisted = ListButtonFactory::creatOnlyIconClosedButton(QStringLiteral("Tape"), QStringLiteral("Tape"));
    EXPECT_TRUE(unlisted->image().isEmpty());
    EXPECT_EQ(unlisted->frameSize(), QSizeF(64, 64));
}

// A missing or broken icon list gives a bare entry: no image, title or size.
TEST_F(IconButtons, withoutAnIconListAreBare)
{
    // The null entry writes nothing, so the first pass runs with no file. The second has an array
    // where the dictionary belongs, and the third is not XML.
    for (const QByteArray &contents : {QByteArray(), QByteArray("<plist><array/></plist>"), QByteArray("not a list")}) {
        if (!contents.isNull())
            writeIconNames(contents);
        auto button = ListButtonFactory::creatOnlyIconClosedButton(QStringLiteral("CD"), QStringLiteral("Disc"));
        EXPECT_TRUE(button->image().isEmpty()) << contents.constData();
        EXPECT_TRUE(button->title().isEmpty());
        EXPECT_TRUE(button->toolTip().isEmpty());
        EXPECT_TRUE(button->frameSize().isEmpty());
    }
}

TEST(ClosedButtonState, removeRunsOnlyWhenOffered)
{
    auto button = ListButtonFactory::creatOnlyTextClosedButton(QStringLiteral("Front"));
    EXPECT_EQ(button->title(), QStringLiteral("Front"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Front"));
    EXPECT_FALSE(button->offersRemoveMenu());
    button->rightmenu();
    OnlyTextClosedButtonState *removed = nullptr;
    button->setSel([&removed](OnlyTextClosedButtonState &b) { removed = &b; });
    // A handler alone does not offer the menu; the button must also be removable.
    EXPECT_FALSE(button->offersRemoveMenu());
    button->setRemovable(true);
    EXPECT_TRUE(button->offersRemoveMenu());
    button->rightmenu();
    EXPECT_EQ(removed, button.get());
}
} // namespace
