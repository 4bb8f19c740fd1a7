// Petitions: a template filled with a record, its check, and its painting on PDF and screen.

#include "engine/Birlestirme.h"
#include "engine/Jetonlar.h"
#include "engine/Rapor.h"
#include "engine/RunTimeError.h"
#include "engine/Yazdirma.h"
#include "tests/support/PdfGoruntu.h"
#include "tests/support/TestYaziTipi.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Degerler = QHash<QString, QString>;

// A text field on the page with the stored forms of a text with tokens.
Saha& metinSahasi(Sayfa& s, const QString& ad, const QRect& kutu, const QString& icerik,
                  int boy = 11) {
    const Jetonlar::Saklanan k = Jetonlar::sakla(icerik);
    Saha& saha = s.Sahalar().Add(4, 0, kutu.left(), kutu.top(), kutu.right(), kutu.bottom(),
                                 testYaziTipi(), boy, false, false, false, 1, 1, icerik,
                                 k.sablonMetin, 0, ad, QString(), true);
    saha.setSahaParametreleri(Jetonlar::sahaParametreleri(k));
    return saha;
}

// A one-page template whose parameters are those of the catalogue used here plus one
// custom parameter.
std::unique_ptr<Rapor> sablon() {
    auto r = std::make_unique<Rapor>();
    for (const auto& [id, ad] : std::initializer_list<std::pair<int, QString>>{
             {1, QStringLiteral("Günün Tarihi")},
             {10, QStringLiteral("Föy No")},
             {22, QStringLiteral("İcra Dosya No")},
             {30, QStringLiteral("Borçlu Adı Soyadı (Yanyana)")},
             {5001, QStringLiteral("Özel Not")},
             {5002, QStringLiteral("Büro Adresi")}})
        r->Parametreler().Add(id, ad, QString(), ad);
    r->Sayfalar().Add(1, 1, 794, 1123, QString());
    return r;
}

VeriKaydi kayit(const Degerler& d) {
    VeriKaydi k;
    k.degerler = d;
    k.sira = 1;
    k.satir = 2;
    return k;
}

const QDate Bugun(2026, 12, 16);

} // namespace

class TstBirlestirme : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(!testYaziTipi().isEmpty()); }
    void doluMetin_data();
    void doluMetin();
    void kullanilanKayit_data();
    void kullanilanKayit();
    void bozukReferanslar();
    void denetim_data();
    void denetim();
    void bulguMetinleri();
    void pdfEkranlaAyni();
    void cokSatirliDegerAsilir_data();
    void cokSatirliDegerAsilir();
    void asiliDegerPdfte();
};

void TstBirlestirme::doluMetin_data() {
    QTest::addColumn<QString>("icerik");
    QTest::addColumn<Degerler>("degerler");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("adla") << "Dosya: {İcra Dosya No} ve {Föy No}."
                          << Degerler{{"İcra Dosya No", "2026/15 Esas"}, {"Föy No", "77"}}
                          << "Dosya: 2026/15 Esas ve 77.";
    QTest::newRow("kimlikle") << "Dosya: {İcra Dosya No}" << Degerler{{"22", "2026/9"}}
                              << "Dosya: 2026/9";
    QTest::newRow("başlık harf büyüklüğü ve boşluk")
        << "{Föy No}" << Degerler{{" föy no ", "5"}} << "5";
    QTest::newRow("Türkçe büyük harfli başlıklar")
        << "{İcra Dosya No} / {Borçlu Adı Soyadı (Yanyana)} / {Büro Adresi}"
        << Degerler{{"İCRA DOSYA NO", "1"},
                    {"BORÇLU ADI SOYADI (YANYANA)", "Ali"},
                    {"BÜRO ADRESİ", "Ankara"}}
        << "1 / Ali / Ankara";
    QTest::newRow("İngilizce klavyeyle büyük harfler")
        << "{Büro Adresi}" << Degerler{{"BÜRO ADRESI", "Ankara"}} << "Ankara";
    QTest::newRow("noktasız I, noktalı i'nin büyüğü değildir")
        << "[{İcra Dosya No}]" << Degerler{{"ICRA DOSYA NO", "1"}} << "[]";
    const QString cakisma =
        QStringLiteral("HATA: Veri dosyası okunamıyor: 1. kayıt (2. satır): \"%1\" ve \"%2\" "
                       "sütunları aynı parametreyi (\"İcra Dosya No\") dolduruyor; biri "
                       "kaldırılmalı.");
    QTest::newRow("ad ve kimlik aynı parametreyi doldurur")
        << "{İcra Dosya No}" << Degerler{{"İcra Dosya No", "ad"}, {"22", "kimlik"}}
        << cakisma.arg(QStringLiteral("22"), QStringLiteral("İcra Dosya No"));
    QTest::newRow("iki yazılışı aynı parametreyi doldurur")
        << "{İcra Dosya No}" << Degerler{{"İcra Dosya No", "a"}, {"İCRA DOSYA NO", "b"}}
        << cakisma.arg(QStringLiteral("İCRA DOSYA NO"), QStringLiteral("İcra Dosya No"));
    QTest::newRow("özel parametre yalnız adla")
        << "[{Özel Not}]" << Degerler{{"5001", "kimlikle"}} << "[]";
    QTest::newRow("özel parametre adla")
        << "[{Özel Not}]" << Degerler{{"Özel Not", "not"}} << "[not]";
    QTest::newRow("eksik değer boş kalır") << "A{Föy No}B" << Degerler{} << "AB";
    QTest::newRow("satır sonlu değer")
        << "Borçlu: {Borçlu Adı Soyadı (Yanyana)}."
        << Degerler{{"Borçlu Adı Soyadı (Yanyana)", "Ali Kaya\nAyşe Kaya"}}
        << "Borçlu: Ali Kaya\nAyşe Kaya.";
    QTest::newRow("başta ve sonda jeton")
        << "{Föy No} - {İcra Dosya No}" << Degerler{{"Föy No", "1"}, {"İcra Dosya No", "2"}}
        << "1 - 2";
    QTest::newRow("yalnız jeton") << "{Föy No}" << Degerler{{"Föy No", "ŞĞÜİÖÇ ışğüöç"}}
                                  << "ŞĞÜİÖÇ ışğüöç";
    QTest::newRow("değerde parantez ve @")
        << "{Föy No}{İcra Dosya No}" << Degerler{{"Föy No", "{a}@"}, {"İcra Dosya No", "@"}}
        << "{a}@@";
    QTest::newRow("günün tarihi kendiliğinden")
        << "Tarih: {Günün Tarihi}" << Degerler{} << "Tarih: 16.12.2026";
    QTest::newRow("günün tarihi boşsa bugün")
        << "{Günün Tarihi}" << Degerler{{"Günün Tarihi", ""}} << "16.12.2026";
    QTest::newRow("günün tarihi verilmişse o")
        << "{Günün Tarihi}" << Degerler{{"1", "01.01.2027"}} << "01.01.2027";
    QTest::newRow("jetonsuz metin")
        << "Sayın Müdürlüğe" << Degerler{{"Föy No", "1"}} << "Sayın Müdürlüğe";
    QTest::newRow("kapanmayan parantez")
        << "a {Föy No} b {c" << Degerler{{"Föy No", "1"}} << "a 1 b {c";
}

void TstBirlestirme::doluMetin() {
    QFETCH(QString, icerik);
    QFETCH(Degerler, degerler);
    QFETCH(QString, beklenen);
    auto r = sablon();
    const Saha& s =
        metinSahasi(r->Sayfalar().Item(1), QStringLiteral("M"), QRect(10, 10, 400, 100), icerik);
    Birlestirme b(*r, Bugun);
    try {
        b.setKayit(kayit(degerler));
        QCOMPARE(b.doluMetin(s), beklenen);
    } catch (const RunTimeError& e) {
        QCOMPARE(QStringLiteral("HATA: ") + e.description(), beklenen);
    }
}

void TstBirlestirme::bozukReferanslar() {
    // References that do not fit the "@" text: the text with tokens is used instead.
    auto r = sablon();
    Saha& s = metinSahasi(r->Sayfalar().Item(1), QStringLiteral("M"), QRect(10, 10, 400, 100),
                          QStringLiteral("{Föy No} / {İcra Dosya No}"));
    s.SahaParametreleri().Item(2).setYeri(1);
    Birlestirme b(*r, Bugun);
    b.setKayit(kayit({{"Föy No", "1"}, {"İcra Dosya No", "2"}}));
    QCOMPARE(b.doluMetin(s), QStringLiteral("1 / 2"));
    s.setSablonMetin(QStringLiteral("x"));
    QCOMPARE(b.doluMetin(s), QStringLiteral("1 / 2"));
}

void TstBirlestirme::denetim_data() {
    QTest::addColumn<Degerler>("degerler");
    QTest::addColumn<QStringList>("beklenen"); // kind:page:field:parameter[:column]
    QTest::newRow("temiz") << Degerler{{"Föy No", "1"}, {"22", "2026/1"}} << QStringList{};
    QTest::newRow("değer yok ve boş")
        << Degerler{{"Föy No", ""}}
        << QStringList{"bos-deger:1:Ust:Föy No", "deger-yok:1:Ust:İcra Dosya No"};
    QTest::newRow("sığmıyor") << Degerler{{"Föy No", "1"},
                                          {"22", QStringLiteral("uzun söz ").repeated(40)}}
                              << QStringList{"sigmiyor:2:Dar:"};
    QTest::newRow("satır sonlarıyla sığmıyor")
        << Degerler{{"Föy No", "1"}, {"22", "a\nb\nc\nd"}} << QStringList{"sigmiyor:2:Dar:"};
    // Columns that fill nothing come first, with the parameter likely meant.
    QTest::newRow("bilinmeyen sütunlar")
        << Degerler{{"Föy No", "1"}, {"22", "2"}, {"Föyy No", "x"}, {"Sıra", "3"}}
        << QStringList{"bilinmeyen-sutun:0::Föy No:Föyy No", "bilinmeyen-sutun:0:::Sıra"};
}

void TstBirlestirme::denetim() {
    QFETCH(Degerler, degerler);
    QFETCH(QStringList, beklenen);
    auto r = sablon();
    // "Föy No" twice and "İcra Dosya No" on two pages: each is reported once, where first met.
    metinSahasi(r->Sayfalar().Item(1), QStringLiteral("Ust"), QRect(10, 10, 700, 200),
                QStringLiteral("{Föy No} {Föy No} {İcra Dosya No} {Günün Tarihi}"));
    Sayfa& ikinci = r->Sayfalar().Add(2, 1, 794, 1123, QString());
    // Room for one line of 11 points, not two.
    metinSahasi(ikinci, QStringLiteral("Dar"), QRect(10, 10, 300, 30),
                QStringLiteral("{İcra Dosya No}"));
    Birlestirme b(*r, Bugun);
    b.setKayit(kayit(degerler));
    QStringList bulunan;
    for (const Bulgu& g : b.denetle())
        bulunan
            << QStringLiteral("%1:%2:%3:%4").arg(g.turAdi()).arg(g.sayfa).arg(g.saha, g.parametre) +
                   (g.sutun.isEmpty() ? QString() : QLatin1Char(':') + g.sutun);
    QCOMPARE(bulunan, beklenen);
}

void TstBirlestirme::bulguMetinleri() {
    QCOMPARE((Bulgu{Bulgu::DegerYok, 1, "DosyaNo", "İcra Dosya No", 0, {}, {}}.aciklama()),
             QStringLiteral("\"İcra Dosya No\" parametresinin değeri yok (1. sayfa, \"DosyaNo\" "
                            "sahası)."));
    QCOMPARE((Bulgu{Bulgu::BosDeger, 2, "A", "Föy No", 0, {}, {}}.aciklama()),
             QStringLiteral("\"Föy No\" parametresinin değeri boş (2. sayfa, \"A\" sahası)."));
    QCOMPARE((Bulgu{Bulgu::Sigmiyor, 1, "Govde", QString(), 2, {},
                    QStringLiteral("metin kutuya sığmıyor: 2 satır kesilir")}
                  .aciklama()),
             QStringLiteral("\"Govde\" sahasının metni kesik basılırdı (1. sayfa): metin kutuya "
                            "sığmıyor: 2 satır kesilir. Kutu büyütülmeli ya da saha "
                            "\"Uzayabilir\" yapılmalı."));
    // A value missing and a text cut off: either makes a wrong petition.
    QVERIFY((Bulgu{Bulgu::DegerYok, 1, "", "", 0, {}, {}}.hata()));
    QVERIFY((Bulgu{Bulgu::Sigmiyor, 1, "", "", 1, {}, {}}.hata()));
    QVERIFY(!(Bulgu{Bulgu::BosDeger, 1, "", "", 0, {}, {}}.hata()));
    QCOMPARE((Bulgu{Bulgu::BilinmeyenSutun, 0, "", "Föy No", 0, "FöyNo", {}}.aciklama()),
             QStringLiteral("\"FöyNo\" sütunu şablonun hiçbir parametresine karşılık gelmiyor, "
                            "kullanılmıyor (\"Föy No\" parametresi mi demek istendi?)."));
}

void TstBirlestirme::pdfEkranlaAyni() {
    // A merged page printed to PDF and rasterised matches the screen painting of the same
    // merged page, ink for ink within one pixel; and it shows the values, not the tokens.
    auto r = sablon();
    Sayfa& s = r->Sayfalar().Item(1);
    metinSahasi(s, QStringLiteral("Govde"), QRect(60, 60, 640, 200),
                QStringLiteral("{Föy No} sayılı dosyada borçlu {Borçlu Adı Soyadı (Yanyana)} "
                               "hakkında haciz işleminin yapılmasını arz ederim."),
                14);
    s.Sahalar().Add(2, 0, 50, 50, 710, 270, QString(), 0, false, false, false, 2, 1, QString(),
                    QString(), 0, QStringLiteral("D"), QString(), true);
    Birlestirme b(*r, Bugun);
    b.setKayit(kayit(
        {{"Föy No", "2026/77"}, {"Borçlu Adı Soyadı (Yanyana)", "Şükrü Öztürk\nİlknur Çağlar"}}));
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("dilekce.pdf"));
    {
        Yazdirma::PdfDosyasi pdf(yol, QStringLiteral("Dilekçe"));
        pdf.baski().ekle(*r, &b.kaynak());
        pdf.tamamla();
    }
    QString hata;
    const QImage baski = pdfSayfasi(yol, 1, 96, &hata);
    QVERIFY2(!baski.isNull(), qPrintable(hata));
    QImage ekran(794, 1123, QImage::Format_RGB32);
    ekran.fill(Qt::white);
    {
        QPainter p(&ekran);
        Boyama::sayfaBoya(s, p, 1.0f, &b.kaynak());
    }
    QImage sablonEkran(ekran.size(), QImage::Format_RGB32);
    sablonEkran.fill(Qt::white);
    {
        QPainter p(&sablonEkran);
        Boyama::sayfaBoya(s, p, 1.0f);
    }
    QVERIFY2(ekran != sablonEkran, "the merged page looks like the template");
    int murekkep = 0;
    const int farkli = murekkepFarki(ekran, baski, QRect(40, 40, 690, 250), &murekkep);
    QVERIFY(murekkep > 1000);
    QVERIFY2(farkli < murekkep / 20,
             qPrintable(QStringLiteral("%1 / %2").arg(farkli).arg(murekkep)));
    // And the other way round: nothing printed that the screen does not show.
    const int fazla = murekkepFarki(baski, ekran, QRect(40, 40, 690, 250), &murekkep);
    QVERIFY2(fazla < murekkep / 20, qPrintable(QStringLiteral("%1 / %2").arg(fazla).arg(murekkep)));
}

void TstBirlestirme::cokSatirliDegerAsilir_data() {
    // A value with line breaks that does not begin its line: its later lines lie in the
    // column from where it began to the box's right edge, aligned there; one that begins
    // its line is laid out as before.
    QTest::addColumn<QString>("icerik");
    QTest::addColumn<int>("hiza"); // 1 left, 2 centred, 3 right, 4 justified
    QTest::addColumn<QString>("deger");
    QTest::addColumn<bool>("asili");
    const QString iki = QStringLiteral("Ali Veli\nAnkara Caddesi No 5");
    QTest::newRow("sola, sekmeyle") << "BORÇLU\t: {Borçlu}" << 1 << iki << true;
    QTest::newRow("ortada") << "BORÇLU : {Borçlu}" << 2 << iki << true;
    // Right-aligned, the value begins near the right edge: a narrow column, short words.
    QTest::newRow("sağa") << "BORÇLU : {Borçlu}" << 3 << QStringLiteral("Ali Veli\nNo 5") << true;
    QTest::newRow("iki yana, sarılan satır")
        << "BORÇLU\t: {Borçlu}" << 4
        << QStringLiteral("Ali Veli\r\nAnkara Caddesi No 5 Çankaya Ankara Türkiye uzun adres "
                          "satırı burada sarılır ve sütunda kalır")
        << true;
    // The first line of the value wraps: its wrapped lines hang in the column too.
    QTest::newRow("ilk satırı sarılan")
        << "BORÇLU\t: {Borçlu}" << 1
        << QStringLiteral("Ali Veli Kırkbeşinci Uzunadlı Soyadı Oğulları Ticaret Limited Şirketi "
                          "Ankara Şubesi\nAnkara")
        << true;
    QTest::newRow("satır başında") << "{Borçlu}" << 1 << iki << false;
    QTest::newRow("tek satırlık değer") << "BORÇLU\t: {Borçlu}" << 1
                                        << QStringLiteral("Ali Veli") << false;
}

void TstBirlestirme::cokSatirliDegerAsilir() {
    QFETCH(QString, icerik);
    QFETCH(int, hiza);
    QFETCH(QString, deger);
    QFETCH(bool, asili);
    auto r = sablon();
    r->Parametreler().Add(40, QStringLiteral("Borçlu"), QString(), QStringLiteral("Borçlu"));
    Saha& saha = metinSahasi(r->Sayfalar().Item(1), QStringLiteral("Taraflar"),
                             QRect(60, 60, 420, 300), icerik);
    saha.setAlignment(hiza);
    Birlestirme b(*r, Bugun);
    b.setKayit(kayit({{"Borçlu", deger}}));
    const Boyama::GosterilenMetin metin = b.kaynak()(saha);
    const QList<QRectF> satirlar = Boyama::satirKutulari(saha, metin);
    const double genislik = 420 - 1 - 2 * Boyama::MetinKenarBosluk; // QRect's right is inclusive
    QVERIFY(satirlar.size() >= 1);
    // Where the value begins: the first line's text up to it, measured alone.
    Boyama::GosterilenMetin once = metin;
    once.asili.clear();
    const qsizetype bas = metin.metin.indexOf(QStringLiteral("Ali"));
    once.metin = metin.metin.left(bas) + QStringLiteral("|");
    const QList<QRectF> onceki = Boyama::satirKutulari(saha, once);
    const double sutun = asili ? (hiza == 1 || hiza == 4 ? onceki.first().right()
                                                         : satirlar.first().left() +
                                                               onceki.first().width())
                               : 0;
    // Every later line stays within the column and, aligned there, meets its edges.
    for (qsizetype i = 1; i < satirlar.size(); ++i) {
        const QRectF& s = satirlar[i];
        QVERIFY2(s.left() >= sutun - 8 && s.right() <= genislik + 1.5,
                 qPrintable(QStringLiteral("%1. satır %2..%3, sütun %4..%5")
                                .arg(i + 1)
                                .arg(s.left())
                                .arg(s.right())
                                .arg(sutun)
                                .arg(genislik)));
        if (!asili)
            QCOMPARE(s.left() < 1, hiza == 1);
    }
    if (!asili || satirlar.size() < 2)
        return;
    const QRectF& ikinci = satirlar[1];
    switch (hiza) {
    case 2:
        QVERIFY(qAbs(ikinci.center().x() - (sutun + genislik) / 2) < 8);
        break;
    case 3:
        QVERIFY(qAbs(ikinci.right() - genislik) < 1.5);
        break;
    case 4: // a wrapped line is justified over the whole column
        QVERIFY(satirlar.size() >= 3);
        QVERIFY(qAbs(ikinci.right() - genislik) < 2);
        [[fallthrough]];
    default:
        QVERIFY2(qAbs(ikinci.left() - sutun) < 8,
                 qPrintable(QStringLiteral("%1 / %2").arg(ikinci.left()).arg(sutun)));
    }
}

void TstBirlestirme::asiliDegerPdfte() {
    // On paper too: the second debtor line starts under the first name, not at the edge.
    auto r = sablon();
    metinSahasi(r->Sayfalar().Item(1), QStringLiteral("Taraflar"), QRect(60, 60, 600, 200),
                QStringLiteral("BORÇLU\t: {Borçlu Adı Soyadı (Yanyana)}"), 12);
    Birlestirme b(*r, Bugun);
    b.setKayit(kayit({{"Borçlu Adı Soyadı (Yanyana)", "Şükrü Öztürk\nİlknur Çağlar"}}));
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("asili.pdf"));
    {
        Yazdirma::PdfDosyasi pdf(yol, QStringLiteral("Dilekçe"));
        pdf.baski().ekle(*r, &b.kaynak());
        pdf.tamamla();
    }
    QRectF ilk, ikinci, baslik;
    for (const PdfKelimesi& k : pdfKelimeleri(yol)) {
        if (k.metin == QStringLiteral("Şükrü"))
            ilk = k.kutu;
        else if (k.metin == QStringLiteral("İlknur"))
            ikinci = k.kutu;
        else if (k.metin == QStringLiteral("BORÇLU"))
            baslik = k.kutu;
    }
    QVERIFY(!ilk.isNull() && !ikinci.isNull() && !baslik.isNull());
    QVERIFY2(qAbs(ikinci.left() - ilk.left()) < 1,
             qPrintable(QStringLiteral("%1 / %2").arg(ikinci.left()).arg(ilk.left())));
    QVERIFY(ikinci.top() > ilk.bottom() - 1);
    QVERIFY(ikinci.left() > baslik.right());
}

void TstBirlestirme::kullanilanKayit_data() {
    // The record's columns and values; the record as used on 05.01.2026.
    QTest::addColumn<QStringList>("sutunlar");
    QTest::addColumn<QStringList>("degerler");
    QTest::addColumn<QStringList>("kullanilan");
    QTest::newRow("tarih sütunu yok") << QStringList{"Borçlu"} << QStringList{"Ali"}
                                      << QStringList{"Borçlu=Ali", "Günün Tarihi=05.01.2026"};
    QTest::newRow("boş tarih sütunu")
        << QStringList{"günün tarihi", "Borçlu"} << QStringList{"", "Ali"}
        << QStringList{"günün tarihi=05.01.2026", "Borçlu=Ali"};
    QTest::newRow("tarih verilmiş (kimliğiyle)")
        << QStringList{"1", "Borçlu"} << QStringList{"31.12.2025", "Ali"}
        << QStringList{"1=31.12.2025", "Borçlu=Ali"};
}

void TstBirlestirme::kullanilanKayit() {
    QFETCH(QStringList, sutunlar);
    QFETCH(QStringList, degerler);
    QFETCH(QStringList, kullanilan);
    Rapor r;
    r.Parametreler().Add(1, QStringLiteral("Günün Tarihi"), QString(),
                         QStringLiteral("Günün Tarihi"));
    r.Parametreler().Add(30, QStringLiteral("Borçlu"), QString(), QStringLiteral("Borçlu"));
    VeriKaydi k;
    k.sutunlar = sutunlar;
    for (int i = 0; i < sutunlar.size(); ++i)
        k.degerler.insert(sutunlar[i], degerler[i]);
    Birlestirme b(r, QDate(2026, 1, 5));
    b.setKayit(k);
    const VeriKaydi u = b.kullanilanKayit();
    QStringList sonuc;
    for (const QString& s : u.sutunlar)
        sonuc << s + QLatin1Char('=') + u.degerler.value(s);
    QCOMPARE(sonuc, kullanilan);
    // Filled on another day with the record as used: the same date.
    Birlestirme sonra(r, QDate(2027, 3, 9));
    sonra.setKayit(u);
    QCOMPARE(sonra.parametreDegeri(QStringLiteral("Günün Tarihi")),
             b.parametreDegeri(QStringLiteral("Günün Tarihi")));
}

QTEST_MAIN(TstBirlestirme)
#include "tst_birlestirme.moc"
