// An office of designers on one shared database: several processes open, change and save
// three shared templates over and over. Afterwards every save either landed or was told of
// a conflict, no landed save replaced a version other than the one its process had loaded
// (no lost update), nothing else failed, and every row reads whole.

#include "engine/Jetonlar.h"
#include "engine/Rapor.h"
#include "engine/SablonDeposu.h"
#include "tests/support/TestVeritabani.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {

// How long each designer works, in seconds.
int sure() {
    return qEnvironmentVariableIsSet("DILEKCE_YUK_SANIYE")
               ? qEnvironmentVariableIntValue("DILEKCE_YUK_SANIYE")
               : 60;
}

// A shared template: one page, one text field.
std::unique_ptr<Rapor> sablon(qint32 kod) {
    auto r = std::make_unique<Rapor>();
    r->setRaporKodu(kod);
    r->setRaporAdi(QStringLiteral("Ortak %1").arg(kod));
    Sayfa& s = r->Sayfalar().Add(1, 1, 794, 1123, QString());
    s.Sahalar().Add(4, 0, 10, 10, 400, 60, QStringLiteral("Arial"), 11, false, false, false, 1, 1,
                    QStringLiteral("ilk"), QStringLiteral("ilk"), 0, QStringLiteral("Metin"),
                    QString(), true);
    return r;
}

// Runs its work at the end of the scope, however the test ends.
struct Sonunda {
    std::function<void()> is;
    ~Sonunda() { is(); }
};

} // namespace

class TstYuk : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() {
        QTest::addColumn<bool>("postgresql");
        QTest::addColumn<int>("tasarimci");
        QTest::newRow("postgresql, 8 tasarımcı") << true << 8;
        QTest::newRow("sqlite, 4 tasarımcı") << false << 4;
    }
    void birBuroDoluTasarimci();
};

void TstYuk::birBuroDoluTasarimci() {
    QFETCH_GLOBAL(bool, postgresql);
    QFETCH_GLOBAL(int, tasarimci);
    QTemporaryDir d;
    QStringList baglanti;
    const QString ad = QStringLiteral("yuk");
    const Sonunda temizlik{[&] { QSqlDatabase::removeDatabase(ad); }};
    {
        QSqlDatabase db;
        if (postgresql) {
            if (!pgTestSunucusuVar()) {
                if (qEnvironmentVariableIsSet("DILEKCE_PG_ZORUNLU"))
                    QFAIL("no test PostgreSQL server");
                QSKIP("no test PostgreSQL server (run the README's test command)");
            }
            // This program's own database, so that no other test's table is in the way.
            QString neden;
            const QString vtAdi = pgTestVeritabani(&neden);
            QVERIFY2(!vtAdi.isEmpty(), qPrintable(neden));
            db = pgTestBaglantisi(ad, vtAdi);
            baglanti = {QStringLiteral("postgresql"), pgTestSunucusu(), vtAdi,
                        qEnvironmentVariable("DILEKCE_TEST_PG_USER")};
        } else {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
            db.setDatabaseName(d.filePath(QStringLiteral("sablonlar.db")));
            baglanti = {QStringLiteral("sqlite"), db.databaseName()};
        }
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery(db).exec(QStringLiteral("DROP TABLE IF EXISTS tblrapor_sablon"));
        SablonDeposu::tabloyuOlustur(db);
    }
    QSqlDatabase db = QSqlDatabase::database(ad);
    // The first version of each template.
    QHash<qint32, QString> ilk;
    for (qint32 kod : {301, 302, 303})
        ilk.insert(kod, SablonDeposu::kaydet(db, *sablon(kod), true));

    QList<QProcess*> surecler;
    for (int i = 1; i <= tasarimci; ++i) {
        auto* p = new QProcess(this);
        p->start(QStringLiteral(TASARIMCI_YUKU),
                 baglanti + QStringList{QString::number(sure()),
                                        d.filePath(QStringLiteral("gunluk%1").arg(i)),
                                        QStringLiteral("tasarımcı %1").arg(i)});
        surecler << p;
    }
    for (QProcess* p : surecler) {
        QVERIFY(p->waitForFinished((sure() + 120) * 1000));
        QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                 p->readAllStandardError().constData());
        delete p;
    }

    // Every landed save of a template replaced the version its process had loaded: the
    // versions form one chain from the first to the row's version now, each version
    // replaced at most once.
    QHash<qint32, QHash<QString, QString>> sonraki; // template -> loaded -> saved
    // template -> saved version -> the text it holds (two templates saved in the same
    // millisecond share a version text)
    QHash<qint32, QHash<QString, QString>> metinler;
    QList<QPair<qint32, QString>> cakismalar;
    int kayit = 0;
    for (int i = 1; i <= tasarimci; ++i) {
        QFile f(d.filePath(QStringLiteral("gunluk%1").arg(i)));
        QVERIFY(f.open(QIODevice::ReadOnly));
        for (const QByteArray& satir : f.readAll().split('\n')) {
            if (satir.isEmpty())
                continue;
            const QStringList alan = QString::fromUtf8(satir).split(QLatin1Char('\t'));
            QVERIFY2(alan.first() != QLatin1String("hata"), satir.constData());
            const qint32 kod = alan.value(1).toInt();
            if (alan.first() == QLatin1String("cakisma")) {
                cakismalar.append({kod, alan.value(2)});
                continue;
            }
            QCOMPARE(alan.first(), QStringLiteral("kaydetti"));
            QVERIFY2(!sonraki[kod].contains(alan[2]),
                     qPrintable(QStringLiteral("%1: version %2 replaced twice (a lost update)")
                                    .arg(kod)
                                    .arg(alan[2])));
            sonraki[kod].insert(alan[2], alan[3]);
            metinler[kod].insert(alan[3], alan.value(4));
            ++kayit;
        }
    }
    for (qint32 kod : {301, 302, 303}) {
        QString surum = ilk.value(kod);
        int zincir = 0;
        while (sonraki[kod].contains(surum)) {
            surum = sonraki[kod].value(surum);
            ++zincir;
        }
        QCOMPARE(zincir, int(sonraki[kod].size()));
        // The row reads whole, at the last version, with the last saver's text.
        std::unique_ptr<Rapor> r = SablonDeposu::yukle(db, kod);
        QCOMPARE(*r->VeritabaniSurumu(), surum);
        QCOMPARE(r->Sayfalar().Item(1).Sahalar().Item(1).Icerik(),
                 zincir == 0 ? QStringLiteral("ilk") : metinler[kod].value(surum));
    }
    // A conflict was told only for a version someone had replaced meanwhile.
    for (const auto& [kod, surum] : cakismalar)
        QVERIFY2(
            sonraki[kod].contains(surum),
            qPrintable(
                QStringLiteral("%1: a conflict over the current version %2").arg(kod).arg(surum)));
    qInfo("%d saves landed, %d conflicts told", kayit, int(cakismalar.size()));
    QVERIFY(kayit > tasarimci);
    QVERIFY(!cakismalar.isEmpty());

    db = QSqlDatabase();
}

QTEST_GUILESS_MAIN(TstYuk)
#include "tst_yuk.moc"
