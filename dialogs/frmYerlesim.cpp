#include "dialogs/frmYerlesim.h"

#include "app/Genel.h"
#include "app/Korumali.h"
#include "canvas/Birimler.h"
#include "components/Denetimler.h"
#include "components/MesajKutusu.h"
#include "components/ulvCurrencyEdit.h"
#include "engine/Numeric.h"
#include "engine/RunTimeError.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmYerlesim::frmYerlesim(Rapor& rapor, QWidget* parent) : QDialog(parent), rapor_(rapor) {
    setObjectName(QStringLiteral("frmYerlesim"));
    setWindowTitle(QStringLiteral("Sahaların Yerleşimi"));
    const char* const yazilar[] = {
        nullptr, "Aktif Sayfanın Sahaları", "Sol", "Üst", "Genişlik", "Yükseklik", "(pixel)",
        "(cm)"};
    for (int i = 1; i <= 7; ++i) {
        Label[i] = new QLabel(QString::fromUtf8(yazilar[i]), this);
        Label[i]->setObjectName(QStringLiteral("Label%1").arg(i));
    }
    lstSahalar = new QTreeWidget(this);
    lstSahalar->setObjectName(QStringLiteral("lstSahalar"));
    lstSahalar->setColumnCount(1);
    lstSahalar->setHeaderLabels({QStringLiteral("Adı")});
    lstSahalar->setRootIsDecorated(false);
    lstSahalar->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstSahalar->setMinimumSize(200, 240);
    auto* izgara = new QGridLayout;
    izgara->addWidget(Label[6], 0, 1);
    izgara->addWidget(Label[7], 0, 2);
    for (int i = 0; i < 4; ++i) {
        oceProp[i] = new ulvCurrencyEdit(this);
        oceProp[i]->setObjectName(QStringLiteral("oceProp"));
        oceProp[i]->setProperty("Index", i);
        oceProp[i]->setAccessibleName(Label[i + 2]->text());
        lblProp[i] = new QLabel(this);
        lblProp[i]->setObjectName(QStringLiteral("lblProp"));
        lblProp[i]->setProperty("Index", i);
        lblProp[i]->setMinimumWidth(60);
        izgara->addWidget(Label[i + 2], i + 1, 0);
        izgara->addWidget(oceProp[i], i + 1, 1);
        izgara->addWidget(lblProp[i], i + 1, 2);
        korumaliBagla(oceProp[i], &ulvCurrencyEdit::ValueChanged, this,
                      QStringLiteral("frmYerlesim.oceProp_Change"),
                      [this, i] { oceProp_Change(i); });
    }
    cboOzellik = new QComboBox(this);
    cboOzellik->setObjectName(QStringLiteral("cboOzellik"));
    oceToplu = new ulvCurrencyEdit(this);
    oceToplu->setObjectName(QStringLiteral("oceToplu"));
    oceToplu->setAccessibleName(QStringLiteral("Seçili Sahalara Uygulanacak Değer"));
    lblToplu = new QLabel(this);
    lblToplu->setObjectName(QStringLiteral("lblToplu"));
    izgara->addWidget(cboOzellik, 5, 0);
    izgara->addWidget(oceToplu, 5, 1);
    izgara->addWidget(lblToplu, 5, 2);
    auto dugme = [this](const QString& yazi, const char* ad) {
        return dugmeOlustur(this, yazi, ad);
    };
    cmdAta = dugme(QStringLiteral("Seçili Sahalara Uygula"), "cmdAta");
    cmdApply = dugme(QStringLiteral("&Uygula"), "cmdApply");
    Command2 = dugme(QStringLiteral("&Tamam"), "Command2");
    izgara->addWidget(cmdAta, 6, 0, 1, 3);
    auto* sag = new QVBoxLayout;
    sag->addLayout(izgara);
    sag->addStretch(1);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(cmdApply);
    alt->addWidget(Command2);
    sag->addLayout(alt);
    auto* kok = new QGridLayout(this);
    kok->addWidget(Label[1], 0, 0);
    kok->addWidget(lstSahalar, 1, 0);
    kok->addLayout(sag, 1, 1);

    BAGLA(lstSahalar, &QTreeWidget::itemSelectionChanged, lstSahalar_ItemClick);
    BAGLA(oceToplu, &ulvCurrencyEdit::ValueChanged, oceToplu_Change);
    BAGLA(cmdAta, &QPushButton::clicked, cmdAta_Click);
    BAGLA(cmdApply, &QPushButton::clicked, cmdApply_Click);
    BAGLA(Command2, &QPushButton::clicked, Command2_Click);
}

int frmYerlesim::exec() {
    // Every opening shows the active page as it is now, nothing of an earlier opening.
    for (int i = 0; i < 4; ++i) {
        oceProp[i]->Temizle();
        lblProp[i]->clear();
    }
    oceToplu->Temizle();
    lblToplu->clear();
    LoadcboOzellik();
    SahalariListeyeYukle();
    return QDialog::exec();
}

void frmYerlesim::LoadcboOzellik() {
    cboOzellik->clear();
    cboOzellik->addItems({QStringLiteral("Sol"), QStringLiteral("Üst"), QStringLiteral("Gen"),
                          QStringLiteral("Yük")});
    cboOzellik->setCurrentIndex(0);
}

void frmYerlesim::SahalariListeyeYukle() {
    {
        const QSignalBlocker sessiz(lstSahalar);
        lstSahalar->clear();
        if (const Sayfa* sayfa = rapor_.AktifSayfa())
            for (const Saha& s : sayfa->Sahalar()) {
                if (s.SahaTipi() == SahaTipleri::Cizgi)
                    continue;
                auto* oge = new QTreeWidgetItem(lstSahalar, {s.SahaAdi()});
                oge->setForeground(0, s.SahaTipi() == SahaTipleri::Resim   ? QColor(255, 0, 0)
                                      : s.SahaTipi() == SahaTipleri::Metin ? QColor(0, 0, 255)
                                                                           : QColor(0, 0, 0));
            }
    }
    lstSahalar_ItemClick();
}

void frmYerlesim::EnableOces(bool f) {
    const QColor renk = QApplication::palette().color(f ? QPalette::Base : QPalette::Button);
    for (ulvCurrencyEdit* e : oceProp) {
        e->setEnabled(f);
        e->setBackColor(renk);
    }
}

void frmYerlesim::EnableOthers(bool f) {
    const QColor renk = QApplication::palette().color(f ? QPalette::Base : QPalette::Button);
    cboOzellik->setEnabled(f);
    QPalette p = cboOzellik->palette();
    p.setColor(QPalette::Base, renk);
    cboOzellik->setPalette(p);
    oceToplu->setEnabled(f);
    oceToplu->setBackColor(renk);
    cmdAta->setEnabled(f);
}

void frmYerlesim::lstSahalar_ItemClick() {
    const QList<QTreeWidgetItem*> secili = lstSahalar->selectedItems();
    if (secili.isEmpty()) {
        EnableOces(false);
        EnableOthers(false);
    } else if (secili.size() >= 2) {
        EnableOces(false);
        EnableOthers(true);
    } else {
        EnableOces(true);
        EnableOthers(true);
        SahaDegerleriniAta(secili.first()->text(0));
    }
}

void frmYerlesim::SahaDegerleriniAta(const QString& ad) {
    yukleniyor_ = true;
    const Saha& s = rapor_.AktifSayfa()->Sahalar().Item(ad);
    oceProp[0]->setValue(s.X1());
    oceProp[1]->setValue(s.Y1());
    oceProp[2]->setValue(s.X2() - s.X1() + 1);
    oceProp[3]->setValue(s.Y2() - s.Y1() + 1);
    yukleniyor_ = false;
}

QString frmYerlesim::cmMetni(int ozellik, double piksel) {
    const bool yatay = ozellik == 0 || ozellik == 2;
    return Birimler::cmMetni(yatay ? Birimler::pikseldenCmX(piksel)
                                   : Birimler::pikseldenCmY(piksel));
}

void frmYerlesim::degerYaz(Saha& s, int ozellik, double v) {
    static const char* const adlar[] = {"Sol", "Üst", "Genişlik", "Yükseklik"};
    try {
        rapor_.SahayiDegistir(
            s, QStringLiteral("Yerleşim: ") + QString::fromUtf8(adlar[ozellik]),
            [ozellik, v](Saha& saha) {
                // Both results are computed before either is written.
                switch (ozellik) {
                case 0: {
                    const qint16 x2 = roundedInt16(saha.X2() - (saha.X1() - v)),
                                 x1 = roundedInt16(v);
                    saha.setX2(x2);
                    saha.setX1(x1);
                    break;
                }
                case 1: {
                    const qint16 y2 = roundedInt16(saha.Y2() - (saha.Y1() - v)),
                                 y1 = roundedInt16(v);
                    saha.setY2(y2);
                    saha.setY1(y1);
                    break;
                }
                case 2:
                    saha.setX2(roundedInt16(v + saha.X1() - 1));
                    break;
                default:
                    saha.setY2(roundedInt16(v + saha.Y1() - 1));
                    break;
                }
            },
            KomutKimligi::Yerlesim, ozellik);
    } catch (const RunTimeError&) {
        Bildir(QStringLiteral("Girilen değer sahayı sayfa koordinatlarının dışına taşırıyor "
                              "(-32768 ile 32767 arası).\rSaha değiştirilmedi."));
    }
}

void frmYerlesim::oceProp_Change(int i) {
    lblProp[i]->setText(cmMetni(i, oceProp[i]->Value()));
    if (yukleniyor_)
        return;
    const QList<QTreeWidgetItem*> secili = lstSahalar->selectedItems();
    if (secili.size() != 1)
        return;
    degerYaz(rapor_.AktifSayfa()->Sahalar().Item(secili.first()->text(0)), i, oceProp[i]->Value());
}

void frmYerlesim::oceToplu_Change() {
    const int ozellik = cboOzellik->currentIndex();
    if (ozellik < 0)
        return;
    lblToplu->setText(cmMetni(ozellik, oceToplu->Value()));
}

void frmYerlesim::cmdAta_Click() {
    const int ozellik = cboOzellik->currentIndex();
    if (ozellik < 0)
        return;
    Rapor& r = rapor_;
    Sahalar& sahalar = r.AktifSayfa()->Sahalar();
    // Applied to all selected fields as one step.
    BirlesikAdim adim(r, QStringLiteral("Seçili Sahalara Uygula"));
    for (int i = 0; i < lstSahalar->topLevelItemCount(); ++i) {
        QTreeWidgetItem* oge = lstSahalar->topLevelItem(i);
        if (oge->isSelected())
            degerYaz(sahalar.Item(oge->text(0)), ozellik, oceToplu->Value());
    }
}

void frmYerlesim::cmdApply_Click() {
    emit sayfaCizilmeli();
}

void frmYerlesim::Command2_Click() {
    accept();
}
