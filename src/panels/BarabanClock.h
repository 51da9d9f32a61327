#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

// The clock the drums' repeating timers run on. The program uses Qt's
// timers; tests install a clock of their own and drive every tick.
class BarabanClock {
public:
    using Tick = std::function<void()>;
    virtual ~BarabanClock() = default;

    // Starts a repeating timer of the interval in seconds; the answer names
    // it for stop (never 0).
    virtual int start(double seconds, Tick tick) = 0;
    // Stops the timer; an unknown or stopped one is left alone.
    virtual void stop(int timer) = 0;

    // The clock new drums take: Qt's timers unless another one is installed
    // (null installs Qt's again).
    static std::shared_ptr<BarabanClock> current();
    static void install(std::shared_ptr<BarabanClock> clock);
};

// The random numbers the drums' slot spin draws; the program's takes them
// from the system generator.
class BarabanRandom {
public:
    using Source = std::function<quint32()>;
    static Source current();
    // Null installs the system generator again.
    static void install(Source source);
};
