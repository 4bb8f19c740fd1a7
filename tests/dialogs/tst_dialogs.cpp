// The pages dialog.

#include "app/DefterKaydi.h"
#include "app/Genel.h"
#include "app/Varsayilanlar.h"
#include "app/YaziciAyarlari.h"
#include "canvas/frmEdit.h"
#include "components/ulvCurrencyEdit.h"
#include "dialogs/frmArkaPlan.h"
#include "dialogs/frmDefter.h"
#include "dialogs/frmPages.h"
#include "dialogs/frmYerlesim.h"
#include "engine/Birlestirme.h"
#include "engine/DilekceDefteri.h"
#include "engine/Jetonlar.h"
#include "engine/SablonBicimi.h"
#include "mainwindow/frmMain.h"
#include "settings/frmDefaults.h"
#include "settings/frmYaziciAyari.h"
#include "tests/support/ModalYardimcisi.h"
#include "tests/support/PdfGoruntu.h"
#include "tests/support/TestOrtami.h"
#include "tests/support/TestYaziTipi.h"
#include "tests/support/YetkisizKullanici.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>
#include <functional>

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
    void seceneklerBosDepo();
    void seceneklerDenetim_data();
    void seceneklerDenetim();
    void seceneklerIzgara();
    void seceneklerIptal();
    void seceneklerYazilamazsa_data();
    void seceneklerYazilamazsa();
    void yerlesimListesi();
    void yerlesimTekSaha_data();
    void yerlesimTekSaha();
    void yerlesimToplu();
    void sayfalarSeciliGirdiyeGore();
    void sayfaSecmekDegisiklikDegil();
    void tazeAcilir();
    void arkaPlanPenceresi();
    void arkaPlanSayfalarda();
    void yaziciAyari();
    void defterPenceresi();
    void defterDurumlari();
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
    QVERIFY(Genel().Degisti());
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

namespace {
// Opens the options dialog from the menu and runs `eylem` on it.
void seceneklerde(frmMain& f, std::function<void(frmDefaults*)> eylem) {
    modalCevapla([eylem](QWidget* w) {
        auto* d = qobject_cast<frmDefaults*>(w);
        QVERIFY(d);
        eylem(d);
    });
    f.mnuDefaults->trigger();
}

QString saklanan(const QString& anahtar) {
    return QSettings(QSettings::IniFormat, QSettings::UserScope,
                     QStringLiteral("ulvDinamikRapor_VAV"))
        .value(anahtar)
        .toString();
}
} // namespace

void TstDialogs::seceneklerBosDepo() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    o.p.colorAnswers << 0x0000FF;
    seceneklerde(f, [](frmDefaults* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Seçenekler"));
        QCOMPARE(d->cboFontNames->currentText(), QStringLiteral("Times New Roman TUR"));
        QCOMPARE(d->txtSize->text(), QStringLiteral("10"));
        QVERIFY(!d->chkBold->isChecked() && !d->chkItalic->isChecked() &&
                !d->chkAltiCizili->isChecked());
        QVERIFY(d->optAlignment[1]->isChecked());
        QCOMPARE(d->renk(), QColor(Qt::black));
        QCOMPARE(d->cboDrawStyle->currentText(), QStringLiteral("Katı"));
        QCOMPARE(d->txtDrawWidth->text(), QStringLiteral("1"));
        QCOMPARE(d->cboBirim->currentText(), QStringLiteral("cm"));
        QTest::mouseClick(d->picRenk, Qt::LeftButton);
        QCOMPARE(d->renk(), QColor(Qt::red));
        d->cboBirim->setCurrentIndex(1);
        d->txtSize->setText(QStringLiteral("12.5"));
        d->chkItalic->setChecked(true);
        d->optAlignment[3]->setChecked(true);
        QTest::mouseClick(d->cmdTamam, Qt::LeftButton);
    });
    QCOMPARE(o.p.calls.first().text,
             QStringLiteral("Lütfen Sahaların Varsayılan Rengini Seçiniz."));
    const VarsayilanDegerler& v = Genel().Varsayilanlar;
    QCOMPARE(v.FontSize, qint16(12));
    QCOMPARE(saklanan(QStringLiteral("Defaults/FontSize")), QStringLiteral("12.5"));
    QCOMPARE(saklanan(QStringLiteral("Options/Unit")), QStringLiteral("2"));
    QCOMPARE(saklanan(QStringLiteral("Defaults/Renk")), QStringLiteral("255"));
    QCOMPARE(saklanan(QStringLiteral("Defaults/FontItalic")), QStringLiteral("1"));
    QCOMPARE(saklanan(QStringLiteral("Defaults/Alignment")), QStringLiteral("3"));
    QCOMPARE(v.Unit, qint16(2));
    QCOMPARE(v.Renk, 255);
    // The next start reads 12 from the stored text as well.
    VarsayilanlariYukle();
    QCOMPARE(Genel().Varsayilanlar.FontSize, qint16(12));
}

void TstDialogs::seceneklerIzgara() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    bool reddedildi = false;
    seceneklerde(f, [&](frmDefaults* d) {
        // The step of the unit shown; each unit keeps its own.
        QCOMPARE(d->txtIzgara->text(), QStringLiteral("0.25"));
        d->txtIzgara->setText(QStringLiteral("0,5"));
        d->cboBirim->setCurrentIndex(1);
        QCOMPARE(d->txtIzgara->text(), QStringLiteral("10"));
        d->txtIzgara->setText(QStringLiteral("0"));
        QTest::mouseClick(d->cmdTamam, Qt::LeftButton);
        reddedildi = d->isVisible();
        d->txtIzgara->setText(QStringLiteral("12"));
        QTest::mouseClick(d->cmdTamam, Qt::LeftButton);
    });
    QVERIFY(reddedildi);
    QCOMPARE(o.p.texts(QStringLiteral("message")).size(), 1);
    const VarsayilanDegerler& v = Genel().Varsayilanlar;
    QCOMPARE(v.IzgaraCm, 0.5);
    QCOMPARE(v.IzgaraPiksel, 12.0);
    QCOMPARE(saklanan(QStringLiteral("Options/IzgaraPiksel")), QStringLiteral("12"));
    QCOMPARE(saklanan(QStringLiteral("Options/IzgaraCm")), QStringLiteral("0.5"));
    // The canvas takes the step of the unit now chosen.
    QCOMPARE(f.Tuval().IzgaraAdimi, 12.0);
    VarsayilanlariYukle();
    QCOMPARE(Genel().Varsayilanlar.IzgaraCm, 0.5);
}

void TstDialogs::seceneklerDenetim_data() {
    QTest::addColumn<QString>("boy");
    QTest::addColumn<QString>("kalinlik");
    QTest::addColumn<int>("bildirim"); // 0 none, 1 size, 2 width
    QTest::addColumn<int>("saklananKalinlik");
    QTest::newRow("72") << "72"
                        << "1" << 0 << 1;
    QTest::newRow("73") << "73"
                        << "1" << 1 << 0;
    QTest::newRow("5.5") << "5.5"
                         << "1" << 1 << 0;
    QTest::newRow("abc boy") << "abc"
                             << "1" << 1 << 0;
    QTest::newRow("kalınlık 5") << "10"
                                << "5" << 0 << 5;
    QTest::newRow("kalınlık 0") << "10"
                                << "0" << 2 << 0;
    QTest::newRow("kalınlık 6") << "10"
                                << "6" << 2 << 0;
    QTest::newRow("kalınlık abc") << "10"
                                  << "abc" << 2 << 0;
    QTest::newRow("kalınlık 0.5") << "10"
                                  << "0.5" << 0 << 0;
}

void TstDialogs::seceneklerDenetim() {
    QFETCH(QString, boy);
    QFETCH(QString, kalinlik);
    QFETCH(int, bildirim);
    QFETCH(int, saklananKalinlik);
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    bool acikKaldi = false;
    QWidget* odak = nullptr;
    seceneklerde(f, [&](frmDefaults* d) {
        d->txtSize->setText(boy);
        d->txtDrawWidth->setText(kalinlik);
        QTest::mouseClick(d->cmdTamam, Qt::LeftButton);
        acikKaldi = d->isVisible();
        odak = d->focusWidget();
        if (acikKaldi)
            QTest::mouseClick(d->cmdIptal, Qt::LeftButton);
    });
    const QStringList bildirimler = o.p.texts(QStringLiteral("message"));
    QCOMPARE(acikKaldi, bildirim != 0);
    if (bildirim == 1) {
        QCOMPARE(bildirimler,
                 QStringList{QStringLiteral("Karekter büyüklüğü 6 ile 72 arasında bir sayı "
                                            "olmalıdır.\rLütfen kontrol edip tekrar deneyiniz")});
        QCOMPARE(odak->objectName(), QStringLiteral("txtSize"));
    } else if (bildirim == 2) {
        QCOMPARE(bildirimler,
                 QStringList{QStringLiteral("Yazım genişliği 1 ile 5 arasında bir sayı "
                                            "olmalıdır.\rLütfen kontrol edip tekrar deneyiniz")});
        QCOMPARE(odak->objectName(), QStringLiteral("txtDrawWidth"));
    } else {
        QVERIFY(bildirimler.isEmpty());
        QCOMPARE(int(Genel().Varsayilanlar.DrawWidth), saklananKalinlik);
        QCOMPARE(saklanan(QStringLiteral("Defaults/DrawWidth")), kalinlik);
    }
}

void TstDialogs::seceneklerIptal() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    for (bool kapat : {false, true})
        seceneklerde(f, [kapat](frmDefaults* d) {
            d->txtSize->setText(QStringLiteral("20"));
            d->cboBirim->setCurrentIndex(1);
            if (kapat)
                d->close();
            else
                QTest::mouseClick(d->cmdIptal, Qt::LeftButton);
        });
    QVERIFY(saklanan(QStringLiteral("Defaults/FontSize")).isEmpty());
    QCOMPARE(Genel().Varsayilanlar.FontSize, qint16(10));
    QCOMPARE(Genel().Varsayilanlar.Unit, qint16(1));
}

void TstDialogs::seceneklerYazilamazsa_data() {
    QTest::addColumn<bool>("saltOkunurKlasor");
    QTest::newRow("klasörün yerinde bir dosya") << false;
    QTest::newRow("salt okunur klasör") << true;
}

void TstDialogs::seceneklerYazilamazsa() {
    // A store that cannot be written: a notice names its file, the dialog stays open, the
    // record keeps its values; once the store is writable again OK saves.
    QFETCH(bool, saltOkunurKlasor);
    // Root may write a read-only folder: as root the case runs as an unprivileged user.
    if (saltOkunurKlasor) {
        if (const std::optional<QString> hata = yetkisizKullaniciylaKos()) {
            QVERIFY2(hata->isEmpty(), qPrintable(*hata));
            return;
        }
    }
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    QString klasor = o.yol(QStringLiteral("yazilamaz"));
    if (saltOkunurKlasor) {
        QDir().mkpath(klasor);
        QFile::setPermissions(klasor, QFile::ReadOwner | QFile::ExeOwner);
        if (QFileInfo(klasor).isWritable())
            QSKIP("running as a user that may write any folder");
    } else {
        QFile engel(klasor);
        QVERIFY(engel.open(QIODevice::WriteOnly));
        klasor += QStringLiteral("/alt");
    }
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, klasor);
    bool acikKaldi = false;
    seceneklerde(f, [&](frmDefaults* d) {
        d->txtSize->setText(QStringLiteral("20"));
        QTest::mouseClick(d->cmdTamam, Qt::LeftButton);
        acikKaldi = d->isVisible();
        QCOMPARE(Genel().Varsayilanlar.FontSize, qint16(10)); // the record kept its values
        // Writable again: OK goes through.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           o.yol(QStringLiteral("ayar/kullanici")));
        QTest::mouseClick(d->cmdTamam, Qt::LeftButton);
    });
    QVERIFY(acikKaldi);
    const QStringList bildirimler = o.p.texts(QStringLiteral("message"));
    QCOMPARE(bildirimler.size(), 1);
    QVERIFY2(bildirimler.first().startsWith(QStringLiteral("Seçenekler kaydedilemedi: ") + klasor),
             qPrintable(bildirimler.first()));
    QCOMPARE(Genel().Varsayilanlar.FontSize, qint16(20));
    QCOMPARE(saklanan(QStringLiteral("Defaults/FontSize")), QStringLiteral("20"));
    QFile::setPermissions(o.yol(QStringLiteral("yazilamaz")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

namespace {
frmYerlesim& yerlesimAc(frmMain& f) {
    // As the menu opens it: the page waits for "Uygula" or the dialog's end.
    f.Tuval().setGuncellemeErtele(true);
    frmYerlesim& d = f.YerlesimPenceresi();
    d.LoadcboOzellik();
    d.SahalariListeyeYukle();
    d.show();
    return d;
}

void ogeSec(frmYerlesim& d, int i, Qt::KeyboardModifiers tuslar = {}) {
    QTreeWidgetItem* oge = d.lstSahalar->topLevelItem(i);
    QTest::mouseClick(d.lstSahalar->viewport(), Qt::LeftButton, tuslar,
                      d.lstSahalar->visualItemRect(oge).center());
}

void yaz(ulvCurrencyEdit* kutu, const QString& metin) {
    kutu->selectAll();
    QTest::keyClicks(kutu, metin);
}
} // namespace

void TstDialogs::yerlesimListesi() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    o.sahaEkle(3, 10, 10, 100, 10, QStringLiteral("Cizgi1"));
    frmYerlesim& bos = yerlesimAc(f);
    QCOMPARE(bos.lstSahalar->topLevelItemCount(), 0);
    QVERIFY(!bos.oceProp[0]->isEnabled() && !bos.cmdAta->isEnabled() &&
            !bos.cboOzellik->isEnabled());
    bos.hide();
    o.sahaEkle(1, 10, 10, 100, 100, QStringLiteral("Resim1"));
    o.sahaEkle(2, 10, 10, 100, 100, QStringLiteral("Dortgen1"));
    o.sahaEkle(4, 10, 10, 100, 100, QStringLiteral("Metin1"));
    frmYerlesim& d = yerlesimAc(f);
    QCOMPARE(d.windowTitle(), QStringLiteral("Sahaların Yerleşimi"));
    QCOMPARE(d.lstSahalar->topLevelItemCount(), 3);
    QCOMPARE(d.lstSahalar->topLevelItem(0)->foreground(0).color(), QColor(255, 0, 0));
    QCOMPARE(d.lstSahalar->topLevelItem(1)->foreground(0).color(), QColor(0, 0, 0));
    QCOMPARE(d.lstSahalar->topLevelItem(2)->foreground(0).color(), QColor(0, 0, 255));
    QCOMPARE(d.cboOzellik->currentText(), QStringLiteral("Sol"));
}

void TstDialogs::yerlesimTekSaha_data() {
    QTest::addColumn<int>("kutu");
    QTest::addColumn<QString>("deger");
    QTest::addColumn<QList<int>>("sonuc");
    QTest::newRow("Sol 100") << 0 << "100" << QList<int>{100, 20, 199, 59};
    QTest::newRow("Genişlik 50") << 2 << "50" << QList<int>{40, 20, 89, 59};
    // Each result is rounded, halves to the even neighbour.
    QTest::newRow("Yükseklik 10.5") << 3 << "10.5" << QList<int>{40, 20, 139, 30};
    QTest::newRow("Yükseklik 11.5") << 3 << "11.5" << QList<int>{40, 20, 139, 30};
    QTest::newRow("Sol 11.5") << 0 << "11.5" << QList<int>{12, 20, 110, 59};
    QTest::newRow("Sol 10.5 genişliği değiştirir") << 0 << "10.5" << QList<int>{10, 20, 110, 59};
    QTest::newRow("Üst taşma reddedilir") << 1 << "40000" << QList<int>{40, 20, 139, 59};
}

void TstDialogs::yerlesimTekSaha() {
    QFETCH(int, kutu);
    QFETCH(QString, deger);
    QFETCH(QList<int>, sonuc);
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Saha& s = o.sahaEkle(2, 40, 20, 139, 59, QStringLiteral("D"));
    Genel().AktifRapor->Gecmis().setClean();
    frmYerlesim& d = yerlesimAc(f);
    ogeSec(d, 0);
    QCOMPARE(d.oceProp[0]->Value(), 40.0);
    QCOMPARE(d.oceProp[2]->Value(), 100.0);
    QCOMPARE(d.lblProp[1]->text(), QLocale().toString(20 * 2.54 / 96, 'f', 2));
    QCOMPARE((QList<int>{s.X1(), s.Y1(), s.X2(), s.Y2()}), (QList<int>{40, 20, 139, 59}));
    const QImage once = f.Tuval().pic->goruntu();
    // Typing changes the value at every key; the too large value is written at once.
    if (deger == QLatin1String("40000"))
        d.oceProp[kutu]->setValue(40000);
    else
        yaz(d.oceProp[kutu], deger);
    QCOMPARE((QList<int>{s.X1(), s.Y1(), s.X2(), s.Y2()}), sonuc);
    QCOMPARE(o.p.texts(QStringLiteral("message")).size(), deger == QLatin1String("40000") ? 1 : 0);
    QCOMPARE(f.Tuval().pic->goruntu(), once); // shown only after "Uygula"
    QTest::mouseClick(d.Command2, Qt::LeftButton);
    // A change made in the dialog is a change of the template; a refused one is none.
    QCOMPARE(Genel().Degisti(), deger != QLatin1String("40000"));
}

void TstDialogs::yerlesimToplu() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Saha& a = o.sahaEkle(2, 10, 10, 100, 100, QStringLiteral("A"));
    Saha& b = o.sahaEkle(4, 200, 50, 300, 60, QStringLiteral("B"));
    frmYerlesim& d = yerlesimAc(f);
    ogeSec(d, 0);
    ogeSec(d, 1, Qt::ControlModifier);
    QCOMPARE(d.lstSahalar->selectedItems().size(), 2);
    QVERIFY(!d.oceProp[0]->isEnabled());
    QCOMPARE(d.oceProp[0]->Value(), 10.0); // keeps the field shown before
    d.cboOzellik->setCurrentIndex(3);      // "Yük"
    yaz(d.oceToplu, QStringLiteral("30"));
    QCOMPARE(d.lblToplu->text(), QLocale().toString(30 * 2.54 / 96, 'f', 2));
    QTest::mouseClick(d.cmdAta, Qt::LeftButton);
    QCOMPARE(a.Y2() - a.Y1() + 1, 30);
    QCOMPARE(b.Y2() - b.Y1() + 1, 30);
    QTest::mouseClick(d.cmdApply, Qt::LeftButton);
    QCOMPARE(QColor(f.Tuval().pic->goruntu().pixel(50, 39)),
             QColor(Qt::black)); // the new bottom edge
}

void TstDialogs::sayfalarSeciliGirdiyeGore() {
    // A current row without a selected entry is no choice: nothing is deleted, turned or
    // made active.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Rapor& r = *Genel().AktifRapor;
    r.Sayfalar().Add(2, 1, 794, 1123, QString());
    r.Sayfalar().Add(3, 1, 794, 1123, QString());
    frmPages& d = ac(f);
    satirSec(d, 1);
    d.lstSayfalar->clearSelection();
    QCOMPARE(d.lstSayfalar->currentRow(), 1);
    QVERIFY(!d.cmdSil->isEnabled());
    d.cmdSil_Click();
    QCOMPARE(r.Sayfalar().Count(), 3);
    d.optLandscape->setChecked(true);
    d.OrientationAyarla();
    QCOMPARE(r.Sayfalar().Item(2).Orientation(), 1);
    QTest::mouseClick(d.cmdTamam, Qt::LeftButton);
    QCOMPARE(r.AktifSayfa(), &r.Sayfalar().Item(1));
}

void TstDialogs::sayfaSecmekDegisiklikDegil() {
    // Choosing another page and OK goes to that page; the document is not modified.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Rapor& r = *Genel().AktifRapor;
    r.Sayfalar().Add(2, 1, 794, 1123, QString());
    r.Gecmis().setClean();
    modalCevapla([](QWidget* w) {
        auto* d = qobject_cast<frmPages*>(w);
        QVERIFY(d);
        satirSec(*d, 1);
        QTest::mouseClick(d->cmdTamam, Qt::LeftButton);
    });
    f.mnuSayfalar_Click();
    QCOMPARE(r.AktifSayfa(), &r.Sayfalar().Item(2));
    QVERIFY(!Genel().Degisti());
}

void TstDialogs::tazeAcilir() {
    // Each opening through the menu shows the document and the record as they are now.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    o.sahaEkle(2, 40, 20, 139, 59, QStringLiteral("D"));
    modalCevapla([](QWidget* w) {
        auto* d = qobject_cast<frmYerlesim*>(w);
        QVERIFY(d);
        ogeSec(*d, 0);
        QCOMPARE(d->oceProp[0]->text(), QStringLiteral("40"));
        QTest::mouseClick(d->Command2, Qt::LeftButton);
    });
    f.mnuYerlesim->trigger();
    f.mnuNew_Click();
    o.sahaEkle(4, 10, 10, 50, 50, QStringLiteral("Metin1"));
    bool goruldu = false;
    modalCevapla([&goruldu](QWidget* w) {
        auto* d = qobject_cast<frmYerlesim*>(w);
        QVERIFY(d);
        QCOMPARE(d->lstSahalar->topLevelItemCount(), 1);
        QCOMPARE(d->lstSahalar->topLevelItem(0)->text(0), QStringLiteral("Metin1"));
        for (int i = 0; i < 4; ++i) {
            QVERIFY(d->oceProp[i]->text().isEmpty());
            QVERIFY(d->lblProp[i]->text().isEmpty());
        }
        goruldu = true;
        QTest::mouseClick(d->Command2, Qt::LeftButton);
    });
    f.mnuYerlesim->trigger();
    QVERIFY(goruldu);
    // The options dialog: an alignment the record does not hold leaves no option selected.
    Genel().Varsayilanlar.Alignment = 3;
    seceneklerde(f, [](frmDefaults* d) {
        QVERIFY(d->optAlignment[3]->isChecked());
        QTest::mouseClick(d->cmdIptal, Qt::LeftButton);
    });
    Genel().Varsayilanlar.Alignment = 7;
    seceneklerde(f, [](frmDefaults* d) {
        for (int i = 1; i <= 4; ++i)
            QVERIFY(!d->optAlignment[i]->isChecked());
        QTest::mouseClick(d->cmdIptal, Qt::LeftButton);
    });
}

namespace {
// A grey "scanned form" file in the test's folder.
QString formDosyasi(TestOrtami& o) {
    QImage form(40, 60, QImage::Format_RGB32);
    form.fill(QColor(100, 100, 100));
    const QString yol = o.yol(QStringLiteral("form.png"));
    form.save(yol);
    return yol;
}
} // namespace

void TstDialogs::arkaPlanPenceresi() {
    // Araçlar > Arka Plan Resmi...: a file chosen, fitted to the page, moved, set as one step;
    // a file that is no picture is refused with a notice and changes nothing.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Rapor& r = *Genel().AktifRapor;
    const int adimlar = r.Gecmis().count();
    QFile bozuk(o.yol(QStringLiteral("bozuk.png")));
    QVERIFY(bozuk.open(QIODevice::WriteOnly));
    bozuk.write("resim değil");
    bozuk.close();
    o.platform.p.fileAnswers.enqueue(bozuk.fileName());
    o.platform.p.fileAnswers.enqueue(formDosyasi(o));
    modalCevapla([](QWidget* w) {
        auto* d = qobject_cast<frmArkaPlan*>(w);
        QVERIFY(d);
        QVERIFY(!d->cmdKaldir->isEnabled());
        QTest::mouseClick(d->cmdResim, Qt::LeftButton);
        QVERIFY(!d->secilen().varMi());
        QTest::mouseClick(d->cmdResim, Qt::LeftButton);
        QCOMPARE(d->txtGenislik->value(), 210.08);
        QCOMPARE(d->txtYukseklik->value(), 297.13);
        d->txtX->setValue(5);
        d->txtAcik->setValue(30);
        QTest::mouseClick(d->cmdTamam, Qt::LeftButton);
    });
    f.mnuArkaPlan->trigger();
    QCOMPARE(o.platform.p.texts(QStringLiteral("message")).size(), 1);
    QVERIFY(o.platform.p.texts(QStringLiteral("message"))
                .first()
                .startsWith(QStringLiteral("Arka plan resmi alınamadı.")));
    const ArkaPlan a = r.Sayfalar().Item(1).ArkaPlan();
    QVERIFY(a.varMi());
    QCOMPARE(a.x, 500);
    QCOMPARE(a.acik, 30);
    QCOMPARE(r.Gecmis().count(), adimlar + 1);
    r.Gecmis().undo();
    QVERIFY(!r.Sayfalar().Item(1).ArkaPlan().varMi());
}

void TstDialogs::arkaPlanSayfalarda() {
    // The pages dialog sets the selected page's underlay, one step within its own.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Rapor& r = *Genel().AktifRapor;
    r.Sayfalar().Add(2, 1, 794, 1123, QString());
    o.platform.p.fileAnswers.enqueue(formDosyasi(o));
    frmPages& d = ac(f);
    satirSec(d, 1);
    modalCevapla([](QWidget* w) {
        auto* a = qobject_cast<frmArkaPlan*>(w);
        QVERIFY(a);
        QVERIFY(a->windowTitle().endsWith(QStringLiteral("Sayfa 2")));
        QTest::mouseClick(a->cmdResim, Qt::LeftButton);
        QTest::mouseClick(a->cmdTamam, Qt::LeftButton);
    });
    QTest::mouseClick(d.cmdArkaPlan, Qt::LeftButton);
    QVERIFY(r.Sayfalar().Item(2).ArkaPlan().varMi());
    QVERIFY(!r.Sayfalar().Item(1).ArkaPlan().varMi());
    QTest::mouseClick(d.cmdTamam, Qt::LeftButton);
    r.Gecmis().undo();
    QVERIFY(!r.Sayfalar().Item(2).ArkaPlan().varMi());
}

void TstDialogs::yaziciAyari() {
    // Araçlar > Yazıcı Ayarı...: the values of each printer kept by its name.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    o.platform.p.printerName = QStringLiteral("Oda-Yazicisi");
    modalCevapla([](QWidget* w) {
        auto* d = qobject_cast<frmYaziciAyari*>(w);
        QVERIFY(d);
        QCOMPARE(d->cboYazici->currentText(), QStringLiteral("Oda-Yazicisi"));
        d->txtKaymaX->setValue(1.5);
        d->txtOlcekY->setValue(99.5);
        QTest::mouseClick(d->cmdTamam, Qt::LeftButton);
    });
    f.mnuYaziciAyari->trigger();
    QCOMPARE(saklanan(QStringLiteral("YaziciAyari/Oda-Yazicisi")),
             QStringLiteral("1.50 0.00 100.00 99.50"));
    QCOMPARE(YaziciAyarlari::oku(QStringLiteral("Oda-Yazicisi")), (Kalibrasyon{1.5, 0, 100, 99.5}));
    // Shown again, and reset to none removes the key.
    modalCevapla([](QWidget* w) {
        auto* d = qobject_cast<frmYaziciAyari*>(w);
        QVERIFY(d);
        QCOMPARE(d->txtOlcekY->value(), 99.5);
        QTest::mouseClick(d->cmdSifirla, Qt::LeftButton);
        QTest::mouseClick(d->cmdTamam, Qt::LeftButton);
    });
    f.mnuYaziciAyari->trigger();
    QVERIFY(saklanan(QStringLiteral("YaziciAyari/Oda-Yazicisi")).isEmpty());
}

void TstDialogs::defterPenceresi() {
    // Araçlar > Dilekçe Defteri...: rows newest first, filters, values, a re-issue, CSV,
    // and the open template's key parameter.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    QSqlDatabase db = Genel().VTBaglanti.db();
    Rapor& acik = *Genel().AktifRapor;
    acik.Parametreler().Add(10, QStringLiteral("Föy No"), QString(), QStringLiteral("Föy No"));
    // Three petitions of two templates by two users.
    const auto ver = [&](const QString& sablonAdi, const QString& kullanici,
                         const QString& dosyaNo) {
        Rapor r;
        r.setRaporAdi(sablonAdi);
        r.Parametreler().Add(22, QStringLiteral("İcra Dosya No"), QString(),
                             QStringLiteral("İcra Dosya No"));
        Sayfa& sayfa = r.Sayfalar().Add(1, 1, 794, 1123, QString());
        const QString icerik = sablonAdi + QStringLiteral(" {İcra Dosya No}");
        const Jetonlar::Saklanan k = Jetonlar::sakla(icerik);
        Saha& saha =
            sayfa.Sahalar().Add(4, 0, 60, 60, 734, 120, testYaziTipi(), 12, false, false, false, 1,
                                1, icerik, k.sablonMetin, 0, QStringLiteral("M"), QString(), true);
        saha.setSahaParametreleri(Jetonlar::sahaParametreleri(k));
        Birlestirme b(r);
        VeriKaydi v;
        v.sutunlar = {QStringLiteral("İcra Dosya No")};
        v.degerler = {{v.sutunlar[0], dosyaNo}};
        v.sira = 1;
        b.setKayit(v);
        QList<DilekceDefteri::Satir> satir{{}};
        satir[0].kullanici = kullanici;
        satir[0].makine = QStringLiteral("oda-1");
        satir[0].sablonAdi = sablonAdi;
        satir[0].kayitAnahtari = dosyaNo;
        satir[0].degerler =
            DilekceDefteri::degerleriSikistir(DilekceDefteri::degerJsonu(b.kullanilanKayit()));
        satir[0].cikti = QStringLiteral("/tmp/%1.pdf").arg(dosyaNo);
        satir[0].sayfaSayisi = 1;
        DilekceDefteri::ekle(db, satir, SablonBicimi::yaz(r));
    };
    ver(QStringLiteral("Haciz Talebi"), QStringLiteral("ayse"), QStringLiteral("2026/1"));
    ver(QStringLiteral("Maaş Haczi"), QStringLiteral("mehmet"), QStringLiteral("2026/2"));
    ver(QStringLiteral("Haciz Talebi"), QStringLiteral("mehmet"), QStringLiteral("2026/3"));

    modalCevapla([&](QWidget* w) {
        auto* d = qobject_cast<frmDefter*>(w);
        QVERIFY(d);
        const auto anahtarlar = [d] {
            QStringList a;
            for (int i = 0; i < d->grdSatirlar->rowCount(); ++i)
                a << d->grdSatirlar->item(i, 3)->text();
            return a;
        };
        QCOMPARE(anahtarlar(), (QStringList{"2026/3", "2026/2", "2026/1"}));
        // The register's first row is counted, not listed.
        QVERIFY2(d->lblBas->text().startsWith(QStringLiteral("Defter sağlam: 4 satır. Baş: ") +
                                              DilekceDefteri::denetle(db).bas),
                 qPrintable(d->lblBas->text()));
        // A file register says that whoever may write the file may rewrite it.
        QCOMPARE(d->lblBas->text().contains(QStringLiteral("SQLite dosyasıdır")),
                 db.driverName() == QLatin1String("QSQLITE"));
        d->cboSablon->setCurrentText(QStringLiteral("Haciz Talebi"));
        QCOMPARE(anahtarlar(), (QStringList{"2026/3", "2026/1"}));
        d->cboKullanici->setCurrentText(QStringLiteral("ayse"));
        QCOMPARE(anahtarlar(), QStringList{"2026/1"});
        d->cboKullanici->setCurrentIndex(0);
        d->txtAnahtar->setText(QStringLiteral("26/3"));
        QCOMPARE(anahtarlar(), QStringList{"2026/3"});
        QCOMPARE(d->grdDegerler->rowCount(), 1);
        QCOMPARE(d->grdDegerler->item(0, 1)->text(), QStringLiteral("2026/3"));
        d->chkTarih->setChecked(true);
        d->txtBitis->setDate(QDate::currentDate().addDays(-1));
        QCOMPARE(anahtarlar(), QStringList{});
        QVERIFY(!d->cmdYenidenUret->isEnabled() && !d->cmdCsv->isEnabled());
        d->txtBitis->setDate(QDate::currentDate());
        QCOMPARE(anahtarlar(), QStringList{"2026/3"});

        // Produced again: the same text, and noted in the register.
        o.p.fileAnswers << o.yol(QStringLiteral("yeniden"));
        QTest::mouseClick(d->cmdYenidenUret, Qt::LeftButton);
        QCOMPARE(pdfMetni(o.yol(QStringLiteral("yeniden.pdf"))).join(' ').simplified(),
                 QStringLiteral("Haciz Talebi 2026/3"));
        d->txtAnahtar->clear();
        d->cboSablon->setCurrentIndex(0);
        QCOMPARE(anahtarlar(), (QStringList{"2026/3", "2026/3", "2026/2", "2026/1"}));
        QCOMPARE(d->grdSatirlar->item(0, 6)->text(), QStringLiteral("Yeniden (4)"));

        // The rows listed, as CSV.
        d->cboKullanici->setCurrentText(QStringLiteral("mehmet"));
        o.p.fileAnswers << o.yol(QStringLiteral("defter"));
        QTest::mouseClick(d->cmdCsv, Qt::LeftButton);
        QFile csv(o.yol(QStringLiteral("defter.csv")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readAll().count("\r\n"), 3); // the heading and two rows

        // The open template's petitions will be keyed by "Föy No": one step.
        d->cboAnahtarParametresi->setCurrentText(QStringLiteral("Föy No"));
        QTest::mouseClick(d->cmdKapat, Qt::LeftButton);
    });
    f.mnuDefter->trigger();
    QCOMPARE(acik.DefterAnahtari(), QStringLiteral("Föy No"));
    QCOMPARE(acik.Gecmis().undoText(), QStringLiteral("Defter Anahtarı"));
    QCOMPARE(o.p.texts(QStringLiteral("plain")), QStringList{});
}

void TstDialogs::defterDurumlari() {
    // A petition cancelled and one whose run has not confirmed it are marked as such, and
    // neither is produced again.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    QSqlDatabase db = Genel().VTBaglanti.db();
    const auto satir = [](const QString& anahtar) {
        DilekceDefteri::Satir s;
        s.kullanici = QStringLiteral("ayse");
        s.makine = QStringLiteral("oda-1");
        s.sablonAdi = QStringLiteral("Haciz Talebi");
        s.kayitAnahtari = anahtar;
        s.degerler = DilekceDefteri::degerleriSakla({});
        return s;
    };
    QList<DilekceDefteri::Satir> verilen{satir(QStringLiteral("2026/1")),
                                         satir(QStringLiteral("2026/2"))};
    const DilekceDefteri::Calisma calisma{QStringLiteral("oda-1"), 1,
                                          QStringLiteral("2026-12-18T08:00:00Z"), QString()};
    const qint64 run = DilekceDefteri::ekle(db, verilen, QByteArray("şablon"), &calisma);
    QList<DilekceDefteri::Satir> sonra{satir(QStringLiteral("2026/1")),
                                       satir(QStringLiteral("2026/3"))};
    sonra[0].tur = QStringLiteral("iptal");
    sonra[0].ilgili = verilen[0].sira;
    DilekceDefteri::ekle(db, sonra, QByteArray("şablon"));
    QVERIFY(run > 0);
    modalCevapla([&](QWidget* w) {
        auto* d = qobject_cast<frmDefter*>(w);
        QVERIFY(d);
        // Newest first: 2026/3, the cancellation, 2026/2 (pending), 2026/1 (cancelled).
        QStringList turler;
        for (int i = 0; i < d->grdSatirlar->rowCount(); ++i)
            turler << d->grdSatirlar->item(i, 6)->text();
        QCOMPARE(turler, (QStringList{"Dilekçe", QStringLiteral("İptal (%1)").arg(verilen[0].sira),
                                      "Dilekçe, onay bekliyor", "Dilekçe, iptal edildi"}));
        QVERIFY(d->lblBas->text().contains(QStringLiteral("Onay bekliyor: ")));
        for (const auto& [satirNo, uretilir] : {std::pair{0, true}, std::pair{1, false},
                                               std::pair{2, false}, std::pair{3, false}}) {
            d->grdSatirlar->selectRow(satirNo);
            QCOMPARE(d->cmdYenidenUret->isEnabled(), uretilir);
        }
        QTest::mouseClick(d->cmdKapat, Qt::LeftButton);
    });
    f.mnuDefter->trigger();
}

QTEST_MAIN(TstDialogs)
#include "tst_dialogs.moc"
