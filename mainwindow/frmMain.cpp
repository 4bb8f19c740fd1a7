#include "mainwindow/frmMain.h"

#include "app/Genel.h"
#include "app/HataGoster.h"
#include "app/Korumali.h"
#include "canvas/frmEdit.h"
#include "components/Denetimler.h"
#include "components/MesajKutusu.h"
#include "components/Platform.h"
#include "dialogs/frmPages.h"
#include "dialogs/frmYerlesim.h"
#include "mainwindow/VeriOnizleme.h"
#include "storage/Kurtarma.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QUndoGroup>
#include <QUndoStack>
#include <QVBoxLayout>
#include <utility>

namespace {

QComboBox* liste(QWidget* ebeveyn, const char* ad, bool duzenlenebilir, int genislik) {
    auto* c = new QComboBox(ebeveyn);
    c->setObjectName(QString::fromLatin1(ad));
    c->setEditable(duzenlenebilir);
    c->setMinimumWidth(genislik);
    c->setMaximumWidth(genislik * 2);
    return c;
}

QAction* menuOgesi(QMenu* menu, const char* ad, const QString& baslik,
                   const QKeySequence& kisayol = QKeySequence()) {
    QAction* a = menu->addAction(baslik);
    a->setObjectName(QString::fromLatin1(ad));
    if (!kisayol.isEmpty())
        a->setShortcut(kisayol);
    return a;
}

QAction* ayrac(QMenu* menu, const char* ad) {
    QAction* a = menu->addSeparator();
    a->setObjectName(QString::fromLatin1(ad));
    return a;
}

QFont sabitAralikliYazi() {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

} // namespace

frmMain::frmMain() {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Dilekçe Hazırlama"));
    kontrolleriOlustur();
    menuleriOlustur();
    gecmisKomutlariniOlustur();
    duzenMenusunuOlustur();
    kurtarma_ = new KurtarmaYazici(this);
    komutlariBagla();
    tuvalleBagla();
    if (genelDurumVar()) {
        // A replaced document is followed at once, before the old one goes.
        connect(&Genel(), &GenelDurum::belgeDegisti, this, [this] { belgeyeBaglan(); });
        if (Genel().AktifRapor)
            belgeyeBaglan();
    }
}

frmMain::~frmMain() = default;

QString frmMain::baslikMetni(const QString& ad) {
    return QStringLiteral("Dilekçe Hazırlama - [") + ad + QLatin1Char(']');
}

void frmMain::baslikGoster(const QString& ad) {
    // "[*]" shows as "*" while the document has unsaved changes.
    setWindowTitle(baslikMetni(ad) + QStringLiteral("[*]"));
    setWindowModified(Genel().Degisti());
}

void frmMain::kontrolleriOlustur() {
    // Preview bar: hidden except in preview.
    picPreview = new QToolBar(QStringLiteral("Önizleme"), this);
    picPreview->setObjectName(QStringLiteral("picPreview"));
    picPreview->setMovable(false);
    chkBorder2 = ikonDugmesi(picPreview, "chkBorder2",
                             QStringLiteral("Sahaların Etrafına Çerçeve Çiz"), "view-grid", true);
    cboZoom = liste(picPreview, "cboZoom", false, 70);
    Label2 = new QLabel(QStringLiteral("%"), picPreview);
    Label2->setObjectName(QStringLiteral("Label2"));
    cmdClose = new QPushButton(QStringLiteral("Kapat"), picPreview);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    picPreview->addWidget(chkBorder2);
    picPreview->addWidget(cboZoom);
    picPreview->addWidget(Label2);
    onizlemeKapatAyraci_ = picPreview->addSeparator();
    picPreview->addWidget(cmdClose);
    addToolBar(Qt::TopToolBarArea, picPreview);
    picPreview->hide();

    // Main tool bar: two rows of controls and the field information at the right.
    picMain = new QToolBar(QStringLiteral("Araçlar"), this);
    picMain->setObjectName(QStringLiteral("picMain"));
    picMain->setMovable(false);
    auto* kap = new QWidget(picMain);
    auto* satir1 = new QHBoxLayout;
    auto* satir2 = new QHBoxLayout;
    for (QHBoxLayout* s : {satir1, satir2}) {
        s->setContentsMargins(0, 0, 0, 0);
        s->setSpacing(2);
    }

    cmdNew = ikonDugmesi(kap, "cmdNew", QStringLiteral("Yeni Dilekçe"), "document-new", false);
    cmdOpen = ikonDugmesi(kap, "cmdOpen", QStringLiteral("Döküman Aç"), "document-open", false);
    cmdSave = ikonDugmesi(kap, "cmdSave", QStringLiteral("Döküman Kaydet"), "document-save", false);
    cmdGeriAl = ikonDugmesi(kap, "cmdGeriAl", QStringLiteral("Geri Al"), "edit-undo", false);
    cmdYinele = ikonDugmesi(kap, "cmdYinele", QStringLiteral("Yinele"), "edit-redo", false);
    Label1 = new QLabel(QStringLiteral("Dilekçe Adı"), kap);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtBaslik = new QLineEdit(kap);
    txtBaslik->setObjectName(QStringLiteral("txtBaslik"));
    txtBaslik->setMinimumWidth(180);
    cboFontNames = liste(kap, "cboFontNames", false, 170);
    cboFontSize = liste(kap, "cboFontSize", true, 55);
    chkBold = ikonDugmesi(kap, "chkBold", QStringLiteral("Kalın"), "format-text-bold", true);
    chkItalic = ikonDugmesi(kap, "chkItalic", QStringLiteral("Yana Yatık (İtalik)"),
                            "format-text-italic", true);
    chkUnderline = ikonDugmesi(kap, "chkUnderline", QStringLiteral("Altı Çizili"),
                               "format-text-underline", true);
    Frame2 = new QWidget(kap);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* hizalar = new QHBoxLayout(Frame2);
    hizalar->setContentsMargins(0, 0, 0, 0);
    hizalar->setSpacing(0);
    chkLeftAlign = ikonDugmesi(Frame2, "chkLeftAlign", QStringLiteral("Sola Dayalı"),
                               "format-justify-left", true);
    chkCentered =
        ikonDugmesi(Frame2, "chkCentered", QStringLiteral("Ortada"), "format-justify-center", true);
    chkRightAlign = ikonDugmesi(Frame2, "chkRightAlign", QStringLiteral("Sağa Dayalı"),
                                "format-justify-right", true);
    chkJustify = ikonDugmesi(Frame2, "chkJustify", QStringLiteral("Her İki Yana Dayalı"),
                             "format-justify-fill", true);
    for (QToolButton* d : {chkLeftAlign, chkCentered, chkRightAlign, chkJustify})
        hizalar->addWidget(d);
    chkBorder = ikonDugmesi(kap, "chkBorder", QStringLiteral("Sahaların Etrafına Çerçeve Çiz"),
                            "view-grid", true);
    cmdColor = ikonDugmesi(kap, "cmdColor", QStringLiteral("Renk"), "color-fill", false);
    cboDrawStyle = liste(kap, "cboDrawStyle", false, 100);
    cboDrawWidth = liste(kap, "cboDrawWidth", false, 45);

    Frame3 = new QWidget(kap);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* araclar = new QHBoxLayout(Frame3);
    araclar->setContentsMargins(0, 0, 0, 0);
    araclar->setSpacing(0);
    const struct {
        const char* ipucu;
        const char* ikon;
    } sahaDugmeleri[] = {{"Resim Sahası Ekle", "insert-image"},
                         {"Dikdörtgen Ekle", "draw-rectangle"},
                         {"Çizgi Ekle", "draw-line"},
                         {"Metin Sahası Ekle", "insert-text"}};
    for (int i = 1; i <= 4; ++i) {
        chkSahalar[i] =
            ikonDugmesi(Frame3, "chkSahalar", QString::fromUtf8(sahaDugmeleri[i - 1].ipucu),
                        sahaDugmeleri[i - 1].ikon, true);
        chkSahalar[i]->setProperty("Index", i);
        araclar->addWidget(chkSahalar[i]);
    }
    cmdDelete = ikonDugmesi(kap, "cmdDelete", QStringLiteral("Sahayı Sil"), "edit-delete", false);
    chkLocked = ikonDugmesi(kap, "chkLocked", QStringLiteral("Sahaların Yerleşimi Değiştirilmesin"),
                            "object-locked", true);
    cmdHizala = ikonDugmesi(kap, "cmdHizala", QStringLiteral("Seçili Sahaları Hizala"),
                            "align-horizontal-left", false);
    cmdOneGetir =
        ikonDugmesi(kap, "cmdOneGetir", QStringLiteral("Öne Getir"), "object-order-front", false);
    cmdArkayaGonder = ikonDugmesi(kap, "cmdArkayaGonder", QStringLiteral("Arkaya Gönder"),
                                  "object-order-back", false);
    chkIzgara =
        ikonDugmesi(kap, "chkIzgara", QStringLiteral("Izgarayı Göster (Ctrl+G)"), "izgara", true);
    chkTuttur = ikonDugmesi(kap, "chkTuttur",
                            QStringLiteral("Izgaraya ve Sahalara Tuttur (Ctrl+Shift+G; "
                                           "sürüklerken Ctrl basılıysa serbest)"),
                            "tuttur", true);
    cmdPrev = new QPushButton(QStringLiteral("<"), kap);
    cmdPrev->setObjectName(QStringLiteral("cmdPrev"));
    cmdPrev->setToolTip(QStringLiteral("Önceki Sayfa"));
    cmdNext = new QPushButton(QStringLiteral(">"), kap);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdNext->setToolTip(QStringLiteral("Sonraki Sayfa"));
    for (QPushButton* d : {cmdPrev, cmdNext})
        d->setFixedWidth(28);
    lblSayfaNo = new QLabel(kap);
    lblSayfaNo->setObjectName(QStringLiteral("lblSayfaNo"));
    lblSayfaNo->setMinimumWidth(60);
    lblSayfaNo->setAlignment(Qt::AlignCenter);
    cmdPreview =
        ikonDugmesi(kap, "cmdPreview", QStringLiteral("Önizle"), "document-print-preview", false);
    cmdPrint = ikonDugmesi(kap, "cmdPrint", QStringLiteral("Yazdır"), "document-print", false);
    lblCoor = new QLabel(kap);
    lblCoor->setObjectName(QStringLiteral("lblCoor"));
    lblCoor->setFont(sabitAralikliYazi());
    lblCoor->setMinimumWidth(
        QFontMetrics(lblCoor->font()).horizontalAdvance(QString(26, QLatin1Char('0'))));
    lblInfo = new QLabel(kap);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setFont(sabitAralikliYazi());
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblInfo->setMinimumWidth(
        QFontMetrics(lblInfo->font()).horizontalAdvance(QString(24, QLatin1Char('0'))));
    lblInfo->setMinimumHeight(QFontMetrics(lblInfo->font()).lineSpacing() * 3);

    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdNew, cmdOpen, cmdSave, cmdGeriAl, cmdYinele})
        satir1->addWidget(w);
    satir1->addSpacing(8);
    satir1->addWidget(Label1);
    satir1->addWidget(txtBaslik, 1);
    satir1->addSpacing(8);
    for (QWidget* w : std::initializer_list<QWidget*>{cboFontNames, cboFontSize, chkBold, chkItalic,
                                                      chkUnderline, Frame2, chkBorder, cmdColor})
        satir1->addWidget(w);
    for (QWidget* w : std::initializer_list<QWidget*>{cboDrawStyle, cboDrawWidth, Frame3, cmdDelete,
                                                      chkLocked, cmdHizala, cmdOneGetir,
                                                      cmdArkayaGonder, chkIzgara, chkTuttur})
        satir2->addWidget(w);
    satir2->addSpacing(8);
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdPrev, lblSayfaNo, cmdNext, cmdPreview, cmdPrint})
        satir2->addWidget(w);
    satir2->addSpacing(8);
    satir2->addWidget(lblCoor);
    satir2->addStretch(1);

    auto* satirlar = new QVBoxLayout;
    satirlar->setContentsMargins(0, 0, 0, 0);
    satirlar->setSpacing(2);
    satirlar->addLayout(satir1);
    satirlar->addLayout(satir2);
    auto* yatay = new QHBoxLayout(kap);
    yatay->setContentsMargins(4, 2, 4, 2);
    yatay->addLayout(satirlar, 1);
    yatay->addSpacing(12);
    yatay->addWidget(lblInfo);
    picMain->addWidget(kap);
    addToolBar(Qt::TopToolBarArea, picMain);

    // The area that holds the canvas: a desk that scrolls when the page is larger.
    alan = new QScrollArea(this);
    alan->setObjectName(QStringLiteral("alan"));
    alan->setWidgetResizable(true);
    alan->setFrameShape(QFrame::NoFrame);
    masa = new QWidget;
    masa->setObjectName(QStringLiteral("masa"));
    masa->setAutoFillBackground(true);
    QPalette renkler = masa->palette();
    renkler.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    masa->setPalette(renkler);
    alan->setWidget(masa);
    tuval_ = new frmEdit(masa);
    cetvelleriOlustur();
    tuval_->AlanBoyutu = alan->viewport()->size();
    // Names for assistive technology, where a control shows no text of its own. A list
    // box's name is its value on this platform: what it is for goes in its description.
    txtBaslik->setAccessibleName(Label1->text());
    const std::pair<QComboBox*, const char*> listeler[] = {{cboFontNames, "Yazı Karakteri"},
                                                           {cboFontSize, "Karakter Büyüklüğü"},
                                                           {cboDrawStyle, "Çizim Tarzı"},
                                                           {cboDrawWidth, "Çizim Kalınlığı"},
                                                           {cboZoom, "Yakınlaştırma"}};
    for (const auto& [liste, ad] : listeler) {
        liste->setAccessibleName(QString::fromUtf8(ad));
        liste->setAccessibleDescription(QString::fromUtf8(ad));
    }
    lblSayfaNo->setAccessibleName(QStringLiteral("Sayfa Numarası"));
    lblCoor->setAccessibleName(QStringLiteral("Konum"));
    lblInfo->setAccessibleName(QStringLiteral("Saha Bilgisi"));
    // The page is centred again whenever the area changes size (maximising, tool bars).
    alan->viewport()->installEventFilter(this);

    hizalamaGrubu = new QButtonGroup(this);
    hizalamaGrubu->setExclusive(true);
    qint32 deger = 1;
    for (QToolButton* d : {chkLeftAlign, chkCentered, chkRightAlign, chkJustify}) {
        hizalamaGrubu->addButton(d, deger);
        korumaliBagla(d, &QToolButton::toggled, this, QStringLiteral("frmMain.Frame2_Click"),
                      [this, deger](bool secili) {
                          // Showing a field's alignment is no command.
                          if (secili && !Guncelleniyor)
                              hizala(deger);
                      });
        ++deger;
    }
}

void frmMain::menuleriOlustur() {
    mnuDosya = menuBar()->addMenu(QStringLiteral("&Dosya"));
    mnuDosya->setObjectName(QStringLiteral("mnuDosya"));
    mnuOpen = menuOgesi(mnuDosya, "mnuOpen", QStringLiteral("Aç ..."));
    mnuOpen->setVisible(false);
    mnuDBOpen = menuOgesi(mnuDosya, "mnuDBOpen", QStringLiteral("&Aç ..."),
                          QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuNew =
        menuOgesi(mnuDosya, "mnuNew", QStringLiteral("&Yeni"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    mnuSep2 = ayrac(mnuDosya, "mnuSep2");
    mnusave = menuOgesi(mnuDosya, "mnusave", QStringLiteral("&Kaydet"),
                        QKeySequence(Qt::CTRL | Qt::Key_K));
    mnuSaveAs = menuOgesi(mnuDosya, "mnuSaveAs", QStringLiteral("Farklı Kaydet ..."));
    mnuSaveAs->setVisible(false);
    mnuDBSaveAs = menuOgesi(mnuDosya, "mnuDBSaveAs", QStringLiteral("&Farklı Kaydet"),
                            QKeySequence(Qt::CTRL | Qt::Key_F));
    masaustuMenuleriniOlustur();
    mnuSep1 = ayrac(mnuDosya, "mnuSep1");
    mnuExit = menuOgesi(mnuDosya, "mnuExit", QStringLiteral("&Çıkış"));
    // Exit closes the main window, which asks the close confirmation.
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);

    mnuDuzen = menuBar()->addMenu(QStringLiteral("Dü&zen"));
    mnuDuzen->setObjectName(QStringLiteral("mnuDuzen"));

    mnuTools = menuBar()->addMenu(QStringLiteral("&Araçlar"));
    mnuTools->setObjectName(QStringLiteral("mnuTools"));
    mnuSayfalar = menuOgesi(mnuTools, "mnuSayfalar", QStringLiteral("&Sayfalar..."));
    mnuYerlesim = menuOgesi(mnuTools, "mnuYerlesim", QStringLiteral("&Yerleşim ..."));
    mnuDefaults = menuOgesi(mnuTools, "mnuDefaults", QStringLiteral("&Varsayılan Değerler..."));
    mnuArkaPlan = menuOgesi(mnuTools, "mnuArkaPlan", QStringLiteral("Arka Plan &Resmi..."));
    mnuYaziciAyari = menuOgesi(mnuTools, "mnuYaziciAyari", QStringLiteral("Ya&zıcı Ayarı..."));
    mnuDefter = menuOgesi(mnuTools, "mnuDefter", QStringLiteral("Dilekçe &Defteri..."));

    mnuPopUp = new QMenu(QStringLiteral("PopUp"), this);
    mnuPopUp->setObjectName(QStringLiteral("mnuPopUp"));
    mnuEdit = menuOgesi(mnuPopUp, "mnuEdit", QStringLiteral("&Değiştir"));
    ayrac(mnuPopUp, "mnuSep5");
    mnuLeft = menuOgesi(mnuPopUp, "mnuLeft", QStringLiteral("So&la Dayalı"));
    mnuCenter = menuOgesi(mnuPopUp, "mnuCenter", QStringLiteral("&Ortada"));
    mnuRight = menuOgesi(mnuPopUp, "mnuRight", QStringLiteral("&Sağa Dayalı"));
    mnuJustify = menuOgesi(mnuPopUp, "mnuJustify", QStringLiteral("&Her İki Yana Dayalı"));
    ayrac(mnuPopUp, "mnuSep6");
    mnuBold = menuOgesi(mnuPopUp, "mnuBold", QStringLiteral("&Kalın"));
    mnuItalic = menuOgesi(mnuPopUp, "mnuItalic", QStringLiteral("&Yatık"));
    mnuUnderline = menuOgesi(mnuPopUp, "mnuUnderline", QStringLiteral("&Altı Çizili"));
    for (QAction* a : {mnuLeft, mnuCenter, mnuRight, mnuJustify, mnuBold, mnuItalic, mnuUnderline})
        a->setCheckable(true);

    mnuPopUp2 = new QMenu(QStringLiteral("PopUp2"), this);
    mnuPopUp2->setObjectName(QStringLiteral("mnuPopUp2"));
    mnuPicName = menuOgesi(mnuPopUp2, "mnuPicName", QStringLiteral("&Resim Seç..."));
}

void frmMain::Goster() {
    if (!yuklendi_) {
        yuklendi_ = true;
        Form_Load();
    }
    showMaximized();
}

void frmMain::Form_Load() {
    setWindowState(windowState() | Qt::WindowMaximized);
    LoadFontNames();
    LoadZoomValues();
    LoadFontSizes();
    LoadDrawWidths();
    LoadDrawStyles();
    EnableControls(false, 4);
    ArrangeControlsForParam(nullptr);
    izgarayiAyarla();
    for (QWidget* w :
         std::initializer_list<QWidget*>{chkLocked, chkBorder, cmdSave, cmdPreview, cmdPrint})
        w->setEnabled(false);
    for (QAction* a : {mnusave, mnuSaveAs, mnuDBSaveAs, mnuSayfalar, mnuArkaPlan, mnuYerlesim,
                       mnuPdf, mnuYazdir})
        a->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdPrev, cmdNext, txtBaslik})
        w->setEnabled(false);
    for (int i = 1; i <= 4; ++i)
        chkSahalar[i]->setEnabled(false);
}

void frmMain::LoadFontNames() {
    cboFontNames->clear();
    cboFontNames->addItems(platform().screenFonts());
}

void frmMain::LoadZoomValues() {
    Guncelleniyor = true;
    cboZoom->clear();
    cboZoom->addItems({QStringLiteral("150"), QStringLiteral("100"), QStringLiteral("75"),
                       QStringLiteral("50"), QStringLiteral("40")});
    cboZoom->setCurrentText(QStringLiteral("50"));
    Guncelleniyor = false;
}

void frmMain::LoadFontSizes() {
    cboFontSize->clear();
    for (int boy : {6, 7, 8, 10, 12, 14, 16, 18, 20, 22, 24, 28, 36, 48, 72})
        cboFontSize->addItem(QString::number(boy));
}

void frmMain::LoadDrawWidths() {
    cboDrawWidth->clear();
    for (int i = 1; i <= 5; ++i)
        cboDrawWidth->addItem(QString::number(i));
}

void frmMain::LoadDrawStyles() {
    cboDrawStyle->clear();
    cboDrawStyle->addItems(
        {QStringLiteral("Katı"), QStringLiteral("Çizgili"), QStringLiteral("Nokta Nokta")});
}

void frmMain::EnableControls(bool enable, qint32 kind) {
    if (kind < 1 || kind > 4)
        return;
    const bool metin = kind == 4;
    const bool cizim = kind == 2 || kind == 3;
    const bool resim = kind == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{chkLeftAlign, chkRightAlign, chkCentered,
                                                      chkJustify, chkBold, chkUnderline, chkItalic,
                                                      cboFontNames, cboFontSize})
        w->setEnabled(metin && enable);
    cmdColor->setEnabled(!resim && enable);
    cmdDelete->setEnabled(enable);
    cboDrawStyle->setEnabled(cizim && enable);
    cboDrawWidth->setEnabled(cizim && enable);
}

void frmMain::closeEvent(QCloseEvent* e) {
    // Unsaved work is offered for saving first; Cancel stops the exit.
    bool devam = true;
    korumali(QStringLiteral("frmMain.Form_QueryUnload"), [&] { devam = degisiklikleriSor(); });
    if (!devam || EvetHayirSor(QStringLiteral("Programdan çıkmak istediğinizden emin misiniz?")) ==
                      MesajSonucu::Hayir) {
        e->ignore();
        return;
    }
    // The user has answered for the unsaved work: nothing is left to recover.
    kurtarma_->bitir();
    e->accept();
}

QSize frmMain::istemciBoyutu() const {
    return alan->viewport()->size();
}

void frmMain::tuvalYeriDegisti(const QRect& yer) {
    // The same margin after the canvas as before it, at most a few pixels, so that a
    // centred page needs no scroll bar and a large one scrolls to its far edge.
    const int marjX = qMin(yer.left(), 8);
    const int marjY = qMin(yer.top(), 8);
    masa->setMinimumSize(yer.right() + 1 + marjX, yer.bottom() + 1 + marjY);
}

void frmMain::etiketeYaz(QLabel* etiket, const QString& metin) {
    QString s = metin;
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    etiket->setText(s);
}

void frmMain::komutlariBagla() {
    BAGLA(mnuNew, &QAction::triggered, mnuNew_Click);
    BAGLA(mnuOpen, &QAction::triggered, mnuOpen_Click);
    BAGLA(mnusave, &QAction::triggered, mnusave_Click);
    BAGLA(mnuSaveAs, &QAction::triggered, mnuSaveAs_Click);
    BAGLA(cmdNew, &QToolButton::clicked, mnuNew_Click);
    BAGLA(mnuDBOpen, &QAction::triggered, mnuDBOpen_Click);
    BAGLA(cmdOpen, &QToolButton::clicked, mnuDBOpen_Click);
    BAGLA(mnuDBSaveAs, &QAction::triggered, mnuDBSaveAs_Click);
    BAGLA(cmdSave, &QToolButton::clicked, mnusave_Click);
    BAGLA(mnuLeft, &QAction::triggered, mnuLeft_Click);
    BAGLA(mnuCenter, &QAction::triggered, mnuCenter_Click);
    BAGLA(mnuRight, &QAction::triggered, mnuRight_Click);
    BAGLA(mnuJustify, &QAction::triggered, mnuJustify_Click);
    bicimKomutlariniBagla();
    sayfaKomutlariniBagla();
    duzenKomutlariniBagla();
    // The template's name is part of the document: typing it is a change.
    korumaliBagla(txtBaslik, &QLineEdit::textEdited, this,
                  QStringLiteral("frmMain.txtBaslik_Change"),
                  [](const QString& ad) { Genel().AktifRapor->AdiDegistir(ad); });
    // Menu shortcuts win over the text boxes' own use of the same keys (Ctrl+A).
    for (QWidget* kutu : std::initializer_list<QWidget*>{txtBaslik, cboFontSize})
        kutu->installEventFilter(this);
    if (cboFontSize->lineEdit())
        cboFontSize->lineEdit()->installEventFilter(this);
}

bool frmMain::eventFilter(QObject* nesne, QEvent* olay) {
    if (olay->type() == QEvent::Resize && alan && nesne == alan->viewport()) {
        tuval_->AlanBoyutu = alan->viewport()->size();
        tuval_->YenidenYerlestir();
    }
    bicimOlayi(nesne, olay);
    if (olay->type() == QEvent::ShortcutOverride) {
        const auto* tus = static_cast<QKeyEvent*>(olay);
        const QKeySequence dizi(tus->keyCombination());
        for (QAction* a :
             {mnuDBOpen, mnuNew, mnusave, mnuDBSaveAs, mnuGeriAl, mnuYinele, mnuYazdir})
            if (a->shortcut() == dizi) {
                olay->ignore();
                return true;
            }
    }
    return QMainWindow::eventFilter(nesne, olay);
}

void frmMain::ArrangeAllignMenuChecks() {
    try {
        const Saha* s = Genel().AktifRapor->AktifSaha();
        if (!s)
            return;
        hizalamaMenusunuGoster(s->Alignment());
        yaziBicimleriniGoster(s->FontBold(), s->FontItalic(), s->FontUnderline(), true);
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmEdit.ArrengeAllignMenuChecks"), e);
    }
}

void frmMain::hizalamaMenusunuGoster(qint32 alignment) {
    QAction* menuler[] = {mnuLeft, mnuCenter, mnuRight, mnuJustify};
    for (QAction* a : menuler)
        a->setChecked(false);
    if (alignment < 1 || alignment > 4)
        return;
    menuler[alignment - 1]->setChecked(true);
    // Showing is no command: with several fields selected it would realign them all.
    const bool guncelleniyor = std::exchange(Guncelleniyor, true);
    hizalamaGrubu->button(alignment)->setChecked(true);
    Guncelleniyor = guncelleniyor;
}

void frmMain::yaziBicimleriniGoster(bool bold, bool italic, bool underline, bool menuler) {
    chkBold->setChecked(bold);
    chkItalic->setChecked(italic);
    chkUnderline->setChecked(underline);
    if (menuler) {
        mnuBold->setChecked(bold);
        mnuItalic->setChecked(italic);
        mnuUnderline->setChecked(underline);
    }
}

bool frmMain::sahaOzellikleriniGoster(const Saha& saha) {
    switch (saha.SahaTipi()) {
    case SahaTipleri::Resim:
        cboDrawStyle->setCurrentIndex(-1);
        cboDrawWidth->setCurrentIndex(-1);
        return true;
    case SahaTipleri::Dortgen:
    case SahaTipleri::Cizgi: {
        // A style or width the lists do not hold ends the display there.
        const int genislik = cboDrawWidth->findText(QString::number(saha.DrawWidth()));
        if (saha.FontSize() < 0 || saha.FontSize() >= cboDrawStyle->count() || genislik < 0)
            return false;
        cboDrawStyle->setCurrentIndex(saha.FontSize());
        cboDrawWidth->setCurrentIndex(genislik);
        return true;
    }
    case SahaTipleri::Metin: {
        yaziBicimleriniGoster(saha.FontBold(), saha.FontItalic(), saha.FontUnderline(), false);
        alanlariBosalt(false);
        cboFontSize->setCurrentText(QString::number(saha.FontSize()));
        // A font that is not installed leaves the box blank; the field keeps its own.
        cboFontNames->setCurrentIndex(cboFontNames->findText(saha.FontName()));
        // Showing the alignment selects its option without running its command.
        if (QAbstractButton* d = hizalamaGrubu->button(saha.Alignment()))
            d->setChecked(true);
        return true;
    }
    default:
        return true;
    }
}

void frmMain::alanlariBosalt(bool bicimler) {
    // Blank boxes: nothing selected, or values the selected fields do not share.
    if (bicimler)
        yaziBicimleriniGoster(false, false, false, false);
    hizalamaGrubu->setExclusive(false);
    for (QAbstractButton* d : hizalamaGrubu->buttons())
        d->setChecked(false);
    hizalamaGrubu->setExclusive(true);
    cboFontNames->setCurrentIndex(-1);
    cboFontSize->setCurrentIndex(-1);
    cboFontSize->setCurrentText(QString());
    cboDrawStyle->setCurrentIndex(-1);
    cboDrawWidth->setCurrentIndex(-1);
}

void frmMain::ArrangeControlsForParam(Saha* saha) {
    Guncelleniyor = true;
    if (!saha) {
        lblInfo->clear();
        EnableControls(false, 4);
        alanlariBosalt(true);
    } else if (sahaOzellikleriniGoster(*saha)) {
        EnableControls(true, saha->SahaTipi());
        etiketeYaz(lblInfo, tuval_->InfoOlustur(saha->X1(), saha->Y1(), saha->X2(), saha->Y2(),
                                                saha->SahaAdi()));
    }
    Guncelleniyor = false;
}

void frmMain::sayfaEtiketiniGoster() {
    const Rapor& r = *Genel().AktifRapor;
    const int no = r.AktifSayfa() ? r.AktifSayfa()->SayfaNo() : 0;
    lblSayfaNo->setText(QStringLiteral("%1 / %2").arg(no).arg(r.Sayfalar().Count()) + devamEki());
}

void frmMain::gecmisKomutlariniOlustur() {
    // One group follows the open document's undo stack, whichever document that is.
    gecmisler_ = new QUndoGroup(this);
    mnuGeriAl = menuOgesi(mnuDuzen, "mnuGeriAl", QStringLiteral("&Geri Al"),
                          QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuYinele = menuOgesi(mnuDuzen, "mnuYinele", QStringLiteral("&Yinele"),
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    const auto geriAl = [this] { gecmisler_->undo(); };
    const auto yinele = [this] { gecmisler_->redo(); };
    korumaliBagla(mnuGeriAl, &QAction::triggered, this, QStringLiteral("frmMain.mnuGeriAl_Click"),
                  geriAl);
    korumaliBagla(cmdGeriAl, &QToolButton::clicked, this, QStringLiteral("frmMain.mnuGeriAl_Click"),
                  geriAl);
    korumaliBagla(mnuYinele, &QAction::triggered, this, QStringLiteral("frmMain.mnuYinele_Click"),
                  yinele);
    korumaliBagla(cmdYinele, &QToolButton::clicked, this, QStringLiteral("frmMain.mnuYinele_Click"),
                  yinele);
    const auto goster = [](QAction* menu, QToolButton* dugme, const QString& ad, bool var,
                           const QString& adim) {
        const QString metin = var ? ad + QStringLiteral(": ") + adim : ad;
        menu->setEnabled(var);
        menu->setText(QLatin1Char('&') + metin);
        dugme->setEnabled(var);
        dugme->setToolTip(metin);
    };
    const auto guncelle = [this, goster] {
        goster(mnuGeriAl, cmdGeriAl, QStringLiteral("Geri Al"), gecmisler_->canUndo(),
               gecmisler_->undoText());
        goster(mnuYinele, cmdYinele, QStringLiteral("Yinele"), gecmisler_->canRedo(),
               gecmisler_->redoText());
    };
    connect(gecmisler_, &QUndoGroup::canUndoChanged, this, guncelle);
    connect(gecmisler_, &QUndoGroup::canRedoChanged, this, guncelle);
    connect(gecmisler_, &QUndoGroup::undoTextChanged, this, guncelle);
    connect(gecmisler_, &QUndoGroup::redoTextChanged, this, guncelle);
    connect(gecmisler_, &QUndoGroup::cleanChanged, this, [this](bool temiz) {
        setWindowModified(!temiz);
        // A document with changes can always be saved; Save asks where when it has no place.
        if (!temiz) {
            mnusave->setEnabled(true);
            cmdSave->setEnabled(true);
        }
    });
    guncelle();
}

void frmMain::tuvalleBagla() {
    veri_ = new VeriOnizleme(picPreview, onizlemeKapatAyraci_, *tuval_, this);
    korumaliBagla(veri_, &VeriOnizleme::sayfaCizilmeli, this, QStringLiteral("frmEdit.SayfaCiz"),
                  [this] { onizlemeyiCiz(); });
    korumaliBagla(tuval_, &frmEdit::koordinatMetniDegisti, this,
                  QStringLiteral("frmEdit.pic_MouseMove"),
                  [this](const QString& metin) { lblCoor->setText(metin); });
    korumaliBagla(tuval_, &frmEdit::bilgiMetniDegisti, this, QStringLiteral("frmEdit.InfoOlustur"),
                  [this](const QString& metin) {
                      etiketeYaz(lblInfo, metin);
                      lblInfo->repaint();
                  });
    korumaliBagla(tuval_, &frmEdit::olusturmaBitti, this, QStringLiteral("frmEdit.pic_MouseUp"),
                  [this] {
                      for (int i = 1; i <= 4; ++i)
                          chkSahalar[i]->setChecked(false);
                  });
    BAGLA(tuval_, &frmEdit::icerikDuzenlemeIstendi, mnuEdit_Click);
    korumaliBagla(tuval_, &frmEdit::acilirMenuIstendi, this,
                  QStringLiteral("frmedit.pic_MouseDown"), [this](int tip, const QPoint& nokta) {
                      if (tip == SahaTipleri::Resim) {
                          mnuPopUp2->exec(nokta);
                      } else if (tip == SahaTipleri::Metin) {
                          ArrangeAllignMenuChecks();
                          mnuPopUp->exec(nokta);
                          ArrangeAllignMenuChecks();
                      } else {
                          mnuTuval->exec(nokta);
                      }
                  });
    connect(tuval_, &frmEdit::yerDegisti, this, &frmMain::tuvalYeriDegisti);
    // The switches the canvas reads.
    connect(chkBorder, &QToolButton::toggled, this,
            [this](bool secili) { tuval_->CerceveCiz = secili; });
    connect(chkLocked, &QToolButton::toggled, this,
            [this](bool secili) { tuval_->YerlesimKilitli = secili; });
    for (int i = 1; i <= 4; ++i)
        connect(chkSahalar[i], &QToolButton::toggled, this,
                [this, i](bool secili) { tuval_->OlusturmaDugmeleri[i] = secili; });
}

void frmMain::belgeyeBaglan() {
    for (const QMetaObject::Connection& b : belgeBaglantilari_)
        disconnect(b);
    belgeBaglantilari_.clear();
    Rapor& r = *Genel().AktifRapor;
    // The pages and layout dialogs work on one document: made again for the new one.
    delete sayfalarPenceresi_;
    sayfalarPenceresi_ = nullptr;
    delete yerlesimPenceresi_;
    yerlesimPenceresi_ = nullptr;
    gecmisler_->addStack(&r.Gecmis());
    gecmisler_->setActiveStack(&r.Gecmis());
    kurtarma_->izle(r, [] { return Genel().AktifDosya; });
    setWindowModified(r.Degisti());
    tuval_->belgeyeBaglan(r);
    veri_->belgeDegisti();
    secimiGoster();
    const RaporOlaylari* o = &r.Olaylar();
    const QString yer = QStringLiteral("frmMain.ArrangeControlsForParam");
    // The tool bar and the information label show the active field as it is now.
    belgeBaglantilari_ << korumaliBagla(o, &RaporOlaylari::secimDegisti, this, yer,
                                        [this] { secimiGoster(); });
    belgeBaglantilari_ << korumaliBagla(o, &RaporOlaylari::sahaDegisti, this, yer, [this](Saha* s) {
        if (Genel().AktifRapor->seciliMi(s))
            secimiGoster();
    });
    // Select All follows the fields on the page.
    belgeBaglantilari_ << korumaliBagla(o, &RaporOlaylari::sahaEklendiCikarildi, this, yer, [this] {
        if (Genel().AktifRapor->birlesikSuruyor())
            secimGosterilecek_ = true;
        else
            duzenKomutlariniGuncelle();
    });
    belgeBaglantilari_ << korumaliBagla(o, &RaporOlaylari::aktifSayfaDegisti, this, yer,
                                        [this] { duzenKomutlariniGuncelle(); });
    belgeBaglantilari_ << korumaliBagla(o, &RaporOlaylari::birlesikBitti, this, yer, [this] {
        if (secimGosterilecek_)
            secimiGoster();
    });
    const auto etiket = [this] { sayfaEtiketiniGoster(); };
    belgeBaglantilari_ << korumaliBagla(o, &RaporOlaylari::sayfalarDegisti, this, yer, etiket);
    belgeBaglantilari_ << korumaliBagla(o, &RaporOlaylari::aktifSayfaDegisti, this, yer, etiket);
    belgeBaglantilari_ << korumaliBagla(o, &RaporOlaylari::adDegisti, this, yer, [this] {
        const QString ad = Genel().AktifRapor->RaporAdi();
        if (txtBaslik->text() != ad)
            txtBaslik->setText(ad);
    });
}
