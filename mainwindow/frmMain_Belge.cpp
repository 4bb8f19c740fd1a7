// The document commands of the main window: new, open, save and save as for template
// files, the file named on the command line, and the shared steps around them.

#include "app/Genel.h"
#include "app/HataGoster.h"
#include "canvas/frmEdit.h"
#include "components/MesajKutusu.h"
#include "components/Platform.h"
#include "mainwindow/frmMain.h"
#include "storage/Belge.h"
#include "storage/Kurtarma.h"
#include "storage/VeritabaniSablonlari.h"
#include "storage/frmDBDialog.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUndoStack>

QString frmMain::degisiklikSorusu() const {
    const GenelDurum& g = Genel();
    if (!g.AktifDosya.isEmpty())
        return g.AktifDosya +
               QStringLiteral(" dosyasına yapılan değişiklikleri kaydetmek istiyor musunuz ?");
    if (g.AktifRapor->RaporKodu() >= 1)
        return g.AktifRapor->RaporAdi() +
               QStringLiteral(" dilekçesine yapılan değişiklikleri kaydetmek istiyor musunuz ?");
    return QStringLiteral("Yeni dilekçeye yapılan değişiklikleri kaydetmek istiyor musunuz ?");
}

bool frmMain::degisiklikleriSor() {
    // Every document with unsaved changes is offered for saving: a file, a database row or
    // a document never stored (Save then asks where).
    GenelDurum& g = Genel();
    if (!g.Degisti())
        return true;
    const int cevap = EvetHayirIptalSor(degisiklikSorusu());
    if (cevap == MesajSonucu::Iptal)
        return false;
    if (cevap == MesajSonucu::Evet) {
        if (g.AktifDosya == QLatin1String("isimsiz"))
            mnuSaveAs_Click();
        else
            mnusave_Click();
        // A save that did not happen (cancelled, refused, failed) keeps the work: the
        // calling command stops.
        return !g.Degisti();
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
        for (QAction* a : {mnuSaveAs, mnuDBSaveAs, mnuSayfalar, mnuArkaPlan, mnuYerlesim, mnuEdit,
                           mnuPdf, mnuYazdir})
            a->setEnabled(true);
        for (int i = 1; i <= 4; ++i)
            chkSahalar[i]->setEnabled(true);
        for (QWidget* w :
             std::initializer_list<QWidget*>{cmdSave, cboFontNames, cboFontSize, cmdColor})
            w->setEnabled(false);
        mnusave->setEnabled(false);
        txtBaslik->clear();
        g.AktifDosya.clear();
        g.raporuDegistir(std::make_unique<Rapor>());
        baslikGoster(g.AktifDosya);
        g.AktifRapor->Parametreler().Hazirla(255);
        g.AktifRapor->setDuzen(1);
        g.OzelSahaID = 5000;
        g.AktifRapor->Sayfalar().Add(1, 1, g.SayfaGenisligi, g.SayfaYuksekligi, QString());
        g.AktifRapor->setAktifSayfa(&g.AktifRapor->Sayfalar().Item(1));
        g.AktifRapor->setBaglanti(g.VTBaglanti.ad());
        sayfaEtiketiniGoster();
        tuval_->show();
        tuval_->SayfaCiz(true, false);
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
        sonKullanilanlaraEkle();
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmMain.mnuOpen_Click"), e);
    }
}

void frmMain::DisaridanAc(const QString& dosyaAdi) {
    GenelDurum& g = Genel();
    if (!degisiklikleriSor())
        return;
    // A file that cannot be read leaves the open document, with its own name, as it was.
    const QString eski = g.AktifDosya;
    g.AktifDosya = dosyaAdi;
    if (!DosyadanYukle()) {
        g.AktifDosya = eski;
        return;
    }
    yuklemeSonrasiYenile(g.AktifDosya);
    sonKullanilanlaraEkle();
}

void frmMain::yuklemeSonrasiYenile(const QString& baslikAdi) {
    for (QWidget* w : std::initializer_list<QWidget*>{cmdSave, cmdPreview, cmdPrint, chkLocked,
                                                      chkBorder, txtBaslik, cmdPrev, cmdNext})
        w->setEnabled(true);
    for (QAction* a : {mnusave, mnuSaveAs, mnuDBSaveAs, mnuSayfalar, mnuArkaPlan, mnuYerlesim,
                       mnuEdit, mnuPdf, mnuYazdir})
        a->setEnabled(true);
    for (int i = 1; i <= 4; ++i)
        chkSahalar[i]->setEnabled(true);
    baslikGoster(baslikAdi);
    GenelDurum& g = Genel();
    tuval_->SahaDegisti(g.AktifRapor->AktifSaha());
    g.AktifRapor->Duzenle(0);
    tuval_->show();
    tuval_->SayfaCiz(true, false);
    txtBaslik->setText(g.AktifRapor->RaporAdi());
    sayfaEtiketiniGoster();
}

void frmMain::veritabaninaKaydet() {
    Rapor& r = *Genel().AktifRapor;
    const qint32 kod = r.RaporKodu();
    if (!VeritabaninaKaydet(kod, txtBaslik->text()))
        return;
    // Stored perhaps as a new template (another designer had changed this one): its name
    // and code are the document's now.
    txtBaslik->setText(r.RaporAdi());
    baslikGoster(r.RaporAdi());
    if (r.RaporKodu() != kod)
        sonKullanilanlaraEkle(true);
}

void frmMain::mnusave_Click() {
    try {
        GenelDurum& g = Genel();
        const qint32 kod = g.AktifRapor->RaporKodu();
        const QString yerSorusu = QStringLiteral(
            "Veritabanına kaydetmek için 'Evet' e dosyaya kaydetmek için 'Hayır' a basın.");
        if (!g.AktifDosya.isEmpty() && kod >= 1) {
            const int cevap = EvetHayirSor(yerSorusu);
            if (cevap == MesajSonucu::Evet)
                veritabaninaKaydet();
            else if (cevap == MesajSonucu::Hayir)
                DosyayaKaydet(false, txtBaslik->text());
        } else if (!g.AktifDosya.isEmpty()) {
            DosyayaKaydet(false, txtBaslik->text());
        } else if (kod >= 1) {
            veritabaninaKaydet();
        } else {
            // Never stored: the same question says where it goes.
            const int cevap = EvetHayirSor(yerSorusu);
            if (cevap == MesajSonucu::Evet)
                mnuDBSaveAs_Click();
            else if (cevap == MesajSonucu::Hayir)
                mnuSaveAs_Click();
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
        // The document takes the new name only once it is saved there: a refused or failed
        // save leaves Save going where it went before.
        const QString eski = g.AktifDosya;
        g.AktifDosya = *secilen;
        if (!DosyayaKaydet(true, txtBaslik->text())) {
            g.AktifDosya = eski;
            return;
        }
        // The history goes on: the saved point is its clean state.
        sonKullanilanlaraEkle();
        mnusave->setEnabled(true);
        cmdSave->setEnabled(true);
        baslikGoster(g.AktifDosya);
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
        veritabanindanAc(kod);
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmMain.mnudbOpen_Click"), e);
    }
}

bool frmMain::veritabanindanAc(qint32 kod) {
    GenelDurum& g = Genel();
    // A template that cannot be loaded leaves the open document as it was, its file name
    // too (without it a file document with a code would save into the database row).
    if (!VeritabanindanYukle(kod)) {
        lblSayfaNo->clear();
        return false;
    }
    yuklemeSonrasiYenile(g.AktifRapor->RaporAdi());
    g.AktifDosya.clear();
    sonKullanilanlaraEkle(true);
    return true;
}

void frmMain::mnuDBSaveAs_Click() {
    try {
        const qint32 kod = GetNewRaporKodu();
        if (kod <= 0)
            return;
        if (VeritabaninaKaydet(kod, txtBaslik->text(), true)) {
            // The history goes on under the new code; the saved point is its clean state.
            sonKullanilanlaraEkle(true);
            mnusave->setEnabled(true);
            cmdSave->setEnabled(true);
            baslikGoster(Genel().AktifRapor->RaporAdi());
        }
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmMain.mnuDBSaveAs_Click"), e);
    }
}

void frmMain::KurtarmaSor() {
    try {
        const Kurtarma::Bulunanlar bulunan = Kurtarma::bulunanlar();
        for (const QString& yol : bulunan.kenardakiler)
            Bildir(QStringLiteral("Bir kurtarma dosyası okunamadı; silinmedi, kenara alındı: ") +
                   QDir::toNativeSeparators(yol));
        for (const Kurtarma::Kayit& k : bulunan.kayitlar) {
            const int cevap = EvetHayirSor(QStringLiteral("Kaydedilmemiş çalışma bulundu: ") +
                                           Kurtarma::tanim(k) +
                                           QStringLiteral("\rGeri yüklemek istiyor musunuz?"));
            if (cevap == MesajSonucu::Hayir) {
                Kurtarma::sil(k.yol);
                continue;
            }
            if (cevap != MesajSonucu::Evet)
                continue; // not answered: it waits for the next start
            GenelDurum& g = Genel();
            std::unique_ptr<Rapor> kurtarilan;
            try {
                kurtarilan = Kurtarma::oku(k.yol);
            } catch (const std::exception&) {
                const QString yer = Kurtarma::kenaraAl(k.yol);
                Bildir(QStringLiteral("Bu geçerli bir rapor dosyası değil.\rKurtarma dosyası "
                                      "silinmedi") +
                       (yer.isEmpty()
                            ? QStringLiteral(": ") + QDir::toNativeSeparators(k.yol)
                            : QStringLiteral(", kenara alındı: ") + QDir::toNativeSeparators(yer)));
                continue;
            }
            // Stored back only over the row version it was made from.
            kurtarilan->setVeritabaniSurumu(k.surum);
            kurtarilan->setVeritabaniKimligi(k.kimlik);
            kurtarilan->setVeritabaniOzeti(k.ozet);
            disaridanGelenResimleriSor(*kurtarilan);
            g.raporuDegistir(std::move(kurtarilan));
            g.AktifRapor->setBaglanti(g.VTBaglanti.ad());
            // Where it belongs, and unsaved until it is stored there (marked once the title
            // can show it).
            g.AktifDosya = k.dosya;
            kurtarma_->devral(k.yol);
            yuklemeSonrasiYenile(k.dosya.isEmpty() ? g.AktifRapor->RaporAdi() : k.dosya);
            g.AktifRapor->Gecmis().resetClean();
            eksikResimleriBildir(*g.AktifRapor);
            // One document at a time: the others wait for the next start.
            return;
        }
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmMain.KurtarmaSor"), e);
    }
}
