// Keeping unsaved work of the large template (50 pages x 200 fields) in its recovery file:
//   BM_KurtarmaIlkYazim  the first write after a change, all pages' text made anew
//   BM_KurtarmaTumu      a write after a nudge: the user-interface thread remakes one page's
//                        text, the background thread puts the file together and writes it

#include "app/Genel.h"
#include "storage/Kurtarma.h"

#include "bench/BenchAna.h"
#include "bench/BuyukSablon.h"
#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The designer's state: the large template open with unsaved changes, and its writer.
struct Ortam {
    QTemporaryDir d;
    std::unique_ptr<KurtarmaYazici> yazici;
    Ortam() {
        qputenv("XDG_STATE_HOME", d.path().toLocal8Bit());
        GenelDurum& g = genelDurumuKur();
        g.AktifRapor = buyukRapor();
        g.AktifRapor->Gecmis().resetClean(); // unsaved
        yazici = std::make_unique<KurtarmaYazici>();
        yazici->izle(*g.AktifRapor);
    }
    ~Ortam() {
        yazici.reset();
        genelDurumuBirak();
    }
    // A nudge of a field on page 7.
    void degistir(int i) {
        Rapor& r = *Genel().AktifRapor;
        r.SahayiDegistir(r.Sayfalar().Item(7).Sahalar().Item(20), QStringLiteral("Saha Taşı"),
                         [i](Saha& s) { s.setX1(s.X1() + (i % 2 ? 1 : -1)); });
    }
};

void BM_KurtarmaIlkYazim(benchmark::State& state) {
    Ortam o;
    for (auto _ : state) {
        o.yazici->izle(*Genel().AktifRapor); // forgets the pages' text
        o.yazici->simdiYaz();
    }
}
BENCHMARK(BM_KurtarmaIlkYazim)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KurtarmaTumu(benchmark::State& state) {
    Ortam o;
    o.yazici->simdiYaz();
    int i = 0;
    for (auto _ : state) {
        o.degistir(++i);
        o.yazici->simdiYaz();
    }
}
BENCHMARK(BM_KurtarmaTumu)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return benchAna<QApplication>(argc, argv, genelDurumuBirak);
}
