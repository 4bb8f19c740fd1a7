#pragma once

#include <QString>

// Asks where to save a PDF (suggesting `oneri`.pdf in the home folder; ".pdf" is added to
// a name without it) and, for an existing file, whether to replace it. A file the designer
// reads (the open template, `veriDosyasi`) or anything that is not a file is refused with
// a notice saying why. Empty when cancelled or refused.
QString pdfYoluSor(const QString& oneri, const QString& veriDosyasi = QString());
