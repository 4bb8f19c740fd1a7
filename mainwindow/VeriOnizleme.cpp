#include "mainwindow/VeriOnizleme.h"
#include "mainwindow/Cikti.h"

#include "app/DefterKaydi.h"
#include "app/Genel.h"
#include "app/HataGoster.h"
#include "app/Korumali.h"
#include "canvas/frmEdit.h"
#include "components/Denetimler.h"
#include "components/MesajKutusu.h"
#include "components/Platform.h"
#include "engine/Birlestirme.h"
#include "engine/Dizilim.h"
#include "engine/Rapor.h"
#include "engine/RunTimeError.h"
#include "engine/Yazdirma.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QProgressDialog>
#include <QSignalBlocker>
#include <QScopeGuard>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

namespace {
// A record whose petition would lack a value or have a text cut off is not issued.
void verilebilirMi(const Birlestirme& b) {
    for (const Bulgu& bulgu : b.denetle(Birlestirme::Degerler | Birlestirme::Sigma))
        if (bulgu.hata())
            hataVer(HataNo::DegerEksik, QStringLiteral("%1. kayıt: ").arg(b.kayit().sira) +
                                            bulgu.aciklama());
}

int sayfaSayisi(const Rapor& rapor, const Birlestirme& b) {
    return int(Dizilim::diz(rapor, &b.kaynak()).sayfalar.size());
}


QToolButton* yaziDugmesi(QWidget* ebeveyn, const char* ad, const QString& yazi,
                         const QString& ipucu) {
    auto* d = new QToolButton(ebeveyn);
    d->setObjectName(QString::fromLatin1(ad));
    d->setText(yazi);
    d->setToolTip(ipucu);
    d->setAccessibleName(ipucu);
    d->setAutoRaise(true);
    return d;
}

// Wait cursor for the length of a load.
class Bekleme {
public:
    Bekleme() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Bekleme() { QApplication::restoreOverrideCursor(); }
};

} // namespace

VeriOnizleme::VeriOnizleme(QToolBar* cubuk, QAction* once, frmEdit& tuval, QWidget* pencere)
    : QObject(pencere), tuval_(tuval), pencere_(pencere) {
    kontrolleriOlustur(cubuk, once);
    komutlariBagla();
    kontrolleriAyarla();
}

VeriOnizleme::~VeriOnizleme() = default;

void VeriOnizleme::kontrolleriOlustur(QToolBar* cubuk, QAction* once) {
    cmdVeriDosyasi = yaziDugmesi(cubuk, "cmdVeriDosyasi", QStringLiteral("Veri Dosyası..."),
                                 QStringLiteral("Şablonu dolduracak kayıtların dosyası (CSV, "
                                                "JSON)"));
    cmdVeriDosyasi->setAccessibleName(QStringLiteral("Veri Dosyası..."));
    cmdIlkKayit =
        yaziDugmesi(cubuk, "cmdIlkKayit", QStringLiteral("|<"), QStringLiteral("İlk Kayıt"));
    cmdOncekiKayit =
        yaziDugmesi(cubuk, "cmdOncekiKayit", QStringLiteral("<"), QStringLiteral("Önceki Kayıt"));
    txtKayitNo = new QSpinBox(cubuk);
    txtKayitNo->setObjectName(QStringLiteral("txtKayitNo"));
    txtKayitNo->setAccessibleName(QStringLiteral("Kayıt No"));
    txtKayitNo->setToolTip(QStringLiteral("Kayıt No"));
    txtKayitNo->setKeyboardTracking(false);
    txtKayitNo->setMinimumWidth(70);
    lblKayitSayisi = new QLabel(cubuk);
    lblKayitSayisi->setObjectName(QStringLiteral("lblKayitSayisi"));
    lblKayitSayisi->setAccessibleDescription(QStringLiteral("Kayıt Sayısı"));
    cmdSonrakiKayit =
        yaziDugmesi(cubuk, "cmdSonrakiKayit", QStringLiteral(">"), QStringLiteral("Sonraki Kayıt"));
    cmdSonKayit =
        yaziDugmesi(cubuk, "cmdSonKayit", QStringLiteral(">|"), QStringLiteral("Son Kayıt"));
    chkTumKayitlar = yaziDugmesi(cubuk, "chkTumKayitlar", QStringLiteral("Tüm Kayıtlar"),
                                 QStringLiteral("Yazdır ve PDF bütün kayıtların dilekçelerini "
                                                "verir"));
    chkTumKayitlar->setAccessibleName(QStringLiteral("Tüm Kayıtlar"));
    chkTumKayitlar->setCheckable(true);
    cmdVeriKapat = yaziDugmesi(cubuk, "cmdVeriKapat", QStringLiteral("Veriyi Kapat"),
                               QStringLiteral("Veriyi Kapat"));
    cmdYazdir2 =
        ikonDugmesi(cubuk, "cmdYazdir2", QStringLiteral("Yazdır"), "document-print", false);
    cmdPdf =
        yaziDugmesi(cubuk, "cmdPdf", QStringLiteral("PDF..."), QStringLiteral("PDF Olarak Kaydet"));
    lblDenetim = new QLabel(cubuk);
    lblDenetim->setObjectName(QStringLiteral("lblDenetim"));
    lblDenetim->setAccessibleDescription(QStringLiteral("Denetim"));
    lblDenetim->setTextFormat(Qt::PlainText);
    lblDenetim->setMinimumWidth(200);
    lblDenetim->setMaximumWidth(600);

    cubuk->insertSeparator(once);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdVeriDosyasi, cmdIlkKayit, cmdOncekiKayit,
                                                      txtKayitNo, lblKayitSayisi, cmdSonrakiKayit,
                                                      cmdSonKayit, chkTumKayitlar, cmdVeriKapat})
        cubuk->insertWidget(once, w);
    cubuk->insertSeparator(once);
    cubuk->insertWidget(once, cmdYazdir2);
    cubuk->insertWidget(once, cmdPdf);
    cubuk->insertSeparator(once);
    cubuk->insertWidget(once, lblDenetim);
}

void VeriOnizleme::komutlariBagla() {
    BAGLA(cmdVeriDosyasi, &QToolButton::clicked, cmdVeriDosyasi_Click);
    BAGLA(cmdVeriKapat, &QToolButton::clicked, cmdVeriKapat_Click);
    BAGLA(cmdYazdir2, &QToolButton::clicked, cmdYazdir_Click);
    BAGLA(cmdPdf, &QToolButton::clicked, cmdPdf_Click);
    const QString yer = QStringLiteral("VeriOnizleme.kayitaGit");
    korumaliBagla(cmdIlkKayit, &QToolButton::clicked, this, yer, [this] { kayitaGit(1); });
    korumaliBagla(cmdOncekiKayit, &QToolButton::clicked, this, yer,
                  [this] { kayitaGit(kayit_ - 1); });
    korumaliBagla(cmdSonrakiKayit, &QToolButton::clicked, this, yer,
                  [this] { kayitaGit(kayit_ + 1); });
    korumaliBagla(cmdSonKayit, &QToolButton::clicked, this, yer,
                  [this] { kayitaGit(kayitSayisi()); });
    korumaliBagla(txtKayitNo, &QSpinBox::valueChanged, this, yer,
                  [this](int no) { kayitaGit(no); });
}

void VeriOnizleme::onizlemeAcildi() {
    acik_ = true;
    if (veriVar())
        goster();
}

void VeriOnizleme::onizlemeKapandi() {
    acik_ = false;
    tuval_.setMetinKaynagi(nullptr);
}

void VeriOnizleme::belgeDegisti() {
    tuval_.setMetinKaynagi(nullptr);
    birlestirme_.reset();
    for (const QMetaObject::Connection& b : belgeBaglantilari_)
        disconnect(b);
    belgeBaglantilari_.clear();
    // A change of the template (an undo in the preview) is checked again.
    const RaporOlaylari* o = &Genel().AktifRapor->Olaylar();
    const auto yeniden = [this] {
        if (acik_ && veriVar())
            denetimiGoster();
    };
    const QString yer = QStringLiteral("VeriOnizleme.denetimiGoster");
    belgeBaglantilari_ << korumaliBagla(o, &RaporOlaylari::sahaDegisti, this, yer, yeniden)
                       << korumaliBagla(o, &RaporOlaylari::sahaEklendiCikarildi, this, yer, yeniden)
                       << korumaliBagla(o, &RaporOlaylari::sayfalarDegisti, this, yer, yeniden)
                       << korumaliBagla(o, &RaporOlaylari::parametrelerDegisti, this, yer, yeniden);
    if (veriVar())
        birlestirme_ = std::make_unique<Birlestirme>(*Genel().AktifRapor);
    if (acik_ && veriVar())
        goster();
}

void VeriOnizleme::cmdVeriDosyasi_Click() {
    FileDialogRequest istek;
    istek.title = QStringLiteral("Veri Dosyası Aç");
    istek.filter = QStringLiteral("Veri Dosyaları (*.csv, *.json, *.jsonl)|*.csv;*.json;*.jsonl;"
                                  "*.ndjson|Tüm Dosyalar|*");
    istek.initialFolder =
        veriDosyasi_.isEmpty() ? QDir::homePath() : QFileInfo(veriDosyasi_).absolutePath();
    const std::optional<QString> yol = platform().openFileName(istek);
    if (!yol || yol->isEmpty())
        return;
    if (!yukle(*yol))
        return;
    kayit_ = 1;
    goster();
}

bool VeriOnizleme::yukle(const QString& yol, VeriKodlamasi::Tur kodlama) {
    std::vector<VeriKaydi> yeni;
    try {
        Bekleme bekle;
        const std::unique_ptr<VeriOkuyucu> okuyucu =
            VeriOkuyucu::ac(yol, VeriBicimi::Otomatik, kodlama);
        // Each record's columns are matched to the template's parameters on the way: two
        // columns filling one parameter refuse the file here, not at some later record.
        Birlestirme denetim(*Genel().AktifRapor);
        VeriKaydi k;
        while (okuyucu->sonraki(&k)) {
            denetim.setKayit(k);
            yeni.push_back(k);
        }
    } catch (const std::exception& e) {
        // The records shown so far stay. A file that is not UTF-8 is read as windows-1254
        // only when the user says so.
        const QString metin = QFileInfo(yol).fileName() + QStringLiteral(": ") + hataMetni(e);
        if (hataNumarasi(e) == HataNo::VeriKodlamasi && kodlama == VeriKodlamasi::Otomatik) {
            if (EvetHayirSor(metin + QStringLiteral("\rDosya Türkçe Windows kodlamasıyla "
                                                    "(windows-1254) okunsun mu?")) ==
                MesajSonucu::Evet)
                return yukle(yol, VeriKodlamasi::Windows1254);
            return false;
        }
        Bildir(metin);
        return false;
    }
    if (yeni.empty()) {
        Bildir(QStringLiteral("Veri dosyasında hiç kayıt yok."));
        return false;
    }
    kayitlar_ = std::move(yeni);
    veriDosyasi_ = yol;
    birlestirme_ = std::make_unique<Birlestirme>(*Genel().AktifRapor);
    return true;
}

void VeriOnizleme::cmdVeriKapat_Click() {
    kayitlar_.clear();
    kayit_ = 0;
    birlestirme_.reset();
    tuval_.setMetinKaynagi(nullptr);
    kontrolleriAyarla();
    emit sayfaCizilmeli();
}

void VeriOnizleme::kayitaGit(int no) {
    if (!veriVar())
        return;
    no = qBound(1, no, kayitSayisi());
    if (no == kayit_)
        return;
    kayit_ = no;
    goster();
}

void VeriOnizleme::goster() {
    birlestirme_->setKayit(kayitlar_[size_t(kayit_ - 1)]);
    if (acik_)
        tuval_.setMetinKaynagi(&birlestirme_->kaynak());
    kontrolleriAyarla();
    denetimiGoster();
    emit sayfaCizilmeli();
}

void VeriOnizleme::denetimiGoster() {
    const QList<Bulgu> bulgular = birlestirme_->denetle();
    QStringList satirlar;
    bool hata = false;
    for (const Bulgu& b : bulgular) {
        satirlar << b.aciklama();
        hata = hata || b.hata();
    }
    if (bulgular.isEmpty()) {
        lblDenetim->setText(QStringLiteral("Sorun yok"));
        lblDenetim->setStyleSheet(QString());
    } else {
        const QString ilk =
            bulgular.size() == 1
                ? satirlar.first()
                : QStringLiteral("%1 sorun: %2").arg(bulgular.size()).arg(satirlar.first());
        lblDenetim->setText(
            lblDenetim->fontMetrics().elidedText(ilk, Qt::ElideRight, lblDenetim->maximumWidth()));
        lblDenetim->setStyleSheet(hata ? QStringLiteral("color: #b00000;")
                                       : QStringLiteral("color: #a05a00;"));
    }
    lblDenetim->setToolTip(satirlar.join(QLatin1Char('\n')));
}

void VeriOnizleme::kontrolleriAyarla() {
    const bool var = veriVar();
    {
        const QSignalBlocker engel(txtKayitNo);
        txtKayitNo->setRange(var ? 1 : 0, var ? kayitSayisi() : 0);
        txtKayitNo->setValue(kayit_);
    }
    lblKayitSayisi->setText(var ? QStringLiteral("/ %1").arg(kayitSayisi()) : QString());
    cmdIlkKayit->setEnabled(var && kayit_ > 1);
    cmdOncekiKayit->setEnabled(var && kayit_ > 1);
    cmdSonrakiKayit->setEnabled(var && kayit_ < kayitSayisi());
    cmdSonKayit->setEnabled(var && kayit_ < kayitSayisi());
    txtKayitNo->setEnabled(var);
    chkTumKayitlar->setEnabled(var);
    cmdVeriKapat->setEnabled(var);
    cmdVeriDosyasi->setToolTip(var ? QDir::toNativeSeparators(veriDosyasi_)
                                   : QStringLiteral("Şablonu dolduracak kayıtların dosyası (CSV, "
                                                    "JSON)"));
    if (!var) {
        lblDenetim->clear();
        lblDenetim->setToolTip(QString());
    }
}

std::unique_ptr<DefterKaydi> VeriOnizleme::defter() const {
    if (!veriVar())
        return nullptr;
    const Rapor& rapor = *Genel().AktifRapor;
    // A template from the database is registered under its code; one from a file under 0.
    const qint32 kod = rapor.DosyaAdi().isEmpty() ? rapor.RaporKodu() : 0;
    GenelDurum& g = Genel();
    const QSqlDatabase db = defterVeritabani([&g] { return g.VTBaglanti.db(); }, g.DefterBaglanti);
    return std::make_unique<DefterKaydi>(db, rapor, kod);
}

bool VeriOnizleme::bas(Yazdirma::Baski& baski, const QString& baslik, DefterKaydi* defter,
                       const QString& cikti) {
    const Rapor& rapor = *Genel().AktifRapor;
    if (!veriVar()) {
        baski.ekle(rapor);
        return true;
    }
    if (!chkTumKayitlar->isChecked()) {
        verilebilirMi(*birlestirme_);
        baski.ekle(rapor, &birlestirme_->kaynak());
        if (defter)
            defter->ekle(*birlestirme_, sayfaSayisi(rapor, *birlestirme_), cikti);
        return true;
    }
    // Every record with a merge of its own: the one on screen stays as it is.
    Birlestirme b(rapor);
    QProgressDialog ilerleme(QStringLiteral("Dilekçeler hazırlanıyor: %1").arg(baslik),
                             QStringLiteral("İptal"), 0, kayitSayisi(), pencere_);
    ilerleme.setWindowTitle(QStringLiteral("Dilekçe Hazırlama"));
    ilerleme.setWindowModality(Qt::WindowModal);
    ilerleme.setMinimumDuration(500);
    for (int i = 0; i < kayitSayisi(); ++i) {
        ilerleme.setValue(i);
        if (ilerleme.wasCanceled())
            return false;
        b.setKayit(kayitlar_[size_t(i)]);
        verilebilirMi(b);
        baski.ekle(rapor, &b.kaynak());
        if (defter)
            defter->ekle(b, sayfaSayisi(rapor, b), cikti);
    }
    ilerleme.setValue(kayitSayisi());
    return true;
}

namespace {
// Issues with `ver`, registered in `kayit`; tells what the register settled of this
// machine's dead runs, however the issue ends.
void defterleVer(DefterKaydi& kayit, const std::function<void()>& ver) {
    // What was settled of this machine's dead runs is told however the issue ends.
    const auto notlar = qScopeGuard([&kayit] {
        if (!kayit.notlar().isEmpty())
            Bildir(kayit.notlar().join(QLatin1Char('\n')));
    });
    kayit.yazVeVer(ver);
}
} // namespace

void VeriOnizleme::cmdYazdir_Click() {
    const QString ad = Cikti::varsayilanYazici();
    if (ad.isEmpty())
        return;
    const Rapor& rapor = *Genel().AktifRapor;
    const std::unique_ptr<DefterKaydi> kayit = defter();
    const std::unique_ptr<QPrinter> yazici = Yazdirma::yaziciAc(ad, Yazdirma::belgeAdi(rapor));
    try {
        Yazdirma::Baski baski(*yazici);
        if (!bas(baski, ad, kayit.get(), yazici->printerName()))
            yazici->abort();
        else if (kayit)
            // Registered before the job is sent.
            defterleVer(*kayit, [&baski] { baski.bitir(); });
        else
            baski.bitir();
    } catch (...) {
        // Nothing of a failed run reaches the printer.
        yazici->abort();
        throw;
    }
}

void VeriOnizleme::cmdPdf_Click() {
    const Rapor& rapor = *Genel().AktifRapor;
    QString oneri = Yazdirma::belgeAdi(rapor);
    if (veriVar() && !chkTumKayitlar->isChecked())
        oneri += QStringLiteral(" - %1").arg(kayit_);
    const std::unique_ptr<DefterKaydi> kayit = defter();
    Cikti::pdfKaydet(
        oneri,
        [&](Yazdirma::Baski& baski, const QString& hedef) {
            return bas(baski, hedef, kayit.get());
        },
        veriVar() ? veriDosyasi_ : QString(),
        [&kayit](const QString& yol, const QString& ozet, const std::function<void()>& yerlestir) {
            if (!kayit) {
                yerlestir();
                return;
            }
            kayit->setPdf(yol, ozet);
            defterleVer(*kayit, yerlestir);
        });
}
