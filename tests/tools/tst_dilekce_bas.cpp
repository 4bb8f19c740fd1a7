// The command-line renderer end to end: the real program on real files, its PDFs read
// back with poppler's pdftotext.

#include "engine/HazirSablonlar.h"
#include "engine/Jetonlar.h"
#include "engine/Rapor.h"
#include "engine/SablonBicimi.h"
#include "tests/support/PdfGoruntu.h"
#include "tests/support/TestOrtami.h"
#include "tests/support/TestYaziTipi.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QtTest>
#include <csignal>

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

} // namespace

class TstDilekceBas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tekPdf();
    void kayitBasinaDosya();
    void bozukKayitHicbirSeyYazmaz_data();
    void bozukKayitHicbirSeyYazmaz();
    void denetim_data();
    void denetim();
    void denetimJson();
    void kullanim_data();
    void kullanim();
    void kesmeYarimDosyaBirakmaz();
    void ilerlemeYalnizUcbirimde();
    void veritabanindanKodla();

private:
    QString yol(const QString& ad) const { return o_->yol(ad); }
    std::unique_ptr<TestOrtami> o_;
    QString sablon_;
};

void TstDilekceBas::initTestCase() {
    o_ = std::make_unique<TestOrtami>();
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
    Saha& saha = s.Sahalar().Add(4, 0, 60, 60, 734, 120, QStringLiteral("DejaVu Sans"), 12,
                                 false, false, false, 1, 1, icerik, k.sablonMetin, 0,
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
    QCOMPARE(pdfMetni(pdf),
             (QStringList{"Dosya 2026/1 borçlusu Ali Kaya hakkında",
                          "Dosya 2026/2 borçlusu Ayşe Öz hakkında",
                          "Dosya 2026/3 borçlusu Şükrü Çağlar hakkında"}));
    QVERIFY2(s.hata.contains(QStringLiteral("3 dilekçe")), qPrintable(s.hata));
}

void TstDilekceBas::kayitBasinaDosya() {
    const QString klasor = yol(QStringLiteral("tek/tek"));
    const Sonuc s = calistir({"--sablon", sablon_, "--veri", yol("uc.csv"), "--klasor", klasor,
                              "--ad", "{22} {#}"});
    QVERIFY2(s.durum == 0, qPrintable(s.hata));
    QDir d(klasor);
    QCOMPARE(d.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{"2026_1 1.pdf", "2026_2 2.pdf", "2026_3 3.pdf"}));
    QCOMPARE(pdfMetni(d.filePath(QStringLiteral("2026_3 3.pdf"))),
             QStringList{"Dosya 2026/3 borçlusu Şükrü Çağlar hakkında"});

    // Two records giving one name: the run stops at the second, nothing new is written.
    const QString ikinci = yol(QStringLiteral("ayni"));
    yaz(yol(QStringLiteral("ayni.csv")), "İcra Dosya No\n2026/1\n2026/1\n");
    const Sonuc a = calistir({"--sablon", sablon_, "--veri", yol("ayni.csv"), "--klasor",
                              ikinci, "--ad", "{İcra Dosya No}"});
    QCOMPARE(a.durum, 2);
    QVERIFY2(a.hata.contains(QStringLiteral("2. kayıt (3. satır): \"2026_1.pdf\" adı 1. kayıtta "
                                            "da çıkıyor")),
             qPrintable(a.hata));
    QCOMPARE(QDir(ikinci).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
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
    const QString hedef = cikti == QLatin1String("--pdf") ? d.filePath(QStringLiteral("a.pdf"))
                                                          : d.path();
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
    QTest::newRow("sığmayan metin uyarıdır")
        << ("22,30\n1,\"" + QByteArray("uzun ad ").repeated(60) + "\"\n") << 1
        << QStringList{"1. kayıt (2. satır), uyarı: \"Govde\" sahasının metni kutusuna sığmıyor "
                       "(1. sayfa): 73 piksel taşıyor.",
                       "1 kayıt denetlendi: 0 hata, 1 uyarı."};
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
    yaz(jsonl, "{\"22\": \"1\", \"30\": \"Ali\"}\n{\"22\": \"2\"}\n{\"22\": \"3\", \"30\": \"\"}\n");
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
    QTest::newRow("bozuk biçim")
        << QStringList{"--sablon", "a.vyx", "--veri", "v", "--bicim", "xls", "--denetle"} << 2
        << "--bicim csv, json ya da jsonl olmalı, \"xls\" değil";
    QTest::newRow("şablon yok") << QStringList{"--sablon", "yok.vyx", "--veri", "v", "--denetle"}
                                << 2 << "yok.vyx";
    QTest::newRow("yazıcı yok") << QStringList{"--yazici", "Olmayan Yazıcı"} << 2
                                << "\"Olmayan Yazıcı\" yazıcısı bulunamadı";
}

void TstDilekceBas::kullanim() {
    QFETCH(QStringList, argumanlar);
    QFETCH(int, durum);
    QFETCH(QString, ileti);
    if (argumanlar.startsWith(QStringLiteral("--yazici")))
        argumanlar = QStringList{"--sablon", sablon_, "--veri", yol("uc.csv")} + argumanlar;
    const Sonuc s = calistir(argumanlar);
    QCOMPARE(s.durum, durum);
    QVERIFY2((s.cikti + s.hata).contains(ileti), qPrintable(s.cikti + s.hata));
}

void TstDilekceBas::kesmeYarimDosyaBirakmaz() {
    // Ctrl+C in the middle of a long run: exit status 130 and no file, not even a half one.
    QTemporaryDir d;
    QByteArray veri("22,30\n");
    for (int i = 1; i <= 3000; ++i)
        veri += QByteArray::number(i) + ",Borçlu " + QByteArray::number(i) + '\n';
    yaz(d.filePath(QStringLiteral("cok.csv")), veri);
    const QString cikti = d.filePath(QStringLiteral("cikti"));
    QProcess p;
    p.setProcessEnvironment(aracOrtami());
    p.start(QStringLiteral(DILEKCE_BAS), {"--sablon", sablon_, "--veri",
                                          d.filePath(QStringLiteral("cok.csv")), "--klasor",
                                          cikti});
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
    ::kill(pid_t(p.processId()), SIGINT);
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 130);
    QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("kesildi")));
    QCOMPARE(QDir(cikti).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{});
}

void TstDilekceBas::ilerlemeYalnizUcbirimde() {
    // On a terminal (script gives the tool one) the progress line shows; piped, nothing.
    QTemporaryDir d;
    QByteArray veri("22,30\n");
    for (int i = 1; i <= 600; ++i)
        veri += QByteArray::number(i) + ",B\n";
    yaz(d.filePath(QStringLiteral("v.csv")), veri);
    const QStringList arg{"--sablon", sablon_, "--veri", d.filePath(QStringLiteral("v.csv")),
                          "--pdf", d.filePath(QStringLiteral("a.pdf"))};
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
    yaz(o.yol(QStringLiteral("h.json")),
        "[{\"İcra Müdürlüğü\": \"Ankara 5. İcra\", \"22\": \"2026/99 Esas\", \"Alacaklı Adı\": "
        "\"Banka A.Ş.\", \"Günün Tarihi\": \"01.02.2027\"}]");
    const QString pdf = o.yol(QStringLiteral("h.pdf"));
    const Sonuc s = calistir({"--kod", "1", "--ayar", o.windir() + QStringLiteral("/winh.stp"),
                              "--veri", o.yol(QStringLiteral("h.json")), "--pdf", pdf});
    QVERIFY2(s.durum == 0, qPrintable(s.hata));
    const QString metin = pdfMetni(pdf).join(QLatin1Char(' '));
    for (const char* parca : {"Ankara 5. İcra MÜDÜRLÜĞÜ'NE", "Dosya No: 2026/99 Esas",
                              "Banka A.Ş.", "01.02.2027"})
        QVERIFY2(metin.contains(QString::fromUtf8(parca)), qPrintable(metin));
    QVERIFY2(s.hata.contains(QStringLiteral("uyarı: 1 kayıtta")), qPrintable(s.hata));
}

QTEST_MAIN(TstDilekceBas)
#include "tst_dilekce_bas.moc"
