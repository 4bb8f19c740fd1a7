#pragma once

#include <QString>

// Asks where to save an output file: `baslik` as the dialog's title, files of `tur`
// ("PDF", "CSV") ending in `uzanti` (".pdf"), suggesting `oneri` + `uzanti` in the home
// folder; the ending is added to a name without it. For an existing file it asks whether
// to replace it. A file the designer reads (the open template, `veriDosyasi`) or anything
// that is not a file is refused with a notice saying why. Empty when cancelled or refused.
QString kayitYoluSor(const QString& baslik, const QString& tur, const QString& uzanti,
                     const QString& oneri, const QString& veriDosyasi = QString());

// The same for a PDF ("PDF Olarak Kaydet").
QString pdfYoluSor(const QString& oneri, const QString& veriDosyasi = QString());
