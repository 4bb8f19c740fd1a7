// A petition's pages laid out: growing text fields, what they push, frames that stretch,
// pages that continue with the letterhead repeated, and texts that would be cut off.

#include "engine/Birlestirme.h"
#include "engine/Dizilim.h"
#include "engine/Jetonlar.h"
#include "engine/Rapor.h"
#include "engine/Yazdirma.h"
#include "tests/support/PdfGoruntu.h"
#include "tests/support/TestYaziTipi.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A text field on the page; `{Taraflar}` fills it with the record's parties.
Saha& metin(Sayfa& s, const QString& ad, int x1, int y1, int x2, int y2, const QString& icerik,
            bool uzayabilir = false) {
    const Jetonlar::Saklanan k = Jetonlar::sakla(icerik);
    Saha& saha = s.Sahalar().Add(4, 0, x1, y1, x2, y2, testYaziTipi(), 11, false, false, false, 1,
                                 1, icerik, k.sablonMetin, 0, ad, QString(), true);
    saha.setSahaParametreleri(Jetonlar::sahaParametreleri(k));
    saha.setUzayabilir(uzayabilir);
    return saha;
}

Saha& cizim(Sayfa& s, int tip, const QString& ad, int x1, int y1, int x2, int y2) {
    return s.Sahalar().Add(tip, 0, x1, y1, x2, y2, QString(), 0, false, false, false, 1, 1,
                           QString(), QString(), 0, ad, QString(), true);
}

// A template of one A4 page with the parameters used here.
std::unique_ptr<Rapor> sablon() {
    auto r = std::make_unique<Rapor>();
    for (const auto& [id, ad] : std::initializer_list<std::pair<int, QString>>{
             {5001, QStringLiteral("Taraflar")}, {5002, QStringLiteral("Yan")}})
        r->Parametreler().Add(id, ad, QString(), ad);
    r->Sayfalar().Add(1, 1, 794, 1123, QString());
    return r;
}

// `n` lines of text.
QString satirlar(int n, const QString& on = QStringLiteral("Borçlu")) {
    QStringList s;
    for (int i = 1; i <= n; ++i)
        s << QStringLiteral("%1 %2").arg(on).arg(i);
    return s.join(QLatin1Char('\n'));
}

// The laid-out page's parts of a field.
QList<Dizilim::YerlesikSaha> parcalar(const Dizilim::DizilmisSayfa& d, const QString& ad) {
    QList<Dizilim::YerlesikSaha> sonuc;
    for (const Dizilim::YerlesikSaha& y : d.sahalar)
        if (y.saha->SahaAdi() == ad)
            sonuc << y;
    return sonuc;
}

QRectF kutu(const Dizilim::DizilmisSayfa& d, const QString& ad) {
    const auto p = parcalar(d, ad);
    return p.size() == 1 ? p.first().kutu() : QRectF();
}

// The height `n` lines of the parties take in a field of that width.
double yukseklik(const Saha& saha, int n) {
    const QList<QRectF> s =
        Boyama::satirKutulari(saha, Boyama::GosterilenMetin{satirlar(n), true, {}});
    return s.isEmpty() ? 0 : s.last().bottom();
}

const QDate Bugun(2026, 12, 18);

} // namespace

class TstDizilim : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(!testYaziTipi().isEmpty()); }
    void buyumeVeItme_data();
    void buyumeVeItme();
    void yanYanaVeUstUste();
    void sayfaDevamEder_data();
    void sayfaDevamEder();
    void kesimdekiSahalar();
    void kesikMetinHatadir_data();
    void kesikMetinHatadir();
    void pdfteHerSatirVar();
};

void TstDizilim::buyumeVeItme_data() {
    // A growing parties box (100..130) filled with 0, 1 or 20 lines more than it holds, and
    // what is around it: below it moves by the growth, beside it and ending above its
    // bottom stays, a frame around it stretches, a text across its bottom edge stays.
    QTest::addColumn<int>("satir");
    QTest::newRow("sığıyor") << 1;
    QTest::newRow("bir satır fazla") << 3;
    QTest::newRow("yirmi satır fazla") << 22;
}

void TstDizilim::buyumeVeItme() {
    QFETCH(int, satir);
    auto r = sablon();
    Sayfa& s = r->Sayfalar().Item(1);
    Saha& taraflar = metin(s, QStringLiteral("Taraflar"), 60, 100, 460, 140,
                           QStringLiteral("{Taraflar}"), true);
    metin(s, QStringLiteral("Konu"), 60, 150, 460, 170, QStringLiteral("KONU: Haciz"));
    metin(s, QStringLiteral("Yan"), 480, 100, 700, 130, QStringLiteral("Tarih"));
    metin(s, QStringLiteral("Uzun"), 480, 120, 700, 160, QStringLiteral("yan sütun"));
    cizim(s, 2, QStringLiteral("Cerceve"), 50, 90, 470, 145);
    cizim(s, 3, QStringLiteral("Dikey"), 470, 95, 470, 160);
    cizim(s, 3, QStringLiteral("Yatay"), 60, 175, 460, 175);
    Birlestirme b(*r, Bugun);
    VeriKaydi k;
    k.degerler.insert(QStringLiteral("Taraflar"), satirlar(satir));
    k.sira = 1;
    b.setKayit(k);
    const Dizilim::Sonuc d = Dizilim::diz(s, &b.kaynak());
    QVERIFY(d.tasmalar.isEmpty());
    QCOMPARE(d.sayfalar.size(), 1);
    const Dizilim::DizilmisSayfa& p = d.sayfalar.first();
    const double gereken = yukseklik(taraflar, satir);
    const double buyume = qMax(0.0, std::ceil(gereken - 40 - 0.01));
    QCOMPARE(satir == 1, buyume == 0);
    QCOMPARE(kutu(p, QStringLiteral("Taraflar")), QRectF(60, 100, 400, 40 + buyume));
    QCOMPARE(kutu(p, QStringLiteral("Konu")), QRectF(60, 150 + buyume, 400, 20));
    QCOMPARE(kutu(p, QStringLiteral("Yatay")), QRectF(60, 175 + buyume, 400, 0));
    // Beside it, ending above its bottom edge; and across that edge: where they were.
    QCOMPARE(kutu(p, QStringLiteral("Yan")), QRectF(480, 100, 220, 30));
    QCOMPARE(kutu(p, QStringLiteral("Uzun")), QRectF(480, 120, 220, 40));
    // Around it: stretched by the growth.
    QCOMPARE(kutu(p, QStringLiteral("Cerceve")), QRectF(50, 90, 420, 55 + buyume));
    QCOMPARE(kutu(p, QStringLiteral("Dikey")), QRectF(470, 95, 0, 65 + buyume));
}

void TstDizilim::yanYanaVeUstUste() {
    // Two growing boxes side by side push what is below both by the larger growth; stacked,
    // the lower one moves by the upper's growth and pushes by both.
    auto r = sablon();
    Sayfa& s = r->Sayfalar().Item(1);
    Saha& sol = metin(s, QStringLiteral("Sol"), 60, 100, 300, 120, QStringLiteral("{Taraflar}"),
                      true);
    metin(s, QStringLiteral("Sag"), 320, 100, 560, 120, QStringLiteral("{Yan}"), true);
    metin(s, QStringLiteral("Alt"), 60, 130, 560, 150, QStringLiteral("{Yan}"), true);
    metin(s, QStringLiteral("Son"), 60, 160, 560, 180, QStringLiteral("İmza"));
    Birlestirme b(*r, Bugun);
    VeriKaydi k;
    k.degerler.insert(QStringLiteral("Taraflar"), satirlar(6));
    k.degerler.insert(QStringLiteral("Yan"), satirlar(3));
    k.sira = 1;
    b.setKayit(k);
    const Dizilim::DizilmisSayfa p = Dizilim::diz(s, &b.kaynak()).sayfalar.first();
    const double solBuyume = std::ceil(yukseklik(sol, 6) - 20 - 0.01);
    const double sagBuyume = std::ceil(yukseklik(sol, 3) - 20 - 0.01);
    QVERIFY(solBuyume > sagBuyume && sagBuyume > 0);
    // Side by side: the larger; stacked: added.
    QCOMPARE(kutu(p, QStringLiteral("Alt")).top(), 130 + solBuyume);
    QCOMPARE(kutu(p, QStringLiteral("Son")).top(), 160 + solBuyume + sagBuyume);
}

void TstDizilim::sayfaDevamEder_data() {
    // Parties that push the body past the bottom margin: the petition continues on a page
    // of the same size with the letterhead repeated, the flowing content starting below it;
    // the parties break between lines; a field designed below the margin stays.
    QTest::addColumn<int>("satir");
    QTest::addColumn<int>("sayfa");
    QTest::newRow("bir sayfa") << 3 << 1;
    QTest::newRow("iki sayfa") << 30 << 2;
    QTest::newRow("üç sayfa") << 100 << 3;
}

void TstDizilim::sayfaDevamEder() {
    QFETCH(int, satir);
    QFETCH(int, sayfa);
    auto r = sablon();
    Sayfa& s = r->Sayfalar().Item(1);
    metin(s, QStringLiteral("Antet"), 60, 20, 700, 80, QStringLiteral("T.C. ANKARA İCRA DAİRESİ"))
        .setHerSayfada(true);
    Saha& taraflar = metin(s, QStringLiteral("Taraflar"), 60, 600, 460, 640,
                           QStringLiteral("{Taraflar}"), true);
    cizim(s, 2, QStringLiteral("Cerceve"), 50, 590, 470, 650);
    metin(s, QStringLiteral("Konu"), 60, 660, 460, 680, QStringLiteral("KONU: Haciz"));
    metin(s, QStringLiteral("Imza"), 500, 900, 700, 940, QStringLiteral("Alacaklı Vekili"));
    metin(s, QStringLiteral("Altlik"), 60, 1080, 700, 1100, QStringLiteral("sayfa altı"));
    Birlestirme b(*r, Bugun);
    VeriKaydi k;
    k.degerler.insert(QStringLiteral("Taraflar"), satirlar(satir));
    k.sira = 1;
    b.setKayit(k);
    const Dizilim::Sonuc d = Dizilim::diz(s, &b.kaynak());
    QVERIFY2(d.tasmalar.isEmpty(), qPrintable(d.tasmalar.value(0).neden));
    QCOMPARE(d.sayfalar.size(), sayfa);
    const double sinir = 1123 - Dizilim::altKenarPikseli(s);
    // Every line of the parties once, in order, each whole on one page within the margin.
    const QList<QRectF> hepsi =
        Boyama::satirKutulari(taraflar, Boyama::GosterilenMetin{satirlar(satir), true, {}});
    int gosterilen = 0;
    for (const Dizilim::DizilmisSayfa& p : d.sayfalar) {
        QCOMPARE(p.sayfa, &s);
        for (const Dizilim::YerlesikSaha& y : parcalar(p, QStringLiteral("Taraflar"))) {
            int burada = 0;
            for (const QRectF& l : hepsi)
                if (l.top() >= y.metinUst - 0.01 && l.top() < y.metinAlt - 0.01) {
                    ++burada;
                    QVERIFY(y.kutu().top() + (l.bottom() - y.metinUst) <= sinir + 0.5);
                }
            gosterilen += burada;
        }
        // The letterhead where it was designed on every page.
        QCOMPARE(kutu(p, QStringLiteral("Antet")), QRectF(60, 20, 640, 60));
        if (p.devam > 0) {
            // Flowing content starts below the letterhead; the frame is drawn again.
            for (const Dizilim::YerlesikSaha& y : p.sahalar)
                if (y.saha->SahaAdi() != QLatin1String("Antet"))
                    QVERIFY(y.kutu().top() >= 80 - 0.01);
            QVERIFY(!parcalar(p, QStringLiteral("Cerceve")).isEmpty() ||
                    parcalar(p, QStringLiteral("Taraflar")).isEmpty());
        }
    }
    QCOMPARE(gosterilen, int(hepsi.size()));
    // The footer designed below the margin stays on the first page, unmoved.
    QCOMPARE(kutu(d.sayfalar.first(), QStringLiteral("Altlik")), QRectF(60, 1080, 640, 20));
    // The subject keeps its distance below the parties, wherever they end.
    const Dizilim::DizilmisSayfa& son = d.sayfalar.last();
    const QList<Dizilim::YerlesikSaha> sonTaraflar = parcalar(son, QStringLiteral("Taraflar"));
    QVERIFY(!sonTaraflar.isEmpty());
    QCOMPARE(kutu(son, QStringLiteral("Konu")).top() - sonTaraflar.last().kutu().bottom(), 20.0);
    // On a page cut, the frame is closed at the margin.
    if (sayfa > 1)
        QCOMPARE(kutu(d.sayfalar.first(), QStringLiteral("Cerceve")).bottom(), sinir);
}

void TstDizilim::kesimdekiSahalar() {
    // At a page cut: a picture and a fixed text pushed by the parties above, lying across the
    // growing body's bottom edge and still within the margin, stay on the page, whole; a
    // frame pushed wholly below the margin moves whole; a footer within the margin
    // (repeated on every page) neither moves, grows nor decides where the continuation
    // page's content begins.
    auto r = sablon();
    Sayfa& s = r->Sayfalar().Item(1);
    metin(s, QStringLiteral("Antet"), 60, 20, 700, 80, QStringLiteral("ANTET")).setHerSayfada(true);
    metin(s, QStringLiteral("Ust"), 60, 100, 700, 120, QStringLiteral("{Yan}"), true);
    metin(s, QStringLiteral("Govde"), 60, 600, 400, 640, QStringLiteral("{Taraflar}"), true);
    cizim(s, 1, QStringLiteral("Resim"), 450, 620, 560, 990);
    metin(s, QStringLiteral("Yan"), 580, 620, 700, 990, QStringLiteral("sabit metin"));
    cizim(s, 2, QStringLiteral("AltCerceve"), 60, 700, 400, 760);
    metin(s, QStringLiteral("Icinde"), 70, 710, 390, 750, QStringLiteral("çerçevede"));
    Saha& altlik = metin(s, QStringLiteral("Altlik"), 60, 1080, 700, 1100,
                         QStringLiteral("sayfa altı"), true);
    altlik.setHerSayfada(true);
    Birlestirme b(*r, Bugun);
    VeriKaydi k;
    k.degerler.insert(QStringLiteral("Yan"), satirlar(3));
    // Enough lines for the body to pass the margin by a few lines.
    k.degerler.insert(QStringLiteral("Taraflar"), satirlar(28));
    k.sira = 1;
    b.setKayit(k);
    const Dizilim::Sonuc d = Dizilim::diz(s, &b.kaynak());
    QVERIFY2(d.tasmalar.isEmpty(), qPrintable(d.tasmalar.value(0).neden));
    QCOMPARE(d.sayfalar.size(), 2);
    const Dizilim::DizilmisSayfa& ilk = d.sayfalar.first();
    const Dizilim::DizilmisSayfa& ikinci = d.sayfalar.last();
    const double itme = kutu(ilk, QStringLiteral("Ust")).height() - 20;
    QVERIFY(itme > 0);
    // Pushed by the parties only, across the body's edge: whole, on the first page.
    QCOMPARE(kutu(ilk, QStringLiteral("Resim")), QRectF(450, 620 + itme, 110, 370));
    QCOMPARE(kutu(ilk, QStringLiteral("Yan")), QRectF(580, 620 + itme, 120, 370));
    QVERIFY(parcalar(ikinci, QStringLiteral("Resim")).isEmpty());
    QVERIFY(parcalar(ikinci, QStringLiteral("Yan")).isEmpty());
    // The body is cut between lines: the first page's part ends above the margin.
    QCOMPARE(parcalar(ilk, QStringLiteral("Govde")).size(), 1);
    QCOMPARE(parcalar(ikinci, QStringLiteral("Govde")).size(), 1);
    // The frame below the body went, whole, to the next page with its text inside.
    QVERIFY(parcalar(ilk, QStringLiteral("AltCerceve")).isEmpty());
    const QRectF cerceve = kutu(ikinci, QStringLiteral("AltCerceve"));
    QCOMPARE(cerceve.height(), 60.0);
    QCOMPARE(kutu(ikinci, QStringLiteral("Icinde")).top() - cerceve.top(), 10.0);
    // The footer: where it was on both pages; the content below the letterhead.
    QCOMPARE(kutu(ilk, QStringLiteral("Altlik")), QRectF(60, 1080, 640, 20));
    QCOMPARE(kutu(ikinci, QStringLiteral("Altlik")), QRectF(60, 1080, 640, 20));
    QCOMPARE(parcalar(ikinci, QStringLiteral("Govde")).first().kutu().top(), 80.0);
}

void TstDizilim::kesikMetinHatadir_data() {
    // A text that would be printed cut off is reported, with the lines cut: a box that does
    // not grow and is too small; a growing one never is, unless a line does not fit a page.
    QTest::addColumn<bool>("uzayabilir");
    QTest::addColumn<int>("satir");
    QTest::addColumn<int>("kesilen");
    QTest::newRow("sığıyor") << false << 1 << 0;
    QTest::newRow("iki satır kesilir") << false << 3 << -1;
    QTest::newRow("uzayabilir") << true << 40 << 0;
    // A word wider than the box is never broken: it would lie outside it.
    QTest::newRow("kutudan geniş kelime") << false << 0 << -1;
}

void TstDizilim::kesikMetinHatadir() {
    QFETCH(bool, uzayabilir);
    QFETCH(int, satir);
    QFETCH(int, kesilen);
    auto r = sablon();
    Sayfa& s = r->Sayfalar().Item(1);
    Saha& saha = metin(s, QStringLiteral("Taraflar"), 60, 100, 460, 125,
                       QStringLiteral("{Taraflar}"), uzayabilir);
    Birlestirme b(*r, Bugun);
    VeriKaydi k;
    const QString deger = satir > 0 ? satirlar(satir) : QStringLiteral("IBAN").repeated(40);
    k.degerler.insert(QStringLiteral("Taraflar"), deger);
    k.sira = 3;
    b.setKayit(k);
    const QList<Dizilim::Tasma> t = Dizilim::diz(s, &b.kaynak()).tasmalar;
    if (kesilen == 0) {
        QVERIFY(t.isEmpty());
        QVERIFY(b.denetle(Birlestirme::Sigma).isEmpty());
        return;
    }
    QCOMPARE(t.size(), 1);
    if (satir == 0) {
        QCOMPARE(t.first().neden, QStringLiteral("bir satır kutunun genişliğine sığmıyor"));
        QVERIFY(b.denetle(Birlestirme::Sigma).first().hata());
        return;
    }
    int beklenen = 0;
    for (const QRectF& l : Boyama::satirKutulari(
             saha, Boyama::GosterilenMetin{satirlar(satir), true, {}}))
        beklenen += l.bottom() > 25.5;
    QCOMPARE(t.first().kesilenSatir, beklenen);
    QVERIFY(beklenen > 0);
    // The check names it as an error, with the lines cut.
    const QList<Bulgu> bulgular = b.denetle(Birlestirme::Sigma);
    QCOMPARE(bulgular.size(), 1);
    QVERIFY(bulgular.first().hata());
    QVERIFY2(bulgular.first().aciklama().contains(QStringLiteral("%1 satır kesilir").arg(beklenen)),
             qPrintable(bulgular.first().aciklama()));
}

void TstDizilim::pdfteHerSatirVar() {
    // Printed: the continuation page is in the PDF, every party line on one of the pages
    // and the letterhead on both.
    auto r = sablon();
    Sayfa& s = r->Sayfalar().Item(1);
    metin(s, QStringLiteral("Antet"), 60, 20, 700, 80, QStringLiteral("ANTET"))
        .setHerSayfada(true);
    metin(s, QStringLiteral("Taraflar"), 60, 600, 460, 640, QStringLiteral("{Taraflar}"), true);
    metin(s, QStringLiteral("Konu"), 60, 660, 460, 680, QStringLiteral("KONUSATIRI"));
    Birlestirme b(*r, Bugun);
    VeriKaydi k;
    k.degerler.insert(QStringLiteral("Taraflar"), satirlar(40, QStringLiteral("Borclu")));
    k.sira = 1;
    b.setKayit(k);
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("devam.pdf"));
    {
        Yazdirma::PdfDosyasi pdf(yol, QStringLiteral("Dilekçe"));
        pdf.baski().ekle(*r, &b.kaynak());
        QCOMPARE(pdf.baski().sayfaSayisi(), 2);
        pdf.tamamla();
    }
    QMap<int, int> antet;
    QList<int> borclular;
    int konuSayfasi = 0;
    for (const PdfKelimesi& w : pdfKelimeleri(yol)) {
        if (w.metin == QLatin1String("ANTET"))
            ++antet[w.sayfa];
        else if (w.metin == QLatin1String("KONUSATIRI"))
            konuSayfasi = w.sayfa;
        else if (w.metin.toInt() > 0)
            borclular << w.metin.toInt();
        // Nothing below the bottom margin (points: 72 per inch).
        QVERIFY2(w.kutu.bottom() <= (1123 - Dizilim::altKenarPikseli(s)) * 0.75 + 1,
                 qPrintable(w.metin));
    }
    QCOMPARE(antet, (QMap<int, int>{{1, 1}, {2, 1}}));
    QCOMPARE(konuSayfasi, 2);
    QList<int> beklenen;
    for (int i = 1; i <= 40; ++i)
        beklenen << i;
    QCOMPARE(borclular, beklenen);
}

QTEST_MAIN(TstDizilim)
#include "tst_dizilim.moc"
