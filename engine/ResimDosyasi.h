#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Reads a picture file as a template keeps it (a picture field's picture, a scanned form
// under a page): PNG and JPEG files as they are; other pictures (TIFF, BMP, ...) and the
// first page of a PDF (drawn at 150 dots per inch) as PNG. Raises the file errors for a
// file that cannot be read, the picture error for one that is not a picture, and the
// picture-size error for one beyond SablonBicimi::EnBuyukResim as stored.
namespace ResimDosyasi {

inline constexpr double PdfCozunurlugu = 150;

QByteArray oku(const QString& yol);

// The format of a picture file's bytes when it is one this program reads from disk (PNG,
// JPEG, TIFF, BMP, GIF, WebP), else empty. Never a format that may reach other files
// while it is decoded (SVG and the like).
QByteArray dosyaBicimi(const QByteArray& veri);

// Decodes a picture file's bytes in their format from dosyaBicimi (turned upright as its
// EXIF says); a null image when the format is not one of those or the bytes are damaged.
QImage coz(const QByteArray& veri);

} // namespace ResimDosyasi
