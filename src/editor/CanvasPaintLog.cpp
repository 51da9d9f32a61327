/*
 * Times paints against the steady clock and writes one line for each to standard error. The caller
 * takes now() before painting and hands it back at the end; the writers do not test enabled()
 * themselves.
 */
#include "CanvasPaintLog.h"

#include <chrono>
#include <cstdio>

bool CanvasPaintLog::enabled()
{
    // Read once, at the first call; later changes to the environment have no effect.
    static const bool on = qEnvironmentVariableIsSet("TESSALY_CANVAS_PAINT_LOG");
    return on;
}

qint64 CanvasPaintLog::now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

namespace {
void canvasPaintLogLine(const char *what, qint64 startedNs, bool complete)
{
    const qint64 ended = CanvasPaintLog::now();
    std::fprintf(stderr, "%s at_ns=%lld took_us=%lld complete=%d\n", what, static_cast<long long>(ended),
                 static_cast<long long>((ended - startedNs) / 1000), complete ? 1 : 0);
    std::fflush(stderr);
}
} // namespace

void CanvasPaintLog::paintEnded(qint64 startedNs, bool complete)
{
    canvasPaintLogLine("canvas-paint", startedNs, complete);
}

void CanvasPaintLog::step1PaintEnded(qint64 startedNs, bool complete)
{
    canvasPaintLogLine("step1-paint", startedNs, complete);
}
