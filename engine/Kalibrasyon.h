#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QTransform>
#include <optional>

class QPainter;

// How a printer misplaces what it prints, as the user measured it on the calibration page:
// where the first crosshair (20 mm from the paper's top and left edges) lands minus where
// it belongs, in millimetres, and the printed distance between two crosshairs in per cent
// of the true one. Printing corrects for it:
// a page is painted shifted and scaled the other way, so that marks land where they belong.
struct Kalibrasyon {
    double kaymaX = 0, kaymaY = 0;
    double olcekX = 100, olcekY = 100;

    bool bosMu() const { return kaymaX == 0 && kaymaY == 0 && olcekX == 100 && olcekY == 100; }
    bool operator==(const Kalibrasyon&) const = default;

    // The correction, from page pixels (96 per inch) to page pixels: p -> (p - kayma) / olcek.
    QTransform duzeltme() const;

    // The stored form "kaymaX kaymaY olcekX olcekY" (a point before decimals; blanks
    // between, as an INI file takes them unquoted), and back;
    // none for a text that is not that, or values outside the accepted ranges.
    QString metin() const;
    static std::optional<Kalibrasyon> metinden(const QString& metin);

    // The first crosshair's place on both axes, in millimetres: the point scaling keeps.
    static constexpr double Dayanak = 20;

    // Accepted ranges: a shift within 50 mm, a scale between 80 % and 120 %.
    static constexpr double EnBuyukKayma = 50;
    static constexpr double EnKucukOlcek = 80;
    static constexpr double EnBuyukOlcek = 120;
};

namespace Kalibrasyonlar {

// The calibration page, painted in page pixels on a page of the given size: millimetre
// rulers along the four edges, and crosshairs at known distances from the top left corner,
// each labelled with its place, with how to read them.
void ayarSayfasiCiz(QPainter& p, double genislikPx, double yukseklikPx, const QString& yazici);

// The crosshairs' places on a page of that size, in millimetres from the top left corner.
QList<QPointF> artilar(double genislikPx, double yukseklikPx);

} // namespace Kalibrasyonlar
