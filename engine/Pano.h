#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class Rapor;
class Saha;
class Sayfa;

// Fields on the clipboard: written in the template file format (a document with one page
// of the source page's size, the fields in their painting order and the document
// parameters their tokens refer to), so that they paste between pages, templates and two
// running designers, and a damaged or foreign clipboard is refused like a damaged file.
namespace Pano {

// The clipboard type of the template file format.
inline constexpr const char* MimeTuru = "application/x-dilekce-sablonu";

QByteArray kopyala(const Rapor& rapor, const Sayfa& sayfa, const QList<Saha*>& sahalar);
// The fields' texts, one field per line, for programs that take plain text.
QString duzMetin(const Sayfa& sayfa, const QList<Saha*>& sahalar);

struct YapistirmaAyari {
    // The step a paste moves by when it would cover the copied fields (page pixels).
    int kaydirma = 10;
    // Where new custom parameter ids come from, as the content editor takes them.
    qint16* ozelSahaId = nullptr;
};

struct YapistirmaSonucu {
    QList<Saha*> eklenenler;
    // Fields left out: they need parameters a ready-made template cannot take.
    QStringList reddedilenler;
    // Fields left out: a token whose parameter the clipboard does not carry.
    QStringList bozuklar;
};

// Adds the clipboard's fields to a page as one step named "Yapıştır" and selects them.
// Each keeps its place (moved by whole steps while it would lie exactly on a field of
// the same kind, and into the page when the page is smaller) and its tokens; it gets a
// name free on the page (Metin1 stays, or becomes Metin1_2, Metin1_3, ...); the
// parameters its tokens need and the document lacks are added (custom ones under a new
// id). A template that is not in the format raises the format's error; nothing changes.
YapistirmaSonucu yapistir(Rapor& rapor, Sayfa& sayfa, const QByteArray& veri,
                          const YapistirmaAyari& ayar);

// A name free among `kullanilan` (compared without regard to case): the name itself, or
// the name followed by "_2", "_3", ...
QString serbestAd(const QString& ad, const QStringList& kullanilan);

} // namespace Pano
