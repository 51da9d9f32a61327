#pragma once

#include <functional>

// Runs work on the main thread, the one that owns the application object.
class MainQueue {
public:
    // Runs work on the main thread in a later turn of its event loop, even
    // when called from the main thread itself. Without an application
    // object the work is logged and dropped.
    static void dispatchAsync(std::function<void()> work);
    // Runs work on the main thread and returns once it has run: at once when
    // called on the main thread, otherwise by waiting for the main thread.
    // The main thread must not itself be waiting for the caller.
    static void dispatchSync(std::function<void()> work);
    // True on the application object's thread, and anywhere while no
    // application object exists.
    static bool isMainThread();
};
