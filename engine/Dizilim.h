#pragma once

#include "engine/Boyama.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <limits>
#include <optional>

class QPainter;
class Rapor;
class ResimDeposu;
class Saha;
class Sayfa;

// A petition's pages laid out: text fields marked to grow take the height their filled
// text needs, what lies below them moves down (frames around them stretch), and content
// pushed past a page's bottom margin continues on pages of the same size, the fields
// marked for every page repeated there. Previewing, printing, PDF and the check all use
// this one layout, so what is checked is what prints.
namespace Dizilim {

// A field as it lies on a laid-out page: its two corners (as X1,Y1 and X2,Y2, moved and
// stretched) and, for a text, the part of its laid-out text shown here: the lines whose
// top lies from `metinUst` to before `metinAlt` (pixels from the text's top), drawn from
// the top of the box.
struct YerlesikSaha {
    const Saha* saha = nullptr;
    QPointF bir, iki;
    // A text's filled text, as laid out (none: the field's own, unfilled).
    std::optional<Boyama::GosterilenMetin> metin;
    double metinUst = 0;
    double metinAlt = std::numeric_limits<double>::infinity();
    QRectF kutu() const { return QRectF(bir, iki).normalized(); }
};

// One laid-out page: the template page it comes from (its size, orientation and underlay)
// and its fields in painting order.
struct DizilmisSayfa {
    const Sayfa* sayfa = nullptr;
    int devam = 0; // 0: the page itself; 1, 2, ...: its continuation pages
    QList<YerlesikSaha> sahalar;
};

// A text that would be printed cut off.
struct Tasma {
    const Saha* saha = nullptr;
    int sayfa = 0;        // the template page's number
    int kesilenSatir = 0; // lines that would not be printed, or wholly outside the box
    QString neden;        // in words, for the user
    bool operator==(const Tasma&) const = default;
};

struct Sonuc {
    QList<DizilmisSayfa> sayfalar;
    QList<Tasma> tasmalar;
};

// Lays a template page out with the texts of `metin` (none: the fields' own texts).
Sonuc diz(const Sayfa& sayfa, const Boyama::MetinKaynagi* metin);
// Every page of a template, in order; each page's continuation pages follow it.
Sonuc diz(const Rapor& rapor, const Boyama::MetinKaynagi* metin);

// The bottom margin of a page in page pixels.
double altKenarPikseli(const Sayfa& sayfa);

// Paints a laid-out page's fields (not its underlay) at a zoom.
void boya(const DizilmisSayfa& sayfa, QPainter& p, float zoom, const ResimDeposu* depo);

} // namespace Dizilim
