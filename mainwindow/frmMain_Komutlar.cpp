// The main window's commands on the active field: formatting from the tool bar and the
// pop-up menu, the frame switch, deleting, the picture, the content, and the field
// tool boxes.

#include "app/Genel.h"
#include "canvas/frmEdit.h"
#include "components/MesajKutusu.h"
#include "components/Platform.h"
#include "content/Diyaloglar.h"
#include "content/frmContent.h"
#include "engine/Numeric.h"
#include "mainwindow/frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

template <class F> void frmMain::aktifSahada(F&& islem, bool degistir) {
    GenelDurum& g = Genel();
    Saha* s = g.AktifRapor->AktifSaha();
    if (!s)
        return;
    islem(*s);
    tuval_->SayfaCiz(false, false);
    if (degistir)
        g.Degisti = true;
}

void frmMain::bicimKomutlariniBagla() {
    connect(cboFontNames, &QComboBox::activated, this, &frmMain::cboFontNames_Click);
    connect(cboFontSize, &QComboBox::activated, this, &frmMain::cboFontSize_Click);
    connect(cboDrawStyle, &QComboBox::activated, this, &frmMain::cboDrawStyle_Click);
    connect(cboDrawWidth, &QComboBox::activated, this, &frmMain::cboDrawWidth_Click);
    connect(cmdColor, &QToolButton::clicked, this, &frmMain::cmdColor_Click);
    connect(chkBorder, &QToolButton::toggled, this, &frmMain::chkBorder_Click);
    connect(mnuBold, &QAction::triggered, this, &frmMain::mnuBold_Click);
    connect(mnuItalic, &QAction::triggered, this, &frmMain::mnuItalic_Click);
    connect(mnuUnderline, &QAction::triggered, this, &frmMain::mnuUnderline_Click);
    connect(cmdDelete, &QToolButton::clicked, this, &frmMain::cmdDelete_Click);
    connect(mnuPicName, &QAction::triggered, this, &frmMain::mnuPicName_Click);
    connect(mnuEdit, &QAction::triggered, this, &frmMain::mnuEdit_Click);
    cboFontSize->setInsertPolicy(QComboBox::NoInsert);
    for (QToolButton* kutu : {chkBold, chkItalic, chkUnderline})
        kutu->installEventFilter(this);
    for (int i = 1; i <= 4; ++i) {
        chkSahalar[i]->installEventFilter(this);
        connect(chkSahalar[i], &QToolButton::clicked, this, [this, i] {
            if (sahaDugmesiFareyle_)
                sahaDugmesiBirakildi(i);
            sahaDugmesiFareyle_ = false;
        });
    }
}

bool frmMain::bicimOlayi(QObject* nesne, QEvent* olay) {
    if (olay->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(olay)->button() == Qt::LeftButton) {
        for (QToolButton* kutu : {chkBold, chkItalic, chkUnderline})
            if (nesne == kutu && kutu->isEnabled())
                yaziBicimiKutusu(kutu);
    }
    if (olay->type() == QEvent::MouseButtonRelease) {
        for (int i = 1; i <= 4; ++i)
            if (nesne == chkSahalar[i])
                sahaDugmesiFareyle_ = true;
    }
    return false;
}

void frmMain::cboFontNames_Click() {
    if (Guncelleniyor)
        return;
    const QString ad = cboFontNames->currentText();
    aktifSahada([&ad](Saha& s) { s.setFontName(ad); }, true);
}

void frmMain::cboFontSize_Click() {
    double boy = 0;
    if (!parseDecimal(cboFontSize->currentText(), &boy) || boy < 6 || boy > 72) {
        Bildir(QStringLiteral("Yazı karakterinin büyülüğü 6 ile 72 arasında olmalıdır.\rLütfen "
                              "kontrol edip tekrar deneyiniz."));
        cboFontSize->setFocus();
        return;
    }
    aktifSahada([boy](Saha& s) { s.setFontSize(roundedInt16(boy)); }, true);
}

void frmMain::cboDrawStyle_Click() {
    if (Guncelleniyor)
        return;
    const int tarz = cboDrawStyle->currentIndex();
    // The draw style only changes the look: the document is not marked modified.
    aktifSahada([tarz](Saha& s) { s.setFontSize(tarz); }, false);
}

void frmMain::cboDrawWidth_Click() {
    if (Guncelleniyor)
        return;
    const int genislik = cboDrawWidth->currentText().toInt();
    aktifSahada([genislik](Saha& s) { s.setDrawWidth(genislik); }, true);
}

void frmMain::cmdColor_Click() {
    Saha* s = Genel().AktifRapor->AktifSaha();
    if (!s)
        return;
    const std::optional<int> renk = platform().chooseColor(QStringLiteral("Renk"), s->Renk());
    if (!renk)
        return; // cancelled: the field keeps its colour
    aktifSahada([&renk](Saha& saha) { saha.setRenk(*renk); }, true);
}

void frmMain::chkBorder_Click() {
    tuval_->SahalarinEtrafinaCerceveCiz(!chkBorder->isChecked());
}

void frmMain::yaziBicimiKutusu(QToolButton* kutu) {
    // The box has not changed yet: an unticked box makes the style true.
    const bool yeni = !kutu->isChecked();
    aktifSahada(
        [kutu, yeni, this](Saha& s) {
            if (kutu == chkBold)
                s.setFontBold(yeni);
            else if (kutu == chkItalic)
                s.setFontItalic(yeni);
            else
                s.setFontUnderline(yeni);
        },
        true);
}

void frmMain::mnuBold_Click() {
    aktifSahada([](Saha& s) { s.setFontBold(!s.FontBold()); }, true);
}

void frmMain::mnuItalic_Click() {
    aktifSahada([](Saha& s) { s.setFontItalic(!s.FontItalic()); }, true);
}

void frmMain::mnuUnderline_Click() {
    aktifSahada([](Saha& s) { s.setFontUnderline(!s.FontUnderline()); }, true);
}

void frmMain::cmdDelete_Click() {
    GenelDurum& g = Genel();
    Saha* s = g.AktifRapor->AktifSaha();
    Sayfa* sayfa = g.AktifRapor->AktifSayfa();
    if (!s || !sayfa)
        return;
    sayfa->Sahalar().Remove(s->SahaAdi());
    if (sayfa->Sahalar().Count() >= 1) {
        tuval_->SahaDegisti(&sayfa->Sahalar().Item(1));
    } else {
        g.AktifRapor->setAktifSaha(nullptr);
        EnableControls(false, 4);
        lblInfo->clear();
    }
    tuval_->SayfaCiz(false, false);
}

void frmMain::mnuPicName_Click() {
    Saha* s = Genel().AktifRapor->AktifSaha();
    if (!s)
        return;
    const QString yol = ResimSec(s->ResimAdi());
    aktifSahada([&yol](Saha& saha) { saha.setResimAdi(yol); }, true);
}

void frmMain::mnuEdit_Click() {
    if (!Genel().AktifRapor->AktifSaha())
        return;
    {
        frmContent editor(this);
        editor.exec();
    }
    tuval_->SayfaCiz(false, false);
}

void frmMain::sahaDugmesiBirakildi(int i) {
    if (!chkSahalar[i]->isChecked())
        chkSahalar[i]->setChecked(true);
    for (int k = 1; k <= 4; ++k)
        if (k != i)
            chkSahalar[k]->setChecked(false);
}
