#include "canvas/Miknatis.h"

#include <cmath>
#include <cstdlib>

Miknatis::Miknatis(double izgaraAdimi, int esik, const QList<QRect>& digerleri)
    : adim_(izgaraAdimi), esik_(esik) {
    xler_.reserve(digerleri.size() * 3);
    yler_.reserve(digerleri.size() * 3);
    for (const QRect& r : digerleri) {
        xler_ << r.left() << r.right() << (r.left() + r.right()) / 2;
        yler_ << r.top() << r.bottom() << (r.top() + r.bottom()) / 2;
    }
}

int Miknatis::izgaraya(double adim, int v) {
    if (adim <= 0)
        return v;
    return int(std::lround(std::round(double(v) / adim) * adim));
}

Miknatis::Sonuc Miknatis::enIyi(bool yatay, std::initializer_list<int> degerler) const {
    // Another field's edge within reach wins over the grid: lining fields up is what the
    // user is after when one is that close.
    Sonuc sonuc;
    int enYakin = esik_ + 1;
    for (int hedef : yatay ? xler_ : yler_)
        for (int v : degerler)
            if (const int fark = hedef - v; std::abs(fark) < enYakin) {
                enYakin = std::abs(fark);
                sonuc.fark = fark;
                sonuc.kilavuz = Kilavuz{yatay, hedef};
            }
    if (sonuc.kilavuz || adim_ <= 0)
        return sonuc;
    // The grid: the first coordinate (the leading edge) goes onto its nearest line.
    const int v = *degerler.begin();
    sonuc.fark = izgaraya(adim_, v) - v;
    return sonuc;
}
