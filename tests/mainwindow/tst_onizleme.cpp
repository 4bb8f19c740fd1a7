// Page navigation, the preview with its zoom and frame switch, and printing.

#include "app/Genel.h"
#include "canvas/frmEdit.h"
#include "mainwindow/frmMain.h"
#include "tests/support/TestOrtami.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

class TstOnizleme : public QObject {
    Q_OBJECT
private slots:
    void sayfalarArasinda();
    void onizleme();
    void onizlemeCerceveAnahtari();
    void yaziciYok();
    void bozukSayfaNumarasiBildirilir();
};

void TstOnizleme::sayfalarArasinda() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Rapor& r = *Genel().AktifRapor;
    Saha& a = o.sahaEkle(2, 10, 10, 100, 100, QStringLiteral("A"));
    r.Sayfalar().Add(2, 2, 1123, 794, QString());
    Sayfa& s3 = r.Sayfalar().Add(3, 1, 794, 1123, QString());
    s3.Sahalar().Add(4, 0, 5, 5, 50, 50, QString(), 10, false, false, false, 1, 1, QString(),
                     QString(), 0, QStringLiteral("M"), QString(), true);
    f.Tuval().SahaDegisti(&a);
    QTest::mouseClick(f.cmdPrev, Qt::LeftButton); // page 1: nothing
    QCOMPARE(r.AktifSayfa(), &r.Sayfalar().Item(1));
    QTest::mouseClick(f.cmdNext, Qt::LeftButton);
    QCOMPARE(r.AktifSayfa(), &r.Sayfalar().Item(2));
    QVERIFY(r.AktifSaha() == nullptr);
    QVERIFY(!f.cmdDelete->isEnabled());
    QCOMPARE(f.lblSayfaNo->text(), QStringLiteral("2 / 3"));
    QCOMPARE(f.Tuval().pic->goruntu().size(), QSize(1123, 794)); // the landscape page
    QTest::mouseClick(f.cmdNext, Qt::LeftButton);
    QCOMPARE(r.AktifSaha(), &s3.Sahalar().Item(1));
    QVERIFY(f.cboFontNames->isEnabled());
    QTest::mouseClick(f.cmdNext, Qt::LeftButton); // last page: nothing
    QCOMPARE(f.lblSayfaNo->text(), QStringLiteral("3 / 3"));
    QTest::mouseClick(f.cmdPrev, Qt::LeftButton);
    QCOMPARE(f.lblSayfaNo->text(), QStringLiteral("2 / 3"));
}

void TstOnizleme::onizleme() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    f.Tuval().SahaDegisti(&o.sahaEkle(4, 100, 100, 300, 200, QStringLiteral("M")));
    QTest::mouseClick(f.cmdPreview, Qt::LeftButton);
    QVERIFY(!f.picMain->isVisible() && f.picPreview->isVisible());
    QVERIFY(!f.Tuval().isEnabled());
    QCOMPARE(Genel().ZoomOrani, 0.5f);
    QCOMPARE(f.cboZoom->currentText(), QStringLiteral("50"));
    QCOMPARE(f.Tuval().size(), QSize(397, 561));
    // No mark of the active field in the preview.
    QCOMPARE(QColor(f.Tuval().pic->goruntu().pixel(60, 90)), QColor(Qt::white));
    f.cboZoom->setFocus();
    f.cboZoom->setCurrentIndex(1);
    QTest::keyClick(f.cboZoom, Qt::Key_Up); // "150"
    QCOMPARE(Genel().ZoomOrani, 1.5f);
    QCOMPARE(f.Tuval().size(), QSize(1191, 1685));
    QTest::mouseClick(f.cmdClose, Qt::LeftButton);
    QCOMPARE(Genel().ZoomOrani, 1.0f);
    QVERIFY(f.Tuval().isEnabled());
    QVERIFY(f.picMain->isVisible() && !f.picPreview->isVisible());
    QCOMPARE(f.Tuval().size(), QSize(794, 1123));
    QTest::mouseClick(f.cmdPreview, Qt::LeftButton); // starts at 50 again
    QCOMPARE(Genel().ZoomOrani, 0.5f);
}

void TstOnizleme::onizlemeCerceveAnahtari() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    o.sahaEkle(4, 100, 100, 300, 200, QStringLiteral("M"));
    f.chkBorder->setChecked(true);
    QTest::mouseClick(f.cmdPreview, Qt::LeftButton);
    QVERIFY(f.chkBorder2->isChecked());
    QCOMPARE(QColor(f.Tuval().pic->goruntu().pixel(50, 75)), QColor(0, 0, 255)); // frames at 50 %
    QTest::mouseClick(f.chkBorder2, Qt::LeftButton);
    QVERIFY(!f.chkBorder->isChecked());
    QCOMPARE(QColor(f.Tuval().pic->goruntu().pixel(50, 75)), QColor(Qt::white));
    QVERIFY(!Genel().Degisti());
}

void TstOnizleme::yaziciYok() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    QTest::mouseClick(f.cmdPrint, Qt::LeftButton);
    QCOMPARE(
        o.p.texts(QStringLiteral("message")),
        QStringList{QStringLiteral(
            "Varsayılan bir yazıcı bulunamadı.\rLütfen bir yazıcı tanımlayıp tekrar deneyiniz.")});
}

void TstOnizleme::bozukSayfaNumarasiBildirilir() {
    // A page whose stored number is negative: going on from it is an error, reported, and
    // the program goes on with the document as it was.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Rapor& r = *Genel().AktifRapor;
    r.Sayfalar().Add(2, 1, 794, 1123, QString());
    r.AktifSayfa()->setSayfaNo(-3);
    QTest::mouseClick(f.cmdNext, Qt::LeftButton);
    QCOMPARE(o.p.texts(QStringLiteral("plain")),
             QStringList{QStringLiteral("Hatanın oluştuğu yer : frmMain.cmdNext_Click\rHata : 9 -> "
                                        "Alt simge aralık dışında")});
    QCOMPARE(r.AktifSayfa(), &r.Sayfalar().Item(1));
    QTest::mouseClick(f.cmdPrev, Qt::LeftButton); // -3 < 2: nothing to go back to
    QCOMPARE(o.p.texts(QStringLiteral("plain")).size(), 1);
}

QTEST_MAIN(TstOnizleme)
#include "tst_onizleme.moc"
