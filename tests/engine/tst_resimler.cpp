// Pictures carried inside templates, page underlays, and printer calibration.

#include "engine/Kalibrasyon.h"
#include "engine/Pano.h"
#include "engine/Rapor.h"
#include "engine/ResimDosyasi.h"
#include "engine/RunTimeError.h"
#include "engine/SablonBicimi.h"
#include "engine/SablonDeposu.h"
#include "engine/Yazdirma.h"
#include "tests/support/PdfGoruntu.h"
#include "tests/support/TestVeritabani.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>
#include <sys/stat.h>

Q_DECLARE_METATYPE(Kalibrasyon)

namespace {

int hataNo(const std::function<void()>& f) {
    try {
        f();
    } catch (const RunTimeError& e) {
        return e.number();
    }
    return 0;
}

QByteArray pngVerisi(const QImage& resim) {
    QByteArray veri;
    QBuffer b(&veri);
    b.open(QIODevice::WriteOnly);
    resim.save(&b, "PNG");
    return veri;
}

QImage dolu(int g, int y, QColor renk) {
    QImage i(g, y, QImage::Format_RGB32);
    i.fill(renk);
    return i;
}

Saha& resimSahasi(Rapor& r, const QString& yol, int x1, int y1, int x2, int y2) {
    if (r.Sayfalar().Count() == 0)
        r.Sayfalar().Add(1, 1, 794, 1123, QString());
    Sahalar& s = r.Sayfalar().Item(1).Sahalar();
    return s.Add(1, 0, x1, y1, x2, y2, QString(), 0, false, false, false, 1, 1, QString(),
                 QString(), 0, QStringLiteral("Resim%1").arg(s.Count() + 1), yol, true);
}

QImage boya(const Rapor& r, bool arkaPlan) {
    QImage img(794, 1123, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    if (arkaPlan)
        r.ArkaPlaniCiz(r.Sayfalar().Item(1), p, 1.0f);
    r.SayfayiCiz(r.Sayfalar().Item(1), p, 1.0f);
    return img;
}

// A template with a red picture field and a black underlay (faded to half) on its page.
std::unique_ptr<Rapor> resimliSablon(bool yazdir = false) {
    auto r = std::make_unique<Rapor>();
    Saha& s = resimSahasi(*r, QStringLiteral("/yok/logo.png"), 100, 100, 199, 149);
    s.setResimOzeti(r->Resimler().ekle(pngVerisi(dolu(10, 10, Qt::red))));
    ArkaPlan a =
        ArkaPlan::sayfayaSigdir(r->Resimler().ekle(pngVerisi(dolu(50, 70, Qt::black))), 794, 1123);
    a.acik = 50;
    a.yazdir = yazdir;
    r->Sayfalar().Item(1).setArkaPlan(a);
    return r;
}

} // namespace

class TstResimler : public QObject {
    Q_OBJECT
private slots:
    void bicimSurumu();
    void gidipGelir();
    void bozukResimliDosyalar_data();
    void bozukResimliDosyalar();
    void resimlerKaydederkenAlinir();
    void veritabanindaResimler();
    void yalnizPngVeJpegGomulur_data();
    void yalnizPngVeJpegGomulur();
    void resimYoluOzelDosyaOkunmaz();
    void eksikResimAdlanir();
    void panoResmiTasir();
    void resimSecimi();
    void arkaPlanCizilir();
    void arkaPlanBaskidaYalnizIstenirse();
    void arkaPlanGeriAlinir();
    void arkaPlanResmiOkunur_data();
    void arkaPlanResmiOkunur();
    void cokBuyukArkaPlanReddedilir();
    void kalibrasyonDuzeltmesi_data();
    void kalibrasyonDuzeltmesi();
    void kalibrasyonMetni_data();
    void kalibrasyonMetni();
    void pdfeKalibrasyonUygulanmaz();
    void ayarSayfasi();
    void yatayKalibrasyon();
};

void TstResimler::bicimSurumu() {
    // Only a template that carries pictures is written in the newer version.
    Rapor duz;
    resimSahasi(duz, QStringLiteral("/yok/logo.png"), 0, 0, 10, 10);
    QVERIFY(SablonBicimi::yaz(duz).contains("\"surum\": 1,"));
    QVERIFY(!SablonBicimi::yaz(duz).contains("Resimler"));
    QVERIFY(SablonBicimi::yaz(*resimliSablon()).contains("\"surum\": 2,"));
}

void TstResimler::gidipGelir() {
    const auto r = resimliSablon(true);
    const QByteArray veri = SablonBicimi::yaz(*r);
    const auto okunan = SablonBicimi::oku(veri);
    QCOMPARE(SablonBicimi::yaz(*okunan), veri);
    QCOMPARE(okunan->Sayfalar().Item(1).ArkaPlan(), r->Sayfalar().Item(1).ArkaPlan());
    // Each image once, however many fields show it.
    Saha& ikinci = resimSahasi(*r, QStringLiteral("/yok/logo.png"), 300, 100, 399, 149);
    ikinci.setResimOzeti(r->Sayfalar().Item(1).Sahalar().Item(1).ResimOzeti());
    QCOMPARE(SablonBicimi::yaz(*r).count("\"Veri\""), 2);
}

void TstResimler::bozukResimliDosyalar_data() {
    QTest::addColumn<QByteArray>("veri");
    const QByteArray iyi = SablonBicimi::yaz(*resimliSablon());
    const auto r = resimliSablon();
    const QByteArray ozet = r->Sayfalar().Item(1).ArkaPlan().resim.toLatin1();
    const auto degistir = [&](const QByteArray& eski, const QByteArray& yeni) {
        QByteArray v = iyi;
        const qsizetype i = v.indexOf(eski);
        Q_ASSERT(i >= 0);
        return v.replace(i, eski.size(), yeni);
    };
    QTest::newRow("özet tutmuyor") << degistir("\"Ozet\": \"", "\"Ozet\": \"0");
    QTest::newRow("bozuk base64") << degistir("\"Veri\": \"", "\"Veri\": \"*");
    QTest::newRow("olmayan resme başvuru") << degistir("\"Resim\": \"" + ozet, "\"Resim\": \"ab");
    QTest::newRow("eski sürümde arka plan") << degistir("\"surum\": 2", "\"surum\": 1");
    QTest::newRow("açıklık aralık dışında") << degistir("\"Acik\": 50", "\"Acik\": 101");
    QTest::newRow("sıfır genişlik") << degistir("\"Genislik\": 21008", "\"Genislik\": 0");
    QTest::newRow("resimler eksik") << degistir("\"Resimler\"", "\"Resimlerx\"");
}

void TstResimler::bozukResimliDosyalar() {
    QFETCH(QByteArray, veri);
    QCOMPARE(hataNo([&] { SablonBicimi::oku(veri); }), int(HataNo::GecersizSablon));
}

void TstResimler::resimlerKaydederkenAlinir() {
    // A template with a picture known by its path takes the picture in at the save, as one
    // step, and shows it when the file is gone.
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("logo.png"));
    QVERIFY(dolu(10, 10, Qt::blue).save(yol));
    Rapor r;
    resimSahasi(r, yol, 100, 100, 199, 149);
    r.setDosyaAdi(d.filePath(QStringLiteral("s.vyx")));
    r.Kaydet(false, false);
    QCOMPARE(r.Gecmis().count(), 1);
    QFile::remove(yol);
    Rapor okunan;
    okunan.setDosyaAdi(r.DosyaAdi());
    okunan.Yukle(false, false, false);
    QVERIFY(okunan.EksikResimler().isEmpty());
    QCOMPARE(QColor(boya(okunan, false).pixel(150, 125)), QColor(Qt::blue));
    // Undoing the step still finds the picture: the store keeps it.
    r.Gecmis().undo();
    QCOMPARE(QColor(boya(r, false).pixel(150, 125)), QColor(Qt::blue));
    r.Kaydet(false, false);
    QVERIFY(SablonBicimi::yaz(r).contains("ResimOzeti"));
}

void TstResimler::veritabanindaResimler() {
    // Stored in a database row and read back where the picture files do not exist.
    const bool pg = pgTestSunucusuVar();
    QTemporaryDir d;
    QSqlDatabase db;
    if (pg) {
        QString neden;
        const QString ad = pgTestVeritabani(&neden);
        QVERIFY2(!ad.isEmpty(), qPrintable(neden));
        db = pgTestBaglantisi(QStringLiteral("resimler"), ad);
    } else {
        if (qEnvironmentVariableIsSet("DILEKCE_PG_ZORUNLU"))
            QFAIL("PostgreSQL test sunucusu yok");
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("resimler"));
        db.setDatabaseName(d.filePath(QStringLiteral("s.db")));
    }
    QVERIFY(db.open());
    if (!SablonDeposu::tabloVar(db))
        SablonDeposu::tabloyuOlustur(db);
    SablonDeposu::calistir(db,
                           QStringLiteral("DELETE FROM tblrapor_sablon WHERE raporkodu = 4242"));
    const auto r = resimliSablon();
    r->setRaporKodu(4242);
    r->setRaporAdi(QStringLiteral("Resimli"));
    SablonDeposu::kaydet(db, *r, true);
    const auto okunan = SablonDeposu::yukle(db, 4242);
    QCOMPARE(SablonBicimi::yaz(*okunan), SablonBicimi::yaz(*r));
    const QImage img = boya(*okunan, true);
    QCOMPARE(QColor(img.pixel(150, 125)), QColor(Qt::red));
    QCOMPARE(qGray(img.pixel(600, 900)), 128); // the underlay, faded to half
    db.close();
}

void TstResimler::yalnizPngVeJpegGomulur_data() {
    // Pictures inside a template in formats other than PNG and JPEG: an SVG whose image
    // names a red picture on this disk, a TIFF, a GIF and a WebP (all red), as a field's
    // picture and as an underlay.
    QTest::addColumn<QString>("bicim");
    QTest::addColumn<bool>("arkaPlan");
    for (const char* b : {"svg", "tiff", "gif", "webp"}) {
        QTest::addRow("%s saha", b) << QString::fromLatin1(b) << false;
        QTest::addRow("%s arka plan", b) << QString::fromLatin1(b) << true;
    }
}

void TstResimler::yalnizPngVeJpegGomulur() {
    QFETCH(QString, bicim);
    QFETCH(bool, arkaPlan);
    QTemporaryDir d;
    const QString kirmizi = d.filePath(QStringLiteral("gizli.png"));
    QVERIFY(dolu(50, 50, Qt::red).save(kirmizi));
    QByteArray veri;
    if (bicim == QLatin1String("svg")) {
        veri = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                              "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"50\" "
                              "height=\"50\"><image x=\"0\" y=\"0\" width=\"50\" height=\"50\" "
                              "xlink:href=\"%1\"/></svg>")
                   .arg(kirmizi)
                   .toUtf8();
    } else if (bicim == QLatin1String("gif")) {
        // 1 × 1, its one colour red (Qt writes no GIF).
        veri = QByteArray::fromHex("474946383961010001008000" "00ff0000000000" "2c00000000010001"
                                   "0000020244" "01003b");
    } else {
        QBuffer b(&veri);
        b.open(QIODevice::WriteOnly);
        QVERIFY2(QImageWriter(&b, bicim.toLatin1()).write(dolu(50, 50, Qt::red)),
                 qPrintable(bicim));
    }
    // Decodable as it stands, so that a reader guessing the format would show it red.
    QVERIFY(!QImage::fromData(veri).isNull());
    Rapor r;
    Saha& s = resimSahasi(r, QString(), 100, 100, 199, 149);
    const QString ozet = r.Resimler().ekle(veri);
    if (arkaPlan)
        r.Sayfalar().Item(1).setArkaPlan(ArkaPlan::sayfayaSigdir(ozet, 794, 1123));
    else
        s.setResimOzeti(ozet);
    // Never drawn, and a template carrying it is damaged.
    const QImage img = boya(r, arkaPlan);
    QVERIFY(QColor(img.pixel(150, 125)) != QColor(Qt::red));
    QVERIFY(qRed(img.pixel(400, 600)) == qGreen(img.pixel(400, 600)));
    QCOMPARE(hataNo([&] { SablonBicimi::oku(SablonBicimi::yaz(r)); }),
             int(HataNo::GecersizSablon));
}

void TstResimler::resimYoluOzelDosyaOkunmaz() {
    // A picture path naming a FIFO nobody writes, or a device: drawn as missing at once,
    // never opened to wait, and not taken into the template.
    QTemporaryDir d;
    const QString fifo = d.filePath(QStringLiteral("boru.png"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    for (const QString& yol : {fifo, QStringLiteral("/dev/zero")}) {
        Rapor r;
        resimSahasi(r, yol, 100, 100, 199, 149);
        const QImage img = boya(r, false);
        bool kutu = false; // the crossed box of a missing picture
        for (int x = 95; x < 205 && !kutu; ++x)
            kutu = QColor(img.pixel(x, 125)) == QColor(128, 128, 128);
        QVERIFY(kutu);
        QVERIFY(!r.ResimleriAl());
        QCOMPARE(hataNo([&] { ResimDosyasi::oku(yol); }), int(HataNo::DosyaGirisCikis));
    }
}

void TstResimler::eksikResimAdlanir() {
    Rapor r;
    resimSahasi(r, QStringLiteral("/yok/logo.png"), 100, 100, 199, 149);
    QCOMPARE(r.EksikResimler(), QStringList{QStringLiteral("Sayfa 1 / Resim1 (/yok/logo.png)")});
    QVERIFY(resimliSablon()->EksikResimler().isEmpty());
}

void TstResimler::panoResmiTasir() {
    // Copied and pasted into another template, the field brings its picture along.
    const auto kaynak = resimliSablon();
    Sayfa& ks = kaynak->Sayfalar().Item(1);
    const QByteArray pano = Pano::kopyala(*kaynak, ks, {&ks.Sahalar().Item(1)});
    Rapor hedef;
    Sayfa& hs = hedef.Sayfalar().Add(1, 1, 794, 1123, QString());
    const Pano::YapistirmaSonucu sonuc = Pano::yapistir(hedef, hs, pano, {});
    QCOMPARE(sonuc.eklenenler.size(), 1);
    QVERIFY(hedef.Resimler().varMi(sonuc.eklenenler.first()->ResimOzeti()));
    QCOMPARE(QColor(boya(hedef, false).pixel(150, 125)), QColor(Qt::red));
}

void TstResimler::resimSecimi() {
    // A picture chosen for a field is taken in at once, as one step; choosing the same name
    // again (the dialog cancelled) keeps the picture the template carries, even when the
    // file of that name has changed since.
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("logo.png"));
    QVERIFY(dolu(10, 10, Qt::blue).save(yol));
    Rapor r;
    Saha& s = resimSahasi(r, QString(), 100, 100, 199, 149);
    QVERIFY(r.ResmiDegistir(s, yol));
    QVERIFY(dolu(10, 10, Qt::green).save(yol));
    QVERIFY(!r.ResmiDegistir(s, yol));
    QCOMPARE(QColor(boya(r, false).pixel(150, 125)), QColor(Qt::blue));
    QCOMPARE(r.Gecmis().count(), 1);
    r.Gecmis().undo();
    QVERIFY(s.ResimAdi().isEmpty() && s.ResimOzeti().isEmpty());
    r.Gecmis().redo();
    QCOMPARE(QColor(boya(r, false).pixel(150, 125)), QColor(Qt::blue));
}

void TstResimler::arkaPlanCizilir() {
    const auto r = resimliSablon();
    const QImage img = boya(*r, true);
    QCOMPARE(qGray(img.pixel(10, 10)), 128);
    QCOMPARE(QColor(img.pixel(150, 125)), QColor(Qt::red)); // fields over it
    // Placed and sized in hundredths of a millimetre: 10 mm in, 20 mm wide.
    ArkaPlan a = r->Sayfalar().Item(1).ArkaPlan();
    a.x = a.y = 1000;
    a.genislik = a.yukseklik = 2000;
    a.acik = 0;
    r->Sayfalar().Item(1).setArkaPlan(a);
    const QImage yer = boya(*r, true);
    QCOMPARE(QColor(yer.pixel(50, 50)), QColor(Qt::black));
    QCOMPARE(QColor(yer.pixel(60, 111)), QColor(Qt::black));
    QCOMPARE(QColor(yer.pixel(30, 50)), QColor(Qt::white));
    QCOMPARE(QColor(yer.pixel(50, 116)), QColor(Qt::white));
}

void TstResimler::arkaPlanBaskidaYalnizIstenirse() {
    QTemporaryDir d;
    for (const bool yazdir : {false, true}) {
        const QString pdf = d.filePath(QStringLiteral("%1.pdf").arg(yazdir));
        Yazdirma::pdfYaz(*resimliSablon(yazdir), pdf);
        QString hata;
        const QImage sayfa = pdfSayfasi(pdf, 1, 96, &hata);
        QVERIFY2(!sayfa.isNull(), qPrintable(hata));
        QCOMPARE(qGray(sayfa.pixel(600, 900)), yazdir ? 128 : 255);
        QCOMPARE(QColor(sayfa.pixel(150, 125)).red() > 200, true);
    }
}

void TstResimler::arkaPlanGeriAlinir() {
    auto r = resimliSablon();
    const ArkaPlan once = r->Sayfalar().Item(1).ArkaPlan();
    r->ArkaPlaniDegistir(1, ArkaPlan());
    QVERIFY(!r->Sayfalar().Item(1).ArkaPlan().varMi());
    QVERIFY(SablonBicimi::yaz(*r).contains("\"surum\": 2")); // the field's picture stays
    r->Gecmis().undo();
    QCOMPARE(r->Sayfalar().Item(1).ArkaPlan(), once);
    r->Gecmis().redo();
    QVERIFY(!r->Sayfalar().Item(1).ArkaPlan().varMi());
    QCOMPARE(r->Gecmis().count(), 1);
    // A picture not in the template is refused.
    ArkaPlan yabanci = once;
    yabanci.resim = QStringLiteral("00");
    QCOMPARE(hataNo([&] { r->ArkaPlaniDegistir(1, yabanci); }), int(HataNo::GecersizCagri));
}

void TstResimler::arkaPlanResmiOkunur_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<bool>("aynen"); // stored as the file is
    QTest::newRow("png") << "png" << true;
    QTest::newRow("jpeg") << "jpg" << true;
    QTest::newRow("tiff") << "tif" << false;
    QTest::newRow("bmp") << "bmp" << false;
    QTest::newRow("pdf") << "pdf" << false;
}

void TstResimler::arkaPlanResmiOkunur() {
    QFETCH(QString, tur);
    QFETCH(bool, aynen);
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("form.") + tur);
    if (tur == QLatin1String("pdf")) {
        QPdfWriter pdf(yol);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF());
        QPainter p(&pdf);
        p.fillRect(QRect(0, 0, pdf.width() / 2, pdf.height()), Qt::black);
    } else {
        QImage resim(200, 300, QImage::Format_RGB32);
        resim.fill(Qt::white);
        resim.setPixel(10, 10, qRgb(0, 0, 0));
        QVERIFY2(QImageWriter(yol).write(resim), qPrintable(tur));
    }
    const QByteArray veri = ResimDosyasi::oku(yol);
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(veri == f.readAll(), aynen);
    const QImage okunan = QImage::fromData(veri);
    QVERIFY(!okunan.isNull());
    if (tur == QLatin1String("pdf")) {
        // The first page at 150 dots per inch: A4 is 1240 × 1754, its left half black.
        QCOMPARE(okunan.size(), QSize(1240, 1754));
        QVERIFY(qGray(okunan.pixel(300, 800)) < 30);
        QVERIFY(qGray(okunan.pixel(900, 800)) > 225);
    } else {
        QCOMPARE(okunan.size(), QSize(200, 300));
    }
    // Not a picture at all.
    QFile bozuk(d.filePath(QStringLiteral("bozuk.png")));
    QVERIFY(bozuk.open(QIODevice::WriteOnly));
    bozuk.write("not a picture");
    bozuk.close();
    QCOMPARE(hataNo([&] { ResimDosyasi::oku(bozuk.fileName()); }), int(HataNo::ResimOkunamadi));
}

void TstResimler::cokBuyukArkaPlanReddedilir() {
    // Noise does not compress: a PNG above the underlay limit.
    QTemporaryDir d;
    QImage gurultu(1800, 1700, QImage::Format_RGB32);
    QRandomGenerator uretec(7);
    for (int y = 0; y < gurultu.height(); ++y) {
        auto* satir = reinterpret_cast<quint32*>(gurultu.scanLine(y));
        for (int x = 0; x < gurultu.width(); ++x)
            satir[x] = uretec.generate() | 0xff000000u;
    }
    const QString yol = d.filePath(QStringLiteral("buyuk.png"));
    QVERIFY(gurultu.save(yol, "PNG", 0));
    QVERIFY(QFileInfo(yol).size() > SablonBicimi::EnBuyukResim);
    QCOMPARE(hataNo([&] { ResimDosyasi::oku(yol); }), int(HataNo::ResimCokBuyuk));
    // Chosen for a picture field: refused, nothing changed; at a save it stays a path.
    Rapor secim;
    Saha& alan = resimSahasi(secim, QString(), 0, 0, 10, 10);
    QCOMPARE(hataNo([&] { secim.ResmiDegistir(alan, yol); }), int(HataNo::ResimCokBuyuk));
    QVERIFY(alan.ResimAdi().isEmpty());
    QCOMPARE(secim.Gecmis().count(), 0);
    // A template beyond the whole limit is not written at all.
    Rapor r;
    resimSahasi(r, QString(), 0, 0, 10, 10);
    for (int i = 0; i < 5; ++i) {
        Saha& s = resimSahasi(r, QString(), 0, 0, 10, 10);
        QByteArray v = pngVerisi(gurultu);
        v.append(char(i));
        s.setResimOzeti(r.Resimler().ekle(v));
    }
    QCOMPARE(hataNo([&] { SablonBicimi::yaz(r); }), int(HataNo::SablonCokBuyuk));
}

void TstResimler::kalibrasyonDuzeltmesi_data() {
    QTest::addColumn<Kalibrasyon>("k");
    QTest::newRow("yok") << Kalibrasyon{};
    QTest::newRow("kayma") << Kalibrasyon{2.5, -1.5, 100, 100};
    QTest::newRow("ölçek") << Kalibrasyon{0, 0, 101, 98.5};
    QTest::newRow("ikisi") << Kalibrasyon{-3, 4, 99, 102};
}

void TstResimler::kalibrasyonDuzeltmesi() {
    // A printer that misplaces as measured puts every corrected point where it belongs.
    QFETCH(Kalibrasyon, k);
    const double mm = 96 / 25.4;
    const auto yazici = [&](QPointF q) {
        const double d = Kalibrasyon::Dayanak * mm;
        return QPointF(d + k.kaymaX * mm + k.olcekX / 100 * (q.x() - d),
                       d + k.kaymaY * mm + k.olcekY / 100 * (q.y() - d));
    };
    for (const QPointF p : {QPointF(0, 0), QPointF(75.6, 75.6), QPointF(700, 1000)}) {
        const QPointF basilan = yazici(k.duzeltme().map(p));
        QVERIFY2(qAbs(basilan.x() - p.x()) < 1e-9 && qAbs(basilan.y() - p.y()) < 1e-9,
                 qPrintable(QStringLiteral("%1,%2").arg(basilan.x()).arg(basilan.y())));
    }
}

void TstResimler::kalibrasyonMetni_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("gecerli");
    QTest::newRow("olağan") << "1.25 -0.50 100.40 99.80" << true;
    QTest::newRow("eksik") << "1 2 3" << false;
    QTest::newRow("sayı değil") << "a 0 100 100" << false;
    QTest::newRow("kayma çok") << "60 0 100 100" << false;
    QTest::newRow("ölçek çok") << "0 0 150 100" << false;
}

void TstResimler::kalibrasyonMetni() {
    QFETCH(QString, metin);
    QFETCH(bool, gecerli);
    const std::optional<Kalibrasyon> k = Kalibrasyon::metinden(metin);
    QCOMPARE(k.has_value(), gecerli);
    if (k)
        QCOMPARE(k->metin(), metin);
}

void TstResimler::pdfeKalibrasyonUygulanmaz() {
    // Only printers print corrected; PDF writers, and printers writing files, never.
    Yazdirma::setKalibrasyonKaynagi([](const QString&) { return Kalibrasyon{5, 5, 110, 110}; });
    QPdfWriter yazici(QStringLiteral("/dev/null"));
    QVERIFY(Yazdirma::aygitKalibrasyonu(yazici).bosMu());
    QPrinter dosyaya;
    dosyaya.setOutputFileName(QStringLiteral("/dev/null"));
    QVERIFY(Yazdirma::aygitKalibrasyonu(dosyaya).bosMu());
    Yazdirma::setKalibrasyonKaynagi({});
}

void TstResimler::ayarSayfasi() {
    // The calibration page: A4 with its crosshairs where their labels say, rulers at the edges.
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("ayar.pdf"));
    {
        QPdfWriter pdf(yol);
        pdf.setResolution(300);
        Yazdirma::ayarSayfasiBas(pdf, QStringLiteral("Oda"));
    }
    QString hata;
    const QImage sayfa = pdfSayfasi(yol, 1, 254, &hata); // 10 pixels a millimetre
    QVERIFY2(!sayfa.isNull(), qPrintable(hata));
    QVERIFY(qAbs(sayfa.width() - 2100) <= 3 && qAbs(sayfa.height() - 2970) <= 3); // A4
    const auto koyu = [&](double xMm, double yMm) {
        // Any ink within half a millimetre.
        for (int dy = -5; dy <= 5; ++dy)
            for (int dx = -5; dx <= 5; ++dx)
                if (qGray(sayfa.pixel(qRound(xMm * 10) + dx, qRound(yMm * 10) + dy)) < 128)
                    return true;
        return false;
    };
    for (const QPointF& arti : Kalibrasyonlar::artilar(794, 1123)) {
        QVERIFY(koyu(arti.x(), arti.y()));
        QVERIFY(koyu(arti.x() + 6, arti.y()));
        QVERIFY(koyu(arti.x(), arti.y() - 6));
    }
    QCOMPARE(Kalibrasyonlar::artilar(794, 1123).first(), QPointF(20, 20));
    QVERIFY(koyu(50, 1));   // a ruler's tick at the top edge
    QVERIFY(!koyu(50, 12)); // and nothing below it there
}

void TstResimler::yatayKalibrasyon() {
    // A landscape page on a calibrated printer goes on the portrait paper turned a quarter
    // counter-clockwise, the correction acting on the paper's edges: the page's top left
    // corner at the paper's bottom left, shifted back by what the printer adds.
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("yatay.pdf"));
    Rapor r;
    Sayfa& sayfa = r.Sayfalar().Add(1, 2, 1123, 794, QString());
    sayfa.Sahalar().Add(2, 0, 100, 100, 300, 200, QString(), 0, false, false, false, 1, 1,
                        QString(), QString(), 0, QStringLiteral("Kutu"), QString(), true);
    {
        QPdfWriter pdf(yol);
        pdf.setResolution(300);
        Yazdirma::Baski baski(pdf, Kalibrasyon{2, 3, 100, 100});
        baski.ekle(r);
        baski.bitir();
    }
    QString hata;
    const QImage img = pdfSayfasi(yol, 1, 254, &hata); // 10 pixels a millimetre
    QVERIFY2(!img.isNull(), qPrintable(hata));
    // Portrait paper of the page's size.
    QVERIFY(qAbs(img.width() - 2100) <= 3 && qAbs(img.height() - 2970) <= 3);
    QRect kutu;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                kutu |= QRect(x, y, 1, 1);
    const double mm = 25.4 / 96;
    const QRectF beklenen(QPointF(100 * mm - 2, (1123 - 300) * mm - 3),
                          QPointF(200 * mm - 2, (1123 - 100) * mm - 3));
    QVERIFY2(qAbs(kutu.left() / 10.0 - beklenen.left()) < 0.5 &&
                 qAbs(kutu.top() / 10.0 - beklenen.top()) < 0.5 &&
                 qAbs(kutu.right() / 10.0 - beklenen.right()) < 0.5 &&
                 qAbs(kutu.bottom() / 10.0 - beklenen.bottom()) < 0.5,
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(kutu.x())
                            .arg(kutu.y())
                            .arg(kutu.width())
                            .arg(kutu.height())));
}

QTEST_MAIN(TstResimler)
#include "tst_resimler.moc"
