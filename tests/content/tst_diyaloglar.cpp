// The field name dialog and the picture selection dialog.

#include "app/Genel.h"
#include "content/Diyaloglar.h"
#include "content/frmResimSec.h"
#include "content/frmSahaAdiAl.h"
#include "mainwindow/frmMain.h"
#include "tests/support/ModalYardimcisi.h"
#include "tests/support/TestOrtami.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Runs f on the dialog once it is open.
template <class D, class F> void diyalogda(F&& f) {
    modalCevapla([f](QWidget* w) {
        D* d = qobject_cast<D*>(w);
        QVERIFY(d);
        f(d);
    });
}
} // namespace

class TstDiyaloglar : public QObject {
    Q_OBJECT
private slots:
    void onerilenAd_data();
    void onerilenAd();
    void baskaSayfaEngellemez();
    void adDenetimleri();
    void kapatmaKutusuReddedilir();
    void resimDiyalogu_data();
    void resimDiyalogu();
};

void TstDiyaloglar::onerilenAd_data() {
    QTest::addColumn<int>("tip");
    QTest::addColumn<QStringList>("mevcut");
    QTest::addColumn<QString>("oneri");
    QTest::newRow("metin") << 4 << QStringList() << "Metin1";
    QTest::newRow("resim") << 1 << QStringList() << "Resim1";
    QTest::newRow("dörtgen") << 2 << QStringList() << "Dortgen1";
    QTest::newRow("çizgi") << 3 << QStringList() << "Cizgi1";
    QTest::newRow("harf farkı") << 4 << QStringList{"metin1", "Metin2"} << "Metin3";
    QTest::newRow("başka tür") << 7 << QStringList() << "1";
}

void TstDiyaloglar::onerilenAd() {
    QFETCH(int, tip);
    QFETCH(QStringList, mevcut);
    QFETCH(QString, oneri);
    TestOrtami o;
    o.baslatVeYeniBelge();
    for (const QString& ad : mevcut)
        o.sahaEkle(4, 10, 10, 50, 50, ad);
    QString gosterilen;
    bool secili = false;
    diyalogda<frmSahaAdiAl>([&](frmSahaAdiAl* d) {
        gosterilen = d->txtSahaAdi->text();
        secili = d->txtSahaAdi->selectedText() == gosterilen;
        QTest::mouseClick(d->cmdTamam, Qt::LeftButton);
    });
    QCOMPARE(SahaAdiAl(tip), oneri);
    QCOMPARE(gosterilen, oneri);
    QVERIFY(secili);
}

void TstDiyaloglar::baskaSayfaEngellemez() {
    TestOrtami o;
    o.baslatVeYeniBelge();
    Rapor& r = *Genel().AktifRapor;
    o.sahaEkle(4, 10, 10, 50, 50, QStringLiteral("Metin1"));
    r.setAktifSayfa(&r.Sayfalar().Add(2, 1, 794, 1123, QString()));
    diyalogda<frmSahaAdiAl>(
        [](frmSahaAdiAl* d) { QTest::mouseClick(d->cmdTamam, Qt::LeftButton); });
    QCOMPARE(SahaAdiAl(4), QStringLiteral("Metin1"));
}

void TstDiyaloglar::adDenetimleri() {
    TestOrtami o;
    o.baslatVeYeniBelge();
    o.sahaEkle(4, 10, 10, 50, 50, QStringLiteral("Tarih"));
    diyalogda<frmSahaAdiAl>([](frmSahaAdiAl* d) {
        d->txtSahaAdi->clear();
        QTest::mouseClick(d->cmdTamam, Qt::LeftButton);
        QVERIFY(d->isVisible());
        d->txtSahaAdi->setText(QStringLiteral("tarih"));
        QTest::mouseClick(d->cmdTamam, Qt::LeftButton);
        QVERIFY(d->isVisible());
        QCOMPARE(d->txtSahaAdi->selectedText(), QStringLiteral("tarih"));
        d->txtSahaAdi->setText(QStringLiteral("   "));
        QTest::mouseClick(d->cmdTamam, Qt::LeftButton);
    });
    QCOMPARE(SahaAdiAl(4), QStringLiteral("   ")); // blanks only are accepted as they are
    QCOMPARE(
        o.p.texts(QStringLiteral("message")),
        (QStringList{QStringLiteral("Lütfen saha adını yazınız"),
                     QStringLiteral(
                         "Aynı saha adı bu sayafada daha önce kullanılmış.\rLütfen değiştirin.")}));
}

void TstDiyaloglar::kapatmaKutusuReddedilir() {
    TestOrtami o;
    o.baslatVeYeniBelge();
    diyalogda<frmSahaAdiAl>([](frmSahaAdiAl* d) {
        d->close();
        QVERIFY(d->isVisible());
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(d->isVisible());
        QTest::mouseClick(d->cmdTamam, Qt::LeftButton);
    });
    QCOMPARE(SahaAdiAl(2), QStringLiteral("Dortgen1"));
}

void TstDiyaloglar::resimDiyalogu_data() {
    QTest::addColumn<QString>("eylem");
    QTest::addColumn<QString>("sonuc");
    QTest::newRow("Tamam değişmeden") << "tamam"
                                      << "/eski/a.jpg";
    QTest::newRow("İptal") << "iptal"
                           << "/eski/a.jpg";
    QTest::newRow("kapatma kutusu") << "kapat"
                                    << "/eski/a.jpg";
    QTest::newRow("elle yazılan") << "yaz"
                                  << "  yok/olan dosya.gif ";
    QTest::newRow("gözat, sonra İptal") << "gozat-iptal"
                                        << "/yeni/b.png";
    // A cancelled file dialog changes nothing: the path stays.
    QTest::newRow("gözat vazgeç, Tamam") << "vazgec-tamam"
                                         << "/eski/a.jpg";
    QTest::newRow("gözat vazgeç, İptal") << "vazgec-iptal"
                                         << "/eski/a.jpg";
}

void TstDiyaloglar::resimDiyalogu() {
    QFETCH(QString, eylem);
    QFETCH(QString, sonuc);
    TestOrtami o;
    o.baslatVeYeniBelge();
    if (eylem.startsWith(QLatin1String("gozat")))
        o.p.fileAnswers << QStringLiteral("/yeni/b.png");
    else if (eylem.startsWith(QLatin1String("vazgec")))
        o.p.fileAnswers << std::nullopt;
    diyalogda<frmResimSec>([eylem](frmResimSec* d) {
        QCOMPARE(d->txtFilename->text(), QStringLiteral("/eski/a.jpg"));
        if (eylem == QLatin1String("yaz"))
            d->txtFilename->setText(QStringLiteral("  yok/olan dosya.gif "));
        if (eylem.startsWith(QLatin1String("gozat")) || eylem.startsWith(QLatin1String("vazgec")))
            QTest::mouseClick(d->cmdBrowse, Qt::LeftButton);
        if (eylem.endsWith(QLatin1String("iptal")))
            QTest::mouseClick(d->cmdIptal, Qt::LeftButton);
        else if (eylem == QLatin1String("kapat"))
            d->close();
        else
            QTest::mouseClick(d->cmdTamam, Qt::LeftButton);
    });
    QCOMPARE(ResimSec(QStringLiteral("/eski/a.jpg")), sonuc);
    if (eylem.startsWith(QLatin1String("gozat"))) {
        const ScriptedPlatform::Call& c = o.p.calls.last();
        QCOMPARE(c.text, QStringLiteral("Lütfen Bir Resim Dosyası Seçiniz"));
        QCOMPARE(qtFileFilter(c.extra),
                 QStringLiteral("Pictures (*.bmp *.ico *.jpg *.gif *.png *.jpeg)"));
        QCOMPARE(c.title, QStringLiteral("/eski|")); // starts in the current path's folder
    }
}

QTEST_MAIN(TstDiyaloglar)
#include "tst_diyaloglar.moc"
