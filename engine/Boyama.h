#pragma once

#include <QColor>

class QPainter;
class Saha;
class Sayfa;

// Painting of pages and fields. One code serves the screen, the printer and PDF: page
// coordinates are page pixels (96 per inch), scaled by the zoom factor onto whatever
// the painter draws on. Text is laid out once in page pixels at 96 dots per inch and
// then scaled, so line breaks do not depend on the zoom or the device.
namespace Boyama {

// Paints every field of the page, in collection order, over what is there.
void sayfaBoya(const Sayfa& sayfa, QPainter& p, float zoom);
// Paints one field over what is there.
void sahaBoya(const Saha& saha, QPainter& p, float zoom);

// The stored blue-green-red number as a colour.
QColor renk(qint32 bgr);

// Inner margin of a text field's box, in page pixels.
inline constexpr double MetinKenarBosluk = 2.0;

// Forgets the pictures kept for painting (they are also reloaded when a file changes).
void resimOnbeleginiBosalt();

} // namespace Boyama
