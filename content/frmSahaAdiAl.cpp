#include "content/frmSahaAdiAl.h"

#include "app/Korumali.h"
#include "components/MesajKutusu.h"
#include "content/Diyaloglar.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString kelime(qint32 tip) {
    switch (tip) {
    case 1:
        return QStringLiteral("Resim");
    case 2:
        return QStringLiteral("Dortgen");
    case 3:
        return QStringLiteral("Cizgi");
    case 4:
        return QStringLiteral("Metin");
    default:
        return QString();
    }
}
} // namespace

frmSahaAdiAl::frmSahaAdiAl(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSahaAdiAl"));
    setWindowTitle(QStringLiteral("Saha Adını Giriniz"));
    setModal(true);
    Label1 = new QLabel(QStringLiteral("Saha Adı"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtSahaAdi = new QLineEdit(this);
    txtSahaAdi->setObjectName(QStringLiteral("txtSahaAdi"));
    txtSahaAdi->setMinimumWidth(220);
    Label1->setBuddy(txtSahaAdi);
    cmdTamam = new QPushButton(QStringLiteral("&Tamam"), this);
    cmdTamam->setObjectName(QStringLiteral("cmdTamam"));
    cmdTamam->setDefault(true);
    BAGLA(cmdTamam, &QPushButton::clicked, cmdTamam_Click);

    auto* satir = new QHBoxLayout;
    satir->addWidget(Label1);
    satir->addWidget(txtSahaAdi, 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(cmdTamam);
    auto* kok = new QVBoxLayout(this);
    kok->addLayout(satir);
    kok->addLayout(alt);
    kok->setSizeConstraint(QLayout::SetFixedSize);
}

void frmSahaAdiAl::showEvent(QShowEvent* e) {
    Form_Load();
    QDialog::showEvent(e);
}

void frmSahaAdiAl::Form_Load() {
    const QString k = kelime(Aktif_SahaTipi);
    int n = 1;
    while (ExistInActivePage(k + QString::number(n)))
        ++n;
    txtSahaAdi->setText(k + QString::number(n));
    txtSahaAdi->selectAll();
    txtSahaAdi->setFocus();
}

void frmSahaAdiAl::cmdTamam_Click() {
    const QString ad = txtSahaAdi->text();
    if (ad.isEmpty()) {
        Bildir(QStringLiteral("Lütfen saha adını yazınız"));
        txtSahaAdi->setFocus();
        return;
    }
    if (ExistInActivePage(ad)) {
        Bildir(
            QStringLiteral("Aynı saha adı bu sayafada daha önce kullanılmış.\rLütfen değiştirin."));
        txtSahaAdi->selectAll();
        txtSahaAdi->setFocus();
        return;
    }
    sahaAdi_ = ad;
    kabul_ = true;
    accept();
}

void frmSahaAdiAl::closeEvent(QCloseEvent* e) {
    // Only the OK button leaves the dialog.
    if (!kabul_)
        e->ignore();
}

void frmSahaAdiAl::reject() {}
