#pragma once

#include <QColor>
#include <QPointF>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QImage;
class QPainter;
class QRect;
class QRectF;
class ResimDeposu;
class Saha;
class Sayfa;
struct ArkaPlan;

// Painting of pages and fields. One code serves the screen, the printer and PDF: page
// coordinates are page pixels (96 per inch), scaled by the zoom factor onto whatever
// the painter draws on. Text is laid out once in page pixels at 96 dots per inch and
// then scaled, so line breaks do not depend on the zoom or the device.
namespace Boyama {

// What a text field shows: by default its own text with its tokens; for a petition, its
// text filled with a record's values. A text met once (it holds a record's values) is
// kept only briefly, so that a long run of petitions does not fill memory with layouts
// that will not be asked for again.
struct GosterilenMetin {
    QString metin;
    bool tekSeferlik = false;
    // The filled values that hold line breaks, as ranges (start, length) of `metin`. One
    // that does not begin its line hangs: its later lines lie in the column from where it
    // began to the box's right edge.
    QList<QPair<int, int>> asili;
};
using MetinKaynagi = std::function<GosterilenMetin(const Saha&)>;

// Paints every field of the page, in collection order, over what is there. Picture fields
// take their pictures from the template's store when one is given, else from their files.
void sayfaBoya(const Sayfa& sayfa, QPainter& p, float zoom, const MetinKaynagi* metin = nullptr,
               const ResimDeposu* depo = nullptr);
// Paints one field over what is there.
void sahaBoya(const Saha& saha, QPainter& p, float zoom, const MetinKaynagi* metin = nullptr,
              const ResimDeposu* depo = nullptr);
// Paints one field where a laid-out page puts it: its corners at `bir` and `iki` (for X1,Y1
// and X2,Y2); of a text, the lines whose top lies from `metinUst` to before `metinAlt`
// (pixels from the text's top), drawn from the top of the box.
// `metin` is the text shown (none: the field's own).
void sahaBoya(const Saha& saha, QPainter& p, float zoom, QPointF bir, QPointF iki,
              double metinUst, double metinAlt, const GosterilenMetin* metin,
              const ResimDeposu* depo);

// Paints the page's underlay, faded to its lightness, over what is there; nothing when the
// page has none or its picture cannot be read (then false).
bool arkaPlanBoya(const Sayfa& sayfa, QPainter& p, float zoom, const ResimDeposu& depo);
// Where an underlay lies on its page, in page pixels; and on a screen picture drawn at a
// zoom, in that picture's whole pixels.
QRectF arkaPlanAlani(const ArkaPlan& arkaPlan);
QRect arkaPlanEkranAlani(const ArkaPlan& arkaPlan, float zoom);
// A picture of the store decoded (turned as its file says); null when it cannot be read.
QImage depodakiResim(const ResimDeposu& depo, const QString& ozet);

// The height a text takes in a text field's box, in page pixels, laid out as it is painted.
double metinYuksekligi(const Saha& saha, const GosterilenMetin& metin);
// Where the text's lines lie, laid out as painted: each line's text (its natural extent: left
// edge, top, width, height), in page pixels from the top left corner of the box's inner
// area (inside the margin).
QList<QRectF> satirKutulari(const Saha& saha, const GosterilenMetin& metin);

// Text layouts are kept and reused while the text, the font, the box's width and the
// alignment stay the same; this forgets them (those of the calling thread).
void dizgiOnbelleginiBosalt();

// The stored blue-green-red number as a colour.
QColor renk(qint32 bgr);

// Inner margin of a text field's box, in page pixels.
inline constexpr double MetinKenarBosluk = 2.0;

// Forgets the pictures kept for painting by the calling thread (they are also reloaded
// when a file changes).
void resimOnbeleginiBosalt();

} // namespace Boyama
