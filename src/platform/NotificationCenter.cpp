/*
 * Keeps a mutex-guarded list of observations and calls the handlers whose name and sender match a
 * posted notification. Posting on the main thread delivers at once; from another thread the
 * notification is copied into work queued there. Delivery collects the matches under the lock and
 * calls them after releasing it, so handlers can post, add or remove without deadlock. One
 * connection per observer to its destroyed signal clears its remaining observations.
 */
#include "NotificationCenter.h"

#include "Log.h"
#include "MainQueue.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <vector>

namespace {
struct Observation {
    QObject *observer;
    // Turns null when the observer is destroyed; the raw pointer above is only compared, as the
    // key for removal.
    QPointer<QObject> alive;
    QString name;
    NotificationCenter::Handler handler;
    const void *sender;
    // Atomic because delivery reads it without holding the mutex.
    std::atomic<bool> removed = false;
};
} // namespace

struct NotificationCenter::State {
    QMutex mutex;
    std::vector<std::shared_ptr<Observation>> observations;
    // One watch per observer for its destruction.
    QHash<QObject *, QMetaObject::Connection> destroyWatches;

    // Drops the observer's observations with that name (all of them when
    // name is null) and stops watching an observer left with none.
    void remove(QObject *observer, const QString *name)
    {
        // Carried out of the locked block so that the disconnect runs without the mutex held.
        QMetaObject::Connection watch;
        {
            QMutexLocker lock(&mutex);
            bool left = false;
            std::erase_if(observations, [&](const std::shared_ptr<Observation> &o) {
                if (o->observer != observer)
                    return false;
                if (name && o->name != *name) {
                    left = true;
                    return false;
                }
                o->removed = true;
                return true;
            });
            // For an observer of "a" and "b", removing "a" sets left and keeps the watch; removing
            // "b" then takes it.
            if (!left)
                watch = destroyWatches.take(observer);
        }
        if (watch)
            QObject::disconnect(watch);
    }

    void deliver(const Notification &notification)
    {
        // Shared ownership keeps an observation and its handler alive while it runs, even if the
        // handler removes itself.
        std::vector<std::shared_ptr<Observation>> matching;
        {
            QMutexLocker lock(&mutex);
            for (const std::shared_ptr<Observation> &o : observations) {
                if ((o->name.isEmpty() || o->name == notification.name)
                    && (!o->sender || o->sender == notification.sender))
                    matching.push_back(o);
            }
        }
        for (const std::shared_ptr<Observation> &o : matching) {
            // Checked just before each call, because an earlier handler in this loop may have
            // removed or destroyed the observer.
            if (!o->removed && o->alive)
                o->handler(notification);
        }
    }
};

NotificationCenter::NotificationCenter()
    : d(std::make_shared<State>())
{
}

NotificationCenter::~NotificationCenter()
{
    // The watches capture a bare State pointer, so they are disconnected before this center gives
    // up its state.
    QMutexLocker lock(&d->mutex);
    for (const QMetaObject::Connection &watch : std::as_const(d->destroyWatches))
        QObject::disconnect(watch);
}

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(QObject *observer, const QString &name, Handler handler, const void *sender)
{
    if (!observer || !handler) {
        Log::write(QStringLiteral("NotificationCenter: observer of \"%1\" without object or handler").arg(name));
        return;
    }
    auto observation = std::make_shared<Observation>();
    observation->observer = observer;
    observation->alive = observer;
    observation->name = name;
    observation->handler = std::move(handler);
    observation->sender = sender;

    QMutexLocker lock(&d->mutex);
    d->observations.push_back(std::move(observation));
    if (!d->destroyWatches.contains(observer)) {
        State *state = d.get();
        d->destroyWatches.insert(observer, QObject::connect(observer, &QObject::destroyed, [state, observer] {
                                     state->remove(observer, nullptr);
                                 }));
    }
}

void NotificationCenter::removeObserver(QObject *observer)
{
    d->remove(observer, nullptr);
}

void NotificationCenter::removeObserver(QObject *observer, const QString &name)
{
    d->remove(observer, &name);
}

void NotificationCenter::postNotificationName(const QString &name, std::any object, const void *sender)
{
    postNotification(Notification{name, std::move(object), sender});
}

void NotificationCenter::postNotification(const Notification &notification)
{
    if (MainQueue::isMainThread()) {
        d->deliver(notification);
        return;
    }
    // Queued work does not keep the state alive: if the center is gone when it runs, the
    // notification is dropped.
    std::weak_ptr<State> state = d;
    MainQueue::dispatchAsync([state, notification] {
        if (const std::shared_ptr<State> alive = state.lock())
            alive->deliver(notification);
    });
}
