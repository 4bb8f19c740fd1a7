#include "dialogs/frmPages.h"

#include "app/Genel.h"
#include "app/Korumali.h"
#include "components/Denetimler.h"
#include "dialogs/frmArkaPlan.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmPages::frmPages(Rapor& rapor, QWidget* parent) : QDialog(parent), rapor_(rapor) {
    setObjectName(QStringLiteral("frmPages"));
    setWindowTitle(QStringLiteral("Sayfalar"));
    auto dugme = [this](const QString& yazi, const char* ad) {
        return dugmeOlustur(this, yazi, ad);
    };
    Label1 = new QLabel(QStringLiteral("Sayfalar"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lstSayfalar = new QListWidget(this);
    lstSayfalar->setObjectName(QStringLiteral("lstSayfalar"));
    cmdEkle = dugme(QStringLiteral("&Ekle"), "cmdEkle");
    cmdSil = dugme(QStringLiteral("&Sil"), "cmdSil");
    cmdArkaPlan = dugme(QStringLiteral("&Arka Plan Resmi..."), "cmdArkaPlan");
    Frame1 = new QGroupBox(QStringLiteral("Yerleşim"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    optPortrait = new QRadioButton(QStringLiteral("Portrait"), Frame1);
    optPortrait->setObjectName(QStringLiteral("optPortrait"));
    optLandscape = new QRadioButton(QStringLiteral("Landscape"), Frame1);
    optLandscape->setObjectName(QStringLiteral("optLandscape"));
    yonler_ = new QButtonGroup(this);
    yonler_->addButton(optPortrait, 1);
    yonler_->addButton(optLandscape, 2);
    auto* yon = new QVBoxLayout(Frame1);
    yon->addWidget(optPortrait);
    yon->addWidget(optLandscape);
    cmdTamam = dugme(QStringLiteral("&Tamam"), "cmdTamam");
    cmdIptal = dugme(QStringLiteral("İ&ptal"), "cmdIptal");

    auto* sag = new QVBoxLayout;
    sag->addWidget(cmdEkle);
    sag->addWidget(cmdSil);
    sag->addWidget(cmdArkaPlan);
    sag->addWidget(Frame1);
    sag->addStretch(1);
    sag->addWidget(cmdTamam);
    sag->addWidget(cmdIptal);
    auto* kok = new QGridLayout(this);
    kok->addWidget(Label1, 0, 0);
    kok->addWidget(lstSayfalar, 1, 0);
    kok->addLayout(sag, 1, 1);

    BAGLA(lstSayfalar, &QListWidget::itemSelectionChanged, lstSayfalar_Click);
    for (QRadioButton* d : {optPortrait, optLandscape})
        korumaliBagla(d, &QRadioButton::clicked, this, QStringLiteral("frmPages.OrientationAyarla"),
                      [this] {
                          if (!Guncelleniyor)
                              OrientationAyarla();
                      });
    BAGLA(cmdEkle, &QPushButton::clicked, cmdEkle_Click);
    BAGLA(cmdSil, &QPushButton::clicked, cmdSil_Click);
    BAGLA(cmdArkaPlan, &QPushButton::clicked, cmdArkaPlan_Click);
    BAGLA(cmdTamam, &QPushButton::clicked, cmdTamam_Click);
    BAGLA(cmdIptal, &QPushButton::clicked, cmdIptal_Click);
}

int frmPages::exec() {
    SayfalariYukle();
    return QDialog::exec();
}

void frmPages::yonuGoster(qint32 orientation) {
    Guncelleniyor = true;
    yonler_->setExclusive(false);
    optPortrait->setChecked(orientation == 1);
    optLandscape->setChecked(orientation == 2);
    yonler_->setExclusive(true);
    Guncelleniyor = false;
}

void frmPages::SayfalariYukle() {
    const Rapor& r = rapor_;
    {
        const QSignalBlocker sessiz(lstSayfalar);
        lstSayfalar->clear();
        for (int i = 1; i <= r.Sayfalar().Count(); ++i)
            lstSayfalar->addItem(QString::number(i));
    }
    const int aktif = r.AktifSayfa() ? r.AktifSayfa()->SayfaNo() - 1 : -1;
    lstSayfalar->setCurrentRow(aktif);
    lstSayfalar_Click();
    if (r.AktifSayfa())
        yonuGoster(r.AktifSayfa()->Orientation());
}

int frmPages::seciliSatir() const {
    // The selected entry, not merely the current row: the two can differ.
    const QList<QListWidgetItem*> secili = lstSayfalar->selectedItems();
    return secili.isEmpty() ? -1 : lstSayfalar->row(secili.first());
}

void frmPages::lstSayfalar_Click() {
    const int i = seciliSatir();
    if (i >= 0 && i < rapor_.Sayfalar().Count()) {
        yonuGoster(rapor_.Sayfalar().Item(i + 1).Orientation());
        cmdSil->setEnabled(true);
        cmdArkaPlan->setEnabled(true);
    } else {
        cmdSil->setEnabled(false);
        cmdArkaPlan->setEnabled(false);
    }
}

void frmPages::cmdArkaPlan_Click() {
    const int i = seciliSatir();
    if (i < 0 || i >= rapor_.Sayfalar().Count())
        return;
    frmArkaPlan(rapor_, i + 1, this).exec();
}

void frmPages::OrientationAyarla() {
    const int i = seciliSatir();
    if (i < 0)
        return;
    GenelDurum& g = Genel();
    const Sayfa& s = rapor_.Sayfalar().Item(i + 1);
    const bool dikey = optPortrait->isChecked();
    rapor_.SayfayiDegistir(i + 1, SayfaBilgisi{s.SayfaNo(), dikey ? 1 : 2,
                                               dikey ? g.SayfaGenisligi : g.SayfaYuksekligi,
                                               dikey ? g.SayfaYuksekligi : g.SayfaGenisligi});
}

void frmPages::cmdEkle_Click() {
    GenelDurum& g = Genel();
    const int n = lstSayfalar->count();
    const bool yatay = optLandscape->isChecked();
    rapor_.SayfaEkle(n + 1, yatay ? 2 : 1, yatay ? g.SayfaYuksekligi : g.SayfaGenisligi,
                     yatay ? g.SayfaGenisligi : g.SayfaYuksekligi);
    lstSayfalar->addItem(QString::number(n + 1));
    lstSayfalar->setCurrentRow(lstSayfalar->count() - 1);
}

void frmPages::numarala() {
    Rapor& r = rapor_;
    for (int i = 1; i <= r.Sayfalar().Count(); ++i) {
        const Sayfa& s = r.Sayfalar().Item(i);
        r.SayfayiDegistir(i, SayfaBilgisi{qint16(i), s.Orientation(), s.Genislik(), s.Yukseklik()});
    }
}

void frmPages::listeyiYenidenKur() {
    const QSignalBlocker sessiz(lstSayfalar);
    lstSayfalar->clear();
    for (int i = 1; i <= rapor_.Sayfalar().Count(); ++i)
        lstSayfalar->addItem(QString::number(i));
    numarala();
}

void frmPages::cmdSil_Click() {
    const int k = seciliSatir();
    if (k < 0 || lstSayfalar->count() <= 1)
        return;
    rapor_.SayfaSil(k + 1);
    listeyiYenidenKur();
    lstSayfalar->setCurrentRow(k < lstSayfalar->count() ? k : lstSayfalar->count() - 1);
    lstSayfalar_Click();
}

void frmPages::cmdTamam_Click() {
    // The page label and the tool bar follow the document's changes by themselves.
    Rapor& r = rapor_;
    numarala();
    const int i = seciliSatir();
    if (i >= 0 && &r.Sayfalar().Item(i + 1) != r.AktifSayfa()) {
        // Going to another page is no change of the document: a step only as part of the
        // dialog's changes, whose undo brings the page back as well.
        if (r.birlesikDoldu())
            r.SayfayiAktifYap(i + 1);
        else
            r.setAktifKonum(
                AktifKonum{i + 1, r.Sayfalar().Item(i + 1).Sahalar().Count() ? 1 : 0, {}});
    }
    accept();
}

void frmPages::cmdIptal_Click() {
    reject();
}

void frmPages::reject() {
    // The active page may have been deleted here: then the page OK would have chosen
    // becomes active, so that the document never shows a page it no longer has.
    Rapor& r = rapor_;
    if (!r.AktifSayfa() && r.Sayfalar().Count() > 0)
        r.SayfayiAktifYap(qMin(qMax(0, seciliSatir()) + 1, r.Sayfalar().Count()));
    QDialog::reject();
}
