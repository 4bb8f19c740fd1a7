// Printing: pages to a PDF file and to a paged device, compared with the screen; pictures
// land where they belong on paper as through a scaled painter.

#include "engine/Rapor.h"
#include "engine/RunTimeError.h"
#include "engine/Yazdirma.h"
#include "tests/support/PdfGoruntu.h"
#include "tests/support/TestYaziTipi.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

std::unique_ptr<Rapor> ucSayfa() {
    auto r = std::make_unique<Rapor>();
    r->setRaporAdi(QStringLiteral("Yazdırma"));
    const QString yazi = testYaziTipi();
    for (int i = 1; i <= 3; ++i) {
        const bool yatay = i == 2;
        Sayfa& s =
            r->Sayfalar().Add(i, yatay ? 2 : 1, yatay ? 1123 : 794, yatay ? 794 : 1123, QString());
        s.Sahalar().Add(4, 0, 60, 60, 500, 200, yazi, 14, false, false, false, 1, 4,
                        QStringLiteral("Sayfa %1: Müdürlüğünüzün dosyasında borçlu hakkında haciz "
                                       "işleminin yapılmasını arz ederim.")
                            .arg(i),
                        QString(), 0, QStringLiteral("M"), QString(), true);
        s.Sahalar().Add(2, 0, 50, 50, 510, 210, QString(), 0, false, false, false, 2, 1, QString(),
                        QString(), 0, QStringLiteral("D"), QString(), true);
    }
    return r;
}

// A page with one picture field, (120, 200)-(440, 440) in page pixels.
std::unique_ptr<Rapor> resimliSayfa(const QString& resim) {
    auto r = std::make_unique<Rapor>();
    Sayfa& s = r->Sayfalar().Add(1, 1, 794, 1123, QString());
    s.Sahalar().Add(1, 0, 120, 200, 440, 440, QString(), 0, false, false, false, 1, 1, QString(),
                    QString(), 0, QStringLiteral("Resim"), resim, true);
    return r;
}

// Whether a pixel is nearer in colour to `sonra` than to `once`.
bool dahaYakin(QRgb p, const QColor& once, const QColor& sonra) {
    const auto uzaklik = [p](const QColor& c) {
        const int r = qRed(p) - c.red(), g = qGreen(p) - c.green(), b = qBlue(p) - c.blue();
        return r * r + g * g + b * b;
    };
    return uzaklik(sonra) < uzaklik(once);
}

// Along a line of pixels from `bas` in steps of `adim`, the first one nearer in colour to
// `sonra` than to `once`; -1 when there is none within `adet` steps.
int gecis(const QImage& img, QPoint bas, QPoint adim, int adet, const QColor& once,
          const QColor& sonra) {
    for (int i = 0; i < adet; ++i) {
        const QPoint n = bas + adim * i;
        if (img.rect().contains(n) && dahaYakin(img.pixel(n), once, sonra))
            return i;
    }
    return -1;
}

} // namespace

class TstYazdirma : public QObject {
    Q_OBJECT
private slots:
    void pdfSayfalari();
    void yaziciEkranlaAyni();
    void yaziciYoksaHata();
    void yarimPdfKalmaz();
    void resimYerinde_data();
    void resimYerinde();
};

void TstYazdirma::pdfSayfalari() {
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("dilekce.pdf"));
    Yazdirma::pdfYaz(*ucSayfa(), yol);
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    // A4 is 595 x 842 points; the second page lies on its side.
    QRegularExpression kutu(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    QStringList boylar;
    for (auto it = kutu.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        const auto m = it.next();
        boylar << QStringLiteral("%1x%2")
                      .arg(qRound(m.captured(1).toDouble()))
                      .arg(qRound(m.captured(2).toDouble()));
    }
    QCOMPARE(boylar, (QStringList{"596x842", "842x596", "596x842"}));
}

void TstYazdirma::yaziciEkranlaAyni() {
    // The PDF's first page, rendered at 96 dpi, matches the screen painting at zoom 1.
    QTemporaryDir d;
    auto r = ucSayfa();
    Yazdirma::pdfYaz(*r, d.filePath(QStringLiteral("a.pdf")));
    QString hata;
    const QImage sayfa = pdfSayfasi(d.filePath(QStringLiteral("a.pdf")), 1, 96, &hata);
    QVERIFY2(!sayfa.isNull(), qPrintable(hata));
    QVERIFY(qAbs(sayfa.width() - 794) <= 1 && qAbs(sayfa.height() - 1123) <= 1);
    QImage ekran(794, 1123, QImage::Format_RGB32);
    ekran.fill(Qt::white);
    {
        QPainter boya(&ekran);
        r->SayfayiCiz(r->Sayfalar().Item(1), boya, 1.0f);
    }
    int murekkep = 0;
    const int farkli = murekkepFarki(ekran, sayfa, QRect(40, 40, 490, 190), &murekkep);
    QVERIFY(murekkep > 1000);
    QVERIFY2(farkli < murekkep / 20,
             qPrintable(QStringLiteral("%1 / %2").arg(farkli).arg(murekkep)));
}

void TstYazdirma::yaziciYoksaHata() {
    QVERIFY_THROWS_EXCEPTION(RunTimeError,
                             ucSayfa()->Yazdir(QStringLiteral("Olmayan Yazıcı"), 0, 1, 0, 0));
}

void TstYazdirma::yarimPdfKalmaz() {
    // A PDF that fails on the way leaves the old file as it was and no temporary file.
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("dilekce.pdf"));
    {
        QFile eski(yol);
        QVERIFY(eski.open(QIODevice::WriteOnly));
        eski.write("eski");
    }
    Rapor bos;
    QVERIFY_THROWS_EXCEPTION(RunTimeError, Yazdirma::pdfYaz(bos, yol));
    {
        auto r = ucSayfa();
        Yazdirma::PdfDosyasi pdf(yol, QString());
        pdf.baski().ekle(*r);
        // dropped without tamamla()
    }
    QCOMPARE(QDir(d.path()).entryList(QDir::Files), QStringList{"dilekce.pdf"});
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("eski"));
}

void TstYazdirma::resimYerinde_data() {
    // How the page is put on pixels, and how many pixels a page pixel becomes.
    QTest::addColumn<QString>("yol");
    QTest::addColumn<double>("olcek");
    QTest::newRow("ölçekli boyama, yakınlaştırma 0.5") << "boyama" << 0.5;
    QTest::newRow("PDF, 96 dpi") << "pdf" << 1.0;
    QTest::newRow("PDF, 150 dpi") << "pdf" << 150 / 96.0;
}

void TstYazdirma::resimYerinde() {
    // A picture of four coloured quadrants fills its field's box: each quadrant shows its
    // colour, and the picture's edges and the quadrants' borders are within a pixel of where
    // the box puts them.
    QFETCH(QString, yol);
    QFETCH(double, olcek);
    QTemporaryDir d;
    const QList<QColor> renk{Qt::red, Qt::green, Qt::blue, Qt::black}; // clockwise from top left
    QImage resim(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            resim.setPixel(x, y, renk[y < 32 ? (x < 32 ? 0 : 1) : (x < 32 ? 3 : 2)].rgb());
    QVERIFY(resim.save(d.filePath(QStringLiteral("dort.png"))));
    const auto r = resimliSayfa(d.filePath(QStringLiteral("dort.png")));
    QImage sayfa;
    if (yol == QLatin1String("boyama")) {
        sayfa = QImage(400, 570, QImage::Format_RGB32);
        sayfa.fill(Qt::white);
        QPainter p(&sayfa);
        r->SayfayiCiz(r->Sayfalar().Item(1), p, float(olcek));
    } else {
        const QString pdf = d.filePath(QStringLiteral("resim.pdf"));
        Yazdirma::pdfYaz(*r, pdf);
        QString hata;
        sayfa = pdfSayfasi(pdf, 1, qRound(96 * olcek), &hata);
        QVERIFY2(!sayfa.isNull(), qPrintable(hata));
    }
    const auto px = [olcek](double sayfaPikseli) { return sayfaPikseli * olcek; };
    const auto nokta = [&](double x, double y) { return QPointF(px(x), px(y)).toPoint(); };
    // Each quadrant's middle shows its colour (the PDF keeps pictures as JPEG: each channel
    // within a few steps).
    const QList<QPoint> ortalar{nokta(200, 260), nokta(360, 260), nokta(360, 380), nokta(200, 380)};
    for (int i = 0; i < 4; ++i) {
        const QRgb p = sayfa.pixel(ortalar[i]);
        QVERIFY2(qAbs(qRed(p) - renk[i].red()) <= 8 && qAbs(qGreen(p) - renk[i].green()) <= 8 &&
                     qAbs(qBlue(p) - renk[i].blue()) <= 8,
                 qPrintable(QStringLiteral("quadrant %1: %2, should be %3")
                                .arg(i)
                                .arg(QColor(p).name(), renk[i].name())));
    }
    // Edges and borders, crossing the top quadrants and the left ones: where the colour
    // turns from one to the next, as the position between the last pixel of the one and the
    // first of the other. Each is sought from 20 page pixels outside the picture, or from
    // the middle of a quadrant.
    const QColor beyaz(Qt::white);
    const QPoint orta = nokta(200, 260); // the top left quadrant's middle
    const int n = int(px(400));
    const auto ileri = [&](QPoint bas, QPoint adim, const QColor& once, const QColor& sonra) {
        const int i = gecis(sayfa, bas, adim, n, once, sonra);
        return i < 0 ? -1000.0 : (adim.x() ? bas.x() : bas.y()) + i;
    };
    const auto geri = [&](QPoint bas, QPoint adim, const QColor& once, const QColor& sonra) {
        const int i = gecis(sayfa, bas, adim, n, once, sonra);
        return i < 0 ? -1000.0 : (adim.x() ? bas.x() : bas.y()) - i + 1;
    };
    const QList<std::pair<const char*, std::pair<double, double>>> kenarlar{
        {"left edge", {ileri(nokta(100, 260), {1, 0}, beyaz, renk[0]), px(120)}},
        {"top quadrants' border", {ileri(orta, {1, 0}, renk[0], renk[1]), px(280)}},
        {"right edge", {geri(nokta(460, 260), {-1, 0}, beyaz, renk[1]), px(440)}},
        {"top edge", {ileri(nokta(200, 180), {0, 1}, beyaz, renk[0]), px(200)}},
        {"left quadrants' border", {ileri(orta, {0, 1}, renk[0], renk[3]), px(320)}},
        {"bottom edge", {geri(nokta(200, 460), {0, -1}, beyaz, renk[3]), px(440)}},
    };
    for (const auto& [ad, k] : kenarlar)
        QVERIFY2(qAbs(k.first - k.second) <= 1.0,
                 qPrintable(QStringLiteral("%1 at %2, should be at %3")
                                .arg(QLatin1String(ad))
                                .arg(k.first)
                                .arg(k.second)));
}

QTEST_MAIN(TstYazdirma)
#include "tst_yazdirma.moc"
