// Painting pages and fields onto images: text layout, lines, rectangles and pictures.

#include "engine/Boyama.h"
#include "engine/Rapor.h"
#include "engine/YaziTipleri.h"
#include "tests/support/TestYaziTipi.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Bant {
    int ust, alt, sol, sag; // ink rows and the ink's horizontal extent
};

bool murekkep(QRgb p) {
    return qGray(p) < 160;
}

// The horizontal bands of ink (text lines) inside a rectangle of the image.
QList<Bant> bantlar(const QImage& img, const QRect& alan) {
    QList<Bant> sonuc;
    bool icinde = false;
    for (int y = alan.top(); y <= alan.bottom(); ++y) {
        int sol = -1, sag = -1;
        for (int x = alan.left(); x <= alan.right(); ++x)
            if (murekkep(img.pixel(x, y))) {
                if (sol < 0)
                    sol = x;
                sag = x;
            }
        if (sol >= 0 && !icinde) {
            sonuc.append({y, y, sol, sag});
            icinde = true;
        } else if (sol >= 0) {
            Bant& b = sonuc.last();
            b.alt = y;
            b.sol = qMin(b.sol, sol);
            b.sag = qMax(b.sag, sag);
        } else {
            icinde = false;
        }
    }
    return sonuc;
}

QImage boya(const Rapor& r, float zoom, const QSize& boyut = QSize(800, 600), int dpi = 96) {
    QImage img(boyut, QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    r.SayfayiCiz(r.Sayfalar().Item(1), p, zoom);
    return img;
}

Saha& metin(Rapor& r, const QString& icerik, qint32 hiza, int x1, int y1, int x2, int y2,
            int boy = 12) {
    if (r.Sayfalar().Count() == 0)
        r.Sayfalar().Add(1, 1, 794, 1123, QString());
    Sahalar& s = r.Sayfalar().Item(1).Sahalar();
    return s.Add(4, 0, x1, y1, x2, y2, testYaziTipi(), boy, false, false, false, 1, hiza, icerik,
                 QString(), 0, QStringLiteral("M%1").arg(s.Count() + 1), QString(), true);
}

Saha& cizim(Rapor& r, qint32 tip, qint16 tarz, int x1, int y1, int x2, int y2,
            const QString& resim = QString()) {
    if (r.Sayfalar().Count() == 0)
        r.Sayfalar().Add(1, 1, 794, 1123, QString());
    Sahalar& s = r.Sayfalar().Item(1).Sahalar();
    return s.Add(tip, 0, x1, y1, x2, y2, QString(), tarz, false, false, false, 1, 1, QString(),
                 QString(), 0, QStringLiteral("C%1").arg(s.Count() + 1), resim, true);
}

const QString kUzun = QStringLiteral(
    "Müdürlüğünüzün yukarıda numarası yazılı dosyasında borçlu hakkında haciz işleminin "
    "yapılmasını ve sonucunun bildirilmesini saygılarımla arz ve talep ederim.");

} // namespace

class TstBoyama : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(!testYaziTipi().isEmpty()); }
    void windowsYuzleri();
    void hizalama_data();
    void hizalama();
    void kutudaKaydirmaVeKirpma();
    void satirKirilmasiZoomlaDegismez();
    void yaziciCozunurlugundeAyniYerlesim();
    void cizgiTarzlari_data();
    void cizgiTarzlari();
    void cizgiVeRenk();
    void resimVeEksikResim();
    void degisenResimYenidenOkunur_data();
    void degisenResimYenidenOkunur();
    void varolaninUzerineBoyar();
};

void TstBoyama::hizalama_data() {
    QTest::addColumn<int>("hiza");
    QTest::newRow("sola") << 1;
    QTest::newRow("ortaya") << 2;
    QTest::newRow("sağa") << 3;
    QTest::newRow("iki yana") << 4;
}

void TstBoyama::hizalama() {
    QFETCH(int, hiza);
    Rapor r;
    const int x1 = 100, x2 = 400;
    metin(r, kUzun, hiza, x1, 50, x2, 300);
    const QList<Bant> b = bantlar(boya(r, 1.0f), QRect(x1, 50, x2 - x1 + 1, 251));
    QVERIFY2(b.size() >= 3, qPrintable(QString::number(b.size())));
    const int solKenar = x1 + 2, sagKenar = x2 - 2;
    const int tolerans = 4;
    for (int i = 0; i < b.size(); ++i) {
        const bool son = i == b.size() - 1;
        QVERIFY(b[i].sol >= x1 && b[i].sag <= x2);
        switch (hiza) {
        case 1:
            QVERIFY(qAbs(b[i].sol - solKenar) <= tolerans);
            break;
        case 2:
            QVERIFY(qAbs((b[i].sol + b[i].sag) / 2 - (x1 + x2) / 2) <= tolerans);
            break;
        case 3:
            QVERIFY(qAbs(b[i].sag - sagKenar) <= tolerans);
            break;
        case 4:
            // Every line but the last reaches both margins.
            QVERIFY(qAbs(b[i].sol - solKenar) <= tolerans);
            if (!son)
                QVERIFY2(qAbs(b[i].sag - sagKenar) <= tolerans,
                         qPrintable(QString::number(b[i].sag)));
            else
                QVERIFY(b[i].sag < sagKenar - 20);
            break;
        }
    }
    if (hiza == 1)
        QVERIFY(b.first().sag < sagKenar - 5 || b.last().sag < sagKenar - 20);
}

void TstBoyama::kutudaKaydirmaVeKirpma() {
    Rapor r;
    // Two lines of room for a text that needs more: the rest is cut at the box.
    metin(r, kUzun + QStringLiteral("\r\n") + kUzun, 1, 100, 100, 300, 135);
    const QImage img = boya(r, 1.0f);
    QCOMPARE(bantlar(img, QRect(0, 0, 800, 600)).size(), 2);
    for (const Bant& b : bantlar(img, QRect(0, 0, 800, 600))) {
        QVERIFY(b.ust >= 100 && b.alt <= 135);
        QVERIFY(b.sol >= 100 && b.sag <= 300);
    }
}

void TstBoyama::satirKirilmasiZoomlaDegismez() {
    Rapor r;
    metin(r, kUzun, 4, 20, 20, 260, 200, 11);
    const QList<Bant> bir = bantlar(boya(r, 1.0f), QRect(0, 0, 800, 600));
    const QList<Bant> iki = bantlar(boya(r, 2.0f, QSize(800, 600)), QRect(0, 0, 800, 600));
    const QList<Bant> yarim = bantlar(boya(r, 0.5f), QRect(0, 0, 800, 600));
    QCOMPARE(iki.size(), bir.size());
    QCOMPARE(yarim.size(), bir.size());
    // Lines keep their place in proportion.
    QVERIFY(qAbs(iki.last().ust - 2 * bir.last().ust) <= 4);
}

void TstBoyama::yaziciCozunurlugundeAyniYerlesim() {
    // A printer at 288 dpi draws the page three times larger than a 96-dpi screen at
    // zoom 1; the same painting code with a scaled painter gives the same lines as the
    // screen at zoom 3.
    Rapor r;
    metin(r, kUzun, 4, 20, 20, 260, 200, 11);
    const QImage ekran = boya(r, 3.0f, QSize(900, 700));
    QImage yazici(QSize(900, 700), QImage::Format_RGB32);
    yazici.setDotsPerMeterX(qRound(288 / 0.0254));
    yazici.setDotsPerMeterY(qRound(288 / 0.0254));
    yazici.fill(Qt::white);
    {
        QPainter p(&yazici);
        p.scale(3.0, 3.0);
        r.SayfayiCiz(r.Sayfalar().Item(1), p, 1.0f);
    }
    const QList<Bant> a = bantlar(ekran, QRect(0, 0, 900, 700));
    const QList<Bant> b = bantlar(yazici, QRect(0, 0, 900, 700));
    QCOMPARE(b.size(), a.size());
    for (int i = 0; i < a.size(); ++i) {
        QVERIFY(qAbs(a[i].ust - b[i].ust) <= 3);
        QVERIFY(qAbs(a[i].sag - b[i].sag) <= 6);
    }
}

void TstBoyama::cizgiTarzlari_data() {
    QTest::addColumn<int>("tarz");
    QTest::addColumn<bool>("kesik");
    QTest::newRow("katı") << 0 << false;
    QTest::newRow("çizgili") << 1 << true;
    QTest::newRow("nokta nokta") << 2 << true;
}

void TstBoyama::cizgiTarzlari() {
    QFETCH(int, tarz);
    QFETCH(bool, kesik);
    Rapor r;
    cizim(r, 2, qint16(tarz), 100, 100, 400, 200);
    const QImage img = boya(r, 1.0f);
    int dolu = 0;
    for (int x = 105; x <= 395; ++x)
        dolu += murekkep(img.pixel(x, 100));
    QCOMPARE(dolu < 291, kesik);
    QVERIFY(dolu > 50);
    QVERIFY(!murekkep(img.pixel(250, 150))); // an outline, not a fill
}

void TstBoyama::cizgiVeRenk() {
    Rapor r;
    Saha& c = cizim(r, 3, 0, 100, 300, 300, 100);
    c.setRenk(0x0000FF); // red in blue-green-red order
    c.setDrawWidth(3);
    const QImage img = boya(r, 1.0f);
    QCOMPARE(QColor(img.pixel(200, 200)).red(), 255);
    QCOMPARE(QColor(img.pixel(200, 200)).blue(), 0);
    QVERIFY(murekkep(img.pixel(201, 199)) || murekkep(img.pixel(199, 201)));
    QVERIFY(!murekkep(img.pixel(150, 150)));
}

void TstBoyama::resimVeEksikResim() {
    QTemporaryDir d;
    QImage kirmizi(10, 10, QImage::Format_RGB32);
    kirmizi.fill(Qt::red);
    const QString yol = d.filePath(QStringLiteral("resim.png"));
    QVERIFY(kirmizi.save(yol));
    Rapor r;
    cizim(r, 1, 0, 100, 100, 199, 149, yol);
    cizim(r, 1, 0, 300, 100, 399, 199, d.filePath(QStringLiteral("yok.jpg")));
    const QImage img = boya(r, 1.0f);
    QCOMPARE(QColor(img.pixel(150, 125)), QColor(Qt::red)); // scaled into the box
    QCOMPARE(QColor(img.pixel(198, 148)), QColor(Qt::red));
    QCOMPARE(QColor(img.pixel(201, 125)), QColor(Qt::white));
    // The missing picture is a crossed box: its diagonals and its edge are drawn.
    QVERIFY(murekkep(img.pixel(350, 150)));
    QVERIFY(murekkep(img.pixel(300, 120)));
    QVERIFY(!murekkep(img.pixel(330, 110)));
}

namespace {
// A picture of four coloured quadrants, the colours given from the top left clockwise.
QImage dortRenk(int boy, const QList<QColor>& renkler) {
    QImage i(boy, boy, QImage::Format_RGB32);
    const int y = boy / 2;
    for (int r = 0; r < boy; ++r)
        for (int k = 0; k < boy; ++k)
            i.setPixel(k, r, renkler[r < y ? (k < y ? 0 : 1) : (k < y ? 3 : 2)].rgb());
    return i;
}
} // namespace

void TstBoyama::degisenResimYenidenOkunur_data() {
    // How the file is replaced: a new picture of another size in pixels, and whether the
    // new file keeps the old one's modification time (as a copy that keeps times does).
    QTest::addColumn<int>("yeniBoy");
    QTest::addColumn<bool>("zamaniKorur");
    QTest::newRow("yeni zamanla") << 20 << false;
    QTest::newRow("eski zamanı korunarak, aynı boyda") << 20 << true;
    QTest::newRow("eski zamanı korunarak, başka boyda") << 40 << true;
}

void TstBoyama::degisenResimYenidenOkunur() {
    // A picture file replaced on disk under the same name: the next painting shows the new
    // picture, on the screen and through a scaled painter (zoom, print, PDF) alike.
    QFETCH(int, yeniBoy);
    QFETCH(bool, zamaniKorur);
    const QList<QColor> eski{Qt::red, Qt::green, Qt::blue, Qt::black};
    const QList<QColor> yeni{Qt::black, Qt::red, Qt::green, Qt::blue};
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("resim.bmp"));
    QVERIFY(dortRenk(20, eski).save(yol));
    const QDateTime eskiZaman = QFileInfo(yol).lastModified();
    const qint64 eskiBoyut = QFileInfo(yol).size();
    Rapor r;
    cizim(r, 1, 0, 100, 100, 300, 300, yol);
    // The quadrants' middles at zoom 1 and at zoom 0.5.
    const auto renkler = [](const QImage& img, double zoom) {
        QList<QColor> c;
        for (const QPointF n :
             {QPointF(150, 150), QPointF(250, 150), QPointF(250, 250), QPointF(150, 250)})
            c << QColor(img.pixel((n * zoom).toPoint()));
        return c;
    };
    QCOMPARE(renkler(boya(r, 1.0f), 1.0), eski);
    QCOMPARE(renkler(boya(r, 0.5f), 0.5), eski);

    // The system's clock moves on (its file times step a few milliseconds at a time).
    QTest::qSleep(30);
    QVERIFY(dortRenk(yeniBoy, yeni).save(yol));
    if (zamaniKorur) {
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(eskiZaman, QFileDevice::FileModificationTime));
        f.close();
        QCOMPARE(QFileInfo(yol).lastModified(), eskiZaman);
        QCOMPARE(QFileInfo(yol).size() == eskiBoyut, yeniBoy == 20);
    }
    QCOMPARE(renkler(boya(r, 1.0f), 1.0), yeni);
    QCOMPARE(renkler(boya(r, 0.5f), 0.5), yeni);
}

void TstBoyama::varolaninUzerineBoyar() {
    Rapor r;
    cizim(r, 2, 0, 100, 100, 200, 200);
    QImage img(400, 400, QImage::Format_RGB32);
    img.fill(Qt::yellow);
    {
        QPainter p(&img);
        r.SayfayiCiz(r.Sayfalar().Item(1), p, 1.0f);
    }
    QCOMPARE(QColor(img.pixel(150, 150)), QColor(Qt::yellow));
    QCOMPARE(QColor(img.pixel(10, 10)), QColor(Qt::yellow));
    QVERIFY(murekkep(img.pixel(100, 150)));
}

void TstBoyama::windowsYuzleri() {
    // A template naming Times New Roman is laid out with Liberation Serif, whose metrics are
    // Times New Roman's own, so its lines break as where the template was made.
    const int no =
        QFontDatabase::addApplicationFont(QStringLiteral(":/test/LiberationSerif-Regular.ttf"));
    QCOMPARE(QFontDatabase::applicationFontFamilies(no).value(0),
             QStringLiteral("Liberation Serif"));
    YaziTipleri::windowsYuzleriniEsle();
    YaziTipleri::windowsYuzleriniEsle(); // once is enough; again changes nothing
    QCOMPARE(QFont::substitutes(QStringLiteral("Times New Roman")),
             QStringList{QStringLiteral("liberation serif")}); // Qt keeps them in lower case
    QCOMPARE(YaziTipleri::yerineGecen(QStringLiteral("arial tur")),
             QStringLiteral("Liberation Sans"));
    QVERIFY(YaziTipleri::yerineGecen(QStringLiteral("Verdana")).isEmpty());

    QFont tnr(QStringLiteral("Times New Roman"));
    tnr.setPixelSize(2048); // one pixel per font unit
    tnr.setHintingPreference(QFont::PreferNoHinting);
    const QString aile = QFontInfo(tnr).family();
    QVERIFY2(aile == QStringLiteral("Liberation Serif") ||
                 aile == QStringLiteral("Times New Roman"),
             qPrintable(aile));
    // Times New Roman's advance widths: D 1479, i 569, l 569, e 909, k 1024, ç 909.
    QCOMPARE(QFontMetricsF(tnr).horizontalAdvance(QStringLiteral("Dilekçe")), 6368.0);

    // A text field breaks into the lines the Liberation face gives, not another face's.
    const QString metin = QStringLiteral("Borçlunun maaş ve ücretlerinden dörtte birinin "
                                         "kesilerek dosyamıza gönderilmesi rica olunur.");
    const auto yukseklik = [&](const QString& yazi) {
        Saha s;
        s.setSahaTipi(4);
        s.setX2(220);
        s.setY2(400);
        s.setFontName(yazi);
        s.setFontSize(12);
        return Boyama::metinYuksekligi(s, Boyama::GosterilenMetin{metin, false, {}});
    };
    QCOMPARE(yukseklik(QStringLiteral("Times New Roman")),
             yukseklik(QStringLiteral("Liberation Serif")));
    QVERIFY(yukseklik(QStringLiteral("Times New Roman")) != yukseklik(testYaziTipi()));
}

QTEST_MAIN(TstBoyama)
#include "tst_boyama.moc"
