#include "content/frmResimSec.h"

#include "app/Korumali.h"
#include "components/Platform.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Today's picture files (.png, .jpeg) are offered beside the classic ones.
const QString frmResimSec::Suzgec =
    QStringLiteral("Pictures (*.bmp;*.ico;*.jpg;*.gif)|*.bmp;*.ico;*.jpg;*.gif;*.png;*.jpeg");

frmResimSec::frmResimSec(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmResimSec"));
    setWindowTitle(QStringLiteral("Lütfen Bir Resim Dosyası Seçiniz"));
    setModal(true);
    Label1 = new QLabel(QStringLiteral("Dosya Adı"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtFilename = new QLineEdit(this);
    txtFilename->setObjectName(QStringLiteral("txtFilename"));
    txtFilename->setMinimumWidth(360);
    Label1->setBuddy(txtFilename);
    cmdBrowse = new QPushButton(QStringLiteral("&Gözat..."), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdTamam = new QPushButton(QStringLiteral("&Tamam"), this);
    cmdTamam->setObjectName(QStringLiteral("cmdTamam"));
    cmdTamam->setDefault(true);
    cmdIptal = new QPushButton(QStringLiteral("İ&ptal"), this);
    cmdIptal->setObjectName(QStringLiteral("cmdIptal"));
    BAGLA(cmdBrowse, &QPushButton::clicked, cmdBrowse_Click);
    BAGLA(cmdTamam, &QPushButton::clicked, cmdTamam_Click);
    connect(cmdIptal, &QPushButton::clicked, this, &QDialog::reject);

    auto* kok = new QGridLayout(this);
    kok->addWidget(Label1, 0, 0);
    kok->addWidget(txtFilename, 0, 1);
    kok->addWidget(cmdBrowse, 0, 2);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(cmdTamam);
    alt->addWidget(cmdIptal);
    kok->addLayout(alt, 1, 0, 1, 3);
    kok->setSizeConstraint(QLayout::SetFixedSize);
}

void frmResimSec::showEvent(QShowEvent* e) {
    txtFilename->setText(FileName);
    QDialog::showEvent(e);
}

void frmResimSec::cmdBrowse_Click() {
    // The dialog starts in the folder of the current path.
    const QFileInfo bilgi(FileName);
    const QString klasor = FileName.isEmpty() ? QString()
                           : bilgi.isDir()    ? FileName
                                              : bilgi.absolutePath();
    const std::optional<QString> secilen = platform().openFileName(
        {QStringLiteral("Lütfen Bir Resim Dosyası Seçiniz"), Suzgec, klasor, QString()});
    // A cancelled file dialog leaves the path as it was: Cancel here then keeps the
    // field's picture.
    if (!secilen)
        return;
    FileName = *secilen;
    txtFilename->setText(FileName);
}

void frmResimSec::cmdTamam_Click() {
    FileName = txtFilename->text();
    accept();
}
