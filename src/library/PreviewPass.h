#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// The thread of a library's background preview pass. One pass at a time:
// the library starts the next only after the last has finished. Stopping
// wakes a pause at once and ends the walk after the package at hand.
class PreviewPass {
public:
    PreviewPass() = default;
    ~PreviewPass();
    PreviewPass(const PreviewPass &) = delete;
    PreviewPass &operator=(const PreviewPass &) = delete;

    // Runs the walk on a new thread, after the thread of the last pass ended.
    void start(std::function<void()> walk);
    // Sleeps the pass for the seconds; false when the pass is being stopped.
    bool pause(double seconds);
    // One atomic read: cheap enough to ask before every package.
    bool isStopping() const { return m_stopping.load(std::memory_order_acquire); }
    // Stops the pass and waits for its thread.
    void stop();

private:
    std::thread m_thread;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    // Written under the lock, so that a pause waiting on it wakes; read
    // without it.
    std::atomic<bool> m_stopping = false;
};
