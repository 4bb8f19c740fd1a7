// The register of issued petitions: its chain, what verifying finds, and writers at once.

#include "app/DefterKaydi.h"
#include "engine/Birlestirme.h"
#include "engine/DilekceDefteri.h"
#include "engine/Jetonlar.h"
#include "engine/Ozet.h"
#include "engine/Rapor.h"
#include "engine/RunTimeError.h"
#include "engine/SablonBicimi.h"
#include "engine/SablonDeposu.h"
#include "engine/VeriDosyasi.h"
#include "engine/Yazdirma.h"
#include "tests/support/PdfGoruntu.h"
#include "tests/support/TestVeritabani.h"
#include "tests/support/TestYaziTipi.h"

#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QScopeGuard>
#include <QtTest>
#include <atomic>
#include <sys/wait.h>
#include <unistd.h>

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

// A one-page petition: the file number, the debtor and the day's date.
std::unique_ptr<Rapor> dilekce() {
    auto r = std::make_unique<Rapor>();
    r->setRaporAdi(QStringLiteral("Haciz Talebi"));
    r->Parametreler().Add(1, QStringLiteral("Günün Tarihi"), QString(),
                          QStringLiteral("Günün Tarihi"));
    r->Parametreler().Add(22, QStringLiteral("İcra Dosya No"), QString(),
                          QStringLiteral("İcra Dosya No"));
    r->Parametreler().Add(30, QStringLiteral("Borçlu"), QString(), QStringLiteral("Borçlu"));
    Sayfa& sayfa = r->Sayfalar().Add(1, 1, 794, 1123, QString());
    const QString icerik =
        QStringLiteral("{Günün Tarihi} Dosya {İcra Dosya No} borçlusu {Borçlu} hakkında");
    const Jetonlar::Saklanan k = Jetonlar::sakla(icerik);
    Saha& saha =
        sayfa.Sahalar().Add(4, 0, 60, 60, 734, 120, testYaziTipi(), 12, false, false, false, 1, 1,
                            icerik, k.sablonMetin, 0, QStringLiteral("Govde"), QString(), true);
    saha.setSahaParametreleri(Jetonlar::sahaParametreleri(k));
    return r;
}

VeriKaydi kayit(qint64 sira, const QString& dosyaNo, const QString& borclu) {
    VeriKaydi k;
    k.sutunlar = {QStringLiteral("İcra Dosya No"), QStringLiteral("Borçlu")};
    k.degerler = {{k.sutunlar[0], dosyaNo}, {k.sutunlar[1], borclu}};
    k.sira = sira;
    k.satir = sira + 1;
    return k;
}

// The petitions, cancellations and re-issues, oldest first: without the rows that keep the
// register's order (its start, runs and confirmations).
QList<Satir> eskidenYeniye(QSqlDatabase db) {
    QList<Satir> s = satirlar(db);
    std::reverse(s.begin(), s.end());
    s.removeIf([](const Satir& x) {
        return x.tur == QLatin1String("defter") || x.tur == QLatin1String("calisma") ||
               x.tur == QLatin1String("onay");
    });
    return s;
}

// A row put in by hand, as a forger, a writer with a bad clock or an older version would.
void elleEkle(QSqlDatabase db, const Satir& s) {
    SablonDeposu::calistir(
        db,
        QStringLiteral("INSERT INTO tbldilekce_defter (sira, zaman, kullanici, makine, "
                       "sablon_kodu, sablon_adi, sablon_ozeti, kayit_anahtari, degerler, "
                       "cikti, sayfa_sayisi, pdf_ozeti, tur, ilgili, zincir) VALUES (?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {s.sira, s.zaman, s.kullanici, s.makine, s.sablonKodu, s.sablonAdi, s.sablonOzeti,
         s.kayitAnahtari, s.degerler, s.cikti, s.sayfaSayisi, s.pdfOzeti, s.tur, s.ilgili,
         s.zincir});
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
    void reddedilenYazim();
    void bozulmalar_data();
    void bozulmalar();
    void herSutunHerTur_data();
    void herSutunHerTur();
    void turVeZaman_data();
    void turVeZaman();
    void saatGeriAlininca();
    void ayniAndaYazanlar();
    void eskiDefterBaslangicAlir();
    void onayBekleyenler();
    void olenCalismalar_data();
    void olenCalismalar();
    void verilemeyenIptalEdilir();
    void buyukCalisma();
    void yenidenUretilen();
    void yenidenUretimResimleri();
    void bozukDefterdenYenidenUretilmez();
    void anahtarParametresi_data();
    void anahtarParametresi();
    void anahtarSablonlaGider();
    void csv();
    void yalnizEklenir();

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
        // What a failed run of reddedilenYazim may have left.
        SablonDeposu::calistir(db, db.driverName() == QLatin1String("QPSQL")
                                       ? QStringLiteral("ALTER TABLE tbldilekce_defter DROP "
                                                        "CONSTRAINT IF EXISTS yasak")
                                       : QStringLiteral("DROP TRIGGER IF EXISTS yasak"));
        // And what a failed run of yalnizEklenir may have left.
        if (db.driverName() == QLatin1String("QPSQL"))
            for (const char* tablo : {"tbldilekce_defter", "tbldilekce_sablon_surum"})
                for (const char* tetik : {"dilekce_yalniz_ekle", "dilekce_bosaltilamaz"})
                    SablonDeposu::calistir(db, QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2")
                                                   .arg(QLatin1String(tetik),
                                                        QLatin1String(tablo)));
        SablonDeposu::calistir(db, QStringLiteral("DELETE FROM tbldilekce_defter"));
        SablonDeposu::calistir(db, QStringLiteral("DELETE FROM tbldilekce_sablon_surum"));
    }
}

void TstDefter::kanonikBicim() {
    // Each column length-prefixed (4 bytes, big-endian), texts in UTF-8, numbers as text.
    Satir s;
    s.sira = 12;
    s.kullanici = QStringLiteral("ş");
    const QByteArray eski = kanonik(s, false);
    QVERIFY(eski.startsWith(QByteArray("\0\0\0\x02"
                                       "12\0\0\0\0\0\0\0\x02\xc5\x9f",
                                       16)));
    // From a register's first row on the tag comes first, so neither form passes for the
    // other.
    const QByteArray b = kanonik(s);
    QCOMPARE(b, QByteArray("\0\0\0\x11" "dilekce-defteri 2", 21) + eski);
    QVERIFY(zincirDegeri(QString(), s) != zincirDegeri(QString(), s, false));
    // The chain depends on the previous value and on every column.
    Satir t = s;
    t.cikti = QStringLiteral("x");
    QVERIFY(zincirDegeri(QString(), s) != zincirDegeri(QString(), t));
    QVERIFY(zincirDegeri(QString(), s) != zincirDegeri(QStringLiteral("ab"), s));
    QCOMPARE(zincirDegeri(QString(), s).size(), 64);
    // Texts are their QString::toUtf8 bytes, lone surrogates included, so that rows chained
    // by any version verify alike.
    const QChar yuksek(0xD83D), alcak(0xDC00);
    for (const QString& metin :
         {QStringLiteral("Öz \U0001F4C4"), QStringLiteral("a") + yuksek + QStringLiteral("b"),
          QStringLiteral("son ") + yuksek, QString(alcak)}) {
        Satir u;
        u.kayitAnahtari = metin;
        const QByteArray beklenen = metin.toUtf8();
        QVERIFY2(kanonik(u).contains(QByteArray("\0\0\0", 3) + char(beklenen.size()) + beklenen),
                 qPrintable(metin));
    }
}

void TstDefter::degerlerGidipGelir() {
    // Any text comes back as it was: Turkish letters, quotes and backslashes, line breaks
    // and other control characters, characters beyond the 16-bit range.
    const QList<QPair<QString, QString>> d{
        {QStringLiteral("Borçlu"), QStringLiteral("Ayşe \"Öz\" \\ İğneci")},
        {QStringLiteral("Adres"), QStringLiteral("Satır 1\r\nSatır 2\tson\x01\x1f")},
        {QStringLiteral("Tutar"), QStringLiteral("1.250,50 ₺ \U0001F4C4")},
        {QStringLiteral("Boş"), QString()}};
    QCOMPARE(degerleriAc(degerleriSakla(d)), d);
    // A record's own order, and a lone surrogate (no text of a real file) as U+FFFD.
    VeriKaydi k;
    k.sutunlar = {QStringLiteral("Z"), QStringLiteral("A")};
    k.degerler = {{QStringLiteral("A"), QString(QChar(0xD800))}, {QStringLiteral("Z"), "z"}};
    QCOMPARE(degerleriAc(degerleriSikistir(degerJsonu(k))),
             (QList<QPair<QString, QString>>{{"Z", "z"}, {"A", QString(QChar(0xFFFD))}}));
}

void TstDefter::ekleVeDenetle() {
    for (QSqlDatabase db : veritabanlari()) {
        QList<Satir> ilk{satir(QStringLiteral("2024/1")), satir(QStringLiteral("2024/2"))};
        ekle(db, ilk, QByteArray("şablon-1"));
        // The register's first row comes first: its identity and the format's tag.
        QCOMPARE(ilk[0].sira, 2);
        QCOMPARE(ilk[1].sira, 3);
        QVERIFY(!ilk[0].zaman.isEmpty());
        // Tabs, line breaks and backslashes come back as they were (the chain, computed from
        // what is stored, would break otherwise).
        const QString anahtar = QStringLiteral("2024/3\t\\N\r\nş");
        QList<Satir> ikinci{satir(anahtar)};
        ikinci[0].makine = QStringLiteral("\\oda\t3\\");
        ekle(db, ikinci, QByteArray("şablon-1"));
        const Denetim d = denetle(db);
        QVERIFY2(d.saglam, qPrintable(d.neden));
        QCOMPARE(d.sayi, 4);
        QCOMPARE(d.bas, ikinci[0].zincir);
        QVERIFY(denetle(db, ilk[1].zincir).saglam);
        // The template version kept once, by its digest.
        QCOMPARE(sablonSurumu(db, ilk[0].sablonOzeti), QByteArray("şablon-1"));
        QSqlQuery q = SablonDeposu::calistir(
            db, QStringLiteral("SELECT COUNT(*) FROM tbldilekce_sablon_surum"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        const QList<Satir> liste = satirlar(db);
        QCOMPARE(liste.size(), 4);
        QCOMPARE(liste.last().tur, QStringLiteral("defter"));
        QCOMPARE(liste.last().kayitAnahtari.size(), 36);
        QCOMPARE(d.kimlik, liste.last().kayitAnahtari);
        QCOMPARE(degerleriAc(liste.last().degerler),
                 (QList<QPair<QString, QString>>{{"Biçim", "dilekce-defteri 2"}}));
        QCOMPARE(liste.first().kayitAnahtari, anahtar); // newest first
        QCOMPARE(liste.first().makine, ikinci[0].makine);
        QCOMPARE(degerleriAc(liste.first().degerler).first().second, anahtar);
    }
}

void TstDefter::reddedilenYazim() {
    // The server refuses one row of a batch: nothing of it is kept, and the connection goes
    // on appending to the same chain.
    for (QSqlDatabase db : veritabanlari()) {
        if (db.driverName() == QLatin1String("QPSQL"))
            SablonDeposu::calistir(db, QStringLiteral("ALTER TABLE tbldilekce_defter ADD "
                                                      "CONSTRAINT yasak CHECK (kayit_anahtari "
                                                      "<> 'yasak')"));
        else
            SablonDeposu::calistir(db, QStringLiteral("CREATE TRIGGER yasak BEFORE INSERT ON "
                                                      "tbldilekce_defter WHEN "
                                                      "NEW.kayit_anahtari = 'yasak' BEGIN "
                                                      "SELECT RAISE(ABORT, 'yasak'); END"));
        QList<Satir> reddedilen{satir(QStringLiteral("2024/1")), satir(QStringLiteral("yasak"))};
        QVERIFY_THROWS_EXCEPTION(RunTimeError, ekle(db, reddedilen, QByteArray("ş")));
        QCOMPARE(reddedilen[0].sira, 0);
        QVERIFY(satirlar(db).isEmpty());
        QList<Satir> sonraki{satir(QStringLiteral("2024/2"))};
        ekle(db, sonraki, QByteArray("ş"));
        QCOMPARE(sonraki[0].sira, 2);
        QVERIFY(denetle(db).saglam);
    }
    init();
}

void TstDefter::bozulmalar_data() {
    // What is done by hand to a register of five petitions after its first row, and the
    // first row verifying names.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("basIle"); // checked against the head noted before
    QTest::addColumn<qint64>("bozuk");
    QTest::newRow("değer değişti")
        << "UPDATE tbldilekce_defter SET kayit_anahtari = '2024/99' WHERE sira = 3" << false
        << qint64(3);
    QTest::newRow("ortadan satır silindi")
        << "DELETE FROM tbldilekce_defter WHERE sira = 2" << false << qint64(3);
    QTest::newRow("elle satır eklendi")
        << "INSERT INTO tbldilekce_defter SELECT 7, zaman, kullanici, makine, sablon_kodu, "
           "sablon_adi, sablon_ozeti, 'sahte', degerler, cikti, sayfa_sayisi, pdf_ozeti, tur, "
           "ilgili, zincir FROM tbldilekce_defter WHERE sira = 6"
        << false << qint64(7);
    QTest::newRow("ilk satır silindi")
        << "DELETE FROM tbldilekce_defter WHERE sira = 1" << false << qint64(2);
    QTest::newRow("sıra değişti") << "UPDATE tbldilekce_defter SET sira = 9 WHERE sira = 6" << false
                                  << qint64(9);
    QTest::newRow("başlangıç satırının kimliği değişti")
        << "UPDATE tbldilekce_defter SET kayit_anahtari = 'baska' WHERE sira = 1" << false
        << qint64(1);
    // Another register's start in place of this one's: chained right, but not the head
    // noted (the rows after it no longer verify either).
    QTest::newRow("başlangıç satırı türü değişti")
        << "UPDATE tbldilekce_defter SET tur = 'dilekce' WHERE sira = 1" << false << qint64(1);
    QTest::newRow("yalnız zincir değişti")
        << "UPDATE tbldilekce_defter SET zincir = '00' WHERE sira = 4" << false << qint64(4);
    // SQLite keeps what it is given, whatever the column's type.
    QTest::newRow("sayı sütununa metin (SQLite)")
        << "UPDATE tbldilekce_defter SET ilgili = 'iptal' WHERE sira = 2" << true << qint64(2);
    // Beyond the 32-bit column by exactly 2^32: cut to 32 bits it would read as before.
    QTest::newRow("şablon kodu 2^32 fazla (SQLite)")
        << "UPDATE tbldilekce_defter SET sablon_kodu = sablon_kodu + 4294967296 WHERE sira = 3"
        << false << qint64(3);
    QTest::newRow("sayfa sayısı 2^32 eksik (SQLite)")
        << "UPDATE tbldilekce_defter SET sayfa_sayisi = sayfa_sayisi - 4294967296 WHERE sira = 4"
        << false << qint64(4);
    QTest::newRow("şablon sürümü değişti")
        << "UPDATE tbldilekce_sablon_surum SET ozet = 'zz' || substr(ozet, 3)" << false
        << qint64(2);
    // A head noted that is not found: broken, the head named and no row (-1 here).
    QTest::newRow("hepsi silindi, baş biliniyor")
        << "DELETE FROM tbldilekce_defter" << true << qint64(-1);
    QTest::newRow("sondan silindi, baş bilinmeden")
        << "DELETE FROM tbldilekce_defter WHERE sira = 6" << false << qint64(0);
    QTest::newRow("sondan silindi, baş biliniyor")
        << "DELETE FROM tbldilekce_defter WHERE sira = 6" << true << qint64(-1);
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
        QCOMPARE(d.bozukSira, qMax<qint64>(bozuk, 0));
        if (bozuk < 0)
            QVERIFY2(d.neden.contains(bas), qPrintable(d.neden));
    }
}

void TstDefter::herSutunHerTur_data() {
    // Every column of a row changed in turn, on a row of every kind: the check names that
    // row. (A changed number column: the row reads as out of turn, found there or just
    // after.)
    QTest::addColumn<qint64>("sira"); // a row of each kind (herSutunHerTur's register)
    QTest::addColumn<QString>("sutun");
    QTest::addColumn<QString>("deger"); // the new value as SQL, "%BLOB%" for degerler
    const QList<QPair<const char*, const char*>> sutunlar{
        {"sira", "sira + 100"},
        {"zaman", "zaman || 'x'"},
        {"kullanici", "kullanici || 'x'"},
        {"makine", "makine || 'x'"},
        {"sablon_kodu", "sablon_kodu + 1"},
        {"sablon_adi", "sablon_adi || 'x'"},
        {"sablon_ozeti", "CASE WHEN sablon_ozeti LIKE '0%' THEN '1' ELSE '0' END || substr(sablon_ozeti, 2)"},
        {"kayit_anahtari", "kayit_anahtari || 'x'"},
        {"degerler", "%BLOB%"},
        {"cikti", "cikti || 'x'"},
        {"sayfa_sayisi", "sayfa_sayisi + 1"},
        {"pdf_ozeti", "CASE WHEN pdf_ozeti LIKE '0%' THEN '1' ELSE '0' END || substr(pdf_ozeti, 2)"},
        {"tur", "CASE WHEN tur = 'dilekce' THEN 'yeniden' ELSE 'dilekce' END"},
        {"ilgili", "ilgili + 1"},
        {"zincir", "CASE WHEN zincir LIKE '0%' THEN '1' ELSE '0' END || substr(zincir, 2)"}};
    const char* const turler[] = {"başlangıç", "çalıştırma", "dilekçe", "yeniden", "iptal", "onay"};
    for (qint64 sira = 1; sira <= 6; ++sira)
        for (const auto& [sutun, deger] : sutunlar)
            QTest::addRow("%s satırı %s", turler[sira - 1], sutun)
                << sira << QString::fromLatin1(sutun) << QString::fromLatin1(deger);
}

void TstDefter::herSutunHerTur() {
    QFETCH(qint64, sira);
    QFETCH(QString, sutun);
    QFETCH(QString, deger);
    for (QSqlDatabase db : veritabanlari()) {
        init();
        // 1 the register's start, 2 a run, 3 its petition, 4 that petition's re-issue, 5 the
        // petition's cancellation, 6 the run's confirmation.
        const Calisma calisma{QStringLiteral("oda-3"), 4321, QStringLiteral("2026-12-18T08:00:00Z"),
                              QString()};
        QList<Satir> yeni{satir(QStringLiteral("2024/1")), satir(QStringLiteral("2024/1"))};
        yeni[1].tur = QStringLiteral("yeniden");
        yeni[1].ilgili = 3;
        QCOMPARE(ekle(db, yeni, QByteArray("şablon"), &calisma), qint64(2));
        QList<Satir> sonra{satir(QStringLiteral("2024/1")), satir(QString())};
        sonra[0].tur = QStringLiteral("iptal");
        sonra[0].ilgili = 3;
        sonra[1].tur = QStringLiteral("onay");
        sonra[1].ilgili = 2;
        ekle(db, sonra, QByteArray("şablon"));
        const Denetim saglam = denetle(db);
        QVERIFY2(saglam.saglam, qPrintable(saglam.neden));
        QCOMPARE(saglam.sayi, qint64(6));
        const bool pg = db.driverName() == QLatin1String("QPSQL");
        const QString ifade =
            deger == QLatin1String("%BLOB%")
                ? (pg ? QStringLiteral("degerler || '\\x00'::bytea")
                      : QStringLiteral("CAST(degerler || X'00' AS BLOB)"))
                : deger;
        SablonDeposu::calistir(db, QStringLiteral("UPDATE tbldilekce_defter SET %1 = %2 WHERE "
                                                  "sira = %3")
                                       .arg(sutun, ifade)
                                       .arg(sira));
        const Denetim d = denetle(db);
        QVERIFY2(!d.saglam, qPrintable(db.driverName()));
        if (sutun == QLatin1String("sira"))
            QVERIFY2(d.bozukSira == sira + 1 || d.bozukSira == sira + 100,
                     qPrintable(QString::number(d.bozukSira)));
        else
            QCOMPARE(d.bozukSira, sira);
    }
}

void TstDefter::turVeZaman_data() {
    // A row chained correctly (as a forger or a writer with a bad clock would make it) after
    // the register's start (1), a petition (2) and its cancellation (3): what it may point
    // at, and its time.
    QTest::addColumn<QString>("tur");
    QTest::addColumn<qint64>("ilgili");
    QTest::addColumn<int>("geriSaniye"); // its time before the previous row's
    QTest::addColumn<bool>("bozuk");     // on a server's time; an SQLite file only warns of time
    QTest::newRow("geçerli iptal") << "iptal" << qint64(2) << 0 << false;
    QTest::newRow("geçerli yeniden") << "yeniden" << qint64(2) << 0 << false;
    QTest::newRow("iptalin iptali") << "iptal" << qint64(3) << 0 << true;
    QTest::newRow("yeniden kendisini") << "yeniden" << qint64(4) << 0 << true;
    QTest::newRow("olmayan satırı") << "iptal" << qint64(9) << 0 << true;
    QTest::newRow("başlangıcın iptali") << "iptal" << qint64(1) << 0 << true;
    QTest::newRow("dilekçe bir satırı") << "dilekce" << qint64(2) << 0 << true;
    QTest::newRow("onay bir dilekçeyi") << "onay" << qint64(2) << 0 << true;
    QTest::newRow("dilekçesiz çalıştırma") << "calisma" << qint64(0) << 0 << true;
    QTest::newRow("ikinci başlangıç") << "defter" << qint64(0) << 0 << true;
    QTest::newRow("bilinmeyen tür") << "xyz" << qint64(2) << 0 << true;
    QTest::newRow("zaman geri") << "dilekce" << qint64(0) << 60 << true;
}

void TstDefter::turVeZaman() {
    QFETCH(QString, tur);
    QFETCH(qint64, ilgili);
    QFETCH(int, geriSaniye);
    QFETCH(bool, bozuk);
    for (QSqlDatabase db : veritabanlari()) {
        init();
        QList<Satir> ilk{satir(QStringLiteral("2024/1")), satir(QStringLiteral("2024/1"))};
        ilk[1].tur = QStringLiteral("iptal");
        ilk[1].ilgili = 2;
        ekle(db, ilk, QByteArray("şablon"));
        Satir s = satir(QStringLiteral("2024/2"));
        s.sira = 4;
        s.tur = tur;
        s.ilgili = ilgili;
        s.sablonOzeti = ilk[1].sablonOzeti;
        s.zaman = QDateTime::fromString(ilk[1].zaman, Qt::ISODateWithMs)
                      .addSecs(-geriSaniye)
                      .toUTC()
                      .toString(Qt::ISODateWithMs);
        s.zincir = zincirDegeri(ilk[1].zincir, s);
        elleEkle(db, s);
        const bool sunucu = db.driverName() != QLatin1String("QSQLITE");
        const bool beklenen = bozuk && (geriSaniye == 0 || sunucu);
        const Denetim d = denetle(db);
        QVERIFY2(d.saglam == !beklenen, qPrintable(db.driverName() + QLatin1Char(' ') + d.neden));
        if (beklenen)
            QCOMPARE(d.bozukSira, qint64(4));
        QCOMPARE(!d.uyarilar.isEmpty(), geriSaniye > 0 && !sunucu);
    }
}

void TstDefter::saatGeriAlininca() {
    // The last row carries a time ahead of the server's clock (the clock was set back):
    // new rows take that time, never an earlier one, and the register stays sound.
    for (QSqlDatabase db : veritabanlari()) {
        init();
        QList<Satir> ilk{satir(QStringLiteral("2024/1"))};
        ekle(db, ilk, QByteArray("şablon"));
        Satir ileri = satir(QStringLiteral("2024/2"));
        ileri.sira = 3;
        ileri.sablonOzeti = ilk[0].sablonOzeti;
        ileri.zaman = QStringLiteral("2099-01-01T00:00:00.000Z");
        ileri.zincir = zincirDegeri(ilk[0].zincir, ileri);
        elleEkle(db, ileri);
        QList<Satir> sonra{satir(QStringLiteral("2024/3"))};
        ekle(db, sonra, QByteArray("şablon"));
        QCOMPARE(sonra[0].zaman, ileri.zaman);
        const Denetim d = denetle(db);
        QVERIFY2(d.saglam, qPrintable(d.neden));
        QVERIFY(d.uyarilar.isEmpty());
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
        QCOMPARE(d.sayi, 81); // and the register's start
    }
}

void TstDefter::eskiDefterBaslangicAlir() {
    // A register written before registers had a first row: its rows verify as they were
    // chained; the next append puts the first row after them, and from there on only the
    // tagged form verifies.
    for (QSqlDatabase db : veritabanlari()) {
        init();
        const QByteArray sablon("şablon");
        const QString ozet = Sha256::hexOzet(sablon);
        SablonDeposu::calistir(db, QStringLiteral("INSERT INTO tbldilekce_sablon_surum (ozet, "
                                                  "sablon) VALUES (?, ?)"),
                               {ozet, qCompress(sablon, 9)});
        QString onceki;
        const QByteArray cokSatirli =
            degerleriSakla({{QStringLiteral("Borçlu"), QStringLiteral("Ayşe Öz\nAli Öz")}});
        QList<Satir> eskiler;
        for (qint64 sira : {1, 2}) {
            Satir s = satir(QStringLiteral("2023/%1").arg(sira));
            s.sira = sira;
            if (sira == 1)
                s.degerler = cokSatirli;
            s.zaman = QStringLiteral("2023-05-0%1T10:00:00.000Z").arg(sira);
            s.sablonOzeti = ozet;
            s.zincir = zincirDegeri(onceki, s, false);
            onceki = s.zincir;
            elleEkle(db, s);
            eskiler << s;
        }
        // Issued before multi-line values hung under their first line: a re-issue says so
        // for the row that has one.
        QVERIFY(eskiHizalamaylaVerildi(db, eskiler[0]));
        QVERIFY(!eskiHizalamaylaVerildi(db, eskiler[1]));
        Denetim d = denetle(db);
        QVERIFY2(d.saglam, qPrintable(d.neden));
        QVERIFY(d.kimlik.isEmpty());
        QList<Satir> yeni{satir(QStringLiteral("2026/1"))};
        yeni[0].degerler = cokSatirli;
        ekle(db, yeni, sablon);
        QCOMPARE(yeni[0].sira, qint64(4));
        QVERIFY(eskiHizalamaylaVerildi(db, eskiler[0]));
        QVERIFY(!eskiHizalamaylaVerildi(db, yeni[0]));
        const Satir baslangic = satirlar(db).at(1);
        QCOMPARE(baslangic.tur, QStringLiteral("defter"));
        QCOMPARE(baslangic.zincir, zincirDegeri(onceki, baslangic, true));
        QCOMPARE(yeni[0].zincir, zincirDegeri(baslangic.zincir, yeni[0], true));
        d = denetle(db);
        QVERIFY2(d.saglam, qPrintable(d.neden));
        QCOMPARE(d.kimlik, baslangic.kayitAnahtari);
        // After the first row a row chained the old way is a forged one.
        Satir eskice = satir(QStringLiteral("2026/2"));
        eskice.sira = 5;
        eskice.zaman = yeni[0].zaman;
        eskice.sablonOzeti = ozet;
        eskice.zincir = zincirDegeri(yeni[0].zincir, eskice, false);
        elleEkle(db, eskice);
        d = denetle(db);
        QVERIFY(!d.saglam);
        QCOMPARE(d.bozukSira, qint64(5));
    }
}

void TstDefter::onayBekleyenler() {
    // A run's petitions wait for its confirmation; a live run's are left alone by others.
    for (QSqlDatabase db : veritabanlari()) {
        init();
        const std::unique_ptr<Rapor> r = dilekce();
        Birlestirme b(*r);
        const auto ver = [&](DefterKaydi& defter, const QString& no) {
            b.setKayit(kayit(1, no, QStringLiteral("Borçlu")));
            defter.ekle(b, 1, QStringLiteral("DilekcePDF"));
        };
        DefterKaydi ilk(db, *r, 7);
        ver(ilk, QStringLiteral("2026/1"));
        ver(ilk, QStringLiteral("2026/2"));
        ilk.yazVeVer([] {});
        QList<Satir> s = satirlar(db);
        QCOMPARE(s.size(), 5); // start, run, two petitions, confirmation
        QCOMPARE(s[0].tur, QStringLiteral("onay"));
        QCOMPARE(s[0].ilgili, s[3].sira);
        QCOMPARE(s[3].tur, QStringLiteral("calisma"));
        QCOMPARE(degerleriAc(s[3].degerler).value(2),
                 (QPair<QString, QString>{"Satır", "2"}));
        QVERIFY(denetle(db).askidakiler.isEmpty());

        // Written, not yet in place.
        DefterKaydi bekleyen(db, *r, 7);
        ver(bekleyen, QStringLiteral("2026/3"));
        bekleyen.yaz();
        Denetim d = denetle(db);
        QVERIFY2(d.saglam, qPrintable(d.neden));
        QCOMPARE(d.askidaSayisi(), 1);
        QCOMPARE(d.askidakiler[0].calisma, buCalisma());
        QCOMPARE(d.askidakiler[0].satirlar[0].kayitAnahtari, QStringLiteral("2026/3"));
        // Not produced again: it never went out.
        const QString yeniden = dir_.filePath(QStringLiteral("bekleyen.pdf"));
        try {
            yenidenUret(db, d.askidakiler[0].satirlar[0], yeniden);
            QFAIL("a pending petition was produced again");
        } catch (const RunTimeError& e) {
            QVERIFY2(e.description().contains(QStringLiteral("onay bekliyor")),
                     qPrintable(e.description()));
        }
        QVERIFY(!QFile::exists(yeniden));
        QVERIFY(askidaMetni(d.askidakiler[0]).contains(QStringLiteral("1 dilekçesi")));
        // Another run meanwhile: this process lives, its petitions stay pending.
        DefterKaydi baska(db, *r, 7);
        ver(baska, QStringLiteral("2026/4"));
        baska.yazVeVer([] {});
        QVERIFY(baska.notlar().isEmpty());
        QCOMPARE(denetle(db).askidaSayisi(), 1);
        bekleyen.onayla();
        d = denetle(db);
        QVERIFY2(d.saglam, qPrintable(d.neden));
        QCOMPARE(d.askidaSayisi(), 0);
    }
}

void TstDefter::olenCalismalar_data() {
    // A run's petitions written, then the run gone before confirming them; the next run on
    // this machine settles them.
    QTest::addColumn<QString>("calisma"); // what became of its process (see olenCalismalar)
    QTest::addColumn<bool>("pdfYerinde");
    QTest::addColumn<QString>("sonuc"); // "iptal", "onay", "bekler"
    QTest::newRow("süreci bitmiş") << "bitti" << false << "iptal";
    QTest::newRow("numarası başka bir sürecin") << "numara başkasının" << false << "iptal";
    QTest::newRow("süreci bitmiş, PDF yerinde") << "bitti" << true << "onay";
    QTest::newRow("makine o zamandan beri açıldı") << "önceki açılış" << false << "iptal";
    QTest::newRow("süreç yaşıyor") << "yaşıyor" << false << "bekler";
    QTest::newRow("başka makinede") << "başka makine" << false << "bekler";
    // A copy of the machine under the same name, a container: the process is not seen.
    QTest::newRow("aynı adlı başka makinede") << "başka makine kimliği" << false << "bekler";
    QTest::newRow("başka süreç ad alanında") << "başka ad alanı" << false << "bekler";
}

void TstDefter::olenCalismalar() {
    QFETCH(QString, calisma);
    QFETCH(bool, pdfYerinde);
    QFETCH(QString, sonuc);
    // A process that has ended, for its number.
    const pid_t biten = ::fork();
    if (biten == 0)
        ::_exit(0);
    QCOMPARE(::waitpid(biten, nullptr, 0), biten);
    for (QSqlDatabase db : veritabanlari()) {
        init();
        // Its identity: machine ID, boot ID, process ID namespace, start in clock ticks.
        Calisma c = buCalisma();
        QStringList kimlik = c.kimlik.split(QLatin1Char(' '));
        QCOMPARE(kimlik.size(), 4);
        if (calisma == u"bitti" || calisma.startsWith(u"başka"))
            c.surec = biten;
        if (calisma == u"numara başkasının")
            kimlik[3] = QStringLiteral("1");
        if (calisma == u"önceki açılış")
            kimlik[1] = QStringLiteral("00000000-0000-0000-0000-000000000000");
        if (calisma == u"başka makine kimliği")
            kimlik[0] = QStringLiteral("0123456789abcdef0123456789abcdef");
        if (calisma == u"başka ad alanı")
            kimlik[2] = QStringLiteral("pid:[1]");
        c.kimlik = kimlik.join(QLatin1Char(' '));
        if (calisma == u"başka makine")
            c.makine += QStringLiteral("-baska");
        const QString pdf = dir_.filePath(QStringLiteral("olen.pdf"));
        QFile::remove(pdf);
        Satir s = satir(QStringLiteral("2026/9"));
        s.makine = c.makine;
        s.cikti = pdf;
        if (pdfYerinde) {
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF- bir dilekçe");
            f.close();
            s.pdfOzeti = Sha256::hexOzet("%PDF- bir dilekçe");
        }
        QList<Satir> olen{s};
        const qint64 calismaSirasi = ekle(db, olen, QByteArray("şablon"), &c);
        const std::unique_ptr<Rapor> r = dilekce();
        Birlestirme b(*r);
        b.setKayit(kayit(1, QStringLiteral("2026/10"), QStringLiteral("Borçlu")));
        DefterKaydi sonraki(db, *r, 7);
        sonraki.ekle(b, 1, QStringLiteral("DilekcePDF"));
        sonraki.yazVeVer([] {});
        const Denetim d = denetle(db);
        QVERIFY2(d.saglam, qPrintable(d.neden));
        const QList<Satir> tum = satirlar(db);
        const bool iptal = std::any_of(tum.cbegin(), tum.cend(), [&](const Satir& x) {
            return x.tur == QLatin1String("iptal") && x.ilgili == olen[0].sira;
        });
        const bool onay = std::any_of(tum.cbegin(), tum.cend(), [&](const Satir& x) {
            return x.tur == QLatin1String("onay") && x.ilgili == calismaSirasi;
        });
        QCOMPARE(iptal, sonuc == QLatin1String("iptal"));
        QCOMPARE(onay, sonuc == QLatin1String("onay"));
        QCOMPARE(d.askidaSayisi(), sonuc == QLatin1String("bekler") ? 1 : 0);
        QCOMPARE(sonraki.notlar().size(), sonuc == QLatin1String("bekler") ? 0 : 1);
        if (sonuc != QLatin1String("bekler"))
            QVERIFY2(sonraki.notlar().first().contains(QStringLiteral("süreç %1").arg(c.surec)),
                     qPrintable(sonraki.notlar().first()));
    }
}

void TstDefter::verilemeyenIptalEdilir() {
    for (QSqlDatabase db : veritabanlari()) {
        const std::unique_ptr<Rapor> r = dilekce();
        Birlestirme b(*r);
        DefterKaydi defter(db, *r, 7);
        for (int i = 1; i <= 2; ++i) {
            b.setKayit(kayit(i, QStringLiteral("2026/%1").arg(i), QStringLiteral("Borçlu")));
            defter.ekle(b, 1, QStringLiteral("DilekcePDF"));
        }
        // The job could not be sent after the rows were written: each is cancelled.
        bool gonderildi = false;
        try {
            defter.yazVeVer([&] {
                gonderildi = true;
                hataVer(HataNo::Yazici, QStringLiteral("iş gönderilemedi"));
            });
            QFAIL("the failure went unseen");
        } catch (const RunTimeError& e) {
            QCOMPARE(e.number(), int(HataNo::Yazici));
        }
        QVERIFY(gonderildi);
        QList<Satir> s = eskidenYeniye(db);
        QCOMPARE(s.size(), 4);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(s[i].tur, QStringLiteral("dilekce"));
            QCOMPARE(s[i + 2].tur, QStringLiteral("iptal"));
            QCOMPARE(s[i + 2].ilgili, s[i].sira);
            QCOMPARE(s[i + 2].kayitAnahtari, s[i].kayitAnahtari);
        }
        QCOMPARE(s[0].kayitAnahtari, QStringLiteral("2026/1"));
        QCOMPARE(s[0].sablonKodu, qint64(7));
        QVERIFY(denetle(db).saglam);
        // A cancelled petition is not produced again.
        const QString yeniden = dir_.filePath(QStringLiteral("iptal.pdf"));
        try {
            yenidenUret(db, s[0], yeniden);
            QFAIL("a cancelled petition was produced again");
        } catch (const RunTimeError& e) {
            QVERIFY2(e.description().contains(QStringLiteral("iptal edilmiş")),
                     qPrintable(e.description()));
        }
        QVERIFY(!QFile::exists(yeniden));

        // Files that could not all be taken back are taken back by the next run: cancelled.
        b.setKayit(kayit(3, QStringLiteral("2026/3"), QStringLiteral("Borçlu")));
        defter.ekle(b, 1, QStringLiteral("/tmp/x.pdf"));
        QVERIFY_THROWS_EXCEPTION(
            RunTimeError, defter.yazVeVer([] { hataVer(HataNo::GeriAlinamadi, QString()); }));
        QCOMPARE(eskidenYeniye(db).size(), 6);
        QCOMPARE(satirlar(db).first().tur, QStringLiteral("iptal"));
        QVERIFY(denetle(db).askidakiler.isEmpty());

        // A register that cannot be written: the issue is not even tried.
        SablonDeposu::calistir(db, QStringLiteral("DROP TABLE tbldilekce_sablon_surum"));
        defter.ekle(b, 1, QStringLiteral("/tmp/y.pdf"));
        bool denendi = false;
        try {
            defter.yazVeVer([&] { denendi = true; });
            QFAIL("a register that cannot be written went unseen");
        } catch (const RunTimeError& e) {
            QCOMPARE(e.number(), int(HataNo::Defter));
        }
        QVERIFY(!denendi);
        QVERIFY_THROWS_EXCEPTION(RunTimeError, DefterKaydi(db, *r, 7));
    }
}

namespace {

// A petition of `r` issued as the preview issues a PDF, and its register row.
Satir pdfVer(QSqlDatabase db, const Rapor& r, const QString& yol) {
    Birlestirme b(r, QDate(2026, 1, 5));
    b.setKayit(kayit(1, QStringLiteral("2026/77"), QStringLiteral("Ali Veli")));
    DefterKaydi defter(db, r, 0);
    Yazdirma::PdfDosyasi pdf(yol, r.RaporAdi());
    pdf.baski().ekle(r, &b.kaynak());
    defter.ekle(b, 1, QString());
    defter.setPdf(yol, pdf.bitir());
    defter.yazVeVer([&pdf] { pdf.yerlestir(); });
    return defter.yazilanlar().first();
}

QImage dolu(QColor renk) {
    QImage i(40, 40, QImage::Format_RGB32);
    i.fill(renk);
    return i;
}

// The colour in the middle of the picture field (100,100)-(300,200) of page 1.
QColor resimRengi(const QString& pdf) {
    QString hata;
    const QImage sayfa = pdfSayfasi(pdf, 1, 96, &hata);
    return sayfa.isNull() ? QColor() : QColor(sayfa.pixel(200, 150));
}

} // namespace

void TstDefter::yenidenUretimResimleri() {
    // A field's picture known only by its file: the template version kept with the petition
    // carries it, so a re-issue draws what was issued even after the file changed. An older
    // version without it is drawn from today's file, and the re-issue says so.
    for (QSqlDatabase db : veritabanlari()) {
        init();
        const QString logo = dir_.filePath(QStringLiteral("logo.png"));
        QVERIFY(dolu(Qt::red).save(logo));
        std::unique_ptr<Rapor> r = dilekce();
        r->Sayfalar().Item(1).Sahalar().Add(1, 0, 100, 100, 300, 200, QString(), 0, false, false,
                                            false, 1, 1, QString(), QString(), 0,
                                            QStringLiteral("Logo"), logo, true);
        const Satir ilk = pdfVer(db, *r, dir_.filePath(QStringLiteral("ilk.pdf")));
        QVERIFY(SablonBicimi::oku(sablonSurumu(db, ilk.sablonOzeti))->YoluylaAnilanResimler()
                    .isEmpty());
        QVERIFY(dolu(Qt::blue).save(logo));
        const QString yeniden = dir_.filePath(QStringLiteral("yeniden.pdf"));
        QCOMPARE(yenidenUret(db, ilk, yeniden), QStringList{});
        QVERIFY(resimRengi(yeniden).red() > 200 && resimRengi(yeniden).blue() < 60);

        // A version kept as earlier versions kept it: the picture by its path alone.
        Satir eski = ilk;
        eski.sira = 0;
        eski.zincir.clear();
        QList<Satir> eskiler{eski};
        ekle(db, eskiler, SablonBicimi::yaz(*r));
        const QString bugun = dir_.filePath(QStringLiteral("bugun.pdf"));
        QStringList sorulan;
        QCOMPARE(yenidenUret(db, eskiler.first(), bugun,
                             [&](const QStringList& d) {
                                 sorulan = d;
                                 return true;
                             }),
                 QStringList{logo});
        QCOMPARE(sorulan, QStringList{logo});
        QVERIFY(resimRengi(bugun).blue() > 200 && resimRengi(bugun).red() < 60);
        // Not allowed: drawn as missing, nothing read from the file.
        const QString eksik = dir_.filePath(QStringLiteral("eksik.pdf"));
        QCOMPARE(yenidenUret(db, eskiler.first(), eksik, [](const QStringList&) { return false; }),
                 QStringList{});
        QVERIFY(resimRengi(eksik).blue() < 200);
        QFile::remove(eksik);
        QFile::remove(yeniden);
        QFile::remove(bugun);
    }
}

void TstDefter::bozukDefterdenYenidenUretilmez() {
    // A row at or after the first changed row is not produced again; one before it is.
    for (QSqlDatabase db : veritabanlari()) {
        init();
        QList<Satir> yeni{satir(QStringLiteral("2024/1")), satir(QStringLiteral("2024/2")),
                          satir(QStringLiteral("2024/3"))};
        const std::unique_ptr<Rapor> r = dilekce();
        ekle(db, yeni, SablonBicimi::yaz(*r));
        SablonDeposu::calistir(
            db, QStringLiteral("UPDATE tbldilekce_defter SET kayit_anahtari = 'x' WHERE sira = 3"));
        const QString pdf = dir_.filePath(QStringLiteral("bozuk.pdf"));
        for (qint64 sira : {3, 4}) {
            try {
                yenidenUret(db, yeni[sira - 2], pdf);
                QFAIL("a row of a broken register was produced again");
            } catch (const RunTimeError& e) {
                QVERIFY2(e.description().contains(QStringLiteral("defter 3. satırda bozuk")),
                         qPrintable(e.description()));
            }
            QVERIFY(!QFileInfo::exists(pdf));
        }
        QCOMPARE(yenidenUret(db, yeni[0], pdf), QStringList{});
        QVERIFY(QFileInfo::exists(pdf));
        QFile::remove(pdf);
    }
}

void TstDefter::buyukCalisma() {
    // Parts of a long run are compressed on other threads while rendering goes on: every
    // row still carries its own record's values, in order, and the PDF set at the end.
    for (QSqlDatabase db : veritabanlari()) {
        const std::unique_ptr<Rapor> r = dilekce();
        Birlestirme b(*r);
        DefterKaydi defter(db, *r, 7);
        constexpr int Sayi = 2100; // two full parts and the rest
        for (int i = 1; i <= Sayi; ++i) {
            b.setKayit(kayit(i, QStringLiteral("2026/%1").arg(i), QStringLiteral("B%1").arg(i)));
            defter.ekle(b, 1, QStringLiteral("DilekcePDF"));
        }
        defter.setPdf(QStringLiteral("/tmp/toplu.pdf"), QString(64, QLatin1Char('c')));
        defter.yaz();
        const QList<Satir> s = eskidenYeniye(db);
        QCOMPARE(s.size(), Sayi);
        for (int i : {0, 1023, 1024, 2047, 2048, Sayi - 1}) {
            QCOMPARE(s[i].kayitAnahtari, QStringLiteral("2026/%1").arg(i + 1));
            const auto degerler = degerleriAc(s[i].degerler);
            QCOMPARE(degerler.value(1).second, QStringLiteral("B%1").arg(i + 1));
            QCOMPARE(s[i].cikti, QStringLiteral("/tmp/toplu.pdf"));
        }
        QVERIFY(denetle(db).saglam);
    }
}

void TstDefter::yenidenUretilen() {
    for (QSqlDatabase db : veritabanlari()) {
        // Issued as the preview issues a PDF: finished, registered, put in place.
        // Its day's date from the day it was made, not a column of the record.
        const std::unique_ptr<Rapor> r = dilekce();
        Birlestirme b(*r, QDate(2026, 1, 5));
        b.setKayit(kayit(1, QStringLiteral("2026/1234"), QStringLiteral("Şükrü Çağlar")));
        const QString ilk = dir_.filePath(QStringLiteral("ilk.pdf"));
        DefterKaydi defter(db, *r, 0);
        Yazdirma::PdfDosyasi pdf(ilk, r->RaporAdi());
        pdf.baski().ekle(*r, &b.kaynak());
        defter.ekle(b, 1, QString());
        defter.setPdf(ilk, pdf.bitir());
        defter.yazVeVer([&pdf] { pdf.yerlestir(); });
        QFile f(ilk);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const Satir asil = eskidenYeniye(db).last();
        QCOMPARE(asil.pdfOzeti,
                 QString::fromLatin1(
                     QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex()));
        QCOMPARE(asil.kayitAnahtari, QStringLiteral("2026/1234"));

        // The template changes afterwards; the petition is produced from the version kept.
        r->Parametreler().Add(40, QStringLiteral("Yeni"), QString(), QStringLiteral("Yeni"));
        const QString ikinci = dir_.filePath(QStringLiteral("yeniden.pdf"));
        yenidenUret(db, asil, ikinci);
        QCOMPARE(pdfMetni(ikinci), pdfMetni(ilk));
        QCOMPARE(pdfMetni(ilk).join(' ').simplified(),
                 QStringLiteral("05.01.2026 Dosya 2026/1234 borçlusu Şükrü Çağlar hakkında"));
        QCOMPARE(degerleriAc(asil.degerler).last(),
                 (QPair<QString, QString>{"Günün Tarihi", "05.01.2026"}));
        const Satir yeniden = eskidenYeniye(db).last();
        QCOMPARE(yeniden.tur, QStringLiteral("yeniden"));
        QCOMPARE(yeniden.ilgili, asil.sira);
        QCOMPARE(yeniden.sablonOzeti, asil.sablonOzeti);
        QCOMPARE(yeniden.degerler, asil.degerler);
        QCOMPARE(yeniden.cikti, QFileInfo(ikinci).absoluteFilePath());

        // A template version changed in the database is not used: no file is written.
        SablonDeposu::calistir(db, QStringLiteral("UPDATE tbldilekce_sablon_surum SET sablon = ?"),
                               {qCompress(QByteArray("{}"))});
        const QString ucuncu = dir_.filePath(QStringLiteral("ucuncu.pdf"));
        QVERIFY_THROWS_EXCEPTION(RunTimeError, yenidenUret(db, asil, ucuncu));
        QVERIFY(!QFile::exists(ucuncu));
        Satir iptal = asil;
        iptal.tur = QStringLiteral("iptal");
        QVERIFY_THROWS_EXCEPTION(RunTimeError, yenidenUret(db, iptal, ucuncu));
    }
}

void TstDefter::anahtarParametresi_data() {
    QTest::addColumn<QString>("secilen");
    QTest::addColumn<bool>("icraDosyaNoVar");
    QTest::addColumn<QString>("anahtar");
    QTest::newRow("İcra Dosya No") << QString() << true << QStringLiteral("2026/9");
    QTest::newRow("kaydın sırası") << QString() << false << QStringLiteral("4. kayıt");
    QTest::newRow("seçilen") << QStringLiteral("Borçlu") << true << QStringLiteral("Ali Veli");
    QTest::newRow("seçilen artık yok")
        << QStringLiteral("Silinmiş") << true << QStringLiteral("2026/9");
    QTest::newRow("değeri boş") << QStringLiteral("Vekil") << false << QStringLiteral("4. kayıt");
}

void TstDefter::anahtarParametresi() {
    QFETCH(QString, secilen);
    QFETCH(bool, icraDosyaNoVar);
    QFETCH(QString, anahtar);
    Rapor r;
    if (icraDosyaNoVar)
        r.Parametreler().Add(22, QStringLiteral("İcra Dosya No"), QString(),
                             QStringLiteral("İcra Dosya No"));
    r.Parametreler().Add(30, QStringLiteral("Borçlu"), QString(), QStringLiteral("Borçlu"));
    r.Parametreler().Add(31, QStringLiteral("Vekil"), QString(), QStringLiteral("Vekil"));
    r.setDefterAnahtari(secilen);
    Birlestirme b(r);
    VeriKaydi k = kayit(4, QStringLiteral("2026/9"), QStringLiteral("Ali Veli"));
    k.sutunlar << QStringLiteral("Vekil");
    k.degerler.insert(QStringLiteral("Vekil"), QString());
    b.setKayit(k);
    QCOMPARE(DefterKaydi::kayitAnahtari(r, b), anahtar);
}

void TstDefter::anahtarSablonlaGider() {
    // The choice is one step, kept in the template file (which then needs the newer
    // version of the format), and undone like any other.
    std::unique_ptr<Rapor> r = dilekce();
    QVERIFY(SablonBicimi::yaz(*r).contains("\"surum\": 1"));
    r->DefterAnahtariniDegistir(QStringLiteral("Borçlu"));
    QCOMPARE(r->DefterAnahtari(), QStringLiteral("Borçlu"));
    const QByteArray yazilan = SablonBicimi::yaz(*r);
    QVERIFY(yazilan.contains("\"surum\": 2"));
    const std::unique_ptr<Rapor> okunan = SablonBicimi::oku(yazilan);
    QCOMPARE(okunan->DefterAnahtari(), QStringLiteral("Borçlu"));
    QCOMPARE(SablonBicimi::yaz(*okunan), yazilan);
    r->Gecmis().undo();
    QCOMPARE(r->DefterAnahtari(), QString());
    // A first-version file may not carry it.
    QByteArray eski = SablonBicimi::yaz(*r);
    eski.replace("\"Duzen\"", "\"DefterAnahtari\": \"Borçlu\",\n  \"Duzen\"");
    QVERIFY_THROWS_EXCEPTION(RunTimeError, SablonBicimi::oku(eski));
}

void TstDefter::csv() {
    Satir s = satir(QStringLiteral("2026/1"));
    s.sira = 3;
    s.zaman = QStringLiteral("2026-12-17T08:00:00.000Z");
    s.sablonAdi = QStringLiteral("Ad; \"tırnaklı\"");
    s.degerler = degerleriSakla({{QStringLiteral("Adres"), QStringLiteral("Satır 1\nSatır 2")}});
    const QByteArray bayt = defterCsv({s});
    QVERIFY(bayt.startsWith("\xEF\xBB\xBF")); // UTF-8 for spreadsheets
    const QStringList satirlar = QString::fromUtf8(bayt.mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(satirlar.size(), 3);
    QVERIFY(satirlar[0].startsWith(
        QStringLiteral("Sıra;Zaman;Kullanıcı;Makine;Şablon Kodu;Şablon Adı")));
    QVERIFY2(satirlar[1].startsWith(QStringLiteral(
                 "3;2026-12-17T08:00:00.000Z;memur;oda-3;301;\"Ad; \"\"tırnaklı\"\"\";")),
             qPrintable(satirlar[1]));
    QVERIFY(
        satirlar[1].contains(QStringLiteral("\"[[\"\"Adres\"\",\"\"Satır 1\\nSatır 2\"\"]]\"")));
    QCOMPARE(satirlar[2], QString());
    // Cells a spreadsheet would run as formulas stay text.
    for (const QString& anahtar : {QStringLiteral("=HYPERLINK(\"x\")"), QStringLiteral("+1"),
                                   QStringLiteral("-2+3"), QStringLiteral("@SUM(A1)"),
                                   QStringLiteral("\tx"), QStringLiteral("\rx")}) {
        s.kayitAnahtari = anahtar;
        const QString satir = QString::fromUtf8(defterCsv({s}).mid(3)).section(
            QStringLiteral("\r\n"), 1, 1, QString::SectionSkipEmpty);
        QString hucre = QLatin1Char('\'') + anahtar;
        if (anahtar.contains(QLatin1Char('"')) || anahtar.startsWith(u'\r'))
            hucre = QLatin1Char('"') + hucre.replace(QLatin1String("\""), QLatin1String("\"\"")) +
                    QLatin1Char('"');
        QVERIFY2(satir.contains(QLatin1Char(';') + hucre + QLatin1Char(';')), qPrintable(satir));
    }
}

void TstDefter::yalnizEklenir() {
    // PostgreSQL with the triggers the administrator's --tablo-olustur makes: nobody, the
    // tables' owner included, changes, deletes or empties rows; a designers' role with only
    // INSERT and SELECT appends and verifies.
    if (pgAdi_.isEmpty())
        QSKIP("no test PostgreSQL server");
    QSqlDatabase db = veritabanlari().last();
    yalnizEklenirYap(db);
    const auto temizle = qScopeGuard([this] { init(); });
    QList<Satir> ilk{satir(QStringLiteral("2024/1")), satir(QStringLiteral("2024/2"))};
    ekle(db, ilk, QByteArray("şablon"));
    for (const char* sql : {"UPDATE tbldilekce_defter SET kayit_anahtari = 'x' WHERE sira = 1",
                            "DELETE FROM tbldilekce_defter WHERE sira = 2",
                            "TRUNCATE tbldilekce_defter",
                            "UPDATE tbldilekce_sablon_surum SET sablon = sablon",
                            "DELETE FROM tbldilekce_sablon_surum",
                            "TRUNCATE tbldilekce_sablon_surum"}) {
        QSqlQuery q(db);
        QVERIFY2(!q.exec(QString::fromLatin1(sql)), sql);
        QVERIFY2(q.lastError().text().contains(QStringLiteral("Dilekçe Defteri yalnızca büyür")),
                 qPrintable(q.lastError().text()));
    }
    QCOMPARE(denetle(db).sayi, qint64(3));

    SablonDeposu::calistir(db, QStringLiteral("DROP ROLE IF EXISTS defter_yazar"));
    SablonDeposu::calistir(db, QStringLiteral("CREATE ROLE defter_yazar LOGIN"));
    SablonDeposu::calistir(db, QStringLiteral("GRANT SELECT, INSERT ON tbldilekce_defter, "
                                              "tbldilekce_sablon_surum TO defter_yazar"));
    {
        QSqlDatabase yazar = QSqlDatabase::cloneDatabase(db, QStringLiteral("yazar"));
        yazar.setUserName(QStringLiteral("defter_yazar"));
        QVERIFY2(yazar.open(), qPrintable(yazar.lastError().text()));
        QList<Satir> ikinci{satir(QStringLiteral("2024/3"))};
        ekle(yazar, ikinci, QByteArray("başka şablon"));
        const Denetim d = denetle(yazar);
        QVERIFY(d.saglam);
        QCOMPARE(d.sayi, qint64(4));
        QSqlQuery q(yazar);
        QVERIFY(!q.exec(QStringLiteral("UPDATE tbldilekce_defter SET cikti = 'x'")));
        yazar.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("yazar"));
    SablonDeposu::calistir(db, QStringLiteral("REVOKE ALL ON tbldilekce_defter, "
                                              "tbldilekce_sablon_surum FROM defter_yazar"));
    SablonDeposu::calistir(db, QStringLiteral("DROP ROLE defter_yazar"));
}

QTEST_MAIN(TstDefter)
#include "tst_defter.moc"
