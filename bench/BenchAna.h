#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>

// The benchmarks' main: the program's windows and painting run without a display.
// `bitir` releases what the benchmarks built while the application still exists.
inline int benchAna(int argc, char** argv, const std::function<void()>& bitir = {}) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (bitir)
        bitir();
    return 0;
}
