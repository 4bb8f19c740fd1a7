// The formatting and field commands of the main window.

#include "app/Genel.h"
#include "canvas/frmEdit.h"
#include "content/frmResimSec.h"
#include "mainwindow/frmMain.h"
#include "tests/support/ModalYardimcisi.h"
#include "tests/support/TestOrtami.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

namespace {
struct Belge {
    explicit Belge(TestOrtami& o) : f(o.baslatVeYeniBelge()), o_(o) {}
    Saha& sec(int tip, const QString& ad = QStringLiteral("S")) {
        Saha& s = o_.sahaEkle(tip, 100, 100, 300, 200, ad);
        f.Tuval().SahaDegisti(&s);
        Genel().AktifRapor->Gecmis().setClean();
        return s;
    }
    frmMain& f;
    TestOrtami& o_;
};
} // namespace

class TstKomutlar : public QObject {
    Q_OBJECT
private slots:
    void yaziBoyutuListeden();
    void yaziBoyutuDenetimi_data();
    void yaziBoyutuDenetimi();
    void yaziTipi();
    void kalinKutusu();
    void acilirMenuTersine();
    void cizimTarziVeKalinligi();
    void renk();
    void cerceveAnahtari();
    void sil();
    void resimSec();
    void sahaDugmeleri();
    void yaziBoyutuYazmaUygulanmaz_data();
    void yaziBoyutuYazmaUygulanmaz();
    void kalinCiftTiklama();
    void sahaDugmesiBayatKalmaz();
};

void TstKomutlar::yaziBoyutuListeden() {
    TestOrtami o;
    Belge b(o);
    Saha& s = b.sec(4);
    // Typing alone applies nothing; choosing an entry from the keyboard does.
    b.f.cboFontSize->setFocus();
    b.f.cboFontSize->lineEdit()->selectAll();
    QTest::keyClicks(b.f.cboFontSize, QStringLiteral("9"));
    QCOMPARE(s.FontSize(), qint16(10));
    QVERIFY(!Genel().Degisti());
    b.f.cboFontSize->setCurrentIndex(b.f.cboFontSize->findText(QStringLiteral("10")));
    QTest::keyClick(b.f.cboFontSize, Qt::Key_Down);
    QCOMPARE(s.FontSize(), qint16(12));
    QVERIFY(Genel().Degisti());
    QVERIFY(o.p.calls.isEmpty());
}

void TstKomutlar::yaziBoyutuDenetimi_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<int>("sonuc"); // 0: refused
    QTest::newRow("72") << "72" << 72;
    QTest::newRow("6") << "6" << 6;
    QTest::newRow("10.5") << "10.5" << 10;
    QTest::newRow("11.5") << "11.5" << 12;
    QTest::newRow("5") << "5" << 0;
    QTest::newRow("73") << "73" << 0;
    QTest::newRow("sözcük") << "büyük" << 0;
    QTest::newRow("boş") << "" << 0;
}

void TstKomutlar::yaziBoyutuDenetimi() {
    QFETCH(QString, metin);
    QFETCH(int, sonuc);
    TestOrtami o;
    Belge b(o);
    Saha& s = b.sec(4);
    // The text in the box at the moment an entry is chosen.
    b.f.cboFontSize->setEditText(metin);
    b.f.cboFontSize_Click();
    if (sonuc) {
        QCOMPARE(s.FontSize(), qint16(sonuc));
        QVERIFY(o.p.calls.isEmpty());
    } else {
        QCOMPARE(s.FontSize(), qint16(10));
        QCOMPARE(o.p.texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Yazı karakterinin büyülüğü 6 ile 72 arasında "
                                            "olmalıdır.\rLütfen kontrol edip tekrar deneyiniz.")});
        QVERIFY(!Genel().Degisti());
    }
}

void TstKomutlar::yaziTipi() {
    TestOrtami o;
    Belge b(o);
    Saha& s = b.sec(4);
    b.f.cboFontNames->setFocus();
    QTest::keyClick(b.f.cboFontNames, Qt::Key_Down);
    QCOMPARE(s.FontName(), b.f.cboFontNames->currentText());
    QVERIFY(Genel().Degisti());
}

void TstKomutlar::kalinKutusu() {
    TestOrtami o;
    Belge b(o);
    Saha& s = b.sec(4);
    QVERIFY(!b.f.chkBold->isChecked());
    QTest::mouseClick(b.f.chkBold, Qt::LeftButton);
    QVERIFY(s.FontBold());
    QVERIFY(b.f.chkBold->isChecked());
    QVERIFY(Genel().Degisti());
    QTest::mouseClick(b.f.chkBold, Qt::LeftButton);
    QVERIFY(!s.FontBold());
    QVERIFY(!b.f.chkBold->isChecked());
    // Space on the box toggles box and field together.
    b.f.chkItalic->setFocus();
    QTest::keyClick(b.f.chkItalic, Qt::Key_Space);
    QVERIFY(b.f.chkItalic->isChecked());
    QVERIFY(s.FontItalic());
    QTest::mouseClick(b.f.chkUnderline, Qt::LeftButton);
    QVERIFY(s.FontUnderline());
    // A press released off the box is no click: neither box nor field changes.
    QTest::mousePress(b.f.chkUnderline, Qt::LeftButton);
    QTest::mouseRelease(b.f.chkUnderline, Qt::LeftButton, {}, QPoint(-20, -20));
    QVERIFY(b.f.chkUnderline->isChecked());
    QVERIFY(s.FontUnderline());
}

void TstKomutlar::acilirMenuTersine() {
    TestOrtami o;
    Belge b(o);
    Saha& s = b.sec(4);
    s.setFontItalic(true);
    b.f.mnuItalic->trigger();
    QVERIFY(!s.FontItalic());
    b.f.mnuBold->trigger();
    QVERIFY(s.FontBold());
    b.f.mnuJustify->trigger();
    QCOMPARE(s.Alignment(), 4);
    QVERIFY(Genel().Degisti());
}

void TstKomutlar::cizimTarziVeKalinligi() {
    TestOrtami o;
    Belge b(o);
    Saha& s = b.sec(2);
    const QImage once = b.f.Tuval().pic->goruntu();
    b.f.cboDrawStyle->setFocus();
    QTest::keyClick(b.f.cboDrawStyle, Qt::Key_Down);
    QCOMPARE(s.FontSize(), qint16(1));
    QVERIFY(Genel().Degisti()); // a change of the template like any other
    QVERIFY(b.f.Tuval().pic->goruntu() != once);
    Genel().AktifRapor->Gecmis().setClean();
    b.f.cboDrawWidth->setFocus();
    QTest::keyClick(b.f.cboDrawWidth, Qt::Key_Down);
    QCOMPARE(s.DrawWidth(), qint16(2));
    QVERIFY(Genel().Degisti());
}

void TstKomutlar::renk() {
    TestOrtami o;
    Belge b(o);
    Saha& s = b.sec(2);
    s.setRenk(0x112233);
    o.p.colorAnswers << 0x0000FF << std::nullopt;
    QTest::mouseClick(b.f.cmdColor, Qt::LeftButton);
    QCOMPARE(o.p.calls.last().extra, QString::number(0x112233)); // opens with the field's colour
    QCOMPARE(s.Renk(), 0x0000FF);
    QVERIFY(Genel().Degisti());
    QCOMPARE(QColor(b.f.Tuval().pic->goruntu().pixel(100, 150)), QColor(255, 0, 0));
    Genel().AktifRapor->Gecmis().setClean();
    QTest::mouseClick(b.f.cmdColor, Qt::LeftButton);
    QCOMPARE(s.Renk(), 0x0000FF);
    QVERIFY(!Genel().Degisti());
}

void TstKomutlar::cerceveAnahtari() {
    TestOrtami o;
    Belge b(o);
    o.sahaEkle(4, 400, 400, 500, 450, QStringLiteral("M"));
    b.f.Tuval().SayfaCiz(false, false);
    QImage& img = b.f.Tuval().pic->goruntu();
    QTest::mouseClick(b.f.chkBorder, Qt::LeftButton);
    QCOMPARE(QColor(img.pixel(400, 420)), QColor(0, 0, 255));
    QTest::mouseClick(b.f.chkBorder, Qt::LeftButton);
    QCOMPARE(QColor(img.pixel(400, 420)), QColor(255, 255, 255));
    QVERIFY(!Genel().Degisti());
}

void TstKomutlar::sil() {
    TestOrtami o;
    Belge b(o);
    Saha& a = o.sahaEkle(2, 10, 10, 50, 50, QStringLiteral("A"));
    o.sahaEkle(2, 60, 10, 90, 50, QStringLiteral("B"));
    o.sahaEkle(2, 100, 10, 150, 50, QStringLiteral("C"));
    Sahalar& sahalar = Genel().AktifRapor->AktifSayfa()->Sahalar();
    b.f.Tuval().SahaDegisti(&sahalar.Item(2));
    Genel().AktifRapor->Gecmis().setClean();
    QTest::mouseClick(b.f.cmdDelete, Qt::LeftButton);
    QCOMPARE(sahalar.Count(), 2);
    // Nothing is selected afterwards: a second press removes nothing the user never chose.
    QCOMPARE(Genel().AktifRapor->AktifSaha(), nullptr);
    QVERIFY(!b.f.cmdDelete->isEnabled());
    QVERIFY(Genel().Degisti());   // a change of the template, to be saved or undone
    QVERIFY(o.p.calls.isEmpty()); // no question
    QTest::mouseClick(b.f.cmdDelete, Qt::LeftButton);
    QCOMPARE(sahalar.Count(), 2);
    b.f.Tuval().SahaDegisti(&a);
    QTest::mouseClick(b.f.cmdDelete, Qt::LeftButton);
    b.f.Tuval().SahaDegisti(&sahalar.Item(1));
    QTest::mouseClick(b.f.cmdDelete, Qt::LeftButton);
    QCOMPARE(sahalar.Count(), 0);
    QVERIFY(Genel().AktifRapor->AktifSaha() == nullptr);
    QVERIFY(b.f.lblInfo->text().isEmpty());
    QVERIFY(!b.f.cmdDelete->isEnabled());
    QVERIFY(!b.f.cboDrawStyle->isEnabled());
    b.f.cmdDelete_Click(); // nothing selected: nothing happens
    QCOMPARE(sahalar.Count(), 0);
}

void TstKomutlar::resimSec() {
    TestOrtami o;
    Belge b(o);
    Saha& s = b.sec(1);
    s.setResimAdi(QStringLiteral("/eski/resim.jpg"));
    modalCevapla([](QWidget* w) {
        auto* d = qobject_cast<frmResimSec*>(w);
        QCOMPARE(d->txtFilename->text(), QStringLiteral("/eski/resim.jpg"));
        QTest::mouseClick(d->cmdIptal, Qt::LeftButton);
    });
    b.f.mnuPicName->trigger();
    QCOMPARE(s.ResimAdi(), QStringLiteral("/eski/resim.jpg"));
    QVERIFY(!Genel().Degisti()); // Cancel changed nothing
}

void TstKomutlar::sahaDugmeleri() {
    TestOrtami o;
    Belge b(o);
    auto& d = b.f.chkSahalar;
    QTest::mouseClick(d[4], Qt::LeftButton);
    QTest::mouseClick(d[2], Qt::LeftButton);
    QVERIFY(d[2]->isChecked() && !d[4]->isChecked());
    QTest::mouseClick(d[2], Qt::LeftButton);
    QVERIFY(d[2]->isChecked()); // pressing the ticked box keeps it ticked
    d[3]->setFocus();
    QTest::keyClick(d[3], Qt::Key_Space);
    QVERIFY(d[3]->isChecked() && d[2]->isChecked()); // the keyboard does not untick the others
}

void TstKomutlar::yaziBoyutuYazmaUygulanmaz_data() {
    // A size typed into the box, whether it is in the list or not, then left in one of
    // the ways a user leaves a box.
    QTest::addColumn<QString>("yazi");
    QTest::addColumn<int>("tus");
    QTest::newRow("listede, Enter") << "12" << int(Qt::Key_Return);
    QTest::newRow("listede, tuş takımı Enter") << "14" << int(Qt::Key_Enter);
    QTest::newRow("listede değil, Enter") << "9" << int(Qt::Key_Return);
    QTest::newRow("ilk harf tamamlanmaz, Enter") << "2" << int(Qt::Key_Return);
    QTest::newRow("listede, Tab") << "12" << int(Qt::Key_Tab);
}

void TstKomutlar::yaziBoyutuYazmaUygulanmaz() {
    QFETCH(QString, yazi);
    QFETCH(int, tus);
    TestOrtami o;
    Belge b(o);
    Saha& s = b.sec(4);
    b.f.show();
    // Keys go to the box, which hands them on to its line edit.
    QComboBox* kutu = b.f.cboFontSize;
    kutu->setFocus();
    kutu->lineEdit()->selectAll();
    QTest::keyClicks(kutu, yazi);
    QTest::keyClick(kutu, Qt::Key(tus));
    b.f.txtBaslik->setFocus();
    QCOMPARE(s.FontSize(), qint16(10));
    QVERIFY(!Genel().Degisti());
    QVERIFY(o.p.calls.isEmpty());
}

void TstKomutlar::kalinCiftTiklama() {
    // A double click reaches a widget as press, release, double-click, release; both
    // presses toggle the box, so both toggle the field.
    TestOrtami o;
    Belge b(o);
    Saha& s = b.sec(4);
    auto ciftTikla = [](QWidget* w) {
        const QPointF n = QRectF(w->rect()).center();
        for (QEvent::Type tur : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                 QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons tutulan =
                tur == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent e(tur, n, w->mapToGlobal(n), Qt::LeftButton, tutulan, {});
            QApplication::sendEvent(w, &e);
        }
    };
    ciftTikla(b.f.chkBold);
    QVERIFY(!b.f.chkBold->isChecked());
    QCOMPARE(b.f.chkBold->isChecked(), s.FontBold());
    ciftTikla(b.f.chkItalic);
    QTest::mouseClick(b.f.chkItalic, Qt::LeftButton);
    QVERIFY(b.f.chkItalic->isChecked());
    QCOMPARE(b.f.chkItalic->isChecked(), s.FontItalic());
}

void TstKomutlar::sahaDugmesiBayatKalmaz() {
    // A right-button release, or a left release away from the box, leaves nothing behind:
    // a later keyboard toggle still does not untick the other boxes.
    TestOrtami o;
    Belge b(o);
    auto& d = b.f.chkSahalar;
    QTest::mouseClick(d[4], Qt::LeftButton);
    QTest::mouseClick(d[2], Qt::RightButton);
    QTest::mousePress(d[1], Qt::LeftButton);
    QTest::mouseRelease(d[1], Qt::LeftButton, {}, QPoint(-20, -20));
    QVERIFY(!d[1]->isChecked());
    d[3]->setFocus();
    QTest::keyClick(d[3], Qt::Key_Space);
    QVERIFY(d[3]->isChecked() && d[4]->isChecked());
    QTest::mouseClick(d[1], Qt::LeftButton);
    QVERIFY(d[1]->isChecked() && !d[3]->isChecked() && !d[4]->isChecked());
}

QTEST_MAIN(TstKomutlar)
#include "tst_komutlar.moc"
