#pragma once

#include "engine/Kalibrasyon.h"

#include <QString>
#include <QStringList>

// Each printer's calibration, kept in the user's settings store (section "YaziciAyari",
// one key per printer name, value as Kalibrasyon::metin) or in a file of the same form
// given to the batch printer.
namespace YaziciAyarlari {

// The user's settings store: application "ulvDinamikRapor_VAV", INI format.
inline constexpr char KullaniciDeposu[] = "ulvDinamikRapor_VAV";
inline constexpr char Bolum[] = "YaziciAyari";

// A printer's calibration from the user's store (none stored means none), or from the file
// when one is named (which must hold it). A stored value that cannot be read raises the printer
// error naming the printer and the store, so that nothing is printed misplaced.
Kalibrasyon oku(const QString& yazici, const QString& dosya = QString());
// Stores a printer's calibration in the user's store (an empty one removes the key); a
// store that cannot be written raises the file-access error.
void yaz(const QString& yazici, const Kalibrasyon& k);
// The printers that have a calibration in the user's store.
QStringList ayarliYazicilar();

// Makes every print of this program use the calibrations of the user's store, or of the
// file when one is named.
void kullan(const QString& dosya = QString());

} // namespace YaziciAyarlari
