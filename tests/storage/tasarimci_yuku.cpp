// One designer of an office, without windows: for a number of seconds it opens one of the
// shared templates 301-303 at random, changes it after a pause, and saves it, as a designer
// does all day. It keeps a journal of what happened, a line each, fields between tabs:
//   kaydetti KOD YUKLENEN YENI METIN   a save landed over the version it had loaded
//   cakisma KOD YUKLENEN           the row had changed (or gone): told, nothing written
//   hata METIN                     anything else (the test fails on it)
//   tasarimci_yuku sqlite VERITABANI SANIYE GUNLUK ADI
//   tasarimci_yuku postgresql SUNUCU:PORT VERITABANI KULLANICI SANIYE GUNLUK ADI

#include "engine/Jetonlar.h"
#include "engine/Rapor.h"
#include "engine/RunTimeError.h"
#include "engine/SablonDeposu.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QThread>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    const bool sqlite = a.value(1) == QLatin1String("sqlite");
    if (a.size() < (sqlite ? 6 : 8))
        return 2;
    QSqlDatabase db =
        QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"));
    int i = 2;
    if (sqlite) {
        db.setDatabaseName(a[i++]);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    } else {
        db.setHostName(a[i].section(QLatin1Char(':'), 0, 0));
        db.setPort(a[i++].section(QLatin1Char(':'), 1).toInt());
        db.setDatabaseName(a[i++]);
        db.setUserName(a[i++]);
    }
    const int saniye = a[i++].toInt();
    QFile gunluk(a[i++]);
    const QString ad = a[i++];
    if (!db.open() || !gunluk.open(QIODevice::WriteOnly | QIODevice::Append))
        return 3;
    const auto yaz = [&](const QString& satir) {
        gunluk.write(satir.toUtf8() + '\n');
        gunluk.flush();
    };
    QRandomGenerator rastgele{quint32(QCoreApplication::applicationPid())};
    QElapsedTimer sure;
    sure.start();
    for (int n = 1; sure.elapsed() < saniye * 1000; ++n) {
        const qint32 kod = 301 + qint32(rastgele.bounded(3));
        std::optional<QString> yuklenen;
        try {
            std::unique_ptr<Rapor> r = SablonDeposu::yukle(db, kod);
            yuklenen = r->VeritabaniSurumu();
            QThread::msleep(rastgele.bounded(30));
            // The change: the template's one field says who saved it last.
            Saha& saha = r->Sayfalar().Item(1).Sahalar().Item(1);
            const QString metin = QStringLiteral("%1, %2. kayıt").arg(ad).arg(n);
            saha.setIcerik(metin);
            const QString yeni = SablonDeposu::kaydet(db, *r, false);
            yaz(QStringLiteral("kaydetti\t%1\t%2\t%3\t%4").arg(kod).arg(*yuklenen, yeni, metin));
        } catch (const RunTimeError& e) {
            if (e.number() == HataNo::SablonDegisti || e.number() == HataNo::SablonSilindi)
                yaz(QStringLiteral("cakisma\t%1\t%2").arg(kod).arg(yuklenen.value_or(QString())));
            else
                yaz(QStringLiteral("hata\t") + e.description());
        }
        QThread::msleep(rastgele.bounded(20));
    }
    return 0;
}
