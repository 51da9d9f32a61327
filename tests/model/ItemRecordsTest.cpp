/*
 * Checks the small records kept inside a saved document (layers, label items, zoom state and
 * guides) and the alignment lines of the grid. Many tests build a dictionary by hand, read a
 * record from it with initWithProperties, write it with getProperties and read it again, so reader
 * and writer are tested against one another. Missing or wrongly typed entries are fed in too, to
 * pin the defaults the readers fall back to. The zoom tests share one static display provider,
 * which their fixture resets. The grid test paints into an image in memory and counts the pixels
 * touched.
 */
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "Grid.h"
#include "Guide.h"
#include "GuideAttr.h"
#include "LabelElement.h"
#include "LabelItem.h"
#include "LayerItem.h"
#include "ZoomFactor.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
PlistDictionary dict(std::initializer_list<std::pair<QString, PlistValue>> entries)
{
    PlistDictionary result;
    for (const auto &[key, value] : entries)
        result.insert(key, value);
    return result;
}

// Records are read back from a stored dictionary; nothing that is not one
// gives a record.
TEST(ItemRecords, nonDictionariesGiveNoRecord)
{
    // A string is a valid plist value but no dictionary, so the readers answer null. An empty
    // dictionary is different: it does give a record, filled with defaults, as the Guide test
    // shows.
    const PlistValue text(QStringLiteral("LI"));
    EXPECT_EQ(LayerItem::initWithProperties(text), nullptr);
    EXPECT_EQ(LabelItem::initWithProperties(text), nullptr);
    EXPECT_EQ(ZoomFactor::initWithProperties(text), nullptr);
    EXPECT_EQ(GuideAttr::initWithProperties(text), nullptr);
    EXPECT_EQ(Guide::initWithProperties(text), nullptr);
}

TEST(LayerItem, roundTripsAndReadsMissingFlagsAsOff)
{
    // BV is the integer 1 while BS and BE are booleans; both forms must read as on.
    auto layer = LayerItem::initWithProperties(PlistValue(dict({{"ID", PlistValue::real(42.5)},
                                                                 {"NM", PlistValue(QStringLiteral("Text"))},
                                                                 {"BS", PlistValue(true)},
                                                                 {"BV", PlistValue::integer(1)},
                                                                 {"BE", PlistValue(true)}})));
    ASSERT_TRUE(layer);
    // The checks run on the second record, so an entry lost either in writing or in reading shows
    // up.
    auto copy = LayerItem::initWithProperties(PlistValue(layer->getProperties()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getID(), 42.5);
    EXPECT_EQ(copy->getName(), QStringLiteral("Text"));
    EXPECT_TRUE(copy->isSelected());
    EXPECT_TRUE(copy->isVisible());
    EXPECT_TRUE(copy->getBtn()->isEditable());

    // Flags that are missing or not numbers are off; a name that is not a
    // string is no name; no "ID" gives identifier 0.
    auto bare = LayerItem::initWithProperties(
        PlistValue(dict({{"NM", PlistValue::integer(3)}, {"BV", PlistValue(QStringLiteral("YES"))}})));
    // BE is read through the button below, so a record without usable flags must still have one.
    ASSERT_TRUE(bare && bare->getBtn());
    EXPECT_EQ(bare->getID(), 0);
    EXPECT_TRUE(bare->getName().isNull());
    EXPECT_FALSE(bare->isSelected());
    EXPECT_FALSE(bare->isVisible());
    EXPECT_FALSE(bare->getBtn()->isEditable());
    // The number given as NM was not accepted as a name, and it must not come back when the record
    // is written.
    EXPECT_FALSE(bare->getProperties().contains("NM"));
    EXPECT_EQ(bare->getArrayIndex(), LayerItem::kNoIndex);
}

TEST(LayerItem, withoutButtonIsSelectedAndNotVisible)
{
    // A layer constructed directly differs from the bare one read above: its identifier is not 0,
    // it counts as selected, and setName has no effect on it.
    LayerItem layer;
    EXPECT_NE(layer.getID(), 0);
    EXPECT_TRUE(layer.isSelected());
    EXPECT_FALSE(layer.isVisible());
    layer.setName(QStringLiteral("ignored"));
    EXPECT_TRUE(layer.getName().isNull());
}

TEST(LabelItem, keepsItsOwnCopyOfTheProduct)
{
    auto product = LabelElement::initA4();
    product->setID(QStringLiteral("Sheet"));
    LabelItem item;
    item.setLabelElement(product.get());
    ASSERT_NE(item.getLabelElement(), nullptr);
    // The item holds another object than the one passed in, and that object's parent is the item.
    // The caller still owns its own product.
    EXPECT_NE(item.getLabelElement(), product.get());
    EXPECT_EQ(item.getLabelElement()->getParent(), &item);
    // The item has no parent yet, so the way from product to document ends at the item and gives
    // null.
    EXPECT_EQ(item.getLabelElement()->ownerDocument(), nullptr);
    EXPECT_EQ(item.getArrayIndex(), LabelItem::kNoIndex);
    item.setLabelElement(nullptr);
    EXPECT_EQ(item.getLabelElement(), nullptr);
}

// The document content a label position prints in is the label item's.
TEST(LabelItem, productReachesTheDocumentThroughTheLabelItem)
{
    struct Document : ShapeDocument {
        PrintedDesignItem *getDesignItemByPrintingMode(DesignElementOwner *, const DesignElement *) override
        {
            return nullptr;
        }
    } document;
    auto product = LabelElement::initA4();
    product->addDesignElement(DesignElement::initWithCD());
    // The document is declared first and so destroyed last, which keeps the item's parent pointer
    // valid for as long as the item lives.
    auto item = std::make_unique<LabelItem>();
    item->setParent(&document);
    item->setLabelElement(product.get());
    LabelElement *copy = item->getLabelElement();
    // The original product was never given a parent. Both lookups can reach the document only
    // through the copy: from the position to the copied product, to the item and on to its parent.
    EXPECT_EQ(copy->ownerDocument(), &document);
    ASSERT_EQ(copy->count(), 1);
    EXPECT_EQ(copy->getDesignElements()[0]->getParentDocElement(), &document);
}

TEST(LabelItem, readsProductAndNameAndHasNoSavedPosition)
{
    auto product = LabelElement::initA4();
    product->setID(QStringLiteral("Sheet"));
    auto item = LabelItem::initWithProperties(PlistValue(
        dict({{"LE", PlistValue(product->getProperties())}, {"NM", PlistValue(QStringLiteral("Front"))}})));
    ASSERT_TRUE(item && item->getLabelElement() && item->getBtn());
    EXPECT_EQ(item->getLabelElement()->getID(), QStringLiteral("Sheet"));
    EXPECT_EQ(item->getLabelElement()->getParent(), item.get());
    EXPECT_EQ(item->getBtn()->title(), QStringLiteral("Front"));
    EXPECT_EQ(item->getBtnState(), 0);
    // Index 0 would put an undone removal in front of the list.
    EXPECT_EQ(item->getArrayIndex(), LabelItem::kNoIndex);

    auto again = LabelItem::initWithProperties(PlistValue(item->getProperties()));
    ASSERT_TRUE(again && again->getLabelElement() && again->getBtn());
    EXPECT_EQ(again->getBtn()->title(), QStringLiteral("Front"));

    auto unnamed = LabelItem::initWithProperties(PlistValue(dict({{"NM", PlistValue::integer(1)}})));
    // The record is made although neither entry is usable. Without a button isSelected answers
    // false here, while the directly built LayerItem above answers true.
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(unnamed->getBtn(), nullptr);
    EXPECT_EQ(unnamed->getLabelElement(), nullptr);
    EXPECT_FALSE(unnamed->isSelected());
}

// The provider is static, so a display set by one test would stay in force for the tests after it.
// TearDown therefore passes null, also when a test has failed.
class ZoomFactorTest : public ::testing::Test {
protected:
    void TearDown() override { ZoomFactor::setDisplayProvider(nullptr); }
    static void useDisplay(QSize pixels, QSizeF millimetres)
    {
        // Both sizes are captured by value, because the provider is called after this function has
        // returned.
        ZoomFactor::setDisplayProvider([=] { return std::optional(ZoomFactor::Display{pixels, millimetres}); });
    }
};

TEST_F(ZoomFactorTest, coefficientFromTheDisplay)
{
    useDisplay(QSize(1440, 900), QSizeF(286, 179));
    ZoomFactor zoom;
    // Across, 1440 / 286 × 25.4 / 72 is about 1.7762; down, 900 / 179 × 25.4 / 72 is about 1.7737.
    // The expected 1.7750 lies midway between the two.
    EXPECT_NEAR(zoom.coeff(), 1.7750, 0.00005);
    EXPECT_NEAR(zoom.zoomCoeff(), 1.7750, 0.00005);
    zoom.setMode(ZoomFactor::kFitWidth);
    EXPECT_EQ(zoom.zoomCoeff(), 1.0f);

    // A display without a physical size gives a finite coefficient.
    const struct {
        QSize pixels;
        QSizeF millimetres;
        float expected;
    } cases[] = {
        {QSize(1440, 900), QSizeF(0, 0), 1.0f},
        {QSize(1440, 900), QSizeF(286, 0), float(1440 / 286.0 * 25.4 / 72)},
        {QSize(0, 0), QSizeF(286, 179), 1.0f},
        {QSize(1440, 900), QSizeF(-1, std::numeric_limits<double>::quiet_NaN()), 1.0f},
    };
    // An axis without a usable size is left out: with height 0 the width alone gives about 1.7762.
    // With no pixels, or with a negative and a NaN size, nothing is left to divide and the result
    // is 1.
    for (const auto &c : cases)
        EXPECT_FLOAT_EQ(ZoomFactor::coefficientFor({c.pixels, c.millimetres}), c.expected) << c.millimetres.width();

    ZoomFactor::setDisplayProvider([] { return std::optional<ZoomFactor::Display>(); });
    EXPECT_EQ(ZoomFactor().coeff(), 1.0f);
}

TEST_F(ZoomFactorTest, settersClampAndKeepThePreviousState)
{
    ZoomFactor zoom;
    zoom.setMode(ZoomFactor::kFitLabel);
    zoom.setZoom(10);
    // 10 is cut to the upper limit 8. Setting a factor by hand also leaves the fit mode, and the
    // earlier factor and mode stay available as the previous state.
    EXPECT_EQ(zoom.zoom(), 8.0f);
    EXPECT_EQ(zoom.prevZoom(), 1.0f);
    EXPECT_EQ(zoom.mode(), ZoomFactor::kFree);
    EXPECT_EQ(zoom.prevMode(), ZoomFactor::kFitLabel);
    zoom.setZoom(1);
    zoom.incrZoom(-1);
    // Going down from 1 stops at the lower limit 0.25, and the previous factor is the 1 set just
    // before.
    EXPECT_EQ(zoom.zoom(), 0.25f);
    EXPECT_EQ(zoom.prevZoom(), 1.0f);
    zoom.setMode(7);
    // The unknown mode 7 is ignored, and so is the NaN factor below; neither changes the current
    // state.
    EXPECT_EQ(zoom.mode(), ZoomFactor::kFree);
    zoom.setFitZoom(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(zoom.zoom(), 0.25f);
}

TEST_F(ZoomFactorTest, readsStoredValuesWithoutClamping)
{
    useDisplay(QSize(1440, 900), QSizeF(286, 179));
    ZoomFactor stored;
    stored.setMode(ZoomFactor::kFitHeight);
    // setZoom would switch the mode to free, so the factor is set with setFitZoom, which leaves
    // kFitHeight in place.
    stored.setFitZoom(3);
    auto copy = ZoomFactor::initWithProperties(PlistValue(stored.getProperties()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->zoom(), 3.0f);
    EXPECT_EQ(copy->mode(), ZoomFactor::kFitHeight);
    EXPECT_EQ(copy->prevZoom(), 1.0f);
    EXPECT_NEAR(copy->coeff(), 1.7750, 0.00005);

    const struct {
        PlistValue zo;
        float expected;
    } cases[] = {
        {PlistValue::real(20), 20.0f},
        {PlistValue::real(12.5), 12.5f},
        {PlistValue(QStringLiteral("2")), 1.0f},
        {PlistValue::real(0), 1.0f},
        {PlistValue::real(-3), 1.0f},
        {PlistValue::real(std::numeric_limits<double>::infinity()), 1.0f},
    };
    // The reader takes 20 as it stands, beyond the setter's limit of 8, but replaces text, zero,
    // negative and infinite factors by 1. It also keeps mode 9, whereas setMode ignored 7.
    for (const auto &c : cases) {
        auto zoom = ZoomFactor::initWithProperties(PlistValue(dict({{"ZO", c.zo}, {"ZM", PlistValue::integer(9)}})));
        ASSERT_TRUE(zoom);
        EXPECT_EQ(zoom->zoom(), c.expected) << c.zo.toReal();
        EXPECT_EQ(zoom->mode(), 9);
    }
    auto zoom = ZoomFactor::initWithProperties(PlistValue(dict({{"ZO", PlistValue::real(20)}})));
    // Passing the stored factor through the setter applies the limit, so 20 becomes 8.
    zoom->setZoom(zoom->zoom());
    EXPECT_EQ(zoom->zoom(), 8.0f);
}

TEST(Guide, roundTripsItsGuides)
{
    auto guides = Guide::initWithProperties(PlistValue(dict({})));
    ASSERT_TRUE(guides);
    EXPECT_TRUE(guides->getGuideLines().isEmpty());

    // The text "1" is no number and so gives no type, and the missing position reads as not
    // placed.
    auto untyped = GuideAttr::initWithProperties(PlistValue(dict({{"GT", PlistValue(QStringLiteral("1"))}})));
    ASSERT_TRUE(untyped);
    EXPECT_EQ(untyped->type(), GuideAttr::kNone);
    EXPECT_EQ(untyped->pos(), GuideAttr::kNotPlaced);

    GuideAttr locked(GuideAttr::kVertical, 12.5f);
    locked.setLocked(true);
    PlistArray lines{PlistValue(locked.getProperties()), PlistValue(GuideAttr(GuideAttr::kHorizontal).getProperties())};
    auto read = Guide::initWithProperties(
        PlistValue(dict({{"GD", PlistValue(lines)}, {"GS", PlistValue(true)}, {"GL", PlistValue::integer(0)}})));
    ASSERT_TRUE(read);
    auto again = Guide::initWithProperties(PlistValue(read->getProperties()));
    ASSERT_TRUE(again);
    ASSERT_EQ(again->getGuideLines().size(), 2);
    // Reading creates new guides, so they are compared by value and not by pointer.
    EXPECT_EQ(*again->getGuideLines()[0], locked);
    EXPECT_EQ(*again->getGuideLines()[1], GuideAttr(GuideAttr::kHorizontal));
    // GS was given as true and comes back as the hide flag; GL was the integer 0 and comes back as
    // the lock flag, off.
    EXPECT_TRUE(again->hideAllGuides());
    EXPECT_FALSE(again->lockAllGuides());
    EXPECT_EQ(again->getSelectedGuide(), nullptr);
}

// Each armed alignment line is drawn by the next drawing only.
TEST(Grid, drawsArmedLinesOnce)
{
    // The grid is taken by reference because drawing changes it: the armed lines are used up.
    const auto render = [](Grid &grid) {
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        GraphicsContext context(&painter, true);
        // drawGrid is handed no painter, so the context has to be made current before the call.
        GraphicsContextScope scope(&context);
        grid.drawGrid(1);
        painter.end();
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                painted += qAlpha(image.pixel(x, y)) > 0;
        return painted;
    };
    Grid grid;
    EXPECT_EQ(render(grid), 0);
    grid.setPosX(10, 0, 40);
    grid.setPosY(20, 0, 40);
    EXPECT_TRUE(grid.isXArmed() && grid.isYArmed());
    // 20 is a loose bound for an image 40 pixels wide, so the test does not depend on the exact
    // look of the lines.
    EXPECT_GT(render(grid), 20);
    EXPECT_FALSE(grid.isXArmed() || grid.isYArmed());
    EXPECT_EQ(render(grid), 0);
}
} // namespace
