#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class Rapor;
class Sayfa;

// The template file format: UTF-8 JSON text that begins with the format's name and
// version, then the document with every property of every object, collections in order.
//
//   {
//     "bicim": "DilekceSablonu",
//     "surum": 1,
//     "RaporKodu": 0,
//     "RaporAdi": "...",
//     "Duzen": 1,
//     "Parametreler": [
//       {"Anahtar": ..., "ID": ..., "Adi": ..., "Deger": ...}
//     ],
//     "Sayfalar": [
//       {"Anahtar": ..., "SayfaNo": ..., "Orientation": ..., "Genislik": ..., "Yukseklik": ...,
//        "Sahalar": [
//         {"SahaAdi": ..., "SahaTipi": ..., ..., "SahaParametreleri": null or
//          [{"Anahtar": ..., "Tip": ..., "Adi": ..., "Yeri": ...}]}
//       ]}
//     ]
//   }
//
// Version 2, written only by templates that carry pictures, adds after "Parametreler"
//     "Resimler": [{"Ozet": SHA-256 in hex, "Veri": the bytes in base64}],
// to a page, before "Sahalar", an optional
//     "ArkaPlan": {"Resim": digest, "X": ..., "Y": ..., "Genislik": ..., "Yukseklik": ...
//                  (hundredths of a millimetre), "Acik": per cent, "Yazdir": bool}
// and to a field an optional "ResimOzeti" (the digest of its picture).
//
// Members may come in any order, except that "bicim" and "surum" open the file and
// "Sahalar" closes its page; unknown, missing or repeated members are errors.
//
// Reading checks the marker and the version first, then every member, type and range in
// one pass over the text, and refuses files above a size limit, so that a damaged or
// hostile file costs bounded time and memory and never yields a half-read document.
namespace SablonBicimi {

inline constexpr const char* Isim = "DilekceSablonu";
// The version written; templates without pictures are written as the first version, so
// that a designer that knows only that one still opens them.
inline constexpr int Surum = 3;
inline constexpr int IlkSurum = 1;
// The version that brought pictures inside the file (and the register's key parameter).
inline constexpr int ResimSurumu = 2;
// The version that brought growing fields, fields on every page and the bottom margin.
inline constexpr int UzamaSurumu = 3;
// Largest picture (a picture field's, an underlay) accepted, in bytes as stored.
inline constexpr qint64 EnBuyukResim = 8ll * 1024 * 1024;
// Largest template accepted, in bytes.
inline constexpr qint64 EnBuyukBoyut = 32ll * 1024 * 1024;

QByteArray yaz(const Rapor& rapor);

// The same text in parts, so that a page's text can be kept while the page does not
// change: the part before the pages, each page's part, and the whole put together.
QByteArray bas(const Rapor& rapor);
QByteArray sayfa(const Sayfa& sayfa, const QString& anahtar);
QByteArray birlestir(const QByteArray& bas, const QList<QByteArray>& sayfalar);
std::unique_ptr<Rapor> oku(const QByteArray& veri);

// Writes the file atomically: the previous file stays intact until the new one is complete.
void dosyayaYaz(const Rapor& rapor, const QString& yol);
std::unique_ptr<Rapor> dosyadanOku(const QString& yol);

} // namespace SablonBicimi
