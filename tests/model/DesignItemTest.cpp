/*
 * Checks the parts of a DesignItem around its frames: reading and writing its properties, dirty
 * flags, undo groups, layers, and the services it gets from its owner. An item from
 * DesignItem::init has no owner, so tests that need undo, refresh flags, pictures or sibling items
 * first pass it to CountingOwner::adopt and then look at the owner's fields. itemWithFrames puts
 * frames in by way of the property dictionary, so those tests also pass through the reader. The
 * document preferences are shared between tests, and a test that changes them holds a PrefGuard.
 * Undo checks often empty the stack after the set-up, so that one undo stands for the command
 * under test.
 */
#include "CountingOwner.h"
#include "DesignItem.h"
#include "DesignItemOwner.h"
#include "DocPref.h"
#include "Guide.h"
#include "ImageCache.h"
#include "ListButtonFactory.h"
#include "UndoManager.h"
#include "ZoomFactor.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {
QStringList layerNames(const DesignItem &item)
{
    QStringList names;
    for (const LayerItem::Ptr &layer : item.getLayersArray())
        names << layer->getName();
    return names;
}

// Position i in the result is layer i, with the Background first, so one list comparison covers
// the state of the whole item.
QList<bool> layerVisibility(const DesignItem &item)
{
    QList<bool> visible;
    for (const LayerItem::Ptr &layer : item.getLayersArray())
        visible << layer->isVisible();
    return visible;
}

// The frame is tied to its layer by ID, not by index, so callers look the ID up in the item the
// frame is meant for.
BaseFrame::Ptr rectangle(double layerId, double x)
{
    const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(QRectF(x, 0, 10, 10));
    BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), BaseFrame::Rectangle, 0);
    frame->setLayerID(layerId);
    return frame;
}

// A new design item read back with one rectangle on each of the layers at
// the given indexes, in that z-order.
DesignItem::Ptr itemWithFrames(const QList<qint64> &layerIndexes, PlistDictionary *filter = nullptr)
{
    // This first item just supplies layers and a dictionary. The frames are never added to it and
    // reach the returned item through the reader.
    DesignItem::Ptr item = DesignItem::init();
    QList<BaseFrame::Ptr> frames;
    // The x position follows the number of frames so far, so the indexes {0, 2} give rectangles at
    // x 0 and x 20.
    for (qint64 index : layerIndexes)
        frames << rectangle(item->getLayerByIndex(index)->getID(), 20.0 * frames.size());
    PlistDictionary dict = item->getProperties();
    dict.insert(QStringLiteral("FA"), PlistValue(Properties::arrayToProperties(frames, QStringLiteral("BaseFrame"))));
    // Works because layers keep their IDs when read back. The frames carry the IDs of the first
    // item's layers and still match.
    return DesignItem::initWithProperties(PlistValue(dict), filter);
}

// Keeps a preference as it was for the test's lifetime.
class PrefGuard {
public:
    // Saves the values as a dictionary, since the preference object itself is the shared one that
    // the test goes on to change.
    PrefGuard() : m_saved(DocPref::getDocPref()->getProperties()) {}
    // Runs at the end of the scope, so the settings come back even when a failed ASSERT leaves the
    // test early.
    ~PrefGuard()
    {
        auto pref = DocPref::getDocPref();
        // Turns the saved dictionary into a separate preference object, from which the old values
        // can be read with the usual getters.
        auto saved = DocPref::initWithProperties(PlistValue(m_saved));
        // Just these three settings are put back. A test that changes another one needs it added
        // here, or the change leaks into later tests.
        pref->setSelectedLayerMakeVisible(saved->selectedLayerMakeVisible());
        pref->setNewlayerWithSelectedFrame(saved->newlayerWithSelectedFrame());
        pref->setLayerOperationMakeForAllDI(saved->layerOperationMakeForAllDI());
    }

private:
    PlistDictionary m_saved;
};

// ---- Persistence ------------------------------------------------------------------------------

TEST(DesignItemProperties, roundTripKeepsStatesAndPointsAtSinglePrecision)
{
    DesignItem::Ptr item = itemWithFrames({0, 2});
    // Neither 10.3 nor 20.7 has an exact binary form, so storing them as float changes their
    // double value and the checks can tell the precision.
    item->setRulerZerro(QPointF(10.3, 20.7));
    item->setScrollPosition(QPointF(-4.25, 7.1));
    item->setLayerVisibleState(1);
    item->setLayerMaskState(1);
    item->setViewMaskState(2);
    // An item read without a usable margin gets 1, so a 0 that comes back shows that the value was
    // really written and read.
    item->setViewOutlineMargin(0);
    item->setDelete(true);
    item->setBtn(ListButtonFactory::creatOnlyTextClosedButton(QStringLiteral("Disc")));
    item->setSelected(true);
    item->setDirty(true);

    const PlistDictionary dict = item->getProperties();
    EXPECT_TRUE(item->isDirty()) << "writing must not mark the item clean";
    // The stored number is the float nearest 10.3 widened to double, which differs from the double
    // 10.3.
    EXPECT_EQ(dict.value("ZX").toReal(), double(10.3f));
    EXPECT_EQ(dict.value("BS"), PlistValue(true));
    EXPECT_EQ(dict.value("SD"), PlistValue(true));

    DesignItem::Ptr copy = DesignItem::initWithProperties(PlistValue(dict));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getID(), item->getID());
    EXPECT_EQ(copy->getRulerZerro(), QPointF(10.3f, 20.7f));
    // Guards against coordinates being cut down to whole numbers on the way.
    EXPECT_NE(copy->getRulerZerro(), QPointF(10, 20));
    EXPECT_EQ(copy->getScrollPosition(), QPointF(-4.25f, 7.1f));
    EXPECT_EQ(copy->getLayerVisibleState(), 1);
    EXPECT_EQ(copy->getLayerMaskState(), 1);
    EXPECT_EQ(copy->getViewMaskState(), 2);
    EXPECT_EQ(copy->getViewOutlineMargin(), 0);
    EXPECT_TRUE(copy->isDelete());
    EXPECT_TRUE(copy->isSelected());
    // The source was dirty when written, but an item just read has no changes of its own.
    EXPECT_FALSE(copy->isDirty());
    EXPECT_EQ(layerNames(*copy), layerNames(*item));
    EXPECT_EQ(copy->getFramesArrayCount(), 2);
    // Writing the copy again gives an equal dictionary, which also covers the keys not checked one
    // by one above.
    EXPECT_EQ(copy->getProperties(), dict);

    // Every part has the item as its parent after reading.
    EXPECT_EQ(copy->getSelectedFrame()->getParent(), copy.get());
    // The selection frame is part of the item too and must have its type and parent after reading,
    // as list frames have their parent.
    EXPECT_EQ(copy->getSelectedFrame()->getFrameType(), BaseFrame::Selection);
    for (const BaseFrame::Ptr &frame : copy->getFramesArray())
        EXPECT_EQ(frame->getParent(), copy.get());
    for (const LayerItem::Ptr &layer : copy->getLayersArray())
        EXPECT_EQ(layer->getParent(), copy.get());
}

TEST(DesignItemProperties, readingRelinksTextChains)
{
    DesignItem::Ptr item = DesignItem::init();
    const double layer = item->getLayerByIndex(0)->getID();
    QList<BaseFrame::Ptr> frames;
    for (double x : {0.0, 200.0}) {
        const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(QRectF(x, 0, 100, 40));
        frames << BaseFrame::frameFromPathByType(path.get(), BaseFrame::Text, 0);
        frames.last()->setLayerID(layer);
    }
    // Repeating five characters 100 times gives 500 characters of text for the chain to carry.
    frames[0]->setTextString(QString(QStringLiteral("word ")).repeated(100));
    // Links the second frame to the text view of the first. This link is what has to survive the
    // trip through the dictionary.
    frames[1]->setTextLink(frames[0]->getTextView(), true);
    PlistDictionary dict = item->getProperties();
    dict.insert(QStringLiteral("FA"), PlistValue(Properties::arrayToProperties(frames, QStringLiteral("BaseFrame"))));

    DesignItem::Ptr copy = DesignItem::initWithProperties(PlistValue(dict));
    ASSERT_EQ(copy->getFramesArrayCount(), 2);
    const BaseFrame::Ptr head = copy->getFramesArray().at(0);
    const BaseFrame::Ptr follower = copy->getFramesArray().at(1);
    // Checked before the comparison, because two null storages would be equal as well.
    ASSERT_TRUE(head->textStorage());
    // Linked frames share one text storage, so the second must point to the storage of the first
    // and not to a copy of its text.
    EXPECT_EQ(follower->textStorage(), head->textStorage());
    // Relinking must leave the second frame at the top level, and the selection frame must hold
    // nothing afterwards.
    EXPECT_EQ(follower->getParentFrame(), nullptr);
    EXPECT_FALSE(copy->getSelectedFrame()->hasSubFrames());
}

TEST(DesignItemProperties, plainItemWritesNoOptionalKeysAndBadInputGivesDefaults)
{
    const PlistDictionary dict = DesignItem::init()->getProperties();
    // These keys are left out while they hold nothing special, whereas the keys in the next loop
    // are written for a plain item too.
    for (const char *key : {"DN", "DE", "BS", "SD"})
        EXPECT_FALSE(dict.contains(QString::fromLatin1(key))) << key;
    for (const char *key : {"00", "ID", "FA", "LI", "ZF", "GU", "ZX", "ZY", "OX", "OY", "LV", "LM", "OM", "VM"})
        EXPECT_TRUE(dict.contains(QString::fromLatin1(key))) << key;

    // A value that is not a dictionary gives no item at all. A dictionary with entries of the
    // wrong type, as below, still gives one.
    EXPECT_EQ(DesignItem::initWithProperties(PlistValue(QStringLiteral("DI"))), nullptr);
    PlistDictionary bad;
    bad.insert("LI", PlistValue(QStringLiteral("layers")));
    bad.insert("FA", PlistValue::integer(3));
    bad.insert("OM", PlistValue(QStringLiteral("1")));
    DesignItem::Ptr item = DesignItem::initWithProperties(PlistValue(bad));
    ASSERT_TRUE(item);
    // Unreadable layers leave the list empty. The four default layers belong to init and are not
    // filled in here.
    EXPECT_EQ(item->getLayersArrayCount(), 0);
    EXPECT_EQ(item->getFramesArrayCount(), 0);
    EXPECT_EQ(item->getViewOutlineMargin(), 1);
    EXPECT_FALSE(item->isSelected());
    // The dictionary has no entry for either of these, so the reader must create them, and the
    // guide must get the item as its parent.
    EXPECT_TRUE(item->getZoomFactor() && item->getGuide());
    EXPECT_EQ(item->getGuide()->getParent(), item.get());
}

TEST(DesignItemProperties, layerIndexFilterKeepsFramesOfThoseLayers)
{
    PlistDictionary filter;
    filter.insert("layer_indexes", PlistValue(PlistArray{PlistValue::integer(0), PlistValue::integer(1)}));
    // Of the frames on layers 0, 1, 2, 3 and 1, those at positions 0, 1 and 4 remain, in their old
    // order.
    DesignItem::Ptr item = itemWithFrames({0, 1, 2, 3, 1}, &filter);
    ASSERT_TRUE(item);
    QList<double> layers;
    for (const BaseFrame::Ptr &frame : item->getFramesArray())
        layers << frame->getLayerID();
    const double first = item->getLayerByIndex(0)->getID();
    const double second = item->getLayerByIndex(1)->getID();
    EXPECT_EQ(layers, (QList<double>{first, second, second}));
    // The filter is also an output: the reader adds the IDs of the layers that the indexes stand
    // for.
    EXPECT_EQ(filter.value("layer_ids"),
              PlistValue(PlistArray{PlistValue::real(first), PlistValue::real(second)}));
}

// ---- Dirty brackets --------------------------------------------------------------------------

TEST(DesignItemDirty, bracketsKeepTheFlagsOfTheOutermostOpening)
{
    // The depth is the number of saveDirty calls before the first restoreDirty, and dirtyBefore is
    // the state that must come through.
    struct Case {
        const char *name;
        int depth;
        bool dirtyBefore;
    };
    for (const Case &c : {Case{"one bracket, clean", 1, false}, Case{"one bracket, dirty", 1, true},
                          Case{"two nested brackets", 2, false}}) {
        SCOPED_TRACE(c.name);
        DesignItem::Ptr item = DesignItem::init();
        item->setDirty(c.dirtyBefore);
        // Both preview flags start clean, so a mark that leaks out of the bracket shows at the
        // end.
        item->setPreviewImageDirty(false, 0);
        item->setPreviewImageDirty(false, 1);
        for (int i = 0; i < c.depth; ++i)
            item->saveDirty();
        // Tries to set the opposite of the starting state, so the case that starts dirty tests
        // clearing and the others test marking.
        item->setDirty(!c.dirtyBefore);
        item->setLayerMaskState(1); // marks both previews and the item
        // The flag already reads as before while the bracket is open. Changes are held off, not
        // just put right at the end.
        EXPECT_EQ(item->isDirty(), c.dirtyBefore);
        // Runs once for depth 2 and not at all for depth 1, which leaves the outermost bracket for
        // the call after the loop.
        for (int i = c.depth; i > 1; --i) {
            item->restoreDirty();
            item->setDirty(!c.dirtyBefore);
            EXPECT_EQ(item->isDirty(), c.dirtyBefore) << "an inner bracket restores nothing";
        }
        // Closing the outermost bracket brings back the item's flag and both preview flags as they
        // were at the first saveDirty.
        item->restoreDirty();
        EXPECT_EQ(item->isDirty(), c.dirtyBefore);
        EXPECT_FALSE(item->getPreviewImageDirty(0));
        EXPECT_FALSE(item->getPreviewImageDirty(1));
        item->setDirty(!c.dirtyBefore);
        EXPECT_EQ(item->isDirty(), !c.dirtyBefore) << "closed brackets let changes through";
    }
}

TEST(DesignItemDirty, rotationMarksOnlyARealChange)
{
    DesignItem::Ptr item = DesignItem::init();
    DesignElement::Ptr shape = DesignElement::init();
    shape->setVerticalAttr(1);
    item->setDesignElement(*shape);
    // Clears a mark that setting the element may have left, so the next checks see the rotation
    // calls alone.
    item->setDirty(false);
    // The state is 0 already, so setting it again is no change and must not ask the user to save.
    item->setRotateStateDesignElement(0);
    EXPECT_FALSE(item->isDirty());
    item->setRotateStateDesignElement(1);
    EXPECT_TRUE(item->isDirty());
    EXPECT_EQ(item->getRotateStateDesignElement(), 1);
    // From state 1 the automatic rotation goes back to 0 for this element.
    item->autoRotateDesignElement();
    EXPECT_EQ(item->getRotateStateDesignElement(), 0);
}

// ---- Undo groups -------------------------------------------------------------------------------

TEST(DesignItemUndo, nestedGroupsFormOneStep)
{
    CountingOwner owner;
    DesignItem::Ptr item = owner.adopt(DesignItem::init());
    // Opens three levels and changes the layer at each, ending on layer 3 with three changes
    // recorded.
    for (int i = 0; i < 3; ++i) {
        item->beginUndoGroup();
        item->setSelectedLayerByIndex(i + 1);
    }
    // The undo manager sees one group. The item counts the deeper levels itself and passes on just
    // the outermost begin and end.
    EXPECT_EQ(owner.undo.groupingLevel(), 1);
    for (int i = 0; i < 3; ++i)
        item->endUndoGroup(false);
    EXPECT_EQ(owner.undo.groupingLevel(), 0);
    EXPECT_EQ(item->undoGroupDepth(), 0);
    ASSERT_TRUE(owner.undo.canUndo());
    // One undo goes from layer 3 straight to layer 0, so the three changes lie in the same step.
    owner.undo.undo();
    EXPECT_EQ(item->getSelectedLayerIndex(), 0);
    EXPECT_FALSE(owner.undo.canUndo());

    // A forced end closes the group at depth 3 and resets the depth; a
    // stray end never leaves it negative.
    for (int i = 0; i < 3; ++i)
        item->beginUndoGroup();
    item->endUndoGroup(true);
    // One forced end is enough to close the group at depth 3, which suits leaving an operation
    // early without counting the levels.
    EXPECT_EQ(owner.undo.groupingLevel(), 0);
    EXPECT_EQ(item->undoGroupDepth(), 0);
    item->endUndoGroup(false);
    // A negative depth would make the next begin look like an inner one, and its group would never
    // open.
    EXPECT_EQ(item->undoGroupDepth(), 0);
    EXPECT_EQ(owner.undo.groupingLevel(), 0);
}

TEST(DesignItemUndo, unnamedGroupsStayAndEmptyGroupsLeaveEarlierStepsAlone)
{
    CountingOwner owner;
    DesignItem::Ptr item = owner.adopt(DesignItem::init());
    // Serves as both the undo target and the visible state: 0 is the start, 1 the value after the
    // first change, and 2 the value after the second.
    int value = 0;

    // An unnamed step from elsewhere, then an empty group of the item.
    owner.undo.registerUndoWithTarget(&value, [&value] { value = 0; });
    value = 1;
    item->beginUndoGroup();
    item->endUndoGroup(false);
    // If closing an empty group undid the latest step on the stack, that would be the earlier one
    // and value would be 0.
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(owner.undo.canUndo());

    // A group with a change that nothing named.
    item->beginUndoGroup();
    owner.undo.registerUndoWithTarget(&value, [&value] { value = 1; });
    value = 2;
    item->endUndoGroup(false);
    // Having no name does not make a group empty. The change stays in place and can be undone.
    EXPECT_EQ(value, 2);
    // Takes back the second group alone, from 2 to 1. The first step would set 0 and stays on the
    // stack.
    owner.undo.undo();
    EXPECT_EQ(value, 1);
}

TEST(DesignItemUndo, emptyUndoNamesAStepThatSurvivesUndoAndRedo)
{
    CountingOwner owner;
    DesignItem::Ptr item = owner.adopt(DesignItem::init());
    // Registers a step that has a name but no change of its own. It must register itself again on
    // undo and on redo, or the name is lost after one use.
    item->emptyUndo(QStringLiteral("Change Layout"));
    EXPECT_EQ(owner.undo.undoActionName(), QStringLiteral("Change Layout"));
    owner.undo.undo();
    EXPECT_EQ(owner.undo.redoActionName(), QStringLiteral("Change Layout"));
    owner.undo.redo();
    EXPECT_TRUE(owner.undo.canUndo());

    // An item without an owner has no undo manager to talk to, so these calls must pass without
    // one while the depth is still counted.
    DesignItem::Ptr orphan = DesignItem::init();
    orphan->emptyUndo(QStringLiteral("Change Layout"));
    orphan->beginUndoGroup();
    EXPECT_EQ(orphan->undoGroupDepth(), 1);
    orphan->endUndoGroup(false);
    EXPECT_EQ(orphan->undoGroupDepth(), 0);
}

// ---- Layers ------------------------------------------------------------------------------------

TEST(DesignItemLayers, newItemHasTheDefaultLayers)
{
    DesignItem::Ptr item = DesignItem::init();
    EXPECT_EQ(layerNames(*item), (QStringList{"Background", "Layer1", "Layer2", "Layer3"}));
    // A new item shows the Background alone, so other layers have to be made visible by the tests
    // that need them.
    EXPECT_EQ(layerVisibility(*item), (QList<bool>{true, false, false, false}));
    EXPECT_EQ(item->getSelectedLayerIndex(), 0);
    EXPECT_EQ(item->getUnits(), QStringLiteral("Inch"));
    EXPECT_EQ(item->getLayoutName(), QStringLiteral("DEFAULT"));
    const OnlyTextEditButtonState *background = item->getLayerByIndex(0)->getBtn();
    EXPECT_EQ(background->image(), QStringLiteral("off_backBtnL"));
    EXPECT_EQ(background->alternateImage(), QStringLiteral("on_backBtnL"));
    // The Background cannot be renamed or dragged, unlike the ordinary layers, whose buttons are
    // editable.
    EXPECT_FALSE(background->isEditable());
    EXPECT_FALSE(background->isDraggable());
    EXPECT_TRUE(item->getLayerByIndex(1)->getBtn()->isEditable());
    EXPECT_EQ(item->getSelectedFrame()->getFrameType(), BaseFrame::Selection);
    EXPECT_EQ(item->getSelectedFrame()->getParent(), item.get());
}

TEST(DesignItemLayers, selectingFollowsTheVisibilityRules)
{
    PrefGuard guard;
    // Combines the preference and the item's own visible state. The list gives the layers shown
    // after the change of selection.
    struct Case {
        const char *name;
        bool makeVisible;
        qint64 visibleState;
        QList<bool> visibility; // after selecting layer 2 from layer 1
    };
    // Before the change, layers 0 and 1 are visible. Layer 2 then stays hidden, joins them by
    // preference, or replaces layer 1 in the exclusive state. The Background stays visible in the
    // three cases.
    for (const Case &c : {Case{"hidden stays hidden", false, 0, {true, true, false, false}},
                          Case{"preference shows it", true, 0, {true, true, true, false}},
                          Case{"exclusive state", false, 1, {true, false, true, false}}}) {
        SCOPED_TRACE(c.name);
        DocPref::getDocPref()->setSelectedLayerMakeVisible(c.makeVisible);
        CountingOwner owner;
        DesignItem::Ptr item = owner.adopt(DesignItem::init());
        item->setLayerVisibleByIndex(1, true);
        item->selectLayerByIndex(1);
        item->setLayerVisibleState(c.visibleState);
        // Setting up has already asked for refreshes, so the flags are cleared to see what the
        // next call requests.
        owner.controls = 0;
        EXPECT_EQ(item->setSelectedLayerByIndex(2), item->getLayerByIndex(2));
        EXPECT_EQ(layerVisibility(*item), c.visibility);
        EXPECT_EQ(item->getLastSelectedLayerID(), item->getLayerByIndex(2)->getID());
        EXPECT_TRUE(owner.controls & DesignItem::kRefreshLayerSelected);
        // Layer 1 was selected before the step, so undo returns there and not to the Background.
        owner.undo.undo();
        EXPECT_EQ(item->getSelectedLayerIndex(), 1);
        EXPECT_EQ(owner.undo.redoActionName(), QStringLiteral("Change Layer"));
        // The item has four layers, so index 9 is out of range and gives null.
        EXPECT_EQ(item->setSelectedLayerByIndex(9), nullptr);
    }
}

TEST(DesignItemLayers, addingANamedLayerCopiesTheSelectionInOneStep)
{
    PrefGuard guard;
    DocPref::getDocPref()->setNewlayerWithSelectedFrame(true);
    CountingOwner owner;
    // Two frames lie on layer 1 and one on layer 2. Just the first two are selected, so two copies
    // are expected.
    DesignItem::Ptr item = owner.adopt(itemWithFrames({1, 1, 2}));
    item->selectLayerByIndex(1);
    item->addSelectedFrames({item->getFramesArray().at(0), item->getFramesArray().at(1)});
    owner.undo.removeAllActions();

    LayerItem *layer = item->addSelectedLayerName2(QStringLiteral("Copies"), true);
    ASSERT_TRUE(layer);
    EXPECT_EQ(item->getSelectedLayer(), layer);
    // The new layer comes after the four default ones, at index 4, and becomes the selected layer.
    EXPECT_EQ(item->getLayerIndexByID(layer->getID()), 4);
    const QList<BaseFrame::Ptr> copies = item->getLayerFrames(layer->getID());
    ASSERT_EQ(copies.size(), 2);
    // The copies get IDs of their own, so a lookup by ID cannot confuse them with their sources.
    EXPECT_NE(copies.at(0)->getID(), item->getFramesArray().at(0)->getID());
    EXPECT_EQ(copies.at(0)->getParent(), item.get());
    EXPECT_EQ(owner.undo.undoActionName(), QStringLiteral("Add Layer"));
    EXPECT_EQ(owner.depth, 0);

    // This single undo has to remove the layer and both copies and return the selection to layer
    // 1.
    owner.undo.undo();
    EXPECT_FALSE(owner.undo.canUndo()) << "one step";
    EXPECT_EQ(item->getLayersArrayCount(), 4);
    EXPECT_EQ(item->getFramesArrayCount(), 3);
    EXPECT_EQ(item->getSelectedLayerIndex(), 1) << "the selection before the step";
}

TEST(DesignItemLayers, removingTheSelectedLayerUndoesToItsIndexSelectionAndFrames)
{
    CountingOwner owner;
    DesignItem::Ptr item = owner.adopt(itemWithFrames({0, 2, 1, 2}));
    // Holds the frames themselves, so the comparison after undo checks both their identity and
    // their z-order.
    const QList<BaseFrame::Ptr> before = item->getFramesArray();
    item->setSelectedLayerByIndex(2);
    const double removedId = item->getSelectedLayerID();
    owner.undo.removeAllActions();

    item->removeSelectedLayer();
    EXPECT_EQ(layerNames(*item), (QStringList{"Background", "Layer1", "Layer3"}));
    // The selection moves to the layer before the removed one, from index 2 to index 1.
    EXPECT_EQ(item->getSelectedLayerIndex(), 1);
    // Of the frames on layers 0, 2, 1 and 2, the two on layer 2 go with their layer.
    EXPECT_EQ(item->getFramesArrayCount(), 2);
    EXPECT_EQ(owner.undo.undoActionName(), QStringLiteral("Remove Layer"));

    owner.undo.undo();
    EXPECT_EQ(item->getLayerIndexByID(removedId), 2);
    EXPECT_EQ(item->getSelectedLayerID(), removedId);
    // The returned frames belong at positions 1 and 3, between the others. Putting them at the end
    // would change what covers what.
    EXPECT_EQ(item->getFramesArray(), before);
    // The saved index is cleared once undo has used it, so an old position cannot be taken for a
    // current one later.
    EXPECT_EQ(item->getLayerByID(removedId)->getArrayIndex(), LayerItem::kNoIndex);

    // Removing layer 1 hands the selection to the Background layer.
    item->setSelectedLayerByIndex(1);
    item->removeSelectedLayer();
    EXPECT_EQ(item->getSelectedLayerIndex(), 0);
}

// Redo repeats a layer's removal or addition, and undo after redo takes it
// back again.
TEST(DesignItemLayers, redoRepeatsAddingAndRemovingALayer)
{
    CountingOwner owner;
    DesignItem::Ptr item = owner.adopt(itemWithFrames({0, 2, 1, 2}));
    item->setSelectedLayerByIndex(2);
    owner.undo.removeAllActions();

    item->removeSelectedLayer();
    const QStringList removed = layerNames(*item);
    owner.undo.undo();
    const QStringList all = layerNames(*item);
    ASSERT_EQ(all.size(), 4);
    // Redo must remove the layer's frames again and not just the layer, which the count of 2
    // checks.
    owner.undo.redo();
    EXPECT_EQ(layerNames(*item), removed);
    EXPECT_EQ(item->getFramesArrayCount(), 2);
    owner.undo.undo();
    EXPECT_EQ(layerNames(*item), all);
    EXPECT_EQ(item->getFramesArrayCount(), 4);

    LayerItem *added = item->addSelectedLayerName2(QStringLiteral("Extra"), true);
    ASSERT_TRUE(added);
    owner.undo.undo();
    EXPECT_EQ(layerNames(*item), all);
    owner.undo.redo();
    EXPECT_EQ(layerNames(*item), all + QStringList{"Extra"});
    // The undo after a redo shows that redo registered a fresh undo step of its own.
    owner.undo.undo();
    EXPECT_EQ(layerNames(*item), all);
}

TEST(DesignItemLayers, backgroundLayerRules)
{
    CountingOwner owner;
    DesignItem::Ptr item = owner.adopt(DesignItem::init());

    // Without a layer used before, leaving the Background selects layer 1.
    EXPECT_EQ(item->unselectBackgroundLayer(), item->getLayerByIndex(1)->getID());
    EXPECT_EQ(item->getSelectedLayerIndex(), 1);

    // Makes layer 3 the last one used, so leaving the Background below returns to it instead of
    // falling back to layer 1.
    item->setSelectedLayerByIndex(3);
    EXPECT_EQ(item->selectBackgroundLayer(false), item->getLayerByIndex(0)->getID());
    EXPECT_TRUE(item->isSelectedBackgroundLayer());
    EXPECT_EQ(item->unselectBackgroundLayer(), item->getLayerByIndex(3)->getID());

    // With true, the Background is the one visible layer afterwards.
    item->selectBackgroundLayer(true);
    EXPECT_EQ(layerVisibility(*item), (QList<bool>{true, false, false, false}));

    item->setSelectedLayerByIndex(1);
    // Goes from layer 1 to layer 0. The second call stays at 0, neither wrapping round to the last
    // layer nor giving null.
    EXPECT_EQ(item->setSelectedPrevLayer(), item->getLayerByIndex(0));
    EXPECT_EQ(item->setSelectedPrevLayer(), item->getLayerByIndex(0));

    // A copied list gets its layer 0 dressed as the Background.
    DesignItem::Ptr bare = DesignItem::initWithProperties(PlistValue(PlistDictionary()));
    // The target was read from an empty dictionary and has no layers, so the copied list becomes
    // its whole list.
    bare->addLayersFrom(*item, true);
    EXPECT_EQ(layerNames(*bare), layerNames(*item));
    EXPECT_FALSE(bare->getLayerByIndex(0)->getBtn()->isEditable());
    // The copied layers keep their IDs, so frames that refer to a layer by ID fit both items.
    EXPECT_EQ(bare->getLayerByIndex(2)->getID(), item->getLayerByIndex(2)->getID());
}

TEST(DesignItemLayers, removingVisibleLayersKeepsTheBackgroundAndUndoesInOneStep)
{
    CountingOwner owner;
    DesignItem::Ptr item = owner.adopt(itemWithFrames({0, 1, 2, 3}));
    item->setVisibleAllLayers(false, true);
    // Layers 1 and 3 are shown and are to be removed, while layer 2 stays hidden and must be
    // spared.
    item->setLayerVisibleByIndex(1, true);
    item->setLayerVisibleByIndex(3, true);
    const QList<BaseFrame::Ptr> before = item->getFramesArray();
    owner.undo.removeAllActions();

    item->removeVisibleLayers();
    EXPECT_EQ(layerNames(*item), (QStringList{"Background", "Layer2"}));
    ASSERT_EQ(item->getFramesArrayCount(), 2);
    // The frames at positions 0 and 2 remain, and they are the same objects as before.
    EXPECT_EQ(item->getFramesArray().at(0), before.at(0));
    EXPECT_EQ(item->getFramesArray().at(1), before.at(2));

    owner.undo.undo();
    // Two layers were removed with their frames, yet one undo must bring them back together.
    EXPECT_FALSE(owner.undo.canUndo()) << "one step";
    EXPECT_EQ(layerNames(*item), (QStringList{"Background", "Layer1", "Layer2", "Layer3"}));
    EXPECT_EQ(item->getFramesArray(), before);
}

TEST(DesignItemLayers, orderFollowsAdjacentButtonsAndAGapLeavesIt)
{
    struct Case {
        const char *name;
        QList<double> x; // button left edges of layers 0..3, 50 points wide
        QStringList order;
    };
    // In the first case the buttons run 0 to 50, 50 to 100 for layer 2, 105 to 155 for layer 1 and
    // 155 to 205, so a gap of 5 still counts as adjacent. In the second, layer 1 ends at 100 and
    // layer 2 starts at 110, and the order stays.
    for (const Case &c : {Case{"reordered", {0, 105, 50, 155}, {"Background", "Layer2", "Layer1", "Layer3"}},
                          Case{"gap of 10", {0, 50, 110, 160}, {"Background", "Layer1", "Layer2", "Layer3"}}}) {
        SCOPED_TRACE(c.name);
        CountingOwner owner;
        DesignItem::Ptr item = owner.adopt(DesignItem::init());
        for (qint64 i = 0; i < 4; ++i) {
            // Places the buttons directly, as a drag would leave them. The layer list does not
            // follow until layerOrderChanged reads these positions.
            item->getLayerByIndex(i)->getBtn()->setFrameOrigin(QPointF(c.x.at(i), 0));
            item->getLayerByIndex(i)->getBtn()->setFrameSize(QSizeF(50, 20));
        }
        item->layerOrderChanged();
        EXPECT_EQ(layerNames(*item), c.order);
    }
}

TEST(DesignItemLayers, savedStateComesBackWithoutMarkingTheItem)
{
    DesignItem::Ptr item = DesignItem::init();
    item->getZoomFactor()->setZoom(1.5f);
    // Makes layers 0 and 2 visible, a pattern that differs from both the default and the temporary
    // state, so the restore can be recognised.
    item->setLayerVisibleByIndex(2, true);
    item->setDirty(false);
    // Saves zoom, visibility and selection, then switches the item to showing and selecting layer
    // 1 alone.
    item->saveDIState(true);
    EXPECT_EQ(layerVisibility(*item), (QList<bool>{false, true, false, false}));
    EXPECT_EQ(item->getSelectedLayerIndex(), 1);

    // Changes the zoom while the state is saved, so the restore has something to bring back.
    item->getZoomFactor()->setZoom(4);
    item->restoreDIState();
    EXPECT_FLOAT_EQ(item->getZoomFactor()->zoom(), 1.5f);
    EXPECT_EQ(item->getZoomFactor()->mode(), ZoomFactor::kFree);
    EXPECT_EQ(layerVisibility(*item), (QList<bool>{true, false, true, false}));
    EXPECT_EQ(item->getSelectedLayerIndex(), 0);
    // Covers the whole span from the save to the restore, including the zoom change, none of which
    // may count as an edit.
    EXPECT_FALSE(item->isDirty());
}

TEST(DesignItemLayers, renamingReachesTheSameLayerOfEveryItemByPreference)
{
    PrefGuard guard;
    DocPref::getDocPref()->setLayerOperationMakeForAllDI(true);
    CountingOwner owner;
    DesignItem::Ptr first = owner.adopt(DesignItem::init());
    DesignItem::Ptr second = owner.adopt(DesignItem::init());
    first->getLayerByIndex(2)->setName(QStringLiteral("Text"));
    // setName changes this layer alone. The edit action is what carries the name to the other
    // items when the preference asks for it.
    first->getLayerByIndex(2)->actionEditName();
    EXPECT_EQ(second->getLayerByIndex(2)->getName(), QStringLiteral("Text"));
    first->saveArrayIndex();
    second->saveArrayIndex();
    // The items record their place in the owner's list, so the second adopted one gets 1. Layers
    // do the same within their item.
    EXPECT_EQ(second->getArrayIndex(), 1);
    first->getLayerByIndex(3)->saveArrayIndex();
    EXPECT_EQ(first->getLayerByIndex(3)->getArrayIndex(), 3);
}

// ---- The document content's services ------------------------------------------------------------------

TEST(DesignItemHost, imagesAndSelectionGoThroughTheOwner)
{
    CountingOwner owner;
    owner.images = std::make_shared<ImageCache>();
    DesignItem::Ptr item = owner.adopt(DesignItem::init());
    const QString path = QDir::homePath() + "/host.png";
    QImage picture(8, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // Stops here if the file cannot be written, as the lines below need a picture on disk.
    ASSERT_TRUE(picture.save(path));

    const double id = item->addPathImage(path);
    // An ID of 0 means that no picture was added, which is also the answer to the empty path
    // below.
    ASSERT_NE(id, 0);
    EXPECT_EQ(item->imagePathByID(id), std::optional<QString>(path));
    EXPECT_EQ(item->imageStore(), owner.images.get());
    EXPECT_EQ(item->addPathImage(QString()), 0);
    // Without an owner there is no store to ask, so the answer is empty even for an ID that is
    // valid elsewhere.
    EXPECT_EQ(DesignItem::init()->imagePathByID(id), std::nullopt);

    item->setSelectedParent(true);
    EXPECT_EQ(owner.selected, item.get());
    EXPECT_EQ(item->getIndexFromParentArray(), 0);
    // An item outside an owner's list has no place in it and answers -1, while the first adopted
    // item answers 0.
    EXPECT_EQ(DesignItem::init()->getIndexFromParentArray(), -1);
}

// Frames reach the store's own pictures, pasted pixels without a file
// included, and have them rendered at the size for screen or print.
TEST(DesignItemHost, framesGetTheStoresPicturesRenderedForScreenOrPrint)
{
    CountingOwner owner;
    owner.images = std::make_shared<ImageCache>();
    DesignItem::Ptr item = owner.adopt(DesignItem::init());
    QImage pixels(40, 20, QImage::Format_ARGB32);
    pixels.fill(Qt::blue);
    // The picture has pixels but no file path, so it can be reached through the store but not by
    // loading a path.
    const double id = owner.images->addMyImage(MyImage::initWithTImage(pixels));
    ASSERT_NE(id, 0);

    ASSERT_NE(item->pictureByID(id), nullptr);
    EXPECT_EQ(item->pictureByID(id)->size(), QSizeF(40, 20));
    // The store gave out just one ID, so the next number stands for no picture and gives null.
    EXPECT_EQ(item->pictureByID(id + 1), nullptr);
    EXPECT_EQ(DesignItem::init()->pictureByID(id), nullptr);

    const MyBezierPath::Ptr clip = MyBezierPath::bezierPathWithOvalInRect(QRectF(0, 0, 50, 100));
    // The target rectangle is 50 by 100 points. A width of 400 is 8 pixels a point for the screen
    // and 1200 is 24 for print, with heights of 800 and 2400.
    for (const auto &[printing, side] : {std::pair{false, 400}, std::pair{true, 1200}}) {
        const std::shared_ptr<MyImage> rendered =
            item->getTransformImage(id, printing, QRectF(0, 0, 50, 100), {}, 0, 0, 3, std::nullopt, 0, 100, clip.get(), nullptr);
        ASSERT_NE(rendered, nullptr);
        // The size follows the target rectangle and the printing flag, not the 40 by 20 pixels of
        // the source.
        EXPECT_EQ(rendered->image().size(), QSize(side, side * 2)) << printing;
    }
    // With an unknown ID there is nothing to render, and the result is null instead of an empty
    // picture.
    EXPECT_EQ(item->getTransformImage(id + 1, false, QRectF(0, 0, 50, 100), {}, 0, 0, 3, std::nullopt, 0, 100, nullptr,
                                      nullptr),
              nullptr);
}
} // namespace
