#include "ListButtonState.h"

#include <algorithm>

ListButtonState::~ListButtonState()
{
    std::vector<ListButtonObserver *> observers;
    {
        const std::lock_guard lock(m_observersLock);
        observers.swap(m_observers);
    }
    for (ListButtonObserver *observer : observers)
        observer->listButtonStateDestroyed(*this);
}

void ListButtonState::setNeedsDisplay()
{
    ++m_redraws;
    std::vector<ListButtonObserver *> observers;
    {
        const std::lock_guard lock(m_observersLock);
        observers = m_observers;
    }
    for (ListButtonObserver *observer : observers)
        observer->listButtonStateChanged(*this);
}

void ListButtonState::addObserver(ListButtonObserver *observer)
{
    const std::lock_guard lock(m_observersLock);
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void ListButtonState::removeObserver(ListButtonObserver *observer)
{
    const std::lock_guard lock(m_observersLock);
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}
