/*
 * Checks who hears a posted notification and on which thread. An observer is a QObject registered
 * with a handler and, if wanted, a name and a sender; a post calls the matching handlers in the
 * order they were added. Most handlers here append to a list, which shows both who was called and
 * in what order. A post from a worker is queued until the main thread turns its event loop.
 */
#include "NotificationCenter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

TEST(NotificationCenter, DeliversByNameAndSenderWithThePayload)
{
    NotificationCenter center;
    QObject byName, bySender, everything;
    // Senders are told apart by address, so two equal values still make two senders.
    const int documentA = 0, documentB = 0;
    QStringList seen;
    center.addObserver(&byName, "Changed", [&](const Notification &n) {
        // objectAs() gives null for a payload of another type, so the string posted for documentB
        // is noted as -1.
        const int *payload = n.objectAs<int>();
        seen.append(QStringLiteral("byName %1").arg(payload ? *payload : -1));
    });
    center.addObserver(&bySender, "Changed", [&](const Notification &) { seen.append("bySender"); }, &documentA);
    center.addObserver(&everything, QString(), [&](const Notification &n) { seen.append("all " + n.name); });

    center.postNotificationName("Changed", 7, &documentA);
    EXPECT_EQ(seen, QStringList({"byName 7", "bySender", "all Changed"}));
    seen.clear();
    center.postNotificationName("Changed", QString("not an int"), &documentB);
    EXPECT_EQ(seen, QStringList({"byName -1", "all Changed"}));
    seen.clear();
    center.postNotificationName("Other");
    EXPECT_EQ(seen, QStringList({"all Other"}));

    EXPECT_EQ(&NotificationCenter::defaultCenter(), &NotificationCenter::defaultCenter());
}

TEST(NotificationCenter, RemovedAndDestroyedObserversAreNotCalled)
{
    NotificationCenter center;
    QStringList seen;
    QObject keeper;
    auto doomed = std::make_unique<QObject>();
    center.addObserver(&keeper, "A", [&](const Notification &) { seen.append("keeper A"); });
    center.addObserver(&keeper, "B", [&](const Notification &) { seen.append("keeper B"); });
    center.addObserver(doomed.get(), "A", [&](const Notification &) { seen.append("doomed"); });

    center.removeObserver(&keeper, "A");
    // Destroying the observer is enough; it is not removed by hand.
    doomed.reset();
    center.postNotificationName("A");
    center.postNotificationName("B");
    EXPECT_EQ(seen, QStringList({"keeper B"}));

    center.removeObserver(&keeper);
    center.postNotificationName("B");
    // The list was not cleared, so a single entry means that the second post of "B" added nothing.
    EXPECT_EQ(seen, QStringList({"keeper B"}));
    center.removeObserver(&keeper); // removing twice is harmless
}

TEST(NotificationCenter, HandlersMayChangeTheObserversDuringDelivery)
{
    NotificationCenter center;
    QStringList seen;
    QObject first, second, late;
    center.addObserver(&first, "N", [&](const Notification &) {
        seen.append("first");
        // The lines after this still use the handler's captures, so the handler has to stay alive
        // until it returns, though it is no longer registered.
        center.removeObserver(&first);
        center.removeObserver(&second);
        // Added during the delivery, this one is first called on the next post.
        center.addObserver(&late, "N", [&](const Notification &) { seen.append("late"); });
    });
    center.addObserver(&second, "N", [&](const Notification &) { seen.append("second"); });

    center.postNotificationName("N");
    EXPECT_EQ(seen, QStringList({"first"}));
    center.postNotificationName("N");
    EXPECT_EQ(seen, QStringList({"first", "late"}));

    // An observer destroyed by a handler during delivery is not called either.
    auto victim = std::make_unique<QObject>();
    QObject killer;
    NotificationCenter other;
    // Registered first, so the victim is gone before its turn comes.
    other.addObserver(&killer, "K", [&](const Notification &) { victim.reset(); });
    other.addObserver(victim.get(), "K", [&](const Notification &) { seen.append("victim"); });
    other.postNotificationName("K");
    EXPECT_FALSE(seen.contains("victim"));
}

TEST(NotificationCenter, PostsFromAnotherThreadAreDeliveredOnTheMainThread)
{
    NotificationCenter center;
    QObject observer;
    std::atomic<bool> onMain = false, delivered = false;
    QString payload;
    center.addObserver(&observer, "FromWorker", [&](const Notification &n) {
        onMain = QThread::currentThread() == qApp->thread();
        payload = n.objectAs<QString>() ? *n.objectAs<QString>() : QString();
        delivered = true;
    });
    std::unique_ptr<QThread> worker(
        QThread::create([&] { center.postNotificationName("FromWorker", QString("hello")); }));
    worker->start();
    // Waiting before the loop turns works here, as posting does not block until delivery. The
    // worker's temporary string is gone by then, so the payload has to outlive the call that
    // posted it.
    worker->wait();
    EXPECT_FALSE(delivered); // queued, not run on the worker

    QDeadlineTimer deadline(5000);
    while (!delivered && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(delivered);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(payload, "hello");
}
