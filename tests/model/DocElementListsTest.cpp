/*
 * Checks how a document content manages its lists of label items and design items, and how layer
 * commands spread over the design items. Tests fill the content through the fixture, usually empty
 * the undo manager so that only the command in question can be undone, then compare order,
 * selection and object identity before and after undo. The layer tests also depend on a shared
 * preference, which their fixture resets on both sides of a test.
 */
#include "DocElementFixture.h"

#include "DocPref.h"

namespace {
// Reduces the label items to their product IDs in list order, so that a whole list can be compared
// at once.
QStringList labelIds(const DocElement &content)
{
    QStringList ids;
    for (const auto &item : content.getLabelItems())
        ids.append(item->getLabelElement()->getID());
    return ids;
}

class DocElementLists : public DocElementFixture {
protected:
    // The products differ only in their ID, which is how the tests tell the label items apart.
    void addLabels(const QStringList &ids)
    {
        for (const QString &id : ids) {
            auto product = fourDiscSheet();
            product->setID(id);
            content->addLabelElement(product.get());
        }
    }
};

TEST_F(DocElementLists, RemovingALabelItemGivesTheOneInItsPlaceAndUndoPutsItBack)
{
    struct Case {
        QStringList items;
        qint64 removed;
        QString next; // empty: none
    };
    // After B is removed, C has moved to index 1 and is returned. Removing C at the end leaves
    // nothing at index 2, so the new last item, B, is returned. An emptied list gives null.
    const QList<Case> cases = {
        {{"A", "B", "C"}, 2, "B"},
        {{"A", "B", "C"}, 1, "C"},
        {{"A"}, 0, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.removed);
        content->clearDocElement();
        addLabels(c.items);
        // Adding the labels may leave steps behind; without this an undo could go past the
        // removal.
        document.undo.removeAllActions();
        LabelItem *next = content->removeLabelItem(content->getLabelItemByIndex(c.removed));
        EXPECT_EQ(next ? next->getLabelElement()->getID() : QString(), c.next);
        QStringList without = c.items;
        without.removeAt(c.removed);
        EXPECT_EQ(labelIds(*content), without);
        EXPECT_EQ(document.undo.undoActionName(), QStringLiteral("Remove Label Element"));

        document.undo.undo();
        EXPECT_EQ(labelIds(*content), c.items);
        document.undo.redo();
        EXPECT_EQ(labelIds(*content), without);
        // A second undo after the redo shows that redoing registers its own way back.
        document.undo.undo();
        EXPECT_EQ(labelIds(*content), c.items);
    }
    EXPECT_FALSE(content->removeLabelItem(nullptr));
}

TEST_F(DocElementLists, UndoneRemovalsReturnToTheirIndexAfterOtherRemovals)
{
    QList<DesignItem *> items;
    for (const char *sid : {"CDDisc", "CDCover", "CDBooklet", "CDSpine"})
        items.append(addItem(QString::fromLatin1(sid)));
    document.undo.removeAllActions();
    content->removeDesignItem(items.at(1));
    // The spine was at index 3 but is at 2 by now, since the cover has gone. Undo runs backwards:
    // the spine returns to 2, then the cover to 1, which pushes the spine back to 3.
    content->removeDesignItem(items.at(3));
    EXPECT_EQ(content->getDesignItems().size(), 2);
    document.undo.undo();
    document.undo.undo();
    ASSERT_EQ(content->getDesignItems().size(), 4);
    // Pointers are compared, so the same objects have to come back, not equal copies.
    for (qsizetype i = 0; i < items.size(); ++i)
        EXPECT_EQ(content->getDesignItemByIndex(i), items.at(i));
    EXPECT_EQ(items.at(1)->getParent(), content.get());
}

TEST_F(DocElementLists, SelectionMovesWithoutWrappingRound)
{
    addLabels({"A", "B"});
    DesignItem *disc = addItem(QStringLiteral("CDDisc"));
    DesignItem *cover = addItem(QStringLiteral("CDCover"));
    document.undo.removeAllActions();

    // With no label item selected there is no next one; the call doesn't start at the first.
    EXPECT_FALSE(content->setSelectedNextLabelItem());
    content->setSelectedLabelItemByIndex(0);
    EXPECT_FALSE(content->setSelectedPrevLabelItem());
    EXPECT_EQ(content->setSelectedNextLabelItem(), content->getLabelItemByIndex(1));

    content->setSelectedDesignItem(cover);
    EXPECT_FALSE(content->setSelectedNextDesignItem());
    EXPECT_EQ(content->setSelectedPrevDesignItem(), disc);
    // This is the item selected before the current one, not the neighbour in the list.
    EXPECT_EQ(content->getPrevSelectedDesignItem(), cover);
    // Emptied so that the request found below can only come from the undo.
    document.controls.clear();
    document.undo.undo();
    EXPECT_EQ(content->getSelectedDesignItem(), cover);
    EXPECT_TRUE(document.controls.contains(DocElementProtocol::kDesignItemSelected));
}

TEST_F(DocElementLists, PrintingModeChoosesTheDesignItemOfAPosition)
{
    DesignItem *first = addItem(QStringLiteral("CDDisc"));
    DesignItem *cover = addItem(QStringLiteral("CDCover"));
    DesignItem *second = addItem(QStringLiteral("CDDisc"));
    auto sheet = fourDiscSheet();
    const auto positions = sheet->getDesignElements();
    ASSERT_EQ(positions.size(), 5);

    // By default the positions of a type take the items of that type in turn.
    const QList<DesignItem *> expected = {first, second, first, second};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(content->getDesignItemByPrintingMode(sheet.get(), positions.at(i).get()), expected.at(i)) << i;
    EXPECT_EQ(content->getDesignItemByPrintingMode(sheet.get(), positions.at(4).get()), cover);

    const LabelElement *noSheet = nullptr;
    // Without a sheet the position has no place in a sequence, so the first item of its type is
    // used, though position 3 got the second above.
    EXPECT_EQ(content->getDesignItemByPrintingMode(noSheet, positions.at(3).get()), first);
    auto elsewhere = fourDiscSheet();
    // The position has a matching type but belongs to another sheet, so nothing is found.
    EXPECT_FALSE(content->getDesignItemByPrintingMode(sheet.get(), elsewhere->getDesignElements().at(0).get()));

    struct Case {
        const char *name;
        double mode;
        DesignItem *result;
    };
    // Read before the removal, to be assigned afterwards as the ID of an item that is no longer
    // there.
    const double deletedId = second->getID();
    content->removeDesignItem(second);
    // A mode is either one of the special constants or the ID of a design item. An assigned item
    // is taken as it is: the cover is accepted for a disc position. An ID that no longer exists
    // gives null instead of falling back to the default.
    const QList<Case> cases = {
        {"removed from printing", DesignElement::kPrintsNothing, nullptr},
        {"assigned", cover->getID(), cover},
        {"assigned to a deleted item", deletedId, nullptr},
        {"default after the deletion", DesignElement::kDefaultPrinting, first},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        positions.at(1)->setPrintingMode(c.mode);
        EXPECT_EQ(content->getDesignItemByPrintingMode(sheet.get(), positions.at(1).get()), c.result);
    }

    const QString disc = QStringLiteral("CDDisc");
    EXPECT_FALSE(content->getDesignItemByTypeIndex(disc, 101));
    EXPECT_FALSE(content->getDesignItemByTypeIndex(disc, -1));
    // One disc is left, so any accepted index wraps round to it. 100 is the last index accepted,
    // and 101 is refused before any wrapping.
    EXPECT_EQ(content->getDesignItemByTypeIndex(disc, 100), first);
    EXPECT_FALSE(content->getDesignItemByTypeIndex(QStringLiteral("DVDCover"), 0));
}

TEST_F(DocElementLists, OrderFromButtonPositionsEndsAtAGap)
{
    DesignItem *a = addItem(QStringLiteral("CDDisc"));
    DesignItem *b = addItem(QStringLiteral("CDCover"));
    DesignItem *c = addItem(QStringLiteral("CDBooklet"));
    DesignItem *d = addItem(QStringLiteral("CDSpine"));
    auto place = [](DesignItem *item, double x) {
        item->getBtn()->setFrameOrigin(QPointF(x, 0));
        item->getBtn()->setFrameSize(QSizeF(50, 20));
    };
    // Row: c, a, then a gap of 40 points, then d and b.
    place(c, 0);
    place(a, 55);
    place(d, 145);
    place(b, 200);
    content->designItemsOrderChanged();
    // Only c and a take their order from the buttons. Beyond the gap the items keep their earlier
    // order, so b stays before d although d's button is further left.
    const QList<DesignItem *> order = {c, a, b, d};
    for (qsizetype i = 0; i < order.size(); ++i)
        EXPECT_EQ(content->getDesignItemByIndex(i), order.at(i)) << i;
    document.undo.undo();
    EXPECT_EQ(content->getDesignItemByIndex(0), a);
}

TEST_F(DocElementLists, TypeFilterKeepsTheNamedDesignItemsAndTheirLabelItems)
{
    addItem(QStringLiteral("CDDisc"));
    addItem(QStringLiteral("CDCover"));
    // This product holds discs and a cover. One remaining type is enough to keep its label item,
    // while the product with only a cover goes.
    addLabels({"Discs"});
    auto covers = LabelElement::init();
    covers->setID(QStringLiteral("Covers"));
    covers->addDesignElementByID(QStringLiteral("CDCover"), QPointF());
    content->addLabelElement(covers.get());

    content->applyDesignItemsFilter({QStringLiteral("CDDisc")});
    ASSERT_EQ(content->getDesignItems().size(), 1);
    EXPECT_EQ(content->getDesignItemByIndex(0)->getDesignElement()->getID(), QStringLiteral("CDDisc"));
    EXPECT_EQ(labelIds(*content), QStringList({"Discs"}));
    // An empty filter names no type and so keeps nothing; it does not mean "no filtering".
    content->applyDesignItemsFilter({});
    EXPECT_TRUE(content->getDesignItems().isEmpty());
    EXPECT_TRUE(content->getLabelItems().isEmpty());
}

TEST_F(DocElementLists, LabelItemOfTheSelectedDesignItem)
{
    addLabels({"A", "B"});
    DesignItem *disc = addItem(QStringLiteral("CDDisc"));
    // Both products have disc positions, and the first in the list is returned.
    EXPECT_EQ(content->getLabelItemBySelectedDesignItem(), content->getLabelItemByIndex(0));
    content->setSelectedDesignItem(disc);
    EXPECT_EQ(content->getLabelItemByMedia(QStringLiteral("B"), std::nullopt), content->getLabelItemByIndex(1));
    // Product B has no DVD cover. The ID alone still finds it, so a type that doesn't match is no
    // reason to return null.
    EXPECT_EQ(content->getLabelItemByMedia(QStringLiteral("B"), QStringLiteral("DVDCover")),
              content->getLabelItemByIndex(1));
    EXPECT_FALSE(content->getLabelItemByMedia(QStringLiteral("C"), std::nullopt));
}

// ---- layers of the whole document

class DocElementLayers : public DocElementFixture {
protected:
    void SetUp() override
    {
        // The base creates the content, so it has to run before any item is added.
        DocElementFixture::SetUp();
        DocPref::resetForTesting();
        disc = addItem(QStringLiteral("CDDisc"));
        cover = addItem(QStringLiteral("CDCover"));
        // The disc is selected explicitly because the tests take it as the item that single-item
        // commands act on.
        content->setSelectedDesignItem(disc);
        document.undo.removeAllActions();
    }
    void TearDown() override
    {
        DocPref::resetForTesting();
        DocElementFixture::TearDown();
    }

    DesignItem *disc = nullptr;
    DesignItem *cover = nullptr;
};

TEST_F(DocElementLayers, LayerOperationsReachEveryDesignItemOrTheSelectedOne)
{
    for (const bool all : {true, false}) {
        SCOPED_TRACE(all);
        DocPref::getDocPref()->setLayerOperationMakeForAllDI(all);
        // With the preference off only the selected disc follows, and the cover stays at layer 0.
        content->setSelectedLayerByIndex(2);
        EXPECT_EQ(disc->getSelectedLayerIndex(), 2);
        EXPECT_EQ(cover->getSelectedLayerIndex(), all ? 2 : 0);
        // The arrow keys stop above the Background layer.
        content->setSelectedLayerByIndex(1);
        content->setSelectedPrevLayer();
        // Layer 0 is the Background, so the previous layer from 1 is not taken and the selection
        // stays.
        EXPECT_EQ(disc->getSelectedLayerIndex(), 1);
        content->setSelectedNextLayer();
        EXPECT_EQ(content->getSelectedLayerIndex(), 2);
        // The first pass leaves the cover on a higher layer. Without this the second pass could
        // not find it at 0.
        cover->setSelectedLayerByIndex(0);
    }
}

TEST_F(DocElementLayers, RemovingLayersIsOneUndoStepAndKeepsTheBackground)
{
    const qint64 count = disc->getLayersArrayCount();
    content->setSelectedLayerByIndex(2);
    document.undo.removeAllActions();
    content->removeSelectedLayer();
    EXPECT_EQ(disc->getLayersArrayCount(), count - 1);
    EXPECT_EQ(cover->getLayersArrayCount(), count - 1);
    document.undo.undo();
    EXPECT_EQ(disc->getLayersArrayCount(), count);
    EXPECT_EQ(cover->getLayersArrayCount(), count);
    // One undo restored the layer in both items and nothing is left to undo, so the removal was a
    // single step.
    EXPECT_FALSE(document.undo.canUndo());

    // Background and layer 2 visible.
    for (qint64 i = 1; i < count; ++i)
        content->setLayerVisibleByIndex(i, i == 2);
    document.undo.removeAllActions();
    content->removeVisibleLayers();
    for (DesignItem *item : {disc, cover}) {
        // Stops the test before layer 0 is read from an item that has lost all its layers.
        ASSERT_GE(item->getLayersArrayCount(), 1);
        EXPECT_EQ(item->getLayerByIndex(0)->getName(), QStringLiteral("Background"));
        EXPECT_EQ(item->getLayersArrayCount(), count - 1);
    }
    document.undo.undo();
    EXPECT_EQ(disc->getLayersArrayCount(), count);
    EXPECT_EQ(cover->getLayersArrayCount(), count);
    EXPECT_FALSE(document.undo.canUndo());

    // With the Background selected the command removes nothing.
    content->setSelectedLayerByIndex(0);
    content->removeSelectedLayer();
    EXPECT_EQ(disc->getLayersArrayCount(), count);
}
} // namespace
