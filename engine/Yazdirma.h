#pragma once

#include <QString>

class QPagedPaintDevice;
class Rapor;

// Printing: every page of a document at true size (page pixels at 96 per inch), each page
// in its own size and orientation, painted by the same code as the screen.
namespace Yazdirma {

// Paints all pages onto a paged device (a printer or a PDF writer).
void sayfalariBas(const Rapor& rapor, QPagedPaintDevice& aygit);

// Prints on the named printer; raises an error when it cannot be used.
void yaziciyaBas(const Rapor& rapor, const QString& yaziciAdi);

// Writes the pages to a PDF file.
void pdfYaz(const Rapor& rapor, const QString& yol);

} // namespace Yazdirma
