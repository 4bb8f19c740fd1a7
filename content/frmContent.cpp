#include "content/frmContent.h"

#include "app/Genel.h"
#include "app/HataGoster.h"
#include "app/Korumali.h"
#include "components/Denetimler.h"
#include "components/MesajKutusu.h"
#include "components/Platform.h"
#include "engine/Jetonlar.h"
#include "engine/RunTimeError.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QColor kOdakRengi(192, 255, 255);
constexpr int kAnahtarRolu = Qt::UserRole + 1;

void odakRengi(QWidget* w, bool odakta) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, odakta ? kOdakRengi : QApplication::palette().color(QPalette::Base));
    w->setPalette(p);
}

int parametreSirasi(const Parametreler& parametreler, const QString& ad) {
    int i = 1;
    for (const Parametre& p : parametreler) {
        if (p.Adi() == ad)
            return i;
        ++i;
    }
    hataVer(HataNo::GecersizCagri, QStringLiteral("\"%1\" parametresi yok").arg(ad));
}

bool gezinmeTusu(int tus) {
    switch (tus) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

QString secimMetni(const QTextCursor& c) {
    // The selection with paragraph breaks as the text box's own line breaks.
    QString s = c.selectedText();
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return s;
}
} // namespace

// ---------------------------------------------------------------- text box

MetinKutusu::MetinKutusu(frmContent& editor, QWidget* parent) : QTextEdit(parent), editor_(editor) {
    setObjectName(QStringLiteral("txtEdit"));
    setAcceptRichText(false);
    setTabChangesFocus(true);
}

QString MetinKutusu::hamMetin() const {
    QString s = document()->toRawText();
    for (QChar& c : s)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
    return s;
}

bool MetinKutusu::event(QEvent* e) {
    // Alt+S is also the mnemonic of " Ek &Saha Ekle >>"; inside a token the text box takes
    // it first, so that the token goes and nothing else opens.
    if (e->type() == QEvent::ShortcutOverride) {
        const auto* tus = static_cast<QKeyEvent*>(e);
        if (tus->key() == Qt::Key_S && tus->modifiers() == Qt::AltModifier &&
            editor_.altSJetonuSiler()) {
            e->accept();
            return true;
        }
    }
    return QTextEdit::event(e);
}

void MetinKutusu::inputMethodEvent(QInputMethodEvent* e) {
    // Braces come only as whole tokens: an input method cannot type them either.
    QString metin = e->commitString();
    if (metin.contains(QLatin1Char('{')) || metin.contains(QLatin1Char('}'))) {
        metin.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
        QInputMethodEvent temiz(e->preeditString(), e->attributes());
        temiz.setCommitString(metin, e->replacementStart(), e->replacementLength());
        QTextEdit::inputMethodEvent(&temiz);
        return;
    }
    QTextEdit::inputMethodEvent(e);
}

void MetinKutusu::keyPressEvent(QKeyEvent* e) {
    if (editor_.txtEdit_KeyDown(e)) {
        e->accept();
        return;
    }
    // Braces are typed only as whole tokens, through the buttons.
    if (e->text() == QLatin1String("{") || e->text() == QLatin1String("}")) {
        e->accept();
        return;
    }
    QTextEdit::keyPressEvent(e);
}

void MetinKutusu::focusInEvent(QFocusEvent* e) {
    odakRengi(this, true);
    QTextEdit::focusInEvent(e);
}

void MetinKutusu::focusOutEvent(QFocusEvent* e) {
    odakRengi(this, false);
    QTextEdit::focusOutEvent(e);
}

// ---------------------------------------------------------------- dialog

frmContent::frmContent(Rapor& rapor, QWidget* parent) : QDialog(parent), rapor_(rapor) {
    setObjectName(QStringLiteral("frmContent"));
    setWindowTitle(QStringLiteral("Lütfen Sahanın İçeriğini Yazınız"));
    kontrolleriOlustur();
    Form_Load();
}

QIcon frmContent::dugumResmi(int no) {
    static const char* const adlar[] = {"klasor-kapali", "klasor-acik", "saha"};
    if (no == 3) {
        QIcon i(QStringLiteral(":/ikonlar/saha.svg"));
        i.addFile(QStringLiteral(":/ikonlar/saha-secili.svg"), QSize(), QIcon::Selected);
        return i;
    }
    return QIcon(
        QStringLiteral(":/ikonlar/%1.svg").arg(QLatin1String(adlar[qBound(1, no, 2) - 1])));
}

QString frmContent::dugumAnahtari(const QTreeWidgetItem* dugum) {
    return dugum ? dugum->data(0, kAnahtarRolu).toString() : QString();
}

void frmContent::kontrolleriOlustur() {
    auto dugme = [this](const QString& yazi, const char* ad) {
        return dugmeOlustur(this, yazi, ad);
    };
    const QStringList basliklar{QStringLiteral("Kullanabilecek Sahalar"),
                                QStringLiteral("Dilekçe Sahaları")};
    for (int i = 0; i < 2; ++i) {
        Label2[i] = new QLabel(basliklar[i], this);
        Label2[i]->setObjectName(QStringLiteral("Label2"));
        Label2[i]->setProperty("Index", i);
    }
    TV = new QTreeWidget(this);
    TV->setObjectName(QStringLiteral("TV"));
    TV->setHeaderHidden(true);
    TV->setMinimumSize(300, 260);
    TV->viewport()->setMouseTracking(true);
    TV->viewport()->installEventFilter(this);
    cmdEkle = dugme(QStringLiteral(" &Ekle >>"), "cmdEkle");
    cmdSil = dugme(QStringLiteral("<< &Çıkar  "), "cmdSil");
    cmdOzelSahaEkle = dugme(QStringLiteral(" Ek &Saha Ekle >>"), "cmdOzelSahaEkle");
    lstParametreler = new QListWidget(this);
    lstParametreler->setObjectName(QStringLiteral("lstParametreler"));
    lstParametreler->setMinimumWidth(240);
    lstParametreler->installEventFilter(this);
    cmdMetneEkle = dugme(QStringLiteral("&Metne Ekle"), "cmdMetneEkle");
    cmdMetindenCikar = dugme(QStringLiteral("Metinden Çıkar"), "cmdMetindenCikar");
    txtEdit = new MetinKutusu(*this, this);
    txtEdit->setMinimumHeight(160);
    TV->setAccessibleName(Label2[0]->text());
    lstParametreler->setAccessibleName(Label2[1]->text());
    txtEdit->setAccessibleName(QStringLiteral("Sahanın İçeriği"));
    lblWarn =
        new QLabel(QStringLiteral("Hazır gelen dilekçelere saha eklenemez/çıkartılamaz."), this);
    lblWarn->setObjectName(QStringLiteral("lblWarn"));
    lblWarn->setStyleSheet(QStringLiteral("color: #b00020;"));
    cmdTamam = dugme(QStringLiteral("&Tamam"), "cmdTamam");
    cmdIptal = dugme(QStringLiteral("İ&ptal"), "cmdIptal");

    auto* ortaDugmeler = new QVBoxLayout;
    ortaDugmeler->addStretch(1);
    for (QPushButton* d : {cmdEkle, cmdSil, cmdOzelSahaEkle})
        ortaDugmeler->addWidget(d);
    ortaDugmeler->addStretch(1);
    auto* metinDugmeleri = new QHBoxLayout;
    metinDugmeleri->addWidget(cmdMetneEkle);
    metinDugmeleri->addWidget(cmdMetindenCikar);
    metinDugmeleri->addStretch(1);
    auto* alt = new QHBoxLayout;
    alt->addWidget(lblWarn, 1);
    alt->addWidget(cmdTamam);
    alt->addWidget(cmdIptal);

    auto* izgara = new QGridLayout(this);
    izgara->addWidget(Label2[0], 0, 0);
    izgara->addWidget(Label2[1], 0, 2);
    izgara->addWidget(TV, 1, 0);
    izgara->addLayout(ortaDugmeler, 1, 1);
    izgara->addWidget(lstParametreler, 1, 2);
    izgara->addLayout(metinDugmeleri, 2, 0, 1, 3);
    izgara->addWidget(txtEdit, 3, 0, 1, 3);
    izgara->addLayout(alt, 4, 0, 1, 3);
    izgara->setRowStretch(1, 2);
    izgara->setRowStretch(3, 1);
    resize(760, 560);

    BAGLA(cmdEkle, &QPushButton::clicked, cmdEkle_Click);
    BAGLA(cmdSil, &QPushButton::clicked, cmdSil_Click);
    BAGLA(cmdOzelSahaEkle, &QPushButton::clicked, cmdOzelSahaEkle_Click);
    BAGLA(cmdMetneEkle, &QPushButton::clicked, cmdMetneEkle_Click);
    BAGLA(cmdMetindenCikar, &QPushButton::clicked, cmdMetindenCikar_Click);
    BAGLA(lstParametreler, &QListWidget::itemSelectionChanged, lstParametreler_Click);
    korumaliBagla(lstParametreler, &QListWidget::itemDoubleClicked, this,
                  QStringLiteral("frmContent.lstParametreler_DblClick"), [this] {
                      if (cmdMetneEkle->isEnabled())
                          cmdMetneEkle_Click();
                  });
    BAGLA(txtEdit, &QTextEdit::cursorPositionChanged, txtEdit_SelChange);
    BAGLA(txtEdit, &QTextEdit::selectionChanged, txtEdit_SelChange);
    // The add button follows the tree's current node, whether the mouse or the keyboard
    // moved it.
    korumaliBagla(TV, &QTreeWidget::currentItemChanged, this,
                  QStringLiteral("frmContent.TV_NodeClick"),
                  [this](QTreeWidgetItem* d) { TV_NodeClick(d); });
    connect(txtEdit->document(), &QTextDocument::contentsChanged, this, &frmContent::metinDegisti);
    connect(TV, &QTreeWidget::itemExpanded, this,
            [](QTreeWidgetItem* d) { d->setIcon(0, dugumResmi(2)); });
    connect(TV, &QTreeWidget::itemCollapsed, this,
            [](QTreeWidgetItem* d) { d->setIcon(0, dugumResmi(1)); });
    korumaliBagla(TV, &QTreeWidget::itemClicked, this, QStringLiteral("frmContent.TV_NodeClick"),
                  [this](QTreeWidgetItem* d) { TV_NodeClick(d); });
    korumaliBagla(cmdTamam, &QPushButton::clicked, this,
                  QStringLiteral("frmContent.cmdTamam_Click"), [this] {
                      SahayiDuzenle();
                      tamamaBasildi_ = true;
                      accept();
                  });
    korumaliBagla(cmdIptal, &QPushButton::clicked, this,
                  QStringLiteral("frmContent.cmdIptal_Click"), [this] {
                      tamamaBasildi_ = false;
                      reject();
                  });
}

void frmContent::Form_Load() {
    for (QPushButton* d : {cmdEkle, cmdSil, cmdMetneEkle, cmdMetindenCikar})
        d->setEnabled(false);
    const qint32 kod = rapor_.RaporKodu();
    // The restrictions of a ready-made template hold from the start.
    hazir_ = kod != 0 && kod <= 300;
    LoadParameters();
    ParametreleriYerlestir();
    MaxParametreUzunluguBul();
    AddFields();
    lblWarn->setVisible(hazir_);
    cmdOzelSahaEkle->setEnabled(!hazir_);
}

QString frmContent::metin() const {
    return txtEdit->hamMetin();
}

void frmContent::metniAyarla(const QString& yeni, int caret) {
    ayarlaniyor_ = true;
    txtEdit->setPlainText(yeni);
    onaylanan_ = metin();
    ayarlaniyor_ = false;
    ParametreleriBoya();
    QTextCursor c = txtEdit->textCursor();
    c.setPosition(qBound(0, caret, int(yeni.size())));
    txtEdit->setTextCursor(c);
    txtEdit->setFocus();
}

// ---------------------------------------------------------------- parameters

void frmContent::LoadParameters() {
    lstParametreler->clear();
    for (const Parametre& p : rapor_.Parametreler())
        lstParametreler->addItem(p.Adi());
    if (lstParametreler->count() > 0)
        lstParametreler->setCurrentRow(0);
}

bool frmContent::ParametreExisits(const QString& ad) const {
    const QString aranan = ad.trimmed().toUpper();
    for (const Parametre& p : rapor_.Parametreler())
        if (p.Adi().toUpper() == aranan)
            return true;
    return false;
}

bool frmContent::ParametreWithSameIDExists(int id) const {
    for (const Parametre& p : rapor_.Parametreler())
        if (p.ID() == id)
            return true;
    return false;
}

void frmContent::MaxParametreUzunluguBul() {
    for (int i = 0; i < lstParametreler->count(); ++i)
        MaxParametreUzunlugu =
            qMax<int>(MaxParametreUzunlugu, lstParametreler->item(i)->text().size());
}

void frmContent::parametreListeyeEkle(const QString& ad) {
    const QSignalBlocker sessiz(lstParametreler);
    lstParametreler->addItem(ad);
}

void frmContent::lstParametreler_Click() {
    if (hazir_)
        return;
    const bool secili =
        lstParametreler->currentRow() >= 0 && !lstParametreler->selectedItems().isEmpty();
    cmdSil->setEnabled(secili);
    cmdMetneEkle->setEnabled(secili && !ParametreIcinde);
}

void frmContent::katalogSahasiEkle(QTreeWidgetItem* dugum) {
    const QString ad = dugum->text(0);
    if (ParametreExisits(ad)) {
        Bildir(QStringLiteral("Bu saha zaten eklenmiş durumda"));
        return;
    }
    const int id = dugumAnahtari(dugum).mid(1, 5).toInt();
    rapor_.ParametreEkle(id, ad.trimmed(), ad.trimmed());
    parametreListeyeEkle(ad.trimmed());
    MaxParametreUzunluguBul();
}

void frmContent::cmdEkle_Click() {
    // Only a field node becomes a parameter, never a group heading.
    QTreeWidgetItem* d = TV->currentItem();
    if (hazir_ || !d || dugumAnahtari(d) == d->text(0))
        return;
    katalogSahasiEkle(d);
}

void frmContent::cmdOzelSahaEkle_Click() {
    GenelDurum& g = Genel();
    do
        ++g.OzelSahaID;
    while (ParametreWithSameIDExists(g.OzelSahaID));
    const QString baslik = QStringLiteral("Dilekçe Hazırlama");
    const QString ilkSoru = QStringLiteral("Sahanın Başlığını Yazınız.");
    QString cevap = platform().inputText(ilkSoru, baslik, QString());
    for (;;) {
        // Cancel, or an empty answer, ends it without adding anything.
        if (cevap.isEmpty())
            return;
        if (cevap.trimmed().isEmpty() || cevap.contains(QLatin1Char('{')) ||
            cevap.contains(QLatin1Char('}'))) {
            Bildir(
                QStringLiteral("Sahanın başlığı yalnızca boşluklardan oluşamaz ve \"{\" ya da "
                               "\"}\" işareti içeremez.\rLütfen kontrol edip tekrar deneyiniz."));
            cevap = platform().inputText(ilkSoru, baslik, cevap);
        } else if (ParametreExisits(cevap)) {
            cevap = platform().inputText(
                QStringLiteral("Aynı saha daha önce eklenmiş.Kontrol edip tekrar deneyiniz"),
                baslik, cevap);
        } else {
            break;
        }
    }
    rapor_.ParametreEkle(g.OzelSahaID, cevap.trimmed(), cevap.trimmed());
    parametreListeyeEkle(cevap.trimmed());
    MaxParametreUzunluguBul();
}

void frmContent::cmdSil_Click() {
    QListWidgetItem* satir = lstParametreler->currentItem();
    if (!satir || hazir_)
        return;
    const QString ad = satir->text();
    Rapor& r = rapor_;
    // In use: by the text being edited (not confirmed, so not written to its field), or by
    // any other field.
    bool kullaniliyor = false;
    for (const Jetonlar::Referans& ref : Jetonlar::sakla(metin()).referanslar)
        kullaniliyor = kullaniliyor || ref.adi == ad;
    for (const Sayfa& sayfa : r.Sayfalar())
        for (const Saha& saha : sayfa.Sahalar())
            if (const SahaParametreleri* sp = saha.SahaParametreleriVarsa();
                sp && &saha != r.AktifSaha())
                for (const SahaParametresi& ref : *sp)
                    kullaniliyor = kullaniliyor || ref.Adi() == ad;
    if (kullaniliyor) {
        Bildir(QStringLiteral("Bu parametre kullanılmaktadır. İlk önce kullanıldığı "
                              "sahalardan siliniz."));
        return;
    }
    // By the name the list shows: a parameter's key may differ from its name in a
    // template made elsewhere.
    r.ParametreSil(parametreSirasi(r.Parametreler(), ad));
    delete lstParametreler->takeItem(lstParametreler->row(satir));
    lstParametreler->setCurrentRow(-1);
    lstParametreler->clearSelection();
    r.Duzenle(0);
    MaxParametreUzunluguBul();
    lstParametreler_Click();
    ParametreleriBoya();
}

// ---------------------------------------------------------------- tree

void frmContent::AddFields() {
    TV->clear();
    QHash<QString, QTreeWidgetItem*> dugumler;
    QString ebeveyn[21];
    bool baslikVar = false;
    auto altina = [&](const QString& anahtar) {
        QTreeWidgetItem* ust = dugumler.value(anahtar);
        if (!ust)
            hataVer(HataNo::GecersizCagri, QStringLiteral("\"%1\" düğümü yok").arg(anahtar));
        return new QTreeWidgetItem(ust);
    };
    for (const clsDBField& alan : *Genel().DBFields) {
        QTreeWidgetItem* dugum = nullptr;
        QString anahtar;
        if (alan.SahaKodu == -1) {
            if (alan.Seviye < 0 || alan.Seviye > 20 || (baslikVar && alan.Seviye < 1))
                hataVer(HataNo::AralikDisi);
            dugum = baslikVar ? altina(ebeveyn[alan.Seviye - 1]) : new QTreeWidgetItem(TV);
            anahtar = alan.SahaAdi;
            dugum->setIcon(0, dugumResmi(1));
            ebeveyn[alan.Seviye] = alan.SahaAdi;
            baslikVar = true;
        } else {
            if (alan.Seviye < 1 || alan.Seviye > 21)
                hataVer(HataNo::AralikDisi);
            dugum = altina(ebeveyn[alan.Seviye - 1]);
            anahtar = QStringLiteral("K%1").arg(alan.SahaKodu, 5, 10, QLatin1Char('0'));
            dugum->setIcon(0, dugumResmi(3));
        }
        dugum->setText(0, alan.SahaAdi);
        dugum->setData(0, kAnahtarRolu, anahtar);
        dugumler.insert(anahtar, dugum);
    }
    if (QTreeWidgetItem* kok = dugumler.value(ebeveyn[0]))
        kok->setExpanded(true);
}

void frmContent::TV_NodeClick(QTreeWidgetItem* dugum) {
    if (hazir_ || !dugum)
        return;
    cmdEkle->setEnabled(dugumAnahtari(dugum) != dugum->text(0));
}

void frmContent::TV_DblClick() {
    if (hazir_)
        return;
    QTreeWidgetItem* dugum = TV->itemAt(QPoint(int(TVFareX), int(TVFareY)));
    QTreeWidgetItem* secili = TV->currentItem();
    if (dugum && secili && dugumAnahtari(dugum) == dugumAnahtari(secili) &&
        dugumAnahtari(dugum) != dugum->text(0))
        katalogSahasiEkle(secili);
}

bool frmContent::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == TV->viewport()) {
        if (olay->type() == QEvent::MouseMove || olay->type() == QEvent::MouseButtonPress) {
            const QPointF n = static_cast<QMouseEvent*>(olay)->position();
            TVFareX = float(n.x());
            TVFareY = float(n.y());
        } else if (olay->type() == QEvent::MouseButtonDblClick) {
            // The tree opens or closes a group by itself; a field node is added.
            TV_DblClick();
        }
    } else if (nesne == lstParametreler) {
        if (olay->type() == QEvent::FocusIn)
            odakRengi(lstParametreler, true);
        else if (olay->type() == QEvent::FocusOut)
            odakRengi(lstParametreler, false);
    }
    return QDialog::eventFilter(nesne, olay);
}

// ---------------------------------------------------------------- tokens

void frmContent::ParametreleriYerlestir() {
    const Saha& saha = *rapor_.AktifSaha();
    QList<Jetonlar::Referans> referanslar;
    if (const SahaParametreleri* sp = saha.SahaParametreleriVarsa())
        for (const SahaParametresi& r : *sp)
            referanslar.append({r.Adi(), r.Yeri()});
    QString sablon = saha.SablonMetin();
    try {
        metniAyarla(Jetonlar::geriAc(sablon, referanslar), 0);
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("ParametreleriYerlestir.SahayiDuzenle"), e);
        // The stored text with its tokens stands in, so that confirming loses nothing.
        metniAyarla(saha.Icerik(), 0);
    }
}

void frmContent::SahayiDuzenle() {
    try {
        Rapor& r = rapor_;
        const QString yazi = metin();
        const Jetonlar::Saklanan s = Jetonlar::sakla(yazi);
        // The references are built aside first: a failure leaves the field as it was.
        std::unique_ptr<SahaParametreleri> referanslar = Jetonlar::sahaParametreleri(s);
        // No references stay none: a field without tokens is not changed by a confirmation
        // that changes nothing.
        if (referanslar->Count() == 0 && !r.AktifSaha()->SahaParametreleriVarsa())
            referanslar.reset();
        r.SahayiDegistir(*r.AktifSaha(), QStringLiteral("İçerik"), [&](Saha& saha) {
            saha.setSahaParametreleri(std::move(referanslar));
            saha.setSablonMetin(s.sablonMetin);
            saha.setIcerik(yazi);
        });
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmContent.SahayiDuzenle"), e);
    }
}

void frmContent::ParametreleriBoya() {
    QTextDocument* belge = txtEdit->document();
    QTextCursor c(belge);
    c.beginEditBlock();
    QTextCharFormat siyah;
    siyah.setForeground(Qt::black);
    c.select(QTextCursor::Document);
    c.mergeCharFormat(siyah);
    QTextCharFormat kirmizi;
    kirmizi.setForeground(Qt::red);
    for (const auto& [bas, uzunluk] : Jetonlar::jetonAraliklari(metin())) {
        c.setPosition(bas);
        c.setPosition(bas + uzunluk, QTextCursor::KeepAnchor);
        c.mergeCharFormat(kirmizi);
    }
    c.endEditBlock();
    txtEdit->setTextColor(Qt::black);
}

void frmContent::cmdMetneEkle_Click() {
    QListWidgetItem* satir = lstParametreler->currentItem();
    if (!satir)
        return;
    const QTextCursor c = txtEdit->textCursor();
    const int bas = c.selectionStart(), son = c.selectionEnd();
    const QString eski = metin();
    const QString ad = satir->text();
    metniAyarla(eski.left(bas) + QLatin1Char('{') + ad + QLatin1Char('}') + eski.mid(son),
                bas + int(ad.size()) + 2);
}

void frmContent::cmdMetindenCikar_Click() {
    const int caret = txtEdit->textCursor().selectionStart();
    const QString eski = metin();
    const auto [bas, uzunluk] = Jetonlar::caretJetonu(eski, caret);
    if (uzunluk == 0) {
        metniAyarla(eski, caret);
        return;
    }
    metniAyarla(eski.left(bas) + eski.mid(bas + uzunluk), bas);
}

void frmContent::txtEdit_SelChange() {
    ParametreIcinde = false;
    const QTextCursor c = txtEdit->textCursor();
    if (!c.hasSelection()) {
        ParametreIcinde = Jetonlar::jetonIcinde(metin(), c.position(), MaxParametreUzunlugu);
        txtEdit->setTextColor(Qt::black);
    }
    cmdMetindenCikar->setEnabled(ParametreIcinde);
    const bool satirSecili =
        lstParametreler->currentRow() >= 0 && !lstParametreler->selectedItems().isEmpty();
    cmdMetneEkle->setEnabled(satirSecili && !ParametreIcinde);
}

bool frmContent::txtEdit_KeyDown(QKeyEvent* e) {
    try {
        const int tus = e->key();
        const QString yazi = metin();
        const QTextCursor c = txtEdit->textCursor();
        // Alt+S removes the token at the caret, and only there.
        if (tus == Qt::Key_S && e->modifiers() == Qt::AltModifier && altSJetonuSiler()) {
            cmdMetindenCikar_Click();
            return true;
        }
        if (!yazi.isEmpty()) {
            const QString secim = secimMetni(c);
            if (secim.contains(QLatin1Char('{')) || secim.contains(QLatin1Char('}')))
                return !gezinmeTusu(tus);
            if (tus == Qt::Key_Delete && ParametreIcinde) {
                cmdMetindenCikar_Click();
                return true;
            }
        }
        if (ParametreIcinde)
            return !gezinmeTusu(tus);
        if (!yazi.isEmpty()) {
            const int p = c.selectionStart();
            if (tus == Qt::Key_Delete && p < yazi.size() && yazi.at(p) == QLatin1Char('{'))
                return true;
            if (tus == Qt::Key_Backspace && p > 0 && yazi.at(p - 1) == QLatin1Char('}'))
                return true;
        }
        return false;
    } catch (const std::exception& ex) {
        HataGoster(QStringLiteral("frmContent.txtEdit_Keydown"), ex);
        return false;
    }
}

bool frmContent::altSJetonuSiler() const {
    return ParametreIcinde && !txtEdit->textCursor().hasSelection();
}

bool frmContent::jetonuBozar(const QString& onceki, const QString& yeni, int* konum) {
    // The one changed stretch: what the two texts do not share at their start and end.
    const qsizetype enKisa = qMin(onceki.size(), yeni.size());
    qsizetype bas = 0;
    while (bas < enKisa && onceki.at(bas) == yeni.at(bas))
        ++bas;
    qsizetype son = 0;
    while (son < enKisa - bas &&
           onceki.at(onceki.size() - 1 - son) == yeni.at(yeni.size() - 1 - son))
        ++son;
    *konum = int(bas);
    const QStringView giden = QStringView(onceki).mid(bas, onceki.size() - son - bas);
    if (giden.contains(QLatin1Char('{')) || giden.contains(QLatin1Char('}')))
        return true; // a brace went: a token was cut or removed
    // Anything typed, pasted or removed inside a token breaks it.
    for (qsizetype i = bas; i >= 1; --i) {
        const QChar c = onceki.at(i - 1);
        if (c == QLatin1Char('}'))
            return false;
        if (c == QLatin1Char('{'))
            return bas < onceki.size() && onceki.indexOf(QLatin1Char('}'), bas) >= 0;
    }
    return false;
}

void frmContent::metinDegisti() {
    if (ayarlaniyor_)
        return;
    const QString yeni = metin();
    if (yeni == onaylanan_)
        return; // only the colours changed
    int konum = 0;
    if (!jetonuBozar(onaylanan_, yeni, &konum)) {
        onaylanan_ = yeni;
        return;
    }
    // Taken back once the editing step that made it has finished.
    geriAlmaKonumu_ = konum;
    if (!geriAlinacak_) {
        geriAlinacak_ = true;
        QMetaObject::invokeMethod(this, &frmContent::geriAl, Qt::QueuedConnection);
    }
}

void frmContent::geriAl() {
    geriAlinacak_ = false;
    if (metin() != onaylanan_)
        metniAyarla(onaylanan_, geriAlmaKonumu_);
}
