#pragma once

#include "engine/Boyama.h"
#include "engine/Kalibrasyon.h"
#include "engine/Ozet.h"
#include "engine/RunTimeError.h"

#include <QSaveFile>
#include <QString>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;
class Rapor;
namespace Dizilim {
struct DizilmisSayfa;
}

// Printing: every page of a document at true size (page pixels at 96 per inch), each page
// in its own size and orientation, painted by the same code as the screen.
namespace Yazdirma {

// Where printing finds a printer's calibration by the printer's name (the user's settings,
// or a file the batch printer was given). Without a source nothing is corrected.
using KalibrasyonKaynagi = std::function<Kalibrasyon(const QString& yazici)>;
void setKalibrasyonKaynagi(KalibrasyonKaynagi kaynak);
// The calibration a device prints with: its printer's, none for PDF (files and writers).
Kalibrasyon aygitKalibrasyonu(QPagedPaintDevice& aygit);

// A print run: documents (petitions) one after another on one paged device. Pages are
// painted as they come, so a run of any length holds one page at a time. On a printer the
// printer's calibration is applied; a page's underlay is printed when the page asks for it.
class Baski {
public:
    explicit Baski(QPagedPaintDevice& aygit);
    // With a calibration given, whatever the device.
    Baski(QPagedPaintDevice& aygit, const Kalibrasyon& kalibrasyon);
    ~Baski();
    Baski(const Baski&) = delete;
    Baski& operator=(const Baski&) = delete;

    // Paints every page of the document, its texts from the source when one is given
    // (laid out: grown texts, and the pages they continue on). A document without pages
    // is an error.
    void ekle(const Rapor& rapor, const Boyama::MetinKaynagi* metin = nullptr);
    // Only the pages numbered ilk..son (1-based, both included) of the document.
    void ekle(const Rapor& rapor, const Boyama::MetinKaynagi* metin, int ilk, int son);
    // Ends the run; an error when no page was painted or the device failed.
    void bitir();
    int sayfaSayisi() const { return sayfa_; }

private:
    void sayfaEkle(const Rapor& rapor, const Dizilim::DizilmisSayfa& d);

    QPagedPaintDevice& aygit_;
    std::unique_ptr<class QPainter> boya_;
    Kalibrasyon kalibrasyon_;
    int sayfa_ = 0;
};

// A file that keeps the SHA-256 of the bytes written to it, so that a PDF's digest is known
// while it is still a temporary file. The PDF writer writes straight through; a file
// written out of order has no digest (an error, never a wrong one).
template <class Dosya> class OzetliDosya : public Dosya {
public:
    using Dosya::Dosya;
    bool seek(qint64 konum) override {
        if (konum != yazilan_)
            sirasiz_ = true;
        return Dosya::seek(konum);
    }
    // The digest in lowercase hex.
    QString ozet() const {
        if (sirasiz_)
            hataVer(HataNo::GecersizCagri, QStringLiteral("sırasız yazılan dosyanın özeti yok"));
        return ozet_.hex();
    }

protected:
    qint64 writeData(const char* veri, qint64 uzunluk) override {
        const qint64 yazildi = Dosya::writeData(veri, uzunluk);
        if (yazildi > 0) {
            ozet_.ekle(QByteArrayView(veri, yazildi));
            yazilan_ += yazildi;
        }
        return yazildi;
    }

private:
    Sha256 ozet_;
    qint64 yazilan_ = 0;
    bool sirasiz_ = false;
};

// A PDF file written whole or not at all: the pages go to a temporary file beside the
// target, which takes the target's place on `tamamla` (or `bitir` and then `yerlestir`).
// Dropped before that (an error, an interrupt), it leaves nothing behind and the target
// as it was.
class PdfDosyasi {
public:
    PdfDosyasi(const QString& yol, const QString& baslik);
    ~PdfDosyasi();
    Baski& baski() { return *baski_; }
    // Finishes the PDF into its temporary file; returns the file's SHA-256 (lowercase
    // hex). Raises the error of the device when it cannot.
    QString bitir();
    // Puts the finished file in place; raises the file error when it cannot.
    void yerlestir();
    // Both.
    void tamamla();
    const QString& yol() const { return yol_; }

private:
    QString yol_;
    OzetliDosya<QSaveFile> dosya_;
    std::unique_ptr<QPdfWriter> yazici_;
    std::unique_ptr<Baski> baski_;
};

// The name a document goes out under (print jobs, suggested file names): its template's
// name, or "Dilekçe" for one without.
QString belgeAdi(const Rapor& rapor);

// The named printer, or the system's default one for an empty name, set for printing
// whole pages under the document name. Raises an error when there is no such printer.
std::unique_ptr<QPrinter> yaziciAc(const QString& yaziciAdi, const QString& belgeAdi);

// Paints all pages onto a paged device (a printer or a PDF writer).
void sayfalariBas(const Rapor& rapor, QPagedPaintDevice& aygit);

// Prints on the named printer; raises an error when it cannot be used.
void yaziciyaBas(const Rapor& rapor, const QString& yaziciAdi);

// Writes the pages to a PDF file (whole or not at all).
void pdfYaz(const Rapor& rapor, const QString& yol);

// The calibration page (A4, portrait) on a paged device, without any calibration.
void ayarSayfasiBas(QPagedPaintDevice& aygit, const QString& yaziciAdi);

} // namespace Yazdirma
