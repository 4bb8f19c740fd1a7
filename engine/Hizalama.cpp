#include "engine/Hizalama.h"

#include "engine/Saha.h"

#include <algorithm>
#include <numeric>

namespace {

using Hizalama::Tur;

// Equal gaps: the boxes in order along one axis, the first and the last staying where
// they are; the space left between them shared out, rounding as it accumulates.
void dagit(QList<QRect>& kutular, bool yatay) {
    const qsizetype n = kutular.size();
    if (n < 3)
        return;
    QList<qsizetype> sira(n);
    std::iota(sira.begin(), sira.end(), 0);
    const auto bas = [yatay](const QRect& r) { return yatay ? r.left() : r.top(); };
    const auto boy = [yatay](const QRect& r) { return yatay ? r.width() : r.height(); };
    std::stable_sort(sira.begin(), sira.end(),
                     [&](qsizetype a, qsizetype b) { return bas(kutular[a]) < bas(kutular[b]); });
    const QRect& ilk = kutular[sira.first()];
    const QRect& son = kutular[sira.last()];
    const int alan = (yatay ? son.right() : son.bottom()) - bas(ilk) + 1;
    int toplam = 0;
    for (const QRect& r : kutular)
        toplam += boy(r);
    const double bosluk = double(alan - toplam) / double(n - 1);
    int dolu = 0;
    for (qsizetype i = 1; i + 1 < n; ++i) {
        dolu += boy(kutular[sira[i - 1]]);
        const int yeni = bas(ilk) + dolu + int(std::lround(bosluk * double(i)));
        QRect& r = kutular[sira[i]];
        yatay ? r.moveLeft(yeni) : r.moveTop(yeni);
    }
}

int olcekle(int v, int eskiBas, int eskiBoy, int yeniBas, int yeniBoy) {
    if (eskiBoy <= 1)
        return yeniBas + (v == eskiBas ? 0 : yeniBoy - 1);
    return yeniBas +
           int(std::lround(double(v - eskiBas) * double(yeniBoy - 1) / double(eskiBoy - 1)));
}

} // namespace

namespace Hizalama {

QList<QRect> uygula(Tur tur, const QList<QRect>& kutular, const QRect& ref) {
    QList<QRect> yeni = kutular;
    for (QRect& r : yeni) {
        switch (tur) {
        case Tur::Sol:
            r.moveLeft(ref.left());
            break;
        case Tur::Sag:
            r.moveRight(ref.right());
            break;
        case Tur::Ust:
            r.moveTop(ref.top());
            break;
        case Tur::Alt:
            r.moveBottom(ref.bottom());
            break;
        case Tur::YatayOrta:
            r.moveLeft(ref.left() + (ref.width() - r.width()) / 2);
            break;
        case Tur::DikeyOrta:
            r.moveTop(ref.top() + (ref.height() - r.height()) / 2);
            break;
        case Tur::AyniGenislik:
            r.setWidth(ref.width());
            break;
        case Tur::AyniYukseklik:
            r.setHeight(ref.height());
            break;
        case Tur::YatayDagit:
        case Tur::DikeyDagit:
            break;
        }
    }
    if (tur == Tur::YatayDagit || tur == Tur::DikeyDagit)
        dagit(yeni, tur == Tur::YatayDagit);
    return yeni;
}

QRect kutusu(const Saha& s) {
    return QRect(QPoint(qMin(s.X1(), s.X2()), qMin(s.Y1(), s.Y2())),
                 QPoint(qMax(s.X1(), s.X2()), qMax(s.Y1(), s.Y2())));
}

void kutuyaYerlestir(Saha& s, const QRect& kutu) {
    const QRect eski = kutusu(s);
    if (eski == kutu)
        return;
    // Each point keeps its place within the box, so a line keeps its direction.
    const auto x = [&](int v) {
        return olcekle(v, eski.left(), eski.width(), kutu.left(), kutu.width());
    };
    const auto y = [&](int v) {
        return olcekle(v, eski.top(), eski.height(), kutu.top(), kutu.height());
    };
    const int x1 = x(s.X1()), y1 = y(s.Y1()), x2 = x(s.X2()), y2 = y(s.Y2());
    // Each setter checks its range; a failing one leaves the caller to restore the field.
    s.setX1(x1);
    s.setY1(y1);
    s.setX2(x2);
    s.setY2(y2);
}

} // namespace Hizalama
