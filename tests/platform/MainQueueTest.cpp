/*
 * Checks that work sent to the main queue runs on the main thread: asynchronous work later and in
 * order, synchronous work before the call returns. Work from a worker gets through while the test
 * turns the event loop, so a QCoreApplication must exist and the tests must run on its thread.
 */
#include "MainQueue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {
// Spins the main event loop until done() holds or five seconds passed.
template <typename Done> bool spinUntil(Done done)
{
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}
} // namespace

TEST(MainQueue, AsyncWorkRunsLaterInOrderOnTheMainThread)
{
    EXPECT_TRUE(MainQueue::isMainThread());
    QList<int> order;
    MainQueue::dispatchAsync([&] { order.append(1); });
    MainQueue::dispatchAsync([&] { order.append(2); });
    EXPECT_TRUE(order.isEmpty());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(order, QList<int>({1, 2}));

    std::atomic<bool> ranOnMain = false, done = false;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        MainQueue::dispatchAsync([&] {
            ranOnMain = MainQueue::isMainThread() && QThread::currentThread() == qApp->thread();
            done = true;
        });
    }));
    worker->start();
    EXPECT_TRUE(spinUntil([&] { return done.load(); }));
    EXPECT_TRUE(ranOnMain);
    // A QThread must have finished before it is deleted.
    worker->wait();
}

TEST(MainQueue, SyncWorkRunsAtOnceOnTheMainThreadAndBlocksAWorker)
{
    bool ran = false;
    // Queueing and waiting here would block the very thread that has to run the work.
    MainQueue::dispatchSync([&] { ran = true; });
    EXPECT_TRUE(ran);

    std::atomic<bool> workerOffMain = true, ranOnMain = false, sawResult = false, finished = false;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        workerOffMain = !MainQueue::isMainThread();
        int result = 0;
        MainQueue::dispatchSync([&] {
            ranOnMain = MainQueue::isMainThread();
            result = 42;
        });
        sawResult = result == 42;
        finished = true;
    }));
    worker->start();
    // The loop must turn before wait(): the worker is blocked until the main thread runs its work,
    // so waiting first would be a deadlock.
    EXPECT_TRUE(spinUntil([&] { return finished.load(); }));
    worker->wait();
    EXPECT_TRUE(workerOffMain);
    EXPECT_TRUE(ranOnMain);
    EXPECT_TRUE(sawResult);
}
