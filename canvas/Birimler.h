#pragma once

#include <QString>
#include <QtGlobal>

// Screen units. Twips (1/1440 inch) and centimetres follow the screen's logical
// resolution: at 96 dots per inch a pixel is 15 twips and a centimetre 567 twips.
namespace Birimler {

double twipsPerPixelX();
double twipsPerPixelY();
inline constexpr double TwipsPerCm = 567.0;

double pikseldenCmX(double piksel);
double pikseldenCmY(double piksel);

// A number formatted "0.00" with the user's decimal separator.
QString cmMetni(double cm);

// Spaces in front of a text up to a width; a longer text is returned as it is.
QString solaDoldur(const QString& metin, int genislik);

// Where the canvas goes inside the main window's client area, all in twips: its size is
// the page size times the zoom (rounded, halves to even, 16-bit); on each axis it is
// centred when it fits (the difference halved, truncated) and 100 twips from the edge
// when it does not.
struct TuvalYeri {
    qint16 sol, ust, genislik, yukseklik;
};
TuvalYeri tuvalYeri(int sayfaGenislikPx, int sayfaYukseklikPx, float zoom, int anaGenislikTwips,
                    int anaYukseklikTwips, double twipsPerPixelX, double twipsPerPixelY);

} // namespace Birimler
