/*
 * Checks how a DesignItem keeps its frames: their stacking order within and across layers, removal
 * and undo, picking, the shapes a text frame wraps around, and changes made through the selection.
 * Small helpers build an item whose frames have one-letter names, so a frame list can be compared
 * as a string read from back to front. Where undo matters, the item gets a stub owner as its
 * parent, and that owner supplies the undo manager and records refresh flags. The wrap and
 * selection tests start from fixtures, and several change one item step by step, so the order of
 * their statements matters.
 */
#include "DesignElement.h"
#include "DesignItem.h"
#include "DesignItemFrames.h"
#include "DesignItemOwner.h"
#include "UndoManager.h"

#include <gtest/gtest.h>

namespace {
// A document content with an undo manager and nothing else.
class UndoOwner : public DesignItemOwner {
public:
    // The tests undo straight after an action without returning to an event loop, so undo steps
    // must not wait for an event to end.
    UndoOwner() { undo.setGroupsByEvent(false); }
    UndoManager *undoManager() const override { return &undo; }
    ImageCache *getImageCache() const override { return nullptr; }
    void refreshWorkView() override {}
    void refreshInfo() override {}
    // Flags pile up over calls, so a test that wants to see a fresh refresh sets controls back to
    // 0 first.
    void refreshControls(qint32 flags) override { controls |= flags; }
    void refreshMode(bool) override {}
    void setSelectedDesignItem(DesignItem *) override {}
    qint64 getDesignItemIndexBy(const DesignItem *) const override { return DesignItem::kNoIndex; }
    QList<std::shared_ptr<DesignItem>> getDesignItems() const override { return {}; }

    // Mutable because the const undoManager() hands out a pointer through which the manager is
    // changed.
    mutable UndoManager undo;
    qint32 controls = 0;
};

// An item holding the named frames on the given layers, in that order.
DesignItem::Ptr itemWith(const QString &names, const QList<qint64> &layers)
{
    DesignItem::Ptr item = DesignItem::init();
    // Without this the layers asked for below could be replaced as the frames are added.
    item->setAssignLayerIDWhenAddFrame(false);
    QList<BaseFrame::Ptr> frames;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // The entries of layers are layer indexes, turned into IDs here, and there must be one for
        // each letter. The frames stand side by side: the third, at i = 2, covers x from 20 to 30.
        frames << frameAt(QRectF(10.0 * i, 0, 10, 10), layerID(*item, layers.at(i)));
        frames.last()->setObjName(names.mid(i, 1));
    }
    item->addFrames(frames);
    return item;
}

// Looks only at the item's current list and gives the first match, or null. A frame that will be
// removed must therefore be fetched beforehand.
BaseFrame::Ptr named(const DesignItem &item, const QString &name)
{
    for (const BaseFrame::Ptr &frame : item.getFramesArray()) {
        if (frame->getObjName() == name)
            return frame;
    }
    return nullptr;
}
} // namespace

// ---- Frame list and z-order ------------------------------------------------------------------

TEST(DesignItemFrameList, zOrderMovesStayWithinTheLayer)
{
    // A, C and D on layer 1, B on the Background layer between them.
    struct Case {
        QString frame;
        // 1 and -1 go one step to the front or back past a frame of the same layer; 2 and -2 go as
        // far as possible.
        qint64 way;
        // How many frames of the same layer stay beyond the moved one when it goes to an end.
        qint64 sideOffset;
        QString expected; // empty: no move
    };
    // Steps count frames of the same layer, but the move happens in the whole list. For A with way
    // 1 the next frame of layer 1 is C, so A lands just after C and passes B as well: BCAD. For D
    // with way -2 and one frame left behind, D lands just before C, not just after A, so B keeps
    // its place: ABDC.
    const QList<Case> cases = {
        {"D", 1, 0, ""},        // already in front
        {"A", -2, 0, ""},       // already at the back
        {"A", 1, 0, "BCAD"},    // one step past C, over B
        {"A", 2, 0, "BCDA"},    // to the front over every frame
        {"D", -1, 0, "ABDC"},   // one step back
        {"D", -2, 0, "DABC"},   // to the back
        {"D", -2, 1, "ABDC"},   // to the back with A staying behind
        {"C", 2, 1, ""},        // D stays in front: C is there already
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.frame.toStdString() + " way " + std::to_string(c.way));
        // A new item for each case, so that one move does not change the start of the next.
        DesignItem::Ptr item = itemWith("ABCD", {1, 0, 1, 1});
        const qint64 answer = item->shiftFrame(named(*item, c.frame), c.way, c.sideOffset);
        if (c.expected.isEmpty()) {
            EXPECT_EQ(answer, DesignItem::kNoIndex);
            EXPECT_EQ(order(item->getFramesArray()), "ABCD");
        } else {
            EXPECT_EQ(order(item->getFramesArray()), c.expected);
            // The answer is the new index in the whole list, not in the layer: for BCAD it is 2,
            // although A is second in its layer.
            EXPECT_EQ(answer, item->getFrameIndex(named(*item, c.frame).get()));
        }
    }
    DesignItem::Ptr item = itemWith("ABCD", {1, 0, 1, 1});
    // Sorted by layer, B of the Background layer comes first, then A, C and D in their list order.
    EXPECT_EQ(order(item->getLayersFrames(true)), "BACD");
    EXPECT_EQ(item->getFrameLayerIndex(named(*item, "C").get()), 1);
    // Layer 1 holds A, C and D, so its index 2 is D, at 3 in the whole list. Index 3 is already
    // past its end.
    EXPECT_EQ(item->layerIndexToFrameIndex(2, layerID(*item, 1)), 3);
    EXPECT_EQ(item->layerIndexToFrameIndex(3, layerID(*item, 1)), DesignItem::kNoIndex);
    EXPECT_EQ(item->frameIndexToLayerIndex(4), DesignItem::kNoIndex);
    EXPECT_EQ(item->getFrame(-1), nullptr);
}

TEST(DesignItemFrameList, removedFramesComeBackToTheirPlaces)
{
    DesignItem::Ptr item = itemWith("ABCD", {1, 0, 1, 1});
    // Fetched before the removal, since named() would no longer find them; the shared pointers
    // also keep the frames alive while they are out of the list.
    const BaseFrame::Ptr a = named(*item, "A"), c = named(*item, "C");
    item->removeFrames({a, c});
    EXPECT_EQ(order(item->getFramesArray()), "BD");
    item->addFrames({c, a}); // the order given does not matter
    EXPECT_EQ(order(item->getFramesArray()), "ABCD");
    // The remembered place is used up once the frame is back in the list.
    EXPECT_EQ(a->getArrayIndex(), DesignItem::kNoIndex);

    // Undoably, through the undo manager.
    UndoOwner owner;
    // The item reaches the undo manager through its parent.
    item->setParent(&owner);
    item->removeFramesUndo({named(*item, "B"), named(*item, "D")});
    EXPECT_EQ(order(item->getFramesArray()), "AC");
    owner.undo.undo();
    EXPECT_EQ(order(item->getFramesArray()), "ABCD");
    owner.undo.redo();
    EXPECT_EQ(order(item->getFramesArray()), "AC");
    // The owner is declared after the item and so destroyed first; the item must let go of it
    // before that.
    item->setParent(nullptr);
}

TEST(DesignItemFrameList, framesWithoutAPlaceKeepTheOrderGiven)
{
    DesignItem::Ptr item = DesignItem::init();
    QList<BaseFrame::Ptr> frames;
    // None of these frames has a remembered place, so a sort by place sees them all as equal. A
    // short list might survive an unstable sort by luck; a hundred frames leave room for a shuffle
    // to show.
    for (int i = 0; i < 100; ++i)
        frames << frameAt(QRectF(i, 0, 10, 10), 0);
    item->addFrames(frames);
    // Compares the pointers, so the same frame objects must come back, not just equal ones.
    EXPECT_EQ(item->getFramesArray(), frames);
}

TEST(DesignItemFrameList, addedFramesTakeALayerThatExists)
{
    DesignItem::Ptr item = DesignItem::init();
    // With automatic assignment off, a valid layer ID has to survive the adding; only the unknown
    // one is replaced.
    item->setAssignLayerIDWhenAddFrame(false);
    const BaseFrame::Ptr kept = frameAt(QRectF(0, 0, 10, 10), layerID(*item, 2));
    const BaseFrame::Ptr lost = frameAt(QRectF(0, 0, 10, 10), -5);
    item->addFrames({kept, lost});
    EXPECT_EQ(kept->getLayerID(), layerID(*item, 2));
    // A frame whose layer is not found falls back to the selected layer.
    EXPECT_EQ(lost->getLayerID(), item->getSelectedLayerID());
}

TEST(DesignItemFrameList, backgroundsStackAtTheBackOfTheBackgroundLayer)
{
    // New background frames take their size from the label.
    DesignElement::Ptr label = DesignElement::init();
    label->setWidth(300);
    label->setHeight(150);
    DesignItem::Ptr item = itemWith("XB", {0, 0});
    item->setDesignElement(*label);
    // The lookup by type goes by this attribute, not by the position in the list: B is found as
    // the background though X lies behind it.
    named(*item, "B")->setFrameAttribute(QStringLiteral("ImageCategory"), PlistValue(QStringLiteral("Background_Background")));
    named(*item, "X")->setFrameAttribute(QStringLiteral("ImageCategory"), PlistValue(QStringLiteral("Clip Art")));
    EXPECT_EQ(item->getBackgroundFramesByType(0), named(*item, "B"));
    EXPECT_EQ(item->getBackgroundFramesByType(4), named(*item, "X"));
    // No frame has the category of this type, which gives null rather than some other background.
    EXPECT_EQ(item->getBackgroundFramesByType(3), nullptr);

    // A dark layer goes directly above the background.
    const BaseFrame::Ptr dark = item->setFrameBackground(QStringLiteral("dark.png"), 1);
    // The lines below use the frame at once, so a null result has to end the test here.
    ASSERT_TRUE(dark);
    dark->setObjName(QStringLiteral("D"));
    EXPECT_EQ(order(item->getFramesArray()), "XBD");
    // A light layer above the dark one, once it has its category.
    dark->setFrameAttribute(QStringLiteral("ImageCategory"), PlistValue(QStringLiteral("Background_Dark Layer")));
    const BaseFrame::Ptr light = item->setFrameBackground(QStringLiteral("light.png"), 2);
    light->setObjName(QStringLiteral("L"));
    EXPECT_EQ(order(item->getFramesArray()), "XBDL");
    // Adding a background must leave it unselected.
    EXPECT_FALSE(item->isFrameSelected(light.get()));

    // With neither background nor dark layer: the very back.
    DesignItem::Ptr bare = itemWith("X", {0});
    bare->setDesignElement(*label);
    const BaseFrame::Ptr alone = bare->setFrameBackground(QStringLiteral("light.png"), 2);
    // Index 0 puts it behind X, which was there first.
    EXPECT_EQ(bare->getFrameIndex(alone.get()), 0);
}

TEST(DesignItemFrameList, hiddenFramesAndPicking)
{
    DesignItem::Ptr item = itemWith("ABC", {0, 0, 0});
    // The hidden-frame list is asked of the selected layer, so the layer holding A, B and C has to
    // be the selected one.
    item->selectLayerByIndex(0);
    named(*item, "C")->setVisible1(false);
    EXPECT_EQ(order(item->getHiddenSelectedLayerFrames(false)), "C");
    // Only C lies under (25, 5).
    EXPECT_EQ(item->frameFromPoint(QPointF(25, 5)), named(*item, "C"));
    // Until this is set a hidden frame can still be picked, as C was just before.
    item->setHiddenFramesNotToSelect(true);
    EXPECT_EQ(item->frameFromPoint(QPointF(25, 5)), nullptr);
    EXPECT_EQ(item->frameFromPoint(QPointF(15, 5)), named(*item, "B"));

    // The rectangle reaches from x = -1 to 39 and covers all three frames, so C is missing from
    // the result only because it is hidden.
    item->selectFramesFromRect(QRectF(-1, -1, 40, 12));
    EXPECT_EQ(order(item->getSelectedFrames()), "AB");
    // A covers x from 0 to 10 and B from 10 to 20; C would have stretched the bounds to 30.
    EXPECT_EQ(item->getBoundFramesAllLayers(false), QRectF(0, 0, 20, 10));

    item->getLayerByIndex(0)->setVisible(false);
    // C is still hidden itself, but asked with true the list is empty while its whole layer is
    // hidden.
    EXPECT_TRUE(item->getHiddenSelectedLayerFrames(true).isEmpty());
}

TEST(DesignItemFrameList, tooSmallPathsMakeOnlyBoxedFrames)
{
    DesignItem::Ptr item = DesignItem::init();
    const MyBezierPath::Ptr dot = MyBezierPath::bezierPathWithRect(QRectF(5, 6, 2, 2));
    // A 2 by 2 path is too small for a rectangle, and null is the answer, not a tiny frame.
    EXPECT_EQ(item->createFrameByType(dot.get(), BaseFrame::Rectangle, 0), nullptr);
    const BaseFrame::Ptr text = item->createFrameByType(dot.get(), BaseFrame::Text, 0);
    ASSERT_TRUE(text);
    // A text frame is made all the same, with a default size of 100 by 50 placed at the path's
    // corner (5, 6).
    EXPECT_EQ(text->getFrameBounds(), QRectF(5, 6, 100, 50));
    // Creating a frame does not add it; the caller has to do that.
    EXPECT_EQ(item->getFramesArrayCount(), 0);
}

// ---- Text-wrap obstacles -------------------------------------------------------------------

namespace {
// A 120 pt disc with a 40 pt hole and wrap margins, a text frame over its
// middle and a wrapping frame above and one below it.
struct WrapFixture {
    WrapFixture()
    {
        item = DesignItem::init();
        item->setDesignElement(*DesignElement::initWithCD());
        DesignElement *label = item->getDesignElement();
        label->setWrapMargin(true);
        label->setInnerMargin(3);
        label->setOuterMargin(3);
        const double layer = layerID(*item, 0);
        below = frameAt(QRectF(40, 40, 30, 30), layer);
        text = frameAt(QRectF(30, 30, 60, 60), layer, BaseFrame::Text);
        above = frameAt(QRectF(50, 50, 30, 30), layer);
        // Lies over the text in the list but does not touch its area, so it must never count as an
        // obstacle.
        far = frameAt(QRectF(300, 300, 10, 10), layer);
        for (const BaseFrame::Ptr &frame : {below, above, far})
            frame->setTextWrap1(1);
        text->setTextWrapMargin1(1);
        // The list order is the stacking order here, as all four frames share one layer: one frame
        // behind the text and two in front.
        item->addFrames({below, text, above, far});
    }
    DesignItem::Ptr item;
    BaseFrame::Ptr below, text, above, far;
};
} // namespace

TEST(DesignItemFrameList, obstaclesComeFromTheLabelAndTheFramesAbove)
{
    WrapFixture f;
    // The result has a fixed order that the tests rely on: the hole first, the outside second,
    // then the frames.
    QList<OverlayPath> obstacles = f.item->getOverPathsForTextFrame(*f.text);
    // The hole, the outside, and only the frame above that meets the text.
    ASSERT_EQ(obstacles.size(), 3);
    const QRectF label = f.item->getDesignElement()->getFrameT();
    ASSERT_FALSE(label.isEmpty());
    EXPECT_EQ(obstacles[0].runaroundMode, 2);
    EXPECT_TRUE(obstacles[1].path->bounds().contains(label)); // no window needed
    EXPECT_EQ(obstacles[2].path->bounds(), QRectF(50, 50, 30, 30));

    // A hidden frame goes on wrapping the text until hidden frames are set not to be selected, so
    // the count drops only at the second check.
    f.above->setVisible1(false);
    EXPECT_EQ(f.item->getOverPathsForTextFrame(*f.text).size(), 3);
    f.item->setHiddenFramesNotToSelect(true);
    EXPECT_EQ(f.item->getOverPathsForTextFrame(*f.text).size(), 2);

    // Inside a group only the label wraps the text.
    f.item->setHiddenFramesNotToSelect(false);
    BaseFrame::Ptr group = frameAt(QRectF(0, 0, 1, 1), 0, BaseFrame::Group);
    group->addSubFrame(f.text);
    // The frame above is still hidden but counts again, as the earlier count of 3 showed, so the
    // drop to 2 comes from the text having a parent.
    EXPECT_EQ(f.item->getOverPathsForTextFrame(*f.text).size(), 2);
}

TEST(DesignItemFrameList, framesOfLowerLayersNeverWrapATextFrameOfAHiddenLayer)
{
    // The text on a hidden layer between the frame below (layer 0) and the
    // one above (layer 2): still only the frame above wraps it.
    WrapFixture f;
    // The three frames now lie on three layers, with the text in the middle one.
    f.text->setLayerID(layerID(*f.item, 1));
    f.above->setLayerID(layerID(*f.item, 2));
    f.item->getLayerByIndex(1)->setVisible(false);
    f.item->getLayerByIndex(2)->setVisible(true);
    const QList<OverlayPath> obstacles = f.item->getOverPathsForTextFrame(*f.text);
    ASSERT_EQ(obstacles.size(), 3);
    EXPECT_EQ(obstacles[2].path->bounds(), QRectF(50, 50, 30, 30));
    // The frame below takes nothing away from the text either.
    const MyBezierPath::Ptr rest = f.item->getDiffPathForTextFrame(*f.text);
    // (45, 45) lies inside the frame below, which starts at 40, but outside the one above, which
    // starts at 50. (65, 65) lies inside both.
    EXPECT_TRUE(rest->containsPoint(QPointF(45, 45)));
    EXPECT_FALSE(rest->containsPoint(QPointF(65, 65)));
}

namespace {
// The bounds of the frames a text frame wraps around, topmost first (the
// label's obstacles left out).
QList<QRectF> frameObstacles(const DesignItem &item, const BaseFrame &text)
{
    QList<QRectF> bounds;
    const QList<OverlayPath> obstacles = item.getOverPathsForTextFrame(text);
    // Skips the hole and the outside, which come first while the label has wrap margins. With just
    // those two the result is empty.
    for (qsizetype i = 2; i < obstacles.size(); ++i)
        bounds.append(obstacles.at(i).path->bounds());
    return bounds;
}
} // namespace

// Asked for again after each change, the obstacles follow the frame list,
// the frames' layers and the layers' order and visibility, whichever way
// they change.
TEST(DesignItemFrameList, obstaclesFollowEveryChangeOfTheFramesAndLayers)
{
    WrapFixture f;
    // All three rectangles meet the text frame, which covers 30 to 90 both ways, so stacking,
    // layers and flags alone decide which of them count.
    const QRectF below(40, 40, 30, 30), above(50, 50, 30, 30), top(35, 35, 20, 20);
    const BaseFrame::Ptr newTop = frameAt(top, layerID(*f.item, 0));
    newTop->setTextWrap1(1);
    // Stays valid through the reordering below, since the same layer objects are put back into the
    // list.
    LayerItem *layer1 = f.item->getLayerByIndex(1);
    struct Step {
        const char *change;
        // Works on the shared fixture, so each step builds on those before it and none can be
        // moved or left out alone.
        std::function<void()> make;
        QList<QRectF> expected;
    };
    // On layer 1 the frame below lies over the text, which stays on layer 0, so it becomes an
    // obstacle and comes first as the topmost. Hiding layer 1 takes it away again. Later the frame
    // above goes behind the text and drops out, then returns over the new frame and comes before
    // it.
    const QList<Step> steps = {
        {"none", [] {}, {above}},
        {"layer 1 shown", [&] { layer1->setVisible(true); }, {above}},
        {"frame below moved to layer 1", [&] { f.below->setLayerID(layer1->getID()); }, {below, above}},
        {"layer 1 hidden by its button", [&] { layer1->getBtn()->setVisibleBtn(false); }, {above}},
        {"layer 1 shown, then put under the Background layer",
         [&] {
             // Shown again first, so that the new layer order alone keeps the frame below from
             // wrapping the text.
             layer1->setVisible(true);
             f.item->setLayersArray(QList<LayerItem::Ptr>{f.item->getLayersArray().at(1), f.item->getLayersArray().at(0),
                                                          f.item->getLayersArray().at(2), f.item->getLayersArray().at(3)});
         },
         {above}},
        {"layers back in order", [&] {
             // The same swap a second time restores the order, as at(1) is now the Background
             // layer.
             f.item->setLayersArray(QList<LayerItem::Ptr>{f.item->getLayersArray().at(1), f.item->getLayersArray().at(0),
                                                          f.item->getLayersArray().at(2), f.item->getLayersArray().at(3)});
         }, {below, above}},
        {"frame above sent to the back", [&] { f.item->shiftFrame(f.above, -2, 0); }, {below}},
        {"frame below removed", [&] { f.item->removeFrames({f.below}); }, {}},
        {"frame added on top", [&] { f.item->addFrames({newTop}); }, {top}},
        {"frame above brought to the front", [&] { f.item->shiftFrame(f.above, 2, 0); }, {above, top}},
        {"frame on top no longer wrapping", [&] { newTop->setTextWrap1(0); }, {above}},
        {"text brought to the front", [&] { f.item->shiftFrame(f.text, 2, 0); }, {}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.change);
        // The obstacles were also asked for just before this change, so a result kept from the
        // previous step would show as a mismatch.
        step.make();
        EXPECT_EQ(frameObstacles(*f.item, *f.text), step.expected);
    }
}

TEST(DesignItemFrameList, theHoleTurnsWithTheTextFrame)
{
    WrapFixture f;
    // In the fixture the text frame is centred at (60, 60), over the middle of the disc. A turn
    // there would leave the hole's centre where it is and prove nothing, so the frame moves away
    // first.
    f.text->moveTo(0, 0);
    f.text->addRotation1(90);
    const QList<OverlayPath> obstacles = f.item->getOverPathsForTextFrame(*f.text);
    ASSERT_GE(obstacles.size(), 2);
    const QPointF hole = f.item->getDesignElement()->getInnerFrameT().center();
    // The obstacle is given in the turned frame's coordinates, so the label's hole centre has to
    // pass through the same transform before the two can be compared.
    const QTransform turn = *f.text->getTransformAngelReverse(std::nullopt, true);
    const QPointF turned = obstacles[0].path->bounds().center();
    EXPECT_NEAR(turned.x(), turn.map(hole).x(), 0.5);
    EXPECT_NEAR(turned.y(), turn.map(hole).y(), 0.5);
}

// ---- Selection -----------------------------------------------------------------------------------

namespace {
struct SelectionFixture {
    SelectionFixture()
    {
        item = DesignItem::init();
        item->setParent(&owner);
        a = frameAt(QRectF(0, 0, 10, 10), item->getSelectedLayerID());
        b = frameAt(QRectF(20, 0, 10, 10), item->getSelectedLayerID());
        item->addFrames({a, b});
        item->addSelectedFrames({a, b});
        // Adding and selecting may have left undo steps; without them the first undo in a test
        // reverses the change under test. The dirty flag is cleared for the same reason.
        owner.undo.removeAllActions();
        item->setDirty(false);
    }
    // The item holds a plain pointer to the owner, so it is detached before the members are
    // destroyed.
    ~SelectionFixture() { item->setParent(nullptr); }
    UndoOwner owner;
    DesignItem::Ptr item;
    BaseFrame::Ptr a, b;
};
} // namespace

TEST(DesignItemSelection, unselectingATurnedSelectionLeavesItsFramesTurned)
{
    SelectionFixture f;
    // Turns the frame that stands for the whole selection; a and b are not turned one by one.
    f.item->getSelectedFrame()->addRotation1(90);
    // Without a list the whole selection is dissolved. The turn must then pass to the frames
    // themselves, as they no longer have a parent to carry it.
    EXPECT_TRUE(f.item->unselectSelectedFrames(std::nullopt));
    EXPECT_FALSE(f.item->hasSelectedFrames());
    for (const BaseFrame::Ptr &frame : {f.a, f.b}) {
        EXPECT_FLOAT_EQ(frame->getRotation1(), 90);
        EXPECT_EQ(frame->getParentFrame(), nullptr);
    }
    // Turned about the selection's centre (15, 5): the frames now stand in a column.
    EXPECT_NEAR(f.a->getFrameBoundsCenter().x(), f.b->getFrameBoundsCenter().x(), 0.01);
    // Nothing is left to unselect, and the answer says so.
    EXPECT_FALSE(f.item->unselectSelectedFrames(QList<BaseFrame::Ptr>()));
}

TEST(DesignItemSelection, mixedFlagsReadAsSetAndUndoToEachFramesOwn)
{
    SelectionFixture f;
    // Locks just one of the two, so the selection is mixed; it reads as locked when one frame is.
    f.a->setLocked(true);
    EXPECT_TRUE(f.item->isSelectedFramesIsLocked());
    f.item->setSelectedFramesToLocked(true);
    EXPECT_TRUE(f.b->isLocked1());
    EXPECT_EQ(f.owner.undo.undoActionName(), "Locked Frames");
    f.owner.undo.undo();
    // Undo gives back each frame's own earlier value. Clearing the flag on both would wrongly
    // unlock a.
    EXPECT_TRUE(f.a->isLocked1());
    EXPECT_FALSE(f.b->isLocked1());
    f.owner.undo.redo();
    EXPECT_TRUE(f.b->isLocked1());

    f.a->setTextWrap1(1);
    f.item->setSelectedFramesCausesTextWrap(false);
    f.owner.undo.undo();
    // Undo works the same way in the other direction: the flag was cleared on both, yet only a
    // gets it back.
    EXPECT_EQ(f.a->getTextWrap1(), 1);
    EXPECT_EQ(f.b->getTextWrap1(), 0);
}

TEST(DesignItemSelection, hidingUndoesToVisibleAndSelected)
{
    SelectionFixture f;
    f.item->setSelectedFramesToVisible(false);
    EXPECT_FALSE(f.a->isVisible1());
    EXPECT_FALSE(f.b->isVisible1());
    // Hidden frames drop out of the selection, so undo has to restore the selection as well as the
    // visibility.
    EXPECT_FALSE(f.item->hasSelectedFrames());
    EXPECT_TRUE(f.item->isDirty());
    EXPECT_TRUE(f.owner.controls & DesignItem::kRefreshHiddenFrames);
    EXPECT_EQ(f.owner.undo.undoActionName(), "Visible Frames");

    // The hidden-frames panel follows undo and redo too.
    f.owner.controls = 0;
    f.owner.undo.undo();
    EXPECT_TRUE(f.a->isVisible1());
    EXPECT_TRUE(f.b->isVisible1());
    EXPECT_EQ(f.item->getCountSelectedFrames(), 2);
    EXPECT_TRUE(f.owner.controls & DesignItem::kRefreshHiddenFrames);

    // Cleared again, as the flag set by the undo would otherwise satisfy the check after the redo.
    f.owner.controls = 0;
    f.owner.undo.redo();
    EXPECT_FALSE(f.a->isVisible1());
    EXPECT_FALSE(f.b->isVisible1());
    EXPECT_FALSE(f.item->hasSelectedFrames());
    EXPECT_TRUE(f.owner.controls & DesignItem::kRefreshHiddenFrames);
}

TEST(DesignItemSelection, linksAndTypesAreUndoableChanges)
{
    SelectionFixture f;
    // One frame is linked beforehand, to show that linking the selection gives an ID only to the
    // frame without one and that this ID differs from the one in use.
    f.b->setLinkID1(1);
    const double kept = f.b->getLinkID1();
    f.item->setSelectedFramesAsLinked(true);
    EXPECT_NE(f.a->getLinkID1(), 0);
    EXPECT_NE(f.a->getLinkID1(), kept);
    EXPECT_EQ(f.b->getLinkID1(), kept);
    EXPECT_TRUE(f.item->isSelectedFramesIsLinked());
    EXPECT_TRUE(f.item->isDirty());
    f.owner.undo.undo();
    EXPECT_EQ(f.a->getLinkID1(), 0);
    EXPECT_EQ(f.b->getLinkID1(), kept);

    const BaseFrame::Ptr text = frameAt(QRectF(0, 30, 50, 20), f.item->getSelectedLayerID(), BaseFrame::Text);
    text->setTextWrapMargin1(1);
    f.item->addFrame(text);
    // Leaves the text frame as the only selected one, so the type changes below reach nothing
    // else.
    f.item->unselectSelectedFrames(std::nullopt);
    f.item->addSelectedFrame(text);
    f.item->setDirty(false);
    f.item->setSelectedFramesTextType(5);
    EXPECT_EQ(text->getTextWrapMargin1(), 1);
    // This type also clears the wrap margin flag, which type 5 left alone.
    f.item->setSelectedFramesTextType(3);
    EXPECT_EQ(text->getTextType(), 3);
    EXPECT_EQ(text->getTextWrapMargin1(), 0);
    EXPECT_TRUE(f.item->isDirty());
    // A single undo brings back both the type and the margin flag, and goes back only to type 5,
    // so the two type changes are separate steps.
    f.owner.undo.undo();
    EXPECT_EQ(text->getTextType(), 5);
    EXPECT_EQ(text->getTextWrapMargin1(), 1);
}
