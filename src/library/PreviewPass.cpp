/*
 * Runs a walk on its own thread and ends it through a flag and a condition variable. A new start
 * joins the old thread before it clears the flag, and a stop sets the flag, wakes a pausing walk
 * and joins.
 */
#include "PreviewPass.h"

#include <chrono>

PreviewPass::~PreviewPass()
{
    stop();
}

void PreviewPass::start(std::function<void()> walk)
{
    // A finished thread stays joinable until it is joined, and assigning over it would terminate
    // the program.
    if (m_thread.joinable())
        m_thread.join();
    {
        std::lock_guard guard(m_lock);
        m_stopping.store(false, std::memory_order_release);
    }
    m_thread = std::thread(std::move(walk));
}

bool PreviewPass::pause(double seconds)
{
    if (seconds <= 0)
        return !isStopping();
    std::unique_lock lock(m_lock);
    return !m_wake.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return isStopping(); });
}

void PreviewPass::stop()
{
    {
        std::lock_guard guard(m_lock);
        m_stopping.store(true, std::memory_order_release);
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}
