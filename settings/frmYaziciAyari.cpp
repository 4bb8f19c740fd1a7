#include "settings/frmYaziciAyari.h"

#include "app/Korumali.h"
#include "app/YaziciAyarlari.h"
#include "components/Denetimler.h"
#include "components/MesajKutusu.h"
#include "components/Platform.h"
#include "engine/Yazdirma.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QDoubleSpinBox* sayiKutusu(QWidget* ebeveyn, const char* ad, double enAz, double enCok,
                           const QString& birim) {
    auto* k = new QDoubleSpinBox(ebeveyn);
    k->setObjectName(QString::fromLatin1(ad));
    k->setDecimals(2);
    k->setRange(enAz, enCok);
    k->setSingleStep(0.1);
    k->setSuffix(birim);
    return k;
}
} // namespace

frmYaziciAyari::frmYaziciAyari(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmYaziciAyari"));
    setWindowTitle(QStringLiteral("Yazıcı Ayarı"));
    cboYazici = new QComboBox(this);
    cboYazici->setObjectName(QStringLiteral("cboYazici"));
    const QString mm = QStringLiteral(" mm"), yuzde = QStringLiteral(" %");
    txtKaymaX =
        sayiKutusu(this, "txtKaymaX", -Kalibrasyon::EnBuyukKayma, Kalibrasyon::EnBuyukKayma, mm);
    txtKaymaY =
        sayiKutusu(this, "txtKaymaY", -Kalibrasyon::EnBuyukKayma, Kalibrasyon::EnBuyukKayma, mm);
    txtOlcekX =
        sayiKutusu(this, "txtOlcekX", Kalibrasyon::EnKucukOlcek, Kalibrasyon::EnBuyukOlcek, yuzde);
    txtOlcekY =
        sayiKutusu(this, "txtOlcekY", Kalibrasyon::EnKucukOlcek, Kalibrasyon::EnBuyukOlcek, yuzde);
    lblAciklama = new QLabel(
        QStringLiteral("Ayar sayfasını bu yazıcıda basıp cetvelle ölçün.\n"
                       "Kayma X / Y: sol üstteki artının (X 20 / Y 20 mm) kâğıdın sol / üst "
                       "kenarına ölçülen uzaklığından 20 mm çıkarılır (sağa ya da aşağı "
                       "kaymada artı, sola ya da yukarı kaymada eksi).\n"
                       "Ölçek X: sol üstteki artı ile sağ üstteki artı arasında ölçülen "
                       "uzaklık, sayfada yazan uzaklığa bölünüp 100 ile çarpılır. Ölçek Y: "
                       "aynısı sol üstteki ile sol alttaki artı arasında.\n"
                       "PDF çıktılarına ayar uygulanmaz."),
        this);
    lblAciklama->setObjectName(QStringLiteral("lblAciklama"));
    lblAciklama->setWordWrap(true);
    cmdAyarSayfasi = dugmeOlustur(this, QStringLiteral("Ayar Sayfası &Yazdır"), "cmdAyarSayfasi");
    cmdSifirla = dugmeOlustur(this, QStringLiteral("&Sıfırla"), "cmdSifirla");
    cmdTamam = dugmeOlustur(this, QStringLiteral("&Tamam"), "cmdTamam");
    cmdIptal = dugmeOlustur(this, QStringLiteral("İ&ptal"), "cmdIptal");
    cmdTamam->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Ya&zıcı:"), cboYazici);
    form->addRow(QStringLiteral("Kayma &X:"), txtKaymaX);
    form->addRow(QStringLiteral("Kayma Y (&D):"), txtKaymaY);
    form->addRow(QStringLiteral("Ölçek X (&G):"), txtOlcekX);
    form->addRow(QStringLiteral("Ölçek Y (&H):"), txtOlcekY);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(cmdAyarSayfasi);
    dugmeler->addWidget(cmdSifirla);
    dugmeler->addStretch(1);
    dugmeler->addWidget(cmdTamam);
    dugmeler->addWidget(cmdIptal);
    auto* kok = new QVBoxLayout(this);
    kok->addLayout(form);
    kok->addWidget(lblAciklama);
    kok->addLayout(dugmeler);

    // The printers the system knows, and those calibrated before that it no longer lists.
    QStringList adlar = platform().printerNames();
    for (const QString& ad : YaziciAyarlari::ayarliYazicilar())
        if (!adlar.contains(ad))
            adlar << ad;
    for (const QString& ad : adlar) {
        // A stored value that cannot be read is reported and shown as none.
        Kalibrasyon k;
        korumali(QStringLiteral("frmYaziciAyari"), [&] { k = YaziciAyarlari::oku(ad); });
        ayarlar_.insert(ad, k);
        cboYazici->addItem(ad);
    }
    const int varsayilan = cboYazici->findText(platform().defaultPrinterName());
    cboYazici->setCurrentIndex(qMax(0, varsayilan));

    BAGLA(cboYazici, &QComboBox::currentIndexChanged, cboYazici_Click);
    BAGLA(cmdAyarSayfasi, &QPushButton::clicked, cmdAyarSayfasi_Click);
    BAGLA(cmdSifirla, &QPushButton::clicked, cmdSifirla_Click);
    BAGLA(cmdTamam, &QPushButton::clicked, cmdTamam_Click);
    connect(cmdIptal, &QPushButton::clicked, this, &QDialog::reject);
    goster();
}

void frmYaziciAyari::sakla() {
    if (!gosterilen_.isEmpty())
        ayarlar_[gosterilen_] = Kalibrasyon{txtKaymaX->value(), txtKaymaY->value(),
                                            txtOlcekX->value(), txtOlcekY->value()};
}

void frmYaziciAyari::goster() {
    gosterilen_ = cboYazici->currentText();
    const Kalibrasyon k = ayarlar_.value(gosterilen_);
    txtKaymaX->setValue(k.kaymaX);
    txtKaymaY->setValue(k.kaymaY);
    txtOlcekX->setValue(k.olcekX);
    txtOlcekY->setValue(k.olcekY);
    const bool var = !gosterilen_.isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{txtKaymaX, txtKaymaY, txtOlcekX, txtOlcekY,
                                                      cmdAyarSayfasi, cmdSifirla})
        w->setEnabled(var);
    if (!var)
        lblAciklama->setText(QStringLiteral("Sistemde tanımlı yazıcı yok."));
}

void frmYaziciAyari::cboYazici_Click() {
    sakla();
    goster();
}

void frmYaziciAyari::cmdAyarSayfasi_Click() {
    const QString ad = cboYazici->currentText();
    const std::unique_ptr<QPrinter> yazici =
        Yazdirma::yaziciAc(ad, QStringLiteral("Yazıcı Ayar Sayfası"));
    Yazdirma::ayarSayfasiBas(*yazici, ad);
}

void frmYaziciAyari::cmdSifirla_Click() {
    txtKaymaX->setValue(0);
    txtKaymaY->setValue(0);
    txtOlcekX->setValue(100);
    txtOlcekY->setValue(100);
}

void frmYaziciAyari::cmdTamam_Click() {
    sakla();
    for (auto it = ayarlar_.cbegin(); it != ayarlar_.cend(); ++it)
        YaziciAyarlari::yaz(it.key(), it.value());
    accept();
}
