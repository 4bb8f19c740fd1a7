// Templates in the database: save and load of a 20-page template (BM_VTKaydet,
// BM_VTYukle) on SQLite and, when DILEKCE_TEST_PG_PORT names a server, on PostgreSQL;
// filling the template browser with 10,000 rows (BM_TarayiciDoldur, SQLite).

#include "app/Genel.h"
#include "engine/Rapor.h"
#include "engine/SablonBicimi.h"
#include "engine/SablonDeposu.h"
#include "storage/frmDBDialog.h"

#include "bench/BenchAna.h"
#include "tests/support/TestVeritabani.h"
#include <QApplication>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* klasor = nullptr;

std::unique_ptr<Rapor> yirmiSayfa() {
    auto r = std::make_unique<Rapor>();
    r->setRaporKodu(301);
    r->setRaporAdi(QStringLiteral("Ölçüm"));
    for (int s = 1; s <= 20; ++s) {
        Sayfa& sayfa = r->Sayfalar().Add(s, 1, 794, 1123, QString());
        for (int k = 0; k < 100; ++k)
            sayfa.Sahalar().Add(4, 0, 10, 10 + k, 300, 40 + k, QStringLiteral("Arial"), 11, false,
                                false, false, 1, 4,
                                QStringLiteral("Müdürlüğünüzün {İcra Dosya No} sayılı dosyasında "
                                               "borçlu {Borçlu Adı Soyadı (Yanyana)} hakkında."),
                                QString(), 0, QStringLiteral("Saha%1").arg(k), QString(), true);
    }
    return r;
}

QSqlDatabase baglanti(bool postgresql) {
    const QString ad = postgresql ? QStringLiteral("pg") : QStringLiteral("sqlite");
    if (QSqlDatabase::contains(ad))
        return QSqlDatabase::database(ad);
    QSqlDatabase db;
    if (postgresql) {
        // A database of its own on the test server, as the test programs have.
        db = pgTestBaglantisi(ad, pgTestVeritabani());
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
        db.setDatabaseName(klasor->filePath(QStringLiteral("olcum.db")));
    }
    db.open();
    SablonDeposu::tabloyuOlustur(db);
    return db;
}

void BM_VTKaydet(benchmark::State& state) {
    const bool pg = state.range(0);
    if (pg && !qEnvironmentVariableIsSet("DILEKCE_TEST_PG_PORT")) {
        state.SkipWithError("no PostgreSQL server");
        return;
    }
    QSqlDatabase db = baglanti(pg);
    auto r = yirmiSayfa();
    // Each save replaces the version the one before it left, as a designer's saves do.
    const SablonDeposu::SatirBilgisi satir = SablonDeposu::satirBilgisi(db, r->RaporKodu());
    if (satir.var)
        r->setVeritabaniSurumu(satir.surum);
    for (auto _ : state)
        r->setVeritabaniSurumu(SablonDeposu::kaydet(db, *r, false));
}
BENCHMARK(BM_VTKaydet)->Arg(0)->Arg(1)->ArgName("postgresql")->Unit(benchmark::kMillisecond);

void BM_VTYukle(benchmark::State& state) {
    const bool pg = state.range(0);
    if (pg && !qEnvironmentVariableIsSet("DILEKCE_TEST_PG_PORT")) {
        state.SkipWithError("no PostgreSQL server");
        return;
    }
    QSqlDatabase db = baglanti(pg);
    auto r = yirmiSayfa();
    const SablonDeposu::SatirBilgisi satir = SablonDeposu::satirBilgisi(db, r->RaporKodu());
    if (satir.var)
        r->setVeritabaniSurumu(satir.surum);
    SablonDeposu::kaydet(db, *r, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(SablonDeposu::yukle(db, 301));
}
BENCHMARK(BM_VTYukle)->Arg(0)->Arg(1)->ArgName("postgresql")->Unit(benchmark::kMillisecond);

void BM_TarayiciDoldur(benchmark::State& state) {
    GenelDurum& g = genelDurumuKur();
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("VTBaglanti"));
        db.setDatabaseName(klasor->filePath(QStringLiteral("tarayici.db")));
        db.open();
        SablonDeposu::tabloyuOlustur(db);
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO tblrapor_sablon (raporkodu, raporadi, rtfmi, sablon) "
                                 "VALUES (?, ?, 0, ?)"));
        for (int i = 0; i < 10000; ++i) {
            q.addBindValue(301 + i);
            q.addBindValue(
                QStringLiteral("Dilekçe %1").arg(i * 7919 % 10000, 5, 10, QLatin1Char('0')));
            q.addBindValue(QByteArray("{}"));
            q.exec();
        }
        db.commit();
    }
    frmDBDialog d;
    d.LoadGridProperties();
    for (auto _ : state)
        d.RaporIsimleriniYukle(2);
    state.counters["satir"] = d.grd->rowCount();
    (void)g;
}
BENCHMARK(BM_TarayiciDoldur)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    klasor = new QTemporaryDir;
    return benchAna<QApplication>(argc, argv, genelDurumuBirak);
}
