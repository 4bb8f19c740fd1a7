// Saving and loading a large template file: 50 pages x 200 fields of mixed kinds, text
// fields with long wording and parameter tokens.

#include "engine/Rapor.h"
#include "engine/SablonBicimi.h"

#include "bench/BuyukSablon.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_SablonKaydet(benchmark::State& state) {
    QTemporaryDir d;
    auto r = buyukRapor();
    r->setDosyaAdi(d.filePath(QStringLiteral("buyuk.vyx")));
    for (auto _ : state)
        r->Kaydet(false, false);
    state.counters["dosya_bayt"] =
        double(QFileInfo(d.filePath(QStringLiteral("buyuk.vyx"))).size());
}
BENCHMARK(BM_SablonKaydet)->Unit(benchmark::kMillisecond);

void BM_SablonYukle(benchmark::State& state) {
    QTemporaryDir d;
    auto r = buyukRapor();
    r->setDosyaAdi(d.filePath(QStringLiteral("buyuk.vyx")));
    r->Kaydet(false, false);
    for (auto _ : state) {
        Rapor yeni;
        yeni.setDosyaAdi(d.filePath(QStringLiteral("buyuk.vyx")));
        yeni.Yukle(false, false, false);
        benchmark::DoNotOptimize(yeni.Sayfalar().Count());
    }
}
BENCHMARK(BM_SablonYukle)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
