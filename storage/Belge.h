#pragma once

#include <QString>

// The file filter of the template dialogs.
inline const QString SablonSuzgeci = QStringLiteral("ULV Rapor Dosyası (*.vyx)|*.vyx");

#include <functional>

class Rapor;

// Names in a notice the picture fields whose picture is neither in the template nor at its
// file (they show a crossed box).
void eksikResimleriBildir(const Rapor& rapor);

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
