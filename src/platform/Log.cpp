/*
 * Writes each message, under one mutex shared with sink replacement, either to the installed sink
 * or to standard error as UTF-8.
 */
#include "Log.h"

#include <QMutex>

#include <cstdio>

namespace {
QMutex &sinkMutex()
{
    static QMutex mutex;
    return mutex;
}

Log::Sink &currentSink()
{
    static Log::Sink sink;
    return sink;
}
} // namespace

void Log::write(const QString &message)
{
    // Held while the sink runs, so a sink must not call write or setSink itself: the mutex is not
    // recursive.
    QMutexLocker lock(&sinkMutex());
    if (currentSink()) {
        currentSink()(message);
        return;
    }
    const QByteArray text = message.toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    if (!message.endsWith(QLatin1Char('\n')))
        std::fputc('\n', stderr);
}

Log::Sink Log::setSink(Sink sink)
{
    QMutexLocker lock(&sinkMutex());
    Sink old = std::move(currentSink());
    currentSink() = std::move(sink);
    return old;
}
