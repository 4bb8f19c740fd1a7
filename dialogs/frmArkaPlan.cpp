#include "dialogs/frmArkaPlan.h"

#include "app/Korumali.h"
#include "components/Denetimler.h"
#include "components/MesajKutusu.h"
#include "components/Platform.h"
#include "engine/Rapor.h"
#include "engine/ResimDosyasi.h"
#include "engine/RunTimeError.h"
#include "engine/SablonBicimi.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
QDoubleSpinBox* mmKutusu(QWidget* ebeveyn, const char* ad, double enAz, double enCok) {
    auto* k = new QDoubleSpinBox(ebeveyn);
    k->setObjectName(QString::fromLatin1(ad));
    k->setDecimals(2);
    k->setRange(enAz, enCok);
    k->setSingleStep(0.5);
    k->setSuffix(QStringLiteral(" mm"));
    return k;
}
} // namespace

frmArkaPlan::frmArkaPlan(Rapor& rapor, int sayfaSirasi, QWidget* parent)
    : QDialog(parent), rapor_(rapor), sira_(sayfaSirasi),
      arkaPlan_(rapor.Sayfalar().Item(sayfaSirasi).ArkaPlan()) {
    setObjectName(QStringLiteral("frmArkaPlan"));
    setWindowTitle(QStringLiteral("Arka Plan Resmi - Sayfa %1").arg(sayfaSirasi));
    lblResim = new QLabel(this);
    lblResim->setObjectName(QStringLiteral("lblResim"));
    lblResim->setWordWrap(true);
    cmdResim = dugmeOlustur(this, QStringLiteral("&Resim Seç..."), "cmdResim");
    txtX = mmKutusu(this, "txtX", -500, 500);
    txtY = mmKutusu(this, "txtY", -500, 500);
    txtGenislik = mmKutusu(this, "txtGenislik", 1, 2000);
    txtYukseklik = mmKutusu(this, "txtYukseklik", 1, 2000);
    cmdSigdir = dugmeOlustur(this, QStringLiteral("Sayfaya &Sığdır"), "cmdSigdir");
    txtAcik = new QSpinBox(this);
    txtAcik->setObjectName(QStringLiteral("txtAcik"));
    txtAcik->setRange(0, 100);
    txtAcik->setSuffix(QStringLiteral(" %"));
    chkYazdir = new QCheckBox(QStringLiteral("Arka planı da &yazdır"), this);
    chkYazdir->setObjectName(QStringLiteral("chkYazdir"));
    cmdKaldir = dugmeOlustur(this, QStringLiteral("&Kaldır"), "cmdKaldir");
    cmdTamam = dugmeOlustur(this, QStringLiteral("&Tamam"), "cmdTamam");
    cmdIptal = dugmeOlustur(this, QStringLiteral("İ&ptal"), "cmdIptal");
    cmdTamam->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Sol kenardan (&X):"), txtX);
    form->addRow(QStringLiteral("Üst kenardan (&Y):"), txtY);
    form->addRow(QStringLiteral("&Genişlik:"), txtGenislik);
    form->addRow(QStringLiteral("Yüksekli&k:"), txtYukseklik);
    form->addRow(QString(), cmdSigdir);
    form->addRow(QStringLiteral("S&oldurma:"), txtAcik);
    form->addRow(QString(), chkYazdir);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(cmdKaldir);
    dugmeler->addStretch(1);
    dugmeler->addWidget(cmdTamam);
    dugmeler->addWidget(cmdIptal);
    auto* ust = new QHBoxLayout;
    ust->addWidget(lblResim, 1);
    ust->addWidget(cmdResim);
    auto* kok = new QVBoxLayout(this);
    kok->addLayout(ust);
    kok->addLayout(form);
    kok->addLayout(dugmeler);

    BAGLA(cmdResim, &QPushButton::clicked, cmdResim_Click);
    BAGLA(cmdSigdir, &QPushButton::clicked, cmdSigdir_Click);
    BAGLA(cmdKaldir, &QPushButton::clicked, cmdKaldir_Click);
    BAGLA(cmdTamam, &QPushButton::clicked, cmdTamam_Click);
    connect(cmdIptal, &QPushButton::clicked, this, &QDialog::reject);
    goster();
}

const Sayfa& frmArkaPlan::sayfa() const {
    return rapor_.Sayfalar().Item(sira_);
}

void frmArkaPlan::goster() {
    const bool var = arkaPlan_.varMi();
    if (!var) {
        lblResim->setText(QStringLiteral("Bu sayfanın arka plan resmi yok."));
    } else {
        const QImage resim = Boyama::depodakiResim(rapor_.Resimler(), arkaPlan_.resim);
        const QString ad =
            kaynak_.isEmpty() ? QStringLiteral("Şablondaki resim") : QFileInfo(kaynak_).fileName();
        lblResim->setText(QStringLiteral("%1: %2 × %3 piksel, %4 KB")
                              .arg(ad)
                              .arg(resim.width())
                              .arg(resim.height())
                              .arg((rapor_.Resimler().veri(arkaPlan_.resim).size() + 1023) / 1024));
    }
    txtX->setValue(arkaPlan_.x / 100.0);
    txtY->setValue(arkaPlan_.y / 100.0);
    txtGenislik->setValue(arkaPlan_.genislik / 100.0);
    txtYukseklik->setValue(arkaPlan_.yukseklik / 100.0);
    txtAcik->setValue(arkaPlan_.acik);
    chkYazdir->setChecked(arkaPlan_.yazdir);
    for (QWidget* w : std::initializer_list<QWidget*>{txtX, txtY, txtGenislik, txtYukseklik,
                                                      cmdSigdir, txtAcik, chkYazdir, cmdKaldir})
        w->setEnabled(var);
}

ArkaPlan frmArkaPlan::secilen() const {
    if (!arkaPlan_.varMi())
        return ArkaPlan();
    ArkaPlan a = arkaPlan_;
    a.x = qRound(txtX->value() * 100);
    a.y = qRound(txtY->value() * 100);
    a.genislik = qRound(txtGenislik->value() * 100);
    a.yukseklik = qRound(txtYukseklik->value() * 100);
    a.acik = txtAcik->value();
    a.yazdir = chkYazdir->isChecked();
    return a;
}

void frmArkaPlan::cmdResim_Click() {
    const std::optional<QString> yol = platform().openFileName(
        {QStringLiteral("Arka Plan Resmi"),
         QStringLiteral("Resimler ve PDF|*.png;*.jpg;*.jpeg;*.tif;*.tiff;*.bmp;*.pdf|"
                        "Bütün Dosyalar|*"),
         kaynak_.isEmpty() ? QDir::homePath() : QFileInfo(kaynak_).absolutePath(), QString()});
    if (!yol)
        return;
    QByteArray veri;
    try {
        veri = ResimDosyasi::oku(*yol);
        // The template with the picture must stay within the size a template may have.
        const qint64 tahmin = SablonBicimi::yaz(rapor_).size() + (veri.size() + 2) / 3 * 4 + 1024;
        if (tahmin > SablonBicimi::EnBuyukBoyut)
            hataVer(HataNo::SablonCokBuyuk,
                    QStringLiteral("bu resimle şablon %1 MB olur, en çok %2 MB olabilir")
                        .arg(QString::number(tahmin / 1048576.0, 'f', 1))
                        .arg(SablonBicimi::EnBuyukBoyut / 1048576));
    } catch (const RunTimeError& e) {
        Bildir(QStringLiteral("Arka plan resmi alınamadı.\n%1").arg(e.description()));
        return;
    }
    const ArkaPlan eski = secilen();
    arkaPlan_ = ArkaPlan::sayfayaSigdir(rapor_.Resimler().ekle(veri), sayfa().Genislik(),
                                        sayfa().Yukseklik());
    if (eski.varMi()) {
        arkaPlan_.acik = eski.acik;
        arkaPlan_.yazdir = eski.yazdir;
    }
    kaynak_ = *yol;
    goster();
}

void frmArkaPlan::cmdSigdir_Click() {
    const ArkaPlan sigan =
        ArkaPlan::sayfayaSigdir(arkaPlan_.resim, sayfa().Genislik(), sayfa().Yukseklik());
    txtX->setValue(0);
    txtY->setValue(0);
    txtGenislik->setValue(sigan.genislik / 100.0);
    txtYukseklik->setValue(sigan.yukseklik / 100.0);
}

void frmArkaPlan::cmdKaldir_Click() {
    arkaPlan_ = ArkaPlan();
    kaynak_.clear();
    goster();
}

void frmArkaPlan::cmdTamam_Click() {
    rapor_.ArkaPlaniDegistir(sira_, secilen());
    accept();
}
