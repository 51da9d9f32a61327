#include "FrameFillIn.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// Workers yield to the main thread: a paint the user waits for goes first
// where they share a processor.
constexpr int kWorkerNiceness = 10;

void yieldToTheMainThread()
{
    thread_local bool lowered = false;
    if (lowered)
        return;
    lowered = true;
    ::setpriority(PRIO_PROCESS, id_t(::syscall(SYS_gettid)), kWorkerNiceness);
}
} // namespace

FrameFillIn &FrameFillIn::shared()
{
    static QPointer<FrameFillIn> instance;
    if (!instance)
        instance = new FrameFillIn(QCoreApplication::instance());
    return *instance;
}

FrameFillIn::FrameFillIn(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        moveToThread(application->thread());
}

FrameFillIn::~FrameFillIn()
{
    // Pieces not begun are dropped; those being made end before the workers go.
    m_workers.clear();
    m_workers.waitForDone();
}

void FrameFillIn::start(Make make)
{
    // Away from the main thread there is no later paint to wait for.
    if (QThread::currentThread() != thread()) {
        if (const std::function<void()> hand = make())
            hand();
        return;
    }
    ++m_pending;
    m_workers.start([this, make = std::move(make)] {
        yieldToTheMainThread();
        std::function<void()> hand = make();
        QMetaObject::invokeMethod(this, [this, hand] { handOver(hand); }, Qt::QueuedConnection);
    });
}

void FrameFillIn::handOver(const std::function<void()> &hand)
{
    if (hand)
        hand();
    if (--m_pending == 0)
        emit filledIn();
}

bool FrameFillIn::waitForAll(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (m_pending > 0) {
        if (!m_workers.waitForDone(int(deadline.remainingTime())))
            return false;
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        if (deadline.hasExpired() && m_pending > 0)
            return false;
    }
    return true;
}
