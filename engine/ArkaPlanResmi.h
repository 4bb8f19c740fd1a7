#pragma once

#include <QByteArray>
#include <QString>

// Reads a scanned form for a page's underlay: PNG and JPEG files as they are; other
// pictures (TIFF, BMP, ...) and the first page of a PDF (drawn at 150 dots per inch) as PNG.
// Raises the file errors for a file that cannot be read, and the invalid-template error
// with a Turkish reason for one that is not a picture or too large (SablonBicimi's limit).
namespace ArkaPlanResmi {

inline constexpr double PdfCozunurlugu = 150;

QByteArray oku(const QString& yol);

} // namespace ArkaPlanResmi
