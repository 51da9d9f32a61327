/*
 * Checks label products, which are sheets with a paper size and label positions, from the XML
 * catalogues through lookups, copies, property dictionaries, user lists and drawing. The main
 * fixture writes three small catalogues to a temporary folder, points TESSALY_RESOURCES at it and
 * drops the loaded lists, so the first request in a test reads those files. Loaded lists stay in
 * memory and are shared, so a test that changes a file after loading has to unload, and a test
 * that changes a product works on a copy. A second fixture runs the loader on the program's own
 * catalogues and checks their geometry.
 */
#include "CategoryElement.h"
#include "DesignElementMenu.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "LabelElement.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {
// A length with a unit is converted to points, so 120 mm becomes 120 / 25.4 × 72, about 340.16. A
// bare number is in points already, which makes the cover 100 by 50.
const QByteArray kShapes = "<?xml version=\"1.0\"?><DesignElements>"
                           "<Label><ID>CDDisc</ID><OuterDiameter>120 mm</OuterDiameter>"
                           "<InnerDiameter>15 mm</InnerDiameter></Label>"
                           "<Label><ID>CDCover</ID><Width>100</Width><Height>50</Height></Label>"
                           "</DesignElements>";

// 8.5 in by 11 in becomes 612 by 792 points, the page size that the centring and tray tests
// calculate with.
const QByteArray kPapers = "<?xml version=\"1.0\"?><PageFormats>"
                           "<PageFormat><ID>Letter</ID><Width>8.5 in</Width><Height>11 in</Height></PageFormat>"
                           "<PageFormat><ID>A4</ID><Width>210 mm</Width><Height>297 mm</Height></PageFormat>"
                           "<PageFormat><ID>Small</ID><Width>200</Width><Height>300</Height></PageFormat>"
                           "</PageFormats>";

// Catalogue order: Sheet, Wide before, Wide after, Canon tray, Tray late,
// Models, Ghost.
const QByteArray kProducts =
    "<?xml version=\"1.0\"?><LabelElements>"
    "<LabelElement><Manufacturer>Acme</Manufacturer><ID>Sheet</ID><PaperSize>Small</PaperSize>"
    "<Labels><Label><ID>CDCover</ID><Vertical>1</Vertical><X>10</X><Y>20</Y><Rows>2</Rows><Columns>3</Columns>"
    "<HSpace>5</HSpace><VSpace>7</VSpace></Label></Labels></LabelElement>"
    "<LabelElement><Manufacturer>Acme</Manufacturer><ID>Hidden one</ID><Hidden>1</Hidden>"
    "<Labels><Label><ID>CDDisc</ID></Label></Labels></LabelElement>"
    "<LabelElement><Company>Beta</Company><Title>Wide before</Title><PaperWidth>300</PaperWidth>"
    "<PaperSize>Small</PaperSize></LabelElement>"
    "<LabelElement><Company>Beta</Company><Title>Wide after</Title><PaperSize>Small</PaperSize>"
    "<PaperWidth>300</PaperWidth><Labels><Label><ID>CDCover</ID><Rows>0</Rows><Columns>4</Columns></Label>"
    "</Labels></LabelElement>"
    "<LabelElement><Manufacturer>Canon (CD Tray)</Manufacturer><ID>Canon tray</ID><PaperSize>Letter</PaperSize>"
    "<Tray>1</Tray><Labels><Label><ID>CDDisc</ID><X>100</X><Y>150</Y></Label></Labels></LabelElement>"
    "<LabelElement><Manufacturer>Acme</Manufacturer><ID>Tray late</ID>"
    "<Labels><Label><ID>CDDisc</ID><X>100</X><Y>150</Y></Label></Labels><Tray>1</Tray></LabelElement>"
    "<Junk><ID>Not a product</ID></Junk>"
    "<LabelElement><Manufacturer>Acme</Manufacturer><ID>Models</ID><PaperSize>A4</PaperSize>"
    "<Models><M><Description>A</Description></M><M/><M><Description>C</Description></M></Models>"
    "</LabelElement>"
    "<LabelElement><Manufacturer>Acme</Manufacturer><ID>Ghost</ID><Info>first</Info>"
    "<Labels><Label><ID>NoSuchShape</ID><X>1</X><Width>10</Width></Label></Labels><Info>Tray only</Info>"
    "</LabelElement>"
    "</LabelElements>";

// A resource folder of the test's own holding the shape, paper and product
// catalogues; every catalogue and user list is dropped before and after.
class LabelCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Kept so that TearDown can put the value back for tests that run later in the same
        // process.
        m_previous = qgetenv("TESSALY_RESOURCES");
        m_folder = TestSupport::makeTempDir();
        write(QStringLiteral("DesignElements.xml"), kShapes);
        write(QStringLiteral("PageFormats.xml"), kPapers);
        write(QStringLiteral("LabelElements.xml"), kProducts);
        qputenv("TESSALY_RESOURCES", m_folder.toUtf8());
        // Lists that an earlier test loaded from another folder would otherwise answer the first
        // request, and the files written above would not be read.
        unloadAll();
    }
    void TearDown() override
    {
        unloadAll();
        // The saved user lists are removed as well, or the next test would start with the products
        // this one stored.
        QFile::remove(LabelElement::customElementsPath());
        QFile::remove(LabelElement::recentElementsPath());
        qputenv("TESSALY_RESOURCES", m_previous);
    }
    static void unloadAll()
    {
        // Products are built from the shapes and paper sizes, so all of these lists are dropped
        // together. A product list kept while the others are reloaded would still describe the old
        // files.
        DesignElement::unloadDesignElements();
        PageFormat::unloadPageFormats();
        LabelElement::unloadLabelElements();
        LabelElement::unloadCustomElements();
        LabelElement::unloadRecentElements();
    }
    // A failed ASSERT_TRUE leaves only this function; the failure is recorded, but the calling
    // test goes on. The data is complete on disk when the function returns, because the file
    // closes itself there.
    void write(const QString &name, const QByteArray &data)
    {
        QFile file(QDir(m_folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    // ASSERT macros need a function returning void, so a failed lookup is reported with its name
    // and null goes back to the caller.
    static LabelElement::ConstPtr product(const char *sid)
    {
        auto found = LabelElement::findLabelElementByName(QString::fromUtf8(sid));
        EXPECT_TRUE(found) << sid;
        return found;
    }

    QString m_folder;

private:
    QByteArray m_previous;
};

// Reduces products to their identifiers, so that one comparison covers content, order and count.
QStringList ids(const QList<LabelElement::ConstPtr> &products)
{
    QStringList result;
    for (const auto &p : products)
        result.append(p->getID());
    return result;
}

// Diameter of the CDDisc shape in points, about 340.16. Half of it, about 170.08, leads from the
// disc's edge to its centre.
constexpr float kDisc = 120 / 25.4f * 72;
} // namespace

TEST_F(LabelCatalogue, ReadsProductsInResourceOrderWithoutHiddenOnes)
{
    // Has to exist before the first request, because the unknown shape is logged while the
    // catalogue is being read.
    LogCapture log;
    const auto products = LabelElement::getLabelElements();
    // The hidden product and the Junk element are left out. The two Wide products have a Title
    // instead of an ID and are found under it.
    EXPECT_EQ(ids(products), (QStringList{"Sheet", "Wide before", "Wide after", "Canon tray", "Tray late", "Models",
                                          "Ghost"}));
    EXPECT_FALSE(LabelElement::findLabelElementByName(QStringLiteral("Hidden one")));
    EXPECT_EQ(LabelElement::getLabelElementNIDByName(QStringLiteral("Hidden one")), LabelElement::kNotFound);
    for (const auto &p : products)
        EXPECT_TRUE(p->isPredefined() && !p->isRecent()) << p->getID().toStdString();

    // An unknown shape type is logged and kept as the element gave it.
    EXPECT_TRUE(log.contains(QStringLiteral("----NOT FOUND DE Def: NoSuchShape  in Label Media: Ghost")));
    const auto ghost = product("Ghost");
    ASSERT_EQ(ghost->count(), 1);
    EXPECT_EQ(ghost->getDesignElements().first()->getWidth(), 10);
    // Ghost has no Models list; its one model is the text of the later of its two Info elements.
    EXPECT_EQ(ghost->getModels(), QStringList{QStringLiteral("Tray only")});
    // The empty M element keeps its place as an empty string, so the third model stays third.
    EXPECT_EQ(product("Models")->getModels(), (QStringList{"A", "", "C"}));
    EXPECT_EQ(product("Wide before")->getManufacturer(), QStringLiteral("Beta"));
    // The same objects on every request, from any caller.
    EXPECT_EQ(product("Sheet").get(), LabelElement::getLabelElements().first().get());
}

TEST_F(LabelCatalogue, ElementOrderDecidesWhatAppliesAndReplicationFillsTheSheet)
{
    // A paper width applies only to a paper size read before it; the shared
    // catalogue size is untouched.
    EXPECT_EQ(product("Wide before")->getPageFormat()->getWidth(), 200);
    EXPECT_EQ(product("Wide after")->getPageFormat()->getWidth(), 300);
    EXPECT_EQ(PageFormat::getByID(QStringLiteral("Small"))->getWidth(), 200);
    // The tray flag moves disc offsets only when it comes before the labels.
    EXPECT_NEAR(product("Canon tray")->getDesignElements().first()->getLeftMargin(), 100 - kDisc / 2, 1e-3);
    // For Canon tray the X of 100 is the disc's centre, so the left margin is 100 − 170.08 =
    // −70.08. In Tray late the labels are read before the flag and 100 remains the left margin,
    // although the product still ends up with the flag set.
    EXPECT_EQ(product("Tray late")->getDesignElements().first()->getLeftMargin(), 100);
    EXPECT_EQ(product("Tray late")->getDirectToDisc(), 1);
    // Rows 0 gives the single position.
    EXPECT_EQ(product("Wide after")->count(), 1);

    // 2 rows × 3 columns of a turned 100 × 50 cover: steps of 50 + 5 and 100 + 7.
    const auto sheet = product("Sheet");
    const auto positions = sheet->getDesignElements();
    ASSERT_EQ(positions.size(), 6);
    // Positions run along a row first, so the index is row × 3 + column. Index 4 is row 1, column
    // 1: 10 + 55 = 65 across and 20 + 107 = 127 down.
    const QPointF expected[] = {{10, 20}, {65, 20}, {120, 20}, {10, 127}, {65, 127}, {120, 127}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(QPointF(positions[i]->getLeftMargin(), positions[i]->getTopMargin()), expected[i]);
        EXPECT_TRUE(positions[i]->getVertical());
        EXPECT_EQ(positions[i]->getMedia(), QStringLiteral("Sheet"));
        EXPECT_EQ(positions[i]->getParentLabelElement(), sheet.get());
    }
}

TEST_F(LabelCatalogue, PlainSheetsAndCatalogueIndexes)
{
    const auto letter = LabelElement::findLabelElementByName(QStringLiteral("Letter Plain"));
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->getPageFormat()->getID(), QStringLiteral("Letter"));
    EXPECT_EQ(letter->count(), 0);
    EXPECT_EQ(letter->getType(), 0);
    // This is not the index that a lookup by name gives: Letter Plain is -2 in the table below.
    // Passing this -1 to findLabelElementByNID would give the A4 sheet.
    EXPECT_EQ(letter->getNID(), -1);
    // Unlike catalogue products, a plain sheet is a new object on each of these requests, so two
    // of them cannot be compared by pointer.
    EXPECT_NE(letter.get(), LabelElement::findLabelElementByName(QStringLiteral("Letter Plain")).get());

    // Indexes from 0 count the catalogue products in file order without the hidden one, which
    // makes Ghost 6. The two plain sheets have negative indexes. Names are compared with case, so
    // "letter plain" is not found.
    const struct {
        const char *sid;
        qint64 nid;
    } rows[] = {{"Letter Plain", -2}, {"A4 Plain", -1}, {"Sheet", 0}, {"Ghost", 6}, {"letter plain", LabelElement::kNotFound}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.sid);
        const QString sid = QString::fromUtf8(row.sid);
        EXPECT_EQ(LabelElement::getLabelElementNIDByName(sid), row.nid);
        // The index is turned back into a product, so both directions must agree. kNotFound has to
        // give null, which lets a failed name search be passed straight on.
        const auto byIndex = LabelElement::findLabelElementByNID(row.nid);
        EXPECT_EQ(byIndex ? byIndex->getID() : QString(), row.nid == LabelElement::kNotFound ? QString() : sid);
    }
    EXPECT_EQ(LabelElement::findLabelElementByNID(-1)->getPageFormat()->getID(), QStringLiteral("A4"));
    // The seven products have the indexes 0 to 6, so 7 is the first one past the end, as -3 is on
    // the other side.
    EXPECT_FALSE(LabelElement::findLabelElementByNID(7));
    EXPECT_FALSE(LabelElement::findLabelElementByNID(-3));
}

TEST_F(LabelCatalogue, LookupsByShape)
{
    // Without shapes to look for, the two plain sheets still come back, since they take any shape.
    EXPECT_EQ(ids(LabelElement::getLabelElementsByDesignElements({})), (QStringList{"Letter Plain", "A4 Plain"}));
    const auto disc = DesignElement::findDesignElementByID(QStringLiteral("CDDisc"));
    const auto cover = DesignElement::findDesignElementByID(QStringLiteral("CDCover"));
    ASSERT_TRUE(disc && cover);
    // The repeated disc and the null entry add nothing: a product is listed once, in catalogue
    // order, behind the plain sheets. Ghost is missing because its shape is neither of the two.
    EXPECT_EQ(ids(LabelElement::getLabelElementsByDesignElements({disc, cover, disc, nullptr})),
              (QStringList{"Letter Plain", "A4 Plain", "Sheet", "Wide after", "Canon tray", "Tray late"}));
    // The lookup for a single shape leaves the plain sheets out.
    EXPECT_EQ(ids(LabelElement::getLabelElementsByDesignElement(disc.get())), (QStringList{"Canon tray", "Tray late"}));
    // Two products hold the disc; the one that comes first in the catalogue is returned.
    EXPECT_EQ(LabelElement::findLabelElementByDesignElement(disc.get())->getID(), QStringLiteral("Canon tray"));
    EXPECT_FALSE(LabelElement::findLabelElementByDesignElement(nullptr));
    EXPECT_TRUE(LabelElement::getLabelElementsByDesignElement(nullptr).isEmpty());
}

TEST_F(LabelCatalogue, MissingOrDamagedCatalogueGivesPlainSheetsOnly)
{
    // The null array stands for a missing file and the second one for XML that breaks off. isNull
    // tells the two apart, so the file is written only in the second round.
    for (const QByteArray &data : {QByteArray(), QByteArray("<LabelElements><LabelElement>")}) {
        QFile::remove(QDir(m_folder).filePath(QStringLiteral("LabelElements.xml")));
        if (!data.isNull())
            write(QStringLiteral("LabelElements.xml"), data);
        // Drops what is loaded, so that the request below goes to the folder again and logs its
        // message.
        LabelElement::unloadLabelElements();
        LogCapture log;
        EXPECT_TRUE(LabelElement::getLabelElements().isEmpty());
        EXPECT_EQ(log.messages().size(), 1);
        if (data.isNull()) {
            EXPECT_TRUE(log.contains(QStringLiteral("Warning! Could not load LabelElements.xml file.")));
        }
        EXPECT_TRUE(LabelElement::findLabelElementByName(QStringLiteral("A4 Plain")));
    }
}

TEST_F(LabelCatalogue, CentringOnAPlainSheet)
{
    const auto letter = LabelElement::initLetter();
    const auto disc = DesignElement::findDesignElementByID(QStringLiteral("CDDisc"));
    // The centre of a 612 by 792 page is at 306, 396. The disc's left margin is therefore 306 −
    // 170.08, about 135.92.
    const auto centred = letter->addDesignElementCenter(*disc);
    EXPECT_FALSE(centred->getVertical());
    EXPECT_NEAR(centred->getLeftMargin() + kDisc / 2, 306, 1e-3);
    EXPECT_NEAR(centred->getTopMargin() + kDisc / 2, 396, 1e-3);
    EXPECT_EQ(centred->getMedia(), QStringLiteral("Letter Plain"));
    // The sheet receives a copy, so the shared catalogue shape gets no margins or media name from
    // this sheet.
    EXPECT_NE(centred.get(), disc.get());

    auto wide = DesignElement::initWithsid(QStringLiteral("CDCover"));
    // 700 is wider than the page's 612 but fits its height of 792, so the shape is turned. It then
    // takes 100 across and 700 down, which gives margins of 256 and 46.
    wide->setWidth(700);
    wide->setHeight(100);
    const auto turned = letter->addDesignElementCenter(*wide);
    EXPECT_TRUE(turned->getVertical());
    EXPECT_EQ(turned->getLeftMargin(), (612 - 100) / 2);
    EXPECT_EQ(turned->getTopMargin(), (792 - 700) / 2);
    EXPECT_EQ(letter->count(), 2);
    // The margins were set on the copy placed on the sheet; the shape passed in has not moved.
    EXPECT_EQ(wide->getLeftMargin(), 0);
}

TEST_F(LabelCatalogue, CopiesAreEqualUntypedAndIndependent)
{
    const auto sheet = product("Sheet");
    const auto copy = sheet->copyWithZone();
    // The catalogue product is marked as predefined and its copy is not, yet the two compare as
    // equal in both directions. The type therefore takes no part in the comparison.
    EXPECT_EQ(copy->getType(), 0);
    EXPECT_TRUE(copy->compare(sheet.get()));
    EXPECT_TRUE(sheet->compare(copy.get()));
    // A copied position that still named the catalogue product as its parent would tie the copy to
    // the original.
    for (const auto &position : copy->getDesignElements())
        EXPECT_EQ(position->getParentLabelElement(), copy.get());

    // Changing the copy leaves the catalogue product as it was.
    copy->getDesignElements().at(4)->setTopMargin(128);
    // The paper size must be copied along with the product. Were it shared, this width of 10 would
    // show up in the catalogue product, whose width is checked below to be still 200.
    copy->setPageWidth(10);
    EXPECT_FALSE(copy->compare(sheet.get()));
    EXPECT_EQ(sheet->getDesignElements().at(4)->getTopMargin(), 127);
    EXPECT_EQ(sheet->getPageFormat()->getWidth(), 200);

    // Two products without positions, otherwise equal, are equal.
    EXPECT_TRUE(LabelElement::initA4()->compare(LabelElement::initA4().get()));
    EXPECT_FALSE(LabelElement::initA4()->compare(LabelElement::initLetter().get()));

    // Positions that outlive their product no longer point at it.
    DesignElement::Ptr survivor;
    {
        // The product ends with this block, while survivor keeps one of its positions alive. The
        // position does not own its parent, so the pointer has to be cleared when the product
        // goes.
        const auto temporary = sheet->copyWithZone();
        survivor = temporary->getDesignElements().first();
    }
    EXPECT_EQ(survivor->getParent(), nullptr);
}

TEST_F(LabelCatalogue, CanonTrayPageIsAsWideAsTheTray)
{
    const auto tray = product("Canon tray");
    EXPECT_TRUE(tray->isCanonTray());
    // The paper is Letter, 612 wide, but the page is reported as 200, which equals twice the disc
    // centre's distance of 100 from the left edge. The height stays that of the paper.
    EXPECT_NEAR(tray->getPageFrame().width(), 200, 1e-3);
    EXPECT_EQ(tray->getPageFrame().height(), 792);

    auto other = tray->copyWithZone();
    // The manufacturer is unchanged, so this value alone decides here: with 2 the product is no
    // Canon tray and has the full paper as its page.
    other->setDirectToDisc(2);
    EXPECT_FALSE(other->isCanonTray());
    EXPECT_EQ(other->getPageFrame(), QRectF(0, 0, 612, 792));
    // A product without a paper size has an empty page frame.
    EXPECT_EQ(LabelElement::initEmpty()->getPageFrame(), QRectF());
    // The tighter side decides: 306 / 612 is 0.5 across, while 792 / 792 is 1 down.
    EXPECT_FLOAT_EQ(other->getScaleByRect(QRectF(0, 0, 306, 792)), 0.5f);
}

TEST_F(LabelCatalogue, PropertyDictionaryRoundTrip)
{
    auto original = product("Sheet")->copyWithZone();
    original->setRecent();
    const PlistDictionary dict = original->getProperties();
    // The copy started without a type, so the recent mark is the only bit written.
    EXPECT_EQ(dict.value(QStringLiteral("TP")).toInteger(), LabelElement::kRecentBit);
    EXPECT_FALSE(dict.contains(QStringLiteral("MD")));

    const auto read = LabelElement::initWithProperties(dict);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->compare(original.get()));
    EXPECT_TRUE(read->isRecent());
    for (const auto &position : read->getDesignElements()) {
        // The parent must be the product just read, not the one that was written out.
        EXPECT_EQ(position->getParentLabelElement(), read.get());
        EXPECT_EQ(position->getMedia(), QStringLiteral("Sheet"));
    }
    // The models go through the dictionary twice, so that a list that was written from a read
    // product is checked as well. The empty one in the middle has to survive both times.
    EXPECT_EQ(LabelElement::initWithProperties(LabelElement::initWithProperties(product("Models")->getProperties())
                                                   ->getProperties())
                  ->getModels(),
              (QStringList{"A", "", "C"}));

    EXPECT_FALSE(LabelElement::initWithProperties(PlistValue(QStringLiteral("LE"))));
    // Wrong types are handled entry by entry: a number as manufacturer gives an empty text, a
    // string as position list gives no positions, and a number as paper gives no paper. The
    // product itself is still made.
    PlistDictionary wrong;
    wrong.insert(QStringLiteral("MF"), PlistValue::integer(3));
    wrong.insert(QStringLiteral("ME"), PlistValue(QStringLiteral("not a list")));
    wrong.insert(QStringLiteral("PF"), PlistValue::integer(1));
    const auto defaults = LabelElement::initWithProperties(wrong);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->getManufacturer(), QString());
    EXPECT_EQ(defaults->count(), 0);
    EXPECT_FALSE(defaults->getPageFormat());
}

TEST_F(LabelCatalogue, CategoriesAndMenu)
{
    // False groups by manufacturer and true by paper size. The names come sorted and without
    // repeats, not in catalogue order.
    EXPECT_EQ(LabelElement::getLabelElementsCategories(false), (QStringList{"Acme", "Beta", "Canon (CD Tray)"}));
    EXPECT_EQ(LabelElement::getLabelElementsCategories(true), (QStringList{"A4", "Letter", "Small"}));
    // The first argument selects the grouping, 0 for manufacturer and 1 for paper size; 2 gives an
    // empty list. Inside a category the products are sorted by name.
    EXPECT_EQ(ids(LabelElement::getLabelElementsByCategory(0, QStringLiteral("Acme"))),
              (QStringList{"Ghost", "Models", "Sheet", "Tray late"}));
    // Wide after belongs here although its own paper is 300 wide, because the widened size keeps
    // the identifier Small.
    EXPECT_EQ(ids(LabelElement::getLabelElementsByCategory(1, QStringLiteral("Small"))),
              (QStringList{"Sheet", "Wide after", "Wide before"}));
    EXPECT_TRUE(LabelElement::getLabelElementsByCategory(2, QStringLiteral("Acme")).isEmpty());

    const auto categories = CategoryElement::initWithType(1)->makeCategories();
    ASSERT_EQ(categories.size(), 3);
    EXPECT_EQ(categories[2]->getID(), QStringLiteral("Small"));
    // The index 2 fits the catalogue order Sheet, Wide before, Wide after. In the sorted list
    // above the same product is at 1, so the two kinds of index must not be exchanged.
    EXPECT_EQ(categories[2]->indexByName(QStringLiteral("Wide after")), 2);
    EXPECT_EQ(categories[2]->indexByName(QStringLiteral("Ghost")), -1);
    EXPECT_FALSE(categories[2]->objectAtIndex(3));

    const DesignElementMenu menu = LabelElement::createLabelElementsMenu();
    ASSERT_EQ(menu.items().size(), 3);
    const auto &acme = *menu.items().first().submenu;
    EXPECT_EQ(acme.title(), QStringLiteral("Acme"));
    ASSERT_EQ(acme.items().size(), 4);
    EXPECT_EQ(acme.items().at(2).title, QStringLiteral("Sheet"));
    // The tag is the catalogue index, not the place in the menu. Sheet is third in the sorted
    // submenu but has tag 0, and Ghost is first with tag 6.
    EXPECT_EQ(acme.items().at(2).tag, 0);
    EXPECT_EQ(acme.items().at(0).tag, 6);
}

TEST_F(LabelCatalogue, UserListsAreSavedWholeAndSurviveDamagedFiles)
{
    ASSERT_TRUE(LabelElement::getCustomElements().isEmpty());
    // With null as the second argument the product is added; with an existing entry, as in the
    // next call, it takes that entry's place and the list does not grow.
    const auto made = LabelElement::addCustomElement(*product("Sheet"), nullptr);
    EXPECT_TRUE(made->isCustom());
    const auto replaced = LabelElement::addCustomElement(*product("Ghost"), made.get());
    ASSERT_EQ(LabelElement::getCustomElements().size(), 1);
    EXPECT_EQ(LabelElement::getCustomElements().first(), replaced);
    EXPECT_TRUE(LabelElement::customElementsPath().endsWith(QStringLiteral("com.tessaly.labelspro.customLabels.plist")));

    auto used = product("Sheet")->copyWithZone();
    LabelElement::addRecentElement(*used);
    // The second call brings an equal product, which is not entered again, so together with Ghost
    // the list holds two.
    LabelElement::addRecentElement(*used);
    LabelElement::addRecentElement(*product("Ghost")->copyWithZone());
    // The mark is set on the very object that was passed in, which is why a copy is used and not
    // the shared catalogue product.
    EXPECT_TRUE(used->isRecent());
    EXPECT_EQ(LabelElement::getRecentElements().size(), 2);

    // Read back from the files.
    LabelElement::unloadCustomElements();
    // With both lists out of memory, the requests below have to read the files that the calls
    // above saved.
    LabelElement::unloadRecentElements();
    ASSERT_EQ(LabelElement::getCustomElements().size(), 1);
    EXPECT_TRUE(LabelElement::getCustomElements().first()->compare(product("Ghost").get()));
    ASSERT_EQ(LabelElement::getRecentElements().size(), 2);
    // Sheet was added first and is found at 0, so a newer entry goes behind the older ones. The
    // search compares by content: the catalogue product itself is not in the list.
    EXPECT_EQ(LabelElement::findEqualRecentElement(*product("Sheet")), 0);
    EXPECT_TRUE(LabelElement::getRecentElements().first()->isRecent());
    // Saving must leave nothing in the folder besides the two list files.
    EXPECT_EQ(QDir(QFileInfo(LabelElement::customElementsPath()).path()).entryList(QDir::Files).size(), 2);

    // Removing a custom product takes its equal recent entry with it.
    LabelElement::removeCustomElement(LabelElement::getCustomElements().first().get());
    EXPECT_TRUE(LabelElement::getCustomElements().isEmpty());
    EXPECT_EQ(ids({LabelElement::getRecentElements().cbegin(), LabelElement::getRecentElements().cend()}),
              QStringList{QStringLiteral("Sheet")});
    // Holds the product beyond its removal, so that the cleared mark can still be checked.
    const auto kept = LabelElement::getRecentElements().first();
    LabelElement::removeAllRecentElements();
    EXPECT_FALSE(kept->isRecent());
    EXPECT_TRUE(LabelElement::getRecentElements().isEmpty());

    // Damaged files: an empty list and a log line; the next change writes a
    // whole file again.
    for (const QString &path : {LabelElement::customElementsPath(), LabelElement::recentElementsPath()}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The data begins with the signature of a binary property list but has no valid body, so
        // it fails while being parsed and not for lack of a known format.
        file.write("bplist00\xff\xff garbage");
    }
    // The lists in memory would hide the damage, so they are dropped before the files are read
    // again.
    LabelElement::unloadCustomElements();
    LabelElement::unloadRecentElements();
    {
        LogCapture log;
        EXPECT_TRUE(LabelElement::getCustomElements().isEmpty());
        EXPECT_TRUE(LabelElement::getRecentElements().isEmpty());
        // One message for each of the two files.
        EXPECT_EQ(log.messages().filter(QStringLiteral("Error reading plist: ")).size(), 2) << log.messages().join(QLatin1Char('|')).toStdString();
    }
    LabelElement::addCustomElement(*product("Models"), nullptr);
    // Reading once more shows that the new product reached the disk and not just the list in
    // memory.
    LabelElement::unloadCustomElements();
    ASSERT_EQ(LabelElement::getCustomElements().size(), 1);
    EXPECT_EQ(LabelElement::getCustomElements().first()->getID(), QStringLiteral("Models"));
}

TEST_F(LabelCatalogue, SheetPageDrawsItsPositionsWhereTheCatalogueHasThem)
{
    // The colours are set on a copy, because other tests and callers share the catalogue product.
    auto sheet = product("Sheet")->copyWithZone();
    for (const auto &position : sheet->getDesignElements()) {
        const MyColor red = MyColor::initWithTColor(QColor(255, 0, 0));
        position->setColors(red, red, MyColor(), false);
    }
    // The image is 20 larger than the 200 by 300 paper both ways, which leaves room to check that
    // nothing is painted outside the page.
    QImage image(220, 320, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter is closed at the end of this block, before the pixels are read.
        QPainter painter(&image);
        GraphicsContext context(&painter, true);
        GraphicsContextScope scope(&context);
        sheet->drawRect(QRectF());
    }
    // The points tested for red are the centres of the covers: 10 + 25 = 35, 65 + 25 = 90 and 120
    // + 25 = 145 across, 20 + 50 = 70 and 127 + 50 = 177 down. The limits leave some room for the
    // exact shade.
    const auto isRed = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return c.red() > 200 && c.green() < 60 && c.blue() < 60;
    };
    const auto isWhite = [&](int x, int y) { return image.pixelColor(x, y) == QColor(Qt::white); };
    // Turned covers 50 wide and 100 high at x 10, 65, 120 and y 20, 127.
    for (int x : {35, 90, 145})
        for (int y : {70, 177})
            EXPECT_TRUE(isRed(x, y)) << x << "," << y;
    EXPECT_TRUE(isWhite(62, 70));   // the gap between columns
    EXPECT_TRUE(isWhite(35, 123));  // the gap between rows
    EXPECT_TRUE(isWhite(185, 250)); // paper beyond the labels
    // This point lies beyond the paper and must keep the transparent fill.
    EXPECT_EQ(image.pixelColor(210, 310).alpha(), 0);
    // The lower row ends at 127 + 100 = 227, so at 240 there is no label any more.
    EXPECT_FALSE(isRed(35, 240));
}

TEST_F(LabelCatalogue, PositionsByTypeIndexAndPoint)
{
    auto product = LabelElement::init();
    const auto disc = DesignElement::findDesignElementByID(QStringLiteral("CDDisc"));
    const auto first = product->addDesignElement(disc->copyWithZone());
    const auto cover = product->addDesignElement(DesignElement::initWithsid(QStringLiteral("CDCover")));
    cover->setTopMargin(400);
    const auto second = product->addDesignElement(disc->copyWithZone());
    second->setLeftMargin(300);
    second->setTopMargin(10);
    // Null is refused and takes no place, so the three positions keep the indexes 0 to 2.
    EXPECT_FALSE(product->addDesignElement(nullptr));

    // One position stands for each kind of shape, namely the first of its kind, so the second disc
    // is missing from the list.
    const auto byType = product->getDesignElementsByType(false);
    ASSERT_EQ(byType.size(), 2);
    EXPECT_EQ(byType[0], first);
    EXPECT_EQ(byType[1], cover);
    // With true the list holds copies with their margins set back to 0. The cover on the sheet
    // keeps its 400.
    const auto copies = product->getDesignElementsByType(true);
    EXPECT_NE(copies[1], cover);
    EXPECT_EQ(copies[1]->getTopMargin(), 0);
    EXPECT_EQ(cover->getTopMargin(), 400);

    // The index counts among positions of the same shape: the second disc is 1 and the cover is 0.
    // The catalogue's disc has the same shape but is no position of this product, so it is not
    // found.
    EXPECT_EQ(product->getIndexDesignElementByType(second.get()), 1);
    EXPECT_EQ(product->getIndexDesignElementByType(cover.get()), 0);
    EXPECT_EQ(product->getIndexDesignElementByType(disc.get()), LabelElement::kNotFound);
    // With true a copy without margins comes back, so 300 reads as 0; with false it is the
    // position itself.
    EXPECT_EQ(product->getDesignElementByIndex(2, true)->getLeftMargin(), 0);
    EXPECT_EQ(product->getDesignElementByIndex(2, false), second);
    EXPECT_FALSE(product->getDesignElementByIndex(3, false));
    EXPECT_FALSE(product->getDesignElementByIndex(-1, true));

    // Points in page coordinates find the last position under them; a
    // disc's hole is no part of it.
    EXPECT_EQ(product->getDesignElementByPoint(QPointF(310, 10 + kDisc / 2)), 2);
    // The point before, 310 across, lies on both discs and gives the later one. This one is the
    // second disc's centre, inside its hole and outside the first disc. The next, 5, 5, is in the
    // corner of the first disc's square but outside its circle.
    EXPECT_EQ(product->getDesignElementByPoint(QPointF(300 + kDisc / 2, 10 + kDisc / 2)), LabelElement::kNotFound);
    EXPECT_EQ(product->getDesignElementByPoint(QPointF(5, 5)), LabelElement::kNotFound);
    // The cover reaches from 0 to 100 across and from 400 to 450 down. A hit selects the position
    // as well as returning its index, and the call below adds to that selection.
    EXPECT_EQ(product->selectDesignElementByPoint(QPointF(50, 420)), 1);
    EXPECT_TRUE(product->selectDesignElement(2));
    EXPECT_FALSE(product->selectDesignElement(3));
    EXPECT_EQ(product->getSelectedDesignElementsCount(), 2);
    EXPECT_EQ(product->getSelectedIndexDesignElements(), (QList<qint64>{1, 2}));
    // With two positions selected, the one with the lower index is returned.
    EXPECT_EQ(product->get1SelectedDesignElement(), cover);
    product->unselectDesignElements();
    EXPECT_FALSE(product->get1SelectedDesignElement());

    // Identifier, printing state and bleeds reach every position.
    product->setID(QStringLiteral("Mine"));
    product->setPrinting(true);
    product->setPrintBleeds(3);
    for (const auto &position : product->getDesignElements()) {
        EXPECT_EQ(position->getMedia(), QStringLiteral("Mine"));
        EXPECT_TRUE(position->getPrinting());
        EXPECT_EQ(position->getPrintBleeds(), 3);
    }
}

TEST_F(LabelCatalogue, OversizedSheetsAndConcurrentFirstLoads)
{
    // No unload is needed after writing, since SetUp dropped the lists and nothing here has asked
    // for products yet.
    write(QStringLiteral("LabelElements.xml"),
          "<LabelElements><LabelElement><ID>Huge</ID><Labels><Label><ID>CDCover</ID><Rows>100000</Rows>"
          "<Columns>100000</Columns></Label></Labels></LabelElement>"
          "<LabelElement><ID>Negative</ID><Labels><Label><ID>CDCover</ID><Rows>-2</Rows>"
          "<Columns>-3</Columns></Label></Labels></LabelElement></LabelElements>");
    LogCapture log;
    QList<LabelElement::ConstPtr> seen[4];
    std::vector<std::thread> threads;
    // Each thread fills a list of its own, so the test needs no lock. The lists are read after all
    // threads have been joined.
    for (auto &list : seen)
        threads.emplace_back([&list] { list = LabelElement::getLabelElements(); });
    for (auto &thread : threads)
        thread.join();
    for (const auto &list : seen) {
        ASSERT_EQ(ids(list), (QStringList{"Huge", "Negative"}));
        // All four threads must see the same objects, so simultaneous first requests may not leave
        // them with separate catalogues.
        EXPECT_EQ(list.first().get(), seen[0].first().get());
    }
    // 100000 × 100000 would be ten thousand million positions, so the product keeps a single one.
    EXPECT_EQ(seen[0][0]->count(), 1);
    // Rows and columns have to be checked one by one, because -2 × -3 is 6 and would pass a check
    // of the product alone.
    EXPECT_EQ(seen[0][1]->count(), 1);
    // The message about the oversized sheet comes once, not once for each thread.
    EXPECT_EQ(log.messages().filter(QStringLiteral("Huge")).size(), 1);
}

// The program's own catalogues, loaded afresh for each test.
class LabelElementResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString resources = TestSupport::sourceDir() + QStringLiteral("/resources");
        if (!QFile::exists(resources + QStringLiteral("/LabelElements.xml")))
            GTEST_SKIP() << "no label-product catalogue in the resources";
        m_previous = qgetenv("TESSALY_RESOURCES");
        qputenv("TESSALY_RESOURCES", resources.toUtf8());
        unload();
    }
    void TearDown() override
    {
        unload();
        qputenv("TESSALY_RESOURCES", m_previous);
    }
    // The custom and recent lists are left alone, because the tests on this fixture only read the
    // catalogues.
    static void unload()
    {
        DesignElement::unloadDesignElements();
        PageFormat::unloadPageFormats();
        LabelElement::unloadLabelElements();
    }

private:
    QByteArray m_previous;
};

// Every product is a sound sheet.
TEST_F(LabelElementResources, EveryProductFitsItsPaperWithoutOverlaps)
{
    const auto products = LabelElement::getLabelElements();
    EXPECT_FALSE(products.isEmpty());
    QStringList seen;
    for (const auto &p : products) {
        SCOPED_TRACE(p->getID().toStdString());
        // A lookup by name returns one product, so a second one with the same identifier could not
        // be told apart there.
        EXPECT_FALSE(seen.contains(p->getID()));
        seen.append(p->getID());
        // Half a point of slack on each side absorbs rounding when millimetres and inches are
        // converted to points.
        const QRectF page = p->getPageFrame().adjusted(-0.5, -0.5, 0.5, 0.5);
        const auto positions = p->getDesignElements();
        for (qsizetype i = 0; i < positions.size(); ++i) {
            const auto &shape = positions.at(i);
            SCOPED_TRACE(i);
            // The loader keeps a position with an unknown shape and merely logs it, so a misspelt
            // shape name has to be caught here.
            EXPECT_TRUE(DesignElement::findDesignElementByID(shape->getID())) << shape->getID().toStdString();
            const QRectF frame = shape->getFrameT();
            EXPECT_TRUE(page.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                              << frame.height();
            // Comparing with the earlier positions alone covers each pair once.
            for (qsizetype j = 0; j < i; ++j) {
                const QRectF overlap = frame.intersected(positions.at(j)->getFrameT());
                // Labels may touch or overlap by less than half a point in one direction. Frames
                // are rectangles, so discs are judged by their bounding squares.
                EXPECT_TRUE(overlap.width() < 0.5 || overlap.height() < 0.5) << "overlaps position " << j;
            }
        }
    }
}

// Disc and hub diameters of the makers' templates, in millimetres.
TEST_F(LabelElementResources, DiscProductsHaveTheMakersDiameters)
{
    const struct {
        const char *product;
        qsizetype discs;
        double outer, hole;
    } rows[] = {
        {"Avery L7676 (A4)", 2, 117, 17.6},
        {"Avery J8676 (A4)", 2, 117, 17.6},
        {"Neato CLP-192328 (Letter)", 9, 76.2, 40.92},
    };
    // Shapes hold their sizes in points, so the diameters are divided by this factor: 331.65
    // points, for example, are 117 mm.
    constexpr double kPointsPerMillimetre = 72 / 25.4;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.product);
        const auto product = LabelElement::findLabelElementByName(QString::fromUtf8(row.product));
        ASSERT_TRUE(product);
        const auto positions = product->getDesignElements();
        ASSERT_EQ(positions.size(), row.discs);
        for (const auto &disc : positions) {
            // The tolerance is in millimetres; 0.05 mm is about 0.14 points.
            EXPECT_NEAR(disc->getOuterDiameter() / kPointsPerMillimetre, row.outer, 0.05);
            EXPECT_NEAR(disc->getInnerDiameter() / kPointsPerMillimetre, row.hole, 0.05);
        }
    }
}
