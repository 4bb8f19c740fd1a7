// Case data files: CSV, JSON and JSON Lines, good and bad, with the exact error for each
// bad one.

#include "engine/Cp1254.h"
#include "engine/RunTimeError.h"
#include "engine/VeriDosyasi.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The records as "number@line: column=value; ..." in header order, or "HATA: <text>".
QStringList oku(const QByteArray& bayt, VeriBicimi::Tur bicim, VeriKodlamasi::Tur kodlama) {
    QBuffer b;
    b.setData(bayt);
    b.open(QIODevice::ReadOnly);
    QStringList sonuc;
    try {
        auto o = VeriOkuyucu::ac(b, bicim, kodlama);
        VeriKaydi k;
        while (o->sonraki(&k)) {
            QStringList alanlar;
            for (const QString& s : o->sutunlar())
                if (k.degerler.contains(s))
                    alanlar << s + QLatin1Char('=') + k.degerler.value(s);
            sonuc << QStringLiteral("%1@%2: ").arg(k.sira).arg(k.satir) +
                         alanlar.join(QStringLiteral("; "));
        }
    } catch (const RunTimeError& e) {
        sonuc << QStringLiteral("HATA: ") + e.description();
    }
    return sonuc;
}

QByteArray u8(const char* s) {
    return QByteArray(s);
}

} // namespace

class TstVeri : public QObject {
    Q_OBJECT
private slots:
    void okuma_data();
    void okuma();
    void boruKodlamasi();
    void dosyadanOkuma();
};

void TstVeri::okuma_data() {
    QTest::addColumn<QByteArray>("bayt");
    QTest::addColumn<int>("bicim");
    QTest::addColumn<int>("kodlama");
    QTest::addColumn<QStringList>("beklenen");
    const int oto = VeriBicimi::Otomatik, csv = VeriBicimi::Csv, json = VeriBicimi::Json;
    const int kOto = VeriKodlamasi::Otomatik, kUtf8 = VeriKodlamasi::Utf8,
              k1254 = VeriKodlamasi::Windows1254;
    const QString hata = QStringLiteral("HATA: Veri dosyası okunamıyor: ");

    QTest::newRow("csv virgül") << u8("Föy No,Borçlu Adı\n1,Ali Kaya\n2,Ayşe Öztürk\n") << oto
                                << kOto
                                << QStringList{"1@2: Föy No=1; Borçlu Adı=Ali Kaya",
                                               "2@3: Föy No=2; Borçlu Adı=Ayşe Öztürk"};
    QTest::newRow("csv BOM, CRLF, noktalı virgül")
        << u8("\xEF\xBB\xBF"
              "Föy No;Tutar\r\n7;1.250,50\r\n")
        << oto << kOto << QStringList{"1@2: Föy No=7; Tutar=1.250,50"};
    QTest::newRow("csv windows-1254 bulunur")
        << Cp1254::encode(QStringLiteral("Borçlu Adı;İl\nŞükrü Iğdırlı;Çanakkale\n")) << oto << kOto
        << QStringList{"1@2: Borçlu Adı=Şükrü Iğdırlı; İl=Çanakkale"};
    QTest::newRow("csv windows-1254 seçilir")
        << Cp1254::encode(QStringLiteral("Ad\nĞ\n")) << csv << k1254 << QStringList{"1@2: Ad=Ğ"};
    QTest::newRow("csv tırnaklar ve satır sonları")
        << u8("Ad,Adres\n\"Ali \"\"Kara\"\"\",\"Kızılay Cd., No:5\r\nAnkara\"\n\n"
              "Veli,\"\"\nSon,x")
        << oto << kOto
        << QStringList{"1@2: Ad=Ali \"Kara\"; Adres=Kızılay Cd., No:5\nAnkara",
                       "2@5: Ad=Veli; Adres=", "3@6: Ad=Son; Adres=x"};
    QTest::newRow("csv kimlikle başlık")
        << u8("22,1\n2026/15,\n") << oto << kOto << QStringList{"1@2: 22=2026/15; 1="};
    QTest::newRow("csv tek sütunda boş değer boş satır değildir")
        << u8("Ad\n\"\"\n\nx\n") << oto << kOto << QStringList{"1@2: Ad=", "2@4: Ad=x"};
    QTest::newRow("csv yalnız başlık") << u8("a,b\n") << oto << kOto << QStringList{};
    QTest::newRow("csv kısa satır")
        << u8("a,b\n1,2\n3\n") << oto << kOto
        << QStringList{"1@2: a=1; b=2", hata + "2. kayıt (3. satır): 1 alan var, başlıkta 2 "
                                               "sütun var."};
    QTest::newRow("csv uzun satır")
        << u8("a,b\n1,2,3\n") << oto << kOto
        << QStringList{hata + "1. kayıt (2. satır): 3 alan var, başlıkta 2 sütun var."};
    QTest::newRow("csv boş dosya")
        << QByteArray() << csv << kOto << QStringList{hata + "dosya boş."};
    QTest::newRow("csv kapanmayan tırnak")
        << u8("a\n\"abc\nxyz\n") << oto << kOto
        << QStringList{hata + "1. kayıt (2. satır): tırnak kapanmadan dosya bitti."};
    QTest::newRow("csv tırnaktan sonra metin")
        << u8("a,b\n\"x\"y,2\n") << oto << kOto
        << QStringList{hata + "1. kayıt (2. satır): kapanan tırnaktan sonra \"y\" gelmiş."};
    QTest::newRow("csv iki kez aynı sütun")
        << u8("a,a\n1,2\n") << oto << kOto
        << QStringList{hata + "1. satır: başlıkta \"a\" sütunu iki kez var."};
    const QString utf8Degil =
        QStringLiteral("UTF-8 olarak okunamayan bir bayt (%1) var; dosya başka bir kodlamadaysa "
                       "bu açıkça seçilmeli (dilekce-bas: --kodlama windows-1254).");
    QTest::newRow("csv UTF-8 denilen windows-1254")
        << Cp1254::encode(QStringLiteral("Ad\nAli\nŞule\n")) << csv << kUtf8
        << QStringList{"1@2: Ad=Ali",
                       hata + "2. kayıt (3. satır), 8. bayt: " + utf8Degil.arg("0xDE")};
    // One damaged byte in a UTF-8 file: never read as windows-1254, whatever the header.
    QTest::newRow("bozuk UTF-8, adlı başlık")
        << u8("Borçlu Adı,Tutar\nAli Kaya,1\nŞule\xFF,2\n") << oto << kOto
        << QStringList{"1@2: Borçlu Adı=Ali Kaya; Tutar=1",
                       hata + "2. kayıt (3. satır), 36. bayt: " + utf8Degil.arg("0xFF")};
    QTest::newRow("bozuk UTF-8, kimlikli başlık")
        << u8("22,30\n2026/1,Şükrü\n2026/2,\xDE\xFCkr\xFC\n") << oto << kOto
        << QStringList{"1@2: 22=2026/1; 30=Şükrü",
                       hata + "2. kayıt (3. satır), 30. bayt: " + utf8Degil.arg("0xDE")};
    // Bytes are counted from the file's first, its BOM included.
    QTest::newRow("bozuk UTF-8, BOM'lu")
        << u8("\xEF\xBB\xBF"
              "Ad\nŞ\n\xFF\n")
        << oto << kOto
        << QStringList{"1@2: Ad=Ş",
                       hata + "2. kayıt (3. satır), 10. bayt: " + utf8Degil.arg("0xFF")};
    QTest::newRow("bozuk UTF-8 başlıkta")
        << u8("Ad\xC3,Şehir\nx,y\n") << oto << kOto
        << QStringList{hata + "1. satır, 3. bayt: " + utf8Degil.arg("0xC3")};
    QTest::newRow("yarım karakterle biten UTF-8")
        << u8("Şehir\nAnkara\xC4") << oto << kOto
        << QStringList{hata + "1. kayıt (2. satır), 14. bayt: dosya yarım bir UTF-8 "
                              "karakteriyle bitiyor."};
    QTest::newRow("NUL baytı")
        << QByteArray("Ad\nA\0li\n", 9) << oto << kOto
        << QStringList{hata + "1. kayıt (2. satır), 5. bayt: metin olmayan bir bayt (NUL) var; "
                              "veri dosyası düz metin olmalı (bir tablo dosyası CSV olarak "
                              "kaydedilmeli, UTF-16 ise BOM ile)."};
    QTest::newRow("windows-1254 denilen UTF-8 BOM'lu dosya")
        << u8("\xEF\xBB\xBF"
              "Ad\nx\n")
        << csv << k1254
        << QStringList{hata + "dosya UTF-8 BOM'u ile başlıyor, windows-1254 olarak okunamaz."};
    // A spreadsheet's "Unicode Text": UTF-16 with a BOM, tabs between the fields.
    const QString unicodeMetin =
        QStringLiteral("İcra Dosya No\tBorçlu Adı\r\n2026/1\tŞükrü Çağlar\r\n"
                       "2026/2\t\"Iğdır, İl\"\r\n");
    const QStringList unicodeKayitlar{"1@2: İcra Dosya No=2026/1; Borçlu Adı=Şükrü Çağlar",
                                      "2@3: İcra Dosya No=2026/2; Borçlu Adı=Iğdır, İl"};
    QByteArray le("\xFF\xFE"), be("\xFE\xFF");
    for (const QChar c : unicodeMetin) {
        le += char(c.unicode() & 0xFF);
        le += char(c.unicode() >> 8);
        be += char(c.unicode() >> 8);
        be += char(c.unicode() & 0xFF);
    }
    QTest::newRow("UTF-16LE BOM ve sekme") << le << oto << kOto << unicodeKayitlar;
    QTest::newRow("UTF-16BE BOM ve sekme") << be << oto << kOto << unicodeKayitlar;
    QTest::newRow("UTF-16 eşsiz vekil")
        << QByteArray("\xFF\xFE"
                      "A\0\n\0\x00\xD8x\0",
                      10)
        << oto << kOto
        << QStringList{hata + "1. kayıt (2. satır), 7. bayt: UTF-16 olarak bozuk: eşi olmayan "
                              "bir vekil karakter var."};
    QTest::newRow("UTF-8 sekmeyle")
        << u8("a\tb\tc,d\n1\t2\t3,4\n") << oto << kOto << QStringList{"1@2: a=1; b=2; c,d=3,4"};

    QTest::newRow("json dizi")
        << u8("[{\"Föy No\": \"1\", \"Tutar\": 12.5, \"Adet\": 3, \"Yok\": null},\n"
              " {\"Föy No\": \"2\\nek\"}]")
        << oto << kOto
        << QStringList{"1@1: Föy No=1; Tutar=12.5; Adet=3; Yok=", "2@2: Föy No=2\nek"};
    // Numbers are filled as they are written, never through a double.
    QTest::newRow("json sayılar yazıldığı gibi")
        << u8("{\"a\": 123456789012345678, \"b\": 1500.50, \"c\": -0.0E+10 , \"d\":1e5,"
              "\"e\": 12345678901234567890123}\n"
              "{\"İ\": 444444444444444444444444444444444444444444444444444440}\n")
        << oto << kOto
        << QStringList{"1@1: a=123456789012345678; b=1500.50; c=-0.0E+10; d=1e5; "
                       "e=12345678901234567890123",
                       "2@2: İ=444444444444444444444444444444444444444444444444444440"};
    QTest::newRow("json doğru/yanlış reddedilir")
        << u8("[{\"a\": \"x\"},\n {\"Var\": true}]") << oto << kOto
        << QStringList{"1@1: a=x", hata + "2. kayıt (2. satır): \"Var\" değeri true/false; bir "
                                          "dilekçeye ne yazılacağı belli değil, metin olarak "
                                          "yazılmalı (ör. \"Evet\")."};
    QTest::newRow("json geçersiz sayı") << u8("{\"a\": 01}") << oto << kOto
                                        << QStringList{hata + "1. kayıt (1. satır): nesne bozuk "
                                                              "(JSON yazımı hatalı)."};
    QTest::newRow("json iki kez aynı anahtar")
        << u8("{\"a\": \"1\", \"a\": \"2\"}") << oto << kOto
        << QStringList{hata + "1. kayıt (1. satır): \"a\" anahtarı nesnede iki kez var."};
    QTest::newRow("json windows-1254 bulunur")
        << Cp1254::encode(QStringLiteral("{\"İl\": \"Iğdır\"}")) << oto << kOto
        << QStringList{"1@1: İl=Iğdır"};
    QTest::newRow("json satırları") << u8("{\"a\":\"x\"}\n\n{\"a\":\"ç\"}\n") << oto << kOto
                                    << QStringList{"1@1: a=x", "2@3: a=ç"};
    QTest::newRow("json bozuk nesne")
        << u8("[{\"a\": \"x\"},\n {\"a\": }]") << oto << kOto
        << QStringList{"1@1: a=x", hata + "2. kayıt (2. satır): nesne bozuk (JSON yazımı "
                                          "hatalı)."};
    QTest::newRow("json dizi değil, satırlar")
        << u8("{\"a\":1}") << json << kOto
        << QStringList{hata + "1. satır: nesnelerin dizisi ([) "
                              "bekleniyordu; her satırında bir "
                              "nesne olan dosya (JSON Lines) "
                              ".jsonl adıyla ya da --bicim jsonl "
                              "ile okunur."};
    QTest::newRow("json dizi değil") << u8("\"a\"") << json << kOto
                                     << QStringList{hata + "1. satır: nesnelerin dizisi ([) "
                                                           "bekleniyordu."};
    QTest::newRow("json kapanmayan dizi")
        << u8("[{\"a\":\"x\"}\n") << oto << kOto
        << QStringList{"1@1: a=x", hata + "2. satır: dizi kapanmadan (]) dosya bitti."};
    QTest::newRow("json iç içe değer")
        << u8("[{\"a\": {\"b\": 1}}]") << oto << kOto
        << QStringList{hata + "1. kayıt (1. satır): \"a\" değeri bir nesne; metin, sayı ya da "
                              "null olmalı."};
    QTest::newRow("json nesne olmayan öğe") << u8("[{\"a\":1}, 2]") << oto << kOto
                                            << QStringList{"1@1: a=1", hata + "2. kayıt (1. "
                                                                              "satır): nesne ({) "
                                                                              "bekleniyordu."};
    QTest::newRow("json boş dosya")
        << u8("  \n") << json << kOto << QStringList{hata + "dosya boş."};
    QTest::newRow("json boş dizi") << u8("[]") << oto << kOto << QStringList{};
}

void TstVeri::okuma() {
    QFETCH(QByteArray, bayt);
    QFETCH(int, bicim);
    QFETCH(int, kodlama);
    QFETCH(QStringList, beklenen);
    QCOMPARE(oku(bayt, VeriBicimi::Tur(bicim), VeriKodlamasi::Tur(kodlama)), beklenen);
}

// A pipe: read as it comes, nothing can be looked at twice.
class Boru : public QIODevice {
public:
    explicit Boru(QByteArray veri) : veri_(std::move(veri)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        return veri_.size() - konum_ + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* hedef, qint64 en) override {
        const qint64 n = qMin(en, veri_.size() - konum_);
        memcpy(hedef, veri_.constData() + konum_, size_t(n));
        konum_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray veri_;
    qint64 konum_ = 0;
};

void TstVeri::boruKodlamasi() {
    // From a pipe the encoding is judged by its first megabyte; windows-1254 chosen there
    // is still watched: UTF-8 further on is an error, not garbled text.
    QByteArray bayt = Cp1254::encode(QStringLiteral("Ad\nŞule\n"));
    while (bayt.size() < (1 << 20) + 100)
        bayt += "Ali\n";
    const qsizetype utf8Yeri = bayt.size();
    bayt += QByteArray("Şule\n");
    Boru boru(bayt);
    auto o = VeriOkuyucu::ac(boru, VeriBicimi::Csv, VeriKodlamasi::Otomatik);
    QCOMPARE(o->kodlama(), VeriKodlamasi::Windows1254);
    VeriKaydi k;
    QVERIFY(o->sonraki(&k));
    QCOMPARE(k.degerler.value(QStringLiteral("Ad")), QStringLiteral("Şule"));
    try {
        while (o->sonraki(&k)) {
        }
        QFAIL("UTF-8 after windows-1254 was read");
    } catch (const RunTimeError& e) {
        QVERIFY2(e.description().contains(QStringLiteral(", %1. bayt: dosyanın başı windows-1254, "
                                                         "burada UTF-8 karakterler var")
                                              .arg(utf8Yeri + 1)),
                 qPrintable(e.description()));
    }
}

void TstVeri::dosyadanOkuma() {
    // The format follows the name's ending; a missing file is the file error.
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("kayitlar.jsonl"));
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("{\"a\": \"1\"}\n{\"a\": \"2\"}\n");
    f.close();
    auto o = VeriOkuyucu::ac(yol);
    VeriKaydi k;
    int n = 0;
    while (o->sonraki(&k))
        ++n;
    QCOMPARE(n, 2);
    QCOMPARE(o->sutunlar(), QStringList{"a"});
    try {
        VeriOkuyucu::ac(d.filePath(QStringLiteral("yok.csv")));
        QFAIL("a missing file was opened");
    } catch (const RunTimeError& e) {
        QCOMPARE(e.number(), HataNo::DosyaBulunamadi);
    }
}

QTEST_GUILESS_MAIN(TstVeri)
#include "tst_veri.moc"
