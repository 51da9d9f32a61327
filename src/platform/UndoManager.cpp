/*
 * Collects inverse closures into groups and replays them as undo and redo steps. A registration
 * lands in m_openGroup; when the nesting level falls back to zero, that group moves to the undo
 * stack as one step. Undo and redo share run(), which pops a step, runs its closures last to first
 * and gathers what they register into the step for the other stack. The level, the automatic-group
 * flag and the state together decide whether a group may close or a step may run.
 */
#include "UndoManager.h"

#include "Log.h"

#include <QCoreApplication>
#include <QObject>

#include <algorithm>

UndoManager::UndoManager()
    : m_eventContext(std::make_unique<QObject>())
{
}

UndoManager::~UndoManager() = default;

void UndoManager::registerUndoWithTarget(const void *target, std::function<void()> inverse)
{
    registerAction(target, std::move(inverse), true);
}

void UndoManager::registerViewUndoWithTarget(const void *target, std::function<void()> inverse)
{
    registerAction(target, std::move(inverse), false);
}

void UndoManager::registerAction(const void *target, std::function<void()> inverse, bool changesDocument)
{
    if (!inverse || !isUndoRegistrationEnabled())
        return;
    // A fresh change makes the redo steps stale, since their closures expect the state the undo
    // left. While redoing, the stack must stay: the steps behind the running one can still be
    // redone.
    if (m_state == State::Normal)
        m_redoStack.clear();
    // Taken before openGroup() raises the level. With grouping by event off, three registrations
    // outside a group give three steps; with it on they share the automatic group.
    const bool ownStep = m_level == 0 && !m_groupsByEvent;
    if (m_level == 0) {
        openGroup();
        if (!ownStep) {
            m_automaticGroupOpen = true;
            scheduleAutomaticClose();
        }
    }
    m_openGroup->actions.push_back(Action{target, std::move(inverse)});
    m_openGroup->changesDocument = m_openGroup->changesDocument || changesDocument;
    if (ownStep)
        closeGroup();
}

void UndoManager::beginUndoGrouping()
{
    openGroup();
}

void UndoManager::endUndoGrouping()
{
    if (m_level == 0) {
        Log::write(QStringLiteral("UndoManager: endUndoGrouping without a group open"));
        return;
    }
    // Level 1 is then the group run() opened for the opposite step. Closing it here would push it
    // half built on the undo stack and leave run() without it.
    if (m_level == 1 && m_state != State::Normal) {
        Log::write(QStringLiteral("UndoManager: endUndoGrouping would close the step being undone or redone"));
        return;
    }
    // The group may be the automatic one. A flag left set would make busy() overlook the next
    // explicit group.
    if (m_level == 1)
        m_automaticGroupOpen = false;
    closeGroup();
}

void UndoManager::setGroupsByEvent(bool on)
{
    m_groupsByEvent = on;
}

void UndoManager::closeAutomaticGroup()
{
    if (!m_automaticGroupOpen || m_level != 1 || m_state != State::Normal)
        return;
    m_automaticGroupOpen = false;
    closeGroup();
}

void UndoManager::disableUndoRegistration()
{
    ++m_disableCount;
}

void UndoManager::enableUndoRegistration()
{
    // Only 0 counts as enabled, so a count of -1 would switch registration off.
    if (m_disableCount == 0) {
        Log::write(QStringLiteral("UndoManager: enableUndoRegistration without a matching disable"));
        return;
    }
    --m_disableCount;
}

void UndoManager::setActionName(const QString &name)
{
    if (m_openGroup)
        m_openGroup->actionName = name;
    else if (!m_undoStack.empty())
        m_undoStack.back().actionName = name;
}

QString UndoManager::undoActionName() const
{
    const Group *group = nextUndoGroup();
    return group ? group->actionName : QString();
}

QString UndoManager::redoActionName() const
{
    return m_redoStack.empty() ? QString() : m_redoStack.back().actionName;
}

QString UndoManager::undoMenuItemTitle() const
{
    const QString name = undoActionName();
    return name.isEmpty() ? QStringLiteral("Undo") : QStringLiteral("Undo %1").arg(name);
}

QString UndoManager::redoMenuItemTitle() const
{
    const QString name = redoActionName();
    return name.isEmpty() ? QStringLiteral("Redo") : QStringLiteral("Redo %1").arg(name);
}

bool UndoManager::canUndo() const
{
    // An open automatic group counts as undoable, because undo() closes it into a step before
    // choosing one.
    return !busy() && nextUndoGroup();
}

bool UndoManager::canRedo() const
{
    return !busy() && !m_redoStack.empty();
}

void UndoManager::undo()
{
    run(m_undoStack, State::Undoing);
}

void UndoManager::redo()
{
    run(m_redoStack, State::Redoing);
}

void UndoManager::setLevelsOfUndo(int levels)
{
    // Negative limits become 0, unlimited. Lowering the limit acts at once: of five steps on a
    // stack, a limit of 3 drops the two oldest.
    m_levels = std::max(levels, 0);
    trim(m_undoStack);
    trim(m_redoStack);
}

void UndoManager::removeAllActions()
{
    m_undoStack.clear();
    m_redoStack.clear();
    // An inverse may call this while its step runs; the loop in run() then ends after that
    // inverse.
    m_running.clear();
    // The group object stays, because its end call is still to come and run() reads it after its
    // loop.
    if (m_openGroup)
        m_openGroup->actions.clear();
    m_disableCount = 0;
}

void UndoManager::removeAllActionsWithTarget(const void *target)
{
    const auto ofTarget = [target](const Action &action) { return action.target == target; };
    for (std::deque<Group> *stack : {&m_undoStack, &m_redoStack}) {
        for (Group &group : *stack)
            std::erase_if(group.actions, ofTarget);
        std::erase_if(*stack, [](const Group &group) { return group.actions.empty(); });
    }
    if (m_openGroup)
        std::erase_if(m_openGroup->actions, ofTarget);
    std::erase_if(m_running, ofTarget);
}

void UndoManager::openGroup()
{
    if (m_level == 0)
        m_openGroup = std::make_unique<Group>();
    ++m_level;
}

void UndoManager::closeGroup()
{
    if (--m_level > 0)
        return;
    // Taken out before the observer runs, so a change the observer registers starts a group of its
    // own.
    std::unique_ptr<Group> group = std::move(m_openGroup);
    if (group && !group->actions.empty()) {
        const bool changesDocument = group->changesDocument;
        pushStep(m_undoStack, std::move(*group));
        if (changesDocument)
            notifyChange(Change::Done);
    }
}

void UndoManager::notifyChange(Change change) const
{
    if (m_changeObserver)
        m_changeObserver(change);
}

void UndoManager::scheduleAutomaticClose()
{
    if (m_closeScheduled || !QCoreApplication::instance())
        return;
    m_closeScheduled = true;
    QMetaObject::invokeMethod(
        m_eventContext.get(),
        [this] {
            // Cleared first, or the rescheduling below would be refused.
            m_closeScheduled = false;
            closeAutomaticGroup();
            // An explicit group still open inside it: try again on the next turn.
            if (m_automaticGroupOpen)
                scheduleAutomaticClose();
        },
        Qt::QueuedConnection);
}

void UndoManager::pushStep(std::deque<Group> &stack, Group &&group)
{
    stack.push_back(std::move(group));
    trim(stack);
}

void UndoManager::trim(std::deque<Group> &stack) const
{
    while (m_levels > 0 && stack.size() > size_t(m_levels))
        stack.pop_front();
}

void UndoManager::run(std::deque<Group> &from, State state)
{
    // Changes still in the automatic group must become a step first; the new m_openGroup below
    // would otherwise replace and lose them.
    if (m_state == State::Normal)
        closeAutomaticGroup();
    if (busy()) {
        Log::write(QStringLiteral("UndoManager: %1 refused while a group is open or a step is running")
                       .arg(state == State::Undoing ? QStringLiteral("undo") : QStringLiteral("redo")));
        return;
    }
    if (from.empty())
        return;
    Group step = std::move(from.back());
    from.pop_back();

    // What the inverses register while they run forms the opposite step.
    m_state = state;
    // Kept in a member so that the removal methods can reach actions that have not run yet.
    m_running = std::move(step.actions);
    m_openGroup = std::make_unique<Group>();
    m_openGroup->actionName = step.actionName;
    // With the level at 1, registrations join this group and open no automatic one.
    m_level = 1;
    while (!m_running.empty()) {
        // Moved out before it runs, so an inverse that clears m_running does not destroy itself.
        Action action = std::move(m_running.back());
        m_running.pop_back();
        action.inverse();
    }
    if (m_level != 1)
        Log::write(QStringLiteral("UndoManager: unbalanced grouping inside an undo or redo step"));
    // Forced back even if an inverse left a group open; a leftover level would make busy() refuse
    // later undos.
    m_level = 0;
    std::unique_ptr<Group> opposite = std::move(m_openGroup);
    m_state = State::Normal;
    // The opposite step counts as the step did, so that the observer's
    // count comes back to where it was.
    opposite->changesDocument = step.changesDocument;
    if (!opposite->actions.empty())
        pushStep(state == State::Undoing ? m_redoStack : m_undoStack, std::move(*opposite));
    // Told even when the inverses registered nothing and no opposite step was pushed.
    if (step.changesDocument)
        notifyChange(state == State::Undoing ? Change::Undone : Change::Redone);
}

const UndoManager::Group *UndoManager::nextUndoGroup() const
{
    if (m_automaticGroupOpen && m_openGroup && !m_openGroup->actions.empty())
        return m_openGroup.get();
    return m_undoStack.empty() ? nullptr : &m_undoStack.back();
}

bool UndoManager::busy() const
{
    if (m_state != State::Normal)
        return true;
    // The automatic group's own level does not count: level 1 with it open is not busy, level 2
    // is, as an explicit group is nested inside.
    return m_level > (m_automaticGroupOpen ? 1 : 0);
}
