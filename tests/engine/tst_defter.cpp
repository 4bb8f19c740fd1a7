// The register of issued petitions: its chain, what verifying finds, and writers at once.

#include "engine/DilekceDefteri.h"
#include "engine/RunTimeError.h"
#include "engine/SablonDeposu.h"
#include "tests/support/TestVeritabani.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <atomic>

using namespace DilekceDefteri;

namespace {

Satir satir(const QString& anahtar) {
    Satir s;
    s.kullanici = QStringLiteral("memur");
    s.makine = QStringLiteral("oda-3");
    s.sablonKodu = 301;
    s.sablonAdi = QStringLiteral("Haciz İhbarnamesi");
    s.kayitAnahtari = anahtar;
    s.degerler = degerleriSakla({{QStringLiteral("İcra Dosya No"), anahtar},
                                 {QStringLiteral("Borçlu"), QStringLiteral("Ayşe Öz")}});
    s.cikti = QStringLiteral("/tmp/dilekce.pdf");
    s.sayfaSayisi = 1;
    s.pdfOzeti = QString(64, QLatin1Char('a'));
    return s;
}

} // namespace

class TstDefter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void kanonikBicim();
    void degerlerGidipGelir();
    void ekleVeDenetle();
    void bozulmalar_data();
    void bozulmalar();
    void ayniAndaYazanlar();

private:
    // The databases each test runs on: an SQLite file, and the test command's PostgreSQL.
    QList<QSqlDatabase> veritabanlari();
    QTemporaryDir dir_;
    QString pgAdi_;
};

void TstDefter::initTestCase() {
    QString neden;
    if (pgTestSunucusuVar())
        pgAdi_ = pgTestVeritabani(&neden);
    else if (qEnvironmentVariableIsSet("DILEKCE_PG_ZORUNLU"))
        QFAIL("PostgreSQL test sunucusu yok");
    QVERIFY2(!pgTestSunucusuVar() || !pgAdi_.isEmpty(), qPrintable(neden));
}

QList<QSqlDatabase> TstDefter::veritabanlari() {
    QList<QSqlDatabase> sonuc;
    QSqlDatabase lite =
        QSqlDatabase::contains(QStringLiteral("lite"))
            ? QSqlDatabase::database(QStringLiteral("lite"))
            : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lite"));
    lite.setDatabaseName(dir_.filePath(QStringLiteral("defter.db")));
    sonuc << lite;
    if (!pgAdi_.isEmpty()) {
        QSqlDatabase pg = QSqlDatabase::contains(QStringLiteral("pg"))
                              ? QSqlDatabase::database(QStringLiteral("pg"))
                              : pgTestBaglantisi(QStringLiteral("pg"), pgAdi_);
        sonuc << pg;
    }
    for (QSqlDatabase& db : sonuc)
        if (!db.isOpen())
            db.open();
    return sonuc;
}

void TstDefter::init() {
    // Every test begins with empty tables.
    for (QSqlDatabase db : veritabanlari()) {
        QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
        tablolariOlustur(db);
        SablonDeposu::calistir(db, QStringLiteral("DELETE FROM tbldilekce_defter"));
        SablonDeposu::calistir(db, QStringLiteral("DELETE FROM tbldilekce_sablon_surum"));
    }
}

void TstDefter::kanonikBicim() {
    // Each column length-prefixed (4 bytes, big-endian), texts in UTF-8, numbers as text.
    Satir s;
    s.sira = 12;
    s.kullanici = QStringLiteral("ş");
    const QByteArray b = kanonik(s);
    QVERIFY(b.startsWith(QByteArray("\0\0\0\x02"
                                    "12\0\0\0\0\0\0\0\x02\xc5\x9f",
                                    16)));
    // The chain depends on the previous value and on every column.
    Satir t = s;
    t.cikti = QStringLiteral("x");
    QVERIFY(zincirDegeri(QString(), s) != zincirDegeri(QString(), t));
    QVERIFY(zincirDegeri(QString(), s) != zincirDegeri(QStringLiteral("ab"), s));
    QCOMPARE(zincirDegeri(QString(), s).size(), 64);
}

void TstDefter::degerlerGidipGelir() {
    const QList<QPair<QString, QString>> d{{QStringLiteral("Borçlu"), QStringLiteral("Ayşe")},
                                           {QStringLiteral("Tutar"), QStringLiteral("1.250,50")},
                                           {QStringLiteral("Boş"), QString()}};
    QCOMPARE(degerleriAc(degerleriSakla(d)), d);
}

void TstDefter::ekleVeDenetle() {
    for (QSqlDatabase db : veritabanlari()) {
        QList<Satir> ilk{satir(QStringLiteral("2024/1")), satir(QStringLiteral("2024/2"))};
        ekle(db, ilk, QByteArray("şablon-1"));
        QCOMPARE(ilk[0].sira, 1);
        QCOMPARE(ilk[1].sira, 2);
        QVERIFY(!ilk[0].zaman.isEmpty());
        QList<Satir> ikinci{satir(QStringLiteral("2024/3"))};
        ekle(db, ikinci, QByteArray("şablon-1"));
        const Denetim d = denetle(db);
        QVERIFY2(d.saglam, qPrintable(d.neden));
        QCOMPARE(d.sayi, 3);
        QCOMPARE(d.bas, ikinci[0].zincir);
        QVERIFY(denetle(db, ilk[1].zincir).saglam);
        // The template version kept once, by its digest.
        QCOMPARE(sablonSurumu(db, ilk[0].sablonOzeti), QByteArray("şablon-1"));
        QSqlQuery q = SablonDeposu::calistir(
            db, QStringLiteral("SELECT COUNT(*) FROM tbldilekce_sablon_surum"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        const QList<Satir> liste = satirlar(db);
        QCOMPARE(liste.size(), 3);
        QCOMPARE(liste.first().kayitAnahtari, QStringLiteral("2024/3")); // newest first
        QCOMPARE(degerleriAc(liste.first().degerler).first().second, QStringLiteral("2024/3"));
    }
}

void TstDefter::bozulmalar_data() {
    // What is done to a register of five rows by hand, and the first row verifying names.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("basIle"); // checked against the head noted before
    QTest::addColumn<qint64>("bozuk");
    QTest::newRow("değer değişti")
        << "UPDATE tbldilekce_defter SET kayit_anahtari = '2024/99' WHERE sira = 3" << false
        << qint64(3);
    QTest::newRow("ortadan satır silindi")
        << "DELETE FROM tbldilekce_defter WHERE sira = 2" << false << qint64(3);
    QTest::newRow("elle satır eklendi")
        << "INSERT INTO tbldilekce_defter SELECT 6, zaman, kullanici, makine, sablon_kodu, "
           "sablon_adi, sablon_ozeti, 'sahte', degerler, cikti, sayfa_sayisi, pdf_ozeti, tur, "
           "ilgili, zincir FROM tbldilekce_defter WHERE sira = 5"
        << false << qint64(6);
    QTest::newRow("ilk satır silindi")
        << "DELETE FROM tbldilekce_defter WHERE sira = 1" << false << qint64(2);
    QTest::newRow("sıra değişti") << "UPDATE tbldilekce_defter SET sira = 9 WHERE sira = 5" << false
                                  << qint64(9);
    QTest::newRow("yalnız zincir değişti")
        << "UPDATE tbldilekce_defter SET zincir = '00' WHERE sira = 4" << false << qint64(4);
    // SQLite keeps what it is given, whatever the column's type.
    QTest::newRow("sayı sütununa metin (SQLite)")
        << "UPDATE tbldilekce_defter SET ilgili = 'iptal' WHERE sira = 2" << true << qint64(2);
    QTest::newRow("şablon sürümü değişti")
        << "UPDATE tbldilekce_sablon_surum SET ozet = 'zz' || substr(ozet, 3)" << false
        << qint64(1);
    QTest::newRow("hepsi silindi, baş biliniyor")
        << "DELETE FROM tbldilekce_defter" << true << qint64(1);
    QTest::newRow("sondan silindi, baş bilinmeden")
        << "DELETE FROM tbldilekce_defter WHERE sira = 5" << false << qint64(0);
    QTest::newRow("sondan silindi, baş biliniyor")
        << "DELETE FROM tbldilekce_defter WHERE sira = 5" << true << qint64(5);
}

void TstDefter::bozulmalar() {
    QFETCH(QString, sql);
    QFETCH(bool, basIle);
    QFETCH(qint64, bozuk);
    for (QSqlDatabase db : veritabanlari()) {
        if (QString(QTest::currentDataTag()).contains(QLatin1String("SQLite")) &&
            db.driverName() != QLatin1String("QSQLITE"))
            continue;
        init();
        QList<Satir> satirlar_;
        for (int i = 1; i <= 5; ++i)
            satirlar_ << satir(QStringLiteral("2024/%1").arg(i));
        ekle(db, satirlar_, QByteArray("şablon"));
        const QString bas = denetle(db).bas;
        SablonDeposu::calistir(db, sql);
        const Denetim d = denetle(db, basIle ? bas : QString());
        QCOMPARE(d.saglam, bozuk == 0);
        QCOMPARE(d.bozukSira, bozuk);
    }
}

void TstDefter::ayniAndaYazanlar() {
    // Four writers, each with its own connection, appending at once keep one chain.
    for (QSqlDatabase db : veritabanlari()) {
        init();
        const QString surucu = db.driverName();
        const QString ad = db.databaseName();
        std::atomic<int> hatalar{0};
        QList<QThread*> isler;
        for (int i = 0; i < 4; ++i) {
            isler << QThread::create([&, i] {
                const QString baglanti = QStringLiteral("yazan%1").arg(i);
                {
                    QSqlDatabase b = surucu == QLatin1String("QPSQL")
                                         ? pgTestBaglantisi(baglanti, ad)
                                         : QSqlDatabase::addDatabase(surucu, baglanti);
                    b.setDatabaseName(ad);
                    if (surucu == QLatin1String("QSQLITE"))
                        b.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
                    if (!b.open()) {
                        ++hatalar;
                        return;
                    }
                    for (int k = 0; k < 10; ++k) {
                        QList<Satir> s{satir(QStringLiteral("%1/%2a").arg(i).arg(k)),
                                       satir(QStringLiteral("%1/%2b").arg(i).arg(k))};
                        try {
                            ekle(b, s, QByteArray("şablon"));
                        } catch (const RunTimeError&) {
                            ++hatalar;
                        }
                    }
                }
                QSqlDatabase::removeDatabase(baglanti);
            });
        }
        for (QThread* t : isler)
            t->start();
        for (QThread* t : isler) {
            t->wait();
            delete t;
        }
        QCOMPARE(hatalar.load(), 0);
        const Denetim d = denetle(db);
        QVERIFY2(d.saglam, qPrintable(d.neden));
        QCOMPARE(d.sayi, 80);
    }
}

QTEST_GUILESS_MAIN(TstDefter)
#include "tst_defter.moc"
