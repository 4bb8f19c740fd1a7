// Saves killed at random moments: a process saves a template in a loop, version after
// version, and is killed with SIGKILL; after every kill the file or the row loads as the
// version last completed or the one being written, never as anything else, and the next
// save goes through. A full SQLite database keeps the old template and says so.

#include "app/Genel.h"
#include "engine/RunTimeError.h"
#include "engine/SablonBicimi.h"
#include "engine/SablonDeposu.h"
#include "mainwindow/frmMain.h"
#include "storage/VeritabaniSablonlari.h"
#include "tests/support/TestOrtami.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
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

// Starts the saving process, lets it save for a random moment and kills it; returns the
// last version it reported as complete (0 when none).
int oldur(const QStringList& argumanlar) {
    QProcess p;
    p.start(QStringLiteral(KAYIT_DONGUSU), argumanlar);
    if (!p.waitForReadyRead(10000))
        return -1;
    QTest::qSleep(int(QRandomGenerator::global()->bounded(5, 60)));
    ::kill(pid_t(p.processId()), SIGKILL);
    p.waitForFinished(10000);
    int son = 0;
    for (const QByteArray& satir : p.readAllStandardOutput().split('\n')) {
        bool ok = false;
        const int n = satir.trimmed().toInt(&ok);
        if (ok)
            son = n;
    }
    return son;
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
    QTest::newRow("dosya") << "dosya";
    QTest::newRow("sqlite") << "sqlite";
    QTest::newRow("postgresql") << "postgresql";
}

void TstOldurme::oldurulenKayit() {
    QFETCH(QString, tur);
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
        if (!qEnvironmentVariableIsSet("DILEKCE_TEST_PG_PORT")) {
            if (qEnvironmentVariableIsSet("DILEKCE_PG_ZORUNLU"))
                QFAIL("no test PostgreSQL server");
            QSKIP("no test PostgreSQL server (run the README's test command)");
        }
        argumanlar << QStringLiteral("127.0.0.1:") + qEnvironmentVariable("DILEKCE_TEST_PG_PORT")
                   << qEnvironmentVariable("DILEKCE_TEST_PG_DB")
                   << qEnvironmentVariable("DILEKCE_TEST_PG_USER");
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), baglanti);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(qEnvironmentVariableIntValue("DILEKCE_TEST_PG_PORT"));
        db.setDatabaseName(argumanlar[2]);
        db.setUserName(argumanlar[3]);
    }
    if (db.isValid()) {
        QVERIFY(db.open());
        QSqlQuery(db).exec(QStringLiteral("DROP TABLE IF EXISTS tblrapor_sablon"));
        SablonDeposu::tabloyuOlustur(db);
    }
    const auto yukle = [&]() -> std::unique_ptr<Rapor> {
        if (!db.isValid())
            return SablonBicimi::dosyadanOku(argumanlar[1]);
        return SablonDeposu::yukle(db, 301);
    };
    // About a hundred kills, within a bounded time.
    QElapsedTimer sure;
    sure.start();
    int oldurmeler = 0, yarimKalan = 0, oncekiSon = 0;
    while (oldurmeler < 100 && sure.elapsed() < 40000) {
        const int son = oldur(argumanlar);
        QVERIFY2(son >= 0, "the saving process did not start");
        ++oldurmeler;
        if (son == 0 && oncekiSon == 0)
            continue; // killed before its first save: there is nothing to load yet
        std::unique_ptr<Rapor> r;
        try {
            r = yukle();
        } catch (const RunTimeError& e) {
            QFAIL(qPrintable(QStringLiteral("kill %1: %2").arg(oldurmeler).arg(e.description())));
        }
        const int n = surumu(*r);
        // The version last completed, or the one being written when the kill came.
        QVERIFY2(n >= 0, "a mixture of versions");
        QVERIFY2(n == son || n == son + 1 || (son == 0 && n == oncekiSon),
                 qPrintable(QStringLiteral("loaded %1, last complete %2").arg(n).arg(son)));
        yarimKalan += n == son + 1;
        oncekiSon = n;
    }
    QVERIFY(oldurmeler >= 30);
    // Nothing left behind stands in the way of the next save.
    auto r = std::make_unique<Rapor>();
    r->setRaporKodu(301);
    r->setRaporAdi(QStringLiteral("Sonra"));
    if (db.isValid()) {
        r->setVeritabaniSurumu(SablonDeposu::satirBilgisi(db, 301).surum);
        SablonDeposu::kaydet(db, *r, false);
    } else
        SablonBicimi::dosyayaYaz(*r, argumanlar[1]);
    QCOMPARE(yukle()->RaporAdi(), QStringLiteral("Sonra"));
    qInfo("%d kills, %d caught the next version already complete", oldurmeler, yarimKalan);
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(baglanti);
}

void TstOldurme::doluSqlite() {
    // The database file may not grow: saving a larger template fails like a full disk.
    TestOrtami o;
    QString neden;
    QVERIFY2(o.baslatVeritabaniyla(false, &neden), qPrintable(neden));
    frmMain& f = Genel().AnaPencere();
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
