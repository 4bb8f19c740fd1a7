// The document commands of the main window: new, open, save and save as for template
// files, the file named on the command line, and the shared steps around them.

#include "app/Genel.h"
#include "app/HataGoster.h"
#include "canvas/frmEdit.h"
#include "components/MesajKutusu.h"
#include "components/Platform.h"
#include "mainwindow/frmMain.h"
#include "storage/Belge.h"
#include "storage/VeritabaniSablonlari.h"
#include "storage/frmDBDialog.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

bool frmMain::degisiklikleriSor() {
    GenelDurum& g = Genel();
    if (g.AktifDosya.isEmpty() || !g.Degisti)
        return true;
    const int cevap = EvetHayirIptalSor(
        g.AktifDosya +
        QStringLiteral(" dosyasına yapılan değişiklikleri kaydetmek istiyor musunuz ?"));
    if (cevap == MesajSonucu::Iptal)
        return false;
    if (cevap == MesajSonucu::Evet) {
        if (!g.AktifDosya.isEmpty() && g.AktifDosya != QLatin1String("isimsiz"))
            mnusave_Click();
        else
            mnuSaveAs_Click();
    }
    return true;
}

void frmMain::mnuNew_Click() {
    try {
        if (!degisiklikleriSor())
            return;
        GenelDurum& g = Genel();
        EnableControls(false, 4);
        for (QWidget* w : std::initializer_list<QWidget*>{chkLocked, chkBorder, cmdPreview,
                                                          cmdPrint, txtBaslik, cmdPrev, cmdNext})
            w->setEnabled(true);
        for (QAction* a : {mnuSaveAs, mnuDBSaveAs, mnuSayfalar, mnuYerlesim, mnuEdit})
            a->setEnabled(true);
        for (int i = 1; i <= 4; ++i)
            chkSahalar[i]->setEnabled(true);
        for (QWidget* w :
             std::initializer_list<QWidget*>{cmdSave, cboFontNames, cboFontSize, cmdColor})
            w->setEnabled(false);
        mnusave->setEnabled(false);
        txtBaslik->clear();
        g.AktifDosya.clear();
        setWindowTitle(baslikMetni(g.AktifDosya));
        g.raporuDegistir(std::make_unique<Rapor>());
        g.AktifRapor->Parametreler().Hazirla(255);
        g.AktifRapor->setDuzen(1);
        g.OzelSahaID = 5000;
        g.AktifRapor->Sayfalar().Add(1, 1, g.SayfaGenisligi, g.SayfaYuksekligi, QString());
        g.AktifRapor->setAktifSayfa(&g.AktifRapor->Sayfalar().Item(1));
        g.AktifRapor->setBaglanti(g.VTBaglanti.ad());
        sayfaEtiketiniGoster();
        tuval_->show();
        tuval_->SayfaCiz(true, false);
        g.Degisti = false;
    } catch (const std::exception&) {
        // New stops where the error happened.
    }
}

void frmMain::mnuOpen_Click() {
    try {
        if (!degisiklikleriSor())
            return;
        GenelDurum& g = Genel();
        const std::optional<QString> secilen =
            platform().openFileName({QStringLiteral("Lütfen Bir Rapor Dosyası Seçiniz"),
                                     SablonSuzgeci, QString(), QString()});
        const QString eski = g.AktifDosya;
        g.AktifDosya = secilen.value_or(QString());
        if (g.AktifDosya.isEmpty()) {
            g.AktifDosya = eski;
            lblSayfaNo->clear();
            return;
        }
        if (!DosyadanYukle()) {
            g.AktifDosya = eski;
            return;
        }
        yuklemeSonrasiYenile(g.AktifDosya);
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmMain.mnuOpen_Click"), e);
    }
}

void frmMain::DisaridanAc(const QString& dosyaAdi) {
    GenelDurum& g = Genel();
    g.AktifDosya = dosyaAdi;
    if (!DosyadanYukle()) {
        g.AktifDosya.clear();
        return;
    }
    yuklemeSonrasiYenile(g.AktifDosya);
}

void frmMain::yuklemeSonrasiYenile(const QString& baslikAdi) {
    for (QWidget* w : std::initializer_list<QWidget*>{cmdSave, cmdPreview, cmdPrint, chkLocked,
                                                      chkBorder, txtBaslik, cmdPrev, cmdNext})
        w->setEnabled(true);
    for (QAction* a : {mnusave, mnuSaveAs, mnuDBSaveAs, mnuSayfalar, mnuYerlesim, mnuEdit})
        a->setEnabled(true);
    for (int i = 1; i <= 4; ++i)
        chkSahalar[i]->setEnabled(true);
    setWindowTitle(baslikMetni(baslikAdi));
    GenelDurum& g = Genel();
    tuval_->SahaDegisti(g.AktifRapor->AktifSaha());
    g.AktifRapor->Duzenle(0);
    tuval_->SayfaCiz(true, false);
    txtBaslik->setText(g.AktifRapor->RaporAdi());
    sayfaEtiketiniGoster();
    g.Degisti = false;
}

void frmMain::mnusave_Click() {
    try {
        GenelDurum& g = Genel();
        const qint32 kod = g.AktifRapor->RaporKodu();
        if (!g.AktifDosya.isEmpty() && kod >= 1) {
            const int cevap = EvetHayirSor(QStringLiteral(
                "Veritabanına kaydetmek için 'Evet' e dosyaya kaydetmek için 'Hayır' a basın."));
            if (cevap == MesajSonucu::Evet) {
                VeritabaninaKaydet(g.AktifRapor->RaporKodu(), false, txtBaslik->text());
                setWindowTitle(baslikMetni(g.AktifRapor->RaporAdi()));
            } else if (cevap == MesajSonucu::Hayir) {
                DosyayaKaydet(false, txtBaslik->text());
            }
        } else if (!g.AktifDosya.isEmpty()) {
            DosyayaKaydet(false, txtBaslik->text());
        } else if (kod >= 1) {
            VeritabaninaKaydet(g.AktifRapor->RaporKodu(), false, txtBaslik->text());
            setWindowTitle(baslikMetni(g.AktifRapor->RaporAdi()));
        }
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmMain.mnuSave_Click"), e);
    }
}

void frmMain::mnuSaveAs_Click() {
    try {
        GenelDurum& g = Genel();
        const std::optional<QString> secilen =
            platform().saveFileName({QStringLiteral("Lütfen Dosya Adını Seçiniz"), SablonSuzgeci,
                                     g.VarsayilanKlasor, g.AktifDosya});
        if (!secilen)
            return;
        g.AktifDosya = *secilen;
        DosyayaKaydet(true, txtBaslik->text());
        mnusave->setEnabled(true);
        cmdSave->setEnabled(true);
        setWindowTitle(baslikMetni(g.AktifDosya));
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmMain.mnuSaveAs_Click"), e);
    }
}

qint32 frmMain::GetNewRaporKodu() {
    try {
        return yeniRaporKodu();
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmMain.GetNewRaporKodu"), e);
        return 0;
    }
}

qint32 frmMain::RaporSectir() {
    try {
        frmDBDialog tarayici(this);
        tarayici.DialogTipi = 1;
        tarayici.exec();
        return tarayici.RaporKodu;
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmMain.RaporSectir"), e);
        return 0;
    }
}

void frmMain::mnuDBOpen_Click() {
    try {
        if (!degisiklikleriSor())
            return;
        const qint32 kod = RaporSectir();
        if (kod < 1)
            return;
        GenelDurum& g = Genel();
        if (!VeritabanindanYukle(kod)) {
            lblSayfaNo->clear();
            g.AktifDosya.clear();
            return;
        }
        yuklemeSonrasiYenile(g.AktifRapor->RaporAdi());
        g.AktifDosya.clear();
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmMain.mnudbOpen_Click"), e);
    }
}

void frmMain::mnuDBSaveAs_Click() {
    try {
        const qint32 kod = GetNewRaporKodu();
        if (kod <= 0)
            return;
        if (VeritabaninaKaydet(kod, true, txtBaslik->text(), true)) {
            mnusave->setEnabled(true);
            cmdSave->setEnabled(true);
            setWindowTitle(baslikMetni(Genel().AktifRapor->RaporAdi()));
        }
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmMain.mnuDBSaveAs_Click"), e);
    }
}
