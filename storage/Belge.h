#pragma once

#include <QString>

// The file filter of the template dialogs.
inline const QString SablonSuzgeci = QStringLiteral("ULV Rapor Dosyası (*.vyx)|*.vyx");

#include <functional>

class Rapor;

// Names in a notice the picture fields whose picture is neither in the template nor at its
// file (they show a crossed box).
void eksikResimleriBildir(const Rapor& rapor);

// A template that came from outside (a file, the database, a recovery file) may name
// picture files by path alone: they may not be read from this machine (ResimDeposu) until
// the user allows it, asked once here, naming those that exist. "Evet" draws them and lets
// the next save take them in; "Hayır" keeps them missing, and a save keeps only the path.
void disaridanGelenResimleriSor(Rapor& rapor);
// The same for the given files, already restricted (pasted fields' pictures).
void resimDosyalariniSor(Rapor& rapor, const QStringList& yollar);

// Loads a fresh document with `yukle` and makes it AktifRapor, handing it the connection;
// missing pictures are named in a notice. On failure the notice "Bu geçerli bir rapor dosyası
// değil." is shown, the open document stays and the result is false.
bool YeniBelgeyeYukle(const std::function<void(Rapor&)>& yukle);

// Loads the file AktifDosya into a fresh document and makes it AktifRapor. On failure
// the notice "Bu geçerli bir rapor dosyası değil." is shown, the open document stays and
// the result is false.
bool DosyadanYukle();

// Saves AktifRapor to the file AktifDosya under the given template name. With `soru` an
// existing file is overwritten only after the user agrees. Errors are shown as a notice
// with their description. A completed save marks the document unchanged and gives true.
bool DosyayaKaydet(bool soru, const QString& raporAdi);
