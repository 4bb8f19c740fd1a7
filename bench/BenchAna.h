#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <functional>

// The benchmarks' main: the program's windows and painting run without a display.
// `Uygulama` is QApplication for benchmarks with windows, QGuiApplication for the engine's.
// `bitir` releases what the benchmarks built while the application still exists; `basla`
// prepares what they need once the application exists.
template <class Uygulama>
int benchAna(int argc, char** argv, const std::function<void()>& bitir = {},
             const std::function<void()>& basla = {}) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Uygulama app(argc, argv);
    if (basla)
        basla();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (bitir)
        bitir();
    return 0;
}
