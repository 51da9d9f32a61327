/*
 * Checks how a text, colour or image given to the selected frames of one design item passes on to
 * other frames of the same text, bar or image type. The fixture builds three like items under one
 * CountingOwner. Each test then selects frames in an item, calls one of its ByType methods or
 * queries, and compares frames, mostly across the items. How far a change reaches hangs on a
 * preference in the shared DocPref object, so the fixture saves it before the first rebuild and
 * puts it back at the end. Tests that loop over cases rebuild the items for each one, because a
 * case leaves its changes behind.
 */
#include "AttributedString.h"
#include "CountingOwner.h"
#include "DesignItem.h"
#include "DocPref.h"
#include "ModifierFlags.h"
#include "TBarInfo.h"
#include "UndoManager.h"

#include <gtest/gtest.h>

namespace {
constexpr qint64 kMainTitle = 1;
constexpr qint64 kSubTitle = 2;

BaseFrame::Ptr makeFrame(qint32 kind, qint64 barcodeType = 0)
{
    // The shared pointer stays in a local because frameFromPathByType gets only the raw pointer,
    // so the path has to live until that call returns.
    const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(QRectF(0, 0, 100, 40));
    return BaseFrame::frameFromPathByType(path.get(), kind, barcodeType);
}

// One design item as a template makes it: on the Background layer a main
// title, a sub-title and a group holding a main title, on the third layer
// (hidden) another main title; then a barcode and two image frames of
// image type 1 and one of none. Text and bars are drawn without fill.
struct Item {
    DesignItem::Ptr item;
    BaseFrame::Ptr title, subTitle, groupedTitle, otherLayerTitle, barcode, image, image2, untypedImage;

    // The order is fixed: title, sub-title, grouped title, title of the other layer. The expected
    // lists in the tests rely on it. A frame without text counts as an empty string.
    QStringList texts() const
    {
        QStringList all;
        for (const BaseFrame::Ptr &frame : {title, subTitle, groupedTitle, otherLayerTitle})
            all << frame->getTextString().value_or(QString());
        return all;
    }
};

Item makeItem(CountingOwner &owner)
{
    Item it;
    it.item = owner.adopt(DesignItem::init());
    // The frames get their layer in add() before they join the item, so the item must not assign
    // one of its own on adding.
    it.item->setAssignLayerIDWhenAddFrame(false);
    const double background = it.item->getLayerByIndex(0)->getID();
    auto add = [&](const BaseFrame::Ptr &frame, double layer) {
        frame->setLayerID(layer);
        it.item->addFrame(frame);
        return frame;
    };
    auto text = [&](qint64 type, const QString &content) {
        BaseFrame::Ptr frame = makeFrame(BaseFrame::Text);
        frame->setTextType(type);
        frame->setTextString(content);
        frame->setFill(0);
        return frame;
    };
    it.title = add(text(kMainTitle, QStringLiteral("Title")), background);
    it.subTitle = add(text(kSubTitle, QStringLiteral("Sub")), background);
    // Not passed to add(): this title joins the item only through its group, which makes it the
    // one title that is not at top level.
    it.groupedTitle = text(kMainTitle, QStringLiteral("Grouped"));
    BaseFrame::Ptr group = makeFrame(BaseFrame::Group);
    group->addSubFrame(it.groupedTitle);
    add(group, background);
    it.otherLayerTitle = add(text(kMainTitle, QStringLiteral("Title")), it.item->getLayerByIndex(2)->getID());
    it.barcode = add(makeFrame(BaseFrame::Barcode, TBarInfo::Code128), background);
    it.barcode->setFill(0);
    it.image = add(makeFrame(BaseFrame::Rectangle), background);
    it.image2 = add(makeFrame(BaseFrame::Rectangle), background);
    it.untypedImage = add(makeFrame(BaseFrame::Rectangle), background);
    // untypedImage gets no image type, which makes it the counterpart to the two frames of type 1.
    it.image->setImageType(1);
    it.image2->setImageType(1);
    return it;
}

// Three design items of one document, the second with its main title pinned.
class ChangesByType : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before rebuild(), which overwrites the preference.
        m_savedScope = DocPref::getDocPref()->makeFrameChangesByTypeinAllDI();
        rebuild(true);
    }
    void TearDown() override
    {
        // The recorded actions go first, while the items they were made on still exist; rebuild()
        // keeps the same order.
        owner.undo.removeAllActions();
        DocPref::getDocPref()->setMakeFrameChangesByTypeinAllDI(m_savedScope);
    }
    // Fresh items, the scope preference set to allItems.
    void rebuild(bool allItems)
    {
        owner.undo.removeAllActions();
        owner.items.clear();
        items.clear();
        for (int i = 0; i < 3; ++i)
            items.append(makeItem(owner));
        items[1].title->setFramePinned(true);
        // Building and pinning may leave actions behind; dropping them gives each test an empty
        // undo history.
        owner.undo.removeAllActions();
        DocPref::getDocPref()->setMakeFrameChangesByTypeinAllDI(allItems);
    }

    CountingOwner owner;
    QList<Item> items;

private:
    bool m_savedScope = true;
};

// With all items in scope, item 1 ends as Title, Sub, Grouped, New: its pinned title is passed
// over, but the unpinned one on its hidden layer still changes. With the scope narrowed to item 0,
// both of its top-level titles change and the other items stay as they were. When the pinned title
// itself is selected it takes the new text, yet even the second title of its own item keeps the
// old one.
TEST_F(ChangesByType, newTitleReachesUnpinnedTopLevelTitlesOfTheScope)
{
    const QStringList untouched{"Title", "Sub", "Grouped", "Title"};
    const QStringList changed{"New", "Sub", "Grouped", "New"};
    struct Case {
        const char *name;
        bool allItems;
        int selectedItem; // its main title is selected (pinned in item 1)
        QList<QStringList> expected;
    } cases[] = {
        {"all items", true, 0, {changed, {"Title", "Sub", "Grouped", "New"}, changed}},
        {"this item", false, 0, {changed, untouched, untouched}},
        {"pinned selection passes nothing on", true, 1, {untouched, {"New", "Sub", "Grouped", "Title"}, untouched}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rebuild(c.allItems);
        DesignItem &item = *items[c.selectedItem].item;
        item.addSelectedFrame(items[c.selectedItem].title);
        item.changeSelectedTextByType(QStringLiteral("New"));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(items[i].texts(), c.expected[i]) << "item " << i;
        EXPECT_TRUE(item.isDirty());
    }
}

// The AttributedString argument picks the styled variant. Its change does not even reach the other
// main title of the same item, although the scope covers all items.
TEST_F(ChangesByType, styledTextStaysInTheSelectedFrames)
{
    items[0].item->addSelectedFrame(items[0].title);
    items[0].item->changeSelectedTextByType(AttributedString(QStringLiteral("Styled")));
    EXPECT_EQ(items[0].texts(), (QStringList{"Styled", "Sub", "Grouped", "Title"}));
    EXPECT_EQ(items[2].texts(), (QStringList{"Title", "Sub", "Grouped", "Title"}));
}

TEST_F(ChangesByType, oneUndoStepTakesTheChangeOutOfEveryItem)
{
    items[0].item->addSelectedFrame(items[0].title);
    // The history must be empty here, so that the canUndo() check after a single undo proves that
    // the change to all items was one step.
    owner.undo.removeAllActions();
    items[0].item->changeSelectedTextByType(QStringLiteral("New"));
    ASSERT_EQ(items[2].title->getTextString(), QStringLiteral("New"));

    owner.undo.undo();
    for (const Item &it : items)
        EXPECT_EQ(it.texts(), (QStringList{"Title", "Sub", "Grouped", "Title"}));
    EXPECT_FALSE(owner.undo.canUndo());
    owner.undo.redo();
    EXPECT_EQ(items[2].title->getTextString(), QStringLiteral("New"));
}

// Each case starts with fill 0 on text and bars. Shift by itself switches the fill on and colours
// it, leaving the text or bar colour alone. No keys, or Shift together with Control, colour the
// text or bars and leave the fill off.
TEST_F(ChangesByType, shiftAloneColoursTheFill)
{
    const MyColor red = MyColor::colorWithDeviceRed(1, 0, 0, 1);
    struct Case {
        const char *name;
        quint32 keys;
        bool fill;
    } cases[] = {
        {"no keys", 0, false},
        {"Shift", ModifierFlags::Shift, true},
        {"Shift and Control", ModifierFlags::Shift | ModifierFlags::Control, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rebuild(true);
        // The title and the barcode are selected together, and each of the two calls below is
        // checked on frames of its own kind in item 2.
        items[0].item->addSelectedFrames({items[0].title, items[0].barcode});
        items[0].item->changeSelectedTextColorByType(red, c.keys);
        items[0].item->changeSelectedBarcodeColorByType(red, c.keys);
        for (const BaseFrame::Ptr &frame : {items[0].title, items[2].title, items[2].barcode}) {
            EXPECT_EQ(frame->getFill1(), c.fill ? 1 : 0);
            EXPECT_EQ(frame->getFrameFillColor1() == red, c.fill);
        }
        for (const BaseFrame::Ptr &frame : {items[0].title, items[2].title})
            EXPECT_EQ(frame->textColor() == red, !c.fill);
        EXPECT_EQ(items[2].barcode->getBarcodeColor1() == red, !c.fill);
        // Frames of another role or pinned keep their colours.
        EXPECT_FALSE(items[2].subTitle->textColor() == red || items[1].title->textColor() == red);
        EXPECT_EQ(items[1].title->getFill1(), 0);
    }
}

TEST_F(ChangesByType, imageGoesToFramesOfTheImageTypeOnly)
{
    constexpr double kImage = 42;
    DesignItem &item = *items[0].item;
    // The frame that already shows the image keeps its size.
    items[2].image2->setImageID(kImage);
    const QRectF kept = items[2].image2->getFrameBounds();
    // One selected frame has image type 1 and the other has none, so a single call shows both what
    // is passed on and what stays put.
    item.addSelectedFrames({items[0].image, items[0].untypedImage});
    item.changeSelectedImageByType(kImage);

    EXPECT_EQ(items[0].image->getImageID1(), kImage);
    EXPECT_EQ(items[0].untypedImage->getImageID1(), kImage); // selected: takes it
    // Covers item 0 as well: its image2 was not selected and gets the image through its type, just
    // like those of the other items.
    for (const Item &it : items)
        EXPECT_EQ(it.image2->getImageID1(), kImage);
    EXPECT_EQ(items[2].image2->getFrameBounds(), kept);
    // Compared with the bounds kept in item 2, since all image frames start from the same 100 by
    // 40 rectangle.
    EXPECT_NE(items[1].image2->getFrameBounds(), kept); // takes the picture's proportions
    // Image type 0 is no role: an untyped frame passes nothing on.
    EXPECT_EQ(items[1].untypedImage->getImageID1(), 0);
}

// Text type 0 is a plain text frame of no role: what it is given stays in it.
TEST_F(ChangesByType, plainTextFramesShareNothing)
{
    const MyColor red = MyColor::colorWithDeviceRed(1, 0, 0, 1);
    QList<BaseFrame::Ptr> plain;
    for (const Item &it : items) {
        BaseFrame::Ptr frame = makeFrame(BaseFrame::Text);
        frame->setTextString(QStringLiteral("Own"));
        // Same layer as the typed titles, so the missing text type is what sets these frames
        // apart.
        frame->setLayerID(it.item->getLayerByIndex(0)->getID());
        it.item->addFrame(frame);
        plain.append(frame);
    }
    items[0].item->addSelectedFrame(plain[0]);
    items[0].item->changeSelectedTextByType(QStringLiteral("New"));
    // Without modifier keys the colour goes to the text, which is why textColor() is checked
    // below.
    items[0].item->changeSelectedTextColorByType(red, 0);

    EXPECT_EQ(plain[0]->getTextString(), QStringLiteral("New"));
    EXPECT_TRUE(plain[0]->textColor() == red);
    for (const BaseFrame::Ptr &frame : {plain[1], plain[2]}) {
        EXPECT_EQ(frame->getTextString(), QStringLiteral("Own"));
        EXPECT_FALSE(frame->textColor() == red);
    }
}

// The first title is emptied, and the answer is the text of the frame added last, not "Grouped" or
// "Title", which also stand in main title frames of this item.
TEST_F(ChangesByType, textOfATypeSkipsEmptyFrames)
{
    DesignItem &item = *items[0].item;
    items[0].title->setTextString(QString());
    BaseFrame::Ptr next = makeFrame(BaseFrame::Text);
    next->setTextType(kMainTitle);
    next->setTextString(QStringLiteral("Second"));
    item.addFrame(next);
    EXPECT_EQ(item.getTextStringByType(kMainTitle), QStringLiteral("Second"));
    // No frame has type 5. That gives no value at all, which callers can tell apart from an empty
    // text.
    EXPECT_EQ(item.getTextStringByType(5), std::nullopt);
}
} // namespace
