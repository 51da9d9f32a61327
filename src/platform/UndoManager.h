#pragma once

#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QObject;

// The undo manager every model change goes through.
//
// A change registers its inverse as a closure under a target (the object it
// belongs to). Registrations are collected into groups; one closed outermost
// group is one undo step. Undoing a step runs its closures in reverse order of
// registration; whatever those closures register meanwhile becomes the redo
// step, and what redo registers becomes the undo step again.
//
// Registrations made outside any explicit group open an automatic group that
// closes when the current event-loop iteration ends (see groupsByEvent()).
//
// A closure keeps alive whatever it captures: an action holding a
// std::shared_ptr to a deleted object brings it back on undo.
//
// Main thread only.
class UndoManager {
public:
    UndoManager();
    ~UndoManager();
    UndoManager(const UndoManager &) = delete;
    UndoManager &operator=(const UndoManager &) = delete;

    // Records the inverse of a change made to target. Ignored while
    // registration is disabled. A registration made neither while undoing nor
    // while redoing clears the redo steps.
    void registerUndoWithTarget(const void *target, std::function<void()> inverse);
    // The same for a change to what is only shown and not kept with the
    // document (a selection): a step made only of these is undone and
    // redone like any other but changes nothing for the change observer.
    void registerViewUndoWithTarget(const void *target, std::function<void()> inverse);

    // Nested groups: only the outermost forms one step; an empty group leaves none.
    void beginUndoGrouping();
    void endUndoGrouping();
    int groupingLevel() const { return m_level; }

    // On (the default): a registration outside any group opens an automatic
    // group, closed on the event loop's next turn or by closeAutomaticGroup()
    // (with no application object, only by that call or by undo()).
    // Off: each registration outside a group is a step of its own.
    bool groupsByEvent() const { return m_groupsByEvent; }
    void setGroupsByEvent(bool on);
    // Closes the automatic group now, if one is open and no explicit group is
    // open inside it.
    void closeAutomaticGroup();

    // Counted: each disable needs its enable.
    void disableUndoRegistration();
    void enableUndoRegistration();
    bool isUndoRegistrationEnabled() const { return m_disableCount == 0; }

    // Names the step being built (or, with no group open, the latest step;
    // while undoing, the redo step being built).
    void setActionName(const QString &name);
    QString undoActionName() const;
    QString redoActionName() const;
    // "Undo <name>" / "Redo <name>", or "Undo" / "Redo" when the name is empty.
    QString undoMenuItemTitle() const;
    QString redoMenuItemTitle() const;

    bool canUndo() const;
    bool canRedo() const;
    // Undoing closes an open automatic group first; with an explicit group
    // open, or while undoing or redoing, undo() and redo() do nothing.
    void undo();
    void redo();
    bool isUndoing() const { return m_state == State::Undoing; }
    bool isRedoing() const { return m_state == State::Redoing; }

    // Steps kept on each stack; 0 is unlimited. The oldest steps are dropped.
    int levelsOfUndo() const { return m_levels; }
    void setLevelsOfUndo(int levels);

    // What a closed step, an undo or a redo did to the state of the
    // document; the document's change count follows it.
    enum class Change { Done, Undone, Redone };
    // Told after each outermost group closes with actions (Done) and after
    // each undo or redo step ran, unless the step holds only view
    // registrations (so is its undo, and its redo); an empty function removes
    // the observer.
    void setChangeObserver(std::function<void(Change)> observer) { m_changeObserver = std::move(observer); }

    // Empties both stacks (and the open group) and enables registration again.
    void removeAllActions();
    // Drops the actions registered under target from every step; steps left
    // empty disappear.
    void removeAllActionsWithTarget(const void *target);

private:
    struct Action {
        const void *target;
        std::function<void()> inverse;
    };
    struct Group {
        std::vector<Action> actions;
        QString actionName;
        // Holds a registration that is not a view registration; undoing or
        // redoing the step passes the flag on to the opposite step.
        bool changesDocument = false;
    };
    enum class State { Normal, Undoing, Redoing };

    void registerAction(const void *target, std::function<void()> inverse, bool changesDocument);
    void openGroup();
    void closeGroup();
    void scheduleAutomaticClose();
    void pushStep(std::deque<Group> &stack, Group &&group);
    void trim(std::deque<Group> &stack) const;
    void run(std::deque<Group> &from, State state);
    const Group *nextUndoGroup() const;
    bool busy() const;
    void notifyChange(Change change) const;

    std::deque<Group> m_undoStack; // oldest first
    std::deque<Group> m_redoStack;
    std::unique_ptr<Group> m_openGroup;
    std::vector<Action> m_running; // what undo() or redo() has still to run
    int m_level = 0;
    bool m_automaticGroupOpen = false;
    bool m_closeScheduled = false;
    bool m_groupsByEvent = true;
    int m_disableCount = 0;
    int m_levels = 0;
    State m_state = State::Normal;
    std::function<void(Change)> m_changeObserver;
    // Receives the queued end-of-iteration call; deleting it cancels the call.
    std::unique_ptr<QObject> m_eventContext;
};
