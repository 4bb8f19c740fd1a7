#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class Rapor;

// The template file format: UTF-8 JSON text that begins with the format's name and
// version, then the document with every property of every object, collections in order.
//
//   {
//     "bicim": "DilekceSablonu",
//     "surum": 1,
//     "RaporKodu": 0, "RaporAdi": "...", "Duzen": 1,
//     "Parametreler": [ { "Anahtar": ..., "ID": ..., "Adi": ..., "Deger": ... } ],
//     "Sayfalar": [ { "Anahtar": ..., "SayfaNo": ..., "Orientation": ..., "Genislik": ...,
//                     "Yukseklik": ..., "Sahalar": [ { "SahaAdi": ..., "SahaTipi": ..., ... ,
//                     "SahaParametreleri": null | [ { "Anahtar", "Tip", "Adi", "Yeri" } ] } ] } ]
//   }
//
// Reading checks the marker, the version, every type and every range, and refuses files
// that are too large or too deeply nested before parsing them, so that a damaged or
// hostile file costs bounded time and memory and never yields a half-read document.
namespace SablonBicimi {

inline constexpr const char* Isim = "DilekceSablonu";
inline constexpr int Surum = 1;
// Largest template accepted, in bytes.
inline constexpr qint64 EnBuyukBoyut = 32ll * 1024 * 1024;
// Most objects and arrays a template may hold, and the deepest nesting of the format.
inline constexpr qint64 EnCokKap = 2'000'000;
inline constexpr int EnDerinIcIce = 8;

QByteArray yaz(const Rapor& rapor);
std::unique_ptr<Rapor> oku(const QByteArray& veri);

// Writes the file atomically: the previous file stays intact until the new one is complete.
void dosyayaYaz(const Rapor& rapor, const QString& yol);
std::unique_ptr<Rapor> dosyadanOku(const QString& yol);

} // namespace SablonBicimi
