/*
 * Runs the drums' timers on QTimer and keeps the clock and the random source that new callers are
 * given. An install changes only what later current() calls return; a holder of the earlier clock
 * shares its ownership and can still stop its timers there.
 */
#include "BarabanClock.h"

#include <QHash>
#include <QRandomGenerator>
#include <QTimer>

namespace {
// Qt's timers, one QTimer a running timer.
class BarabanQtClock : public BarabanClock {
public:
    int start(double seconds, Tick tick) override
    {
        // Counting up before use makes the first id 1, which leaves 0 free to mean no timer.
        const int id = ++m_next;
        auto *timer = new QTimer;
        timer->setInterval(std::max(1, qRound(seconds * 1000)));
        QObject::connect(timer, &QTimer::timeout, timer, std::move(tick));
        m_timers.insert(id, timer);
        timer->start();
        return id;
    }
    void stop(int timer) override
    {
        if (QTimer *running = m_timers.take(timer)) {
            running->stop();
            // A tick may stop its own timer, so the object is deleted only later, from the event
            // loop.
            running->deleteLater();
        }
    }

private:
    int m_next = 0;
    QHash<int, QTimer *> m_timers;
};

std::shared_ptr<BarabanClock> &barabanClockSlot()
{
    static std::shared_ptr<BarabanClock> clock = std::make_shared<BarabanQtClock>();
    return clock;
}

BarabanRandom::Source &barabanRandomSlot()
{
    static BarabanRandom::Source source;
    return source;
}
} // namespace

std::shared_ptr<BarabanClock> BarabanClock::current()
{
    return barabanClockSlot();
}

void BarabanClock::install(std::shared_ptr<BarabanClock> clock)
{
    barabanClockSlot() = clock ? std::move(clock) : std::make_shared<BarabanQtClock>();
}

BarabanRandom::Source BarabanRandom::current()
{
    if (const Source &source = barabanRandomSlot())
        return source;
    return [] { return QRandomGenerator::global()->generate(); };
}

void BarabanRandom::install(Source source)
{
    barabanRandomSlot() = std::move(source);
}
