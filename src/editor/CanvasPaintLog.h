#pragma once

#include <QtGlobal>

// With TESSALY_CANVAS_PAINT_LOG set in the environment, each paint of a
// canvas writes one line to standard error, for the benchmarks that time the
// program as a user sees it:
//
//   canvas-paint at_ns=N took_us=N complete=0|1
//
// at_ns is the steady clock (CLOCK_MONOTONIC, shared by every process) when
// the paint ended; complete is 0 while some frame still showed a stand-in
// for a picture being made.
//
// Step 1's template cards write the same line, named "step1-paint"; complete
// is 0 while the card still waits for its template's picture.
class CanvasPaintLog {
public:
    static bool enabled();
    // The steady clock now, in nanoseconds.
    static qint64 now();
    static void paintEnded(qint64 startedNs, bool complete);
    static void step1PaintEnded(qint64 startedNs, bool complete);
};
