#include "engine/Dizilim.h"

#include "engine/Rapor.h"
#include "engine/Saha.h"
#include "engine/Sayfa.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace Dizilim {

namespace {

constexpr double Pay = 0.5; // what a layout may differ by and still be the same, in pixels
constexpr double Sonsuz = std::numeric_limits<double>::infinity();

// A field while its page is laid out: where it was designed and where it goes.
struct Oge {
    const Saha* saha = nullptr;
    double ust = 0, alt = 0;       // designed top and bottom
    double buyume = 0;             // how much a growing text's box grows
    double kayma = 0;              // how far it moves down
    double yeniAlt = 0;            // its bottom after moving (and growing or stretching)
    bool metin = false, uzayabilir = false, cerceve = false, herSayfada = false;
    bool kenarda = false; // designed within the bottom margin
    QList<QRectF> satirlar;        // a text's lines, from the text's top

    std::optional<Boyama::GosterilenMetin> gosterilen; // a text's filled text

    bool tasindi() const { return kayma > 0 || buyume > 0 || yeniAlt > alt + kayma + Pay; }
};

// A rectangle, or a line straight down: it stretches over what grows inside it.
bool cerceveMi(const Saha& s) {
    return s.SahaTipi() == SahaTipleri::Dortgen ||
           (s.SahaTipi() == SahaTipleri::Cizgi && s.X1() == s.X2());
}

// A part of a field on one laid-out page, in that page's coordinates.
struct Parca {
    const Oge* oge = nullptr;
    double ust = 0, alt = 0;
    double metinUst = 0, metinAlt = Sonsuz;
};

YerlesikSaha yerlesik(const Parca& p) {
    const Saha& s = *p.oge->saha;
    YerlesikSaha y;
    y.saha = &s;
    y.metin = p.oge->gosterilen;
    y.metinUst = p.metinUst;
    y.metinAlt = p.metinAlt;
    const double kayma = p.ust - p.oge->ust;
    if (p.oge->cerceve || p.oge->metin) {
        // Stretched or cut: its top and bottom as laid out, its sides as designed.
        const bool asagiDogru = s.Y1() <= s.Y2();
        y.bir = QPointF(s.X1(), asagiDogru ? p.ust : p.alt);
        y.iki = QPointF(s.X2(), asagiDogru ? p.alt : p.ust);
    } else {
        y.bir = QPointF(s.X1(), s.Y1() + kayma);
        y.iki = QPointF(s.X2(), s.Y2() + kayma);
    }
    return y;
}

// The first line of a text (from `ilk` on) that ends below `sinir`, as its top in the
// text's coordinates; infinity when all of them end above it.
double ilkSigmayanSatir(const Oge& o, double metinBasi, double sinir, double ilk) {
    for (const QRectF& satir : o.satirlar)
        if (satir.top() >= ilk - 0.01 && metinBasi + (satir.bottom() - ilk) > sinir + Pay)
            return satir.top();
    return Sonsuz;
}

// The top of the first line of a text at or after `y` (text coordinates); infinity when
// there is none.
double satirBasi(const Oge& o, double y) {
    for (const QRectF& satir : o.satirlar)
        if (satir.top() >= y - 0.01)
            return satir.top();
    return Sonsuz;
}

class Dizici {
public:
    Dizici(const Sayfa& sayfa, const Boyama::MetinKaynagi* metin) : sayfa_(sayfa) {
        sinir_ = double(sayfa.Yukseklik()) - altKenarPikseli(sayfa);
        ogeleriKur(metin);
        kaydir();
        devamUstu_ = altKenarPikseli(sayfa);
        bool tekrar = false;
        // The repeated fields above the margin decide where flowing content begins; a
        // repeated footer does not.
        for (const Oge& o : ogeler_)
            if (o.herSayfada && !o.kenarda) {
                devamUstu_ = tekrar ? qMax(devamUstu_, o.alt) : o.alt;
                tekrar = true;
            }
    }

    Sonuc diz() {
        Sonuc sonuc;
        // The first page: every field where it went; then what flows past the margin.
        QList<Parca> sayfa;
        for (const Oge& o : ogeler_)
            sayfa.append({&o, o.ust + o.kayma, o.yeniAlt, 0, Sonsuz});
        for (int devam = 0;; ++devam) {
            QList<Parca> sonraki = tasiyanlariAyir(sayfa, devam);
            sonuc.sayfalar.append(sayfaYap(sayfa, devam));
            if (sonraki.isEmpty())
                break;
            sayfa = std::move(sonraki);
        }
        sonuc.tasmalar = tasmalar_;
        return sonuc;
    }

private:
    void ogeleriKur(const Boyama::MetinKaynagi* metin) {
        ogeler_.reserve(sayfa_.Sahalar().Count());
        for (const Saha& s : sayfa_.Sahalar()) {
            Oge o;
            o.saha = &s;
            o.ust = qMin(s.Y1(), s.Y2());
            o.alt = qMax(s.Y1(), s.Y2());
            o.metin = s.SahaTipi() == SahaTipleri::Metin;
            o.cerceve = cerceveMi(s);
            o.herSayfada = s.HerSayfada();
            // What lies within the bottom margin (a footer) stays as designed, and so does
            // what repeats on every page: neither grows.
            o.kenarda = o.ust >= sinir_ - Pay;
            o.uzayabilir = o.metin && s.Uzayabilir() && !o.herSayfada && !o.kenarda;
            if (o.metin && metin) {
                o.gosterilen = (*metin)(s);
                metniOlc(o, *o.gosterilen);
            }
            o.yeniAlt = o.alt + o.buyume;
            ogeler_.push_back(std::move(o));
        }
    }

    // A text's lines; a text field that grows takes their height, one that does not and
    // is too small for them cuts them off.
    void metniOlc(Oge& o, const Boyama::GosterilenMetin& metin) {
        const Saha& s = *o.saha;
        o.satirlar = Boyama::satirKutulari(s, metin);
        if (o.satirlar.isEmpty())
            return;
        const double yukseklik = o.alt - o.ust;
        const double genislik = std::abs(s.X2() - s.X1()) - 2 * Boyama::MetinKenarBosluk;
        const double gereken = o.satirlar.last().bottom();
        if (o.uzayabilir)
            o.buyume = qMax(0.0, std::ceil(gereken - yukseklik - 0.01));
        int kesilen = 0;
        bool tasan = false;
        for (const QRectF& satir : std::as_const(o.satirlar)) {
            if (!o.uzayabilir && satir.bottom() > yukseklik + Pay)
                ++kesilen;
            else if (satir.left() < -Pay || satir.right() > genislik + Pay)
                tasan = true;
        }
        if (kesilen > 0)
            tasma(s, kesilen,
                  QStringLiteral("metin kutuya sığmıyor: %1 satır kesilir").arg(kesilen));
        else if (tasan)
            tasma(s, 1, QStringLiteral("bir satır kutunun genişliğine sığmıyor"));
    }

    void tasma(const Saha& s, int kesilen, const QString& neden) {
        Tasma t;
        t.saha = &s;
        t.sayfa = sayfa_.SayfaNo();
        t.kesilenSatir = kesilen;
        t.neden = neden;
        if (!tasmalar_.contains(t))
            tasmalar_.append(t);
    }

    // Moves what lies below each growing text down by its growth and its own move (the
    // largest such push where several lie above), and stretches the frames over them.
    void kaydir() {
        QList<Oge*> buyuyenler;
        for (Oge& o : ogeler_)
            if (o.buyume > 0)
                buyuyenler.append(&o);
        if (buyuyenler.isEmpty())
            return;
        std::stable_sort(buyuyenler.begin(), buyuyenler.end(), [](const Oge* a, const Oge* b) {
            return a->ust < b->ust || (a->ust == b->ust && a->alt < b->alt);
        });
        const auto itme = [&](const Oge& o) {
            double kayma = 0;
            for (const Oge* g : std::as_const(buyuyenler))
                if (g != &o && g->alt <= o.ust)
                    kayma = qMax(kayma, g->buyume + g->kayma);
            return kayma;
        };
        // Growing texts first, top down, so that the push of each is known below it.
        for (Oge* g : std::as_const(buyuyenler))
            g->kayma = itme(*g);
        for (Oge& o : ogeler_) {
            if (o.kenarda)
                continue;
            if (o.buyume <= 0)
                o.kayma = itme(o);
            o.yeniAlt = o.alt + o.kayma + o.buyume;
            if (!o.cerceve)
                continue;
            for (const Oge* g : std::as_const(buyuyenler))
                if (o.ust < g->alt && g->alt < o.alt)
                    o.yeniAlt = qMax(o.yeniAlt, o.alt + g->buyume + g->kayma);
        }
    }

    // Takes off this page what moved content pushes past its bottom margin, and gives it
    // back placed on the next page (empty when everything fits).
    QList<Parca> tasiyanlariAyir(QList<Parca>& sayfa, int devam) {
        // Where the page is cut: the top of the first moved field (or text line) that ends
        // below the margin. Frames do not decide it: they are cut there.
        double kesim = Sonsuz;
        for (const Parca& p : std::as_const(sayfa)) {
            const Oge& o = *p.oge;
            // A frame that begins above the margin is cut there; one pushed wholly below it
            // moves like any field.
            if ((devam == 0 && !o.tasindi()) || o.herSayfada || o.kenarda ||
                (o.cerceve && p.ust < sinir_ - Pay) || p.alt <= sinir_ + Pay)
                continue;
            if (o.uzayabilir) {
                const double satir = ilkSigmayanSatir(o, p.ust, sinir_, p.metinUst);
                if (satir != Sonsuz)
                    kesim = qMin(kesim, p.ust + (satir - p.metinUst));
            } else {
                kesim = qMin(kesim, p.ust);
            }
        }
        if (kesim == Sonsuz)
            return {};
        // Nothing moves up on a continuation page: what starts at its top has a line that
        // does not fit even a whole page (a growing text may otherwise go on over pages).
        if (devam > 0 && kesim <= devamUstu_ + Pay) {
            for (const Parca& p : std::as_const(sayfa))
                if (p.ust <= devamUstu_ + Pay && p.alt > sinir_ + Pay && !p.oge->cerceve &&
                    !p.oge->herSayfada)
                    tasma(*p.oge->saha, 1,
                          QStringLiteral("metin bir sayfaya sığmayacak kadar uzun"));
            return {};
        }
        const double kayma = devamUstu_ - kesim;
        QList<Parca> kalan, sonraki;
        for (const Parca& p : std::as_const(sayfa)) {
            const Oge& o = *p.oge;
            const bool akar = (devam > 0 || o.tasindi()) && !o.herSayfada && !o.kenarda;
            if (!akar || p.alt <= kesim + Pay) {
                kalan.append(p);
                continue;
            }
            if (p.ust >= kesim - Pay) {
                sonraki.append({&o, p.ust + kayma, p.alt + kayma, p.metinUst, p.metinAlt});
                continue;
            }
            // Across the cut: a text breaks between lines, a frame is closed at the margin
            // and begins again at the top of the flowing content.
            if (o.uzayabilir) {
                const double satir = satirBasi(o, p.metinUst + (kesim - p.ust));
                if (satir == Sonsuz || satir >= p.metinAlt) {
                    kalan.append(p);
                    continue;
                }
                const double kesit = p.ust + (satir - p.metinUst);
                kalan.append({&o, p.ust, kesit, p.metinUst, satir});
                sonraki.append({&o, kesit + kayma, p.alt + kayma, satir, p.metinAlt});
            } else if (o.cerceve) {
                kalan.append({&o, p.ust, qMin(p.alt, sinir_), 0, Sonsuz});
                sonraki.append({&o, devamUstu_, p.alt + kayma, 0, Sonsuz});
            } else if (p.alt <= sinir_ + Pay) {
                // Beside the cut and within the margin: it fits where it is, whole.
                kalan.append(p);
            } else {
                sonraki.append({&o, p.ust + kayma, p.alt + kayma, p.metinUst, p.metinAlt});
            }
        }
        sayfa = std::move(kalan);
        return sonraki;
    }

    // A laid-out page in the order of the template's fields; a continuation page has the
    // fields marked for every page where they were designed.
    DizilmisSayfa sayfaYap(const QList<Parca>& parcalar, int devam) {
        DizilmisSayfa d;
        d.sayfa = &sayfa_;
        d.devam = devam;
        for (const Oge& o : ogeler_) {
            if (devam > 0 && o.herSayfada) {
                d.sahalar.append(yerlesik({&o, o.ust, o.alt, 0, Sonsuz}));
                continue;
            }
            for (const Parca& p : parcalar)
                if (p.oge == &o)
                    d.sahalar.append(yerlesik(p));
        }
        return d;
    }

    const Sayfa& sayfa_;
    std::vector<Oge> ogeler_; // reserved once: the parts point at them
    QList<Tasma> tasmalar_;
    double sinir_ = 0;     // the bottom margin's top edge
    double devamUstu_ = 0; // where flowing content begins on a continuation page
};

} // namespace

double altKenarPikseli(const Sayfa& sayfa) {
    return sayfa.AltKenar() * 96.0 / 2540.0;
}

Sonuc diz(const Sayfa& sayfa, const Boyama::MetinKaynagi* metin) {
    return Dizici(sayfa, metin).diz();
}

Sonuc diz(const Rapor& rapor, const Boyama::MetinKaynagi* metin) {
    Sonuc sonuc;
    for (const Sayfa& sayfa : rapor.Sayfalar()) {
        Sonuc s = diz(sayfa, metin);
        sonuc.sayfalar += s.sayfalar;
        sonuc.tasmalar += s.tasmalar;
    }
    return sonuc;
}

void boya(const DizilmisSayfa& sayfa, QPainter& p, float zoom, const ResimDeposu* depo) {
    for (const YerlesikSaha& y : sayfa.sahalar)
        Boyama::sahaBoya(*y.saha, p, zoom, y.bir, y.iki, y.metinUst, y.metinAlt,
                         y.metin ? &*y.metin : nullptr, depo);
}

} // namespace Dizilim
