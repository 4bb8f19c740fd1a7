// Saves killed at random moments: a process saves a template in a loop, version after
// version, and is killed with SIGKILL, most times inside a save; after every kill the file
// or the row loads as the version last completed or the one being written, never as
// anything else, and the next save goes through. Killed inside the very first save of a
// template, there is no file or row afterwards, or a whole one. A full SQLite database
// keeps the old template and says so.

#include "app/Genel.h"
#include "engine/RunTimeError.h"
#include "engine/SablonBicimi.h"
#include "engine/SablonDeposu.h"
#include "mainwindow/AnaPencere.h"
#include "mainwindow/frmMain.h"
#include "storage/VeritabaniSablonlari.h"
#include "tests/support/TestOrtami.h"
#include "tests/support/TestVeritabani.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>
#include <csignal>

namespace {

// The version a stored template is, checking that it is one version throughout.
int surumu(const Rapor& r) {
    bool ok = false;
    const int n = r.RaporAdi().section(QLatin1Char(' '), 1).toInt(&ok);
    if (!ok || r.Sayfalar().Count() != 20)
        return -1;
    for (const Sayfa& s : r.Sayfalar()) {
        if (s.Sahalar().Count() != 100)
            return -1;
        for (const Saha& f : s.Sahalar())
            if (f.X1() != n % 500 ||
                !f.Icerik().startsWith(QStringLiteral("Dilekçe metni %1 ").arg(n)))
                return -1;
    }
    return n;
}

// What the saving process told before it was killed.
struct Oldurme {
    bool basladi = false;  // it began the save that the kill was aimed at
    int son = 0;           // the last version it completed (0: none)
    int yarida = 0;        // the version whose save the kill came inside (0: none)
    QList<qint64> sureler; // how long its completed saves took, in microseconds
    QString hata;
};

// Starts the saving process and kills it with SIGKILL `gecikme` microseconds after it
// began its save number `hedef`; a kill that comes after that save ended lands between
// saves or in the next one. Where it came the process's own lines tell: it prints them
// before and after each save.
Oldurme oldur(const QStringList& argumanlar, int hedef, qint64 gecikme) {
    Oldurme o;
    const auto isle = [&o](const QByteArray& satir) {
        const QList<QByteArray> p = satir.trimmed().split(' ');
        if (p.value(0) == "yaziyor") {
            o.yarida = p.value(1).toInt();
        } else if (p.value(0) == "yazdi") {
            o.son = p.value(1).toInt();
            o.yarida = 0;
            o.sureler << p.value(2).toLongLong();
        }
    };
    QProcess p;
    p.start(QStringLiteral(KAYIT_DONGUSU), argumanlar);
    QDeadlineTimer sinir(60000);
    while (o.yarida != hedef) {
        if (p.canReadLine())
            isle(p.readLine());
        else if (!p.waitForReadyRead(int(qMax<qint64>(1, sinir.remainingTime()))))
            break;
    }
    o.basladi = o.yarida == hedef;
    if (o.basladi)
        QThread::usleep(quint64(gecikme));
    if (p.state() != QProcess::NotRunning && p.processId() > 0)
        ::kill(pid_t(p.processId()), SIGKILL);
    p.waitForFinished(60000);
    // Whole lines only: a line cut by the kill was never seen as told.
    QList<QByteArray> kalan = p.readAllStandardOutput().split('\n');
    kalan.removeLast();
    for (const QByteArray& satir : kalan)
        isle(satir);
    if (!o.basladi)
        o.hata = QStringLiteral("the saving process did not begin save %1: %2")
                     .arg(hedef)
                     .arg(QString::fromLocal8Bit(p.readAllStandardError()));
    return o;
}

} // namespace

class TstOldurme : public QObject {
    Q_OBJECT
private slots:
    void oldurulenKayit_data();
    void oldurulenKayit();
    void doluSqlite();
};

void TstOldurme::oldurulenKayit_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<bool>("ilkKayit"); // every process saves a template not stored before
    for (const char* tur : {"dosya", "sqlite", "postgresql"}) {
        QTest::newRow(tur) << QString::fromLatin1(tur) << false;
        QTest::addRow("%s, ilk kayıt", tur) << QString::fromLatin1(tur) << true;
    }
}

void TstOldurme::oldurulenKayit() {
    QFETCH(QString, tur);
    QFETCH(bool, ilkKayit);
    QTemporaryDir d;
    QStringList argumanlar{tur};
    QSqlDatabase db;
    const QString baglanti = QStringLiteral("oldurme");
    if (tur == QLatin1String("dosya")) {
        argumanlar << d.filePath(QStringLiteral("sablon.vyx"));
    } else if (tur == QLatin1String("sqlite")) {
        argumanlar << d.filePath(QStringLiteral("sablonlar.db"));
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), baglanti);
        db.setDatabaseName(argumanlar[1]);
    } else {
        if (!pgTestSunucusuVar()) {
            if (qEnvironmentVariableIsSet("DILEKCE_PG_ZORUNLU"))
                QFAIL("no test PostgreSQL server");
            QSKIP("no test PostgreSQL server (run the README's test command)");
        }
        QString neden;
        const QString veritabani = pgTestVeritabani(&neden);
        QVERIFY2(!veritabani.isEmpty(), qPrintable(neden));
        argumanlar << pgTestSunucusu() << veritabani
                   << qEnvironmentVariable("DILEKCE_TEST_PG_USER");
        db = pgTestBaglantisi(baglanti, veritabani);
    }
    const bool postgresql = tur == QLatin1String("postgresql");
    if (db.isValid()) {
        QVERIFY(db.open());
        QSqlQuery(db).exec(QStringLiteral("DROP TABLE IF EXISTS tblrapor_sablon"));
        SablonDeposu::tabloyuOlustur(db);
    }
    const auto var = [&] {
        return db.isValid() ? SablonDeposu::satirBilgisi(db, 301).var
                            : QFileInfo::exists(argumanlar[1]);
    };
    const auto yukle = [&]() -> std::unique_ptr<Rapor> {
        if (!db.isValid())
            return SablonBicimi::dosyadanOku(argumanlar[1]);
        return SablonDeposu::yukle(db, 301);
    };
    // A killed client's session may still be ending on the server (a COMMIT it sent may
    // still be carried out): wait until it is gone, so that what is read is final.
    const auto sunucuBitirsin = [&] {
        if (!postgresql)
            return true;
        QDeadlineTimer sinir(10000);
        do {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = "
                                      "current_database() AND pid <> pg_backend_pid()")) &&
                q.next() && q.value(0).toInt() == 0)
                return true;
            QThread::msleep(5);
        } while (!sinir.hasExpired());
        return false;
    };
    // Kills until well more than 30 came inside a save, within a bounded time. The first
    // process runs two saves whole to tell how long a save takes; after that each kill
    // comes at a random moment of a save, up to a quarter of a save's time after its end.
    QElapsedTimer sure;
    sure.start();
    QRandomGenerator* rastgele = QRandomGenerator::global();
    qint64 tahmin = 0; // how long a save takes, in microseconds
    int oldurmeler = 0, yarida = 0, yeniTamam = 0, hicYok = 0;
    int onceki = 0; // the version stored before the process started (0: none)
    while (yarida < 40 && oldurmeler < 400 && sure.elapsed() < 120000) {
        if (ilkKayit) {
            if (db.isValid())
                QSqlQuery(db).exec(
                    QStringLiteral("DELETE FROM tblrapor_sablon WHERE raporkodu = 301"));
            else
                QFile::remove(argumanlar[1]);
            QVERIFY(!var());
            onceki = 0;
        }
        const int hedef = tahmin == 0 ? 3 : ilkKayit ? 1 : int(rastgele->bounded(1, 4));
        const qint64 gecikme = tahmin == 0 ? 0 : qint64(rastgele->bounded(tahmin * 5 / 4 + 1));
        const Oldurme o = oldur(argumanlar, hedef, gecikme);
        QVERIFY2(o.basladi, qPrintable(o.hata));
        ++oldurmeler;
        for (const qint64 us : o.sureler)
            tahmin = tahmin == 0 ? us : (3 * tahmin + us) / 4;
        QVERIFY2(sunucuBitirsin(), "the killed process's session did not end");
        // What is stored now: nothing (0) or a whole version.
        int n = 0;
        if (var()) {
            std::unique_ptr<Rapor> r;
            try {
                r = yukle();
            } catch (const RunTimeError& e) {
                QFAIL(
                    qPrintable(QStringLiteral("kill %1: %2").arg(oldurmeler).arg(e.description())));
            }
            n = surumu(*r);
            QVERIFY2(n > 0, "a mixture of versions");
        }
        // Killed between saves: the version last completed (or, before any, the one stored
        // before). Killed inside a save: that, or the version being written.
        const int tamam = o.son > 0 ? o.son : onceki;
        QVERIFY2(n == tamam || (o.yarida != 0 && n == o.yarida),
                 qPrintable(QStringLiteral("kill %1: stored %2, last complete %3, killed inside "
                                           "the save of %4")
                                .arg(oldurmeler)
                                .arg(n)
                                .arg(tamam)
                                .arg(o.yarida)));
        // With ilkKayit only a kill inside a process's first save counts: nothing was stored.
        if (o.yarida != 0 && (!ilkKayit || o.yarida == 1)) {
            ++yarida;
            yeniTamam += n == o.yarida;
            hicYok += n == 0;
        }
        onceki = n;
    }
    qInfo("%d kills, %d inside a save (%d found the version being written already whole, %d "
          "found nothing stored), a save took %lld us, in %lld ms",
          oldurmeler, yarida, yeniTamam, hicYok, tahmin, sure.elapsed());
    QVERIFY2(
        yarida >= 30,
        qPrintable(
            QStringLiteral("only %1 of %2 kills came inside a save").arg(yarida).arg(oldurmeler)));
    // Nothing left behind stands in the way of the next save.
    auto r = std::make_unique<Rapor>();
    r->setRaporKodu(301);
    r->setRaporAdi(QStringLiteral("Sonra"));
    if (db.isValid()) {
        const SablonDeposu::SatirBilgisi satir = SablonDeposu::satirBilgisi(db, 301);
        if (satir.var)
            r->setVeritabaniSurumu(satir.surum);
        SablonDeposu::kaydet(db, *r, false);
    } else
        SablonBicimi::dosyayaYaz(*r, argumanlar[1]);
    QCOMPARE(yukle()->RaporAdi(), QStringLiteral("Sonra"));
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(baglanti);
}

void TstOldurme::doluSqlite() {
    // The database file may not grow: saving a larger template fails like a full disk.
    TestOrtami o;
    QString neden;
    QVERIFY2(o.baslatVeritabaniyla(false, &neden), qPrintable(neden));
    frmMain& f = AnaPencere();
    f.txtBaslik->setText(QStringLiteral("Küçük"));
    f.mnuDBSaveAs_Click();
    QCOMPARE(Genel().AktifRapor->RaporKodu(), 301);
    QSqlDatabase db = Genel().VTBaglanti.db();
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("PRAGMA page_count")) && q.next());
    const int sayfa = q.value(0).toInt();
    q.finish();
    QVERIFY(QSqlQuery(db).exec(QStringLiteral("PRAGMA max_page_count = %1").arg(sayfa)));
    for (int i = 0; i < 400; ++i)
        o.sahaEkle(4, 10, i, 300, i + 20, QStringLiteral("Saha%1").arg(i))
            .setIcerik(QStringLiteral("Uzun bir dilekçe metni %1 ").arg(i).repeated(20));
    TestOrtami::degisiklikYap();
    o.p.clear();
    f.mnusave_Click();
    QCOMPARE(o.p.texts(QStringLiteral("message")),
             QStringList{QStringLiteral("Veritabanı işlemi başarısız oldu: veritabanında yer "
                                        "kalmadı (disk dolu)")});
    QVERIFY(Genel().Degisti());
    // The old template is whole.
    QCOMPARE(SablonDeposu::yukle(db, 301)->Sayfalar().Item(1).Sahalar().Count(), 0);
}

QTEST_MAIN(TstOldurme)
#include "tst_oldurme.moc"
