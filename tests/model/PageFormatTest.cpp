/*
 * Checks how paper sizes and format types are read from resource files and looked up by name.
 * PageFormat keeps its catalogue once loaded, so the fixture unloads it around each test, and a
 * test writes its files before the first lookup. Stored formats are then resolved against that
 * catalogue, with a built-in size as the fallback. The last test leaves the temporary folder and
 * checks the program's own resources against each other.
 */
#include "DesignElement.h"
#include "FormatType.h"
#include "Measuring.h"
#include "PageFormat.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {
// A resource folder of the test's own for the paper and format catalogues.
class PaperCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = qgetenv("TESSALY_RESOURCES");
        m_folder = TestSupport::makeTempDir();
        qputenv("TESSALY_RESOURCES", m_folder.toUtf8());
        // A catalogue loaded by an earlier test would otherwise still answer the lookups, and the
        // files in the new folder would not be read.
        PageFormat::unloadPageFormats();
    }
    void TearDown() override
    {
        PageFormat::unloadPageFormats();
        qputenv("TESSALY_RESOURCES", m_previous);
    }
    void write(const QString &name, const QByteArray &data)
    {
        QFile file(QDir(m_folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    QString m_folder;

private:
    QByteArray m_previous;
};

// Sizes become points at 72 to the inch: 8 in is 576, 10 cm is 10 / 2.54 * 72 = 283.46, and a bare
// number is taken as points. Letter is deliberately unlike the built-in 612 x 792, so a result
// shows which of the two was used. Junk is skipped, the second Width in Card wins, and the
// repeated Card stays in the list, making three entries.
const QByteArray kPaperCatalogue = "<?xml version=\"1.0\"?><PageFormats>"
                           "<PageFormat><ID>Letter</ID><Width>8 in</Width><Height>10 in</Height></PageFormat>"
                           "<Junk><ID>A4</ID></Junk>"
                           "<PageFormat><ID>Card</ID><Width>100</Width><Height>10 cm</Height>"
                           "<Width>120</Width></PageFormat>"
                           "<PageFormat><ID>Card</ID><Width>1</Width><Height>1</Height></PageFormat>"
                           "</PageFormats>";

PlistDictionary stored(const char *sid, double w, double h)
{
    PlistDictionary dict;
    dict.insert(QStringLiteral("sid"), PlistValue(QString::fromUtf8(sid)));
    dict.insert(QStringLiteral("W"), PlistValue::real(w));
    dict.insert(QStringLiteral("H"), PlistValue::real(h));
    return dict;
}
} // namespace

TEST_F(PaperCatalogue, StoredSizesReadBackByNameOrAsTheyAre)
{
    write(QStringLiteral("PageFormats.xml"), kPaperCatalogue);
    // An enciphered copy that does not decipher is passed over.
    write(QStringLiteral("pf.bin"), QByteArray("not enciphered at all"));
    ASSERT_EQ(PageFormat::getPageFormats().size(), 3);
    EXPECT_FLOAT_EQ(PageFormat::getPageFormats().at(1)->getWidth(), 120);
    EXPECT_NEAR(PageFormat::getPageFormats().at(1)->getHeight(), 283.46, 0.01);

    // Custom and Other keep the stored size. A name in the catalogue takes the catalogue's size
    // instead, so Card stored as 5 x 5 reads back as 120 x 283.46, from the first of the two
    // Cards. An unknown name keeps its ID but gets 612 x 792 and a log message; lower-case
    // "custom" counts as unknown because case matters.
    const struct {
        const char *sid;
        double w, h;
        double readW, readH;
        bool logged;
    } rows[] = {
        {"Custom", 100, 200, 100, 200, false},
        {"Other", 100, 200, 100, 200, false},
        {"Letter", 100, 200, 576, 720, false},
        {"Card", 5, 5, 120, 283.46, false},
        {"custom", 100, 200, 612, 792, true},
        {"Nowhere", 100, 200, 612, 792, true},
    };
    for (const auto &row : rows) {
        // A new capture for each row keeps a message logged by one row from counting for the next.
        LogCapture log;
        auto format = PageFormat::initWithProperties(stored(row.sid, row.w, row.h));
        ASSERT_TRUE(format);
        EXPECT_EQ(format->getID(), QString::fromUtf8(row.sid));
        EXPECT_NEAR(format->getWidth(), row.readW, 0.01) << row.sid;
        EXPECT_NEAR(format->getHeight(), row.readH, 0.01) << row.sid;
        EXPECT_EQ(log.contains(QStringLiteral("---PageFormat:getByID - Not found PageFormat")), row.logged) << row.sid;
        // Only custom sizes write their size.
        EXPECT_EQ(format->getProperties().contains(QStringLiteral("W")), format->isCustom()) << row.sid;
    }
    // A value that is not a dictionary gives a null pointer, not a fallback size.
    EXPECT_EQ(PageFormat::initWithProperties(PlistValue(1)), nullptr);
}

TEST_F(PaperCatalogue, LookupsHandOutCopies)
{
    write(QStringLiteral("PageFormats.xml"), kPaperCatalogue);
    auto letter = PageFormat::getByID(QStringLiteral("Letter"));
    // The change must stay in this copy; the next lookup still reads 576.
    letter->setWidth(1);
    EXPECT_FLOAT_EQ(PageFormat::getByID(QStringLiteral("Letter"))->getWidth(), 576);
    EXPECT_TRUE(PageFormat::getByID(QStringLiteral("Card"))->compare(PageFormat::getPageFormats().at(1).get()));
    auto other = PageFormat::getByID(QStringLiteral("Card"));
    // At about 283 a float can still hold a step of 0.001, so the heights really differ and
    // compare() must notice even this much.
    other->setHeight(other->getHeight() + 0.001f);
    EXPECT_FALSE(other->compare(PageFormat::getPageFormats().at(1).get()));
    EXPECT_FALSE(PageFormat::init()->compare(PageFormat::init().get()));
}

TEST_F(PaperCatalogue, MissingCatalogueWarnsOnceAndFallsBackToLetter)
{
    LogCapture log;
    EXPECT_TRUE(PageFormat::getPageFormats().isEmpty());
    // The second call finds the list empty again but must not repeat the warning, so the count
    // below stays at one.
    EXPECT_TRUE(PageFormat::getPageFormats().isEmpty());
    EXPECT_EQ(log.messages().count(QStringLiteral("Warning! Could not load PageFormats.xml file.\n")), 1);
    // The fallback keeps the ID that was asked for and takes only the Letter size, so this A4 is
    // 612 wide, not 595.28.
    auto a4 = PageFormat::getByID(QStringLiteral("A4"));
    EXPECT_EQ(a4->getID(), QStringLiteral("A4"));
    EXPECT_FLOAT_EQ(a4->getWidth(), 612);
}

TEST(PageFormatBuiltIns, SizesAndTheirTexts)
{
    // A4 is 210 x 297 mm, and 210 / 25.4 * 72 = 595.28.
    auto a4 = PageFormat::getA4();
    EXPECT_NEAR(a4->getWidth(), 595.28, 0.01);
    EXPECT_NEAR(a4->getHeight(), 841.89, 0.01);
    auto letter = PageFormat::getLetter();
    // Unit 2 gives inches and unit 3 millimetres: 612 / 72 = 8.50 in, and 8.50 * 25.4 = 215.90 mm.
    EXPECT_EQ(letter->getSizeByString(2), QStringLiteral("8.50 x 11.00 in"));
    EXPECT_EQ(letter->getSizeByString(3), QStringLiteral("215.90 x 279.40 mm"));
    EXPECT_EQ(letter->getFrame(), QRectF(0, 0, 612, 792));
}

TEST_F(PaperCatalogue, FormatTypesFromTheResource)
{
    // With no file yet, both lookups give empty results. The file written next is picked up
    // without any unload, so the earlier miss is not remembered.
    EXPECT_TRUE(FormatType::get1FormatType().isNull());
    EXPECT_TRUE(FormatType::getFormatType(QStringLiteral("CD")).title().isEmpty());

    write(QStringLiteral("formattypes.xml"),
          "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>FormatTypes</key><array>"
          "<dict><key>type</key><string>CD</string><key>templatepreview</key><string>CDDisc</string>"
          "<key>designElements</key><array><string>CDDisc</string><string>CDBooklet</string></array></dict>"
          "<dict><key>type</key><string>DVD</string><key>previewparam</key><string>half</string></dict>"
          "</array></dict></plist>");
    EXPECT_EQ(FormatType::get1FormatType(), QStringLiteral("CD"));
    // Without a name, the first entry of the array is returned.
    const FormatType first = FormatType::getFormatType();
    EXPECT_EQ(first.previewType(), QStringLiteral("CDDisc"));
    EXPECT_EQ(first.de(), (QStringList{QStringLiteral("CDDisc"), QStringLiteral("CDBooklet")}));
    EXPECT_EQ(FormatType::getFormatType(QStringLiteral("DVD")).previewParam(), QStringLiteral("half"));
    // Type names match by exact case, so "dvd" does not find DVD and gives an empty format.
    const FormatType none = FormatType::getFormatType(QStringLiteral("dvd"));
    EXPECT_TRUE(none.title().isEmpty() && none.previewParam().isEmpty() && none.de().isEmpty());
}

TEST(ProgramFormatTypes, EveryFormatNamesKnownShapes)
{
    const QByteArray previous = qgetenv("TESSALY_RESOURCES");
    qputenv("TESSALY_RESOURCES", (TestSupport::sourceDir() + QStringLiteral("/resources")).toUtf8());
    const PlistArray entries = FormatType::getFormatTypeDictionary().value(QStringLiteral("FormatTypes")).toArray();
    ASSERT_FALSE(entries.isEmpty());
    // Each type is looked up again by name, so the check goes through the same call as other users
    // of the table. Every shape it lists, and its preview shape, must exist in the design element
    // catalogue.
    for (const PlistValue &entry : entries) {
        const FormatType format = FormatType::getFormatType(entry.value(QStringLiteral("type")).toString());
        EXPECT_FALSE(format.de().isEmpty()) << format.title().toStdString();
        for (const QString &name : format.de())
            EXPECT_TRUE(DesignElement::findDesignElementByID(name)) << name.toStdString();
        EXPECT_TRUE(DesignElement::findDesignElementByID(format.previewType())) << format.title().toStdString();
        // Each format brings its chooser icon and its template-card pictures.
        for (const QString &image : {format.imagePath(), format.imgBackPath(), format.imgForePath()}) {
            const QImage picture(TestSupport::sourceDir() + QStringLiteral("/resources/Formats/") + image
                                 + QStringLiteral(".png"));
            EXPECT_FALSE(picture.isNull()) << image.toStdString();
        }
    }
    EXPECT_FALSE(PageFormat::getByID(QStringLiteral("A4"))->isCustom());
    // Both catalogues may now hold the program's own entries, so they are dropped before the old
    // folder is restored.
    PageFormat::unloadPageFormats();
    DesignElement::unloadDesignElements();
    qputenv("TESSALY_RESOURCES", previous);
}
