#pragma once

#include <QList>
#include <QRect>

class Saha;

// Aligning, sizing and spacing several fields; boxes are in page pixels with both corners
// inclusive, as fields hold them.
namespace Hizalama {

enum class Tur {
    Sol,
    Sag,
    Ust,
    Alt,
    YatayOrta, // centres on one vertical line
    DikeyOrta, // centres on one horizontal line
    AyniGenislik,
    AyniYukseklik,
    YatayDagit, // equal gaps from left to right, the outermost staying
    DikeyDagit
};

// The new boxes: aligned or sized to `referans` (the first selected field, or the page
// for a single field); distributed between the outermost boxes.
QList<QRect> uygula(Tur tur, const QList<QRect>& kutular, const QRect& referans);

// The box a field covers.
QRect kutusu(const Saha& s);
// Moves and sizes a field to cover a box; a line keeps which end is higher.
void kutuyaYerlestir(Saha& s, const QRect& kutu);

} // namespace Hizalama
