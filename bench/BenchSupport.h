#pragma once

#include <QGuiApplication>
#include <QtGlobal>

// Fonts and text need a GUI application; the benchmarks share one, made on
// the offscreen platform the first time one asks.
inline void ensureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tessaly_bench";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}
