#include "mainwindow/Cikti.h"

#include "app/Genel.h"
#include "app/PdfYolu.h"
#include "components/MesajKutusu.h"
#include "components/Platform.h"
#include "engine/Dosyalar.h"
#include "engine/Rapor.h"
#include "engine/RunTimeError.h"
#include "engine/Yazdirma.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

namespace Cikti {

QString varsayilanYazici() {
    const QString ad = platform().defaultPrinterName();
    if (ad.isEmpty())
        Bildir(QStringLiteral("Varsayılan bir yazıcı bulunamadı.\rLütfen bir yazıcı tanımlayıp "
                              "tekrar deneyiniz."));
    return ad;
}

bool pdfKaydet(const QString& oneri, const Icerik& icerik, const QString& veriDosyasi,
               const Verme& ver) {
    const QString yol = pdfYoluSor(oneri, veriDosyasi);
    if (yol.isEmpty())
        return false;
    // The file appears only when it is complete; a cancelled run leaves none.
    Yazdirma::PdfDosyasi pdf(yol, oneri);
    if (!icerik(pdf.baski(), QFileInfo(yol).fileName()))
        return false;
    const QString ozet = pdf.bitir();
    if (ver)
        ver(QFileInfo(yol).absoluteFilePath(), ozet, [&pdf] { pdf.yerlestir(); });
    else
        pdf.yerlestir();
    return true;
}

bool diyaloglaYazdir(const Rapor& rapor) {
    const int sayfaSayisi = rapor.Sayfalar().Count();
    QPrinter yazici(QPrinter::HighResolution);
    yazici.setFullPage(true);
    yazici.setDocName(Yazdirma::belgeAdi(rapor));
    const int enAz = 1;
    const int enCok = qMax(1, sayfaSayisi);
    // The dialog offers the document's pages and nothing outside them.
    if (!platform().printDialog(yazici, QStringLiteral("Yazdır"), enCok))
        return false;
    int ilk = enAz;
    int son = enCok;
    if (yazici.printRange() == QPrinter::PageRange && yazici.fromPage() > 0) {
        ilk = qBound(enAz, yazici.fromPage(), enCok);
        son = qBound(ilk, yazici.toPage() > 0 ? yazici.toPage() : enCok, enCok);
    }
    const int kopya = yazici.supportsMultipleCopies() ? 1 : qMax(1, yazici.copyCount());
    Yazdirma::Baski baski(yazici);
    try {
        if (yazici.collateCopies()) {
            for (int k = 0; k < kopya; ++k)
                baski.ekle(rapor, nullptr, ilk, son);
        } else {
            for (int s = ilk; s <= son; ++s)
                for (int k = 0; k < kopya; ++k)
                    baski.ekle(rapor, nullptr, s, s);
        }
        baski.bitir();
    } catch (...) {
        // Nothing of a failed run reaches the printer.
        yazici.abort();
        throw;
    }
    return true;
}

} // namespace Cikti
