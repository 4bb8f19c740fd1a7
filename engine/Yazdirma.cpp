#include "engine/Yazdirma.h"

#include "engine/Dizilim.h"

#include "engine/Dosyalar.h"
#include "engine/Rapor.h"
#include "engine/RunTimeError.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace Yazdirma {

namespace {
// The page's own size, from its pixels at 96 per inch, with no margins.
QPageLayout sayfaDuzeni(const Sayfa& s) {
    const double g = s.Genislik() / 96.0, y = s.Yukseklik() / 96.0;
    const bool yatay = s.Orientation() == 2 || g > y;
    const QPageSize boy(QSizeF(qMin(g, y), qMax(g, y)), QPageSize::Inch, QString(),
                        QPageSize::ExactMatch);
    return QPageLayout(boy, yatay ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// A failure of the device: a printer's, or a file's for a PDF.
int aygitHatasi(QPagedPaintDevice& aygit) {
    return dynamic_cast<QPrinter*>(&aygit) ? HataNo::Yazici : HataNo::DosyaGirisCikis;
}
} // namespace

QString belgeAdi(const Rapor& rapor) {
    return rapor.RaporAdi().isEmpty() ? QStringLiteral("Dilekçe") : rapor.RaporAdi();
}

namespace {
KalibrasyonKaynagi& kalibrasyonKaynagi() {
    static KalibrasyonKaynagi kaynak;
    return kaynak;
}
} // namespace

void setKalibrasyonKaynagi(KalibrasyonKaynagi kaynak) {
    kalibrasyonKaynagi() = std::move(kaynak);
}

Kalibrasyon aygitKalibrasyonu(QPagedPaintDevice& aygit) {
    const auto* yazici = dynamic_cast<QPrinter*>(&aygit);
    if (!yazici || yazici->outputFormat() != QPrinter::NativeFormat ||
        !yazici->outputFileName().isEmpty() || !kalibrasyonKaynagi())
        return Kalibrasyon();
    return kalibrasyonKaynagi()(yazici->printerName());
}

Baski::Baski(QPagedPaintDevice& aygit) : aygit_(aygit), kalibrasyon_(aygitKalibrasyonu(aygit)) {}

Baski::Baski(QPagedPaintDevice& aygit, const Kalibrasyon& kalibrasyon)
    : aygit_(aygit), kalibrasyon_(kalibrasyon) {}

Baski::~Baski() {
    if (boya_ && boya_->isActive())
        boya_->end();
}

void Baski::ekle(const Rapor& rapor, const Boyama::MetinKaynagi* metin) {
    ekle(rapor, metin, 1, rapor.Sayfalar().Count());
}

void Baski::ekle(const Rapor& rapor, const Boyama::MetinKaynagi* metin, int ilk, int son) {
    const ::Sayfalar& sayfalar = rapor.Sayfalar();
    if (sayfalar.Count() == 0 || ilk > son || ilk > sayfalar.Count() || son < 1)
        hataVer(HataNo::GecersizCagri, QStringLiteral("yazdırılacak sayfa yok"));
    for (int no = qMax(ilk, 1); no <= qMin(son, sayfalar.Count()); ++no)
        // A petition's page may continue on pages of its own, each printed like it.
        for (const Dizilim::DizilmisSayfa& d : Dizilim::diz(sayfalar.Item(no), metin).sayfalar)
            sayfaEkle(rapor, d);
}

void Baski::sayfaEkle(const Rapor& rapor, const Dizilim::DizilmisSayfa& d) {
    const Sayfa& s = *d.sayfa;
    // A calibration is measured on the paper as it comes out of the printer: a landscape
    // page goes on it turned here (a quarter turn counter-clockwise, as printers turn
    // landscape pages), so that the correction acts on the paper's own edges.
    QPageLayout duzen = sayfaDuzeni(s);
    const bool dondur = !kalibrasyon_.bosMu() && duzen.orientation() == QPageLayout::Landscape;
    if (dondur)
        duzen.setOrientation(QPageLayout::Portrait);
    // The layout of a page is set before it begins: the first before the painter starts.
    aygit_.setPageLayout(duzen);
    if (!boya_) {
        boya_ = std::make_unique<QPainter>();
        if (!boya_->begin(&aygit_))
            hataVer(aygitHatasi(aygit_), QStringLiteral("yazdırma başlatılamadı"));
    } else if (!aygit_.newPage()) {
        hataVer(aygitHatasi(aygit_), QStringLiteral("yeni sayfa açılamadı"));
    }
    QPainter& p = *boya_;
    p.save();
    // Page pixels are 1/96 inch on every device.
    p.scale(aygit_.logicalDpiX() / 96.0, aygit_.logicalDpiY() / 96.0);
    if (!kalibrasyon_.bosMu())
        p.setTransform(kalibrasyon_.duzeltme(), true);
    if (dondur) {
        p.translate(0, s.Genislik());
        p.rotate(-90);
    }
    if (s.ArkaPlan().yazdir)
        Boyama::arkaPlanBoya(s, p, 1.0f, rapor.Resimler());
    Dizilim::boya(d, p, 1.0f, &rapor.Resimler());
    p.restore();
    ++sayfa_;
}

void Baski::bitir() {
    if (!boya_)
        hataVer(HataNo::GecersizCagri, QStringLiteral("yazdırılacak sayfa yok"));
    if (!boya_->end())
        hataVer(aygitHatasi(aygit_), QStringLiteral("yazdırma tamamlanamadı"));
}

PdfDosyasi::PdfDosyasi(const QString& yol, const QString& baslik) : yol_(yol), dosya_(yol) {
    if (!dosya_.open(QIODevice::WriteOnly))
        hataVer(HataNo::DosyaGirisCikis, yol + QStringLiteral(": ") + Dosyalar::hataMetni(dosya_));
    yazici_ = std::make_unique<QPdfWriter>(&dosya_);
    yazici_->setResolution(300);
    yazici_->setTitle(baslik);
    yazici_->setCreator(QStringLiteral("Dilekçe Hazırlama"));
    baski_ = std::make_unique<Baski>(*yazici_);
}

PdfDosyasi::~PdfDosyasi() {
    // Unfinished: the painter ends into the temporary file, which is then thrown away.
    baski_.reset();
    yazici_.reset();
}

QString PdfDosyasi::bitir() {
    baski_->bitir();
    yazici_.reset(); // writes the rest of the file
    if (!dosya_.flush())
        hataVer(HataNo::DosyaGirisCikis,
                dosya_.fileName() + QStringLiteral(": ") + Dosyalar::hataMetni(dosya_));
    return dosya_.ozet();
}

void PdfDosyasi::tamamla() {
    bitir();
    yerlestir();
}

void PdfDosyasi::yerlestir() {
    if (!dosya_.commit())
        hataVer(HataNo::DosyaGirisCikis,
                dosya_.fileName() + QStringLiteral(": ") + Dosyalar::hataMetni(dosya_));
}

std::unique_ptr<QPrinter> yaziciAc(const QString& yaziciAdi, const QString& belge) {
    const QPrinterInfo bilgi =
        yaziciAdi.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(yaziciAdi);
    if (bilgi.isNull())
        hataVer(HataNo::Yazici, yaziciAdi.isEmpty()
                                    ? QStringLiteral("varsayılan yazıcı tanımlı değil")
                                    : QStringLiteral("\"%1\" yazıcısı bulunamadı").arg(yaziciAdi));
    auto yazici = std::make_unique<QPrinter>(bilgi, QPrinter::HighResolution);
    yazici->setFullPage(true);
    yazici->setDocName(belge);
    return yazici;
}

void sayfalariBas(const Rapor& rapor, QPagedPaintDevice& aygit) {
    Baski baski(aygit);
    baski.ekle(rapor);
    baski.bitir();
}

void yaziciyaBas(const Rapor& rapor, const QString& yaziciAdi) {
    const std::unique_ptr<QPrinter> yazici = yaziciAc(yaziciAdi, belgeAdi(rapor));
    sayfalariBas(rapor, *yazici);
}

void pdfYaz(const Rapor& rapor, const QString& yol) {
    PdfDosyasi pdf(yol, rapor.RaporAdi());
    pdf.baski().ekle(rapor);
    pdf.tamamla();
}

void ayarSayfasiBas(QPagedPaintDevice& aygit, const QString& yaziciAdi) {
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    aygit.setPageLayout(a4);
    QPainter p;
    if (!p.begin(&aygit))
        hataVer(aygitHatasi(aygit), QStringLiteral("yazdırma başlatılamadı"));
    p.scale(aygit.logicalDpiX() / 96.0, aygit.logicalDpiY() / 96.0);
    const QSizeF boy = a4.fullRect(QPageLayout::Inch).size() * 96.0;
    Kalibrasyonlar::ayarSayfasiCiz(p, boy.width(), boy.height(), yaziciAdi);
    if (!p.end())
        hataVer(aygitHatasi(aygit), QStringLiteral("yazdırma tamamlanamadı"));
}

} // namespace Yazdirma
