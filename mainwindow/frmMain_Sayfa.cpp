// The main window's page commands: next and previous page, the preview with its zoom and
// frame switch, and printing.

#include "app/DefterKaydi.h"
#include "app/Genel.h"
#include "app/HataGoster.h"
#include "app/Korumali.h"
#include "canvas/frmEdit.h"
#include "dialogs/frmArkaPlan.h"
#include "dialogs/frmDefter.h"
#include "dialogs/frmPages.h"
#include "dialogs/frmYerlesim.h"
#include "mainwindow/Cikti.h"
#include "mainwindow/VeriOnizleme.h"
#include "mainwindow/frmMain.h"
#include "settings/frmDefaults.h"
#include "settings/frmYaziciAyari.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

void frmMain::sayfaKomutlariniBagla() {
    BAGLA(cmdNext, &QPushButton::clicked, cmdNext_Click);
    BAGLA(cmdPrev, &QPushButton::clicked, cmdPrev_Click);
    BAGLA(cmdPreview, &QToolButton::clicked, cmdPreview_Click);
    BAGLA(cmdClose, &QPushButton::clicked, cmdClose_Click);
    BAGLA(cboZoom, &QComboBox::activated, cboZoom_Click);
    BAGLA(chkBorder2, &QToolButton::clicked, chkBorder2_Click);
    BAGLA(cmdPrint, &QToolButton::clicked, cmdPrint_Click);
    BAGLA(mnuSayfalar, &QAction::triggered, mnuSayfalar_Click);
    BAGLA(mnuDefaults, &QAction::triggered, mnuDefaults_Click);
    BAGLA(mnuArkaPlan, &QAction::triggered, mnuArkaPlan_Click);
    BAGLA(mnuYaziciAyari, &QAction::triggered, mnuYaziciAyari_Click);
    BAGLA(mnuDefter, &QAction::triggered, mnuDefter_Click);
    BAGLA(mnuYerlesim, &QAction::triggered, mnuYerlesim_Click);
}

void frmMain::sayfayaGit(int no) {
    // The page with its first field (or none) becomes active; the canvas redraws it with
    // resizing and the tool bar and the page label follow.
    Rapor& r = *Genel().AktifRapor;
    const Sayfa& sayfa = r.Sayfalar().Item(no);
    tuval_->setDevam(0);
    r.setAktifKonum(AktifKonum{no, sayfa.Sahalar().Count() ? 1 : 0, {}});
    lblSayfaNo->setText(QStringLiteral("%1 / %2").arg(no).arg(r.Sayfalar().Count()) + devamEki());
}

QString frmMain::devamEki() const {
    const int devam = devamSayisi();
    return devam > 1 ? QStringLiteral(" (devam %1 / %2)").arg(tuval_->devam()).arg(devam - 1)
                     : QString();
}

int frmMain::devamSayisi() const {
    const Rapor& r = *Genel().AktifRapor;
    const Boyama::MetinKaynagi* metin = tuval_->metinKaynagi();
    return metin && r.AktifSayfa() ? r.DizilmisSayfaSayisi(*r.AktifSayfa(), metin) : 1;
}

bool frmMain::devamaGit(int devam) {
    // A petition's page that continues: its continuation pages come before the next page.
    if (devam < 0 || devam >= devamSayisi())
        return false;
    tuval_->setDevam(devam);
    tuval_->SayfaCiz(false, false);
    const Rapor& r = *Genel().AktifRapor;
    lblSayfaNo->setText(QStringLiteral("%1 / %2").arg(r.aktifKonum().sayfa).arg(r.Sayfalar().Count()) +
                        devamEki());
    return true;
}

// The buttons go by the pages' places in the document: their numbers may have gaps.
void frmMain::cmdNext_Click() {
    if (devamaGit(tuval_->devam() + 1))
        return;
    const Rapor& r = *Genel().AktifRapor;
    const int sira = r.aktifKonum().sayfa;
    if (sira < 1 || sira >= r.Sayfalar().Count())
        return;
    sayfayaGit(sira + 1);
}

void frmMain::cmdPrev_Click() {
    if (devamaGit(tuval_->devam() - 1))
        return;
    const Rapor& r = *Genel().AktifRapor;
    const int sira = r.aktifKonum().sayfa;
    if (sira < 2)
        return;
    sayfayaGit(sira - 1);
}

void frmMain::cboZoom_Click() {
    if (Guncelleniyor)
        return;
    Genel().ZoomOrani = cboZoom->currentText().toFloat() / 100.0f;
    tuval_->SayfaCiz(true, false);
}

void frmMain::cmdPreview_Click() {
    picMain->hide();
    tuval_->setEnabled(false);
    duzenKomutlariniGuncelle();
    cboZoom->setCurrentText(QStringLiteral("50"));
    cboZoom_Click();
    chkBorder2->setChecked(chkBorder->isChecked());
    chkBorder2_Click();
    picPreview->show();
    // With case data loaded the page shows the record on screen, filled.
    veri_->onizlemeAcildi();
}

void frmMain::onizlemeyiCiz() {
    tuval_->SayfaCiz(false, false);
    // A record's page may continue on pages of its own.
    const Rapor& r = *Genel().AktifRapor;
    lblSayfaNo->setText(QStringLiteral("%1 / %2").arg(r.aktifKonum().sayfa).arg(r.Sayfalar().Count()) +
                        devamEki());
    if (!tuval_->isEnabled() && chkBorder2->isChecked())
        tuval_->SahalarinEtrafinaCerceveCiz(false);
}

void frmMain::chkBorder2_Click() {
    tuval_->SahalarinEtrafinaCerceveCiz(!chkBorder2->isChecked());
    // The main bar's switch follows; when its state changes its own command runs as well.
    chkBorder->setChecked(chkBorder2->isChecked());
}

void frmMain::cmdClose_Click() {
    veri_->onizlemeKapandi();
    picPreview->hide();
    Genel().ZoomOrani = 1.0f;
    tuval_->setEnabled(true);
    tuval_->SayfaCiz(true, false);
    picMain->show();
    duzenKomutlariniGuncelle();
}

void frmMain::cmdPrint_Click() {
    try {
        const QString yazici = Cikti::varsayilanYazici();
        if (yazici.isEmpty())
            return;
        Genel().AktifRapor->Yazdir(yazici, 0, 1, 0, 0);
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmMain.cmdPrint_Click"), e);
    }
}

frmPages& frmMain::SayfalarPenceresi() {
    if (!sayfalarPenceresi_)
        sayfalarPenceresi_ = new frmPages(*Genel().AktifRapor, this);
    return *sayfalarPenceresi_;
}

namespace {
// The canvas waits while a dialog works on the page.
class TuvalBekler {
public:
    explicit TuvalBekler(frmEdit& tuval) : tuval_(tuval) { tuval_.setGuncellemeErtele(true); }
    ~TuvalBekler() { tuval_.setGuncellemeErtele(false); }

private:
    frmEdit& tuval_;
};
} // namespace

void frmMain::mnuSayfalar_Click() {
    // Whatever the dialog changes is one step; the page is redrawn when it has closed.
    {
        TuvalBekler bekle(*tuval_);
        BirlesikAdim adim(*Genel().AktifRapor, QStringLiteral("Sayfalar"));
        SayfalarPenceresi().exec();
    }
    tuval_->SayfaCiz(true, false);
}

void frmMain::mnuArkaPlan_Click() {
    Rapor& r = *Genel().AktifRapor;
    const int sira = r.sayfaSirasi(r.AktifSayfa());
    if (sira < 1)
        return;
    frmArkaPlan(r, sira, this).exec();
}

void frmMain::mnuYaziciAyari_Click() {
    frmYaziciAyari(this).exec();
}

void frmMain::mnuDefter_Click() {
    GenelDurum& g = Genel();
    const QSqlDatabase db = defterVeritabani([&g] { return g.VTBaglanti.db(); }, g.DefterBaglanti);
    DefterKaydi::kullanilabilirMi(db);
    frmDefter(db, g.AktifRapor.get(), this).exec();
}

frmDefaults& frmMain::SecenekPenceresi() {
    if (!secenekPenceresi_)
        secenekPenceresi_ = new frmDefaults(this);
    return *secenekPenceresi_;
}

void frmMain::mnuDefaults_Click() {
    SecenekPenceresi().exec();
    // The grid's step or the unit may have changed.
    izgarayiAyarla();
}

frmYerlesim& frmMain::YerlesimPenceresi() {
    if (!yerlesimPenceresi_) {
        yerlesimPenceresi_ = new frmYerlesim(*Genel().AktifRapor, this);
        connect(yerlesimPenceresi_, &frmYerlesim::sayfaCizilmeli, this,
                [this] { tuval_->SayfaCiz(false, true); });
    }
    return *yerlesimPenceresi_;
}

void frmMain::mnuYerlesim_Click() {
    // The page shows the dialog's changes on "Uygula" and when the dialog has closed.
    {
        TuvalBekler bekle(*tuval_);
        YerlesimPenceresi().exec();
    }
    tuval_->SayfaCiz(true, false);
}
