/*
 * Checks how UndoManager groups, names, limits, undoes and redoes registered actions. Most tests
 * change a small value whose setter registers its own inverse: when an undo runs that setter, the
 * new registration becomes the redo, and a redo registers the undo again in the same way. Explicit
 * groups end a step at a known point, while the tests of automatic groups deliver posted events to
 * end one. Every test builds its own manager, so no undo state passes between tests.
 */
#include "UndoManager.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
// A value whose setter registers its own inverse, the way model objects do.
struct Value {
    UndoManager &undo;
    QString name;
    int value = 0;
    QStringList *journal = nullptr;

    void set(int newValue)
    {
        const int old = value;
        value = newValue;
        if (journal)
            journal->append(QStringLiteral("%1=%2").arg(name).arg(newValue));
        // The action keeps a bare pointer to this object, so the value must stay alive and in
        // place while the action can still run. With value 1, set(2) registers set(1); undoing
        // calls set(1), which in turn registers set(2) for the redo.
        undo.registerUndoWithTarget(this, [this, old] { set(old); });
    }
};

// One explicit step that sets each value in turn.
void step(UndoManager &undo, std::initializer_list<std::pair<Value *, int>> changes, const QString &name = {})
{
    undo.beginUndoGrouping();
    for (const auto &[value, newValue] : changes)
        value->set(newValue);
    // Called while the group is still open, so the name goes to this step and not to the one
    // before it.
    undo.setActionName(name);
    undo.endUndoGrouping();
}
} // namespace

TEST(UndoManager, UndoRegistersRedoAndRedoRegistersUndo)
{
    UndoManager undo;
    Value a{undo, "a"};
    step(undo, {{&a, 1}});
    step(undo, {{&a, 2}});
    EXPECT_TRUE(undo.canUndo());
    EXPECT_FALSE(undo.canRedo());

    undo.undo();
    EXPECT_EQ(a.value, 1);
    EXPECT_TRUE(undo.canRedo());
    undo.undo();
    EXPECT_EQ(a.value, 0);
    EXPECT_FALSE(undo.canUndo());
    undo.undo(); // nothing left: no effect
    EXPECT_EQ(a.value, 0);

    undo.redo();
    undo.redo();
    EXPECT_EQ(a.value, 2);
    EXPECT_FALSE(undo.canRedo());
    // Redoing registered the undo again, without clearing anything.
    undo.undo();
    EXPECT_EQ(a.value, 1);
    undo.redo();
    EXPECT_EQ(a.value, 2);
}

TEST(UndoManager, GroupUndoesInReverseOrderAndRedoesInOriginalOrder)
{
    UndoManager undo;
    QStringList journal;
    Value a{undo, "a", 0, &journal}, b{undo, "b", 0, &journal}, c{undo, "c", 0, &journal};
    step(undo, {{&a, 1}, {&b, 1}, {&c, 1}});
    journal.clear();

    undo.undo();
    EXPECT_EQ(journal, QStringList({"c=0", "b=0", "a=0"}));
    journal.clear();
    undo.redo();
    // Undoing registered the redo actions in the order c, b, a. Running those backwards as well
    // gives a, b, c, so one last-in, first-out rule serves both directions.
    EXPECT_EQ(journal, QStringList({"a=1", "b=1", "c=1"}));
    EXPECT_FALSE(undo.canRedo());
    EXPECT_TRUE(undo.canUndo());
}

TEST(UndoManager, OnlyTheOutermostGroupFormsAStep)
{
    UndoManager undo;
    Value a{undo, "a"}, b{undo, "b"};
    undo.beginUndoGrouping();
    a.set(1);
    undo.beginUndoGrouping();
    EXPECT_EQ(undo.groupingLevel(), 2);
    b.set(1);
    undo.endUndoGrouping();
    EXPECT_EQ(undo.groupingLevel(), 1);
    EXPECT_FALSE(undo.canUndo()); // a group is still open
    undo.undo();
    EXPECT_EQ(a.value, 1);
    undo.endUndoGrouping();
    EXPECT_EQ(undo.groupingLevel(), 0);

    // One undo takes back both values, because ending the inner group left its registration in the
    // outer one and made no separate step.
    undo.undo();
    EXPECT_EQ(a.value, 0);
    EXPECT_EQ(b.value, 0);
    EXPECT_FALSE(undo.canUndo());

    // An empty group leaves no step, and a stray end is logged and ignored.
    LogCapture log;
    undo.beginUndoGrouping();
    undo.beginUndoGrouping();
    undo.endUndoGrouping();
    undo.endUndoGrouping();
    undo.endUndoGrouping();
    EXPECT_EQ(undo.groupingLevel(), 0);
    EXPECT_TRUE(log.contains("endUndoGrouping"));
    // The redo left by the undo above survives: opening and closing groups without a registration
    // does not count as a new change.
    EXPECT_TRUE(undo.canRedo());
    undo.redo();
    EXPECT_EQ(a.value, 1);
    EXPECT_EQ(b.value, 1);
}

TEST(UndoManager, NewChangeClearsRedoButChangesMadeWhileUndoingDoNot)
{
    UndoManager undo;
    Value a{undo, "a"}, b{undo, "b"};
    step(undo, {{&a, 1}});
    step(undo, {{&a, 2}});
    undo.undo();
    ASSERT_TRUE(undo.canRedo());
    step(undo, {{&b, 5}});
    EXPECT_FALSE(undo.canRedo());
    undo.undo();
    undo.undo();
    EXPECT_EQ(a.value, 0);
    EXPECT_EQ(b.value, 0);
}

TEST(UndoManager, RegistrationCanBeSwitchedOffCounted)
{
    UndoManager undo;
    Value a{undo, "a"};
    undo.disableUndoRegistration();
    undo.disableUndoRegistration();
    step(undo, {{&a, 1}});
    undo.enableUndoRegistration();
    EXPECT_FALSE(undo.isUndoRegistrationEnabled());
    step(undo, {{&a, 2}});
    EXPECT_FALSE(undo.canUndo());
    undo.enableUndoRegistration();
    EXPECT_TRUE(undo.isUndoRegistrationEnabled());
    step(undo, {{&a, 3}});
    undo.undo();
    EXPECT_EQ(a.value, 2);
    EXPECT_FALSE(undo.canUndo());

    // Switched off while undoing: the undone step leaves no redo.
    step(undo, {{&a, 4}});
    // The undo still runs set(2), but the registration it makes is dropped. The step to 4 had
    // already cleared the redo left by the earlier undo, so canRedo() below speaks for this undo
    // alone.
    undo.disableUndoRegistration();
    undo.undo();
    undo.enableUndoRegistration();
    EXPECT_EQ(a.value, 2);
    EXPECT_FALSE(undo.canRedo());

    // An enable without its disable is logged and does not unbalance the count.
    LogCapture log;
    undo.enableUndoRegistration();
    EXPECT_TRUE(log.contains("enableUndoRegistration"));
    // If the stray enable had taken the count to -1, this single disable would only bring it back
    // to 0 and registration would still be on.
    undo.disableUndoRegistration();
    EXPECT_FALSE(undo.isUndoRegistrationEnabled());
}

TEST(UndoManager, ActionNamesFollowTheStepsAndNameTheMenuItems)
{
    UndoManager undo;
    Value a{undo, "a"};
    EXPECT_EQ(undo.undoMenuItemTitle(), "Undo");
    EXPECT_EQ(undo.redoMenuItemTitle(), "Redo");

    step(undo, {{&a, 1}}, "Move");
    step(undo, {{&a, 2}}, "Resize");
    EXPECT_EQ(undo.undoActionName(), "Resize");
    EXPECT_EQ(undo.undoMenuItemTitle(), "Undo Resize");

    undo.undo();
    EXPECT_EQ(undo.undoActionName(), "Move");
    EXPECT_EQ(undo.redoActionName(), "Resize");
    EXPECT_EQ(undo.redoMenuItemTitle(), "Redo Resize");
    undo.redo();
    EXPECT_EQ(undo.undoActionName(), "Resize");

    // Naming after the group closed names the latest step; a name given
    // while undoing names the redo step.
    undo.setActionName("Scale");
    EXPECT_EQ(undo.undoMenuItemTitle(), "Undo Scale");
    undo.undo();
    EXPECT_EQ(undo.redoActionName(), "Scale");
    undo.beginUndoGrouping();
    // This step has no name of its own. Its callback changes a, which registers the redo, and then
    // sets the name, so "Unscale" can only come from the call made while undoing.
    undo.registerUndoWithTarget(&a, [&] {
        a.set(0);
        undo.setActionName("Unscale");
    });
    undo.endUndoGrouping();
    undo.undo();
    EXPECT_EQ(undo.redoActionName(), "Unscale");

    step(undo, {{&a, 3}}, "");
    EXPECT_EQ(undo.undoMenuItemTitle(), "Undo");
}

TEST(UndoManager, RegistrationsInOneEventFormOneAutomaticStep)
{
    UndoManager undo;
    Value a{undo, "a"}, b{undo, "b"};
    a.set(1);
    b.set(1);
    EXPECT_EQ(undo.groupingLevel(), 1);
    EXPECT_TRUE(undo.canUndo());
    // Delivering the posted events stands for the end of an event. It closes the automatic group,
    // so the next change starts a second step.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(undo.groupingLevel(), 0);
    a.set(2);
    QCoreApplication::sendPostedEvents();

    undo.undo();
    EXPECT_EQ(a.value, 1);
    undo.undo();
    EXPECT_EQ(a.value, 0);
    EXPECT_EQ(b.value, 0);

    // Undo closes an automatic group still open.
    a.set(7);
    a.set(8);
    undo.undo();
    EXPECT_EQ(a.value, 0);
    EXPECT_EQ(undo.groupingLevel(), 0);

    // An explicit group inside the automatic one keeps it open past the event.
    a.set(1);
    undo.beginUndoGrouping();
    b.set(2);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(undo.groupingLevel(), 2);
    undo.endUndoGrouping();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(undo.groupingLevel(), 0);
    undo.undo();
    EXPECT_EQ(a.value, 0);
    EXPECT_EQ(b.value, 0);
}

TEST(UndoManager, WithoutGroupingByEventEachRegistrationIsAStep)
{
    UndoManager undo;
    undo.setGroupsByEvent(false);
    Value a{undo, "a"};
    a.set(1);
    a.set(2);
    EXPECT_EQ(undo.groupingLevel(), 0);
    undo.undo();
    EXPECT_EQ(a.value, 1);
}

TEST(UndoManager, LevelsDropTheOldestSteps)
{
    UndoManager undo;
    Value a{undo, "a"};
    for (int i = 1; i <= 4; ++i)
        step(undo, {{&a, i}});
    // Lowering the limit trims steps already stored: of the four, the one from 0 to 1 goes. The
    // step to 5 then pushes out the one from 1 to 2, so three undos reach 2 and the other two do
    // nothing.
    undo.setLevelsOfUndo(3);
    EXPECT_EQ(undo.levelsOfUndo(), 3);
    step(undo, {{&a, 5}});
    for (int i = 0; i < 5; ++i)
        undo.undo();
    EXPECT_EQ(a.value, 2); // steps to 1 and 2 were dropped
    // The limit holds for redo steps too. Of the three waiting, the one next in line, from 2 to 3,
    // is kept.
    undo.setLevelsOfUndo(1);
    EXPECT_TRUE(undo.canRedo());
    undo.redo();
    EXPECT_EQ(a.value, 3);
    EXPECT_FALSE(undo.canRedo()); // only the next redo step survived
    // 0 means no limit. Under the limit of 1 a single undo would be left; here five undos go from
    // 10 through 9, 8, 7 and 6 back to 3.
    undo.setLevelsOfUndo(0);
    for (int i = 6; i <= 10; ++i)
        step(undo, {{&a, i}});
    for (int i = 0; i < 5; ++i)
        undo.undo();
    EXPECT_EQ(a.value, 3);
}

TEST(UndoManager, RemovingATargetsActionsDropsStepsLeftEmpty)
{
    UndoManager undo;
    Value a{undo, "a"}, b{undo, "b"};
    step(undo, {{&a, 1}, {&b, 1}}, "Both");
    step(undo, {{&a, 2}}, "Only a");
    step(undo, {{&b, 2}, {&a, 3}}, "Both again");
    undo.undo();
    ASSERT_TRUE(undo.canRedo());

    // Here a is 2 and b is 1. The removal reaches both the undo and the redo side, and a step goes
    // only when no other target's action is left in it.
    undo.removeAllActionsWithTarget(&a);
    // The redo step keeps b's action; the "Only a" step is gone.
    undo.redo();
    EXPECT_EQ(b.value, 2);
    EXPECT_EQ(a.value, 2); // a's redo was removed
    undo.undo();
    EXPECT_EQ(undo.undoActionName(), "Both");
    undo.undo();
    EXPECT_EQ(b.value, 0);
    EXPECT_EQ(a.value, 2);
    EXPECT_FALSE(undo.canUndo());

    // Removing everything also switches registration back on.
    step(undo, {{&a, 9}});
    undo.disableUndoRegistration();
    undo.removeAllActions();
    EXPECT_FALSE(undo.canUndo());
    EXPECT_FALSE(undo.canRedo());
    EXPECT_TRUE(undo.isUndoRegistrationEnabled());
}

TEST(UndoManager, ATargetRemovedWhileItsStepRunsIsNotCalledAgain)
{
    UndoManager undo;
    QStringList journal;
    Value a{undo, "a", 0, &journal}, b{undo, "b", 0, &journal};
    undo.beginUndoGrouping();
    a.set(1);
    // Registered last, so it runs first and removes a's action before its turn comes. Its own
    // target is b, which keeps it out of that removal.
    undo.registerUndoWithTarget(&b, [&] { undo.removeAllActionsWithTarget(&a); });
    undo.endUndoGrouping();
    journal.clear();
    undo.undo();
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_EQ(a.value, 1);
}

TEST(UndoManager, ActionsKeepWhatTheyCaptureAlive)
{
    UndoManager undo;
    std::vector<std::shared_ptr<QString>> items;
    std::weak_ptr<QString> watch;
    {
        auto item = std::make_shared<QString>("frame");
        watch = item;
        undo.beginUndoGrouping();
        // The action captures the shared pointer by value. When the block ends, that copy is the
        // only owner, so the weak pointer shows whether the manager still holds the action.
        undo.registerUndoWithTarget(&items, [&items, item] { items.push_back(item); });
        undo.endUndoGrouping();
    }
    EXPECT_FALSE(watch.expired());
    undo.undo();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(*items.front(), "frame");
    items.clear();
    undo.removeAllActions();
    EXPECT_TRUE(watch.expired());
}

TEST(UndoManager, UndoIsRefusedInsideAStepThatIsRunning)
{
    UndoManager undo;
    Value a{undo, "a"};
    step(undo, {{&a, 1}});
    bool sawUndoing = false, couldUndo = true;
    undo.beginUndoGrouping();
    undo.registerUndoWithTarget(&a, [&] {
        sawUndoing = undo.isUndoing() && !undo.isRedoing();
        couldUndo = undo.canUndo();
        // An older step is waiting below this one. If this call were let through, it would set a
        // back to 0.
        undo.undo();
    });
    undo.endUndoGrouping();
    LogCapture log;
    undo.undo();
    EXPECT_TRUE(sawUndoing);
    EXPECT_FALSE(couldUndo);
    EXPECT_TRUE(log.contains("undo refused"));
    EXPECT_FALSE(undo.isUndoing());
    EXPECT_EQ(a.value, 1); // the inner undo did not run the older step
}

// A step of view registrations only is undone and redone like any other but
// is not told to the change observer; a step that holds any other
// registration is told, each way.
TEST(UndoManager, ViewStepsAreNotToldToTheChangeObserver)
{
    UndoManager undo;
    undo.setGroupsByEvent(false);
    QList<UndoManager::Change> told;
    undo.setChangeObserver([&](UndoManager::Change change) { told << change; });
    int shown = 0;
    // The registered action calls this function again through a reference, so both show and shown
    // must outlive the actions; old is copied because each step needs its own.
    std::function<void(int)> show = [&](int value) {
        const int old = shown;
        shown = value;
        undo.registerViewUndoWithTarget(&shown, [&show, old] { show(old); });
    };
    Value a{undo, "a"};

    show(1);
    undo.undo();
    EXPECT_EQ(shown, 0);
    undo.redo();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(told.isEmpty());

    undo.beginUndoGrouping();
    show(2);
    a.set(5);
    undo.endUndoGrouping();
    undo.undo();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(a.value, 0);
    undo.redo();
    using Change = UndoManager::Change;
    EXPECT_EQ(told, (QList<Change>{Change::Done, Change::Undone, Change::Redone}));
}
