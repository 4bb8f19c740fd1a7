#pragma once

#include <QByteArray>
#include <QString>

// Reads a picture file as a template keeps it (a picture field's picture, a scanned form
// under a page): PNG and JPEG files as they are; other pictures (TIFF, BMP, ...) and the
// first page of a PDF (drawn at 150 dots per inch) as PNG. Raises the file errors for a
// file that cannot be read, the picture error for one that is not a picture, and the
// picture-size error for one beyond SablonBicimi::EnBuyukResim as stored.
namespace ResimDosyasi {

inline constexpr double PdfCozunurlugu = 150;

QByteArray oku(const QString& yol);

} // namespace ResimDosyasi
