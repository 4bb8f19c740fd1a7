#pragma once

#include <QByteArray>
#include <QString>

// The Turkish ANSI code page (windows-1254), byte for character. The five bytes the code
// page leaves undefined map to the control characters of the same code, as Windows does,
// so that any byte string survives decoding and encoding unchanged.
namespace Cp1254 {
QString decode(const QByteArray& bytes);
// Characters outside the code page make ok false (and become '?').
QByteArray encode(const QString& text, bool* ok = nullptr);
} // namespace Cp1254
