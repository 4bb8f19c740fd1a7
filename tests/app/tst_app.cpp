// Start-up, the configuration record, the connection and the main window's frame.

#include "app/AyarKaydi.h"
#include "app/Baglanti.h"
#include "app/Genel.h"
#include "app/HataGoster.h"
#include "app/KisiselAyar.h"
#include "app/Uygulama.h"
#include "app/Varsayilanlar.h"
#include "engine/Cp1254.h"
#include "engine/DilekceDefteri.h"
#include "engine/RunTimeError.h"
#include "engine/SablonBicimi.h"
#include "engine/SablonDeposu.h"
#include "main/Main.h"
#include "mainwindow/AnaPencere.h"
#include "mainwindow/frmMain.h"
#include "tests/support/TestOrtami.h"
#include "tests/support/TestVeritabani.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using K = YapilandirmaKaydi;

namespace {
const QString kEksikDosya = QStringLiteral(
    "Programın çalışması için gerekli olan dosyalardan biri bulunamıyor. \rLütfen sistem "
    "yöneticinize başvurun.");

// A record whose fields hold the given scrambled values.
K kayit(const QString& anahtar, const QList<QPair<K::Alan, QString>>& degerler) {
    return karisikKayitOlustur(anahtar, degerler);
}
} // namespace

class TstApp : public QObject {
    Q_OBJECT
private slots:
    void qtMetinleriTurkce();
    void defterDenetimi();
    void cozIkiKezAyniMetin_data();
    void cozIkiKezAyniMetin();
    void cozAnahtarTekrariVeKirpma();
    void kodSayfasi();
    void kayitDuzeni();
    void aracinYazdigiKayitOkunur();
    void aracKullanimi_data();
    void aracKullanimi();
    void baglantiMetinleri_data();
    void baglantiMetinleri();
    void baglantiAyarlariYonetici();
    void qtSurucusuneCeviri_data();
    void qtSurucusuneCeviri();
    void ayarDosyasiYolu_data();
    void ayarDosyasiYolu();
    void komutSatiri_data();
    void komutSatiri();
    void hataGosterMetni();
    void minMax();
    void baslangicHatalari_data();
    void baslangicHatalari();
    void baglantiAcilamazsaSifreGorunmez();
    void basariliBaslangic();
    void kisiselVarsayilan();
    void digerTipBaglantisizCalisir();
    void postgresqlBaglantisi();
    void komutSatirindakiDosyaAcilir();
    void komutSatirindakiBozukDosya();
    void kapatmaOnayi();
};

void TstApp::cozIkiKezAyniMetin_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("anahtar");
    QTest::newRow("kısa anahtar") << "Sunucu Adı İçinde Boşluk"
                                  << "ab";
    QTest::newRow("uzun anahtar") << "x"
                                  << "ÇokUzunBirAnahtarŞĞİ";
    QTest::newRow("Türkçe") << "ığüşöçİĞÜŞÖÇ"
                            << "Anahtar";
    QTest::newRow("boş metin") << ""
                               << "k";
}

void TstApp::cozIkiKezAyniMetin() {
    QFETCH(QString, metin);
    QFETCH(QString, anahtar);
    QString m = metin, a = anahtar;
    QString karisik = Coz(m, a);
    QString a2 = anahtar;
    QCOMPARE(Coz(karisik, a2), metin);
}

void TstApp::cozAnahtarTekrariVeKirpma() {
    // Key repeated from its first character; only the first characters of a longer key.
    QString m = QStringLiteral("  AAAA "), a = QStringLiteral(" \x01\x02 ");
    QCOMPARE(Coz(m, a), QStringLiteral("@C@C"));
    QCOMPARE(m, QStringLiteral("AAAA"));     // trimmed in place
    QCOMPARE(a, QStringLiteral("\x01\x02")); // trimmed in place
    QString m2 = QStringLiteral("A"), a2 = QStringLiteral("\x01\x02\x03");
    QCOMPARE(Coz(m2, a2), QStringLiteral("@"));
    // An empty key over a text is the division-by-zero error.
    QString m3 = QStringLiteral("x"), a3;
    try {
        Coz(m3, a3);
        QFAIL("hata bekleniyordu");
    } catch (const RunTimeError& e) {
        QCOMPARE(e.number(), int(HataNo::SifiraBolme));
    }
}

void TstApp::kodSayfasi() {
    // Agrees with the system's windows-1254 decoder on every defined byte and keeps the
    // undefined ones, so that scrambled bytes survive a round trip.
    QStringDecoder sistem("windows-1254");
    QVERIFY(sistem.isValid());
    for (int b = 0; b < 256; ++b) {
        const QByteArray bayt(1, char(b));
        if (b == 0x81 || b == 0x8D || b == 0x8E || b == 0x8F || b == 0x90 || b == 0x9D || b == 0x9E)
            continue;
        QCOMPARE(Cp1254::decode(bayt), QString(sistem.decode(bayt)));
    }
    QByteArray hepsi;
    for (int b = 0; b < 256; ++b)
        hepsi += char(b);
    QCOMPARE(Cp1254::encode(Cp1254::decode(hepsi)), hepsi);
    QCOMPARE(Cp1254::decode("\xDD\xFD\xDE\xFE\xD0\xF0"), QStringLiteral("İıŞşĞğ"));
}

void TstApp::kayitDuzeni() {
    int toplam = 0;
    for (int a = 0; a < K::AlanSayisi; ++a) {
        QCOMPARE(K::konum(K::Alan(a)), toplam);
        toplam += K::genislik(K::Alan(a));
    }
    QCOMPARE(toplam, 1798);
    QCOMPARE(K::konum(K::VTTipi), 767);
    QCOMPARE(K::konum(K::Katalog), 1533);

    const K k =
        kayit(QStringLiteral("Gizli Anahtar"),
              {{K::VTTipi, QStringLiteral("1")}, {K::Sunucu, QStringLiteral("SUNUCU\\SQL")}});
    const QByteArray b = k.bayt();
    QCOMPARE(b.size(), 1798);
    QCOMPARE(b.left(13), QByteArray("Gizli Anahtar"));
    K okunan = K::oku(b + QByteArray("fazlası okunmaz"));
    okunan.coz();
    QCOMPARE(okunan.metin(K::VTTipi), QStringLiteral("1"));
    QCOMPARE(okunan.metin(K::Sunucu), QStringLiteral("SUNUCU\\SQL"));
    QCOMPARE(okunan.alan(K::Sunucu).size(), 255);
    QVERIFY_THROWS_EXCEPTION(RunTimeError, K::oku(b.left(1797)));
}

void TstApp::aracinYazdigiKayitOkunur() {
    TestOrtami o;
    const QString yol = o.yol(QStringLiteral("kayit.stp"));
    // An older record readable by all is replaced by one only its owner reads: the
    // scrambling protects nothing.
    {
        QFile eski(yol);
        QVERIFY(eski.open(QIODevice::WriteOnly));
        eski.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    QProcess arac;
    arac.start(QStringLiteral(DILEKCE_AYAR_ARACI),
               {QStringLiteral("--tip"), QStringLiteral("2"), QStringLiteral("--klasor"),
                QStringLiteral("C:\\Veri\\Büro Şablonları\\"), QStringLiteral("--dosya"),
                QStringLiteral("  şablon  "), QStringLiteral("--sunucu"), QStringLiteral("SQL01"),
                QStringLiteral("--katalog"), QStringLiteral("İcra"), QStringLiteral("--cikti"),
                yol});
    QVERIFY(arac.waitForFinished(10000));
    QCOMPARE(arac.exitCode(), 0);
    QCOMPARE(QFile::permissions(yol),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                 QFileDevice::WriteUser);
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    QCOMPARE(b.size(), 1798);
    K k = K::oku(b);
    // The values are scrambled on disk...
    QVERIFY(!b.contains(Cp1254::encode(QStringLiteral("Büro Şablonları"))));
    k.coz();
    QCOMPARE(k.metin(K::VTTipi), QStringLiteral("2"));
    QCOMPARE(k.metin(K::VTKlasoru), QStringLiteral("C:\\Veri\\Büro Şablonları\\"));
    QCOMPARE(k.metin(K::VTDosyasi), QStringLiteral("şablon"));
    QCOMPARE(k.metin(K::Sunucu), QStringLiteral("SQL01"));
    QCOMPARE(k.metin(K::Katalog), QStringLiteral("İcra"));

    // The embedded default: the database file with the table and the ready-made templates.
    QProcess olustur;
    olustur.start(QStringLiteral(DILEKCE_AYAR_ARACI),
                  {QStringLiteral("--tip"), QStringLiteral("3"), QStringLiteral("--klasor"),
                   o.dir.path() + QLatin1Char('/'), QStringLiteral("--dosya"), QStringLiteral("vt"),
                   QStringLiteral("--cikti"), o.yol(QStringLiteral("vt.stp")),
                   QStringLiteral("--sqlite-olustur")});
    QVERIFY(olustur.waitForFinished(20000));
    QCOMPARE(olustur.exitCode(), 0);
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("arac"));
        db.setDatabaseName(o.yol(QStringLiteral("vt.db")));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT raporkodu FROM tblrapor_sablon ORDER BY raporkodu")));
        QList<int> kodlar;
        while (q.next())
            kodlar << q.value(0).toInt();
        QCOMPARE(kodlar, (QList<int>{1, 2}));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("arac"));

    // A value that does not fit is refused with a message, nothing written.
    QProcess uzun;
    uzun.start(QStringLiteral(DILEKCE_AYAR_ARACI),
               {QStringLiteral("--tip"), QStringLiteral("3"), QStringLiteral("--dosya"),
                QString(300, QLatin1Char('x')), QStringLiteral("--cikti"),
                o.yol(QStringLiteral("uzun.stp"))});
    QVERIFY(uzun.waitForFinished(10000));
    QCOMPARE(uzun.exitCode(), 1);
    QVERIFY(!QFile::exists(o.yol(QStringLiteral("uzun.stp"))));
}

void TstApp::aracKullanimi_data() {
    QTest::addColumn<QStringList>("argumanlar");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QString>("ileti");
    QTest::newRow("yardım") << QStringList{"--help"} << 0 << "Kullanım: dilekce-ayar --tip TİP";
    QTest::newRow("bilinmeyen") << QStringList{"--renk"} << 1
                                << "dilekce-ayar: bilinmeyen seçenek: renk";
    QTest::newRow("değer eksik") << QStringList{"--tip"} << 1
                                 << "dilekce-ayar: --tip seçeneğinin değeri eksik";
}

void TstApp::aracKullanimi() {
    // The administrators' tool answers in Turkish, help included.
    QFETCH(QStringList, argumanlar);
    QFETCH(int, durum);
    QFETCH(QString, ileti);
    QProcess arac;
    arac.start(QStringLiteral(DILEKCE_AYAR_ARACI), argumanlar);
    QVERIFY(arac.waitForFinished(10000));
    QCOMPARE(arac.exitCode(), durum);
    const QString cikti =
        QString::fromUtf8(arac.readAllStandardOutput() + arac.readAllStandardError());
    QVERIFY2(cikti.contains(ileti), qPrintable(cikti));
    QVERIFY2(!cikti.contains(QStringLiteral("Usage")) && !cikti.contains(QStringLiteral("Options")),
             qPrintable(cikti));
}

void TstApp::baglantiMetinleri_data() {
    QTest::addColumn<int>("tip");
    QTest::addColumn<QString>("klasor");
    QTest::addColumn<QString>("dosya");
    QTest::addColumn<QString>("sunucu");
    QTest::addColumn<QString>("katalog");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("SQL Server")
        << 1 << ""
        << ""
        << "  SUNUCU\\SQL2008 "
        << " İcra Takip "
        << "Provider=SQLNCLI10;Data Source=SUNUCU\\SQL2008;User Id=ChbLvvvyqtvv;Password=hvkpaz2;"
           "Initial Catalog=İcra Takip";
    QTest::newRow("Access") << 2 << "C:\\Veri\\"
                            << "sablon"
                            << ""
                            << ""
                            << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Veri\\sablon.mdb;"
                               "Jet OLEDB:Database Password=HVKPAZ2;Jet OLEDB:Engine Type=4;";
    QTest::newRow("Access, klasör ayraçsız")
        << 2 << "C:\\Veri"
        << "sablon"
        << ""
        << ""
        << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Verisablon.mdb;"
           "Jet OLEDB:Database Password=HVKPAZ2;Jet OLEDB:Engine Type=4;";
    QTest::newRow("SQLite") << 3 << "/var/lib/dilekçe/"
                            << "şablonlar"
                            << ""
                            << ""
                            << "Provider=SQLite;Data Source=/var/lib/dilekçe/şablonlar.db";
    QTest::newRow("PostgreSQL")
        << 4 << ""
        << ""
        << "db.buro:5433"
        << "dilekce"
        << "Provider=PostgreSQL;Data Source=db.buro:5433;User Id=ChbLvvvyqtvv;Password=hvkpaz2;"
           "Initial Catalog=dilekce";
    QTest::newRow("bilinmeyen tür") << 7 << ""
                                    << ""
                                    << ""
                                    << ""
                                    << "";
}

void TstApp::baglantiMetinleri() {
    QFETCH(int, tip);
    QFETCH(QString, klasor);
    QFETCH(QString, dosya);
    QFETCH(QString, sunucu);
    QFETCH(QString, katalog);
    QFETCH(QString, beklenen);
    K k = kayit(QStringLiteral("k3y"), {{K::VTTipi, QString::number(tip)},
                                        {K::VTKlasoru, klasor},
                                        {K::VTDosyasi, dosya},
                                        {K::Sunucu, sunucu},
                                        {K::Katalog, katalog}});
    k.coz();
    QCOMPARE(veritabaniTipi(k), tip);
    BaglantiAyarlari ayar;
    ayar.sqlKullanici = QStringLiteral("ChbLvvvyqtvv");
    ayar.sqlSifre = QStringLiteral("hvkpaz2");
    ayar.accessSifre = QStringLiteral("HVKPAZ2");
    QCOMPARE(baglantiMetni(tip, k, ayar), beklenen);
}

void TstApp::baglantiAyarlariYonetici() {
    TestOrtami o;
    // The shipped system settings file carries the vendor's values.
    QDir().mkpath(o.yol(QStringLiteral("ayar/sistem/ulvDinamikRapor_VAV")));
    QVERIFY(QFile::copy(QStringLiteral(DILEKCE_KAYNAK "/config/baglanti.ini"),
                        o.yol(QStringLiteral("ayar/sistem/ulvDinamikRapor_VAV/baglanti.ini"))));
    BaglantiAyarlari a = BaglantiAyarlari::oku();
    QCOMPARE(a.sqlKullanici, QStringLiteral("ChbLvvvyqtvv"));
    QCOMPARE(a.sqlSifre, QStringLiteral("hvkpaz2"));
    QCOMPARE(a.accessSifre, QStringLiteral("HVKPAZ2"));
    // The environment wins over the file.
    qputenv("DILEKCE_SQL_SIFRE", "baska");
    a = BaglantiAyarlari::oku();
    qunsetenv("DILEKCE_SQL_SIFRE");
    QCOMPARE(a.sqlSifre, QStringLiteral("baska"));
    QCOMPARE(a.sqlKullanici, QStringLiteral("ChbLvvvyqtvv"));
}

void TstApp::qtSurucusuneCeviri_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("surucu");
    QTest::addColumn<QString>("veritabani");
    QTest::addColumn<QString>("sunucu");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<QString>("sifre");
    QTest::newRow("SQL Server")
        << "Provider=SQLNCLI10;Data Source=SUNUCU\\SQL;User Id=u;Password=p;Initial Catalog=İcra"
        << "QODBC"
        << "DRIVER={FreeTDS};SERVER={SUNUCU\\SQL};DATABASE={İcra};ClientCharset=UTF-8"
        << "" << -1 << "u"
        << "p";
    QTest::newRow("SQL Server, port")
        << "Provider=SQLNCLI10;Data Source=10.0.0.5,1433;User Id=u;Password=p;Initial Catalog=a;b"
        << "QODBC"
        << "DRIVER={FreeTDS};SERVER={10.0.0.5};PORT=1433;DATABASE={a};ClientCharset=UTF-8"
        << "" << -1 << "u"
        << "p";
    QTest::newRow("Access")
        << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/veri/s}b.mdb;Jet OLEDB:Database "
           "Password=HVKPAZ2;Jet OLEDB:Engine Type=4;"
        << "QODBC"
        << "DRIVER={MDBTools};DBQ={/veri/s}}b.mdb}"
        << "" << -1 << ""
        << "HVKPAZ2";
    QTest::newRow("SQLite") << "Provider=SQLite;Data Source=/v/ş.db"
                            << "QSQLITE"
                            << "/v/ş.db"
                            << "" << -1 << ""
                            << "";
    QTest::newRow("PostgreSQL")
        << "Provider=PostgreSQL;Data Source=db:5433;User Id=u;Password=p;Initial Catalog=c"
        << "QPSQL"
        << "c"
        << "db" << 5433 << "u"
        << "p";
}

void TstApp::qtSurucusuneCeviri() {
    QFETCH(QString, metin);
    QFETCH(QString, surucu);
    QFETCH(QString, veritabani);
    QFETCH(QString, sunucu);
    QFETCH(int, port);
    QFETCH(QString, kullanici);
    QFETCH(QString, sifre);
    const QtBaglantiTanimi t = qtBaglantisi(metin, 60);
    QCOMPARE(t.surucu, surucu);
    QCOMPARE(t.veritabani, veritabani);
    QCOMPARE(t.sunucu, sunucu);
    QCOMPARE(t.port, port);
    QCOMPARE(t.kullanici, kullanici);
    QCOMPARE(t.sifre, sifre);
    // The connection time-out; an SQLite file waits a few seconds for another's lock.
    QVERIFY(t.secenekler.contains(surucu == QLatin1String("QSQLITE")
                                      ? QStringLiteral("BUSY_TIMEOUT=%1").arg(SqliteBeklemesi)
                                      : QStringLiteral("60")));
}

void TstApp::ayarDosyasiYolu_data() {
    QTest::addColumn<QByteArray>("windir");
    QTest::addColumn<QString>("yol");
    QTest::newRow("ayraçsız") << QByteArray("/opt/win") << "/opt/win/winh.stp";
    QTest::newRow("eğik çizgi") << QByteArray("/opt/win/") << "/opt/win/winh.stp";
    QTest::newRow("ters eğik çizgi") << QByteArray("C:\\WINDOWS\\") << "C:\\WINDOWS\\winh.stp";
    QTest::newRow("yok") << QByteArray() << "/etc/dilekce/winh.stp";
}

void TstApp::ayarDosyasiYolu() {
    QFETCH(QByteArray, windir);
    QFETCH(QString, yol);
    const QByteArray eski = qgetenv("windir");
    if (windir.isEmpty())
        qunsetenv("windir");
    else
        qputenv("windir", windir);
    const QString sonuc = ::ayarDosyasiYolu();
    qputenv("windir", eski);
    QCOMPARE(sonuc, yol);
}

void TstApp::komutSatiri_data() {
    QTest::addColumn<QStringList>("argumanlar");
    QTest::addColumn<QString>("yol");
    QTest::newRow("boş") << QStringList() << "";
    QTest::newRow("tırnaksız") << QStringList{"/a/b.vyx"} << "/a/b.vyx";
    QTest::newRow("tırnaklı boşluklu") << QStringList{"\"/a b/c.vyx\""} << "/a b/c.vyx";
    QTest::newRow("yalnız baştaki tırnak") << QStringList{"\"/a/b.vyx"} << "/a/b.vyx";
    QTest::newRow("birkaç sözcük tek yol") << QStringList{"/a", "b.vyx"} << "/a b.vyx";
    QTest::newRow("yalnız birer tırnak") << QStringList{"\"\"x\"\""} << "\"x\"";
}

void TstApp::komutSatiri() {
    QFETCH(QStringList, argumanlar);
    QFETCH(QString, yol);
    QCOMPARE(komutSatiriYolu(argumanlar), yol);
}

void TstApp::hataGosterMetni() {
    TestOrtami o;
    HataGoster(QStringLiteral("frmMain.mnuOpen_Click"), 53, QStringLiteral("Dosya bulunamadı"));
    QCOMPARE(
        o.p.texts(QStringLiteral("plain")),
        QStringList{QStringLiteral("Hatanın oluştuğu yer : frmMain.mnuOpen_Click\rHata : 53 -> "
                                   "Dosya bulunamadı")});
}

void TstApp::minMax() {
    qint16 a = 5, b = 3;
    QCOMPARE(Min(a, b), qint16(3));
    QCOMPARE(Max(a, b), qint16(5));
    QCOMPARE(Min(b, a), qint16(3));
}

void TstApp::baslangicHatalari_data() {
    QTest::addColumn<QByteArray>("kayit");
    QTest::addColumn<QString>("ayarAnahtari");
    QTest::addColumn<QString>("ayarDegeri");
    QTest::addColumn<QString>("bildirim");
    QTest::addColumn<QString>("mesajParcasi");
    QTest::newRow("dosya yok") << QByteArray() << ""
                               << "" << kEksikDosya << "";
    QTest::newRow("kısa kayıt") << QByteArray(100, 'x') << ""
                                << ""
                                << ""
                                << "kayıt eksik";
    QTest::newRow("boş tür")
        << kayit(QStringLiteral("a"), {{K::VTDosyasi, QStringLiteral("x")}}).bayt() << ""
        << ""
        << ""
        << "veritabanı türü geçersiz";
    QTest::newRow("boş anahtar") << QByteArray(1798, ' ').replace(767, 1, "1") << ""
                                 << ""
                                 << ""
                                 << "anahtarı boş";
    QTest::newRow("açılamayan SQLite")
        << kayit(QStringLiteral("a"), {{K::VTTipi, QStringLiteral("3")},
                                       {K::VTKlasoru, QStringLiteral("/yok/")},
                                       {K::VTDosyasi, QStringLiteral("vt")}})
               .bayt()
        << ""
        << ""
        << ""
        << "veritabanı dosyası bulunamadı: /yok/vt.db";
    QTest::newRow("dönüşmeyen ayar") << QByteArray("iyi") << "Defaults/DrawWidth"
                                     << "kalın"
                                     << ""
                                     << "Defaults\\DrawWidth";
    // No settings file and no environment: the missing login is named, never tried empty.
    const QString dosya = QStringLiteral("/ulvDinamikRapor_VAV/baglanti.ini dosyasında ");
    QTest::newRow("SQL Server girişi yok")
        << kayit(QStringLiteral("a"), {{K::VTTipi, QStringLiteral("1")},
                                       {K::Sunucu, QStringLiteral("sunucu")},
                                       {K::Katalog, QStringLiteral("icra")}})
               .bayt()
        << ""
        << ""
        << ""
        << dosya + "[SQLServer] Kullanici olarak ya da DILEKCE_SQL_KULLANICI ortam "
                   "değişkeninde verilmelidir.";
    QTest::newRow("Access şifresi yok")
        << kayit(QStringLiteral("a"), {{K::VTTipi, QStringLiteral("2")},
                                       {K::VTKlasoru, QStringLiteral("/vt/")},
                                       {K::VTDosyasi, QStringLiteral("icra")}})
               .bayt()
        << ""
        << ""
        << ""
        << "Veritabanı giriş ayarı eksik: Access veritabanı şifresi ayarı bulunamadı.";
}

void TstApp::baslangicHatalari() {
    QFETCH(QByteArray, kayit);
    QFETCH(QString, ayarAnahtari);
    QFETCH(QString, ayarDegeri);
    QFETCH(QString, bildirim);
    QFETCH(QString, mesajParcasi);
    TestOrtami o;
    if (kayit == "iyi")
        o.sqliteAyari();
    else if (!kayit.isEmpty()) {
        QFile f(QDir(o.windir()).filePath(QStringLiteral("winh.stp")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kayit);
    }
    if (!ayarAnahtari.isEmpty())
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ulvDinamikRapor_VAV"))
            .setValue(ayarAnahtari, ayarDegeri);

    QVERIFY(!Main({}));
    QVERIFY(!anaPencereVar());
    if (!bildirim.isEmpty()) {
        QCOMPARE(o.p.texts(QStringLiteral("message")), QStringList{bildirim});
        QVERIFY(o.p.texts(QStringLiteral("plain")).isEmpty());
    } else {
        const QStringList mesajlar = o.p.texts(QStringLiteral("plain"));
        QCOMPARE(mesajlar.size(), 1);
        QVERIFY2(mesajlar.first().contains(mesajParcasi), qPrintable(mesajlar.first()));
    }
}

void TstApp::baglantiAcilamazsaSifreGorunmez() {
    TestOrtami o;
    // Nothing listens on this port: the connection fails at once.
    o.ayarYaz(4, QString(), QString(), QStringLiteral("127.0.0.1:1"), QStringLiteral("vt"));
    qputenv("DILEKCE_SQL_KULLANICI", "kullanici");
    qputenv("DILEKCE_SQL_SIFRE", "CokGizliSifre42");
    const bool sonuc = Main({});
    qunsetenv("DILEKCE_SQL_KULLANICI");
    qunsetenv("DILEKCE_SQL_SIFRE");
    QVERIFY(!sonuc);
    const QStringList m = o.p.texts(QStringLiteral("plain"));
    QCOMPARE(m.size(), 1);
    QVERIFY2(m.first().startsWith(QStringLiteral("Veritabanı bağlantısı açılamadı")),
             qPrintable(m.first()));
    QVERIFY(!m.first().contains(QStringLiteral("CokGizliSifre42")));
}

void TstApp::kisiselVarsayilan() {
    // With neither "windir" nor a machine record, the designer starts on the user's own
    // SQLite database, made on the first start with the ready-made templates.
    TestOrtami o;
    QCOMPARE(kullanilacakAyarDosyasi(o.yol("kisisel")), o.windir() + QStringLiteral("/winh.stp"));
    if (QFileInfo::exists(QStringLiteral("/etc/dilekce/winh.stp")))
        QSKIP("this machine has a record in /etc/dilekce");
    qunsetenv("windir");
    const QString veri = o.yol(QStringLiteral("veri"));
    qputenv("XDG_DATA_HOME", veri.toLocal8Bit());
    QCOMPARE(kisiselAyarKlasoru(), veri + QStringLiteral("/dilekce/"));
    QCOMPARE(kullanilacakAyarDosyasi(kisiselAyarKlasoru()),
             veri + QStringLiteral("/dilekce/winh.stp"));

    QVERIFY(Main({}));
    qunsetenv("XDG_DATA_HOME");
    const QString kayit = veri + QStringLiteral("/dilekce/winh.stp");
    QVERIFY(QFileInfo(kayit).isFile());
    QVERIFY(Genel().VTBaglanti.acik());
    QCOMPARE(Genel().VTBaglanti.db().databaseName(),
             veri + QStringLiteral("/dilekce/sablonlar.db"));
    QSqlQuery q(Genel().VTBaglanti.db());
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM tblrapor_sablon")) && q.next());
    QVERIFY(q.value(0).toInt() > 0);
    // Made once: a second start uses what is there.
    const QDateTime zaman = QFileInfo(kayit).lastModified();
    QCOMPARE(kisiselAyariKur(veri + QStringLiteral("/dilekce/")), kayit);
    QCOMPARE(QFileInfo(kayit).lastModified(), zaman);
    QVERIFY(o.p.unexpected.isEmpty());
}

void TstApp::basariliBaslangic() {
    TestOrtami o;
    o.sqliteAyari();
    QVERIFY(Main({}));
    GenelDurum& g = Genel();
    QVERIFY(g.VTBaglanti.acik());
    QCOMPARE(g.VTBaglanti.db().driverName(), QStringLiteral("QSQLITE"));
    QCOMPARE(g.AktifRapor->Baglanti().connectionName(), QStringLiteral("VTBaglanti"));
    QCOMPARE(g.ZoomOrani, 1.0f);
    QCOMPARE(g.SayfaGenisligi, qint16(794));
    QCOMPARE(g.SayfaYuksekligi, qint16(1123));
    QCOMPARE(g.OzelSahaID, qint16(5000));
    QCOMPARE(g.DBFields->Count(), 116);
    QCOMPARE(g.AktifRapor->Sayfalar().Count(), 0);
    QVERIFY(g.AktifDosya.isEmpty());
    QVERIFY(!g.Degisti());

    frmMain& f = AnaPencere();
    QVERIFY(f.isVisible());
    QVERIFY(f.windowState() & Qt::WindowMaximized);
    QCOMPARE(TestOrtami::baslik(f), QStringLiteral("Dilekçe Hazırlama"));
    // The zoom list shows 50 although the zoom is 1.0.
    QCOMPARE(f.cboZoom->currentText(), QStringLiteral("50"));
    QCOMPARE(f.cboFontNames->count(), o.p.fonts.size());
    QCOMPARE(f.cboFontSize->count(), 15);
    QCOMPARE(f.cboFontSize->findText(QStringLiteral("9")), -1);
    QCOMPARE(f.cboDrawStyle->itemText(2), QStringLiteral("Nokta Nokta"));
    QCOMPARE(f.cboDrawWidth->count(), 5);
    for (QWidget* w : std::initializer_list<QWidget*>{
             f.chkLocked, f.chkBorder, f.cmdSave, f.cmdPreview, f.cmdPrint, f.cmdPrev, f.cmdNext,
             f.txtBaslik, f.chkBold, f.cboFontNames, f.cboFontSize, f.cmdColor, f.cmdDelete,
             f.cboDrawStyle, f.chkLeftAlign, f.chkSahalar[1], f.chkSahalar[4]})
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    for (QAction* a : {f.mnusave, f.mnuSaveAs, f.mnuDBSaveAs, f.mnuSayfalar, f.mnuYerlesim})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    QVERIFY(f.cmdNew->isEnabled());
    QVERIFY(f.picMain->isVisible());
    QVERIFY(!f.picPreview->isVisible());
    QVERIFY(o.p.unexpected.isEmpty());
}

void TstApp::digerTipBaglantisizCalisir() {
    TestOrtami o;
    o.ayarYaz(7, QString(), QString());
    QVERIFY(Main({}));
    QVERIFY(!Genel().VTBaglanti.acik());
    QVERIFY(AnaPencere().isVisible());
    QVERIFY(o.p.calls.isEmpty());
}

void TstApp::postgresqlBaglantisi() {
    if (!pgTestSunucusuVar()) {
        if (qEnvironmentVariableIsSet("DILEKCE_PG_ZORUNLU"))
            QFAIL("the test PostgreSQL server is not running");
        QSKIP("no test PostgreSQL server (run the README's test command)");
    }
    QString neden;
    const QString veritabani = pgTestVeritabani(&neden);
    QVERIFY2(!veritabani.isEmpty(), qPrintable(neden));
    TestOrtami o;
    o.ayarYaz(4, QString(), QString(), pgTestSunucusu(), veritabani);
    qputenv("DILEKCE_SQL_KULLANICI", qgetenv("DILEKCE_TEST_PG_USER"));
    qputenv("DILEKCE_SQL_SIFRE", "");
    const bool sonuc = Main({});
    qunsetenv("DILEKCE_SQL_KULLANICI");
    qunsetenv("DILEKCE_SQL_SIFRE");
    QVERIFY2(sonuc, qPrintable(o.p.texts(QStringLiteral("plain")).join(QLatin1Char('\n'))));
    QVERIFY(Genel().VTBaglanti.acik());
    QCOMPARE(Genel().VTBaglanti.db().driverName(), QStringLiteral("QPSQL"));
}

void TstApp::komutSatirindakiDosyaAcilir() {
    TestOrtami o;
    o.sqliteAyari();
    Rapor r;
    r.setRaporAdi(QStringLiteral("Ödeme Emri"));
    r.Sayfalar().Add(1, 1, 794, 1123, QString());
    r.Sayfalar().Add(2, 1, 794, 1123, QString());
    const QString yol = o.yol(QStringLiteral("klasör adı/ödeme emri.vyx"));
    QDir().mkpath(QFileInfo(yol).absolutePath());
    r.setDosyaAdi(yol);
    r.Kaydet(false, false);

    QVERIFY(Main({QLatin1Char('"') + yol + QLatin1Char('"')}));
    GenelDurum& g = Genel();
    QCOMPARE(g.AktifDosya, yol);
    QCOMPARE(g.AktifRapor->RaporAdi(), QStringLiteral("Ödeme Emri"));
    QCOMPARE(g.AktifRapor->Sayfalar().Count(), 2);
    QCOMPARE(g.AktifRapor->Baglanti().connectionName(), QStringLiteral("VTBaglanti"));
    frmMain& f = AnaPencere();
    QCOMPARE(TestOrtami::baslik(f),
             QStringLiteral("Dilekçe Hazırlama - [") + yol + QLatin1Char(']'));
    QCOMPARE(f.txtBaslik->text(), QStringLiteral("Ödeme Emri"));
    QVERIFY(f.cmdSave->isEnabled());
    QVERIFY(f.chkSahalar[4]->isEnabled());
    QVERIFY(!g.Degisti());
    QVERIFY(o.p.calls.isEmpty());
}

void TstApp::komutSatirindakiBozukDosya() {
    TestOrtami o;
    o.sqliteAyari();
    const QString yol = o.yol(QStringLiteral("bozuk.vyx"));
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("bu bir şablon değil");
    f.close();
    QVERIFY(Main({yol}));
    GenelDurum& g = Genel();
    QCOMPARE(o.p.texts(QStringLiteral("message")),
             QStringList{QStringLiteral("Bu geçerli bir rapor dosyası değil.")});
    QVERIFY(g.AktifDosya.isEmpty());
    QCOMPARE(g.AktifRapor->Sayfalar().Count(), 0);
    QVERIFY(AnaPencere().isVisible());
    QCOMPARE(TestOrtami::baslik(AnaPencere()), QStringLiteral("Dilekçe Hazırlama"));
}

void TstApp::kapatmaOnayi() {
    TestOrtami o;
    o.sqliteAyari();
    QVERIFY(Main({}));
    frmMain& f = AnaPencere();
    const QString soru = QStringLiteral("Programdan çıkmak istediğinizden emin misiniz?");
    const QString kaydet =
        QStringLiteral("Yeni dilekçeye yapılan değişiklikleri kaydetmek istiyor musunuz ?");

    o.p.messageAnswers << 4; // No: keeps running
    QVERIFY(!f.close());
    QVERIFY(f.isVisible());
    o.p.messageAnswers << 4; // Exit in the menu asks the same question
    f.mnuExit->trigger();
    QVERIFY(f.isVisible());

    // Unsaved work is offered for saving first; Cancel stops the exit there.
    TestOrtami::degisiklikYap();
    o.p.messageAnswers << 2;
    QVERIFY(!f.close());
    QVERIFY(Genel().Degisti());
    // No: nothing is saved, then the exit question.
    o.p.messageAnswers << 4 << 3;
    QVERIFY(f.close());
    QVERIFY(!f.isVisible());
    QCOMPARE(o.p.texts(QStringLiteral("message")), QStringList({soru, soru, kaydet, kaydet, soru}));
    QVERIFY(o.p.unexpected.isEmpty());
}

void TstApp::qtMetinleriTurkce() {
    // The texts Qt's own dialogs and menus show, as the designer loads them.
    QVERIFY(qtTurkceMetinleriYukle(*QCoreApplication::instance()));
    QString yapistir = QCoreApplication::translate("QLineEdit", "&Paste");
    yapistir.remove(QLatin1Char('&'));
    QCOMPARE(yapistir, QStringLiteral("Yapıştır"));
    const QString dosyaAdi = QCoreApplication::translate("QFileDialog", "File &name:");
    QVERIFY2(dosyaAdi != QStringLiteral("File &name:"), qPrintable(dosyaAdi));
}

void TstApp::defterDenetimi() {
    // dilekce-ayar --defter-denetle on the database of a configuration record: 0 and the
    // head when sound, 2 and the first wrong row when not, also for rows cut off the end
    // when a head noted earlier is given.
    TestOrtami o;
    QProcess olustur;
    olustur.start(QStringLiteral(DILEKCE_AYAR_ARACI),
                  {QStringLiteral("--tip"), QStringLiteral("3"), QStringLiteral("--klasor"),
                   o.dir.path() + QLatin1Char('/'), QStringLiteral("--dosya"), QStringLiteral("vt"),
                   QStringLiteral("--cikti"), o.yol(QStringLiteral("vt.stp")),
                   QStringLiteral("--tablo-olustur")});
    QVERIFY(olustur.waitForFinished(20000));
    QCOMPARE(olustur.exitCode(), 0);
    const auto denetle = [&](const QStringList& ek, int durum) {
        QProcess arac;
        arac.start(QStringLiteral(DILEKCE_AYAR_ARACI),
                   QStringList{QStringLiteral("--defter-denetle"), QStringLiteral("--ayar"),
                               o.yol(QStringLiteral("vt.stp"))} +
                       ek);
        arac.waitForFinished(20000);
        const QString cikti =
            QString::fromUtf8(arac.readAllStandardOutput() + arac.readAllStandardError());
        [&] { QCOMPARE(arac.exitCode(), durum); }();
        return cikti;
    };
    QCOMPARE(denetle({}, 0), QStringLiteral("Defter sağlam: 0 satır. Baş: (boş)\n"));
    QString bas;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("d"));
        db.setDatabaseName(o.yol(QStringLiteral("vt.db")));
        QVERIFY(db.open());
        QList<DilekceDefteri::Satir> satirlar(3);
        DilekceDefteri::ekle(db, satirlar, QByteArray("şablon"));
        bas = satirlar.last().zincir;
        // The register's first row and three rows; its identity, for noting too.
        const QString kimlik = DilekceDefteri::kimlik(db);
        QCOMPARE(kimlik.size(), 36);
        QCOMPARE(denetle({}, 0),
                 QStringLiteral("Defter sağlam: 4 satır. Baş: %1\nDefter kimliği: %2\n")
                     .arg(bas, kimlik));
        SablonDeposu::calistir(db, QStringLiteral("DELETE FROM tbldilekce_defter WHERE sira = 4"));
        QCOMPARE(denetle({}, 0).left(22), QStringLiteral("Defter sağlam: 3 satır"));
        // The head noted then is named, not a row that is no more.
        QVERIFY(denetle({QStringLiteral("--bas"), bas.toUpper()}, 2)
                    .startsWith(QStringLiteral("Defter bozuk: daha önce not edilen baş %1 "
                                               "zincirde yok")
                                    .arg(bas)));
        // The head as it stands now, for noting, read without verifying.
        QProcess basAraci;
        basAraci.start(QStringLiteral(DILEKCE_AYAR_ARACI),
                       {QStringLiteral("--defter-bas"), QStringLiteral("--ayar"),
                        o.yol(QStringLiteral("vt.stp"))});
        QVERIFY(basAraci.waitForFinished(20000));
        QCOMPARE(basAraci.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(basAraci.readAllStandardOutput()),
                 QStringLiteral("Defter başı: 3 satır. Baş: %1\n").arg(satirlar[1].zincir));
        // A run's petitions not confirmed are reported, and the check writes nothing (an
        // auditor may only read; settling them is for a run on their machine).
        QList<DilekceDefteri::Satir> bekleyen(2);
        const DilekceDefteri::Calisma calisma{QStringLiteral("oda-9"), 77,
                                              QStringLiteral("2026-12-18T09:00:00Z"), QString()};
        DilekceDefteri::ekle(db, bekleyen, QByteArray("şablon"), &calisma);
        const QString rapor = denetle({}, 0);
        QVERIFY2(rapor.endsWith(QStringLiteral("Onay bekliyor: 4. satırdaki çalıştırmanın "
                                               "(oda-9, süreç 77, başlangıç "
                                               "2026-12-18T09:00:00Z) 2 dilekçesi (5–6. "
                                               "satırlar) onaylanmamış\n")),
                 qPrintable(rapor));
        QVERIFY(rapor.startsWith(QStringLiteral("Defter sağlam: 6 satır")));
        QCOMPARE(DilekceDefteri::bas(db).sayi, qint64(6));
        // A head that is not one is a mistake of the call, not a broken register.
        QVERIFY(denetle({QStringLiteral("--bas"), QStringLiteral("12ab")}, 1)
                    .contains(QStringLiteral("geçersiz --bas")));
        SablonDeposu::calistir(db, QStringLiteral("UPDATE tbldilekce_defter SET cikti = 'x' "
                                                  "WHERE sira = 2"));
        QVERIFY(denetle({}, 2).startsWith(QStringLiteral("Defter bozuk: 2. satır: zincir")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("d"));
}

QTEST_MAIN(TstApp)
#include "tst_app.moc"
