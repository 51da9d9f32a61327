#pragma once

#include <QString>

#include <any>

// What a notification centre delivers: a name, an optional payload and the
// identity of whoever posted it.
struct Notification {
    QString name;
    std::any object;
    const void *sender = nullptr;

    // The payload as a T, or null when it holds something else (or nothing).
    template <typename T> const T *objectAs() const { return std::any_cast<T>(&object); }
};
