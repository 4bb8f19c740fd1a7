// Printing a 50-page template to a PDF file (BM_PdfYaz), in pages per second.

#include "bench/BenchAna.h"
#include "engine/Rapor.h"
#include "engine/Yazdirma.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<Rapor> elliSayfa() {
    auto r = std::make_unique<Rapor>();
    r->setRaporAdi(QStringLiteral("Ölçüm"));
    for (int s = 1; s <= 50; ++s) {
        Sayfa& sayfa =
            r->Sayfalar().Add(s, s % 5 ? 1 : 2, s % 5 ? 794 : 1123, s % 5 ? 1123 : 794, QString());
        for (int k = 0; k < 20; ++k) {
            const int y = 40 + k * 45;
            sayfa.Sahalar().Add(
                4, 0, 60, y, 700, y + 40, QStringLiteral("DejaVu Serif"), 11, k == 0, false, false,
                1, 1 + k % 4,
                QStringLiteral("Müdürlüğünüzün {İcra Dosya No} sayılı dosyasında borçlu "
                               "{Borçlu Adı Soyadı (Yanyana)} hakkında haciz işleminin "
                               "yapılmasını saygılarımla arz ederim."),
                QString(), 0, QStringLiteral("M%1").arg(k), QString(), true);
        }
        sayfa.Sahalar().Add(2, 0, 50, 30, 744, 1000, QString(), 1, false, false, false, 1, 1,
                            QString(), QString(), 0, QStringLiteral("Cerceve"), QString(), true);
    }
    return r;
}

void BM_PdfYaz(benchmark::State& state) {
    QTemporaryDir d;
    auto r = elliSayfa();
    for (auto _ : state)
        Yazdirma::pdfYaz(*r, d.filePath(QStringLiteral("olcum.pdf")));
    state.counters["sayfa/s"] =
        benchmark::Counter(50.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PdfYaz)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchAna<QGuiApplication>(argc, argv);
}
