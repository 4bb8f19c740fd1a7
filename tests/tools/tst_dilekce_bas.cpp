// The command-line renderer end to end: the real program on real files, its PDFs read
// back with poppler's pdftotext.

#include "app/AyarKaydi.h"
#include "app/KisiselAyar.h"
#include "engine/Cp1254.h"
#include "engine/DilekceDefteri.h"
#include "engine/HazirSablonlar.h"
#include "engine/Jetonlar.h"
#include "engine/Rapor.h"
#include "engine/SablonBicimi.h"
#include "engine/SablonDeposu.h"
#include "tests/support/KlasorGorunumu.h"
#include "tests/support/PdfGoruntu.h"
#include "tests/support/TestOrtami.h"
#include "tests/support/TestVeritabani.h"
#include "tests/support/TestYaziTipi.h"
#include "tools/dilekce-bas/Calistir.h"
#include "tools/dilekce-bas/Hazirlik.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

struct Sonuc {
    int durum = -1;
    QString cikti;
    QString hata;
};

// The tool's environment: the test's, with a fontconfig file that gives it the test font
// and no other.
QProcessEnvironment& aracOrtami() {
    static QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    return ortam;
}

Sonuc calistir(const QStringList& argumanlar, int bekle = 120000) {
    QProcess p;
    p.setProcessEnvironment(aracOrtami());
    p.start(QStringLiteral(DILEKCE_BAS), argumanlar);
    if (!p.waitForFinished(bekle))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

void yaz(const QString& yol, const QByteArray& veri) {
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(veri);
}

QStringList gizliler(const QString& klasor) {
    return QDir(klasor).entryList({QStringLiteral(".*")},
                                  QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QString sha256(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(
        QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
}

// The register on a database: its petitions, cancellations and re-issues, oldest first
// (not the rows of its own order: its start, runs and confirmations), and its check.
struct Defter {
    QList<DilekceDefteri::Satir> satirlar;
    DilekceDefteri::Denetim denetim;
};

Defter defterOku(QSqlDatabase db) {
    Defter d;
    if ((!db.isOpen() && !db.open()) || !DilekceDefteri::tablolarVar(db))
        return d;
    d.satirlar = DilekceDefteri::satirlar(db);
    std::reverse(d.satirlar.begin(), d.satirlar.end());
    d.satirlar.removeIf([](const DilekceDefteri::Satir& s) {
        return s.tur == QLatin1String("defter") || s.tur == QLatin1String("calisma") ||
               s.tur == QLatin1String("onay");
    });
    d.denetim = DilekceDefteri::denetle(db);
    return d;
}

Defter sqliteDefteri(const QString& vt) {
    Defter d;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("defter"));
        db.setDatabaseName(vt);
        d = defterOku(db);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("defter"));
    return d;
}

void sqliteCalistir(const QString& vt, const QString& sql) {
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sql"));
        db.setDatabaseName(vt);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY2(q.exec(sql), qPrintable(sql));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("sql"));
}

// UTF-16 with its BOM.
QByteArray utf16(const QString& metin, bool buyukSonlu) {
    QByteArray b = buyukSonlu ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : metin) {
        const char yuksek = char(c.unicode() >> 8), alcak = char(c.unicode() & 0xFF);
        b += buyukSonlu ? yuksek : alcak;
        b += buyukSonlu ? alcak : yuksek;
    }
    return b;
}

} // namespace

class TstDilekceBas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tekPdf();
    void kayitBasinaDosya();
    void harfBuyukluguAyniAd_data();
    void harfBuyukluguAyniAd();
    void bozukKayitHicbirSeyYazmaz_data();
    void bozukKayitHicbirSeyYazmaz();
    void denetim_data();
    void denetim();
    void hazirSablonBorcluSayisi_data();
    void hazirSablonBorcluSayisi();
    void kesikMetinReddedilir_data();
    void kesikMetinReddedilir();
    void denetimJson();
    void kullanim_data();
    void kullanim();
    void kesmeYarimDosyaBirakmaz_data();
    void kesmeYarimDosyaBirakmaz();
    void standartGirdidenVeri();
    void borudaBeklerkenKesilir_data();
    void borudaBeklerkenKesilir();
    void ilerlemeYalnizUcbirimde();
    void veritabanindanKodla();
    void veriTablosu_data();
    void veriTablosu();
    void ciktiGirdiOlamaz_data();
    void ciktiGirdiOlamaz();
    void klasorHepsiYaDaHicbiri();
    void uzunAdKisaltilir();
    void bilinmeyenAdAnahtari();
    void paralelAyniDosyalar();
    void defterYazilir();
    void defterYazilamazsaCiktiYok_data();
    void defterYazilamazsaCiktiYok();
    void defterZorunlu();
    void yarimKalanKlasorDefterde_data();
    void yarimKalanKlasorDefterde();
    void dortSurecTekZincir_data();
    void dortSurecTekZincir();

private:
    QString yol(const QString& ad) const { return o_->yol(ad); }
    std::unique_ptr<TestOrtami> o_;
    QString sablon_;
    QString vt_; // the register's database (the record in "windir")
};

void TstDilekceBas::initTestCase() {
    o_ = std::make_unique<TestOrtami>();
    // Every run is registered in the database of the designer's record.
    vt_ = o_->sqliteAyari();
    // The tool runs in its own process: it is given the test font and no other.
    yaz(yol(QStringLiteral("fonts.conf")),
        QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                       "<fontconfig><dir>%1/tests/support/yazitipi</dir>"
                       "<cachedir>%2</cachedir></fontconfig>\n")
            .arg(QStringLiteral(DILEKCE_KAYNAK), yol(QStringLiteral("fc")))
            .toUtf8());
    aracOrtami().insert(QStringLiteral("FONTCONFIG_FILE"), yol(QStringLiteral("fonts.conf")));
    Rapor r;
    r.setRaporAdi(QStringLiteral("Deneme"));
    r.Parametreler().Add(22, QStringLiteral("İcra Dosya No"), QString(),
                         QStringLiteral("İcra Dosya No"));
    r.Parametreler().Add(30, QStringLiteral("Borçlu Adı Soyadı (Yanyana)"), QString(),
                         QStringLiteral("Borçlu Adı Soyadı (Yanyana)"));
    Sayfa& s = r.Sayfalar().Add(1, 1, 794, 1123, QString());
    const QString icerik =
        QStringLiteral("Dosya {İcra Dosya No} borçlusu {Borçlu Adı Soyadı (Yanyana)} hakkında");
    const Jetonlar::Saklanan k = Jetonlar::sakla(icerik);
    Saha& saha = s.Sahalar().Add(4, 0, 60, 60, 734, 120, QStringLiteral("DejaVu Sans"), 12, false,
                                 false, false, 1, 1, icerik, k.sablonMetin, 0,
                                 QStringLiteral("Govde"), QString(), true);
    saha.setSahaParametreleri(Jetonlar::sahaParametreleri(k));
    sablon_ = yol(QStringLiteral("deneme.vyx"));
    SablonBicimi::dosyayaYaz(r, sablon_);
    yaz(yol(QStringLiteral("uc.csv")),
        "İcra Dosya No;Borçlu Adı Soyadı (Yanyana)\r\n2026/1;Ali Kaya\r\n2026/2;Ayşe Öz\r\n"
        "2026/3;Şükrü Çağlar\r\n");
}

void TstDilekceBas::tekPdf() {
    const QString pdf = yol(QStringLiteral("hepsi.pdf"));
    const Sonuc s = calistir({"--sablon", sablon_, "--veri", yol("uc.csv"), "--pdf", pdf});
    QVERIFY2(s.durum == 0, qPrintable(s.hata));
    QCOMPARE(pdfMetni(pdf), (QStringList{"Dosya 2026/1 borçlusu Ali Kaya hakkında",
                                         "Dosya 2026/2 borçlusu Ayşe Öz hakkında",
                                         "Dosya 2026/3 borçlusu Şükrü Çağlar hakkında"}));
    QVERIFY2(s.hata.contains(QStringLiteral("3 dilekçe")), qPrintable(s.hata));
}

void TstDilekceBas::kayitBasinaDosya() {
    const QString klasor = yol(QStringLiteral("tek/tek"));
    const Sonuc s = calistir(
        {"--sablon", sablon_, "--veri", yol("uc.csv"), "--klasor", klasor, "--ad", "{22} {#}"});
    QVERIFY2(s.durum == 0, qPrintable(s.hata));
    QDir d(klasor);
    QCOMPARE(d.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{"2026_1 1.pdf", "2026_2 2.pdf", "2026_3 3.pdf"}));
    QCOMPARE(pdfMetni(d.filePath(QStringLiteral("2026_3 3.pdf"))),
             QStringList{"Dosya 2026/3 borçlusu Şükrü Çağlar hakkında"});

    // Two records giving one name: the run stops at the second, nothing new is written.
    const QString ikinci = yol(QStringLiteral("ayni"));
    yaz(yol(QStringLiteral("ayni.csv")), "İcra Dosya No,30\n2026/1,A\n2026/1,B\n");
    const Sonuc a = calistir({"--sablon", sablon_, "--veri", yol("ayni.csv"), "--klasor", ikinci,
                              "--ad", "{İcra Dosya No}"});
    QCOMPARE(a.durum, 2);
    QVERIFY2(a.hata.contains(QStringLiteral("2. kayıt (3. satır): \"2026_1.pdf\" adı 1. kayıtta "
                                            "da çıkıyor")),
             qPrintable(a.hata));
    QCOMPARE(QDir(ikinci).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{});
}

void TstDilekceBas::harfBuyukluguAyniAd_data() {
    // Two records whose file names differ only in letter case and in ı, i, İ, I: a share
    // blind to case (Windows makes ı and i both I) takes them for one file.
    QTest::addColumn<QString>("ilk");
    QTest::addColumn<QString>("ikinci");
    QTest::newRow("büyük/küçük") << "Dosya A" << "DOSYA a";
    QTest::newRow("ı ve I") << "ırmak" << "IRMAK";
    QTest::newRow("i ve İ") << "irmak" << "İRMAK";
    QTest::newRow("ı ve i") << "ırmak" << "irmak";
    QTest::newRow("İ ve I") << "İrmak" << "Irmak";
}

void TstDilekceBas::harfBuyukluguAyniAd() {
    QFETCH(QString, ilk);
    QFETCH(QString, ikinci);
    QTemporaryDir d;
    const QString csv = d.filePath(QStringLiteral("adlar.csv"));
    yaz(csv, QStringLiteral("İcra Dosya No,30\n%1,A\n%2,B\n").arg(ilk, ikinci).toUtf8());
    const QString klasor = d.filePath(QStringLiteral("cikti"));
    const Sonuc s = calistir({"--sablon", sablon_, "--veri", csv, "--klasor", klasor, "--ad",
                              "{İcra Dosya No}"});
    QCOMPARE(s.durum, 2);
    QVERIFY2(s.hata.contains(QStringLiteral("2. kayıt (3. satır): \"%1.pdf\" adı 1. kayıtta da "
                                            "çıkıyor")
                                 .arg(ikinci)),
             qPrintable(s.hata));
    QCOMPARE(QDir(klasor).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{});
}

void TstDilekceBas::bozukKayitHicbirSeyYazmaz_data() {
    QTest::addColumn<QString>("cikti");
    QTest::newRow("tek pdf") << "--pdf";
    QTest::newRow("klasör") << "--klasor";
}

void TstDilekceBas::bozukKayitHicbirSeyYazmaz() {
    // The third record is short: the run stops there with its line, and what was there
    // before stays as it was.
    QFETCH(QString, cikti);
    QTemporaryDir d;
    const QString hedef =
        cikti == QLatin1String("--pdf") ? d.filePath(QStringLiteral("a.pdf")) : d.path();
    yaz(d.filePath(QStringLiteral("eski.pdf")), "eski");
    if (cikti == QLatin1String("--pdf"))
        yaz(hedef, "eski");
    yaz(d.filePath(QStringLiteral("bozuk.csv")),
        "İcra Dosya No,Borçlu Adı Soyadı (Yanyana)\n1,A\n2,B\n\n3\n4,D\n");
    const Sonuc s = calistir(
        {"--sablon", sablon_, "--veri", d.filePath(QStringLiteral("bozuk.csv")), cikti, hedef});
    QCOMPARE(s.durum, 2);
    QVERIFY2(s.hata.contains(QStringLiteral("Veri dosyası okunamıyor: 3. kayıt (5. satır): 1 alan "
                                            "var, başlıkta 2 sütun var.")),
             qPrintable(s.hata));
    QVERIFY2(s.hata.contains(QStringLiteral("hiçbir dosya yazılmadı")), qPrintable(s.hata));
    QStringList beklenen{"bozuk.csv", "eski.pdf"};
    if (cikti == QLatin1String("--pdf"))
        beklenen.prepend(QStringLiteral("a.pdf"));
    QCOMPARE(QDir(d.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                      QDir::Name),
             beklenen);
    QFile eski(d.filePath(QStringLiteral("eski.pdf")));
    QVERIFY(eski.open(QIODevice::ReadOnly));
    QCOMPARE(eski.readAll(), QByteArray("eski"));
}

void TstDilekceBas::denetim_data() {
    QTest::addColumn<QByteArray>("veri");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QStringList>("satirlar");
    QTest::newRow("temiz") << QByteArray("22,30\n1,Ali\n") << 0
                           << QStringList{"1 kayıt denetlendi: sorun yok."};
    QTest::newRow("boş değer uyarıdır")
        << QByteArray("22,30\n1,Ali\n2,\n") << 1
        << QStringList{"2. kayıt (3. satır), uyarı: \"Borçlu Adı Soyadı (Yanyana)\" "
                       "parametresinin değeri boş (1. sayfa, \"Govde\" sahası).",
                       "2 kayıt denetlendi: 0 hata, 1 uyarı."};
    QTest::newRow("kesik basılacak metin hatadır")
        << ("22,30\n1,\"" + QByteArray("uzun ad ").repeated(60) + "\"\n") << 2
        << QStringList{"1. kayıt (2. satır), hata: \"Govde\" sahasının metni kesik basılırdı "
                       "(1. sayfa): metin kutuya sığmıyor: 4 satır kesilir. Kutu büyütülmeli ya "
                       "da saha \"Uzayabilir\" yapılmalı.",
                       "1 kayıt denetlendi: 1 hata, 0 uyarı."};
    QTest::newRow("değeri olmayan hatadır")
        << QByteArray("22\n1\n") << 2
        << QStringList{"1. kayıt (2. satır), hata: \"Borçlu Adı Soyadı (Yanyana)\" "
                       "parametresinin değeri yok (1. sayfa, \"Govde\" sahası).",
                       "1 kayıt denetlendi: 1 hata, 0 uyarı."};
    QTest::newRow("bozuk veri hatadır")
        << QByteArray("22,30\n1,Ali\n\"2,B\n") << 2
        << QStringList{"--veri %1: Veri dosyası okunamıyor: 2. kayıt (3. satır): tırnak "
                       "kapanmadan dosya bitti.",
                       "1 kayıt denetlendi: 0 hata, 0 uyarı."};
    QTest::newRow("kayıtsız veri hatadır") << QByteArray("22,30\n") << 2
                                           << QStringList{"0 kayıt denetlendi: veri dosyasında "
                                                          "kayıt yok."};
}

void TstDilekceBas::hazirSablonBorcluSayisi_data() {
    // The ready-made "Haciz Talebi" with 1, 3 and 30 debtors, each a name line and an
    // address line: 1, 1 and 2 pages, every debtor line printed, the letterhead on each.
    QTest::addColumn<int>("borclu");
    QTest::addColumn<int>("sayfa");
    QTest::newRow("1 borçlu") << 1 << 1;
    QTest::newRow("3 borçlu") << 3 << 1;
    QTest::newRow("30 borçlu") << 30 << 2;
}

void TstDilekceBas::hazirSablonBorcluSayisi() {
    QFETCH(int, borclu);
    QFETCH(int, sayfa);
    QTemporaryDir d;
    const std::unique_ptr<Rapor> r = hazirSablon(1);
    // The test's own font: nothing depends on the machine's.
    for (Sayfa& s : r->Sayfalar())
        for (Saha& saha : s.Sahalar())
            if (saha.SahaTipi() == SahaTipleri::Metin)
                saha.setFontName(testYaziTipi());
    const QString sablon = d.filePath(QStringLiteral("haciz.vyx"));
    SablonBicimi::dosyayaYaz(*r, sablon);
    QStringList borclular;
    for (int i = 1; i <= borclu; ++i)
        borclular << QStringLiteral("BRC%1 Yılmaz").arg(i) << QStringLiteral("ADR%1 Sokak No %1").arg(i);
    QJsonObject kayit{{"Antet", "ANTETBURO"},
                      {"Büro Adresi", "Kızılay Ankara"},
                      {"Büro Telefonu 1", "0312"},
                      {"Büro Faksı 1", "0313"},
                      {"İcra Müdürlüğü", "Ankara 5. İcra"},
                      {"İcra Dosya No", "2026/12"},
                      {"Alacaklı Adı", "Banka A.Ş."},
                      {"Alacaklı Adresi", "Levent İstanbul"},
                      {"Avukat Adı Soyadı", "Av. Deniz Kaya"},
                      {"Borçlu Adı Soyadı + Borçlu Adresi (Altalta, Adres Altta)",
                       borclular.join(QLatin1Char('\n'))}};
    yaz(d.filePath(QStringLiteral("dosya.json")),
        QJsonDocument(QJsonArray{kayit}).toJson());
    const QString pdf = d.filePath(QStringLiteral("haciz.pdf"));
    const Sonuc s = calistir({"--sablon", sablon, "--veri", d.filePath(QStringLiteral("dosya.json")),
                              "--pdf", pdf, "--defter-yok"});
    QVERIFY2(s.durum == 0, qPrintable(s.hata));
    QSet<QString> bulunan;
    QMap<int, int> antet;
    int enSonSayfa = 0;
    for (const PdfKelimesi& k : pdfKelimeleri(pdf)) {
        bulunan.insert(k.metin);
        enSonSayfa = qMax(enSonSayfa, k.sayfa);
        if (k.metin == QLatin1String("ANTETBURO"))
            ++antet[k.sayfa];
    }
    QCOMPARE(enSonSayfa, sayfa);
    QCOMPARE(antet.size(), sayfa);
    for (int i = 1; i <= borclu; ++i) {
        QVERIFY2(bulunan.contains(QStringLiteral("BRC%1").arg(i)), qPrintable(QString::number(i)));
        QVERIFY2(bulunan.contains(QStringLiteral("ADR%1").arg(i)), qPrintable(QString::number(i)));
    }
    // The body and the signature went along.
    QVERIFY(bulunan.contains(QStringLiteral("saygılarımızla")));
    QVERIFY(bulunan.contains(QStringLiteral("Vekili")));
}

void TstDilekceBas::kesikMetinReddedilir_data() {
    QTest::addColumn<QString>("cikti");
    QTest::newRow("pdf") << "--pdf";
    QTest::newRow("klasor") << "--klasor";
}

void TstDilekceBas::kesikMetinReddedilir() {
    // A record whose text would be printed cut off: refused, naming record, page and field
    // and the lines cut; nothing is written, the other records' petitions neither.
    QFETCH(QString, cikti);
    QTemporaryDir d;
    yaz(d.filePath(QStringLiteral("v.csv")),
        "22,30\n1,Ali\n2,\"" + QByteArray("uzun ad ").repeated(60) + "\"\n");
    const QString hedef = d.filePath(QStringLiteral("cikti"));
    const Sonuc s = calistir(
        {"--sablon", sablon_, "--veri", d.filePath(QStringLiteral("v.csv")), cikti, hedef});
    QCOMPARE(s.durum, 2);
    QVERIFY2(s.hata.contains(QStringLiteral("2. kayıt")) &&
                 s.hata.contains(QStringLiteral("\"Govde\" sahasının metni kesik basılırdı (1. "
                                                "sayfa): metin kutuya sığmıyor: 4 satır kesilir")),
             qPrintable(s.hata));
    QCOMPARE(QDir(d.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"v.csv"});
}

void TstDilekceBas::denetim() {
    QFETCH(QByteArray, veri);
    QFETCH(int, durum);
    QFETCH(QStringList, satirlar);
    const QString csv = yol(QStringLiteral("denetim.csv"));
    yaz(csv, veri);
    const Sonuc s = calistir({"--sablon", sablon_, "--veri", csv, "--denetle"});
    for (QString& satir : satirlar)
        satir.replace(QStringLiteral("%1"), csv);
    QCOMPARE(s.cikti.trimmed().split(QLatin1Char('\n')), satirlar);
    QCOMPARE(s.durum, durum);
}

void TstDilekceBas::denetimJson() {
    const QString jsonl = yol(QStringLiteral("denetim.jsonl"));
    yaz(jsonl,
        "{\"22\": \"1\", \"30\": \"Ali\"}\n{\"22\": \"2\"}\n{\"22\": \"3\", \"30\": \"\"}\n");
    const Sonuc s = calistir({"--sablon", sablon_, "--veri", jsonl, "--denetle", "--json"});
    QCOMPARE(s.durum, 2);
    QJsonParseError hata;
    const QJsonObject o = QJsonDocument::fromJson(s.cikti.toUtf8(), &hata).object();
    QVERIFY2(hata.error == QJsonParseError::NoError, qPrintable(s.cikti));
    QCOMPARE(o.value("kayitSayisi").toInt(), 3);
    QCOMPARE(o.value("hataSayisi").toInt(), 1);
    QCOMPARE(o.value("uyariSayisi").toInt(), 1);
    QCOMPARE(o.value("durum").toString(), QStringLiteral("hata"));
    QVERIFY(o.value("veriHatasi").isNull());
    const QJsonArray b = o.value("bulgular").toArray();
    QCOMPARE(b.size(), 2);
    const QJsonObject ilk = b.at(0).toObject();
    QCOMPARE(ilk.value("kayit").toInt(), 2);
    QCOMPARE(ilk.value("satir").toInt(), 2);
    QCOMPARE(ilk.value("tur").toString(), QStringLiteral("deger-yok"));
    QCOMPARE(ilk.value("parametre").toString(), QStringLiteral("Borçlu Adı Soyadı (Yanyana)"));
    QCOMPARE(ilk.value("saha").toString(), QStringLiteral("Govde"));
    QCOMPARE(b.at(1).toObject().value("tur").toString(), QStringLiteral("bos-deger"));

    // Data that cannot be read from its first line is the data's error, not the run's.
    yaz(yol(QStringLiteral("iki.csv")), "22,22\n1,2\n");
    const Sonuc v =
        calistir({"--sablon", sablon_, "--veri", yol("iki.csv"), "--denetle", "--json"});
    QCOMPARE(v.durum, 2);
    const QJsonObject vo = QJsonDocument::fromJson(v.cikti.toUtf8(), &hata).object();
    QVERIFY2(vo.value("veriHatasi").toString().contains(QStringLiteral("\"22\" sütunu iki kez")),
             qPrintable(v.cikti));
    QVERIFY(vo.value("hata").isNull());

    // A check that cannot be made, and one whose options are wrong, still answer with
    // exactly one JSON document.
    const QList<QStringList> bozuklar{
        {"--sablon", yol("yok.vyx"), "--veri", jsonl, "--denetle", "--json"},
        {"--sablon", sablon_, "--veri", jsonl, "--denetle", "--json", "--bicim", "xls"}};
    for (const QStringList& arg : bozuklar) {
        const Sonuc t = calistir(arg);
        QCOMPARE(t.durum, 2);
        const QJsonObject h = QJsonDocument::fromJson(t.cikti.toUtf8(), &hata).object();
        QVERIFY2(hata.error == QJsonParseError::NoError, qPrintable(t.cikti));
        QCOMPARE(h.value("durum").toString(), QStringLiteral("hata"));
        QCOMPARE(h.value("bulgular").toArray(), QJsonArray());
        QVERIFY2(!h.value("hata").toString().isEmpty(), qPrintable(t.cikti));
    }
}

void TstDilekceBas::kullanim_data() {
    QTest::addColumn<QStringList>("argumanlar");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QString>("ileti");
    QTest::newRow("yardım") << QStringList{"--help"} << 0 << "Kullanım: dilekce-bas";
    QTest::newRow("sürüm") << QStringList{"--version"} << 0 << "dilekce-bas ";
    QTest::newRow("boş") << QStringList{} << 2 << "şablon ya --sablon ile ya --kod ile verilmeli";
    QTest::newRow("çıktısız") << QStringList{"--sablon", "a.vyx", "--veri", "v.csv"} << 2
                              << "bir çıktı verilmeli";
    QTest::newRow("bilinmeyen") << QStringList{"--renk"} << 2 << "bilinmeyen seçenek: renk";
    QTest::newRow("bozuk biçim") << QStringList{"--sablon", "a.vyx", "--veri",   "v",
                                                "--bicim",  "xls",   "--denetle"}
                                 << 2 << "--bicim csv, json ya da jsonl olmalı, \"xls\" değil";
    QTest::newRow("şablon yok") << QStringList{"--sablon", "yok.vyx", "--veri", "v", "--denetle"}
                                << 2 << "yok.vyx";
    QTest::newRow("yazıcı yok") << QStringList{"--yazici", "Olmayan Yazıcı"} << 2
                                << "--yazici Olmayan Yazıcı: Yazıcı hatası: \"Olmayan Yazıcı\" "
                                   "yazıcısı bulunamadı";
    QTest::newRow("değeri eksik") << QStringList{"--sablon", "a.vyx", "--veri", "v", "--pdf"} << 2
                                  << "--pdf seçeneğinin değeri eksik";
    QTest::newRow("değer yerine seçenek")
        << QStringList{"--sablon", "a.vyx", "--veri", "v", "--denetle", "--ad", "--json"} << 2
        << "--ad seçeneğinin değeri eksik: \"--json\" bir seçenek";
    QTest::newRow("--pdf --json") << QStringList{"--sablon", "a.vyx", "--veri",
                                                 "v",        "--pdf", "--json"}
                                  << 2 << "--pdf seçeneğinin değeri eksik: \"--json\" bir seçenek";
    QTest::newRow("değer almayan seçeneğe değer")
        << QStringList{"--sablon", "a.vyx", "--veri", "v", "--denetle=evet"} << 2
        << "--denetle seçeneği bir değer almaz";
    QTest::newRow("--is --pdf ile")
        << QStringList{"--sablon", "a.vyx", "--veri", "v", "--pdf", "a.pdf", "--is", "2"} << 2
        << "--is yalnızca --klasor ile kullanılır";
    QTest::newRow("veri dosyası yok")
        << QStringList{"--yazdir-yok", "--denetle"} << 2
        << "--veri /yok/kayitlar.csv: Dosya bulunamadı: /yok/kayitlar.csv: böyle bir dosya ya da "
           "klasör yok";
}

void TstDilekceBas::kullanim() {
    QFETCH(QStringList, argumanlar);
    QFETCH(int, durum);
    QFETCH(QString, ileti);
    if (argumanlar.startsWith(QStringLiteral("--yazici")))
        argumanlar = QStringList{"--sablon", sablon_, "--veri", yol("uc.csv")} + argumanlar;
    if (argumanlar.startsWith(QStringLiteral("--yazdir-yok")))
        argumanlar =
            QStringList{"--sablon", sablon_, "--veri", "/yok/kayitlar.csv"} + argumanlar.mid(1);
    const Sonuc s = calistir(argumanlar);
    QCOMPARE(s.durum, durum);
    QVERIFY2((s.cikti + s.hata).contains(ileti), qPrintable(s.cikti + s.hata));
}

void TstDilekceBas::kesmeYarimDosyaBirakmaz_data() {
    QTest::addColumn<int>("sinyal");
    QTest::newRow("Ctrl+C") << int(SIGINT);
    QTest::newRow("öldürülmüş") << int(SIGKILL);
}

void TstDilekceBas::kesmeYarimDosyaBirakmaz() {
    // Ctrl+C in the middle of a long run: exit status 130 and no file, not even a half one.
    // A run killed outright leaves its hidden staging folder: the next run in that folder
    // removes it before anything else.
    QFETCH(int, sinyal);
    QTemporaryDir d;
    QByteArray veri("22,30\n");
    for (int i = 1; i <= 3000; ++i)
        veri += QByteArray::number(i) + ",Borçlu " + QByteArray::number(i) + '\n';
    yaz(d.filePath(QStringLiteral("cok.csv")), veri);
    const QString cikti = d.filePath(QStringLiteral("cikti"));
    QProcess p;
    p.setProcessEnvironment(aracOrtami());
    p.start(QStringLiteral(DILEKCE_BAS),
            {"--sablon", sablon_, "--veri", d.filePath(QStringLiteral("cok.csv")), "--klasor",
             cikti, "--is", "2"});
    QVERIFY(p.waitForStarted());
    // Once the first petitions are on disk (in the hidden folder), it is interrupted.
    const auto yazilan = [&] {
        int n = 0;
        for (QDirIterator it(cikti, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext(); it.next())
            ++n;
        return n;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(yazilan() > 5,
                              qPrintable(QString::fromUtf8(p.readAllStandardError())), 60000);
    ::kill(pid_t(p.processId()), sinyal);
    QVERIFY(p.waitForFinished(60000));
    if (sinyal == SIGINT) {
        QCOMPARE(p.exitCode(), 130);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("kesildi")));
        QCOMPARE(QDir(cikti).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{});
        return;
    }
    QCOMPARE(p.exitStatus(), QProcess::CrashExit);
    QCOMPARE(gizliler(cikti).size(), 1);
    yaz(d.filePath(QStringLiteral("az.csv")), "22,30\n1,A\n");
    const Sonuc s = calistir(
        {"--sablon", sablon_, "--veri", d.filePath(QStringLiteral("az.csv")), "--klasor", cikti});
    QCOMPARE(s.durum, 0);
    QVERIFY2(s.hata.contains(QStringLiteral("yarıda kalmış bir çalıştırmanın hazırlık klasörü "
                                            "silindi")),
             qPrintable(s.hata));
    QCOMPARE(QDir(cikti).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"dilekce-1.pdf"});
}

void TstDilekceBas::standartGirdidenVeri() {
    // "--veri -": the records come through the standard input (a pipe here), slowly.
    const QString pdf = yol(QStringLiteral("girdi.pdf"));
    QProcess p;
    p.setProcessEnvironment(aracOrtami());
    p.start(QStringLiteral(DILEKCE_BAS), {"--sablon", sablon_, "--veri", "-", "--bicim", "csv",
                                          "--pdf", pdf, "--defter-yok"});
    QVERIFY(p.waitForStarted());
    p.write("İcra Dosya No;Borçlu Adı Soyadı (Yanyana)\r\n2026/1;Ali Kaya\r\n");
    QTest::qWait(300);
    p.write("2026/2;Ayşe Öz\r\n");
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(pdfMetni(pdf), (QStringList{"Dosya 2026/1 borçlusu Ali Kaya hakkında",
                                         "Dosya 2026/2 borçlusu Ayşe Öz hakkında"}));
}

void TstDilekceBas::borudaBeklerkenKesilir_data() {
    QTest::addColumn<int>("sinyal");
    QTest::addColumn<bool>("yazanVar"); // a writer holds the FIFO open but writes nothing
    QTest::newRow("açılırken SIGTERM") << int(SIGTERM) << false;
    QTest::newRow("açılırken Ctrl+C") << int(SIGINT) << false;
    QTest::newRow("okurken SIGTERM") << int(SIGTERM) << true;
    QTest::newRow("okurken Ctrl+C") << int(SIGINT) << true;
}

void TstDilekceBas::borudaBeklerkenKesilir() {
    // Data from a FIFO nobody writes: the run waits (opening, or reading once a writer is
    // there), and a stop request ends it within a second, with nothing written.
    QFETCH(int, sinyal);
    QFETCH(bool, yazanVar);
    QTemporaryDir d;
    const QString boru = d.filePath(QStringLiteral("veri.csv"));
    QVERIFY(::mkfifo(QFile::encodeName(boru).constData(), 0600) == 0);
    const int yazan = yazanVar ? ::open(QFile::encodeName(boru).constData(), O_RDWR) : -1;
    const QString pdf = d.filePath(QStringLiteral("cikti.pdf"));
    QProcess p;
    p.setProcessEnvironment(aracOrtami());
    p.start(QStringLiteral(DILEKCE_BAS), {"--sablon", sablon_, "--veri", boru, "--pdf", pdf});
    QVERIFY(p.waitForStarted());
    QTest::qWait(1500); // long enough to be waiting on the FIFO
    QCOMPARE(p.state(), QProcess::Running);
    QElapsedTimer sure;
    sure.start();
    ::kill(pid_t(p.processId()), sinyal);
    const bool bitti = p.waitForFinished(1000);
    const qint64 gecen = sure.elapsed();
    if (!bitti) {
        p.kill();
        p.waitForFinished();
    }
    if (yazan >= 0)
        ::close(yazan);
    QVERIFY2(bitti, "still waiting a second after the stop request");
    QVERIFY2(gecen < 1000, qPrintable(QString::number(gecen)));
    QCOMPARE(p.exitCode(), 130);
    QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("kesildi")));
    QVERIFY(!QFileInfo::exists(pdf));
}

void TstDilekceBas::ilerlemeYalnizUcbirimde() {
    // On a terminal (script gives the tool one) the progress line shows; piped, nothing.
    QTemporaryDir d;
    QByteArray veri("22,30\n");
    for (int i = 1; i <= 600; ++i)
        veri += QByteArray::number(i) + ",B\n";
    yaz(d.filePath(QStringLiteral("v.csv")), veri);
    const QStringList arg{"--sablon", sablon_,
                          "--veri",   d.filePath(QStringLiteral("v.csv")),
                          "--pdf",    d.filePath(QStringLiteral("a.pdf"))};
    QStringList tirnakli;
    for (const QString& a : QStringList{QStringLiteral(DILEKCE_BAS)} + arg)
        tirnakli << QLatin1Char('\'') + a + QLatin1Char('\'');
    QProcess p;
    p.setProcessEnvironment(aracOrtami());
    p.start(QStringLiteral("script"), {"-qec", tirnakli.join(QLatin1Char(' ')), "/dev/null"});
    QVERIFY(p.waitForFinished(120000));
    const QString ucbirim = QString::fromUtf8(p.readAllStandardOutput());
    QCOMPARE(p.exitCode(), 0);
    QVERIFY2(ucbirim.contains(QRegularExpression(QStringLiteral(
                 "\\r\\[[#.]{24}\\] %\\d+  \\d+ kayıt  \\d+ kayıt/sn  kalan \\d+:\\d\\d"))),
             qPrintable(ucbirim));
    const Sonuc borulu = calistir(arg);
    QCOMPARE(borulu.durum, 0);
    QVERIFY2(!borulu.hata.contains(QStringLiteral("kayıt/sn")), qPrintable(borulu.hata));
}

void TstDilekceBas::veritabanindanKodla() {
    // The ready-made "Haciz Talebi" by its code from the SQLite database of a record.
    TestOrtami o;
    const QString vt = o.sqliteAyari();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("h"));
        db.setDatabaseName(vt);
        QVERIFY(db.open());
        hazirSablonlariEkle(db);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("h"));
    // The data gives four of its values: the petitions would have gaps, so none is made.
    yaz(o.yol(QStringLiteral("h.json")),
        "[{\"İcra Müdürlüğü\": \"Ankara 5. İcra\", \"22\": \"2026/99 Esas\", \"Alacaklı Adı\": "
        "\"Banka A.Ş.\", \"Günün Tarihi\": \"01.02.2027\"}]");
    const QString pdf = o.yol(QStringLiteral("h.pdf"));
    const QStringList arg{"--kod",  "1",
                          "--ayar", o.windir() + QStringLiteral("/winh.stp"),
                          "--veri", o.yol(QStringLiteral("h.json")),
                          "--pdf",  pdf};
    const Sonuc eksik = calistir(arg);
    QCOMPARE(eksik.durum, 2);
    QVERIFY2(eksik.hata.contains(QStringLiteral("Dilekçe eksik kalır: 1. kayıt (1. satır): "
                                                "\"Antet\" parametresinin değeri yok")),
             qPrintable(eksik.hata));
    QVERIFY(!QFile::exists(pdf));
    // Values left empty on purpose are warnings only.
    yaz(o.yol(QStringLiteral("h.json")),
        "[{\"İcra Müdürlüğü\": \"Ankara 5. İcra\", \"22\": \"2026/99 Esas\", \"Alacaklı Adı\": "
        "\"Banka A.Ş.\", \"Günün Tarihi\": \"01.02.2027\", \"Antet\": \"\", \"Büro Adresi\": \"\", "
        "\"Büro Telefonu 1\": \"\", \"Büro Faksı 1\": \"\", \"Alacaklı Adresi\": \"\", "
        "\"Avukat Adı Soyadı\": \"Av. Deniz Arslan\", "
        "\"Borçlu Adı Soyadı + Borçlu Adresi (Altalta, Adres Altta)\": \"Ali Kaya\"}]");
    const Sonuc s = calistir(arg);
    QVERIFY2(s.durum == 0, qPrintable(s.hata));
    const QString metin = pdfMetni(pdf).join(QLatin1Char(' '));
    for (const char* parca : {"Ankara 5. İcra MÜDÜRLÜĞÜ'NE", "Dosya No: 2026/99 Esas", "Banka A.Ş.",
                              "01.02.2027", "Ali Kaya"})
        QVERIFY2(metin.contains(QString::fromUtf8(parca)), qPrintable(metin));
    QVERIFY2(s.hata.contains(QStringLiteral("uyarı: 1 kayıtta")), qPrintable(s.hata));
}

void TstDilekceBas::veriTablosu_data() {
    // Data as offices have it, through the real tool: read exactly, or refused with
    // nothing written. `beklenen`: the PDF's text, or what the messages must hold.
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QByteArray>("veri");
    QTest::addColumn<QString>("cikti"); // --pdf or --denetle
    QTest::addColumn<int>("durum");
    QTest::addColumn<QStringList>("beklenen");
    const QByteArray adli = "İcra Dosya No;Borçlu Adı Soyadı (Yanyana)\n2026/1;Şükrü\n"
                            "2026/2;\xDE\xFCkr\xFC\n";
    const QByteArray kimlikli = "22;30\n2026/1;Şükrü\n2026/2;\xDE\xFCkr\xFC\n";
    const QString bozuk = QStringLiteral("Veri dosyası okunamıyor: 2. kayıt (3. satır), %1. "
                                         "bayt: UTF-8 olarak okunamayan bir bayt (0xDE) var");
    for (const QString& cikti : {QStringLiteral("--pdf"), QStringLiteral("--denetle")}) {
        QTest::addRow("bozuk UTF-8, adlı başlık %s", qPrintable(cikti))
            << "v.csv" << adli << cikti << 2 << QStringList{bozuk.arg(70)};
        QTest::addRow("bozuk UTF-8, kimlikli başlık %s", qPrintable(cikti))
            << "v.csv" << kimlikli << cikti << 2 << QStringList{bozuk.arg(30)};
    }
    const QString tablo =
        QStringLiteral("İcra Dosya No\tBorçlu Adı Soyadı (Yanyana)\r\n2026/7\tIşıl Öğüt\r\n");
    QTest::newRow("UTF-16LE, sekmeli") << "v.txt" << utf16(tablo, false) << "--pdf" << 0
                                       << QStringList{"Dosya 2026/7 borçlusu Işıl Öğüt hakkında"};
    QTest::newRow("UTF-16BE, sekmeli") << "v.txt" << utf16(tablo, true) << "--pdf" << 0
                                       << QStringList{"Dosya 2026/7 borçlusu Işıl Öğüt hakkında"};
    QTest::newRow("windows-1254") << "v.csv"
                                  << Cp1254::encode(
                                         QStringLiteral("22;30\n2026/8;Ağırşık İğneci\n"))
                                  << "--pdf" << 0
                                  << QStringList{"Dosya 2026/8 borçlusu Ağırşık İğneci hakkında"};
    QTest::newRow("Türkçe büyük harfli başlık")
        << "v.csv" << QByteArray("İCRA DOSYA NO;BORÇLU ADI SOYADI (YANYANA)\n2026/9;Ali\n")
        << "--pdf" << 0 << QStringList{"Dosya 2026/9 borçlusu Ali hakkında"};
    QTest::newRow("bilinmeyen sütun, basım")
        << "v.csv" << QByteArray("22;30;Borclu Adi\n1;Ali;x\n2;Veli;y\n") << "--pdf" << 0
        << QStringList{"uyarı: --veri %1: 1. kayıt (2. satır): \"Borclu Adi\" sütunu şablonun "
                       "hiçbir parametresine karşılık gelmiyor, kullanılmıyor."};
    QTest::newRow("bilinmeyen sütun, denetim")
        << "v.csv" << QByteArray("22;30;Borclu Adi\n1;Ali;x\n2;Veli;y\n") << "--denetle" << 1
        << QStringList{"1. kayıt (2. satır), uyarı: \"Borclu Adi\" sütunu şablonun hiçbir "
                       "parametresine karşılık gelmiyor, kullanılmıyor.",
                       "2 kayıt denetlendi: 0 hata, 1 uyarı."};
    QTest::newRow("JSON sayılar yazıldığı gibi")
        << "v.jsonl" << QByteArray("{\"22\": 123456789012345678, \"30\": 1500.50}\n") << "--pdf"
        << 0 << QStringList{"Dosya 123456789012345678 borçlusu 1500.50 hakkında"};
    QTest::newRow("JSON doğru/yanlış")
        << "v.json" << QByteArray("[{\"22\": \"1\", \"30\": false}]") << "--pdf" << 2
        << QStringList{"1. kayıt (1. satır): \"30\" değeri true/false"};
    QTest::newRow("JSON Lines, .json adıyla")
        << "v.json" << QByteArray("{\"22\": \"1\"}\n{\"22\": \"2\"}\n") << "--pdf" << 2
        << QStringList{".jsonl adıyla ya da --bicim jsonl ile okunur"};
}

void TstDilekceBas::veriTablosu() {
    QFETCH(QString, ad);
    QFETCH(QByteArray, veri);
    QFETCH(QString, cikti);
    QFETCH(int, durum);
    QFETCH(QStringList, beklenen);
    QTemporaryDir d;
    const QString dosya = d.filePath(ad), pdf = d.filePath(QStringLiteral("c.pdf"));
    yaz(dosya, veri);
    QStringList arg{"--sablon", sablon_, "--veri", dosya, cikti};
    if (cikti == QLatin1String("--pdf"))
        arg << pdf;
    const Sonuc s = calistir(arg);
    QCOMPARE(s.durum, durum);
    if (cikti == QLatin1String("--pdf") && durum == 0 && !beklenen.first().startsWith("uyarı")) {
        QCOMPARE(pdfMetni(pdf), beklenen);
        return;
    }
    const QString mesajlar = s.cikti + s.hata;
    for (QString b : beklenen)
        QVERIFY2(mesajlar.contains(b.replace(QStringLiteral("%1"), dosya)), qPrintable(mesajlar));
    if (durum == 2) {
        QVERIFY2(mesajlar.contains(QStringLiteral("--veri ") + dosya), qPrintable(mesajlar));
        QCOMPARE(QDir(d.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{ad});
    }
}

void TstDilekceBas::ciktiGirdiOlamaz_data() {
    QTest::addColumn<QString>("hedef"); // what --pdf names
    QTest::addColumn<QString>("neden");
    QTest::newRow("veri dosyası") << "v.csv"
                                  << "veri dosyası";
    QTest::newRow("şablon") << "s.vyx"
                            << "şablon dosyası";
    QTest::newRow("veriye bağ") << "veri-bagi"
                                << "veri dosyası";
    QTest::newRow("şablona bağ") << "sablon-bagi"
                                 << "şablon dosyası";
    QTest::newRow("veriye başka yol") << "veri-yolu"
                                      << "veri dosyası";
    QTest::newRow("FIFO") << "fifo"
                          << "bir FIFO";
    QTest::newRow("/dev/null") << "/dev/null"
                               << "bir aygıt dosyası";
    QTest::newRow("klasör") << "klasor"
                            << "bir klasör";
}

void TstDilekceBas::ciktiGirdiOlamaz() {
    // An output never replaces what the run reads, nor anything that is not a file.
    QFETCH(QString, hedef);
    QFETCH(QString, neden);
    QTemporaryDir d;
    const QString veri = d.filePath(QStringLiteral("v.csv"));
    const QString sablon = d.filePath(QStringLiteral("s.vyx"));
    yaz(veri, "22,30\n1,Ali\n");
    QVERIFY(QFile::copy(sablon_, sablon));
    QFile::link(veri, d.filePath(QStringLiteral("veri-bagi")));
    QFile::link(sablon, d.filePath(QStringLiteral("sablon-bagi")));
    QVERIFY(QDir().mkdir(d.filePath(QStringLiteral("klasor"))));
    QVERIFY(::mkfifo(QFile::encodeName(d.filePath(QStringLiteral("fifo"))).constData(), 0600) == 0);
    const QMap<QString, QByteArray> once = klasorGorunumu(d.path());
    const QString yol = hedef == QLatin1String("veri-yolu")
                            ? d.filePath(QStringLiteral("klasor/../v.csv"))
                        : hedef.startsWith(QLatin1Char('/')) ? hedef
                                                             : d.filePath(hedef);
    const Sonuc s = calistir({"--sablon", sablon, "--veri", veri, "--pdf", yol});
    QCOMPARE(s.durum, 2);
    QVERIFY2(s.hata.contains(QStringLiteral("--pdf ") + yol) && s.hata.contains(neden),
             qPrintable(s.hata));
    QCOMPARE(klasorGorunumu(d.path()), once);
    QVERIFY(QFileInfo(d.filePath(QStringLiteral("veri-bagi"))).isSymLink());
}

void TstDilekceBas::klasorHepsiYaDaHicbiri() {
    // A folder holding the second record's name: refused before anything is rendered, and
    // the folder is byte for byte as it was (the first record's older file too).
    QTemporaryDir d;
    const QString klasor = d.filePath(QStringLiteral("dilekceler"));
    yaz(d.filePath(QStringLiteral("v.csv")), "22,30\n1,Ali\n2,Veli\n3,Ayşe\n");
    QVERIFY(QDir().mkpath(klasor + QStringLiteral("/dilekce-2.pdf")));
    yaz(klasor + QStringLiteral("/dilekce-1.pdf"), "eski dilekçe");
    yaz(klasor + QStringLiteral("/dilekce-2.pdf/not.txt"), "klasörün içi");
    const QMap<QString, QByteArray> once = klasorGorunumu(klasor);
    const Sonuc s = calistir(
        {"--sablon", sablon_, "--veri", d.filePath(QStringLiteral("v.csv")), "--klasor", klasor});
    QCOMPARE(s.durum, 2);
    QVERIFY2(s.hata.contains(QStringLiteral("--klasor %1: 2. kayıt (3. satır): ").arg(klasor)) &&
                 s.hata.contains(QStringLiteral("bir klasör")),
             qPrintable(s.hata));
    QCOMPARE(klasorGorunumu(klasor), once);

    // Without the folder in the way the older file is replaced.
    QVERIFY(QDir(klasor + QStringLiteral("/dilekce-2.pdf")).removeRecursively());
    const Sonuc t = calistir(
        {"--sablon", sablon_, "--veri", d.filePath(QStringLiteral("v.csv")), "--klasor", klasor});
    QVERIFY2(t.durum == 0, qPrintable(t.hata));
    QCOMPARE(QDir(klasor).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"dilekce-1.pdf", "dilekce-2.pdf", "dilekce-3.pdf"}));
    QCOMPARE(pdfMetni(klasor + QStringLiteral("/dilekce-1.pdf")),
             QStringList{"Dosya 1 borçlusu Ali hakkında"});

    // A record without a value for a token: refused before anything is rendered.
    yaz(d.filePath(QStringLiteral("eksik.csv")), "22\n1\n2\n");
    const QMap<QString, QByteArray> sonra = klasorGorunumu(klasor);
    const Sonuc e = calistir({"--sablon", sablon_, "--veri",
                              d.filePath(QStringLiteral("eksik.csv")), "--klasor", klasor});
    QCOMPARE(e.durum, 2);
    QVERIFY2(e.hata.contains(QStringLiteral("Dilekçe eksik kalır: 1. kayıt (2. satır)")),
             qPrintable(e.hata));
    QCOMPARE(klasorGorunumu(klasor), sonra);

    // A refused run into a folder that is not there yet does not make it.
    const QString yeni = d.filePath(QStringLiteral("yeni/alt"));
    yaz(d.filePath(QStringLiteral("ayni.csv")), "22,30\n1,Ali\n1,Veli\n");
    const Sonuc u = calistir({"--sablon", sablon_, "--veri", d.filePath(QStringLiteral("ayni.csv")),
                              "--klasor", yeni, "--ad", "{22}"});
    QCOMPARE(u.durum, 2);
    QVERIFY(!QFileInfo::exists(d.filePath(QStringLiteral("yeni"))));
}

void TstDilekceBas::uzunAdKisaltilir() {
    // 200 Turkish letters are 400 bytes, beyond the 255 a name may have: the name is cut
    // and keeps the record's number; the petition is whole.
    QTemporaryDir d;
    const QString uzun = QStringLiteral("Şükrü Çağlar Öğütçü ").repeated(10);
    yaz(d.filePath(QStringLiteral("v.csv")), ("22;30\n1;" + uzun + "\n2;Ali\n").toUtf8());
    const QString klasor = d.filePath(QStringLiteral("k"));
    const Sonuc s = calistir({"--sablon", sablon_, "--veri", d.filePath(QStringLiteral("v.csv")),
                              "--klasor", klasor, "--ad", "{30}"});
    QVERIFY2(s.durum == 0, qPrintable(s.hata));
    QVERIFY2(s.hata.contains(QStringLiteral("1. kayıt (2. satır): \"%1.pdf\" adı dosya "
                                            "sisteminin sınırından uzun")
                                 .arg(uzun.trimmed())),
             qPrintable(s.hata));
    const QStringList adlar = QDir(klasor).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QCOMPARE(adlar.size(), 2);
    QCOMPARE(adlar.first(), QStringLiteral("Ali.pdf"));
    QVERIFY(adlar.last().startsWith(QStringLiteral("Şükrü Çağlar Öğütçü")));
    QVERIFY(adlar.last().endsWith(QStringLiteral("~1.pdf")));
    QVERIFY(adlar.last().toUtf8().size() <= 255);
    QCOMPARE(pdfMetni(QDir(klasor).filePath(adlar.last())).join(' ').simplified(),
             QStringLiteral("Dosya 1 borçlusu %1 hakkında").arg(uzun.simplified()));
}

void TstDilekceBas::bilinmeyenAdAnahtari() {
    // "Icra" with a dotless I names nothing: refused before anything is written, with the
    // column that was meant.
    QTemporaryDir d;
    yaz(d.filePath(QStringLiteral("v.csv")), "İcra Dosya No;30\n1;Ali\n");
    const QString klasor = d.filePath(QStringLiteral("k"));
    const Sonuc s = calistir({"--sablon", sablon_, "--veri", d.filePath(QStringLiteral("v.csv")),
                              "--klasor", klasor, "--ad", "{Icra Dosya No}-{#}"});
    QCOMPARE(s.durum, 2);
    QVERIFY2(
        s.hata.contains(QStringLiteral("--ad \"{Icra Dosya No}-{#}\": \"Icra Dosya No\" ne bir "
                                       "sütun ne de şablonun bir parametresi ya da kimliği; "
                                       "en yakın sütun: \"İcra Dosya No\"")),
        qPrintable(s.hata));
    QVERIFY(!QFileInfo::exists(klasor));
}

void TstDilekceBas::paralelAyniDosyalar() {
    // One thread or three: the same names and the same bytes (the creation date aside).
    QTemporaryDir d;
    QByteArray veri("22,30\n");
    for (int i = 1; i <= 12; ++i)
        veri += "2026/" + QByteArray::number(i) + ",Borçlu " + QByteArray::number(i) + '\n';
    yaz(d.filePath(QStringLiteral("v.csv")), veri);
    const auto calis = [&](const QString& is) {
        const QString k = d.filePath(is);
        const Sonuc s =
            calistir({"--sablon", sablon_, "--veri", d.filePath(QStringLiteral("v.csv")),
                      "--klasor", k, "--is", is, "--ad", "{22}"});
        QMap<QString, QByteArray> g = klasorGorunumu(k);
        for (QByteArray& b : g)
            b = QString::fromLatin1(b)
                    .remove(QRegularExpression(QStringLiteral("/CreationDate \\([^)]*\\)")))
                    .toLatin1();
        return std::make_pair(s.durum, g);
    };
    const auto [bir, birinci] = calis(QStringLiteral("1"));
    const auto [uc, ucuncu] = calis(QStringLiteral("3"));
    QCOMPARE(bir, 0);
    QCOMPARE(uc, 0);
    QCOMPARE(birinci.size(), 12);
    QCOMPARE(birinci.firstKey(), QStringLiteral("2026_1.pdf"));
    QVERIFY(birinci == ucuncu);
}

void TstDilekceBas::defterYazilir() {
    const qsizetype once = sqliteDefteri(vt_).satirlar.size();
    const QString pdf = yol(QStringLiteral("defter.pdf"));
    const Sonuc s = calistir({"--sablon", sablon_, "--veri", yol("uc.csv"), "--pdf", pdf});
    QVERIFY2(s.durum == 0, qPrintable(s.hata));
    Defter d = sqliteDefteri(vt_);
    QVERIFY2(d.denetim.saglam, qPrintable(d.denetim.neden));
    QCOMPARE(d.satirlar.size(), once + 3);
    // Confirmed once the file was in place.
    QVERIFY(d.denetim.askidakiler.isEmpty());
    // The head the run left, for noting.
    QVERIFY2(s.hata.contains(QStringLiteral("Dilekçe Defteri başı: %1 satır. Baş: %2")
                                 .arg(d.denetim.sayi)
                                 .arg(d.denetim.bas)),
             qPrintable(s.hata));
    const QStringList anahtarlar{"2026/1", "2026/2", "2026/3"};
    const QStringList borclular{"Ali Kaya", "Ayşe Öz", "Şükrü Çağlar"};
    for (int i = 0; i < 3; ++i) {
        const DilekceDefteri::Satir& r = d.satirlar[once + i];
        QCOMPARE(r.kayitAnahtari, anahtarlar[i]);
        QCOMPARE(r.cikti, QFileInfo(pdf).absoluteFilePath());
        QCOMPARE(r.pdfOzeti, sha256(pdf));
        QCOMPARE(r.sablonOzeti, sha256(sablon_));
        QCOMPARE(r.sablonAdi, QStringLiteral("Deneme"));
        QCOMPARE(r.sayfaSayisi, 1);
        QCOMPARE(r.tur, QStringLiteral("dilekce"));
        QVERIFY(!r.kullanici.isEmpty() && !r.makine.isEmpty());
        QCOMPARE(DilekceDefteri::degerleriAc(r.degerler),
                 (QList<QPair<QString, QString>>{{"İcra Dosya No", anahtarlar[i]},
                                                 {"Borçlu Adı Soyadı (Yanyana)", borclular[i]}}));
    }

    // One file per record: each row names its file and that file's digest.
    const QString klasor = yol(QStringLiteral("defter-klasor"));
    const Sonuc k =
        calistir({"--sablon", sablon_, "--veri", yol("uc.csv"), "--klasor", klasor, "--ad", "{#}"});
    QVERIFY2(k.durum == 0, qPrintable(k.hata));
    d = sqliteDefteri(vt_);
    QCOMPARE(d.satirlar.size(), once + 6);
    QVERIFY(d.denetim.askidakiler.isEmpty());
    for (int i = 0; i < 3; ++i) {
        const DilekceDefteri::Satir& r = d.satirlar[once + 3 + i];
        const QString dosya = QDir(klasor).absoluteFilePath(QStringLiteral("%1.pdf").arg(i + 1));
        QCOMPARE(r.cikti, dosya);
        QCOMPARE(r.pdfOzeti, sha256(dosya));
        QCOMPARE(r.kayitAnahtari, anahtarlar[i]);
    }

    // Left out on request: the petitions go out, the register stays as it was.
    const Sonuc y =
        calistir({"--sablon", sablon_, "--veri", yol("uc.csv"), "--pdf", pdf, "--defter-yok"});
    QVERIFY2(y.durum == 0, qPrintable(y.hata));
    QCOMPARE(sqliteDefteri(vt_).satirlar.size(), once + 6);
}

void TstDilekceBas::defterYazilamazsaCiktiYok_data() {
    QTest::addColumn<QStringList>("cikti");
    QTest::addColumn<QString>("yol");
    QTest::newRow("pdf") << QStringList{"--pdf", yol("yazilamaz.pdf")} << yol("yazilamaz.pdf");
    QTest::newRow("klasor") << QStringList{"--klasor", yol("yazilamaz")} << yol("yazilamaz");
}

void TstDilekceBas::defterYazilamazsaCiktiYok() {
    QFETCH(QStringList, cikti);
    QFETCH(QString, yol);
    const qsizetype once = sqliteDefteri(vt_).satirlar.size();
    // The register refuses new rows (as a database the account may no longer write to).
    sqliteCalistir(vt_, QStringLiteral("CREATE TRIGGER kapali BEFORE INSERT ON tbldilekce_defter "
                                       "BEGIN SELECT RAISE(ABORT, 'defter kapalı'); END"));
    const Sonuc s =
        calistir(QStringList{"--sablon", sablon_, "--veri", this->yol("uc.csv")} + cikti);
    sqliteCalistir(vt_, QStringLiteral("DROP TRIGGER kapali"));
    QCOMPARE(s.durum, 2);
    QVERIFY2(s.hata.contains(QStringLiteral("Dilekçe Defteri'ne yazılamıyor")) &&
                 s.hata.contains(QStringLiteral("defter kapalı")),
             qPrintable(s.hata));
    QVERIFY2(!QFileInfo::exists(yol), qPrintable(yol));
    QCOMPARE(sqliteDefteri(vt_).satirlar.size(), once);
}

void TstDilekceBas::defterZorunlu() {
    // Run here, in this process: the administrator's file is read from its own path, which
    // only a test in its own process can move. The settings folders the environment moves
    // do not move it, and the register it names takes the rows whatever record the run is
    // given.
    const QString ini = yol(QStringLiteral("ayar/sistem/ulvDinamikRapor_VAV/baglanti.ini"));
    BaglantiAyarlari::sistemDosyasiniTestIcinDegistir(ini);
    QDir().mkpath(QFileInfo(ini).absolutePath());
    const QString defterKlasoru = yol(QStringLiteral("yonetici"));
    QDir().mkpath(defterKlasoru);
    using K = YapilandirmaKaydi;
    const QString defterKaydi = yol(QStringLiteral("yonetici/defter.stp"));
    const K kayit = karisikKayitOlustur(QString(), {{K::VTTipi, QStringLiteral("3")},
                                                    {K::VTDosyasi, QStringLiteral("defter")},
                                                    {K::VTKlasoru, defterKlasoru + '/'}});
    sablonTablosunuOlustur(kayit);
    ayarKaydiniYaz(defterKaydi, kayit);
    {
        QSettings a(ini, QSettings::IniFormat);
        a.setValue(QStringLiteral("Defter/Zorunlu"), true);
        a.setValue(QStringLiteral("Defter/Kayit"), defterKaydi);
    }
    const QString bos = yol(QStringLiteral("bos-ayar"));
    QDir().mkpath(bos);
    const QByteArray xdgOnce = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_DIRS", bos.toLocal8Bit());
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, bos);
    const auto geriKoy = qScopeGuard([&] {
        QFile::remove(ini);
        qputenv("XDG_CONFIG_DIRS", xdgOnce);
    });
    const QString pdf = yol(QStringLiteral("zorunlu.pdf"));
    QString rapor;
    QTextStream akis(&rapor);
    const QStringList arg{
        "--sablon", sablon_, "--veri", yol("uc.csv"),
        "--pdf",    pdf,     "--ayar", o_->windir() + QStringLiteral("/winh.stp")};
    QCOMPARE(::calistir(secenekleriOku(arg + QStringList{"--defter-yok"}), akis), 2);
    QVERIFY(!QFileInfo::exists(pdf));
    const qsizetype once = sqliteDefteri(vt_).satirlar.size();
    QCOMPARE(::calistir(secenekleriOku(arg), akis), 0);
    // Into the administrator's register, not the one of the record given.
    QCOMPARE(sqliteDefteri(vt_).satirlar.size(), once);
    QCOMPARE(sqliteDefteri(defterKlasoru + QStringLiteral("/defter.db")).satirlar.size(), 3);
}

void TstDilekceBas::yarimKalanKlasorDefterde_data() {
    // A folder run killed after a step of putting its files in place, its petitions already
    // in the register: the next run there puts the folder back and cancels them, unless the
    // run had finished.
    QTest::addColumn<QString>("adim");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("iptal");
    QTest::newRow("günlük yazılınca") << "gunluk" << -1 << true;
    QTest::newRow("bir dosya yerinde") << "yerlesti" << 1 << true;
    QTest::newRow("defterde onaylanınca") << "yerlesince" << -1 << true;
    QTest::newRow("bitince") << "bitti" << -1 << false;
}

void TstDilekceBas::yarimKalanKlasorDefterde() {
    QFETCH(QString, adim);
    QFETCH(int, n);
    QFETCH(bool, iptal);
    QTemporaryDir d;
    const QString klasor = d.filePath(QStringLiteral("cikti"));
    const QStringList arg{"--sablon", sablon_, "--veri", yol("uc.csv"), "--klasor", klasor,
                          "--is", "1", "--ayar", o_->windir() + QStringLiteral("/winh.stp")};
    const qsizetype once = sqliteDefteri(vt_).satirlar.size();
    const pid_t cocuk = ::fork();
    if (cocuk == 0) {
        Hazirlik::adimSonrasi = [&](const char* ad, qsizetype i) {
            if (adim == QLatin1String(ad) && i == n)
                ::_exit(0); // killed here
        };
        QString rapor;
        QTextStream akis(&rapor);
        ::calistir(secenekleriOku(arg), akis);
        ::_exit(1); // never reached: the hook ends it
    }
    int durum = 0;
    QCOMPARE(::waitpid(cocuk, &durum, 0), cocuk);
    QVERIFY(WIFEXITED(durum) && WEXITSTATUS(durum) == 0);
    const QList<DilekceDefteri::Satir> olen = sqliteDefteri(vt_).satirlar.mid(once);
    QCOMPARE(olen.size(), 3);

    const Sonuc s = calistir(arg);
    QVERIFY2(s.durum == 0, qPrintable(s.hata));
    QCOMPARE(s.hata.contains(QStringLiteral("geri alınan yerleştirmenin 3 dilekçesi iptal edildi")),
             iptal);
    const Defter sonra = sqliteDefteri(vt_);
    QVERIFY2(sonra.denetim.saglam, qPrintable(sonra.denetim.neden));
    QVERIFY(sonra.denetim.askidakiler.isEmpty());
    qsizetype iptaller = 0;
    for (const DilekceDefteri::Satir& r : sonra.satirlar)
        iptaller += r.tur == QLatin1String("iptal") &&
                    std::any_of(olen.cbegin(), olen.cend(),
                                [&](const DilekceDefteri::Satir& o) { return o.sira == r.ilgili; });
    QCOMPARE(iptaller, iptal ? 3 : 0);
    QCOMPARE(sonra.satirlar.size(), once + (iptal ? 9 : 6));
    QCOMPARE(QDir(klasor).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"dilekce-1.pdf", "dilekce-2.pdf", "dilekce-3.pdf"}));
}

void TstDilekceBas::dortSurecTekZincir_data() {
    QTest::addColumn<bool>("postgresql");
    QTest::newRow("SQLite") << false;
    QTest::newRow("PostgreSQL") << true;
}

void TstDilekceBas::dortSurecTekZincir() {
    QFETCH(bool, postgresql);
    QString ayar = o_->windir() + QStringLiteral("/winh.stp");
    QString pgVt;
    if (postgresql) {
        if (!pgTestSunucusuVar())
            QSKIP("no test PostgreSQL server (run the README's test command)");
        pgVt = pgTestVeritabani();
        QVERIFY(!pgVt.isEmpty());
        // The tables are there before the four start (as a designer would have made them).
        {
            QSqlDatabase db = pgTestBaglantisi(QStringLiteral("hazirla"), pgVt);
            QVERIFY(db.open());
            SablonDeposu::tabloyuDenetle(db);
            DilekceDefteri::tablolariOlustur(db);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("hazirla"));
        // A record of its own for the server; the one in "windir" stays the SQLite one.
        o_->ayarYaz(4, QString(), QString(), pgTestSunucusu(), pgVt);
        ayar = yol(QStringLiteral("pg.stp"));
        QFile::remove(ayar);
        QVERIFY(QFile::rename(o_->windir() + QStringLiteral("/winh.stp"), ayar));
        o_->sqliteAyari();
        aracOrtami().insert(QStringLiteral("DILEKCE_SQL_KULLANICI"),
                            qEnvironmentVariable("DILEKCE_TEST_PG_USER"));
        aracOrtami().insert(QStringLiteral("DILEKCE_SQL_SIFRE"), QString());
    }
    const auto defter = [&] {
        if (!postgresql)
            return sqliteDefteri(vt_);
        Defter d;
        { d = defterOku(pgTestBaglantisi(QStringLiteral("pg-defter"), pgVt)); }
        QSqlDatabase::removeDatabase(QStringLiteral("pg-defter"));
        return d;
    };
    const qsizetype once = defter().satirlar.size();
    QByteArray veri("22,30\n");
    for (int i = 1; i <= 5; ++i)
        veri += "2026/" + QByteArray::number(i) + ",Borçlu " + QByteArray::number(i) + '\n';
    yaz(yol(QStringLiteral("bes.csv")), veri);
    std::vector<std::unique_ptr<QProcess>> surecler;
    for (int i = 0; i < 4; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(aracOrtami());
        p->start(QStringLiteral(DILEKCE_BAS),
                 {"--sablon", sablon_, "--veri", yol("bes.csv"), "--ayar", ayar, "--pdf",
                  yol(QStringLiteral("surec%1.pdf").arg(i))});
        surecler.push_back(std::move(p));
    }
    for (auto& p : surecler) {
        QVERIFY(p->waitForFinished(120000));
        QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
    }
    aracOrtami().remove(QStringLiteral("DILEKCE_SQL_KULLANICI"));
    aracOrtami().remove(QStringLiteral("DILEKCE_SQL_SIFRE"));
    const Defter d = defter();
    QVERIFY2(d.denetim.saglam, qPrintable(d.denetim.neden));
    QCOMPARE(d.satirlar.size(), once + 20);
    // Each run's five rows came in one piece, its records in order.
    for (qsizetype i = once; i < d.satirlar.size(); i += 5)
        for (int j = 0; j < 5; ++j) {
            QCOMPARE(d.satirlar[i + j].cikti, d.satirlar[i].cikti);
            QCOMPARE(d.satirlar[i + j].kayitAnahtari, QStringLiteral("2026/%1").arg(j + 1));
        }
}

QTEST_MAIN(TstDilekceBas)
#include "tst_dilekce_bas.moc"
