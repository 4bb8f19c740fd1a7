// Saves a template again and again, each time a new version, until it is killed:
//   kayit_dongusu dosya YOL
//   kayit_dongusu sqlite VERITABANI
//   kayit_dongusu postgresql SUNUCU:PORT VERITABANI KULLANICI
// Before each save it prints "yaziyor N", after it "yazdi N MIKROSANIYE" (the time the save
// took), each on a line of its own and at once, so that whoever kills it can tell whether
// the kill came inside a save. Version n names itself "Sürüm n" and carries n in every
// field's position, so that a reader can tell a whole version from a mixture.

#include "engine/Rapor.h"
#include "engine/SablonBicimi.h"
#include "engine/SablonDeposu.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <cstdio>

namespace {
std::unique_ptr<Rapor> surum(int n) {
    auto r = std::make_unique<Rapor>();
    r->setRaporKodu(301);
    r->setRaporAdi(QStringLiteral("Sürüm %1").arg(n));
    for (int s = 1; s <= 20; ++s) {
        Sayfa& sayfa = r->Sayfalar().Add(s, 1, 794, 1123, QString());
        for (int k = 0; k < 100; ++k)
            sayfa.Sahalar().Add(4, 0, n % 500, k, n % 500 + 100, k + 20, QStringLiteral("Arial"),
                                10, false, false, false, 1, 1,
                                QStringLiteral("Dilekçe metni %1 ").arg(n).repeated(8), QString(),
                                0, QStringLiteral("Saha%1").arg(k), QString(), true);
    }
    return r;
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3)
        return 2;
    const QString tur = a[1];
    QSqlDatabase db;
    if (tur != QLatin1String("dosya")) {
        db = QSqlDatabase::addDatabase(tur == QLatin1String("sqlite") ? QStringLiteral("QSQLITE")
                                                                      : QStringLiteral("QPSQL"));
        if (tur == QLatin1String("sqlite")) {
            db.setDatabaseName(a[2]);
        } else {
            db.setHostName(a[2].section(QLatin1Char(':'), 0, 0));
            db.setPort(a[2].section(QLatin1Char(':'), 1).toInt());
            db.setDatabaseName(a.value(3));
            db.setUserName(a.value(4));
        }
        if (!db.open())
            return 3;
    }
    // Each save replaces the version the previous one left (the row's version as found at
    // start, after a killed predecessor).
    std::optional<QString> satirSurumu;
    if (db.isValid()) {
        const SablonDeposu::SatirBilgisi b = SablonDeposu::satirBilgisi(db, 301);
        if (b.var)
            satirSurumu = b.surum;
    }
    std::printf("hazir\n");
    std::fflush(stdout);
    for (int n = 1;; ++n) {
        const auto r = surum(n);
        std::printf("yaziyor %d\n", n);
        std::fflush(stdout);
        QElapsedTimer sure;
        sure.start();
        if (tur == QLatin1String("dosya")) {
            SablonBicimi::dosyayaYaz(*r, a[2]);
        } else {
            r->setVeritabaniSurumu(satirSurumu);
            satirSurumu = SablonDeposu::kaydet(db, *r, false);
        }
        std::printf("yazdi %d %lld\n", n, static_cast<long long>(sure.nsecsElapsed() / 1000));
        std::fflush(stdout);
    }
}
