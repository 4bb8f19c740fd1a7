#include "content/frmContent.h"

#include "app/Genel.h"
#include "app/HataGoster.h"
#include "components/Denetimler.h"
#include "components/MesajKutusu.h"
#include "components/Platform.h"
#include "content/Jetonlar.h"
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

frmContent::frmContent(QWidget* parent) : QDialog(parent) {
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

    connect(cmdEkle, &QPushButton::clicked, this, &frmContent::cmdEkle_Click);
    connect(cmdSil, &QPushButton::clicked, this, &frmContent::cmdSil_Click);
    connect(cmdOzelSahaEkle, &QPushButton::clicked, this, &frmContent::cmdOzelSahaEkle_Click);
    connect(cmdMetneEkle, &QPushButton::clicked, this, &frmContent::cmdMetneEkle_Click);
    connect(cmdMetindenCikar, &QPushButton::clicked, this, &frmContent::cmdMetindenCikar_Click);
    connect(lstParametreler, &QListWidget::itemSelectionChanged, this,
            &frmContent::lstParametreler_Click);
    connect(lstParametreler, &QListWidget::itemDoubleClicked, this, [this] {
        if (cmdMetneEkle->isEnabled())
            cmdMetneEkle_Click();
    });
    connect(txtEdit, &QTextEdit::cursorPositionChanged, this, &frmContent::txtEdit_SelChange);
    connect(txtEdit, &QTextEdit::selectionChanged, this, &frmContent::txtEdit_SelChange);
    connect(TV, &QTreeWidget::itemExpanded, this,
            [](QTreeWidgetItem* d) { d->setIcon(0, dugumResmi(2)); });
    connect(TV, &QTreeWidget::itemCollapsed, this,
            [](QTreeWidgetItem* d) { d->setIcon(0, dugumResmi(1)); });
    connect(TV, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* d) { TV_NodeClick(d); });
    connect(cmdTamam, &QPushButton::clicked, this, [this] {
        SahayiDuzenle();
        tamamaBasildi_ = true;
        accept();
    });
    connect(cmdIptal, &QPushButton::clicked, this, [this] {
        tamamaBasildi_ = false;
        reject();
    });
}

void frmContent::Form_Load() {
    for (QPushButton* d : {cmdEkle, cmdSil, cmdMetneEkle, cmdMetindenCikar})
        d->setEnabled(false);
    const qint32 kod = Genel().AktifRapor->RaporKodu();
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
    return txtEdit->toPlainText();
}

void frmContent::metniAyarla(const QString& yeni, int caret) {
    txtEdit->setPlainText(yeni);
    ParametreleriBoya();
    QTextCursor c = txtEdit->textCursor();
    c.setPosition(qBound(0, caret, int(yeni.size())));
    txtEdit->setTextCursor(c);
    txtEdit->setFocus();
}

// ---------------------------------------------------------------- parameters

void frmContent::LoadParameters() {
    lstParametreler->clear();
    for (const Parametre& p : Genel().AktifRapor->Parametreler())
        lstParametreler->addItem(p.Adi());
    if (lstParametreler->count() > 0)
        lstParametreler->setCurrentRow(0);
}

bool frmContent::ParametreExisits(const QString& ad) const {
    const QString aranan = ad.trimmed().toUpper();
    for (const Parametre& p : Genel().AktifRapor->Parametreler())
        if (p.Adi().toUpper() == aranan)
            return true;
    return false;
}

bool frmContent::ParametreWithSameIDExists(int id) const {
    for (const Parametre& p : Genel().AktifRapor->Parametreler())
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
    Genel().AktifRapor->Parametreler().Add(id, ad.trimmed(), QString(), ad.trimmed());
    parametreListeyeEkle(ad.trimmed());
    MaxParametreUzunluguBul();
}

void frmContent::cmdEkle_Click() {
    if (QTreeWidgetItem* d = TV->currentItem())
        katalogSahasiEkle(d);
}

void frmContent::cmdOzelSahaEkle_Click() {
    GenelDurum& g = Genel();
    do
        ++g.OzelSahaID;
    while (ParametreWithSameIDExists(g.OzelSahaID));
    const QString baslik = QStringLiteral("Dilekçe Hazırlama");
    QString cevap =
        platform().inputText(QStringLiteral("Sahanın Başlığını Yazınız."), baslik, QString());
    while (cevap.isEmpty() || ParametreExisits(cevap))
        cevap = platform().inputText(
            QStringLiteral("Aynı saha daha önce eklenmiş.Kontrol edip tekrar deneyiniz"), baslik,
            cevap);
    g.AktifRapor->Parametreler().Add(g.OzelSahaID, cevap.trimmed(), QString(), cevap.trimmed());
    parametreListeyeEkle(cevap.trimmed());
    MaxParametreUzunluguBul();
}

void frmContent::cmdSil_Click() {
    QListWidgetItem* satir = lstParametreler->currentItem();
    if (!satir || hazir_)
        return;
    const QString ad = satir->text();
    SahayiDuzenle();
    Rapor& r = *Genel().AktifRapor;
    for (const Sayfa& sayfa : r.Sayfalar())
        for (const Saha& saha : sayfa.Sahalar())
            if (const SahaParametreleri* sp = saha.SahaParametreleriVarsa())
                for (const SahaParametresi& ref : *sp)
                    if (ref.Adi() == ad) {
                        Bildir(
                            QStringLiteral("Bu parametre kullanılmaktadır. İlk önce kullanıldığı "
                                           "sahalardan siliniz."));
                        return;
                    }
    r.Parametreler().Remove(ad);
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
    const Saha& saha = *Genel().AktifRapor->AktifSaha();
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
        Saha& saha = *Genel().AktifRapor->AktifSaha();
        const QString yazi = metin();
        const Jetonlar::Saklanan s = Jetonlar::sakla(yazi);
        // The references are built aside first: a failure leaves the field as it was.
        saha.setSahaParametreleri(Jetonlar::sahaParametreleri(s));
        saha.setSablonMetin(s.sablonMetin);
        saha.setIcerik(yazi);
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
        if (tus == Qt::Key_S && e->modifiers() == Qt::AltModifier && ParametreIcinde &&
            !c.hasSelection()) {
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
