// The pages dialog.

#include "app/Genel.h"
#include "canvas/frmEdit.h"
#include "dialogs/frmPages.h"
#include "mainwindow/frmMain.h"
#include "tests/support/ModalYardimcisi.h"
#include "tests/support/TestOrtami.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
QStringList liste(frmPages& d) {
    QStringList s;
    for (int i = 0; i < d.lstSayfalar->count(); ++i)
        s << d.lstSayfalar->item(i)->text();
    return s;
}

frmPages& ac(frmMain& f) {
    frmPages& d = f.SayfalarPenceresi();
    d.SayfalariYukle();
    d.show();
    return d;
}

void satirSec(frmPages& d, int i) {
    QTest::mouseClick(d.lstSayfalar->viewport(), Qt::LeftButton, {},
                      d.lstSayfalar->visualItemRect(d.lstSayfalar->item(i)).center());
}
} // namespace

class TstDialogs : public QObject {
    Q_OBJECT
private slots:
    void tekSayfaSilinmez();
    void aktifSayfayiSil();
    void sonSayfayiSil();
    void yonDegistir();
    void yatayEkle();
    void iptal();
    void menudenAcilir();
};

void TstDialogs::tekSayfaSilinmez() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    frmPages& d = ac(f);
    QTest::mouseClick(d.cmdSil, Qt::LeftButton);
    QCOMPARE(Genel().AktifRapor->Sayfalar().Count(), 1);
    QCOMPARE(liste(d), QStringList{"1"});
}

void TstDialogs::aktifSayfayiSil() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Rapor& r = *Genel().AktifRapor;
    r.Sayfalar().Add(2, 1, 794, 1123, QString());
    Sayfa& ucuncu = r.Sayfalar().Add(3, 2, 1123, 794, QString());
    r.setAktifSayfa(&r.Sayfalar().Item(2));
    frmPages& d = ac(f);
    QCOMPARE(d.lstSayfalar->currentRow(), 1);
    QTest::mouseClick(d.cmdSil, Qt::LeftButton);
    QCOMPARE(liste(d), (QStringList{"1", "2"}));
    QCOMPARE(d.lstSayfalar->currentRow(), 1);
    QVERIFY(d.optLandscape->isChecked()); // the former page 3
    QCOMPARE(ucuncu.SayfaNo(), qint16(2));
    QTest::mouseClick(d.cmdTamam, Qt::LeftButton);
    QCOMPARE(r.AktifSayfa(), &ucuncu);
    QCOMPARE(f.lblSayfaNo->text(), QStringLiteral("2 / 2"));
    QVERIFY(!Genel().Degisti);
}

void TstDialogs::sonSayfayiSil() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Rapor& r = *Genel().AktifRapor;
    r.Sayfalar().Add(2, 1, 794, 1123, QString());
    r.Sayfalar().Add(3, 1, 794, 1123, QString());
    frmPages& d = ac(f);
    satirSec(d, 2);
    QTest::mouseClick(d.cmdSil, Qt::LeftButton);
    QCOMPARE(d.lstSayfalar->currentRow(), 1);
    QCOMPARE(r.Sayfalar().Count(), 2);
}

void TstDialogs::yonDegistir() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Rapor& r = *Genel().AktifRapor;
    Sayfa& yatay = r.Sayfalar().Add(2, 2, 1123, 794, QString());
    frmPages& d = ac(f);
    QVERIFY(d.optPortrait->isChecked());
    satirSec(d, 1);
    QVERIFY(d.optLandscape->isChecked());
    QTest::mouseClick(d.optPortrait, Qt::LeftButton);
    QCOMPARE(yatay.Orientation(), 1);
    QCOMPARE(yatay.Genislik(), qint16(794));
    QCOMPARE(yatay.Yukseklik(), qint16(1123));
}

void TstDialogs::yatayEkle() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Rapor& r = *Genel().AktifRapor;
    r.Sayfalar().Add(2, 2, 1123, 794, QString());
    frmPages& d = ac(f);
    satirSec(d, 1);
    QTest::mouseClick(d.cmdEkle, Qt::LeftButton);
    QCOMPARE(liste(d), (QStringList{"1", "2", "3"}));
    QCOMPARE(d.lstSayfalar->currentRow(), 2);
    const Sayfa& yeni = r.Sayfalar().Item(3);
    QCOMPARE(yeni.Orientation(), 2);
    QCOMPARE(yeni.Genislik(), qint16(1123));
    QCOMPARE(yeni.Yukseklik(), qint16(794));
    QCOMPARE(yeni.SayfaNo(), qint16(3));
}

void TstDialogs::iptal() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Rapor& r = *Genel().AktifRapor;
    r.Sayfalar().Add(2, 1, 794, 1123, QString());
    frmPages& d = ac(f);
    QTest::mouseClick(d.cmdEkle, Qt::LeftButton);
    QTest::mouseClick(d.cmdIptal, Qt::LeftButton);
    QCOMPARE(r.Sayfalar().Count(), 3); // kept
    QCOMPARE(r.AktifSayfa(), &r.Sayfalar().Item(1));
    // Cancel after the active page was deleted leaves a page of the document active.
    frmPages& d2 = ac(f);
    satirSec(d2, 0);
    QTest::mouseClick(d2.cmdSil, Qt::LeftButton);
    QVERIFY(r.AktifSayfa() == nullptr);
    QTest::mouseClick(d2.cmdIptal, Qt::LeftButton);
    QVERIFY(r.AktifSayfa() != nullptr);
    QCOMPARE(f.lblSayfaNo->text(), QStringLiteral("1 / 2"));
}

void TstDialogs::menudenAcilir() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    modalCevapla([](QWidget* w) {
        auto* d = qobject_cast<frmPages*>(w);
        QVERIFY(d);
        QTest::mouseClick(d->optLandscape, Qt::LeftButton);
        QTest::mouseClick(d->cmdTamam, Qt::LeftButton);
    });
    f.mnuSayfalar_Click();
    QCOMPARE(f.Tuval().size(), QSize(1123, 794)); // redrawn with resizing
}

QTEST_MAIN(TstDialogs)
#include "tst_dialogs.moc"
