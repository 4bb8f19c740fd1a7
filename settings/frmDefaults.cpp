#include "settings/frmDefaults.h"

#include "app/Genel.h"
#include "app/Korumali.h"
#include "app/Varsayilanlar.h"
#include "components/MesajKutusu.h"
#include "components/Platform.h"
#include "components/QtPlatform.h"
#include "engine/Numeric.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

frmDefaults::frmDefaults(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDefaults"));
    setWindowTitle(QStringLiteral("Seçenekler"));
    const char* const yazilar[] = {nullptr,
                                   "Yeni eklenen sahaların",
                                   "Yazı Karakteri",
                                   "Karakter Büyüklüğü",
                                   "Renk",
                                   "Çizgi ve Dörtgenlerin Çizim Tarzı",
                                   "Çizim Kalınlığı",
                                   "Birim",
                                   "Izgara Aralığı"};
    for (int i = 1; i <= 8; ++i) {
        Label[i] = new QLabel(QString::fromUtf8(yazilar[i]), this);
        Label[i]->setObjectName(QStringLiteral("Label%1").arg(i));
    }
    QFont kalin = Label[1]->font();
    kalin.setBold(true);
    Label[1]->setFont(kalin);
    auto adla = [](QWidget* w, const char* ad) { w->setObjectName(QString::fromLatin1(ad)); };
    cboFontNames = new QComboBox(this);
    adla(cboFontNames, "cboFontNames");
    txtSize = new QLineEdit(this);
    adla(txtSize, "txtSize");
    picRenk = new QPushButton(this);
    adla(picRenk, "picRenk");
    picRenk->setFixedSize(48, 22);
    picRenk->setFlat(true);
    picRenk->setAutoFillBackground(true);
    chkBold = new QCheckBox(QStringLiteral("Kalın"), this);
    adla(chkBold, "chkBold");
    chkItalic = new QCheckBox(QStringLiteral("Yana Yatık"), this);
    adla(chkItalic, "chkItalic");
    chkAltiCizili = new QCheckBox(QStringLiteral("Altı Çizili"), this);
    adla(chkAltiCizili, "chkAltiCizili");
    Frame1 = new QGroupBox(QStringLiteral("İçeriğinin Yerleşimi"), this);
    adla(Frame1, "Frame1");
    hizalar_ = new QButtonGroup(this);
    auto* hizaDuzeni = new QVBoxLayout(Frame1);
    const char* const hizaYazilari[] = {nullptr, "Sola Dayalı", "Ortada", "Sağa Dayalı",
                                        "Her İki Yana Dayalı"};
    for (int i = 1; i <= 4; ++i) {
        optAlignment[i] = new QRadioButton(QString::fromUtf8(hizaYazilari[i]), Frame1);
        optAlignment[i]->setObjectName(QStringLiteral("optAlignment"));
        optAlignment[i]->setProperty("Index", i);
        hizalar_->addButton(optAlignment[i], i);
        hizaDuzeni->addWidget(optAlignment[i]);
    }
    cboDrawStyle = new QComboBox(this);
    adla(cboDrawStyle, "cboDrawStyle");
    txtDrawWidth = new QLineEdit(this);
    adla(txtDrawWidth, "txtDrawWidth");
    cboBirim = new QComboBox(this);
    adla(cboBirim, "cboBirim");
    txtIzgara = new QLineEdit(this);
    adla(txtIzgara, "txtIzgara");
    Label[8]->setBuddy(txtIzgara);
    cmdTamam = new QPushButton(QStringLiteral("&Tamam"), this);
    adla(cmdTamam, "cmdTamam");
    cmdIptal = new QPushButton(QStringLiteral("İ&ptal"), this);
    adla(cmdIptal, "cmdIptal");
    for (QPushButton* d : {cmdTamam, cmdIptal, picRenk})
        d->setAutoDefault(false);

    auto* izgara = new QGridLayout;
    int satir = 0;
    izgara->addWidget(Label[1], satir++, 0, 1, 2);
    for (const auto& [etiket, alan] : std::initializer_list<std::pair<QLabel*, QWidget*>>{
             {Label[2], cboFontNames}, {Label[3], txtSize}, {Label[4], picRenk}}) {
        izgara->addWidget(etiket, satir, 0);
        izgara->addWidget(alan, satir++, 1, Qt::AlignLeft);
    }
    auto* stiller = new QHBoxLayout;
    for (QCheckBox* k : {chkBold, chkItalic, chkAltiCizili})
        stiller->addWidget(k);
    izgara->addLayout(stiller, satir++, 0, 1, 2);
    izgara->addWidget(Frame1, satir++, 0, 1, 2);
    for (const auto& [etiket, alan] :
         std::initializer_list<std::pair<QLabel*, QWidget*>>{{Label[5], cboDrawStyle},
                                                             {Label[6], txtDrawWidth},
                                                             {Label[7], cboBirim},
                                                             {Label[8], txtIzgara}}) {
        izgara->addWidget(etiket, satir, 0);
        izgara->addWidget(alan, satir++, 1);
    }
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(cmdTamam);
    dugmeler->addWidget(cmdIptal);
    auto* kok = new QVBoxLayout(this);
    kok->addLayout(izgara);
    kok->addLayout(dugmeler);

    BAGLA(picRenk, &QPushButton::clicked, picRenk_Click);
    korumaliBagla(cmdTamam, &QPushButton::clicked, this,
                  QStringLiteral("frmDefaults.cmdTamam_Click"), [this] {
                      // The dialog stays open when the values could not be stored.
                      if (DegerlerOK() && SaveAyarlar())
                          accept();
                  });
    connect(cmdIptal, &QPushButton::clicked, this, &QDialog::reject);
    connect(cboBirim, &QComboBox::currentIndexChanged, this,
            [this](int i) { izgaraBirimiDegisti(i + 1); });
}

void frmDefaults::izgaraBirimiDegisti(int birim) {
    // The step typed for the unit shown is kept when the unit changes, and the box shows
    // the other unit's step.
    const double yazilan = izgaraAdimiMetni(txtIzgara->text());
    if (yazilan > 0 && gosterilenBirim_ == 1)
        izgaraCm_ = yazilan;
    else if (yazilan > 0 && gosterilenBirim_ == 2)
        izgaraPiksel_ = yazilan;
    gosterilenBirim_ = birim;
    txtIzgara->setText(birim == 2 ? QString::number(izgaraPiksel_)
                                  : QLocale().toString(izgaraCm_, 'g', 6));
}

int frmDefaults::exec() {
    Form_Load();
    return QDialog::exec();
}

void frmDefaults::Form_Load() {
    LoadFontNames();
    LoadDrawStyles();
    cboBirim->clear();
    cboBirim->addItems({QStringLiteral("cm"), QStringLiteral("pixel")});
    DegerleriAta();
}

void frmDefaults::LoadFontNames() {
    cboFontNames->clear();
    cboFontNames->addItems(platform().screenFonts());
}

void frmDefaults::LoadDrawStyles() {
    cboDrawStyle->clear();
    cboDrawStyle->addItems(
        {QStringLiteral("Katı"), QStringLiteral("Çizgili"), QStringLiteral("Nokta Nokta")});
}

void frmDefaults::renkGoster(const QColor& c) {
    renk_ = c;
    picRenk->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid #808080;").arg(c.name()));
}

void frmDefaults::DegerleriAta() {
    const VarsayilanDegerler& v = Genel().Varsayilanlar;
    cboFontNames->setCurrentIndex(cboFontNames->findText(v.FontName));
    txtSize->setText(QString::number(v.FontSize));
    chkBold->setChecked(v.FontBold);
    chkItalic->setChecked(v.FontItalic);
    chkAltiCizili->setChecked(v.FontUnderline);
    // An alignment the options do not hold leaves none selected, also after an earlier
    // opening selected one.
    hizalar_->setExclusive(false);
    for (int i = 1; i <= 4; ++i)
        optAlignment[i]->setChecked(i == v.Alignment);
    hizalar_->setExclusive(true);
    renkGoster(renktenQColor(v.Renk));
    cboDrawStyle->setCurrentIndex(
        v.DrawStyle >= 0 && v.DrawStyle < cboDrawStyle->count() ? v.DrawStyle : -1);
    txtDrawWidth->setText(QString::number(v.DrawWidth));
    izgaraCm_ = v.IzgaraCm;
    izgaraPiksel_ = v.IzgaraPiksel;
    gosterilenBirim_ = -1;
    {
        const QSignalBlocker sessiz(cboBirim);
        cboBirim->setCurrentIndex(v.Unit >= 1 && v.Unit <= 2 ? v.Unit - 1 : -1);
    }
    izgaraBirimiDegisti(v.Unit == 2 ? 2 : 1);
}

void frmDefaults::picRenk_Click() {
    const std::optional<int> secilen = platform().chooseColor(
        QStringLiteral("Lütfen Sahaların Varsayılan Rengini Seçiniz."), qColordanRenk(renk_));
    if (secilen)
        renkGoster(renktenQColor(*secilen));
}

bool frmDefaults::DegerlerOK() {
    double boy = 0, kalinlik = 0;
    if (!parseDecimal(txtSize->text(), &boy) || boy < 6 || boy > 72) {
        Bildir(QStringLiteral("Karekter büyüklüğü 6 ile 72 arasında bir sayı olmalıdır.\rLütfen "
                              "kontrol edip tekrar deneyiniz"));
        txtSize->setFocus();
        return false;
    }
    if (!parseDecimal(txtDrawWidth->text(), &kalinlik) || kalinlik <= 0 || kalinlik > 5) {
        Bildir(QStringLiteral("Yazım genişliği 1 ile 5 arasında bir sayı olmalıdır.\rLütfen "
                              "kontrol edip tekrar deneyiniz"));
        txtDrawWidth->setFocus();
        return false;
    }
    if (izgaraAdimiMetni(txtIzgara->text()) <= 0) {
        Bildir(QStringLiteral("Izgara aralığı 0'dan büyük ve en çok 1000 olan bir sayı "
                              "olmalıdır.\rLütfen kontrol edip tekrar deneyiniz"));
        txtIzgara->setFocus();
        return false;
    }
    return true;
}

bool frmDefaults::SaveAyarlar() {
    // Each value goes to the store and to a copy of the record; the record takes the copy
    // only when the store has kept them all.
    AyarYazici depo;
    VarsayilanDegerler v = Genel().Varsayilanlar;
    const QString D = QStringLiteral("Defaults");
    double sayi = 0;
    depo.yaz(D, QStringLiteral("FontName"), cboFontNames->currentText());
    v.FontName = cboFontNames->currentText();
    depo.yaz(D, QStringLiteral("FontSize"), txtSize->text());
    parseDecimal(txtSize->text(), &sayi);
    v.FontSize = roundedInt16(sayi);
    auto bayrak = [&](const char* anahtar, bool deger, bool& alan) {
        depo.yaz(D, QString::fromLatin1(anahtar),
                 deger ? QStringLiteral("1") : QStringLiteral("0"));
        alan = deger;
    };
    bayrak("FontBold", chkBold->isChecked(), v.FontBold);
    bayrak("FontItalic", chkItalic->isChecked(), v.FontItalic);
    bayrak("FontUnderline", chkAltiCizili->isChecked(), v.FontUnderline);
    for (int i = 1; i <= 4; ++i)
        if (optAlignment[i]->isChecked()) {
            depo.yaz(D, QStringLiteral("Alignment"), QString::number(i));
            v.Alignment = i;
            break;
        }
    depo.yaz(D, QStringLiteral("Renk"), QString::number(qColordanRenk(renk_)));
    v.Renk = qColordanRenk(renk_);
    depo.yaz(D, QStringLiteral("DrawStyle"), QString::number(cboDrawStyle->currentIndex()));
    v.DrawStyle = qint16(cboDrawStyle->currentIndex());
    depo.yaz(D, QStringLiteral("DrawWidth"), txtDrawWidth->text());
    parseDecimal(txtDrawWidth->text(), &sayi);
    v.DrawWidth = roundedInt16(sayi);
    depo.yaz(QStringLiteral("Options"), QStringLiteral("Unit"),
             QString::number(cboBirim->currentIndex() + 1));
    v.Unit = qint16(cboBirim->currentIndex() + 1);
    izgaraBirimiDegisti(v.Unit == 2 ? 2 : 1);
    v.IzgaraCm = izgaraCm_;
    v.IzgaraPiksel = izgaraPiksel_;
    depo.yaz(QStringLiteral("Options"), QStringLiteral("IzgaraCm"), QString::number(izgaraCm_));
    depo.yaz(QStringLiteral("Options"), QStringLiteral("IzgaraPiksel"),
             QString::number(izgaraPiksel_));
    if (!depo.bitir()) {
        Bildir(
            QStringLiteral("Seçenekler kaydedilemedi: %1 dosyasına yazılamıyor.\rLütfen dosyanın "
                           "ve bulunduğu klasörün yazma izinlerini kontrol ediniz.")
                .arg(depo.dosya()));
        return false;
    }
    Genel().Varsayilanlar = v;
    return true;
}
