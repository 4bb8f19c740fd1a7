#include "content/frmContent.h"

#include "app/Genel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

frmContent::frmContent(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmContent"));
    setWindowTitle(QStringLiteral("Lütfen Sahanın İçeriğini Yazınız"));
    txtEdit = new QTextEdit(this);
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit->setPlainText(Genel().AktifRapor->AktifSaha()->Icerik());
    cmdTamam = new QPushButton(QStringLiteral("&Tamam"), this);
    cmdIptal = new QPushButton(QStringLiteral("İ&ptal"), this);
    connect(cmdTamam, &QPushButton::clicked, this, [this] {
        tamamaBasildi_ = true;
        accept();
    });
    connect(cmdIptal, &QPushButton::clicked, this, &QDialog::reject);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(cmdTamam);
    alt->addWidget(cmdIptal);
    auto* kok = new QVBoxLayout(this);
    kok->addWidget(txtEdit);
    kok->addLayout(alt);
}
