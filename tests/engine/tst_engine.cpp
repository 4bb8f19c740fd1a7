// The report engine's document model and template files.

#include "engine/Dosyalar.h"
#include "engine/Numeric.h"
#include "engine/Rapor.h"
#include "engine/RunTimeError.h"
#include "engine/SablonBicimi.h"
#include "engine/SablonDeposu.h"

#include "tests/support/YetkisizKullanici.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// Runs f and returns the number of the run-time error it raised, or 0.
template <class F> int hataNo(F&& f) {
    try {
        f();
    } catch (const RunTimeError& e) {
        return e.number();
    }
    return 0;
}

Saha& metinEkle(Sayfa& s, const QString& ad, int x1 = 10, int y1 = 10, int x2 = 100, int y2 = 40) {
    return s.Sahalar().Add(SahaTipleri::Metin, 0, x1, y1, x2, y2, QStringLiteral("Arial"), 10,
                           false, false, false, 1, 1, QString(), QString(), 0, ad, QString(), true);
}

// Every property of two documents, compared; returns the first difference.
QString fark(const Rapor& a, const Rapor& b) {
#define AYNI(ifade, ad)                                                                            \
    if ((a.ifade) != (b.ifade))                                                                    \
        return QStringLiteral(ad);
    AYNI(RaporKodu(), "RaporKodu")
    AYNI(RaporAdi(), "RaporAdi")
    AYNI(Duzen(), "Duzen")
    AYNI(Parametreler().Count(), "Parametreler.Count")
    for (int i = 1; i <= a.Parametreler().Count(); ++i) {
        AYNI(Parametreler().Item(i).ID(), "Parametre.ID")
        AYNI(Parametreler().Item(i).Adi(), "Parametre.Adi")
        AYNI(Parametreler().Item(i).Deger(), "Parametre.Deger")
        AYNI(Parametreler().KeyOf(i), "Parametre anahtarı")
    }
    AYNI(Sayfalar().Count(), "Sayfalar.Count")
    for (int i = 1; i <= a.Sayfalar().Count(); ++i) {
        AYNI(Sayfalar().KeyOf(i), "Sayfa anahtarı")
        AYNI(Sayfalar().Item(i).SayfaNo(), "SayfaNo")
        AYNI(Sayfalar().Item(i).Orientation(), "Orientation")
        AYNI(Sayfalar().Item(i).Genislik(), "Genislik")
        AYNI(Sayfalar().Item(i).Yukseklik(), "Yukseklik")
        AYNI(Sayfalar().Item(i).Sahalar().Count(), "Sahalar.Count")
        for (int k = 1; k <= a.Sayfalar().Item(i).Sahalar().Count(); ++k) {
#define SAHA(p) AYNI(Sayfalar().Item(i).Sahalar().Item(k).p(), #p)
            SAHA(SahaTipi)
            SAHA(SahaAdi)
            SAHA(X1)
            SAHA(Y1)
            SAHA(X2)
            SAHA(Y2)
            SAHA(FontName)
            SAHA(FontSize) SAHA(FontBold) SAHA(FontItalic) SAHA(FontUnderline) SAHA(Alignment)
                SAHA(DrawWidth) SAHA(Renk) SAHA(ResimAdi) SAHA(Icerik) SAHA(SablonMetin)
                    SAHA(Etiket) SAHA(Gorunur)
#undef SAHA
                        const SahaParametreleri* pa =
                            a.Sayfalar().Item(i).Sahalar().Item(k).SahaParametreleriVarsa();
            const SahaParametreleri* pb =
                b.Sayfalar().Item(i).Sahalar().Item(k).SahaParametreleriVarsa();
            if (!pa != !pb)
                return QStringLiteral("SahaParametreleri var/yok");
            for (int j = 1; pa && j <= std::max(pa->Count(), pb->Count()); ++j) {
                if (pa->Count() != pb->Count() || pa->KeyOf(j) != pb->KeyOf(j) ||
                    pa->Item(j).Adi() != pb->Item(j).Adi() ||
                    pa->Item(j).Yeri() != pb->Item(j).Yeri() ||
                    pa->Item(j).Tip() != pb->Item(j).Tip())
                    return QStringLiteral("SahaParametresi");
            }
        }
    }
#undef AYNI
    return QString();
}

// A document that uses every property with awkward values.
std::unique_ptr<Rapor> zenginRapor() {
    auto r = std::make_unique<Rapor>();
    r->setRaporKodu(2147483647);
    r->setRaporAdi(QStringLiteral("İcra Takibi — \"Özel\" Şablon {ğüşıöç} @ \\ \t"));
    r->setDuzen(1);
    r->Parametreler().Add(10, QStringLiteral("Föy No"), QString(), QStringLiteral("Föy No"));
    r->Parametreler().Add(5001, QStringLiteral(" Ek Saha "), QStringLiteral("değer"),
                          QStringLiteral("Ek Saha"));
    r->Parametreler().Add(-32768, QStringLiteral("anahtarsız"), QString(), QString());
    Sayfa& s1 = r->Sayfalar().Add(1, 1, 794, 1123, QString());
    Sayfa& s2 = r->Sayfalar().Add(2, 2, 1123, 794, QStringLiteral("ikinci"));
    r->Sayfalar().Add(32767, 7, -32768, 32767, QString());
    Saha& m = s1.Sahalar().Add(
        4, 0x123456, -32768, 32767, 0, -1, QStringLiteral("Times New Roman TUR"), 72, true, true,
        true, 5, 4, QStringLiteral("Sayın {Borçlu},\r\n@ {x"), QStringLiteral("Sayın @,\r\n@ {x"),
        -7, QStringLiteral("Metin1"), QString(), false);
    m.SahaParametreleri().Add(1, QStringLiteral("Borçlu"), 7, QStringLiteral("Borçlu7"));
    m.SahaParametreleri().Add(3, QStringLiteral("Borçlu"), 32767, QStringLiteral("Borçlu32767"));
    Saha& bosListe = metinEkle(s1, QStringLiteral("Metin2"));
    bosListe.SahaParametreleri(); // an empty collection, not "nothing"
    bosListe.setIcerik(QString(QChar(1)) + QChar(0x1F) + QStringLiteral("\"\\/\u2028\U0001F600"));
    s2.Sahalar().Add(1, 0, 1, 2, 3, 4, QString(), 0, false, false, false, 1, 1, QString(),
                     QString(), 0, QStringLiteral("Resim1"),
                     QStringLiteral("/yol/ile boşluk/resim.jpg"), true);
    s2.Sahalar().Add(3, 255, 300, 200, 100, 50, QString(), 2, false, false, false, 3, 1, QString(),
                     QString(), 0, QStringLiteral("Cizgi1"), QString(), true);
    s2.Sahalar().Add(2, 0xFFFFFF, 0, 0, 793, 1122, QString(), 1, false, false, false, 2, 99,
                     QString(), QString(), 2147483647, QStringLiteral("Dortgen1"), QString(), true);
    return r;
}

} // namespace

class TstEngine : public QObject {
    Q_OBJECT
private slots:
    void sistemHatalariTurkce_data();
    void sistemHatalariTurkce();
    void dosyaHatalariTurkce_data();
    void dosyaHatalariTurkce();
    void yuvarlama_data();
    void yuvarlama();
    void koleksiyonHatalari();
    void anahtarlarHarfDuyarsiz();
    void onAltiBitSiniri();
    void aktifNesneKaldirilinca();
    void dosyaGidisDonus();
    void dosyaBicimAdiVeSurumuIleBaslar();
    void uzamaBicimi_data();
    void uzamaBicimi();
    void bozukDosyalar_data();
    void bozukDosyalar();
    void kesikDosyalar();
    void rastgeleBozulmalar();
    void yalnizVekilKarakter();
    void cokBuyukDosya();
    void yuklemeHatasiBelgeyiDegistirmez();
    void kayitYarimKalirsaEskiDosyaKalir();
    void satirSiniri_data();
    void satirSiniri();
    void satirBombasiBellegiSisirmez();
};

void TstEngine::yuvarlama_data() {
    QTest::addColumn<double>("deger");
    QTest::addColumn<int>("beklenen");
    QTest::newRow("10.5") << 10.5 << 10;
    QTest::newRow("11.5") << 11.5 << 12;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("12.4") << 12.4 << 12;
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("32767.4") << 32767.4 << 32767;
}

void TstEngine::yuvarlama() {
    QFETCH(double, deger);
    QFETCH(int, beklenen);
    QCOMPARE(int(roundedInt16(deger)), beklenen);
}

void TstEngine::koleksiyonHatalari() {
    Rapor r;
    Sayfa& s = r.Sayfalar().Add(1, 1, 794, 1123, QString());
    metinEkle(s, QStringLiteral("A"));
    metinEkle(s, QStringLiteral("B"));
    QCOMPARE(s.Sahalar().Item(2).SahaAdi(), QStringLiteral("B"));
    QCOMPARE(hataNo([&] { s.Sahalar().Item(0); }), HataNo::AralikDisi);
    QCOMPARE(hataNo([&] { s.Sahalar().Item(3); }), HataNo::AralikDisi);
    QCOMPARE(hataNo([&] { s.Sahalar().Item(QStringLiteral("C")); }), HataNo::GecersizCagri);
    QCOMPARE(hataNo([&] { metinEkle(s, QStringLiteral("A")); }), HataNo::AnahtarVar);
    QCOMPARE(s.Sahalar().Count(), 2);
    QCOMPARE(hataNo([&] { r.Sayfalar().Remove(2); }), HataNo::AralikDisi);
    QCOMPARE(hataNo([&] { r.Parametreler().Remove(QStringLiteral("yok")); }),
             HataNo::GecersizCagri);

    s.Sahalar().Remove(QStringLiteral("A"));
    QCOMPARE(s.Sahalar().Count(), 1);
    QCOMPARE(s.Sahalar().Item(1).SahaAdi(), QStringLiteral("B"));
    // A removed key can be used again.
    metinEkle(s, QStringLiteral("A"));
    QCOMPARE(s.Sahalar().Item(2).SahaAdi(), QStringLiteral("A"));
}

void TstEngine::anahtarlarHarfDuyarsiz() {
    Rapor r;
    r.Parametreler().Add(1, QStringLiteral("Föy No"), QString(), QStringLiteral("Föy No"));
    QCOMPARE(r.Parametreler().Item(QStringLiteral("FÖY NO")).ID(), qint16(1));
    QCOMPARE(hataNo([&] {
                 r.Parametreler().Add(2, QStringLiteral("föy no"), QString(),
                                      QStringLiteral("föy no"));
             }),
             HataNo::AnahtarVar);
}

void TstEngine::onAltiBitSiniri() {
    Rapor r;
    Sayfa& s = r.Sayfalar().Add(1, 1, 794, 1123, QString());
    Saha& saha = metinEkle(s, QStringLiteral("A"), 5, 5, 50, 50);
    QCOMPARE(hataNo([&] { saha.setX1(32768); }), HataNo::Tasma);
    QCOMPARE(hataNo([&] { saha.setY2(-32769); }), HataNo::Tasma);
    QCOMPARE(saha.X1(), qint16(5));
    QCOMPARE(saha.Y2(), qint16(50));
    saha.setX2(32767);
    QCOMPARE(saha.X2(), qint16(32767));
    QCOMPARE(hataNo([&] { metinEkle(s, QStringLiteral("B"), 0, 0, 40000, 10); }), HataNo::Tasma);
    QCOMPARE(s.Sahalar().Count(), 1);
    QCOMPARE(hataNo([&] { r.Sayfalar().Add(1, 1, 70000, 10, QString()); }), HataNo::Tasma);
    QCOMPARE(r.Sayfalar().Count(), 1);
}

void TstEngine::aktifNesneKaldirilinca() {
    Rapor r;
    Sayfa& s1 = r.Sayfalar().Add(1, 1, 794, 1123, QString());
    Sayfa& s2 = r.Sayfalar().Add(2, 1, 794, 1123, QString());
    Saha& a = metinEkle(s1, QStringLiteral("A"));
    metinEkle(s1, QStringLiteral("B"));
    r.setAktifSayfa(&s1);
    r.setAktifSaha(&a);
    s1.Sahalar().Remove(QStringLiteral("B"));
    QCOMPARE(r.AktifSaha(), &a);
    s1.Sahalar().Remove(QStringLiteral("A"));
    QVERIFY(r.AktifSaha() == nullptr);

    Saha& c = metinEkle(s1, QStringLiteral("C"));
    r.setAktifSaha(&c);
    r.Sayfalar().Remove(2);
    QCOMPARE(r.AktifSayfa(), &s1);
    QCOMPARE(r.AktifSaha(), &c);
    (void)s2;
    r.Sayfalar().Remove(1);
    QVERIFY(r.AktifSayfa() == nullptr);
    QVERIFY(r.AktifSaha() == nullptr);
}

void TstEngine::dosyaGidisDonus() {
    QTemporaryDir d;
    auto r = zenginRapor();
    r->setDosyaAdi(d.filePath(QStringLiteral("şablon dosyası.vyx")));
    r->Kaydet(false, false);

    Rapor okunan;
    okunan.setDosyaAdi(d.filePath(QStringLiteral("şablon dosyası.vyx")));
    okunan.Yukle(false, false, false);
    QCOMPARE(fark(*r, okunan), QString());
    // After a load the first page is active and no field is.
    QCOMPARE(okunan.AktifSayfa(), &okunan.Sayfalar().Item(1));
    QVERIFY(okunan.AktifSaha() == nullptr);

    // Saving what was loaded gives the same bytes: nothing drifts from save to save.
    QCOMPARE(SablonBicimi::yaz(okunan), SablonBicimi::yaz(*r));
}

void TstEngine::uzamaBicimi_data() {
    // Growing fields, fields on every page and the bottom margin: kept in the file, which is
    // then of the version that knows them (older designers refuse it rather than print it
    // cut off); a template that uses none of them is written as before.
    QTest::addColumn<QString>("ne");
    QTest::addColumn<QByteArray>("uye");
    QTest::newRow("uzayabilir") << "uzayabilir" << QByteArray("\"Uzayabilir\": true");
    QTest::newRow("her sayfada") << "her sayfada" << QByteArray("\"HerSayfada\": true");
    QTest::newRow("alt kenar") << "alt kenar" << QByteArray("\"AltKenar\": 1500");
}

void TstEngine::uzamaBicimi() {
    QFETCH(QString, ne);
    QFETCH(QByteArray, uye);
    auto r = zenginRapor();
    const QByteArray once = SablonBicimi::yaz(*r);
    Sayfa& sayfa = r->Sayfalar().Item(1);
    Saha& saha = sayfa.Sahalar().Item(1);
    if (ne == u"uzayabilir")
        saha.setUzayabilir(true);
    else if (ne == u"her sayfada")
        saha.setHerSayfada(true);
    else
        sayfa.setAltKenar(1500);
    const QByteArray veri = SablonBicimi::yaz(*r);
    QVERIFY(veri.contains("\"surum\": 3,"));
    QCOMPARE(veri.count(uye), 1);
    const auto okunan = SablonBicimi::oku(veri);
    QCOMPARE(SablonBicimi::yaz(*okunan), veri);
    QCOMPARE(okunan->Sayfalar().Item(1).Sahalar().Item(1).Uzayabilir(), ne == u"uzayabilir");
    QCOMPARE(okunan->Sayfalar().Item(1).Sahalar().Item(1).HerSayfada(), ne == u"her sayfada");
    QCOMPARE(okunan->Sayfalar().Item(1).AltKenar(), ne == u"alt kenar" ? 1500 : 2000);
    // Taken back, the file is the one it was, byte for byte.
    saha.setUzayabilir(false);
    saha.setHerSayfada(false);
    sayfa.setAltKenar(Sayfa::VarsayilanAltKenar);
    QCOMPARE(SablonBicimi::yaz(*r), once);
}

void TstEngine::dosyaBicimAdiVeSurumuIleBaslar() {
    const QByteArray veri = SablonBicimi::yaz(*zenginRapor());
    QVERIFY(veri.startsWith("{\n  \"bicim\": \"DilekceSablonu\",\n  \"surum\": 1,\n"));
    // One line per field.
    QCOMPARE(veri.count("\n      {\"SahaAdi\": "), 5);
    // Readable by a person: Turkish text is written as itself, not escaped.
    QVERIFY(veri.contains(QStringLiteral("İcra Takibi").toUtf8()));
}

void TstEngine::bozukDosyalar_data() {
    QTest::addColumn<QByteArray>("veri");
    QTest::addColumn<int>("hata");
    const QByteArray iyi = SablonBicimi::yaz(*zenginRapor());
    auto degistir = [&iyi](const char* eski, const char* yeni) {
        QByteArray b = iyi;
        const qsizetype i = b.indexOf(eski);
        Q_ASSERT(i >= 0);
        return b.replace(i, qstrlen(eski), yeni);
    };
    const int G = HataNo::GecersizSablon;
    QTest::newRow("boş") << QByteArray() << G;
    QTest::newRow("ikili") << QByteArray("\x00\xff\xfe\x01garbage", 11) << G;
    QTest::newRow("dizi") << QByteArray("[1,2,3]") << G;
    QTest::newRow("başka JSON") << QByteArray("{\"a\": 1}") << G;
    QTest::newRow("yanlış biçim adı") << degistir("DilekceSablonu", "BaskaBicim") << G;
    QTest::newRow("yeni sürüm") << degistir("\"surum\": 1", "\"surum\": 4")
                                << int(HataNo::SablonSurumu);
    // What came with growing fields, in a file of an older version.
    QTest::newRow("sürüm 1 uzayabilir")
        << degistir("\"SablonMetin\": ", "\"Uzayabilir\": true, \"SablonMetin\": ") << G;
    QTest::newRow("sürüm 1 alt kenar")
        << degistir("\"Yukseklik\": ", "\"AltKenar\": 1500, \"Yukseklik\": ") << G;
    // The picture-carrying version always lists its pictures.
    QTest::newRow("sürüm 2 resimsiz") << degistir("\"surum\": 1", "\"surum\": 2") << G;
    QTest::newRow("sürüm metin") << degistir("\"surum\": 1", "\"surum\": \"1\"") << G;
    QTest::newRow("eksik özellik") << degistir("\"X1\": -32768,", "") << G;
    QTest::newRow("yanlış tür") << degistir("\"FontBold\": true", "\"FontBold\": 1") << G;
    QTest::newRow("16 bit dışı") << degistir("\"X1\": -32768", "\"X1\": -32769") << G;
    QTest::newRow("kesirli") << degistir("\"Y1\": 32767", "\"Y1\": 3.5") << G;
    QTest::newRow("çok büyük sayı") << degistir("\"Renk\": 1193046", "\"Renk\": 1e300") << G;
    QTest::newRow("aynı saha adı") << degistir("\"Metin2\"", "\"Metin1\"") << G;
    QTest::newRow("sayfa nesne değil") << degistir("\"Sayfalar\": [", "\"Sayfalar\": [1, ") << G;
    QByteArray derin = QByteArray("{\"bicim\":\"DilekceSablonu\",\"surum\":1,\"x\":") +
                       QByteArray(100000, '[') + QByteArray(100000, ']') + "}";
    QTest::newRow("çok derin") << derin << G;
    QByteArray kalabalik = "{\"bicim\":\"DilekceSablonu\",\"surum\":1,\"x\":[[";
    for (int i = 0; i < 2'100'000; ++i)
        kalabalik += "{},";
    kalabalik += "{}]]}";
    QTest::newRow("çok fazla öğe") << kalabalik << G;
}

void TstEngine::bozukDosyalar() {
    QFETCH(QByteArray, veri);
    QFETCH(int, hata);
    QCOMPARE(hataNo([&] { SablonBicimi::oku(veri); }), hata);
}

void TstEngine::kesikDosyalar() {
    // Every cut of a valid file is refused, never half-read.
    const QByteArray iyi = SablonBicimi::yaz(*zenginRapor());
    for (qsizetype n = 0; n < iyi.size() - 2; n += 7)
        QCOMPARE(hataNo([&] { SablonBicimi::oku(iyi.left(n)); }), HataNo::GecersizSablon);
}

void TstEngine::rastgeleBozulmalar() {
    // Random damage either still reads as a template or raises the template error; it
    // never crashes or raises anything else.
    const QByteArray iyi = SablonBicimi::yaz(*zenginRapor());
    QRandomGenerator rnd(20261216);
    for (int i = 0; i < 3000; ++i) {
        QByteArray b = iyi;
        const int degisiklik = 1 + rnd.bounded(4);
        for (int k = 0; k < degisiklik; ++k) {
            const qsizetype yer = rnd.bounded(b.size());
            switch (rnd.bounded(3)) {
            case 0:
                b[yer] = char(rnd.bounded(256));
                break;
            case 1:
                b.remove(yer, 1 + rnd.bounded(8));
                break;
            default:
                b.insert(yer, "{[\"\\,:-9"[rnd.bounded(8)]);
                break;
            }
        }
        const int no = hataNo([&] { SablonBicimi::oku(b); });
        QVERIFY2(no == 0 || no == HataNo::GecersizSablon || no == HataNo::SablonSurumu,
                 qPrintable(QString::number(no)));
    }
}

void TstEngine::yalnizVekilKarakter() {
    // UTF-8 cannot hold a lone surrogate: it is written as U+FFFD and the file stays valid.
    Rapor r;
    r.setRaporAdi(QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"));
    QCOMPARE(SablonBicimi::oku(SablonBicimi::yaz(r))->RaporAdi(), QStringLiteral("a\uFFFDb"));
}

void TstEngine::cokBuyukDosya() {
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("buyuk.vyx"));
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.resize(SablonBicimi::EnBuyukBoyut + 10)); // sparse: costs no disk
    f.close();
    QCOMPARE(hataNo([&] { SablonBicimi::dosyadanOku(yol); }), HataNo::GecersizSablon);
    QCOMPARE(hataNo([&] { SablonBicimi::dosyadanOku(d.path()); }), HataNo::GecersizSablon);
    QCOMPARE(hataNo([&] { SablonBicimi::dosyadanOku(d.filePath(QStringLiteral("yok.vyx"))); }),
             HataNo::DosyaBulunamadi);
}

void TstEngine::yuklemeHatasiBelgeyiDegistirmez() {
    QTemporaryDir d;
    const QString bozuk = d.filePath(QStringLiteral("bozuk.vyx"));
    QByteArray veri = SablonBicimi::yaz(*zenginRapor());
    veri.replace("\"Dortgen1\"", "\"Cizgi1\""); // a duplicate name on the last page
    QFile f(bozuk);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(veri);
    f.close();

    auto r = zenginRapor();
    auto once = zenginRapor();
    r->setAktifSayfa(&r->Sayfalar().Item(2));
    r->setDosyaAdi(bozuk);
    QCOMPARE(hataNo([&] { r->Yukle(false, false, false); }), HataNo::GecersizSablon);
    QCOMPARE(fark(*once, *r), QString());
    QCOMPARE(r->AktifSayfa(), &r->Sayfalar().Item(2));
}

void TstEngine::kayitYarimKalirsaEskiDosyaKalir() {
    // A full disk is simulated with a file size limit: writes past it fail.
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("sablon.vyx"));
    auto kucuk = zenginRapor();
    kucuk->setDosyaAdi(yol);
    kucuk->Kaydet(false, false);
    const QByteArray eski = SablonBicimi::yaz(*kucuk);

    auto buyuk = zenginRapor();
    Sayfa& s = buyuk->Sayfalar().Item(1);
    for (int i = 0; i < 2000; ++i)
        metinEkle(s, QStringLiteral("Ek%1").arg(i)).setIcerik(QString(200, QLatin1Char('x')));
    buyuk->setDosyaAdi(yol);

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit eskiSinir{};
    getrlimit(RLIMIT_FSIZE, &eskiSinir);
    rlimit sinir = eskiSinir;
    sinir.rlim_cur = 64 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &sinir), 0);
    const int no = hataNo([&] { buyuk->Kaydet(false, false); });
    setrlimit(RLIMIT_FSIZE, &eskiSinir);

    QCOMPARE(no, HataNo::DosyaGirisCikis);
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), eski);
    QCOMPARE(QDir(d.path()).entryList(QDir::Files), QStringList{QStringLiteral("sablon.vyx")});
}

namespace {
// zlib data of `boy` zero bytes, behind a 4-byte size that says `soylenen`: what a row of
// the database holds, or a hostile one.
QByteArray sifirBombasi(qint64 boy, quint32 soylenen) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((soylenen >> (24 - 8 * i)) & 0xFF);
    z_stream z{};
    deflateInit(&z, 9);
    const QByteArray sifirlar(1 << 20, '\0');
    QByteArray cikti(1 << 16, '\0');
    for (qint64 kalan = boy;;) {
        const qint64 parca = qMin<qint64>(kalan, sifirlar.size());
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(sifirlar.constData()));
        z.avail_in = uInt(parca);
        kalan -= parca;
        const int bitir = kalan == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = reinterpret_cast<Bytef*>(cikti.data());
            z.avail_out = uInt(cikti.size());
            deflate(&z, bitir);
            b.append(cikti.constData(), cikti.size() - qsizetype(z.avail_out));
        } while (z.avail_out == 0);
        if (bitir == Z_FINISH)
            break;
    }
    deflateEnd(&z);
    return b;
}

long enCokBellekKiB() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}
} // namespace

void TstEngine::satirSiniri_data() {
    QTest::addColumn<QByteArray>("satir");
    QTest::addColumn<qint64>("sinir");
    QTest::addColumn<bool>("okunur");
    const QByteArray metin = QByteArray("{\"bicim\"") + QByteArray(3000, ' ') + "}";
    QTest::newRow("sıkıştırılmış, sınırın altında") << qCompress(metin) << qint64(4096) << true;
    QTest::newRow("sıkıştırılmış, sınırın üstünde") << qCompress(metin) << qint64(2048) << false;
    QTest::newRow("düz metin, sınırın üstünde") << metin << qint64(2048) << false;
    QTest::newRow("boyu küçük söyleyen bomba")
        << sifirBombasi(4 << 20, 100) << qint64(1 << 20) << false;
    QTest::newRow("boyu doğru söyleyen bomba")
        << sifirBombasi(4 << 20, 4 << 20) << qint64(1 << 20) << false;
    QTest::newRow("eksik söylenen boy") << sifirBombasi(1000, 999) << qint64(4096) << false;
    QByteArray kesik = qCompress(metin);
    kesik.chop(10);
    QTest::newRow("kesik") << kesik << qint64(4096) << false;
}

void TstEngine::satirSiniri() {
    QFETCH(QByteArray, satir);
    QFETCH(qint64, sinir);
    QFETCH(bool, okunur);
    if (okunur)
        QVERIFY(!SablonDeposu::satirdanSablon(satir, sinir).isEmpty());
    else
        QVERIFY_THROWS_EXCEPTION(RunTimeError, SablonDeposu::satirdanSablon(satir, sinir));
}

void TstEngine::satirBombasiBellegiSisirmez() {
    // A row of a few hundred kilobytes that inflates to 256 MiB while its header says 100
    // bytes: it is refused at the template size limit, and memory never grows towards
    // what the data would inflate to.
    const QByteArray bomba = sifirBombasi(qint64(256) << 20, 100);
    QVERIFY(bomba.size() < 512 * 1024);
    const long once = enCokBellekKiB();
    QVERIFY_THROWS_EXCEPTION(RunTimeError,
                             SablonDeposu::satirdanSablon(bomba, SablonBicimi::EnBuyukBoyut));
    // (AddressSanitizer keeps freed memory aside for a while: room for that.)
    QVERIFY2(enCokBellekKiB() - once < 160 * 1024,
             qPrintable(QStringLiteral("%1 KiB").arg(enCokBellekKiB() - once)));
}

void TstEngine::sistemHatalariTurkce_data() {
    QTest::addColumn<int>("hata");
    QTest::addColumn<QString>("metin");
    QTest::newRow("yok") << ENOENT << "böyle bir dosya ya da klasör yok";
    QTest::newRow("izin") << EACCES << "erişim izni yok";
    QTest::newRow("disk dolu") << ENOSPC << "diskte yer kalmadı";
    QTest::newRow("salt okunur") << EROFS << "dosya sistemi salt okunur";
    QTest::newRow("uzun ad") << ENAMETOOLONG << "ad çok uzun";
    QTest::newRow("klasör") << EISDIR << "bu bir klasör";
    QTest::newRow("var") << EEXIST << "böyle bir dosya zaten var";
    QTest::newRow("G/Ç") << EIO << "giriş/çıkış hatası";
}

void TstEngine::sistemHatalariTurkce() {
    // Qt's own text for a system error (some are Qt's, most the C library's) reaches the
    // user in Turkish; an error outside the table keeps the system's text.
    QFETCH(int, hata);
    QFETCH(QString, metin);
    QCOMPARE(Dosyalar::sistemHatasi(hata), metin);
    QCOMPARE(Dosyalar::turkcele(qt_error_string(hata)), metin);
    QCOMPARE(Dosyalar::turkcele(QStringLiteral("Something else")),
             QStringLiteral("Something else"));
    // A file that cannot be opened, as a device reports it.
    QFile f(QStringLiteral("/yok/dosya.csv"));
    QVERIFY(!f.open(QIODevice::ReadOnly));
    QCOMPARE(Dosyalar::hataMetni(f), QStringLiteral("böyle bir dosya ya da klasör yok"));
}

void TstEngine::dosyaHatalariTurkce_data() {
    // Failures where Qt's classes give a text of their own, or none: the system's reason in
    // Turkish all the same.
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QString>("neden");
    QTest::newRow("dosyanın altında klasör") << "dosya" << "yolun bir parçası klasör değil";
    QTest::newRow("salt okunur disk") << "salt" << "dosya sistemi salt okunur";
    QTest::newRow("yazılamayan dosya") << "izin" << "erişim izni yok";
}

void TstEngine::dosyaHatalariTurkce() {
    QFETCH(QString, durum);
    QFETCH(QString, neden);
    if (durum == QLatin1String("izin"))
        if (const std::optional<QString> sonuc = yetkisizKullaniciylaKos()) {
            QVERIFY2(sonuc->isEmpty(), qPrintable(*sonuc));
            return;
        }
    QTemporaryDir d;
    QString klasor, dosya;
    bool bagli = false;
    if (durum == QLatin1String("dosya")) {
        QFile f(d.filePath(QStringLiteral("dosya")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        klasor = d.filePath(QStringLiteral("dosya/alt/klasör"));
    } else if (durum == QLatin1String("salt")) {
        const QString disk = d.filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(disk));
        if (::geteuid() != 0 ||
            ::mount("none", QFile::encodeName(disk).constData(), "tmpfs", MS_RDONLY,
                    "size=64k") != 0)
            QSKIP("a read-only file system needs root to mount it");
        bagli = true;
        klasor = disk + QStringLiteral("/yeni/klasör");
        dosya = disk + QStringLiteral("/yeni.txt");
    } else {
        dosya = d.filePath(QStringLiteral("kilitli.txt"));
        QFile f(dosya);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(f.setPermissions(QFileDevice::ReadOwner));
    }
    const auto ayir = qScopeGuard([&] {
        if (bagli)
            ::umount(QFile::encodeName(d.filePath(QStringLiteral("disk"))).constData());
    });
    if (!klasor.isEmpty()) {
        try {
            Dosyalar::klasorOlustur(klasor);
            QFAIL("the folder was made");
        } catch (const RunTimeError& e) {
            QVERIFY2(e.description().endsWith(QStringLiteral("klasör oluşturulamadı: ") + neden),
                     qPrintable(e.description()));
        }
    }
    if (!dosya.isEmpty()) {
        QSaveFile f(dosya);
        QVERIFY(!f.open(QIODevice::WriteOnly));
        QCOMPARE(Dosyalar::hataMetni(f), neden);
    }
}

QTEST_GUILESS_MAIN(TstEngine)
#include "tst_engine.moc"
