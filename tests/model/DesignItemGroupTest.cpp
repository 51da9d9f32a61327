/*
 * Exercises grouping, ungrouping, combining and path point edits on a DesignItem, and checks the
 * frame list, the selection, the undo stack and the alerts afterwards. The fixture builds an item
 * from rectangles and names its frames by letter, so whole orders compare as short strings such as
 * "AB*DE". A test calls make or makeRow first, then select, which also empties the undo stack, so
 * what canUndo reports later comes from the command under test. A refused group, ungroup or
 * combine is seen by its alert, which the installed recorder keeps, and by an unchanged list.
 * Point edits answer with a bool instead, and their paths are compared by value.
 */
#include "CountingOwner.h"
#include "DesignItem.h"
#include "ModalAlertInterface.h"
#include "UndoManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {
// Keeps alerts as text instead of showing them, so a test can count them and read their wording
// without a dialog waiting for an answer.
class RecordingAlerts : public ModalAlertInterface {
public:
    void runModalAlert(const QString &title, const QString &message, const QString &informativeText,
                       const QString &button) override
    {
        // Four parts become one line, title first, so a test can match the whole line or just the
        // title followed by " | ".
        shown << QStringList{title, message, informativeText, button}.join(" | ");
    }
    QStringList shown;
};

// A design item holding the named rectangles, one per letter, in list order
// on the Background layer; the undo stack starts empty.
class DesignItemGroup : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so the recorder installed here starts
    // with nothing in shown.
    void SetUp() override { ModalAlertInterface::install(alerts); }
    void TearDown() override { ModalAlertInterface::install(nullptr); }

    // May be called several times in one test: item is replaced by a new one, while the owner and
    // the recorded alerts carry over from the earlier call.
    void make(const QList<QRectF> &rects)
    {
        item = owner.adopt(DesignItem::init());
        QList<BaseFrame::Ptr> frames;
        for (qsizetype i = 0; i < rects.size(); ++i) {
            const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(rects.at(i));
            frames << BaseFrame::frameFromPathByType(path.get(), BaseFrame::Rectangle, 0);
            // Index 0 becomes "A" and index 2 becomes "C". The names stay letters up to 26
            // rectangles.
            frames.last()->setObjName(QString(QChar(char16_t(u'A' + i))));
        }
        item->addFrames(frames);
    }
    void makeRow(int count)
    {
        QList<QRectF> rects;
        // Squares 10 wide at a step of 20, so neighbours never touch. In a row of six, C spans x
        // 40 to 50 and F spans 100 to 110.
        for (int i = 0; i < count; ++i)
            rects << QRectF(20.0 * i, 0, 10, 10);
        make(rects);
    }
    // Searches the top level of the list alone. A frame that has gone into a group is not found
    // and gives null, which the tests use to tell that it left the list.
    BaseFrame::Ptr named(const QString &name) const
    {
        for (const BaseFrame::Ptr &frame : item->getFramesArray()) {
            if (frame->getObjName() == name)
                return frame;
        }
        return nullptr;
    }
    // Selects the named frames in that order and forgets the selection's undo.
    void select(const QString &names)
    {
        // Adds to what is already selected and clears nothing first. The names must exist at the
        // top level, or a null frame is handed to the item.
        for (const QChar name : names)
            item->addSelectedFrame(named(name));
        // With the stack empty here, a later canUndo that is false proves that the command
        // registered nothing.
        owner.undo.removeAllActions();
    }
    // Frames without a name, such as a group just made, show as "*" so they still take up a place
    // in the text.
    static QString names(const QList<BaseFrame::Ptr> &frames)
    {
        QString text;
        for (const BaseFrame::Ptr &frame : frames)
            text += frame->getObjName().isEmpty() ? QStringLiteral("*") : frame->getObjName();
        return text;
    }
    // One selected square whose path is being edited.
    BaseFrame::Ptr squareInPathEditing()
    {
        make({QRectF(0, 0, 40, 40)});
        select("A");
        named("A")->setEditingPath(true);
        return named("A");
    }
    QString list() const { return names(item->getFramesArray()); }
    QString selection() const { return names(item->getSelectedFrames()); }

    std::shared_ptr<RecordingAlerts> alerts = std::make_shared<RecordingAlerts>();
    // Members are destroyed in reverse order, so the item handle below is released before the
    // owner and its undo manager.
    CountingOwner owner;
    DesignItem::Ptr item;
};

// Counts the MoveTo elements, since a subpath starts with one. Overlapping shapes united into one
// outline give 1, where two separate outlines would give 2.
qint64 subpathCount(const MyBezierPath &path)
{
    qint64 count = 0;
    for (qint64 i = 0; i < path.elementCount(); ++i)
        count += path.elementAtIndex(i) == BezierPath::MoveTo ? 1 : 0;
    return count;
}

// Compares the path contents, not the pointers. A null on either side gives false, even when both
// are null, so a lost path cannot pass as a match.
bool samePath(const MyBezierPath *a, const MyBezierPath *b)
{
    return a && b && a->path() && b->path() && *a->path() == *b->path();
}
} // namespace

// ---- Group and ungroup --------------------------------------------------------------------

TEST_F(DesignItemGroup, groupKeepsTheLowestPlaceAndUngroupGivesEachItsOwn)
{
    // Selected bottom first or top first: the selection order becomes the
    // drawing order inside the group.
    for (const QString &order : {QStringLiteral("CF"), QStringLiteral("FC")}) {
        SCOPED_TRACE(order.toStdString());
        makeRow(6);
        select(order);
        item->groupSelectedFrames();
        // C and F leave indexes 2 and 5, and the group enters at the lower one, 2, whichever of
        // them was selected first.
        EXPECT_EQ(list(), "AB*DE");
        const BaseFrame::Ptr group = item->getFrame(2);
        EXPECT_EQ(group->getFrameType(), BaseFrame::Group);
        EXPECT_EQ(names(group->subFrames()), order);
        EXPECT_EQ(group->getSubFrame(0)->getParentFrame(), group.get());
        // From the left edge of C at 40 to the right edge of F at 110, which makes a width of 70.
        EXPECT_EQ(group->getFrameBounds(), QRectF(40, 0, 70, 10));
        EXPECT_EQ(item->getSelectedFrames(), QList<BaseFrame::Ptr>{group});
        EXPECT_EQ(owner.undo.undoActionName(), "Group Frames");

        item->unGroupSelectedFrames();
        // C returns to index 2 and F to index 5. They do not stay side by side where the group
        // was.
        EXPECT_EQ(list(), "ABCDEF");
        EXPECT_EQ(selection().size(), 2);
        EXPECT_EQ(named("C")->getParentFrame(), named("F")->getParentFrame());
        EXPECT_EQ(owner.undo.undoActionName(), "Ungroup Frames");

        owner.undo.undo();
        EXPECT_EQ(list(), "AB*DE");
        // C is a member of the restored group again, so the top-level search no longer finds it.
        EXPECT_EQ(named("C"), nullptr);
        // The second undo takes back the grouping itself and also brings back the selection in its
        // original order.
        owner.undo.undo();
        EXPECT_EQ(list(), "ABCDEF");
        EXPECT_EQ(selection(), order);
        owner.undo.redo();
        EXPECT_EQ(list(), "AB*DE");
        EXPECT_EQ(names(item->getFrame(2)->subFrames()), order);
    }
}

// ---- Combine ---------------------------------------------------------------------------------

TEST_F(DesignItemGroup, unionTakesTheFirstSelectedStyleAndUndoBringsTheSourcesBack)
{
    // B covers 50 to 70 across and 0 to 20 down, C covers 60 to 80 and 10 to 30, so they overlap
    // in a 10 by 10 corner. A lies apart and must stay untouched.
    make({QRectF(0, 0, 10, 10), QRectF(50, 0, 20, 20), QRectF(60, 10, 20, 20)});
    const MyColor red = MyColor::colorWithDeviceRed(1, 0, 0, 1);
    named("C")->setFillColor1(red);
    named("B")->setFillColor1(MyColor::colorWithDeviceRed(0, 1, 0, 1));
    const BaseFrame::Ptr source = named("C");
    // C is selected before B although it comes later in the list, which separates the rule for the
    // style from the rule for the place.
    select("CB");
    EXPECT_TRUE(item->isCombinedSelectedFrames());
    item->combineSelectedFrames(3);
    // The new frame takes the name of C, the first selected, but stands at index 1, the lower of
    // the two source places.
    ASSERT_EQ(list(), "AC");
    const BaseFrame::Ptr combined = item->getFrame(1);
    EXPECT_NE(combined, source) << "a new frame";
    EXPECT_EQ(combined->getFillColor1(), red);
    // The joint extent of B and C: 50 to 80 across and 0 to 30 down.
    EXPECT_EQ(combined->getFrameBounds(), QRectF(50, 0, 30, 30));
    EXPECT_EQ(subpathCount(*combined->getFramePath()), 1);
    EXPECT_EQ(item->getSelectedFrames(), QList<BaseFrame::Ptr>{combined});
    EXPECT_EQ(owner.undo.undoActionName(), "Combine Frame");
    EXPECT_TRUE(alerts->shown.isEmpty());

    owner.undo.undo();
    EXPECT_EQ(list(), "ABC");
    // Undo returns the very frame that was combined, not a copy of it, so pointers held from
    // before are valid list members again.
    EXPECT_EQ(item->getFrame(2), source);
    EXPECT_EQ(item->getFrameIndex(combined.get()), DesignItem::kNoIndex);
}

TEST_F(DesignItemGroup, anEmptyDifferenceChangesNothingAndSaysSo)
{
    // A lies wholly inside B. The first selected frame is the one subtracted from, so A minus B
    // leaves nothing.
    make({QRectF(10, 10, 5, 5), QRectF(0, 0, 50, 50)});
    select("AB");
    item->combineSelectedFrames(0);
    EXPECT_EQ(list(), "AB");
    EXPECT_EQ(selection(), "AB");
    // The refused operation must leave no step behind, or the user could undo something that never
    // happened.
    EXPECT_FALSE(owner.undo.canUndo());
    EXPECT_EQ(alerts->shown,
              QStringList{"Combine Frames | Incorrect Difference operation. | The result is empty. | OK"});
}

TEST_F(DesignItemGroup, exclusiveOrGoesOnPastAnEmptyStep)
{
    // The first two cancel each other out; the third is what is left.
    make({QRectF(0, 0, 10, 10), QRectF(0, 0, 10, 10), QRectF(30, 0, 10, 10)});
    select("ABC");
    item->combineSelectedFrames(2);
    // A and B coincide and give an empty path, and that combined with C gives C, so one frame
    // remains with the bounds of C.
    ASSERT_EQ(item->getFramesArrayCount(), 1);
    EXPECT_EQ(item->getFrame(0)->getFrameBounds(), QRectF(30, 0, 10, 10));
    EXPECT_TRUE(alerts->shown.isEmpty());
}

TEST_F(DesignItemGroup, textFramesCannotBeCombined)
{
    makeRow(2);
    select("A");
    // A single frame is refused for the count alone, before text plays a part.
    EXPECT_FALSE(item->isCombinedSelectedFrames());
    named("B")->setFrameType(BaseFrame::Text);
    // A is still selected, so the count is now two and the text type of B is what makes the answer
    // false.
    select("B");
    EXPECT_FALSE(item->isCombinedSelectedFrames());
}

// ---- A selection that cannot leave the list ------------------------------------------------

TEST_F(DesignItemGroup, lockedOrProtectedFramesRefuseGroupingAndCombining)
{
    // Pairs a way to protect a frame with a command that would take it out of the list. The title
    // tells which command raised the alert.
    struct Case {
        const char *name;
        std::function<void(BaseFrame &)> protect;
        std::function<void(DesignItem &)> command;
        QString title;
    };
    const auto lock = [](BaseFrame &frame) { frame.setLocked(true); };
    // False marks the frame as one that may not be deleted, the state the case names call
    // undeletable.
    const auto keep = [](BaseFrame &frame) { frame.setDeleted1(false); };
    const auto group = [](DesignItem &item) { item.groupSelectedFrames(); };
    const auto combine = [](DesignItem &item) { item.combineSelectedFrames(3); };
    const QList<Case> cases = {
        {"group locked", lock, group, "Group Frames"},
        {"group undeletable", keep, group, "Group Frames"},
        {"combine locked", lock, combine, "Combine Frames"},
        {"combine undeletable", keep, combine, "Combine Frames"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder outlives the loop pass, and the check below expects exactly one alert per
        // case.
        alerts->shown.clear();
        // A and B overlap between 5 and 10, so a combine would have a result to give and a refusal
        // must come from the protection.
        make({QRectF(0, 0, 10, 10), QRectF(5, 0, 10, 10), QRectF(30, 0, 10, 10)});
        // One protected frame is enough to refuse the whole command. A, which is free, must not be
        // grouped or removed on its own.
        c.protect(*named("B"));
        select("AB");
        c.command(*item);
        EXPECT_EQ(list(), "ABC");
        EXPECT_EQ(selection(), "AB");
        EXPECT_FALSE(named("A")->hasSubFrames());
        EXPECT_FALSE(owner.undo.canUndo());
        ASSERT_EQ(alerts->shown.size(), 1);
        EXPECT_TRUE(alerts->shown.first().startsWith(c.title + " | ")) << alerts->shown.first().toStdString();
    }
}

TEST_F(DesignItemGroup, aLockedGroupStaysWhole)
{
    makeRow(3);
    select("AC");
    item->groupSelectedFrames();
    // A was at index 0 and C at 2, so the group stands at 0, before B.
    const BaseFrame::Ptr group = item->getFrame(0);
    group->setLocked(true);
    owner.undo.removeAllActions();
    item->unGroupSelectedFrames();
    EXPECT_EQ(list(), "*B");
    EXPECT_EQ(group->getSubFramesCount(), 2);
    EXPECT_FALSE(owner.undo.canUndo());
    EXPECT_EQ(alerts->shown.size(), 1);
}

// ---- Point edits ------------------------------------------------------------------------------

TEST_F(DesignItemGroup, pointEditsUndoAndRedoBetweenTwoPaths)
{
    const BaseFrame::Ptr frame = squareInPathEditing();
    // Copies taken before and after the edit are the two states that undo and redo have to switch
    // between.
    const MyBezierPath::Ptr original = frame->getFramePathCopy();

    // The point (20, 0) is the middle of the top edge of the 40 by 40 square, so the insert splits
    // that edge and adds one element.
    ASSERT_TRUE(item->insertSelectedCurvePtAt(QPointF(20, 0), 1, nullptr));
    EXPECT_EQ(owner.undo.undoActionName(), "Add Curve Point");
    const MyBezierPath::Ptr inserted = frame->getFramePathCopy();
    EXPECT_EQ(inserted->elementCount(), original->elementCount() + 1);
    // The second round checks that redo registers a working undo again, and undo a working redo.
    for (int round = 0; round < 2; ++round) {
        owner.undo.undo();
        EXPECT_TRUE(samePath(frame->getFramePath(), original.get()));
        owner.undo.redo();
        EXPECT_TRUE(samePath(frame->getFramePath(), inserted.get()));
    }

    // Converting a point twice gives back its kind; so does undoing.
    const qint64 knob = item->getSelectedFrames().first()->getSelKnob();
    const qint64 kind = frame->getSelKnobOfType(knob);
    ASSERT_TRUE(item->convertCurvePtToPoint(knob));
    EXPECT_NE(frame->getSelKnobOfType(knob), kind);
    EXPECT_EQ(owner.undo.undoActionName(), "Convert Curve Point");
    owner.undo.undo();
    EXPECT_EQ(frame->getSelKnobOfType(knob), kind);
    ASSERT_TRUE(item->convertCurvePtToPoint(knob));
    ASSERT_TRUE(item->convertCurvePtToPoint(knob));
    EXPECT_EQ(frame->getSelKnobOfType(knob), kind);

    // Not in path editing: nothing.
    frame->setEditingPath(false);
    // The point (0, 20) lies on the left edge, so the refusal is due to path editing being off and
    // not to a miss.
    EXPECT_FALSE(item->insertSelectedCurvePtAt(QPointF(0, 20), 1, nullptr));
    EXPECT_FALSE(item->convertCurvePtToPoint(knob));
}

TEST_F(DesignItemGroup, deletingAPointUndoesToTheFormerPath)
{
    const BaseFrame::Ptr frame = squareInPathEditing();
    const MyBezierPath::Ptr original = frame->getFramePathCopy();
    const qint64 knob = frame->getFirstCurveKnobIndex() + 1;
    // The knob is selected on the frame first, and the same index is then passed to the delete
    // command.
    frame->setSelKnob(knob, 0, false);
    ASSERT_TRUE(item->deleteSelectedCurvePt(knob, 0, nullptr));
    EXPECT_EQ(owner.undo.undoActionName(), "Delete Curve Point");
    const MyBezierPath::Ptr deleted = frame->getFramePathCopy();
    EXPECT_LT(deleted->elementCount(), original->elementCount());
    owner.undo.undo();
    EXPECT_TRUE(samePath(frame->getFramePath(), original.get()));
    owner.undo.redo();
    EXPECT_TRUE(samePath(frame->getFramePath(), deleted.get()));
}

// ---- Turned frames, groups in a combine, point commands refused ---------------------------------

namespace {
// Uses the bounds after the frame's transform. Turning a frame about its own centre leaves this
// point where it is, so it shows a shift in place independently of the angle.
QPointF centreOf(const BaseFrame &frame)
{
    return frame.getFrameBoundsTranformed(true).center();
}
// Allows less than 0.01 on each axis, because rotation arithmetic seldom lands on exact values.
bool near(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) < 0.01 && std::abs(a.y() - b.y()) < 0.01;
}
} // namespace

TEST_F(DesignItemGroup, aTurnedSelectionGroupsIntoTurnedMembers)
{
    make({QRectF(0, 0, 10, 10), QRectF(30, 0, 10, 10)});
    select("AB");
    // This turns the selection frame, which holds the angle for A and B together. Their own
    // rotation stays 0 until they are grouped.
    item->getSelectedFrame()->setRotation1(90);
    // Measured after the turn and before the grouping, these centres are the places both members
    // must keep.
    const QPointF a = centreOf(*named("A")), b = centreOf(*named("B"));
    owner.undo.removeAllActions();
    item->groupSelectedFrames();
    const BaseFrame::Ptr group = item->getFrame(0);
    ASSERT_EQ(names(group->subFrames()), "AB");
    // The angle is handed down to the members and the group itself starts unturned. If both kept
    // it, it would count twice.
    EXPECT_EQ(group->getRotation1(), 0);
    for (const BaseFrame::Ptr &member : group->subFrames())
        EXPECT_EQ(member->getRotation1(), 90);
    EXPECT_TRUE(near(centreOf(*group->getSubFrame(0)), a));
    EXPECT_TRUE(near(centreOf(*group->getSubFrame(1)), b));
    owner.undo.undo();
    EXPECT_EQ(list(), "AB");
    // The rotation of A is 0 again, yet its centre is still the turned one, so undo must also give
    // the angle back to the selection frame.
    EXPECT_EQ(named("A")->getRotation1(), 0);
    EXPECT_TRUE(near(centreOf(*named("A")), a));
    EXPECT_TRUE(near(centreOf(*named("B")), b));
}

TEST_F(DesignItemGroup, turnedFramesKeepTheirPlaceThroughCombineAndUngroup)
{
    make({QRectF(0, 0, 20, 10), QRectF(100, 0, 5, 5)});
    // A is 20 by 10 around (10, 5). Turned by 90 it covers 5 to 15 across and -5 to 15 down.
    named("A")->setRotation1(90);
    select("AB");
    item->combineSelectedFrames(3);
    ASSERT_EQ(item->getFramesArrayCount(), 1);
    // The turned A joined with B, which ends at x 105, reaches from (5, -5) to (105, 15). Using
    // the unturned A would give a left edge of 0.
    const QRectF r = item->getFrame(0)->getFrameBoundsTranformed(true);
    EXPECT_TRUE(near(r.topLeft(), QPointF(5, -5)) && near(r.bottomRight(), QPointF(105, 15)));

    make({QRectF(0, 0, 10, 10), QRectF(30, 0, 10, 10)});
    select("AB");
    item->groupSelectedFrames();
    item->getSelectedFrame()->setRotation(90);
    // The place of A inside the turned group. Ungrouping has to write this turn into A itself.
    const QPointF turned = centreOf(*item->getFrame(0)->getSubFrame(0));
    item->unGroupSelectedFrames();
    ASSERT_EQ(list(), "AB");
    EXPECT_EQ(named("A")->getRotation1(), 90);
    EXPECT_TRUE(near(centreOf(*named("A")), turned));
}

TEST_F(DesignItemGroup, aGroupCombinesAsTheUnionOfItsMembers)
{
    // A and B have a gap from 60 to 70, which C bridges by covering 55 to 75. D is left out of the
    // selection and must survive.
    make({QRectF(50, 50, 10, 10), QRectF(70, 50, 10, 10), QRectF(55, 50, 20, 10), QRectF(150, 50, 5, 5)});
    const MyColor red = MyColor::colorWithDeviceRed(1, 0, 0, 1);
    named("A")->setFillColor1(red);
    select("AB");
    item->groupSelectedFrames();
    // The new group is still selected from the grouping, so this adds C as the second operand.
    item->addSelectedFrame(named("C"));
    owner.undo.removeAllActions();
    item->combineSelectedFrames(3);
    ASSERT_EQ(item->getFramesArrayCount(), 2);
    const BaseFrame::Ptr combined = item->getFrame(0);
    // The union runs from 50 to 80 in one outline. The fill colour checked below comes from A, the
    // first member of the group.
    EXPECT_EQ(combined->getFrameBounds(), QRectF(50, 50, 30, 10));
    EXPECT_EQ(subpathCount(*combined->getFramePath()), 1);
    EXPECT_EQ(combined->getFillColor1(), red);
    EXPECT_FALSE(combined->hasSubFrames());
    owner.undo.undo();
    EXPECT_EQ(list(), "*CD");
    owner.undo.redo();
    EXPECT_EQ(item->getFramesArrayCount(), 2);
    // Redo puts back the same combined frame instead of building a new one.
    EXPECT_EQ(item->getFrame(0), combined);

    // A locked member of a selected group refuses the combine too.
    make({QRectF(50, 50, 10, 10), QRectF(70, 50, 10, 10), QRectF(55, 50, 20, 10)});
    select("AB");
    item->groupSelectedFrames();
    // The lock is on a member, not on the group, so the check has to look inside selected groups.
    item->getFrame(0)->getSubFrame(0)->setLocked(true);
    item->addSelectedFrame(named("C"));
    item->combineSelectedFrames(3);
    EXPECT_EQ(list(), "*C");
    EXPECT_EQ(alerts->shown.size(), 1);
}

TEST_F(DesignItemGroup, pointCommandsNeedOneFrameInPathEditing)
{
    make({QRectF(0, 0, 40, 40), QRectF(50, 0, 40, 40)});
    select("AB");
    named("A")->setEditingPath(true);
    named("B")->setEditingPath(true);
    const MyBezierPath::Ptr original = named("A")->getFramePathCopy();
    // The same kind of knob index is accepted when one frame is selected, so the refusals below
    // come from having two.
    const qint64 knob = named("A")->getFirstCurveKnobIndex() + 1;
    EXPECT_FALSE(item->deleteSelectedCurvePt(knob, 0, nullptr));
    EXPECT_FALSE(item->insertSelectedCurvePtAt(QPointF(20, 0), 1, nullptr));
    EXPECT_FALSE(item->convertCurvePtToPoint(knob));
    EXPECT_TRUE(samePath(named("A")->getFramePath(), original.get()));
    EXPECT_FALSE(owner.undo.canUndo());
}

TEST_F(DesignItemGroup, deletingPointsStopsAtTheSmallestClosedPath)
{
    const BaseFrame::Ptr frame = squareInPathEditing();
    int deleted = 0;
    // The limit ends the loop even if a deletion is never refused. In that case the count reaches
    // 10 and the check after the loop fails.
    for (int i = 0; i < 10; ++i) {
        // Read anew in each pass, because the deletion before may have changed the path.
        const qint64 knob = frame->getFirstCurveKnobIndex();
        frame->setSelKnob(knob, 0, false);
        if (!item->deleteSelectedCurvePt(knob, 0, nullptr))
            break;
        ++deleted;
    }
    EXPECT_LT(deleted, 10);
    EXPECT_GE(frame->getFramePathElementsCount(), 3);
    frame->setEditingPath(false);
    EXPECT_FALSE(item->deleteSelectedCurvePt(frame->getFirstCurveKnobIndex(), 0, nullptr));
}

TEST_F(DesignItemGroup, undoingAPointEditAfterEditingEndedStillRestoresThePath)
{
    // The two edits share one signature so that the loop below can run them alike. The insert
    // needs no frame and ignores it.
    const std::function<bool(DesignItem &, BaseFrame &)> edits[] = {
        [](DesignItem &item, BaseFrame &) { return item.insertSelectedCurvePtAt(QPointF(20, 0), 1, nullptr); },
        [](DesignItem &item, BaseFrame &frame) {
            const qint64 knob = frame.getFirstCurveKnobIndex() + 1;
            frame.setSelKnob(knob, 0, false);
            return item.deleteSelectedCurvePt(knob, 0, nullptr);
        },
    };
    for (const auto &edit : edits) {
        const BaseFrame::Ptr frame = squareInPathEditing();
        const MyBezierPath::Ptr original = frame->getFramePathCopy();
        ASSERT_TRUE(edit(*item, *frame));
        const MyBezierPath::Ptr edited = frame->getFramePathCopy();
        // The edit commands require path editing, but their undo and redo must not, since the user
        // can leave that mode before undoing.
        frame->setEditingPath(false);
        owner.undo.undo();
        EXPECT_TRUE(samePath(frame->getFramePath(), original.get()));
        owner.undo.redo();
        EXPECT_TRUE(samePath(frame->getFramePath(), edited.get()));
    }
}
