#include "CanvasPaintLog.h"

#include <chrono>
#include <cstdio>

bool CanvasPaintLog::enabled()
{
    static const bool on = qEnvironmentVariableIsSet("TESSALY_CANVAS_PAINT_LOG");
    return on;
}

qint64 CanvasPaintLog::now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void CanvasPaintLog::paintEnded(qint64 startedNs, bool complete)
{
    const qint64 ended = now();
    std::fprintf(stderr, "canvas-paint at_ns=%lld took_us=%lld complete=%d\n", static_cast<long long>(ended),
                 static_cast<long long>((ended - startedNs) / 1000), complete ? 1 : 0);
    std::fflush(stderr);
}
