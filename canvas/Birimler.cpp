#include "canvas/Birimler.h"

#include "engine/Numeric.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

namespace Birimler {

namespace {
double dpi(bool yatay) {
    const QScreen* ekran = QGuiApplication::primaryScreen();
    if (!ekran)
        return 96.0;
    const double d = yatay ? ekran->logicalDotsPerInchX() : ekran->logicalDotsPerInchY();
    return d > 0 ? d : 96.0;
}
} // namespace

double twipsPerPixelX() {
    return 1440.0 / dpi(true);
}
double twipsPerPixelY() {
    return 1440.0 / dpi(false);
}
double pikseldenCmX(double piksel) {
    return piksel * twipsPerPixelX() / TwipsPerCm;
}
double pikseldenCmY(double piksel) {
    return piksel * twipsPerPixelY() / TwipsPerCm;
}

QString cmMetni(double cm) {
    return QLocale().toString(cm, 'f', 2);
}

QString solaDoldur(const QString& metin, int genislik) {
    return metin.size() >= genislik ? metin
                                    : QString(genislik - metin.size(), QLatin1Char(' ')) + metin;
}

TuvalYeri tuvalYeri(int sayfaGenislikPx, int sayfaYukseklikPx, float zoom, int anaGenislikTwips,
                    int anaYukseklikTwips, double tppX, double tppY) {
    TuvalYeri y{};
    y.genislik = roundedInt16(sayfaGenislikPx * tppX * double(zoom));
    y.yukseklik = roundedInt16(sayfaYukseklikPx * tppY * double(zoom));
    y.sol = y.genislik < anaGenislikTwips ? qint16((anaGenislikTwips - y.genislik) / 2) : 100;
    y.ust = y.yukseklik < anaYukseklikTwips ? qint16((anaYukseklikTwips - y.yukseklik) / 2) : 100;
    return y;
}

} // namespace Birimler
