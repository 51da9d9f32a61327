/*
 * Hands work to the application object's thread through Qt's event loop, either queued for a later
 * turn or finished before the call returns.
 */
#include "MainQueue.h"

#include "Log.h"

#include <QCoreApplication>
#include <QThread>

void MainQueue::dispatchAsync(std::function<void()> work)
{
    if (!work)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        Log::write(QStringLiteral("MainQueue: no application object; work dropped"));
        return;
    }
    QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

void MainQueue::dispatchSync(std::function<void()> work)
{
    if (!work)
        return;
    // A blocking queued call to the caller's own thread would deadlock, so the work runs directly
    // here.
    if (isMainThread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::BlockingQueuedConnection);
}

bool MainQueue::isMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}
