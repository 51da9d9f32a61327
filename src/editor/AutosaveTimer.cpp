/*
 * Runs an action once after a delay, on a QTimer unless setFactory has installed another maker. A
 * changed factory affects only timers made afterwards, and an empty one brings back the QTimer
 * version.
 */
#include "AutosaveTimer.h"

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
AutosaveTimer::Factory &installedFactory()
{
    static AutosaveTimer::Factory factory;
    return factory;
}
} // namespace

std::unique_ptr<AutosaveTimer> AutosaveTimer::make()
{
    if (const auto &factory = installedFactory())
        return factory();
    return std::make_unique<MainLoopAutosaveTimer>();
}

void AutosaveTimer::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}

MainLoopAutosaveTimer::MainLoopAutosaveTimer()
    : m_timer(std::make_unique<QTimer>())
{
    // Single shot: the action runs once per start(), so repeating takes another start().
    m_timer->setSingleShot(true);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] {
        if (m_action)
            m_action();
    });
}

MainLoopAutosaveTimer::~MainLoopAutosaveTimer() = default;

// Starting again replaces the action and restarts the wait. 2.5 seconds become 2500 ms, a negative
// delay 0.
void MainLoopAutosaveTimer::start(double seconds, std::function<void()> action)
{
    m_action = std::move(action);
    // Whole milliseconds, within what a QTimer takes (about 24 days).
    const double ms = std::clamp(std::round(seconds * 1000.0), 0.0, double(std::numeric_limits<int>::max()));
    m_timer->start(int(ms));
}

void MainLoopAutosaveTimer::stop()
{
    m_timer->stop();
}

bool MainLoopAutosaveTimer::isActive() const
{
    return m_timer->isActive();
}
