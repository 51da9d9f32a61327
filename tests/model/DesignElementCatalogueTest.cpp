/*
 * Exercises DesignElement from its name table and built-in disc through titles, comparison, XML
 * reading, catalogue lookups and menu to its property dictionary and copies. Tests that need a
 * catalogue install it through the fixture, with useCatalogue() or useProgramResources(), before
 * their first lookup. Single positions go through readPosition(), which parses a fragment and
 * hands its root to fromXMLNode(); with defParam set, the shape also takes values from the
 * catalogue entry of the same ID. Lengths are compared in points, whatever unit the XML gives.
 */
#include "DesignElementMenu.h"
#include "DesignElementOwner.h"
#include "ShapeCatalogueFixture.h"

#include <QDomDocument>
#include <QThread>

#include <atomic>

namespace {
// Points in a millimetre: 72 points to the inch, 25.4 mm to the inch, so 120 mm comes to about
// 340.16.
constexpr double kMm = 72.0 / 25.4;

// Returns the shape even when reading fails, so a test can look at what was still taken; the
// outcome goes to result if the caller passes one.
DesignElement::Ptr readPosition(const QByteArray &xml, bool defParam, qint64 directToDisc, bool *result = nullptr)
{
    QDomDocument document;
    EXPECT_TRUE(document.setContent(xml));
    auto shape = DesignElement::init();
    const bool ok = shape->fromXMLNode(document.documentElement(), defParam, directToDisc);
    if (result)
        *result = ok;
    return shape;
}
} // namespace

TEST(LabelTypeTable, NamesAndNumbersMapBothWays)
{
    // Names match by exact case: "cddisc" is unknown and gives -1, just like an empty name.
    const struct {
        const char *name;
        qint64 nid;
    } rows[] = {{"CDDisc", 0}, {"Label", 26}, {"None", 39}, {"DiscT@2", 25}, {"cddisc", -1}, {"", -1}};
    for (const auto &row : rows) {
        auto shape = DesignElement::init();
        shape->setID(QString::fromUtf8(row.name));
        EXPECT_EQ(shape->getNID(), row.nid) << row.name;
        // Only known numbers are mapped back, since -1 yields an empty string and not the name
        // that was asked for.
        if (row.nid >= 0) {
            EXPECT_EQ(DesignElement::getSID(row.nid), QString::fromUtf8(row.name));
        }
    }
    EXPECT_EQ(DesignElement::getSID(-1), QString());
    // 39 is a valid number and 40 is already out of range, so this and the -1 above test both ends
    // of the table.
    EXPECT_EQ(DesignElement::getSID(40), QString());
    EXPECT_EQ(DesignElement::designElements().size(), DesignElement::kLabelTypeCount);
}

TEST(DesignElementBuiltIn, DiscHasTheStandardSizesAndTitle)
{
    auto disc = DesignElement::initWithCD();
    EXPECT_NEAR(disc->getWidth(), 340.1575, 1e-3);
    EXPECT_NEAR(disc->getOuterDiameter(), 340.1575, 1e-3);
    // 37 mm in points, as the outer diameter is 120 mm.
    EXPECT_NEAR(disc->getInnerDiameter(), 104.8819, 1e-3);
    EXPECT_EQ(disc->getNID(), 0);
    EXPECT_EQ(disc->getPType(), 1);
    EXPECT_FALSE(disc->canVertical());
    EXPECT_EQ(disc->getTitle(), QStringLiteral("CD/DVD Label or Disc"));
    EXPECT_EQ(disc->getMenuTitle(), QStringLiteral("Label or Disc"));
    // -1 is the default printing mode: a copy and a dictionary without the key also end up with
    // it.
    EXPECT_EQ(disc->getPrintingMode(), -1);
}

TEST(DesignElementTitles, FirstOccurrencesOnly)
{
    auto shape = DesignElement::init();
    shape->setTitle(QStringLiteral("Booklet/Blu-Ray and /Blu-Ray"));
    // Only the first "/Blu-Ray" is cut out; the second stays in the title.
    EXPECT_EQ(shape->getTitle(), QStringLiteral("Booklet and /Blu-Ray"));
    shape->setTitle(QStringLiteral("? Label ?"));
    shape->setCategory(QStringLiteral("CD/DVD/Blu-Ray"));
    // The first question mark stands for the category and the second is left alone. getTitle()
    // also drops "/Blu-Ray" from the result, while getTitle2() keeps it.
    EXPECT_EQ(shape->getTitle(), QStringLiteral("CD/DVD Label ?"));
    EXPECT_EQ(shape->getTitle2(), QStringLiteral("CD/DVD/Blu-Ray Label ?"));
}

// The level runs from 6 for equal shapes down to 0. A changed left margin makes compare() fail but
// costs no level. The outer diameter, which also sets width and height, costs three, and the inner
// diameter and corner radius one each, so 1 is left for the matching ID until that changes too.
TEST(DesignElementCompare, LevelsCountEqualMeasures)
{
    auto a = DesignElement::initWithCD();
    auto b = a->copyWithZone();
    EXPECT_TRUE(a->compare(b.get()));
    EXPECT_EQ(a->compareLevel(b.get()), 6);
    b->setLeftMargin(3);
    EXPECT_FALSE(a->compare(b.get()));
    EXPECT_EQ(a->compareLevel(b.get()), 6);
    b->setOuterDiameter(1); // width, height and diameter at once
    b->setInnerDiameter(2);
    b->setCornerRadius(3);
    EXPECT_EQ(a->compareLevel(b.get()), 1);
    b->setID(QStringLiteral("CDCover"));
    EXPECT_EQ(a->compareLevel(b.get()), 0);
}

class DesignElementXml : public ShapeCatalogueFixture {};

TEST_F(DesignElementXml, DiameterBeforeOrAfterTheSize)
{
    // Without Width and Height the diameter supplies both: 118 mm is 334.49 points, and no margin
    // is left around the disc.
    auto alone = readPosition("<Label><ID>CDDisc</ID><Diameter>118 mm</Diameter></Label>", false, 0);
    EXPECT_NEAR(alone->getWidth(), 334.49, 0.01);
    EXPECT_NEAR(alone->getHeight(), 334.49, 0.01);
    EXPECT_NEAR(alone->getOuterDiameter(), 334.49, 0.01);
    EXPECT_EQ(alone->getOuterMargin(), 0);

    auto framed = readPosition("<Label><ID>CDDisc</ID><Width>120 mm</Width><Height>121 mm</Height>"
                               "<Diameter>118 mm</Diameter><Hole>41 mm</Hole></Label>",
                               false, 0);
    EXPECT_NEAR(framed->getWidth(), 120 * kMm, 0.01);
    EXPECT_NEAR(framed->getHeight(), 121 * kMm, 0.01);
    EXPECT_NEAR(framed->getOuterDiameter(), 334.49, 0.01);
    // Width and Height came before Diameter here, so the size stays 120 by 121 mm and the diameter
    // does not overwrite it. The outer and inner margins then become 5.
    EXPECT_EQ(framed->getOuterMargin(), 5);
    EXPECT_EQ(framed->getInnerMargin(), 5);
}

TEST_F(DesignElementXml, DirectToDiscOffsetsGiveTheCentre)
{
    // With directToDisc set, X and Y give the centre of the disc: 60 mm less half of the 120 mm
    // diameter leaves a margin of 0. Without it, as in the second shape, X is the left margin
    // itself, about 170.08 points.
    auto shape = readPosition("<Label><ID>CDDisc</ID><Diameter>120 mm</Diameter><X>60 mm</X><Y>60 mm</Y></Label>",
                              false, 1);
    EXPECT_NEAR(shape->getLeftMargin(), 0, 1e-3);
    EXPECT_NEAR(shape->getTopMargin(), 0, 1e-3);
    auto sheet = readPosition("<Label><ID>CDDisc</ID><Diameter>120 mm</Diameter><X>60 mm</X></Label>", false, 0);
    EXPECT_NEAR(sheet->getLeftMargin(), 60 * kMm, 1e-3);
}

TEST_F(DesignElementXml, ValuesTheReaderTakes)
{
    // Type serves as the ID here. An unreadable width becomes 0, "1 in" becomes 72 points, Hidden
    // counts as set for 2 as well, and " 3x" gives 3 columns because reading stops at the first
    // character that is not part of the number. An empty Icon gives a null one, and the unknown
    // element does no harm.
    auto shape = readPosition("<Label><Type>CDSpine</Type><Width>junk</Width><Height>1 in</Height>"
                              "<Vertical>1</Vertical><Hidden>2</Hidden><Cols> 3x</Cols><Rows>-2</Rows>"
                              "<HSpace>4 pt</HSpace><Icon></Icon><Media>M1</Media><Unknown>9</Unknown></Label>",
                              false, 0);
    EXPECT_EQ(shape->getID(), QStringLiteral("CDSpine"));
    EXPECT_EQ(shape->getWidth(), 0);
    EXPECT_FLOAT_EQ(shape->getHeight(), 72);
    EXPECT_TRUE(shape->canVertical());
    EXPECT_TRUE(shape->getVertical());
    EXPECT_TRUE(shape->isHidden());
    EXPECT_EQ(shape->getColumns(), 3);
    EXPECT_EQ(shape->getRows(), -2);
    EXPECT_FLOAT_EQ(shape->getHSpace(), 4);
    EXPECT_TRUE(shape->getIcon().isNull());
    EXPECT_EQ(shape->getMedia(), QStringLiteral("M1"));
    auto nameless = readPosition("<Label><Width>10</Width></Label>", false, 0);
    EXPECT_EQ(nameless->getNID(), -1);
}

// A catalogue's lengths keep to the bounds a document's shape is read
// within, so that a shape saved into a document reads back the same.
TEST_F(DesignElementXml, LengthsKeepToTheBoundsADocumentIsReadWithin)
{
    auto shape = readPosition("<Label><ID>Wide</ID><Width>22222222222222222222125 mm</Width><Height>-7 mm</Height>"
                              "<X>-1e30 pt</X><Y>3 in</Y><CornerRadius>1e12 pt</CornerRadius></Label>",
                              false, 0);
    // Lengths beyond the limit are cut to kMaxSide. The lower bound differs: a size stops at 0, so
    // -7 mm becomes 0, whereas a margin may go down to -kMaxSide.
    EXPECT_EQ(shape->getWidth(), DesignElement::kMaxSide);
    EXPECT_EQ(shape->getHeight(), 0);
    EXPECT_EQ(shape->getLeftMargin(), -DesignElement::kMaxSide);
    EXPECT_FLOAT_EQ(shape->getTopMargin(), 216);
    EXPECT_EQ(shape->getCornerRadius(), DesignElement::kMaxSide);
    // Goes through the property dictionary, the form a shape takes inside a document, and must
    // come back equal.
    const auto back = DesignElement::initWithProperties(shape->getProperties(), nullptr);
    ASSERT_TRUE(back);
    EXPECT_TRUE(shape->compare(back.get()));
}

TEST_F(DesignElementXml, CatalogueLookupsAndDuplicates)
{
    useCatalogue(labels("<Label><ID>CDCover</ID><Width>100</Width><Height>50</Height><Category>A/B</Category>"
                        "<Title>First</Title></Label>"
                        "<Other><ID>CDDisc</ID></Other>"
                        "<Label><ID>CDCover</ID><Width>200</Width><Height>50</Height><Category>A</Category>"
                        "<Title>? Second</Title></Label>"
                        "<Label><ID>CDSpine</ID><Width>10</Width><Hidden>1</Hidden><Category>Z</Category></Label>"
                        "<Label><ID>None</ID><Width>5</Width><Title>? Oval</Title></Label>"));
    // Five Label and Other children are written but only the Label ones count, so CDDisc inside
    // Other is not found further down.
    ASSERT_EQ(DesignElement::getDesignElements().size(), 4);
    EXPECT_EQ(DesignElement::findDesignElementByID(QStringLiteral("CDCover"))->getWidth(), 100);
    EXPECT_EQ(DesignElement::findDesignElementByNID(1)->getWidth(), 100);
    EXPECT_EQ(DesignElement::findDesignElementByNID(40), nullptr);
    EXPECT_EQ(DesignElement::findDesignElementCD(), nullptr);
    // The two lookups above return the first CDCover, of width 100, but filling a new shape by its
    // ID ends with the values of the later one, 200.
    EXPECT_EQ(DesignElement::initWithsid(QStringLiteral("CDCover"))->getWidth(), 200);

    // "A/B" puts a shape under both categories. Z is absent because its only shape is hidden.
    EXPECT_EQ(DesignElement::getCategories(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(DesignElement::getDesignElementsByCategory(QStringLiteral("A")).size(), 2);
    EXPECT_EQ(DesignElement::getDesignElementsByCategory(QStringLiteral("B")).size(), 1);
    EXPECT_EQ(DesignElement::getDesignElementsByCategory(QStringLiteral("Z")).size(), 0);
    // Asking for no category finds the one shape without a Category element.
    ASSERT_EQ(DesignElement::getDesignElementsByCategory(QString()).size(), 1);

    const DesignElementMenu menu = DesignElement::createDesignElementMenu();
    EXPECT_EQ(menu.title(), QStringLiteral("Contextual Menu"));
    // One submenu each for A and B, followed by the shape without a category as a plain entry.
    ASSERT_EQ(menu.items().size(), 3);
    EXPECT_EQ(menu.items().at(0).title, QStringLiteral("A"));
    ASSERT_TRUE(menu.items().at(0).submenu);
    // Menu titles drop the question mark instead of filling in the category: "? Second" shows as
    // "Second". The tag is the number of the label type, 1 for CDCover and 39 for None.
    EXPECT_EQ(menu.items().at(0).submenu->items().at(1).title, QStringLiteral("Second"));
    EXPECT_EQ(menu.items().at(0).submenu->items().at(1).tag, 1);
    EXPECT_EQ(menu.items().at(2).title, QStringLiteral("Oval"));
    EXPECT_EQ(menu.items().at(2).tag, 39);
}

TEST_F(DesignElementXml, MissingOrDamagedCatalogueStaysEmpty)
{
    // Null data is the case of a catalogue that cannot be loaded; the other one breaks off in the
    // middle of the XML.
    for (const QByteArray &data : {QByteArray(), QByteArray("<DesignElements><Label><ID>CDDisc</ID>")}) {
        useCatalogue(data);
        LogCapture log;
        EXPECT_TRUE(DesignElement::getDesignElements().isEmpty());
        // Asked again on purpose: the warning counted below must appear once, however often the
        // empty catalogue is used.
        EXPECT_TRUE(DesignElement::getDesignElements().isEmpty());
        EXPECT_EQ(DesignElement::findDesignElementByID(QStringLiteral("CDDisc")), nullptr);
        // An unknown ID still gives a shape, blank and never null here, and the miss shows up in
        // the log.
        auto shape = DesignElement::initWithsid(QStringLiteral("CDDisc"));
        EXPECT_TRUE(shape->getID().isEmpty());
        EXPECT_EQ(shape->getWidth(), 0);
        EXPECT_TRUE(log.contains(QStringLiteral("----initPredefinedParameters - NOT FOUND for: CDDisc")));
        if (data.isNull()) {
            EXPECT_EQ(log.messages().count(QStringLiteral("----Warning! Could not load DesignElements.xml file.\n")), 1);
        }
    }
}

TEST_F(DesignElementXml, TurnedPositionTakesTheCatalogueOrientation)
{
    useCatalogue(labels("<Label><ID>CDTrayInsert</ID><Width>150</Width><Height>100</Height>"
                        "<FoldLines><F><X>10</X></F></FoldLines></Label>"));
    // Inherited fold lines stay as they are.
    auto inherited = readPosition("<Label><ID>CDTrayInsert</ID><Width>100</Width><Height>150</Height></Label>", true, 0);
    // 100 by 150 is the catalogue's 150 by 100 turned round. The shape is therefore marked
    // vertical and keeps the width and height of the catalogue.
    EXPECT_TRUE(inherited->getVertical());
    EXPECT_EQ(inherited->getWidth(), 150);
    EXPECT_EQ(inherited->getHeight(), 100);
    ASSERT_EQ(inherited->getFoldLines().size(), 1);
    EXPECT_EQ(inherited->getFoldLines().at(0)->getType(), FoldLine::kVertical);
    // Fold lines of the position's own are given in its orientation.
    auto own = readPosition("<Label><ID>CDTrayInsert</ID><Width>100</Width><Height>150</Height>"
                            "<Folds><F><Y>10</Y></F></Folds></Label>",
                            true, 0);
    EXPECT_TRUE(own->getVertical());
    ASSERT_EQ(own->getFoldLines().size(), 1);
    // The position gave this fold by Y, a horizontal line in its own orientation. Turning the
    // shape into the catalogue's orientation turns the line as well.
    EXPECT_EQ(own->getFoldLines().at(0)->getType(), FoldLine::kVertical);
    // The same orientation as the catalogue stays unturned.
    auto plain = readPosition("<Label><ID>CDTrayInsert</ID><X>5</X></Label>", true, 0);
    // The position gives no size of its own, so it has the catalogue's and there is nothing to
    // turn.
    EXPECT_FALSE(plain->getVertical());
    EXPECT_EQ(plain->getLeftMargin(), 5);

    // Starts as true, so a false below can only come from the read.
    bool result = true;
    LogCapture log;
    auto unknown = readPosition("<Label><ID>Nothing</ID><Width>7</Width></Label>", true, 0, &result);
    EXPECT_FALSE(result);
    // A missing catalogue entry makes the read report failure, but the values given in the
    // position are still taken.
    EXPECT_EQ(unknown->getWidth(), 7);
}

TEST_F(DesignElementXml, CatalogueLoadsOnceForManyThreads)
{
    useProgramResources();
    std::atomic<int> sizes[8];
    QList<QThread *> threads;
    // All threads are created before one is started, so that their first lookups are likely to
    // overlap. Each writes only its own slot.
    for (int i = 0; i < 8; ++i) {
        threads.append(QThread::create([&sizes, i] {
            sizes[i] = int(DesignElement::getDesignElements().size());
            DesignElement::findDesignElementByID(QStringLiteral("CDDisc"));
        }));
    }
    for (QThread *thread : threads)
        thread->start();
    for (QThread *thread : threads) {
        // The threads write into the local array by reference, so each must have ended before its
        // object is deleted and the sizes are compared.
        thread->wait();
        delete thread;
    }
    for (const auto &size : sizes)
        EXPECT_EQ(size.load(), DesignElement::getDesignElements().size());
}

TEST_F(DesignElementXml, ProgramCatalogueHasEveryLabelType)
{
    useProgramResources();
    LogCapture log;
    for (qint64 nid = 0; nid < DesignElement::kLabelTypeCount; ++nid) {
        auto shape = DesignElement::findDesignElementByNID(nid);
        // An assertion and not an expectation, because the lines below use the pointer.
        ASSERT_TRUE(shape) << DesignElement::getSID(nid).toStdString();
        EXPECT_GT(shape->getWidth(), 0) << nid;
        EXPECT_GT(shape->getHeight(), 0) << nid;
        EXPECT_FALSE(shape->getTitle().isEmpty()) << nid;
        EXPECT_FALSE(shape->getIcon().isEmpty()) << nid;
    }
    // The lookups must not have logged a single message; if they did, the failure prints them.
    EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join(QLatin1Char(' ')).toStdString();
}

TEST(DesignElementProperties, RoundTripWithDefaultsOmitted)
{
    auto shape = DesignElement::initWithCD();
    shape->setPrintingMode(12.5);
    shape->setVerticalAttr(3);
    shape->setWrapMargin(true);
    auto line = FoldLine::init();
    line->setRelative(FoldLine::kVertical, -2, 10, true);
    shape->setFoldLines({line});
    const PlistDictionary dict = shape->getProperties();
    // Zero values are left out of the dictionary: the disc has no left margin or corner radius, so
    // neither key is written. Reading has to supply the same defaults for the round trip to hold.
    EXPECT_FALSE(dict.contains(QStringLiteral("LM")));
    EXPECT_FALSE(dict.contains(QStringLiteral("CR")));
    EXPECT_FALSE(dict.value(QStringLiteral("FL")).toArray().at(0).toDictionary().contains(QStringLiteral("ClassKey")));

    auto back = DesignElement::initWithProperties(dict);
    ASSERT_TRUE(back);
    EXPECT_TRUE(shape->compare(back.get()));
    EXPECT_EQ(back->getPrintingMode(), 12.5);
    EXPECT_EQ(back->getVerticalAttr(), 3);
    EXPECT_TRUE(back->getWrapMargin());
    EXPECT_EQ(back->getTitle(), shape->getTitle());
    ASSERT_EQ(back->getFoldLines().size(), 1);
    EXPECT_EQ(*back->getFoldLines().at(0), *line);

    // Values of the wrong kind are ignored one by one: a string as width, a number as ID and a
    // string as fold lines each leave the default. Only when the whole value is not a dictionary,
    // as in the last check, is there no shape at all.
    PlistDictionary wrong;
    wrong.insert(QStringLiteral("W"), PlistValue(QStringLiteral("12")));
    wrong.insert(QStringLiteral("sid"), PlistValue(3));
    wrong.insert(QStringLiteral("FL"), PlistValue(QStringLiteral("x")));
    auto defaults = DesignElement::initWithProperties(wrong);
    EXPECT_EQ(defaults->getWidth(), 0);
    EXPECT_TRUE(defaults->getID().isNull());
    EXPECT_TRUE(defaults->getFoldLines().isEmpty());
    EXPECT_EQ(defaults->getPrintingMode(), -1);
    EXPECT_EQ(DesignElement::initWithProperties(PlistValue(3)), nullptr);
}

TEST(DesignElementCopy, CopiesGeometryButNotOwnerOrState)
{
    struct Owner : DesignElementOwner {
        ShapeDocument *ownerDocument() override { return nullptr; }
    } owner;
    auto shape = DesignElement::initWithCD();
    shape->setParent(&owner);
    shape->select();
    shape->setPrintingMode(-2);
    auto line = FoldLine::init();
    line->setTwoPoint({0, 0}, {0, 10}, false);
    shape->setFoldLines({line});
    auto copy = shape->copyWithZone();
    // Equal although the printing modes differ, -2 against -1, so compare() does not look at that
    // value.
    EXPECT_TRUE(copy->compare(shape.get()));
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_FALSE(copy->isSelected());
    EXPECT_EQ(copy->getPrintingMode(), -1);
    ASSERT_EQ(copy->getFoldLines().size(), 1);
    // The copy must own its fold lines. Sharing them would let the height change below, made on
    // the copy, reach the line of the original.
    EXPECT_NE(copy->getFoldLines().at(0), line);
    copy->setHeight(20);
    EXPECT_EQ(line->getP2(), QPointF(0, 10));
}
