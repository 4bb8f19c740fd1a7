// Printing: pages to a PDF file and to a paged device, compared with the screen.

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

} // namespace

class TstYazdirma : public QObject {
    Q_OBJECT
private slots:
    void pdfSayfalari();
    void yaziciEkranlaAyni();
    void yaziciYoksaHata();
    void yarimPdfKalmaz();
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

QTEST_MAIN(TstYazdirma)
#include "tst_yazdirma.moc"
