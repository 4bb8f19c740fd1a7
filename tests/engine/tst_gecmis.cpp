// The document's undo stack: every kind of step done, undone and redone gives exactly the
// document it should, compared through the template file format.

#include "engine/Rapor.h"
#include "engine/RunTimeError.h"
#include "engine/SablonBicimi.h"

#include <QUndoStack>
#include <QtTest>
#include <functional>

namespace {

// A document of two pages: three fields and two parameters on the first, one field on
// the second; the second field of page 1 is active.
std::unique_ptr<Rapor> ornekBelge() {
    auto r = std::make_unique<Rapor>();
    r->setRaporAdi(QStringLiteral("Örnek"));
    r->Parametreler().Add(10, QStringLiteral("Föy No"), QString(), QStringLiteral("Föy No"));
    r->Parametreler().Add(1, QStringLiteral("Günün Tarihi"), QString(),
                          QStringLiteral("Günün Tarihi"));
    Sayfa& s1 = r->Sayfalar().Add(1, 1, 794, 1123, QString());
    Sayfa& s2 = r->Sayfalar().Add(2, 2, 1123, 794, QString());
    for (const auto& [ad, tip, x] : {std::tuple{"Metin1", 4, 10}, std::tuple{"Dortgen1", 2, 200},
                                     std::tuple{"Cizgi1", 3, 400}})
        s1.Sahalar().Add(tip, 0, x, 20, x + 100, 80, QStringLiteral("Arial"), tip == 4 ? 10 : 0,
                         false, false, false, 1, 1, QStringLiteral("Sayın {Föy No}"),
                         QStringLiteral("Sayın @"), 0, QString::fromLatin1(ad), QString(), true);
    s1.Sahalar().Item(1).SahaParametreleri().Add(1, QStringLiteral("Föy No"), 7,
                                                 QStringLiteral("Föy No7"));
    s2.Sahalar().Add(1, 0, 5, 5, 50, 50, QString(), 0, false, false, false, 1, 1, QString(),
                     QString(), 0, QStringLiteral("Resim1"), QStringLiteral("/logo.png"), true);
    r->setAktifSayfa(&s1);
    r->setAktifSaha(&s1.Sahalar().Item(2));
    return r;
}

using Islem = std::function<void(Rapor&)>;

Saha& saha(Rapor& r, int sayfa, int no) {
    return r.Sayfalar().Item(sayfa).Sahalar().Item(no);
}

void tasi(Rapor& r, int dx) {
    r.SahayiDegistir(
        saha(r, 1, 2), QStringLiteral("Saha Taşı"),
        [dx](Saha& s) {
            s.setX1(s.X1() + dx);
            s.setX2(s.X2() + dx);
        },
        KomutKimligi::KlavyeTasima);
}

} // namespace

Q_DECLARE_METATYPE(Islem)

class TstGecmis : public QObject {
    Q_OBJECT
private slots:
    void adimlar_data();
    void adimlar();
    void degismeyenAdimKaydedilmez();
    void hataliAdimSahayiBozmaz();
    void kayittanSonraGeriAlmaDegistirir();
    void tasinanSahaAyniNesneDoner();
};

void TstGecmis::adimlar_data() {
    QTest::addColumn<Islem>("islem");
    QTest::addColumn<int>("adimSayisi");
    QTest::addColumn<QString>("sonAdim");
    QTest::newRow("biçim") << Islem([](Rapor& r) {
        r.SahayiDegistir(saha(r, 1, 1), QStringLiteral("Kalın"),
                         [](Saha& s) { s.setFontBold(true); });
    }) << 1 << "Kalın";
    QTest::newRow("içerik ve referanslar") << Islem([](Rapor& r) {
        r.SahayiDegistir(saha(r, 1, 1), QStringLiteral("İçerik"), [](Saha& s) {
            s.SahaParametreleriniBosalt();
            s.SahaParametreleri().Add(1, QStringLiteral("Günün Tarihi"), 1,
                                      QStringLiteral("Günün Tarihi1"));
            s.setSablonMetin(QStringLiteral("@ tarihinde"));
            s.setIcerik(QStringLiteral("{Günün Tarihi} tarihinde"));
        });
    }) << 1 << "İçerik";
    QTest::newRow("klavyeyle taşıma birleşir") << Islem([](Rapor& r) {
        for (int i = 0; i < 5; ++i)
            tasi(r, 1);
    }) << 1 << "Saha Taşı";
    QTest::newRow("taşıma ile boyutlandırma ayrı") << Islem([](Rapor& r) {
        tasi(r, 1);
        r.SahayiDegistir(
            saha(r, 1, 2), QStringLiteral("Saha Boyutlandır"), [](Saha& s) { s.setX2(s.X2() + 1); },
            KomutKimligi::KlavyeBoyutlandirma);
        tasi(r, 1);
    }) << 3 << "Saha Taşı";
    QTest::newRow("geri gelen taşıma adım bırakmaz") << Islem([](Rapor& r) {
        tasi(r, 2);
        tasi(r, -2);
    }) << 0 << "";
    QTest::newRow("saha ekle") << Islem([](Rapor& r) {
        SahaDurumu d = SahaDurumu::al(saha(r, 1, 2));
        d.SahaAdi = QStringLiteral("Dortgen2");
        d.X1 = 300;
        r.SahaEkle(r.Sayfalar().Item(1), d);
    }) << 1 << "Saha Ekle";
    QTest::newRow("saha sil") << Islem([](Rapor& r) { r.SahaSil(saha(r, 1, 2)); }) << 1
                              << "Saha Sil";
    QTest::newRow("başka sayfada saha sil")
        << Islem([](Rapor& r) { r.SahaSil(saha(r, 2, 1)); }) << 1 << "Saha Sil";
    QTest::newRow("parametre ekle") << Islem([](Rapor& r) {
        r.ParametreEkle(5001, QStringLiteral("Ek Alan"), QStringLiteral("Ek Alan"));
    }) << 1 << "Parametre Ekle";
    QTest::newRow("parametre çıkar")
        << Islem([](Rapor& r) { r.ParametreSil(1); }) << 1 << "Parametre Çıkar";
    QTest::newRow("sayfa ekle ve yönü") << Islem([](Rapor& r) {
        r.SayfaEkle(3, 1, 794, 1123);
        r.SayfayiDegistir(3, SayfaBilgisi{3, 2, 1123, 794});
    }) << 2 << "Sayfa Yönü";
    QTest::newRow("etkin sayfayı sil, yenisini seç") << Islem([](Rapor& r) {
        r.SayfaSil(1);
        r.SayfayiDegistir(1, SayfaBilgisi{1, 2, 1123, 794});
        r.SayfayiAktifYap(1);
    }) << 3 << "Sayfa Seç";
    QTest::newRow("ad yazılırken birleşir") << Islem([](Rapor& r) {
        for (const char* ad : {"Ö", "Ör", "Örn"})
            r.AdiDegistir(QString::fromUtf8(ad));
    }) << 1 << "Dilekçe Adı";
    QTest::newRow("birleşik adım") << Islem([](Rapor& r) {
        BirlesikAdim adim(r, QStringLiteral("Sayfalar"));
        r.SayfaEkle(3, 1, 794, 1123);
        r.SayfaSil(2);
        r.SahaSil(saha(r, 1, 1));
    }) << 1 << "Sayfalar";
    QTest::newRow("boş birleşik adım kaydedilmez") << Islem([](Rapor& r) {
        BirlesikAdim adim(r, QStringLiteral("Sayfalar"));
        r.SayfayiDegistir(1, SayfaBilgisi{1, 1, 794, 1123});
    }) << 0 << "";
}

void TstGecmis::adimlar() {
    QFETCH(Islem, islem);
    QFETCH(int, adimSayisi);
    QFETCH(QString, sonAdim);
    auto r = ornekBelge();
    const QByteArray once = SablonBicimi::yaz(*r);
    const AktifKonum aktifOnce = r->aktifKonum();
    islem(*r);
    const QByteArray sonra = SablonBicimi::yaz(*r);
    const AktifKonum aktifSonra = r->aktifKonum();
    QUndoStack& g = r->Gecmis();
    QCOMPARE(g.count(), adimSayisi);
    QCOMPARE(g.undoText(), sonAdim);
    QCOMPARE(r->Degisti(), adimSayisi > 0);
    while (g.canUndo())
        g.undo();
    QCOMPARE(SablonBicimi::yaz(*r), once);
    QCOMPARE(r->aktifKonum(), aktifOnce);
    QVERIFY(!r->Degisti());
    while (g.canRedo())
        g.redo();
    QCOMPARE(SablonBicimi::yaz(*r), sonra);
    QCOMPARE(r->aktifKonum(), aktifSonra);
}

void TstGecmis::degismeyenAdimKaydedilmez() {
    auto r = ornekBelge();
    QVERIFY(!r->SahayiDegistir(saha(*r, 1, 1), QStringLiteral("Hizalama"),
                               [](Saha& s) { s.setAlignment(1); }));
    r->AdiDegistir(QStringLiteral("Örnek"));
    QCOMPARE(r->Gecmis().count(), 0);
    QVERIFY(!r->Degisti());
}

void TstGecmis::hataliAdimSahayiBozmaz() {
    // A change that fails halfway (a coordinate leaving the 16-bit range) leaves the field
    // as it was and records nothing.
    auto r = ornekBelge();
    const QByteArray once = SablonBicimi::yaz(*r);
    QVERIFY_THROWS_EXCEPTION(
        RunTimeError, r->SahayiDegistir(saha(*r, 1, 1), QStringLiteral("Yerleşim"), [](Saha& s) {
            s.setX1(5);
            s.setX2(40000);
        }));
    QCOMPARE(SablonBicimi::yaz(*r), once);
    QCOMPARE(r->Gecmis().count(), 0);
}

void TstGecmis::kayittanSonraGeriAlmaDegistirir() {
    auto r = ornekBelge();
    tasi(*r, 3);
    r->Gecmis().setClean(); // saved
    QVERIFY(!r->Degisti());
    tasi(*r, 1); // after the save: a new step, not merged into the saved one
    QCOMPARE(r->Gecmis().count(), 2);
    r->Gecmis().undo();
    QVERIFY(!r->Degisti());
    r->Gecmis().undo();
    QVERIFY(r->Degisti());
    QCOMPARE(saha(*r, 1, 2).X1(), qint16(200));
    r->Gecmis().redo();
    QVERIFY(!r->Degisti());
}

void TstGecmis::tasinanSahaAyniNesneDoner() {
    // A field taken out and brought back is the same object: nothing pointing at it dangles.
    auto r = ornekBelge();
    Saha* dortgen = &saha(*r, 1, 2);
    r->SahaSil(*dortgen);
    QCOMPARE(r->AktifSaha(), nullptr);
    r->Gecmis().undo();
    QCOMPARE(&saha(*r, 1, 2), dortgen);
    QCOMPARE(r->AktifSaha(), dortgen);
    QSignalSpy degisti(&r->Olaylar(), &RaporOlaylari::sahaEklendiCikarildi);
    r->Gecmis().redo();
    QCOMPARE(degisti.count(), 1);
}

QTEST_GUILESS_MAIN(TstGecmis)
#include "tst_gecmis.moc"
