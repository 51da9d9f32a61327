#pragma once

#include "Notification.h"

#include <QString>

#include <any>
#include <functional>
#include <memory>

class QObject;

// Delivers named notifications to the observers that asked for them.
//
// Handlers run on the main thread: a notification posted there is delivered
// before postNotificationName() returns; one posted on another thread is
// queued to the main thread. Observers are forgotten when their QObject is
// destroyed. Handlers may add and remove observers while a notification is
// being delivered: one removed meanwhile is not called, one added meanwhile
// waits for the next notification.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification &)>;

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter &) = delete;
    NotificationCenter &operator=(const NotificationCenter &) = delete;

    static NotificationCenter &defaultCenter();

    // An empty name observes every notification; a null sender accepts any sender.
    void addObserver(QObject *observer, const QString &name, Handler handler, const void *sender = nullptr);
    void removeObserver(QObject *observer);
    void removeObserver(QObject *observer, const QString &name);

    void postNotificationName(const QString &name, std::any object = {}, const void *sender = nullptr);
    void postNotification(const Notification &notification);

private:
    struct State;
    std::shared_ptr<State> d;
};
