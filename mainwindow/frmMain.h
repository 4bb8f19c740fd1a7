#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <initializer_list>

class QAction;
class QButtonGroup;
class QComboBox;
class QScrollArea;
class Saha;
class frmEdit;
class frmPages;
class frmDefaults;
class frmYerlesim;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class QUndoGroup;
class KurtarmaYazici;
class VeriOnizleme;
class QWidget;
struct VarsayilanDegerler;

// The program's only top-level window: menus, the main tool bar, the preview bar and the
// area that holds the design canvas.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    // Loads the window (once) and shows it maximised.
    void Goster();

    // List loaders.
    void LoadFontNames();
    void LoadDrawWidths();
    void LoadDrawStyles();
    void LoadFontSizes();

    // Enables the formatting controls that suit a field kind (1 picture, 2 rectangle,
    // 3 line, 4 text); any other kind changes nothing.
    void EnableControls(bool enable, qint32 kind);

    // Shows a field's properties (or none) in the tool bar and the information label.
    void ArrangeControlsForParam(Saha* saha);

    // Document commands.
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnusave_Click();
    void mnuSaveAs_Click();
    // Template database commands.
    qint32 GetNewRaporKodu();
    qint32 RaporSectir();
    void mnuDBOpen_Click();
    void mnuDBSaveAs_Click();
    // Opens the template file named on the command line.
    void DisaridanAc(const QString& dosyaAdi);
    // Opens the database template with the code (the save-changes question asked before);
    // false when it could not be loaded (the reason has been shown).
    bool veritabanindanAc(qint32 kod);

    // Desktop commands beside the document commands: PDF, the print dialog, the recent
    // templates, a template file dropped on the window.
    void mnuPdf_Click();
    void mnuYazdir_Click();
    // Opens a recent template (the save-changes question first); one that is gone is said
    // so and leaves the list.
    void sonKullanilaniAc(const struct SonKullanilan& oge);
    // The open document goes to the top of the recent list: as its database row with
    // `veritabani`, else as its file (a document never stored is not listed).
    void sonKullanilanlaraEkle(bool veritabani = false);
    // The template file a drop carries: one local file named *.vyx, else empty.
    static QString birakilanSablon(const class QMimeData* veri);
    // Follows the open document (after start-up, New and every load): its changes reach the
    // tool bar, the labels, the title and the canvas, and its undo stack the undo commands.
    void belgeyeBaglan();
    // The save-changes question, for every document with unsaved changes; false when the
    // calling command is to stop (Cancel, or the save did not happen).
    bool degisiklikleriSor();
    // At start: offers back the work of designers that ended without saving it. Yes opens
    // the recovered document, with its file name or database code, as unsaved; No discards
    // it.
    void KurtarmaSor();
    // Keeps the open document's unsaved work in a recovery file.
    KurtarmaYazici& Kurtarma() { return *kurtarma_; }
    // The preview's case data: records, navigation, check, printing of petitions.
    VeriOnizleme& Veri() { return *veri_; }

    // Formatting commands on the active field.
    void cboFontNames_Click();
    void cboFontSize_Click();
    void cboDrawStyle_Click();
    void cboDrawWidth_Click();
    void cmdColor_Click();
    void chkBorder_Click();
    void mnuBold_Click();
    void mnuItalic_Click();
    void mnuUnderline_Click();
    void mnuLeft_Click() { hizala(1); }
    void mnuCenter_Click() { hizala(2); }
    void mnuRight_Click() { hizala(3); }
    void mnuJustify_Click() { hizala(4); }

    // The dialogs of the tools menu, single shared instances.
    void mnuSayfalar_Click();
    frmPages& SayfalarPenceresi();
    void mnuDefaults_Click();
    void mnuArkaPlan_Click();
    void mnuYaziciAyari_Click();
    void mnuDefter_Click();
    frmDefaults& SecenekPenceresi();
    void mnuYerlesim_Click();
    frmYerlesim& YerlesimPenceresi();

    // Pages, zoom, preview and print.
    void cmdNext_Click();
    void cmdPrev_Click();
    void cmdPreview_Click();
    void cmdClose_Click();
    void cboZoom_Click();
    void chkBorder2_Click();
    void cmdPrint_Click();

    // Field commands. Delete removes every selected field.
    void cmdDelete_Click();

    // The edit menu's commands on the selection, each one step of the undo stack.
    void mnuKes_Click();
    void mnuKopyala_Click();
    void mnuYapistir_Click();
    void mnuCogalt_Click();
    void mnuTumunuSec_Click();
    // Aligns, sizes or spaces the selected fields (Hizalama::Tur as an int).
    void secimiHizala(int tur);
    void mnuOneGetir_Click();
    void mnuUzayabilir_Click();
    // The laid-out pages of the active page in the preview (1 without case data), and a
    // move to one of them; false when there is none such.
    int devamSayisi() const;
    // The page label's word on them: " (devam n / m)" where the page continues.
    QString devamEki() const;
    bool devamaGit(int devam);
    void mnuHerSayfada_Click();
    void mnuArkayaGonder_Click();
    // The grid's switches: shown, snapped to; kept in the user's options.
    void mnuIzgaraGoster_Click();
    void mnuIzgarayaTuttur_Click();
    // Brings the canvas's grid in line with the options (step and unit).
    void izgarayiAyarla();
    // Shows the selection in the tool bar: one field's values, or for several the values
    // they share and blanks where they differ. Showing never changes a field.
    void secimiGoster();
    // Enables the edit commands that suit the selection and the clipboard.
    void duzenKomutlariniGuncelle();
    void mnuPicName_Click();
    void mnuEdit_Click();

    // The canvas, a single shared child window.
    frmEdit& Tuval() { return *tuval_; }
    // The size of the area that holds the canvas, in pixels.
    QSize istemciBoyutu() const;
    // The canvas was placed: the area grows so that all of it can be scrolled to.
    void tuvalYeriDegisti(const QRect& yer);

    // Brings the text pop-up menu's checks and the tool bar's style buttons in line with
    // the active field, around the pop-up menu.
    void ArrangeAllignMenuChecks();
    // The alignment menu items and options show an alignment (1..4); selecting an option
    // runs its command as a user's choice does. Other values check nothing.
    void hizalamaMenusunuGoster(qint32 alignment);
    // The style boxes (and, with `menuler`, the pop-up menu's checks) show a field's style.
    void yaziBicimleriniGoster(bool bold, bool italic, bool underline, bool menuler);
    // The page label: the active page's number, " / " and the number of pages.
    void sayfaEtiketiniGoster();

    // The window caption for a document name: "Dilekçe Hazırlama - [name]", with the mark
    // of unsaved changes.
    static QString baslikMetni(const QString& ad);
    void baslikGoster(const QString& ad);

    // Form-level flag: code is filling lists or showing a field's properties.
    bool Guncelleniyor = false;

    // Controls, named as the window's controls are named.
    QToolBar* picMain = nullptr;
    QToolBar* picPreview = nullptr;
    QToolButton* chkBorder2 = nullptr;
    QComboBox* cboZoom = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cmdClose = nullptr;
    QToolButton* cmdNew = nullptr;
    QToolButton* cmdOpen = nullptr;
    QToolButton* cmdSave = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtBaslik = nullptr;
    QComboBox* cboFontNames = nullptr;
    QComboBox* cboFontSize = nullptr;
    QToolButton* chkBold = nullptr;
    QToolButton* chkItalic = nullptr;
    QToolButton* chkUnderline = nullptr;
    QWidget* Frame2 = nullptr;
    QToolButton* chkLeftAlign = nullptr;
    QToolButton* chkCentered = nullptr;
    QToolButton* chkRightAlign = nullptr;
    QToolButton* chkJustify = nullptr;
    QToolButton* chkBorder = nullptr;
    QToolButton* cmdColor = nullptr;
    QComboBox* cboDrawStyle = nullptr;
    QComboBox* cboDrawWidth = nullptr;
    QWidget* Frame3 = nullptr;
    std::array<QToolButton*, 5> chkSahalar{}; // indexes 1..4 are the field kinds
    QToolButton* cmdDelete = nullptr;
    QToolButton* chkLocked = nullptr;
    QPushButton* cmdPrev = nullptr;
    QPushButton* cmdNext = nullptr;
    QLabel* lblSayfaNo = nullptr;
    QToolButton* cmdPreview = nullptr;
    QToolButton* cmdPrint = nullptr;
    QLabel* lblCoor = nullptr;
    QLabel* lblInfo = nullptr;
    QToolButton* cmdGeriAl = nullptr;
    QToolButton* cmdYinele = nullptr;
    QButtonGroup* hizalamaGrubu = nullptr;
    QScrollArea* alan = nullptr;
    QWidget* masa = nullptr;

    QMenu* mnuDosya = nullptr;
    QAction* mnuOpen = nullptr;
    QAction* mnuDBOpen = nullptr;
    QAction* mnuNew = nullptr;
    QAction* mnuSep2 = nullptr;
    QAction* mnusave = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* mnuDBSaveAs = nullptr;
    QAction* mnuSep3 = nullptr;
    QAction* mnuPdf = nullptr;
    QAction* mnuYazdir = nullptr;
    QAction* mnuSep4 = nullptr;
    QMenu* mnuSonKullanilanlar = nullptr;
    QAction* mnuSep1 = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuDuzen = nullptr;
    QAction* mnuGeriAl = nullptr;
    QAction* mnuYinele = nullptr;
    QAction* mnuKes = nullptr;
    QAction* mnuKopyala = nullptr;
    QAction* mnuYapistir = nullptr;
    QAction* mnuCogalt = nullptr;
    QAction* mnuSil = nullptr;
    QAction* mnuTumunuSec = nullptr;
    QMenu* mnuHizala = nullptr;
    QList<QAction*> hizalaKomutlari; // in Hizalama::Tur order
    QAction* mnuOneGetir = nullptr;
    QAction* mnuUzayabilir = nullptr;
    QAction* mnuHerSayfada = nullptr;
    QAction* mnuArkayaGonder = nullptr;
    QAction* mnuIzgaraGoster = nullptr;
    QAction* mnuIzgarayaTuttur = nullptr;
    // The canvas's own menu (right click away from a text or picture field); also the
    // "Düzen" entry of the fields' pop-up menus.
    QMenu* mnuTuval = nullptr;
    QToolButton* cmdHizala = nullptr;
    QToolButton* cmdOneGetir = nullptr;
    QToolButton* cmdArkayaGonder = nullptr;
    QToolButton* chkIzgara = nullptr;
    QToolButton* chkTuttur = nullptr;
    class Cetvel* cetvelYatay = nullptr;
    class Cetvel* cetvelDikey = nullptr;
    QMenu* mnuTools = nullptr;
    QAction* mnuSayfalar = nullptr;
    QAction* mnuYerlesim = nullptr;
    QAction* mnuDefaults = nullptr;
    QAction* mnuArkaPlan = nullptr;
    QAction* mnuYaziciAyari = nullptr;
    QAction* mnuDefter = nullptr;
    QMenu* mnuPopUp = nullptr;
    QAction* mnuEdit = nullptr;
    QAction* mnuLeft = nullptr;
    QAction* mnuCenter = nullptr;
    QAction* mnuRight = nullptr;
    QAction* mnuJustify = nullptr;
    QAction* mnuBold = nullptr;
    QAction* mnuItalic = nullptr;
    QAction* mnuUnderline = nullptr;
    QMenu* mnuPopUp2 = nullptr;
    QAction* mnuPicName = nullptr;

protected:
    // The close confirmation.
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    // A template file dragged from the file manager opens as if chosen with Open.
    void dragEnterEvent(QDragEnterEvent* olay) override;
    void dropEvent(QDropEvent* olay) override;

private:
    void kontrolleriOlustur();
    void menuleriOlustur();
    void masaustuMenuleriniOlustur();
    void sonKullanilanlarMenusunuDoldur();
    void Form_Load();
    void LoadZoomValues();
    void komutlariBagla();
    void yuklemeSonrasiYenile(const QString& baslikAdi);
    void gecmisKomutlariniOlustur();
    void tuvalleBagla();
    // The question's text for the open document.
    QString degisiklikSorusu() const;
    // Save of a document with a database code, and what it brings to the window.
    void veritabaninaKaydet();
    void hizala(qint32 deger);
    // Shows one field's properties; false when a value cannot be shown, which ends the display.
    bool sahaOzellikleriniGoster(const Saha& saha);
    // Blanks the font, size, alignment and line boxes (and the style boxes with `bicimler`).
    void alanlariBosalt(bool bicimler);
    void bicimKomutlariniBagla();
    void sayfaKomutlariniBagla();
    void sayfayaGit(int no);
    // Runs a change on the active field as one step named `metin`.
    template <class F> void aktifSahada(const QString& metin, F&& islem);
    // Runs a change on every selected field of the given kinds as one step.
    void secilenlerde(const QString& metin, std::initializer_list<qint32> tipler,
                      const std::function<void(Saha&)>& islem);
    void duzenMenusunuOlustur();
    void izgaraAnahtari(QAction* komut, bool VarsayilanDegerler::*alan, const char* anahtar);
    void duzenKomutlariniBagla();
    void cetvelleriOlustur();
    void cetvelleriGuncelle();
    // The clipboard's fields, or empty when it holds none.
    static QByteArray panodakiSahalar();
    // Pastes clipboard bytes onto the active page as one step named `metin`.
    void sahalariYapistir(const QByteArray& veri, const QString& metin);
    // Bold, italic or underline from a tool bar box, by the box's state at the press.
    void yaziBicimiKutusu(QToolButton* kutu, bool yeni);
    // The field tool boxes act as a group when a mouse button is released over one.
    void sahaDugmesiBirakildi(int i);
    bool sahaDugmesiFareyle_ = false;
    bool boyutListesiOlayi(QObject* nesne, QEvent* olay);
    bool boyutListedenSecildi_ = false;
    bool bicimOlayi(QObject* nesne, QEvent* olay);
    // Shows text with carriage-return line breaks in a label.
    static void etiketeYaz(QLabel* etiket, const QString& metin);

    frmEdit* tuval_ = nullptr;
    frmPages* sayfalarPenceresi_ = nullptr;
    frmDefaults* secenekPenceresi_ = nullptr;
    frmYerlesim* yerlesimPenceresi_ = nullptr;
    bool yuklendi_ = false;
    QUndoGroup* gecmisler_ = nullptr;
    KurtarmaYazici* kurtarma_ = nullptr;
    VeriOnizleme* veri_ = nullptr;
    QAction* onizlemeKapatAyraci_ = nullptr;
    // Redraws the preview's page with the frames its switch asks for.
    void onizlemeyiCiz();
    QList<QMetaObject::Connection> belgeBaglantilari_;
    bool secimGosterilecek_ = false;
};
