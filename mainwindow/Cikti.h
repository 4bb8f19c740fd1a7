#pragma once

#include <QString>
#include <functional>

class Rapor;
namespace Yazdirma {
class Baski;
}

// The designer's outputs beside the direct print: a PDF file chosen by the user, and
// printing through the system's print dialog.
namespace Cikti {

// The system's default printer; empty, after telling the user there is none, when there
// is none.
QString varsayilanYazici();

// Adds the documents of a run; false stops it (the user cancelled). `hedef` names the
// output for progress texts.
using Icerik = std::function<bool(Yazdirma::Baski& baski, const QString& hedef)>;

// Puts a finished PDF in place with `yerlestir`, given its path and SHA-256: where the
// petitions are registered first.
using Verme = std::function<void(const QString& yol, const QString& ozet,
                                 const std::function<void()>& yerlestir)>;

// Asks where to save (suggesting `oneri`.pdf in the home folder), asks before replacing a
// file, and writes the run's pages there whole or not at all. A file the run reads (the
// open template, `veriDosyasi`) or anything that is not a file is never replaced: a notice
// says why. False when nothing was written (cancelled or refused).
bool pdfKaydet(const QString& oneri, const Icerik& icerik, const QString& veriDosyasi = QString(),
               const Verme& ver = Verme());

// The document on a printer chosen in the system's print dialog, with its copies and page
// range. Where the printing system cannot make copies itself, each copy is printed here
// (collated or page by page as chosen). False when cancelled.
bool diyaloglaYazdir(const Rapor& rapor);

} // namespace Cikti
