/*
 * Checks the editing commands of a design item through GoogleTest: moving, resizing, deleting,
 * duplicating, shifting, aligning and recolouring frames, together with their undo and redo. Tests
 * build an Editing fixture, select frames by one-letter name, run a command and compare order,
 * bounds, layers or colours with worked-out values. Selecting is kept out of the undo history, so
 * the steps found there come from the commands. After undo the old state must be back, selection
 * included where a test checks it.
 */
#include "CountingOwner.h"
#include "DesignElement.h"
#include "DesignItemFrames.h"
#include "ModifierFlags.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Passing false leaves out the transform that a selection applies, so the result is the frame's
// own place. The resize and rotate test passes true instead.
QRectF bounds(const BaseFrame::Ptr &frame)
{
    return frame->getFrameBoundsTranformed(false);
}

// A design item on a 100 x 50 label in a counting document, holding named
// 10 x 10 frames side by side (on the layers given, else the Background).
struct Editing {
    // Declared before item because item's initializer calls owner.adopt; members are built in
    // declaration order, so swapping the two would use an unbuilt owner.
    CountingOwner owner;
    DesignItem::Ptr item = owner.adopt(DesignItem::init());

    explicit Editing(const QString &names = QString(), const QList<qint64> &layers = {})
    {
        DesignElement::Ptr shape = DesignElement::init();
        shape->setWidth(100);
        shape->setHeight(50);
        item->setDesignElement(*shape);
        // Turned off before addFrames so that the frames stay on the layers given to frameAt; the
        // layer tests depend on it.
        item->setAssignLayerIDWhenAddFrame(false);
        QList<BaseFrame::Ptr> frames;
        for (qsizetype i = 0; i < names.size(); ++i) {
            // A layer list shorter than the names is allowed: the remaining frames go to layer
            // index 0.
            const qint64 layer = i < layers.size() ? layers.at(i) : 0;
            // The spacing gives A x 10, B x 30 and C x 50, with y 10 throughout and a gap of 10
            // between neighbours. Expected coordinates in the tests are worked out from these.
            frames << frameAt(QRectF(10.0 + 20.0 * i, 10, 10, 10), layerID(layer));
            frames.last()->setObjName(names.mid(i, 1));
        }
        item->addFrames(frames);
        // Building the item is not an edit under test, so a later isDirty() reflects only what the
        // test did.
        item->setDirty(false);
    }
    // Takes a layer's index, which must exist, and returns its ID. Frames store the ID, so tests
    // compare with this and not with the index.
    double layerID(qint64 index) const { return item->getLayerByIndex(index)->getID(); }
    BaseFrame::Ptr named(const QString &name) const
    {
        // The first match in array order wins. An unknown name gives nullptr, which most callers
        // dereference at once, so pass only names that are still in the item.
        for (const BaseFrame::Ptr &frame : item->getFramesArray()) {
            if (frame->getObjName() == name)
                return frame;
        }
        return nullptr;
    }
    // Selects the named frames in that order, outside the undo history.
    void select(const QString &names)
    {
        // With registration on, selecting could leave a step of its own, and both the canUndo()
        // checks and the single undo() calls would then meet the wrong action.
        owner.undo.disableUndoRegistration();
        item->unselectSelectedFrames(std::nullopt);
        for (const QChar name : names)
            item->addSelectedFrame(named(name));
        owner.undo.enableUndoRegistration();
    }
    // A step of the tool's drag: the tool's own group around it.
    void gesture(const std::function<void(DesignItem &)> &step)
    {
        // What step does between the two calls forms one undo group, so a single undo() takes back
        // several drag events.
        item->beginUndoGroup();
        step(*item);
        item->endUndoGroup();
    }
    // Names in array order, where the last frame is the one in front, so the string reads from
    // back to front. selected() instead follows the order of selecting.
    QString frames() const { return order(item->getFramesArray()); }
    QString selected() const { return order(item->getSelectedFrames()); }
};
} // namespace

// ---- Moving ---------------------------------------------------------------------------------

TEST(DesignItemEditing, aMoveIsUndoneByTheOppositeMove)
{
    Editing e("A");
    e.select("A");
    e.gesture([](DesignItem &item) { item.moveSelectedFrames(3, -2); });
    EXPECT_EQ(bounds(e.named("A")).topLeft(), QPointF(13, 8));
    EXPECT_EQ(e.owner.undo.undoActionName(), QStringLiteral("Move Frame"));
    EXPECT_TRUE(e.item->isDirty());
    e.owner.undo.undo();
    EXPECT_EQ(bounds(e.named("A")).topLeft(), QPointF(10, 10));
    e.owner.undo.redo();
    EXPECT_EQ(bounds(e.named("A")).topLeft(), QPointF(13, 8));

    // Without a selection nothing is moved or registered.
    e.select("");
    // The move redone above is still on the stack and would make canUndo() true whatever the next
    // call did.
    e.owner.undo.removeAllActions();
    e.item->moveSelectedFrames(3, -2);
    EXPECT_FALSE(e.owner.undo.canUndo());
}

TEST(DesignItemEditing, resizeAndRotateDragsAreUndoneStepByStep)
{
    // Resized and rotated bounds come out of floating-point transforms, so they are compared
    // within 1e-4 and not for equality.
    const auto near = [](const QRectF &a, const QRectF &b) {
        return std::abs(a.x() - b.x()) < 1e-4 && std::abs(a.y() - b.y()) < 1e-4 &&
               std::abs(a.width() - b.width()) < 1e-4 && std::abs(a.height() - b.height()) < 1e-4;
    };
    struct Case {
        const char *selection;
        std::function<void(DesignItem &)> step; // called with 0 and 1
    };
    const QList<Case> cases = {
        {"A", [](DesignItem &item) { item.resizeSelectedFrames({25, 25}, {20, 20}, ModifierFlags::Shift, 7, 0);
                                     // The first point is where the drag is now and the second
                                     // where it was: this call continues from {25, 25}, the end of
                                     // the previous one.
                                     item.resizeSelectedFrames({30, 32}, {25, 25}, ModifierFlags::Shift, 7, 0); }},
        {"AB", [](DesignItem &item) { item.resizeSelectedFrames({45, 25}, {40, 20}, ModifierFlags::Shift, 7, 0);
                                      item.resizeSelectedFrames({50, 32}, {45, 25}, ModifierFlags::Shift, 7, 0); }},
        {"AB", [](DesignItem &item) { item.rotateSelectedFrames(0, 0, 10, 0);
                                      // Continues the turn in the same way: the first call goes
                                      // from 0 to 10, this one from 10 to 30.
                                      item.rotateSelectedFrames(0, 10, 30, 0); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.selection);
        Editing e("AB");
        e.select(QString::fromLatin1(c.selection));
        e.gesture(c.step);
        // As shown: with the selection's own transform.
        const auto shown = [&e](const char *name) { return e.named(name)->getFrameBoundsTranformed(true); };
        const QRectF a1 = shown("A");
        // Without a visible change here, the undo checks below would pass even if the drag had
        // done nothing.
        EXPECT_FALSE(near(a1, QRectF(10, 10, 10, 10)));
        e.owner.undo.undo();
        EXPECT_TRUE(near(shown("A"), QRectF(10, 10, 10, 10)));
        EXPECT_TRUE(near(shown("B"), QRectF(30, 10, 10, 10)));
        e.owner.undo.redo();
        // Redo is compared with the bounds recorded after the drag, so the case needs no
        // worked-out result of its own.
        EXPECT_TRUE(near(shown("A"), a1));
    }
}

// One locked frame holds back the whole selection: B is free to change, yet it must stay where it
// is along with A.
TEST(DesignItemEditing, aSelectionWithALockedFrameStaysWhole)
{
    struct Case {
        const char *name;
        std::function<bool(DesignItem &)> command;
    };
    const QList<Case> cases = {
        {"move", [](DesignItem &item) { item.moveSelectedFrames(5, 5); return true; }},
        {"delete", [](DesignItem &item) { return item.deleteSelectedFrames(); }},
        {"fit", [](DesignItem &item) { return item.resizeSelectedFramesToDesignElement(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Editing e("AB");
        e.named("A")->setLocked(true);
        e.select("AB");
        const bool answer = c.command(*e.item);
        EXPECT_EQ(e.frames(), "AB");
        EXPECT_EQ(bounds(e.named("A")), QRectF(10, 10, 10, 10));
        EXPECT_EQ(bounds(e.named("B")), QRectF(30, 10, 10, 10));
        // Only the delete answer is checked. The move case returns a constant to fit the
        // signature, and the answer of fit is left open.
        if (QLatin1String(c.name) == QLatin1String("delete")) {
            EXPECT_FALSE(answer); // nothing was removed
        }
    }

    // An undeletable frame refuses the deletion too, and nothing selected
    // answers no.
    Editing e("AB");
    // setDeleted(false) marks the frame as one that may not be deleted; it does not say whether
    // the frame is currently there.
    e.named("B")->setDeleted(false);
    e.select("AB");
    EXPECT_FALSE(e.item->deleteSelectedFrames());
    EXPECT_EQ(e.frames(), "AB");
    // A refused deletion must leave no empty step behind. This also relies on the fixture's setup
    // and select() leaving the stack empty.
    EXPECT_FALSE(e.owner.undo.canUndo());
    e.select("");
    EXPECT_FALSE(e.item->deleteSelectedFrames());
}

// ---- Deleting -----------------------------------------------------------------------------------

TEST(DesignItemEditing, protectedTemplateFramesAreHiddenAndUndoBringsBothBack)
{
    Editing e("TN");
    e.named("T")->setTemplate1(true);
    e.item->setTemplateFramesNotToDelete(true);
    e.select("TN");
    // One command treats the two frames differently: template T is only hidden and stays in the
    // array, while N is removed. Both are deselected, and a single undo has to reverse both
    // treatments.
    EXPECT_TRUE(e.item->deleteSelectedFrames());
    EXPECT_EQ(e.frames(), "T");
    EXPECT_FALSE(e.named("T")->isVisible1());
    EXPECT_EQ(e.selected(), "");
    EXPECT_EQ(e.owner.undo.undoActionName(), QStringLiteral("Delete Frames"));

    e.owner.undo.undo();
    EXPECT_EQ(e.frames(), "TN");
    EXPECT_TRUE(e.named("T")->isVisible1());
    // Membership is asked for frame by frame, which leaves the order of the restored selection
    // open.
    EXPECT_TRUE(e.item->isFrameSelected(e.named("T").get()));
    EXPECT_TRUE(e.item->isFrameSelected(e.named("N").get()));
    e.owner.undo.redo();
    EXPECT_EQ(e.frames(), "T");
}

// Unlike deleteSelectedFrames, which refuses when a frame is undeletable, this command takes an
// explicit list and falls back to hiding. The fallback covers the whole list: A could be removed
// but is hidden along with B.
TEST(DesignItemEditing, deleteFramesUndoHidesWhenAFrameMayNotGo)
{
    Editing e("ABC");
    e.named("B")->setDeleted(false);
    e.select("A");
    EXPECT_TRUE(e.item->deleteFramesUndo({e.named("A"), e.named("B")}));
    EXPECT_EQ(e.frames(), "ABC");
    EXPECT_FALSE(e.named("A")->isVisible1());
    EXPECT_FALSE(e.named("B")->isVisible1());
    e.owner.undo.undo();
    EXPECT_TRUE(e.named("A")->isVisible1());

    // All deletable: removed, the selected one out of the selection too.
    EXPECT_TRUE(e.item->deleteFramesUndo({e.named("A"), e.named("C")}));
    EXPECT_EQ(e.frames(), "B");
    EXPECT_EQ(e.selected(), "");
    e.owner.undo.undo();
    EXPECT_EQ(e.frames(), "ABC");
}

TEST(DesignItemEditing, clearingBackgroundsLeavesTheUsersSelectionAlone)
{
    Editing e("BXK");
    // B and K carry two different background categories and X carries none, so the command has to
    // find both values and pass over X.
    e.named("B")->setFrameAttribute(QStringLiteral("ImageCategory"),
                                    PlistValue(QStringLiteral("Background_Background")));
    e.named("K")->setFrameAttribute(QStringLiteral("ImageCategory"),
                                    PlistValue(QStringLiteral("Background_Dark Layer")));
    e.select("X");
    // The command works by category and not by selection, so X must be selected before, after and
    // again once the deletion is undone.
    e.item->clearBackgrounds();
    EXPECT_EQ(e.frames(), "X");
    EXPECT_EQ(e.selected(), "X");
    e.owner.undo.undo();
    EXPECT_EQ(e.frames(), "BXK");
    EXPECT_EQ(e.selected(), "X");
}

// ---- Duplicating ----------------------------------------------------------------------------------

TEST(DesignItemEditing, duplicatesAreNewFramesFiveToTheSide)
{
    Editing e("AB");
    e.named("A")->setLinkIDValue(42);
    e.select("A");
    const double sourceId = e.named("A")->getID();
    EXPECT_TRUE(e.item->duplicateSelectedFrames());
    ASSERT_EQ(e.item->getFramesArrayCount(), 3);
    // The copy is added at the end of the array. It is fetched from there because looking it up by
    // name could find the source instead.
    const BaseFrame::Ptr copy = e.item->getFramesArray().last();
    EXPECT_EQ(e.item->getSelectedFrames(), QList<BaseFrame::Ptr>{copy});
    // The source at (10, 10) is copied to (15, 15), five units along both axes, and itself stays
    // put.
    EXPECT_EQ(bounds(copy), QRectF(15, 15, 10, 10));
    EXPECT_EQ(bounds(e.named("A")), QRectF(10, 10, 10, 10));
    EXPECT_NE(copy->getID(), sourceId);
    // The ID must be new, but the link value is carried over from the source.
    EXPECT_EQ(copy->getLinkID1(), 42);
    // The step goes by the name of the move that offsets the copy, yet one undo also removes the
    // copy and selects the source again.
    EXPECT_EQ(e.owner.undo.undoActionName(), QStringLiteral("Move Frame"));
    e.owner.undo.undo();
    EXPECT_EQ(e.frames(), "AB");
    EXPECT_EQ(e.selected(), "A");

    // Copies of two chained text frames are chained to each other.
    Editing t;
    const BaseFrame::Ptr head = frameAt(QRectF(0, 0, 40, 20), t.layerID(0), BaseFrame::Text);
    const BaseFrame::Ptr tail = frameAt(QRectF(50, 0, 40, 20), t.layerID(0), BaseFrame::Text);
    tail->setTextLink(head->getTextView(), true);
    t.item->addFrames({head, tail});
    t.item->addSelectedFrames({head, tail});
    t.item->duplicateSelectedFrames();
    const QList<BaseFrame::Ptr> copies = t.item->getSelectedFrames();
    ASSERT_EQ(copies.size(), 2);
    EXPECT_EQ(copies.at(1)->firstTextViewBaseFrame(), copies.at(0).get());
    EXPECT_EQ(tail->firstTextViewBaseFrame(), head.get());
    // Two containers in each chain show that the copies were linked to each other and did not join
    // the source's chain, which would then hold four.
    EXPECT_EQ(head->textContainers()->size(), 2);
    EXPECT_EQ(copies.at(0)->textContainers()->size(), 2);
}

TEST(DesignItemEditing, aDuplicatedGroupIsNewThroughoutAndOnTop)
{
    Editing e("AB");
    BaseFrame::Ptr group = frameAt(QRectF(0, 0, 10, 10), e.layerID(0), BaseFrame::Group);
    const BaseFrame::Ptr inner = frameAt(QRectF(60, 0, 10, 10), e.layerID(0));
    inner->setLinkIDValue(7);
    group->resetFramePath();
    group->addSubFrames({inner});
    group->updateFramePath();
    e.item->addFrames({group});
    // A combination that changed nothing leaves the group's place saved.
    e.item->addSelectedFrames({group});
    e.item->getSelectedFrame()->getCombinedSubFrames(0);
    // Sends the group to the back, so that finding the copy last in the array shows it was put on
    // top and not next to its source.
    e.item->shiftSelectedFrames(-2);
    ASSERT_TRUE(e.item->duplicateSelectedFrames());
    const BaseFrame::Ptr copy = e.item->getFramesArray().last();
    EXPECT_EQ(e.item->getSelectedFrames(), QList<BaseFrame::Ptr>{copy});
    ASSERT_EQ(copy->subFrames().size(), 1);
    const BaseFrame::Ptr innerCopy = copy->subFrames().first();
    // Newness has to reach inside the group: the inner frame gets its own ID too, keeps link value
    // 7 and moves with the group from (60, 0) to (65, 5).
    EXPECT_NE(innerCopy->getID(), inner->getID());
    EXPECT_EQ(innerCopy->getLinkID1(), 7);
    EXPECT_EQ(bounds(innerCopy).topLeft(), QPointF(65, 5));
}

TEST(DesignItemEditing, undoingADeleteBringsFramesBackToTheirPlacesAndLayers)
{
    Editing e("ABCDE", {0, 1, 0, 1, 0});
    // Selected against the array order on purpose. By index, B belongs at 1 and D at 3: from ACE,
    // B first gives ABCE and then ABCDE, whereas D first gives ACED and then ABCED. The selection
    // must still come back as DB.
    e.select("DB");
    EXPECT_TRUE(e.item->deleteSelectedFrames());
    EXPECT_EQ(e.frames(), "ACE");
    e.owner.undo.undo();
    EXPECT_EQ(e.frames(), "ABCDE");
    EXPECT_EQ(e.named("B")->getLayerID(), e.layerID(1));
    EXPECT_EQ(e.selected(), "DB");
    e.owner.undo.redo();
    EXPECT_EQ(e.frames(), "ACE");
}

// ---- Z-order and layers ------------------------------------------------------------------------

TEST(DesignItemEditing, shiftingSeveralFramesKeepsTheirOrderAndUndoesExactly)
{
    struct Case {
        qint64 way;
        QString expected;
    };
    // 2 moves to the front, 1 one place forward, -1 one place back and -2 to the back. With B and
    // D selected, 2 gives ACE followed by BD, and 1 swaps B with C and D with E, giving ACBED. B
    // stays before D in each case.
    const QList<Case> cases = {{2, "ACEBD"}, {1, "ACBED"}, {-1, "BADCE"}, {-2, "BDACE"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.way);
        Editing e("ABCDE");
        e.select("BD");
        EXPECT_TRUE(e.item->shiftSelectedFrames(c.way));
        EXPECT_EQ(e.frames(), c.expected);
        EXPECT_EQ(e.owner.undo.undoActionName(), QStringLiteral("Shift Frame"));
        e.owner.undo.undo();
        EXPECT_EQ(e.frames(), "ABCDE");
        e.owner.undo.redo();
        EXPECT_EQ(e.frames(), c.expected);
    }
    Editing e("AB");
    e.select("B");
    EXPECT_FALSE(e.item->shiftSelectedFrames(2)); // already in front
}

// Changing the layer also selects and shows the target layer, and undo has to restore the selected
// layer as well as the frames' own.
TEST(DesignItemEditing, aLayerMovePassesOverFramesAlreadyThere)
{
    // A on layer 1, B already on layer 2, selected A then B.
    Editing e("AB", {1, 2});
    const double target = e.layerID(2);
    e.select("AB");
    e.item->changeSelectedFramesLayer(target);
    EXPECT_EQ(e.named("A")->getLayerID(), target);
    EXPECT_EQ(e.item->getSelectedLayerID(), target);
    EXPECT_TRUE(e.item->getLayerByID(target)->isVisible());
    // controls is tested as a bit mask, so other refresh requests may be set alongside this one.
    EXPECT_TRUE(e.owner.controls & DesignItem::kRefreshLayerSelected);
    e.owner.undo.undo();
    EXPECT_EQ(e.named("A")->getLayerID(), e.layerID(1));
    EXPECT_EQ(e.named("B")->getLayerID(), target);
    EXPECT_EQ(e.item->getSelectedLayerID(), e.layerID(0));

    // Frames already on the layer: nothing moves, the layer is still shown.
    Editing f("AB", {1, 1});
    f.select("AB");
    EXPECT_FALSE(f.item->changeSelectedFramesLayer(f.layerID(1)));
    EXPECT_EQ(f.frames(), "AB");
    EXPECT_EQ(f.item->getSelectedLayerID(), f.layerID(1));
    EXPECT_TRUE(f.item->getLayerByID(f.layerID(1))->isVisible());

    // From a layer below and one above: each goes to its side of the target.
    Editing g("ABCD", {0, 1, 2, 1});
    g.select("AC");
    EXPECT_TRUE(g.item->changeSelectedFramesLayer(g.layerID(1)));
    // A comes from layer 0 and stays just below B, the first frame of the target layer. C comes
    // from layer 2 and goes past D, the last one, so ABCD becomes ABDC.
    EXPECT_EQ(g.frames(), "ABDC");
    EXPECT_EQ(g.named("C")->getLayerID(), g.layerID(1));
    g.owner.undo.undo();
    EXPECT_EQ(g.frames(), "ABCD");
    EXPECT_EQ(g.named("C")->getLayerID(), g.layerID(2));
}

// ---- Aligning and fitting ------------------------------------------------------------------------

TEST(DesignItemEditing, alignmentCodes)
{
    // Frames of 10 x 10 at x 10, 30 and 50; B made 20 high and moved to x 35.
    struct Case {
        qint32 code;
        QList<QPointF> origins; // A, B, C
    };
    // The frames together span x 10 to 60 and y 10 to 30. Codes 1 and 2 align left and right
    // edges, 3 and 4 tops and bottoms. Code 5 centres on y 20, so the 10-high frames start at 15,
    // and 6 centres on x 35. Codes 7 and 9 move B to x 30, leaving equal gaps of 10. Code 15
    // centres each frame on the label's (50, 25), which puts the 20-high B at y 15.
    const QList<Case> cases = {
        {1, {{10, 10}, {10, 10}, {10, 10}}},  {2, {{50, 10}, {50, 10}, {50, 10}}},
        {3, {{10, 10}, {35, 10}, {50, 10}}},  {4, {{10, 20}, {35, 10}, {50, 20}}},
        {5, {{10, 15}, {35, 10}, {50, 15}}},  {6, {{30, 10}, {30, 10}, {30, 10}}},
        {7, {{10, 10}, {30, 10}, {50, 10}}},  {9, {{10, 10}, {30, 10}, {50, 10}}},
        {15, {{45, 20}, {45, 15}, {45, 20}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        Editing e("ABC");
        e.named("B")->setFrameHeight(20);
        // At its original x 30, B would already be evenly spaced, and codes 7 and 9 would have
        // nothing to change.
        e.named("B")->moveTo(35, 10);
        e.select("ABC");
        // Clears whatever the changes to B registered, so that canUndo() can turn false after the
        // one undo below.
        e.owner.undo.removeAllActions();
        EXPECT_TRUE(e.item->alignSelectedFrames(c.code));
        EXPECT_EQ(bounds(e.named("A")).topLeft(), c.origins.at(0));
        EXPECT_EQ(bounds(e.named("B")).topLeft(), c.origins.at(1));
        EXPECT_EQ(bounds(e.named("C")).topLeft(), c.origins.at(2));
        EXPECT_EQ(e.owner.undo.undoActionName(), QStringLiteral("Align Objects"));
        // One step takes every frame back.
        e.owner.undo.undo();
        EXPECT_FALSE(e.owner.undo.canUndo());
        EXPECT_EQ(bounds(e.named("B")).topLeft(), QPointF(35, 10));
        EXPECT_EQ(bounds(e.named("C")).topLeft(), QPointF(50, 10));
    }
    Editing e("A");
    // A single frame is refused even for code 15, which places frames by the label and not by each
    // other.
    EXPECT_FALSE(e.item->alignSelectedFrames(15));
}

TEST(DesignItemEditing, fittingToTheLabelUsesItsTurnedSize)
{
    struct Case {
        bool turned;
        QSizeF size;
    };
    for (const Case &c : {Case{false, {100, 50}}, Case{true, {50, 100}}}) {
        SCOPED_TRACE(c.turned);
        Editing e("AB");
        DesignElement::Ptr shape = e.item->getDesignElement()->copyWithZone();
        // Both flags are set for the turned case, in which the 100 x 50 label counts as 50 x 100.
        shape->setVerticalAttr(c.turned ? DesignElement::kMayTurn | DesignElement::kTurned : 0);
        e.item->setDesignElement(*shape);
        e.select("B");
        EXPECT_TRUE(e.item->resizeSelectedFramesToDesignElement());
        EXPECT_EQ(bounds(e.named("B")), QRectF(QPointF(0, 0), c.size));
        EXPECT_EQ(bounds(e.named("A")), QRectF(10, 10, 10, 10));
        e.owner.undo.undo();
        EXPECT_EQ(bounds(e.named("B")), QRectF(30, 10, 10, 10));

        // Each frame on its own, both selected afterwards.
        e.select("AB");
        // The answer is false here although both frames end up at the label's size, so the bounds
        // are what show the effect.
        EXPECT_FALSE(e.item->resizeSelectedFramesToDesignElementAll());
        EXPECT_EQ(bounds(e.named("A")), QRectF(QPointF(0, 0), c.size));
        EXPECT_EQ(bounds(e.named("B")), QRectF(QPointF(0, 0), c.size));
        EXPECT_EQ(e.selected(), "AB");
        EXPECT_EQ(e.owner.undo.undoActionName(), QStringLiteral("Resize Frame"));
        e.owner.undo.undo();
        EXPECT_EQ(bounds(e.named("A")), QRectF(10, 10, 10, 10));
        EXPECT_EQ(bounds(e.named("B")), QRectF(30, 10, 10, 10));
        EXPECT_EQ(e.selected(), "AB");
    }
}

// The selection moves as one block, unlike alignment code 15. A and B together span (10, 10) to
// (40, 20) with centre (25, 15); reaching the label's centre (50, 25) takes a shift of (25, 10),
// which keeps their distance of 20.
TEST(DesignItemEditing, centringPutsTheSelectionOnTheLabelCentre)
{
    Editing e("AB");
    e.select("AB");
    EXPECT_TRUE(e.item->centerSelectedFrames());
    EXPECT_EQ(bounds(e.named("A")).topLeft(), QPointF(35, 20));
    EXPECT_EQ(bounds(e.named("B")).topLeft(), QPointF(55, 20));
    EXPECT_EQ(e.owner.undo.undoActionName(), QStringLiteral("Move Frame"));
    e.owner.undo.undo();
    EXPECT_EQ(bounds(e.named("A")).topLeft(), QPointF(10, 10));
}

// ---- Colours --------------------------------------------------------------------------------------

TEST(DesignItemEditing, swappingColoursIsAChangeUndoneExactly)
{
    Editing e("A");
    const BaseFrame::Ptr a = e.named("A");
    a->setFrameFillColor(MyColor::colorWithDeviceRed(1, 0, 0, 1));
    a->setLineColor(MyColor::colorWithDeviceRed(0, 0, 1, 1));
    // Setting up the colours may itself register steps and mark the item dirty. Both are cleared
    // so that the checks below see only the swap.
    e.owner.undo.removeAllActions();
    e.item->setDirty(false);
    e.select("A");
    e.item->swapColorsSelectedFrame();
    EXPECT_EQ(a->getFrameFillColor1(), MyColor::colorWithDeviceRed(0, 0, 1, 1));
    EXPECT_EQ(a->getLineColor1(), MyColor::colorWithDeviceRed(1, 0, 0, 1));
    EXPECT_TRUE(e.item->isDirty());
    EXPECT_EQ(e.owner.undo.undoActionName(), QStringLiteral("Swap Colors"));
    e.owner.undo.undo();
    // Read through the pointer taken at the start: undo has to put the colours back on the same
    // frame object.
    EXPECT_EQ(a->getFrameFillColor1(), MyColor::colorWithDeviceRed(1, 0, 0, 1));
    EXPECT_EQ(a->getLineColor1(), MyColor::colorWithDeviceRed(0, 0, 1, 1));
}

