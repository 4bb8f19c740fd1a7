// The content editor on a long text: 20,000 characters with 500 tokens.
//   BM_Boya          colouring every token (ParametreleriBoya)
//   BM_SahayiDuzenle writing the text back to the field (SahayiDuzenle)

#include "app/Genel.h"
#include "app/Varsayilanlar.h"
#include "content/frmContent.h"
#include "engine/Jetonlar.h"

#include "bench/BenchAna.h"
#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

frmContent& editor() {
    static frmContent* d = nullptr;
    if (d)
        return *d;
    GenelDurum& g = genelDurumuKur();
    VarsayilanlariYukle();
    g.AktifRapor = std::make_unique<Rapor>();
    g.DBFields = std::make_unique<colDBFields>();
    Sayfa& s = g.AktifRapor->Sayfalar().Add(1, 1, 794, 1123, QString());
    g.AktifRapor->setAktifSayfa(&s);
    const QStringList adlar{QStringLiteral("Föy No"), QStringLiteral("Borçlu Adı Soyadı (Yanyana)"),
                            QStringLiteral("İcra Dosya No"), QStringLiteral("Günün Tarihi")};
    // 500 pieces of 40 characters: wording, then a token.
    const QString dolgu = QStringLiteral("borçlu hakkında işlem yapılması talep olunur ");
    QString metin;
    for (int i = 0; i < 500; ++i) {
        const QString jeton = QLatin1Char('{') + adlar[i % 4] + QLatin1Char('}');
        metin += dolgu.left(40 - jeton.size()) + jeton;
    }
    Saha& saha = s.Sahalar().Add(4, 0, 10, 10, 700, 1000, QString(), 10, false, false, false, 1, 1,
                                 metin, QString(), 0, QStringLiteral("Metin1"), QString(), true);
    const Jetonlar::Saklanan saklanan = Jetonlar::sakla(metin);
    saha.setSablonMetin(saklanan.sablonMetin);
    saha.setSahaParametreleri(Jetonlar::sahaParametreleri(saklanan));
    g.AktifRapor->setAktifSaha(&saha);
    d = new frmContent(*Genel().AktifRapor);
    return *d;
}

void BM_Boya(benchmark::State& state) {
    frmContent& d = editor();
    for (auto _ : state)
        d.ParametreleriBoya();
    state.counters["karakter"] = double(d.txtEdit->toPlainText().size());
}
BENCHMARK(BM_Boya)->Unit(benchmark::kMillisecond);

void BM_SahayiDuzenle(benchmark::State& state) {
    frmContent& d = editor();
    for (auto _ : state)
        d.SahayiDuzenle();
    state.counters["jeton"] = double(Genel().AktifRapor->AktifSaha()->SahaParametreleri().Count());
}
BENCHMARK(BM_SahayiDuzenle)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchAna<QApplication>(argc, argv);
}
