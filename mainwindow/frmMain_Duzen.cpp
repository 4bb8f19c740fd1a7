// The edit menu: clipboard, delete, select all, align and distribute, painting order,
// the grid; the canvas's own menu and the rulers; and how the tool bar shows a selection.

#include "app/Genel.h"
#include "app/Korumali.h"
#include "app/Varsayilanlar.h"
#include "canvas/Cetvel.h"
#include "canvas/frmEdit.h"
#include "components/Denetimler.h"
#include "components/MesajKutusu.h"
#include "engine/Hizalama.h"
#include "engine/Pano.h"
#include "engine/Rapor.h"
#include "engine/ResimDeposu.h"
#include "engine/Saha.h"
#include "mainwindow/frmMain.h"
#include "storage/Belge.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

QAction* komut(QMenu* menu, const char* ad, const QString& baslik,
               const QKeySequence& kisayol = QKeySequence()) {
    QAction* a = menu->addAction(baslik);
    a->setObjectName(QString::fromLatin1(ad));
    if (!kisayol.isEmpty())
        a->setShortcut(kisayol);
    return a;
}

using Hizalama::Tur;

// The align commands in Hizalama::Tur order: menu text, object name, icon.
struct HizalaKomutu {
    Tur tur;
    const char* baslik;
    const char* ad;
    const char* ikon;
};
constexpr HizalaKomutu kHizalaKomutlari[] = {
    {Tur::Sol, "&Sol Kenarlar", "mnuHizalaSol", "align-horizontal-left"},
    {Tur::Sag, "Sağ &Kenarlar", "mnuHizalaSag", "align-horizontal-right"},
    {Tur::Ust, "&Üst Kenarlar", "mnuHizalaUst", "align-vertical-top"},
    {Tur::Alt, "&Alt Kenarlar", "mnuHizalaAlt", "align-vertical-bottom"},
    {Tur::YatayOrta, "&Yatay Ortala", "mnuHizalaYatayOrta", "align-horizontal-center"},
    {Tur::DikeyOrta, "&Dikey Ortala", "mnuHizalaDikeyOrta", "align-vertical-center"},
    {Tur::AyniGenislik, "Aynı &Genişlik", "mnuAyniGenislik", nullptr},
    {Tur::AyniYukseklik, "Aynı Yüksekl&ik", "mnuAyniYukseklik", nullptr},
    {Tur::YatayDagit, "Yatay Dağı&t", "mnuYatayDagit", "distribute-horizontal"},
    {Tur::DikeyDagit, "Dikey Dağıt (&Eşit Aralık)", "mnuDikeyDagit", "distribute-vertical"},
};

// The value every item gives, or nothing when two differ (or there are none).
template <class T, class F> std::optional<T> ortak(const QList<Saha*>& sahalar, F deger) {
    std::optional<T> sonuc;
    for (const Saha* s : sahalar) {
        const T v = deger(*s);
        if (sonuc && *sonuc != v)
            return std::nullopt;
        sonuc = v;
    }
    return sonuc;
}

QList<Saha*> turdekiler(const QList<Saha*>& sahalar, std::initializer_list<qint32> tipler) {
    QList<Saha*> sonuc;
    for (Saha* s : sahalar)
        if (std::find(tipler.begin(), tipler.end(), s->SahaTipi()) != tipler.end())
            sonuc << s;
    return sonuc;
}

} // namespace

// ---------------------------------------------------------------- building

void frmMain::duzenMenusunuOlustur() {
    mnuDuzen->addSeparator();
    mnuKes = komut(mnuDuzen, "mnuKes", QStringLiteral("&Kes"), QKeySequence::Cut);
    mnuKopyala = komut(mnuDuzen, "mnuKopyala", QStringLiteral("K&opyala"), QKeySequence::Copy);
    mnuYapistir = komut(mnuDuzen, "mnuYapistir", QStringLiteral("Y&apıştır"), QKeySequence::Paste);
    mnuCogalt =
        komut(mnuDuzen, "mnuCogalt", QStringLiteral("Çoğa&lt"), QKeySequence(Qt::CTRL | Qt::Key_D));
    mnuSil = komut(mnuDuzen, "mnuSil", QStringLiteral("&Sil"), QKeySequence(Qt::Key_Delete));
    mnuDuzen->addSeparator();
    mnuTumunuSec = komut(mnuDuzen, "mnuTumunuSec", QStringLiteral("&Tümünü Seç"),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    mnuDuzen->addSeparator();
    mnuHizala = mnuDuzen->addMenu(QStringLiteral("&Hizala"));
    mnuHizala->setObjectName(QStringLiteral("mnuHizala"));
    for (const HizalaKomutu& k : kHizalaKomutlari) {
        if (k.tur == Tur::AyniGenislik || k.tur == Tur::YatayDagit)
            mnuHizala->addSeparator();
        QAction* a = komut(mnuHizala, k.ad, QString::fromUtf8(k.baslik));
        if (k.ikon) {
            const QString ikon = QString::fromLatin1(k.ikon);
            a->setIcon(QIcon::fromTheme(ikon, QIcon(QStringLiteral(":/ikonlar/%1.svg").arg(ikon))));
        }
        hizalaKomutlari << a;
    }
    mnuOneGetir = komut(mnuDuzen, "mnuOneGetir", QStringLiteral("Ön&e Getir"),
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up));
    mnuArkayaGonder = komut(mnuDuzen, "mnuArkayaGonder", QStringLiteral("A&rkaya Gönder"),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down));
    mnuDuzen->addSeparator();
    mnuUzayabilir = komut(mnuDuzen, "mnuUzayabilir", QStringLiteral("U&zayabilir"));
    mnuUzayabilir->setToolTip(QStringLiteral("Metin sahası, doldurulan metni ne kadar yer "
                                             "isterse aşağı doğru uzar; altındakileri iter"));
    mnuHerSayfada = komut(mnuDuzen, "mnuHerSayfada", QStringLiteral("Her Sayfa&da"));
    mnuHerSayfada->setToolTip(QStringLiteral("Saha, dilekçenin devam sayfalarında da aynı "
                                             "yerde basılır (antet gibi)"));
    for (QAction* a : {mnuUzayabilir, mnuHerSayfada})
        a->setCheckable(true);
    mnuDuzen->addSeparator();
    mnuIzgaraGoster = komut(mnuDuzen, "mnuIzgaraGoster", QStringLiteral("&Izgarayı Göster"),
                            QKeySequence(Qt::CTRL | Qt::Key_G));
    mnuIzgarayaTuttur = komut(mnuDuzen, "mnuIzgarayaTuttur", QStringLiteral("Izgaraya T&uttur"),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
    for (QAction* a : {mnuIzgaraGoster, mnuIzgarayaTuttur})
        a->setCheckable(true);
    mnuIzgaraGoster->setToolTip(QStringLiteral("Izgarayı Göster (yazdırılmaz)"));
    mnuIzgarayaTuttur->setToolTip(
        QStringLiteral("Sahaları ızgaraya ve diğer sahaların kenarlarına tuttur (sürüklerken "
                       "Ctrl basılı tutulursa serbest)"));

    // The canvas's menu: the same commands.
    mnuTuval = new QMenu(QStringLiteral("Dü&zen"), this);
    mnuTuval->setObjectName(QStringLiteral("mnuTuval"));
    mnuTuval->addActions({mnuKes, mnuKopyala, mnuYapistir, mnuCogalt, mnuSil});
    mnuTuval->addSeparator();
    mnuTuval->addAction(mnuTumunuSec);
    mnuTuval->addMenu(mnuHizala);
    mnuTuval->addActions({mnuOneGetir, mnuArkayaGonder});
    mnuTuval->addSeparator();
    mnuTuval->addActions({mnuUzayabilir, mnuHerSayfada});
    // In the fields' own pop-up menus as a submenu, after what they hold.
    for (QMenu* m : {mnuPopUp, mnuPopUp2}) {
        m->addSeparator();
        m->addMenu(mnuTuval);
    }
}

void frmMain::duzenKomutlariniBagla() {
    BAGLA(mnuKes, &QAction::triggered, mnuKes_Click);
    BAGLA(mnuKopyala, &QAction::triggered, mnuKopyala_Click);
    BAGLA(mnuYapistir, &QAction::triggered, mnuYapistir_Click);
    BAGLA(mnuCogalt, &QAction::triggered, mnuCogalt_Click);
    BAGLA(mnuSil, &QAction::triggered, cmdDelete_Click);
    BAGLA(mnuTumunuSec, &QAction::triggered, mnuTumunuSec_Click);
    BAGLA(mnuOneGetir, &QAction::triggered, mnuOneGetir_Click);
    BAGLA(mnuArkayaGonder, &QAction::triggered, mnuArkayaGonder_Click);
    BAGLA(mnuUzayabilir, &QAction::triggered, mnuUzayabilir_Click);
    BAGLA(mnuHerSayfada, &QAction::triggered, mnuHerSayfada_Click);
    BAGLA(mnuIzgaraGoster, &QAction::triggered, mnuIzgaraGoster_Click);
    BAGLA(mnuIzgarayaTuttur, &QAction::triggered, mnuIzgarayaTuttur_Click);
    for (qsizetype i = 0; i < hizalaKomutlari.size(); ++i)
        korumaliBagla(hizalaKomutlari[i], &QAction::triggered, this,
                      QStringLiteral("frmMain.mnuHizala_Click"),
                      [this, i] { secimiHizala(int(i)); });
    // The tool bar's buttons run the same commands.
    cmdHizala->setMenu(mnuHizala);
    cmdHizala->setPopupMode(QToolButton::InstantPopup);
    BAGLA(cmdOneGetir, &QToolButton::clicked, mnuOneGetir_Click);
    BAGLA(cmdArkayaGonder, &QToolButton::clicked, mnuArkayaGonder_Click);
    connect(chkIzgara, &QToolButton::clicked, mnuIzgaraGoster, &QAction::trigger);
    connect(chkTuttur, &QToolButton::clicked, mnuIzgarayaTuttur, &QAction::trigger);
    connect(mnuIzgaraGoster, &QAction::toggled, chkIzgara, &QToolButton::setChecked);
    connect(mnuIzgarayaTuttur, &QAction::toggled, chkTuttur, &QToolButton::setChecked);
    // What can be pasted changes with the clipboard, also from another program.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { duzenKomutlariniGuncelle(); });
}

void frmMain::cetvelleriOlustur() {
    // The rulers frame the area that holds the canvas.
    auto* kap = new QWidget(this);
    kap->setObjectName(QStringLiteral("tuvalAlani"));
    auto* izgara = new QGridLayout(kap);
    izgara->setContentsMargins(0, 0, 0, 0);
    izgara->setSpacing(0);
    cetvelYatay = new Cetvel(Qt::Horizontal, kap);
    cetvelDikey = new Cetvel(Qt::Vertical, kap);
    auto* kose = new QWidget(kap);
    kose->setFixedSize(cetvelDikey->sizeHint().width(), cetvelYatay->sizeHint().height());
    izgara->addWidget(kose, 0, 0);
    izgara->addWidget(cetvelYatay, 0, 1);
    izgara->addWidget(cetvelDikey, 1, 0);
    izgara->addWidget(alan, 1, 1);
    setCentralWidget(kap);
    for (QScrollBar* c : {alan->horizontalScrollBar(), alan->verticalScrollBar()})
        connect(c, &QScrollBar::valueChanged, this, [this] { cetvelleriGuncelle(); });
    connect(tuval_, &frmEdit::yerDegisti, this, [this] { cetvelleriGuncelle(); });
    connect(tuval_, &frmEdit::fareKonumuDegisti, this, [this](const QPoint& n) {
        cetvelYatay->setImlec(n.x());
        cetvelDikey->setImlec(n.y());
    });
    connect(tuval_, &frmEdit::secimKutusuDegisti, this, [this](const QRect& k) {
        cetvelYatay->setSecim(k);
        cetvelDikey->setSecim(k);
    });
}

void frmMain::cetvelleriGuncelle() {
    const QPoint sifir = tuval_->mapTo(alan->viewport(), QPoint(0, 0));
    const float z = genelDurumVar() ? Genel().ZoomOrani : 1.0f;
    const int birim = genelDurumVar() ? Genel().Varsayilanlar.Unit : 1;
    cetvelYatay->setYer(sifir.x(), z, birim);
    cetvelDikey->setYer(sifir.y(), z, birim);
}

// ---------------------------------------------------------------- showing the selection

void frmMain::secimiGoster() {
    const Rapor& r = *Genel().AktifRapor;
    // A combined step shows its outcome once it is complete.
    if (r.birlesikSuruyor()) {
        secimGosterilecek_ = true;
        return;
    }
    secimGosterilecek_ = false;
    const QList<Saha*>& secim = r.Secim();
    duzenKomutlariniGuncelle();
    if (secim.size() <= 1) {
        ArrangeControlsForParam(secim.isEmpty() ? nullptr : secim.first());
        return;
    }
    Guncelleniyor = true;
    const QList<Saha*> metinler = turdekiler(secim, {SahaTipleri::Metin});
    const QList<Saha*> cizimler = turdekiler(secim, {SahaTipleri::Dortgen, SahaTipleri::Cizgi});
    const bool metinVar = !metinler.isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{chkLeftAlign, chkRightAlign, chkCentered,
                                                      chkJustify, chkBold, chkUnderline, chkItalic,
                                                      cboFontNames, cboFontSize})
        w->setEnabled(metinVar);
    cmdColor->setEnabled(metinVar || !cizimler.isEmpty());
    cboDrawStyle->setEnabled(!cizimler.isEmpty());
    cboDrawWidth->setEnabled(!cizimler.isEmpty());
    cmdDelete->setEnabled(true);

    const auto ad = ortak<QString>(metinler, [](const Saha& s) { return s.FontName(); });
    cboFontNames->setCurrentIndex(ad ? cboFontNames->findText(*ad) : -1);
    const auto boy = ortak<int>(metinler, [](const Saha& s) { return s.FontSize(); });
    cboFontSize->setCurrentIndex(-1);
    cboFontSize->setCurrentText(boy ? QString::number(*boy) : QString());
    // A style shows as set only when every text field has it.
    const auto hepsi = [&metinler](bool (Saha::*ozellik)() const) {
        return !metinler.isEmpty() && ortak<bool>(metinler, [ozellik](const Saha& s) {
                                          return (s.*ozellik)();
                                      }).value_or(false);
    };
    yaziBicimleriniGoster(hepsi(&Saha::FontBold), hepsi(&Saha::FontItalic),
                          hepsi(&Saha::FontUnderline), false);
    hizalamaGrubu->setExclusive(false);
    for (QAbstractButton* d : hizalamaGrubu->buttons())
        d->setChecked(false);
    if (const auto hiza = ortak<int>(metinler, [](const Saha& s) { return s.Alignment(); }))
        if (QAbstractButton* d = hizalamaGrubu->button(*hiza))
            d->setChecked(true);
    hizalamaGrubu->setExclusive(true);
    const auto tarz = ortak<int>(cizimler, [](const Saha& s) { return s.FontSize(); });
    cboDrawStyle->setCurrentIndex(tarz && *tarz >= 0 && *tarz < cboDrawStyle->count() ? *tarz : -1);
    const auto kalinlik = ortak<int>(cizimler, [](const Saha& s) { return s.DrawWidth(); });
    cboDrawWidth->setCurrentIndex(kalinlik ? cboDrawWidth->findText(QString::number(*kalinlik))
                                           : -1);
    etiketeYaz(lblInfo, tuval_->secimBilgisi());
    Guncelleniyor = false;
}

void frmMain::duzenKomutlariniGuncelle() {
    if (!genelDurumVar() || !Genel().AktifRapor)
        return;
    const Rapor& r = *Genel().AktifRapor;
    // Nothing is edited in the preview.
    const bool duzenlenebilir = tuval_->isEnabled();
    const qsizetype n = duzenlenebilir ? r.Secim().size() : 0;
    const bool sayfa = duzenlenebilir && r.AktifSayfa() != nullptr;
    for (QAction* a : {mnuKes, mnuKopyala, mnuCogalt, mnuSil, mnuOneGetir, mnuArkayaGonder})
        a->setEnabled(n > 0);
    for (QToolButton* d : {cmdOneGetir, cmdArkayaGonder})
        d->setEnabled(n > 0);
    mnuTumunuSec->setEnabled(sayfa && r.AktifSayfa()->Sahalar().Count() > 0);
    const QMimeData* pano = QGuiApplication::clipboard()->mimeData();
    mnuYapistir->setEnabled(sayfa && pano && pano->hasFormat(QString::fromLatin1(Pano::MimeTuru)));
    // One field aligns to the page; sizes and spacing need others to go by.
    for (qsizetype i = 0; i < hizalaKomutlari.size(); ++i) {
        const Tur tur = kHizalaKomutlari[i].tur;
        const qsizetype gerekli = tur == Tur::YatayDagit || tur == Tur::DikeyDagit        ? 3
                                  : tur == Tur::AyniGenislik || tur == Tur::AyniYukseklik ? 2
                                                                                          : 1;
        hizalaKomutlari[i]->setEnabled(n >= gerekli);
    }
    mnuHizala->setEnabled(n > 0);
    cmdHizala->setEnabled(n > 0);
    // Ticked as the active field is; growing is for text fields.
    const Saha* aktif = duzenlenebilir ? r.AktifSaha() : nullptr;
    mnuUzayabilir->setEnabled(!turdekiler(r.Secim(), {SahaTipleri::Metin}).isEmpty() &&
                              duzenlenebilir);
    mnuUzayabilir->setChecked(aktif && aktif->Uzayabilir());
    mnuHerSayfada->setEnabled(n > 0);
    mnuHerSayfada->setChecked(aktif && aktif->HerSayfada());
}

// ---------------------------------------------------------------- commands

void frmMain::mnuUzayabilir_Click() {
    const Saha* a = Genel().AktifRapor->AktifSaha();
    const bool yeni = !(a && a->Uzayabilir());
    secilenlerde(QStringLiteral("Uzayabilir"), {SahaTipleri::Metin},
                 [yeni](Saha& s) { s.setUzayabilir(yeni); });
    duzenKomutlariniGuncelle();
}

void frmMain::mnuHerSayfada_Click() {
    const Saha* a = Genel().AktifRapor->AktifSaha();
    const bool yeni = !(a && a->HerSayfada());
    secilenlerde(QStringLiteral("Her Sayfada"),
                 {SahaTipleri::Metin, SahaTipleri::Resim, SahaTipleri::Dortgen,
                  SahaTipleri::Cizgi},
                 [yeni](Saha& s) { s.setHerSayfada(yeni); });
    duzenKomutlariniGuncelle();
}

void frmMain::secilenlerde(const QString& metin, std::initializer_list<qint32> tipler,
                           const std::function<void(Saha&)>& islem) {
    Rapor& r = *Genel().AktifRapor;
    const QList<Saha*> sahalar = turdekiler(r.Secim(), tipler);
    if (!sahalar.isEmpty())
        r.SahalariDegistir(sahalar, metin, islem);
}

QByteArray frmMain::panodakiSahalar() {
    const QMimeData* veri = QGuiApplication::clipboard()->mimeData();
    const QString tur = QString::fromLatin1(Pano::MimeTuru);
    return veri && veri->hasFormat(tur) ? veri->data(tur) : QByteArray();
}

void frmMain::mnuKopyala_Click() {
    const Rapor& r = *Genel().AktifRapor;
    if (r.Secim().isEmpty() || !r.AktifSayfa())
        return;
    auto* veri = new QMimeData;
    veri->setData(QString::fromLatin1(Pano::MimeTuru),
                  Pano::kopyala(r, *r.AktifSayfa(), r.Secim()));
    veri->setText(Pano::duzMetin(*r.AktifSayfa(), r.Secim()));
    QGuiApplication::clipboard()->setMimeData(veri);
}

void frmMain::mnuKes_Click() {
    Rapor& r = *Genel().AktifRapor;
    if (r.Secim().isEmpty())
        return;
    mnuKopyala_Click();
    r.tekAdimda(QStringLiteral("Kes"), [&r] { r.SahalariSil(r.Secim()); });
}

void frmMain::sahalariYapistir(const QByteArray& veri, const QString& metin) {
    Rapor& r = *Genel().AktifRapor;
    if (!r.AktifSayfa() || veri.isEmpty())
        return;
    Pano::YapistirmaAyari ayar;
    ayar.kaydirma = qMax(1, qRound(tuval_->IzgaraAdimi));
    ayar.ozelSahaId = &Genel().OzelSahaID;
    Pano::YapistirmaSonucu sonuc;
    r.tekAdimda(metin, [&] { sonuc = Pano::yapistir(r, *r.AktifSayfa(), veri, ayar); });
    // Pictures the clipboard named by path alone are read only once the user allows it.
    QStringList yollar;
    for (const Saha* s : sonuc.eklenenler)
        if (s->SahaTipi() == SahaTipleri::Resim && !r.Resimler().okunabilir(s->ResimAdi()))
            yollar << s->ResimAdi();
    resimDosyalariniSor(r, yollar);
    if (!yollar.isEmpty())
        tuval_->SayfaCiz(false, true);
    if (!sonuc.bozuklar.isEmpty())
        Bildir(QStringLiteral("Şu sahalar yapıştırılmadı: %1\rSahaların kullandığı "
                              "parametreler panodaki şablonda yok.")
                   .arg(sonuc.bozuklar.join(QStringLiteral(", "))));
    if (!sonuc.reddedilenler.isEmpty())
        Bildir(QStringLiteral("Şu sahalar yapıştırılmadı: %1\rBu hazır şablona yeni parametre "
                              "eklenemez; sahaların kullandığı parametreler şablonda yok.")
                   .arg(sonuc.reddedilenler.join(QStringLiteral(", "))));
    tuval_->pic->setFocus(Qt::OtherFocusReason);
}

void frmMain::mnuYapistir_Click() {
    sahalariYapistir(panodakiSahalar(), QStringLiteral("Yapıştır"));
}

void frmMain::mnuCogalt_Click() {
    const Rapor& r = *Genel().AktifRapor;
    if (r.Secim().isEmpty() || !r.AktifSayfa())
        return;
    // A copy beside the fields, without touching the clipboard.
    sahalariYapistir(Pano::kopyala(r, *r.AktifSayfa(), r.Secim()), QStringLiteral("Çoğalt"));
}

void frmMain::mnuTumunuSec_Click() {
    Rapor& r = *Genel().AktifRapor;
    if (!r.AktifSayfa())
        return;
    QList<Saha*> hepsi;
    // The active field stays the one the others are aligned to.
    if (r.AktifSaha())
        hepsi << r.AktifSaha();
    for (Saha& s : r.AktifSayfa()->Sahalar())
        if (&s != r.AktifSaha())
            hepsi << &s;
    r.setSecim(hepsi);
}

void frmMain::secimiHizala(int tur) {
    Rapor& r = *Genel().AktifRapor;
    const QList<Saha*> secim = r.Secim();
    const Sayfa* sayfa = r.AktifSayfa();
    if (secim.isEmpty() || !sayfa || tur < 0 || tur >= int(std::size(kHizalaKomutlari)))
        return;
    const HizalaKomutu& k = kHizalaKomutlari[tur];
    // One field goes by the page, several by the first selected.
    const QRect sayfaKutusu(0, 0, sayfa->Genislik(), sayfa->Yukseklik());
    const QRect referans = secim.size() == 1 ? sayfaKutusu : Hizalama::kutusu(*secim.first());
    QList<QRect> kutular;
    for (const Saha* s : secim)
        kutular << Hizalama::kutusu(*s);
    QList<QRect> yeni = Hizalama::uygula(k.tur, kutular, referans);
    // A size taken from a wider field still stays on the page.
    for (QRect& kutu : yeni) {
        if (kutu.right() > sayfaKutusu.right())
            kutu.moveRight(sayfaKutusu.right());
        if (kutu.bottom() > sayfaKutusu.bottom())
            kutu.moveBottom(sayfaKutusu.bottom());
        kutu = kutu.intersected(sayfaKutusu);
    }
    QString metin = QString::fromUtf8(k.baslik);
    metin.remove(QLatin1Char('&'));
    r.SahalariDegistir(secim, metin,
                       [&](Saha& s) { Hizalama::kutuyaYerlestir(s, yeni[secim.indexOf(&s)]); });
}

void frmMain::mnuOneGetir_Click() {
    Rapor& r = *Genel().AktifRapor;
    r.SahalariSirala(r.Secim(), true);
}

void frmMain::mnuArkayaGonder_Click() {
    Rapor& r = *Genel().AktifRapor;
    r.SahalariSirala(r.Secim(), false);
}

void frmMain::mnuIzgaraGoster_Click() {
    izgaraAnahtari(mnuIzgaraGoster, &VarsayilanDegerler::IzgaraGoster, "IzgaraGoster");
}

void frmMain::mnuIzgarayaTuttur_Click() {
    izgaraAnahtari(mnuIzgarayaTuttur, &VarsayilanDegerler::IzgarayaTuttur, "IzgarayaTuttur");
}

void frmMain::izgaraAnahtari(QAction* komut, bool VarsayilanDegerler::*alan, const char* anahtar) {
    // The switch takes effect at once and is kept in the user's options.
    VarsayilanDegerler& v = Genel().Varsayilanlar;
    v.*alan = komut->isChecked();
    izgarayiAyarla();
    ayarYaz(QStringLiteral("Options"), QString::fromLatin1(anahtar),
            v.*alan ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmMain::izgarayiAyarla() {
    const VarsayilanDegerler& v = Genel().Varsayilanlar;
    const double adim =
        v.izgaraAdimi() * (v.Unit == 2 ? 1.0 : Cetvel::birimPikseli(1, Qt::Horizontal));
    mnuIzgaraGoster->setChecked(v.IzgaraGoster);
    mnuIzgarayaTuttur->setChecked(v.IzgarayaTuttur);
    const bool degisti = tuval_->IzgaraGoster != v.IzgaraGoster || tuval_->IzgaraAdimi != adim;
    tuval_->IzgaraGoster = v.IzgaraGoster;
    tuval_->IzgarayaTuttur = v.IzgarayaTuttur;
    tuval_->IzgaraAdimi = adim;
    if (degisti)
        tuval_->izgaraDegisti();
    cetvelleriGuncelle();
}
