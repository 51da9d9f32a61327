/*
 * Tells registered observers when a button state needs redrawing or is destroyed. Notification
 * runs over a snapshot, so an observer added meanwhile is first told at the next change.
 */
#include "ListButtonState.h"

#include <algorithm>

ListButtonState::~ListButtonState()
{
    const std::lock_guard lock(m_observersLock);
    // The member list is emptied before the calls, so an observer removing itself in its callback
    // does not disturb the loop.
    const std::vector<ListButtonObserver *> observers = std::move(m_observers);
    m_observers.clear();
    for (ListButtonObserver *observer : observers)
        observer->listButtonStateDestroyed(*this);
}

void ListButtonState::setNeedsDisplay()
{
    ++m_redraws;
    const std::lock_guard lock(m_observersLock);
    const std::vector<ListButtonObserver *> observers = m_observers;
    for (ListButtonObserver *observer : observers) {
        // One told earlier may have removed another.
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
            observer->listButtonStateChanged(*this);
    }
}

void ListButtonState::addObserver(ListButtonObserver *observer)
{
    const std::lock_guard lock(m_observersLock);
    // Null and repeated registrations are ignored, so one removeObserver is enough.
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void ListButtonState::removeObserver(ListButtonObserver *observer)
{
    const std::lock_guard lock(m_observersLock);
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}
