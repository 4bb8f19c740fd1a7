// Saving and loading a large template file: 50 pages x 200 fields of mixed kinds, text
// fields with long wording and parameter tokens. And opening a one-page template with an A4
// scanned form under its page (BM_ArkaPlanliSablonAc): the file read and checked (the
// picture's digest included), then the form decoded, faded and drawn for the first paint of
// the page at 100 %, cold (nothing kept from an earlier opening).

#include "engine/Rapor.h"
#include "engine/SablonBicimi.h"

#include "bench/BenchAna.h"
#include "bench/BuyukSablon.h"
#include "bench/TaranmisForm.h"
#include "engine/Boyama.h"

#include <QGuiApplication>
#include <QPainter>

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

void BM_ArkaPlanliSablonAc(benchmark::State& state) {
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("form.vyx"));
    {
        Rapor r;
        Sayfa& sayfa = r.Sayfalar().Add(1, 1, 794, 1123, QString());
        sayfa.setArkaPlan(ArkaPlan::sayfayaSigdir(r.Resimler().ekle(taranmisForm()), 794, 1123));
        SablonBicimi::dosyayaYaz(r, yol);
    }
    QImage ekran(794, 1123, QImage::Format_RGB32);
    for (auto _ : state) {
        Boyama::resimOnbeleginiBosalt();
        Rapor yeni;
        yeni.setDosyaAdi(yol);
        yeni.Yukle(false, false, false);
        QPainter p(&ekran);
        benchmark::DoNotOptimize(yeni.ArkaPlaniCiz(yeni.Sayfalar().Item(1), p, 1.0f));
    }
    state.counters["dosya_bayt"] = double(QFileInfo(yol).size());
}
BENCHMARK(BM_ArkaPlanliSablonAc)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchAna<QGuiApplication>(argc, argv);
}
