// The main window's commands on the active field: formatting from the tool bar and the
// pop-up menu, the frame switch, deleting, the picture, the content, and the field
// tool boxes.

#include "app/Genel.h"
#include "app/Korumali.h"
#include "canvas/frmEdit.h"
#include "components/MesajKutusu.h"
#include "components/Platform.h"
#include "content/Diyaloglar.h"
#include "content/frmContent.h"
#include "engine/Numeric.h"
#include "mainwindow/frmMain.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

template <class F> void frmMain::aktifSahada(const QString& metin, F&& islem) {
    // The step changes the field; the canvas and the tool bar follow from what the document
    // tells them.
    Rapor& r = *Genel().AktifRapor;
    if (Saha* s = r.AktifSaha())
        r.SahayiDegistir(*s, metin, std::forward<F>(islem));
}

void frmMain::bicimKomutlariniBagla() {
    BAGLA(cboFontNames, &QComboBox::activated, cboFontNames_Click);
    // The font size box also "activates" an entry when a typed text matches one and the
    // box loses the focus or gets Enter; only a choice from the list applies a size.
    korumaliBagla(cboFontSize, &QComboBox::activated, this,
                  QStringLiteral("frmMain.cboFontSize_Click"), [this] {
                      if (boyutListedenSecildi_)
                          cboFontSize_Click();
                  });
    cboFontSize->view()->installEventFilter(this);
    cboFontSize->view()->viewport()->installEventFilter(this);
    BAGLA(cboDrawStyle, &QComboBox::activated, cboDrawStyle_Click);
    BAGLA(cboDrawWidth, &QComboBox::activated, cboDrawWidth_Click);
    BAGLA(cmdColor, &QToolButton::clicked, cmdColor_Click);
    BAGLA(chkBorder, &QToolButton::toggled, chkBorder_Click);
    BAGLA(mnuBold, &QAction::triggered, mnuBold_Click);
    BAGLA(mnuItalic, &QAction::triggered, mnuItalic_Click);
    BAGLA(mnuUnderline, &QAction::triggered, mnuUnderline_Click);
    BAGLA(cmdDelete, &QToolButton::clicked, cmdDelete_Click);
    BAGLA(mnuPicName, &QAction::triggered, mnuPicName_Click);
    BAGLA(mnuEdit, &QAction::triggered, mnuEdit_Click);
    // A size typed into the box applies nothing: only choosing an entry of the list does.
    cboFontSize->setInsertPolicy(QComboBox::NoInsert);
    cboFontSize->setCompleter(nullptr);
    // A style box changes the field when it is toggled (a click completed over it, or Space),
    // so that box and field never part.
    for (QToolButton* kutu : {chkBold, chkItalic, chkUnderline})
        korumaliBagla(kutu, &QToolButton::clicked, this,
                      QStringLiteral("frmMain.") + kutu->objectName() + QStringLiteral("_Click"),
                      [this, kutu](bool isaretli) { yaziBicimiKutusu(kutu, isaretli); });
    for (int i = 1; i <= 4; ++i) {
        chkSahalar[i]->installEventFilter(this);
        korumaliBagla(chkSahalar[i], &QToolButton::clicked, this,
                      QStringLiteral("frmMain.chkSahalar_MouseUp"), [this, i] {
                          if (sahaDugmesiFareyle_)
                              sahaDugmesiBirakildi(i);
                          sahaDugmesiFareyle_ = false;
                      });
    }
}

bool frmMain::boyutListesiOlayi(QObject* nesne, QEvent* olay) {
    // What chooses an entry of the font size list: a click or Enter in its open list, the
    // arrow keys or the wheel on the box. The choice is made while the event is handled.
    const QEvent::Type tur = olay->type();
    bool secim = false;
    if (nesne == cboFontSize->view()->viewport())
        secim = tur == QEvent::MouseButtonRelease;
    else if (nesne == cboFontSize->view() && tur == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(olay)->key();
        secim = tus == Qt::Key_Return || tus == Qt::Key_Enter;
    } else if (nesne == cboFontSize) {
        if (tur == QEvent::Wheel)
            secim = true;
        else if (tur == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent*>(olay)->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                secim = true;
                break;
            default:
                break;
            }
        }
    }
    if (secim) {
        boyutListedenSecildi_ = true;
        QTimer::singleShot(0, this, [this] { boyutListedenSecildi_ = false; });
    }
    return false;
}

bool frmMain::bicimOlayi(QObject* nesne, QEvent* olay) {
    boyutListesiOlayi(nesne, olay);
    const QEvent::Type tur = olay->type();
    for (int i = 1; i <= 4; ++i) {
        if (nesne != chkSahalar[i])
            continue;
        // Only a left release over the box (which clicks it) groups the boxes; any other
        // press, release or key leaves nothing behind for a later click.
        if (tur == QEvent::MouseButtonRelease) {
            const auto* fare = static_cast<QMouseEvent*>(olay);
            sahaDugmesiFareyle_ = fare->button() == Qt::LeftButton &&
                                  chkSahalar[i]->rect().contains(fare->position().toPoint());
        } else if (tur == QEvent::MouseButtonPress || tur == QEvent::MouseButtonDblClick ||
                   tur == QEvent::KeyPress) {
            sahaDugmesiFareyle_ = false;
        }
    }
    return false;
}

void frmMain::hizala(qint32 deger) {
    // Showing a text field selects its option, which runs this with the field's own value:
    // that changes nothing, so nothing is recorded or redrawn.
    static const char* const adlar[] = {"", "Sola Dayalı", "Ortada", "Sağa Dayalı",
                                        "Her İki Yana Dayalı"};
    secilenlerde(QString::fromUtf8(adlar[qBound(0, deger, 4)]), {SahaTipleri::Metin},
                 [deger](Saha& s) { s.setAlignment(deger); });
}

void frmMain::cboFontNames_Click() {
    if (Guncelleniyor)
        return;
    const QString ad = cboFontNames->currentText();
    secilenlerde(QStringLiteral("Yazı Karakteri"), {SahaTipleri::Metin},
                 [&ad](Saha& s) { s.setFontName(ad); });
}

void frmMain::cboFontSize_Click() {
    double boy = 0;
    if (!parseDecimal(cboFontSize->currentText(), &boy) || boy < 6 || boy > 72) {
        Bildir(QStringLiteral("Yazı karakterinin büyülüğü 6 ile 72 arasında olmalıdır.\rLütfen "
                              "kontrol edip tekrar deneyiniz."));
        cboFontSize->setFocus();
        return;
    }
    secilenlerde(QStringLiteral("Karakter Büyüklüğü"), {SahaTipleri::Metin},
                 [boy](Saha& s) { s.setFontSize(roundedInt16(boy)); });
}

void frmMain::cboDrawStyle_Click() {
    if (Guncelleniyor)
        return;
    const int tarz = cboDrawStyle->currentIndex();
    secilenlerde(QStringLiteral("Çizim Tarzı"), {SahaTipleri::Dortgen, SahaTipleri::Cizgi},
                 [tarz](Saha& s) { s.setFontSize(tarz); });
}

void frmMain::cboDrawWidth_Click() {
    if (Guncelleniyor)
        return;
    const int genislik = cboDrawWidth->currentText().toInt();
    secilenlerde(QStringLiteral("Çizim Kalınlığı"), {SahaTipleri::Dortgen, SahaTipleri::Cizgi},
                 [genislik](Saha& s) { s.setDrawWidth(genislik); });
}

void frmMain::cmdColor_Click() {
    Saha* s = Genel().AktifRapor->AktifSaha();
    if (!s)
        return;
    const std::optional<int> renk = platform().chooseColor(QStringLiteral("Renk"), s->Renk());
    if (!renk)
        return; // cancelled: the field keeps its colour
    secilenlerde(QStringLiteral("Renk"),
                 {SahaTipleri::Metin, SahaTipleri::Dortgen, SahaTipleri::Cizgi},
                 [&renk](Saha& saha) { saha.setRenk(*renk); });
}

void frmMain::chkBorder_Click() {
    tuval_->SahalarinEtrafinaCerceveCiz(!chkBorder->isChecked());
}

void frmMain::yaziBicimiKutusu(QToolButton* kutu, bool yeni) {
    secilenlerde(kutu->toolTip(), {SahaTipleri::Metin}, [kutu, yeni, this](Saha& s) {
        if (kutu == chkBold)
            s.setFontBold(yeni);
        else if (kutu == chkItalic)
            s.setFontItalic(yeni);
        else
            s.setFontUnderline(yeni);
    });
}

void frmMain::mnuBold_Click() {
    const Saha* a = Genel().AktifRapor->AktifSaha();
    const bool yeni = a && !a->FontBold();
    secilenlerde(QStringLiteral("Kalın"), {SahaTipleri::Metin},
                 [yeni](Saha& s) { s.setFontBold(yeni); });
}

void frmMain::mnuItalic_Click() {
    const Saha* a = Genel().AktifRapor->AktifSaha();
    const bool yeni = a && !a->FontItalic();
    secilenlerde(QStringLiteral("Yatık"), {SahaTipleri::Metin},
                 [yeni](Saha& s) { s.setFontItalic(yeni); });
}

void frmMain::mnuUnderline_Click() {
    const Saha* a = Genel().AktifRapor->AktifSaha();
    const bool yeni = a && !a->FontUnderline();
    secilenlerde(QStringLiteral("Altı Çizili"), {SahaTipleri::Metin},
                 [yeni](Saha& s) { s.setFontUnderline(yeni); });
}

void frmMain::cmdDelete_Click() {
    // The step takes the selected fields out; nothing is selected afterwards. The tool bar
    // and the page follow.
    Rapor& r = *Genel().AktifRapor;
    const QList<Saha*> secim = r.Secim();
    if (!secim.isEmpty())
        r.SahalariSil(secim);
}

void frmMain::mnuPicName_Click() {
    Saha* s = Genel().AktifRapor->AktifSaha();
    if (!s)
        return;
    const QString yol = ResimSec(s->ResimAdi(), this);
    Genel().AktifRapor->ResmiDegistir(*s, yol);
}

void frmMain::mnuEdit_Click() {
    Rapor& r = *Genel().AktifRapor;
    if (!r.AktifSaha())
        return;
    // What the editor does (parameters added or removed, the text) is one step on OK, and
    // nothing on Cancel.
    BirlesikAdim adim(r, QStringLiteral("İçerik"));
    frmContent editor(*Genel().AktifRapor, this);
    if (editor.exec() != QDialog::Accepted)
        adim.vazgec();
}

void frmMain::sahaDugmesiBirakildi(int i) {
    if (!chkSahalar[i]->isChecked())
        chkSahalar[i]->setChecked(true);
    for (int k = 1; k <= 4; ++k)
        if (k != i)
            chkSahalar[k]->setChecked(false);
}
