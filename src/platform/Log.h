#pragma once

#include <QString>

#include <functional>

// The program's log of unexpected states. Messages go to standard error
// unless a sink is installed (tests install one to read what was logged).
class Log {
public:
    using Sink = std::function<void(const QString &message)>;

    static void write(const QString &message);
    // Replaces the sink; an empty sink restores standard error. Returns the old one.
    static Sink setSink(Sink sink);
};
