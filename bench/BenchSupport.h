#pragma once

#include "HeapSettings.h"
#include "Resources.h"

#include <QApplication>
#include <QtGlobal>

#include <benchmark/benchmark.h>

// The allocator set as the program sets it, before any benchmark runs.
[[maybe_unused]] inline const bool kHeapSettingsApplied = [] {
    HeapSettings::apply();
    return true;
}();

// Fonts and text need a GUI application, the drums a widget one; the
// benchmarks share one, made on the offscreen platform the first time one
// asks.
inline void ensureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tessaly_bench";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// Whether the program's resource folder (its catalogues) was found; if not,
// the benchmark is skipped with a message saying where to point.
inline bool resourcesFound(benchmark::State &state)
{
    ensureGuiApplication();
    if (!Resources::folder().isNull())
        return true;
    state.SkipWithError("no resource folder: set TESSALY_RESOURCES to the resources folder of the sources");
    return false;
}
