/*
 * Finds the Target behind a window by dynamic_cast and forwards the operation to it. Starting and
 * stopping first move to the main thread and look the target up there, while updateSpin and
 * isUpdateSpin work directly on the calling thread.
 */
#include "SpinAnimation.h"

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <QWidget>

namespace {
// Runs the call on the main thread: at once there, queued from any other.
template <typename Call>
void spinAnimationOnMainThread(QWidget *window, Call call)
{
    // Without an application object there is no main event queue to post to, so the call runs in
    // place.
    if (!qApp || QThread::currentThread() == qApp->thread()) {
        call(window);
        return;
    }
    QPointer<QWidget> guarded(window);
    // Tells a window destroyed while the call was queued from a null passed on purpose. Without
    // it, the dead window's null would mean the main window, and the wrong indicator would start
    // or stop.
    const bool wasGiven = window != nullptr;
    QMetaObject::invokeMethod(
        qApp,
        [guarded, wasGiven, call] {
            if (wasGiven && !guarded)
                return;
            call(guarded.data());
        },
        Qt::QueuedConnection);
}
} // namespace

SpinAnimation::Target *SpinAnimation::target(QWidget *window)
{
    // A given window without an indicator yields null; the search below is for a null window
    // alone.
    if (window)
        return dynamic_cast<Target *>(window);
    if (auto *active = dynamic_cast<Target *>(QApplication::activeWindow()))
        return active;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *candidate : windows) {
        if (!candidate->isVisible())
            continue;
        if (auto *found = dynamic_cast<Target *>(candidate))
            return found;
    }
    return nullptr;
}

void SpinAnimation::startSpin(QWidget *window)
{
    spinAnimationOnMainThread(window, [](QWidget *shown) {
        // Looked up when the call runs, so a queued null picks the window active at that moment.
        if (Target *found = target(shown))
            found->startSpin();
    });
}

void SpinAnimation::stopSpin(QWidget *window)
{
    spinAnimationOnMainThread(window, [](QWidget *shown) {
        if (Target *found = target(shown))
            found->stopSpin();
    });
}

void SpinAnimation::updateSpin(QWidget *window)
{
    if (Target *found = target(window))
        found->updateSpin();
}

bool SpinAnimation::isUpdateSpin(QWidget *window)
{
    Target *found = target(window);
    return found && found->isUpdateSpin();
}
