// The canvas's mouse and keyboard work: selecting one field or several (Shift+click, the
// band), moving them and resizing the active one with snapping, drawing new fields, the
// context menus, nudging with the keyboard and the double click.

#include "app/Genel.h"
#include "app/HataGoster.h"
#include "canvas/frmEdit.h"
#include "content/Diyaloglar.h"
#include "engine/Hizalama.h"
#include "engine/Numeric.h"
#include "engine/Rapor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPainter>
#include <cmath>
#include <utility>

namespace {
const QColor kBantMavi(0, 0, 255);
const QColor kBantKirmizi(255, 0, 0);
const QColor kBantSiyah(0, 0, 0);
const QColor kBantGri(96, 96, 96);
const QColor kKilavuz(255, 0, 255); // the guide line while an edge lines up

bool kutuIcinde(const Saha& s, float X, float Y) {
    return s.X1() <= X && X < s.X2() && s.Y1() <= Y && Y < s.Y2();
}

// How near its outline a rectangle takes a click, and how near an edge snaps.
constexpr int kKenarPayi = 3;
constexpr int kMiknatisPayi = 4;

// Lines are hit within their bounding box widened by 2 pixels; rectangles near their
// outline; other fields within their box.
bool isabet(const Saha& s, float X, float Y) {
    switch (s.SahaTipi()) {
    case SahaTipleri::Cizgi:
        return s.X1() - 2 <= X && X < s.X2() + 2 && qMin(s.Y1(), s.Y2()) - 2 <= Y &&
               Y < qMax(s.Y1(), s.Y2()) + 2;
    case SahaTipleri::Dortgen: {
        const QRectF dis(QPointF(s.X1() - kKenarPayi, s.Y1() - kKenarPayi),
                         QPointF(s.X2() + kKenarPayi, s.Y2() + kKenarPayi));
        const QRectF ic(QPointF(s.X1() + kKenarPayi, s.Y1() + kKenarPayi),
                        QPointF(s.X2() - kKenarPayi, s.Y2() - kKenarPayi));
        const QPointF n(X, Y);
        return dis.contains(n) && !(ic.isValid() && ic.contains(n));
    }
    default:
        return kutuIcinde(s, X, Y);
    }
}

using Hizalama::kutusu;

qint16 toplam(qint64 a, qint64 b) {
    return checkedInt16(a + b);
}
} // namespace

void frmEdit::tersinirCiz(const QColor& renk, bool cizgi, int x1, int y1, int x2, int y2) {
    QPainter p(&pic->goruntu());
    // Only the band's box needs to reach the screen.
    pic->update(tersinirCiz(p, renk, cizgi, x1, y1, x2, y2));
}

QRect frmEdit::tersinirCiz(QPainter& p, const QColor& renk, bool cizgi, int x1, int y1, int x2,
                           int y2) {
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setPen(QPen(renk, 1));
    p.setBrush(Qt::NoBrush);
    if (cizgi)
        p.drawLine(x1, y1, x2, y2);
    else
        p.drawRect(kapsayanKutu(x1, y1, x2, y2).adjusted(0, 0, -1, -1));
    return kapsayanKutu(x1, y1, x2, y2).adjusted(-1, -1, 1, 1);
}

int frmEdit::basiliOlusturmaDugmesi() const {
    for (int tip :
         {SahaTipleri::Metin, SahaTipleri::Resim, SahaTipleri::Dortgen, SahaTipleri::Cizgi})
        if (OlusturmaDugmeleri[tip])
            return tip;
    return 0;
}

void frmEdit::bilgiGoster(const QString& metin) {
    QString s = metin;
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    emit bilgiMetniDegisti(s);
}

// ---------------------------------------------------------------- selection helpers

Saha* frmEdit::ustteki(float X, float Y) const {
    Sayfa* sayfa = rapor_ ? rapor_->AktifSayfa() : nullptr;
    if (!sayfa)
        return nullptr;
    const Sahalar& sahalar = sayfa->Sahalar();
    for (int i = sahalar.Count(); i >= 1; --i)
        if (isabet(sahalar.Item(i), X, Y))
            return &sahalar.Item(i);
    return nullptr;
}

QString frmEdit::secimBilgisi() const {
    const QList<Saha*>& secim = rapor_->Secim();
    if (secim.isEmpty())
        return QString();
    if (secim.size() == 1) {
        const Saha& s = *secim.first();
        return InfoOlustur(s.X1(), s.Y1(), s.X2(), s.Y2(), s.SahaAdi());
    }
    const QRect k = secimKutusu();
    return InfoOlustur(qint16(k.left()), qint16(k.top()), qint16(k.right()), qint16(k.bottom()),
                       QStringLiteral("%1 saha").arg(secim.size()));
}

Miknatis frmEdit::miknatis(const QList<const Saha*>& haric, Qt::KeyboardModifiers tuslar) const {
    // Ctrl held during a drag places freely.
    if (!IzgarayaTuttur || (tuslar & Qt::ControlModifier))
        return Miknatis(0, -1, {});
    QList<QRect> digerleri;
    if (const Sayfa* sayfa = rapor_->AktifSayfa())
        for (const Saha& s : sayfa->Sahalar())
            if (!haric.contains(&s))
                digerleri << kutusu(s);
    return Miknatis(IzgaraAdimi, kMiknatisPayi, digerleri);
}

void frmEdit::kilavuzlariCiz(const QList<Miknatis::Kilavuz>& kilavuzlar) {
    const Sayfa* sayfa = rapor_->AktifSayfa();
    if (!sayfa)
        return;
    for (const Miknatis::Kilavuz& k : kilavuzlar) {
        if (k.dikey)
            tersinirCiz(kKilavuz, true, k.konum, 0, k.konum, sayfa->Yukseklik() - 1);
        else
            tersinirCiz(kKilavuz, true, 0, k.konum, sayfa->Genislik() - 1, k.konum);
    }
}

void frmEdit::kilavuzlariAyarla(QList<Miknatis::Kilavuz> yeni) {
    if (yeni == kilavuzlar_)
        return;
    kilavuzlariCiz(kilavuzlar_);
    kilavuzlar_ = std::move(yeni);
    kilavuzlariCiz(kilavuzlar_);
}

namespace {
QList<Miknatis::Kilavuz> kilavuzlari(const Miknatis::Sonuc& a, const Miknatis::Sonuc& b) {
    QList<Miknatis::Kilavuz> k;
    for (const Miknatis::Sonuc* s : {&a, &b})
        if (s->kilavuz)
            k << *s->kilavuz;
    return k;
}
} // namespace

// ---------------------------------------------------------------- press

void frmEdit::pic_MouseDown(Qt::MouseButton dugme, Qt::KeyboardModifiers tuslar, float X, float Y) {
    if (!rapor_)
        return;
    try {
        if (dugme == Qt::LeftButton)
            fareBasildi(X, Y, tuslar);
        else
            digerDugmeBasildi(X, Y, pic->mapToGlobal(QPointF(X, Y).toPoint()));
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmedit.pic_MouseDown"), e);
    }
}

void frmEdit::fareBasildi(float X, float Y, Qt::KeyboardModifiers tuslar) {
    const Qt::CursorShape imlec = pic->cursor().shape();
    const bool shift = tuslar & Qt::ShiftModifier;
    if (imlec == Qt::ArrowCursor || shift) {
        if (basiliOlusturmaDugmesi() && !shift) {
            YeniSahaCiziliyor = true;
            const Miknatis m = miknatis({}, tuslar);
            BaslangicX = BantX = qint16(roundedInt16(X) + m.yatay({roundedInt16(X)}).fark);
            BaslangicY = BantY = qint16(roundedInt16(Y) + m.dikey({roundedInt16(Y)}).fark);
            return;
        }
        Sayfa* sayfa = rapor_->AktifSayfa();
        if (!sayfa)
            return;
        Saha* s = ustteki(X, Y);
        if (s && shift) {
            // Shift+click adds the field to the selection, or takes it out.
            QList<Saha*> secim = rapor_->Secim();
            if (!secim.removeOne(s))
                secim.append(s);
            rapor_->setSecim(secim);
            imleciYenile(X, Y);
            return;
        }
        if (s) {
            // The document tells the canvas, which draws the new mark with the field and
            // whatever else reaches into it.
            SahaDegisti(s);
            return;
        }
        // An empty spot: a band that selects what it encloses (with Shift, adds it).
        SecimBandiCiziliyor = true;
        ShiftBasili = shift;
        BaslangicX = BantX = roundedInt16(X);
        BaslangicY = BantY = roundedInt16(Y);
        return;
    }
    const Saha* aktif = rapor_->AktifSaha();
    if (imlec == Qt::SizeAllCursor && rapor_->Secim().size() > 1) {
        CokluTasiniyor = true;
        CokluFarkX = CokluFarkY = 0;
        BaslangicX = roundedInt16(X);
        BaslangicY = roundedInt16(Y);
        Suruklaniyor = true;
        return;
    }
    if (imlec == Qt::SizeAllCursor && aktif) {
        FarkX = roundedInt16(aktif->X1() - double(X));
        FarkY = roundedInt16(aktif->Y1() - double(Y));
    } else {
        FarkX = FarkY = 0;
    }
    Suruklaniyor = true;
}

void frmEdit::digerDugmeBasildi(float X, float Y, const QPoint& ekranNoktasi) {
    if (Suruklaniyor || YeniSahaCiziliyor || SecimBandiCiziliyor)
        return;
    const Saha* aktif = rapor_->AktifSaha();
    const bool tek = rapor_->Secim().size() == 1;
    // The active text or picture field has its own menu.
    if (aktif && tek && kutuIcinde(*aktif, X, Y) &&
        (aktif->SahaTipi() == SahaTipleri::Resim || aktif->SahaTipi() == SahaTipleri::Metin)) {
        emit acilirMenuIstendi(aktif->SahaTipi(), ekranNoktasi);
        return;
    }
    // An empty spot or a selected field: the canvas's edit menu. A field that is not
    // selected opens nothing and changes nothing.
    const Saha* s = ustteki(X, Y);
    if (!s || rapor_->seciliMi(s))
        emit acilirMenuIstendi(0, ekranNoktasi);
}

// ---------------------------------------------------------------- motion

void frmEdit::pic_MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers tuslar, float X, float Y) {
    if (!rapor_)
        return;
    try {
        fareOynadi(X, Y, tuslar);
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmEdit.pic_MouseMove"), e);
    }
}

void frmEdit::fareOynadi(float X, float Y, Qt::KeyboardModifiers tuslar) {
    emit koordinatMetniDegisti(KoordinatMetni(X, Y));
    emit fareKonumuDegisti(QPoint(roundedInt16(X), roundedInt16(Y)));
    SonFareX = roundedInt16(X);
    SonFareY = roundedInt16(Y);
    if (YeniSahaCiziliyor) {
        bantCiz(X, Y, tuslar);
        return;
    }
    if (SecimBandiCiziliyor) {
        secimBandiCiz(X, Y);
        return;
    }
    const Saha* s = rapor_->AktifSaha();
    if (!s || YerlesimKilitli) {
        pic->setCursor(Qt::ArrowCursor);
        return;
    }
    if (CokluTasiniyor)
        cokluSurukle(X, Y, tuslar);
    else if (!Suruklaniyor)
        uzerindeyken(X, Y, *s);
    else
        surukle(X, Y, *s, tuslar);
}

void frmEdit::imleciYenile(float X, float Y) {
    // The pointer's shape (and what a press does) for the selection as it is now, before
    // the pointer moves again.
    const Saha* s = rapor_->AktifSaha();
    if (!s || YerlesimKilitli)
        pic->setCursor(Qt::ArrowCursor);
    else
        uzerindeyken(X, Y, *s);
}

void frmEdit::uzerindeyken(float X, float Y, const Saha& s) {
    if (rapor_->Secim().size() > 1) {
        // Several selected: they move together from any of them; sizes change with the
        // keyboard or the layout table.
        bool ustunde = false;
        for (const Saha* secili : rapor_->Secim())
            ustunde = ustunde || isabet(*secili, X, Y);
        SolKenar = UstKenar = SagKenar = AltKenar = 0;
        pic->setCursor(ustunde ? Qt::SizeAllCursor : Qt::ArrowCursor);
        return;
    }
    const qint16 L = s.X1(), R = s.X2(), T = s.Y1(), B = s.Y2();
    SolKenar = UstKenar = SagKenar = AltKenar = 0;
    Qt::CursorShape imlec = Qt::ArrowCursor;
    if (s.SahaTipi() != SahaTipleri::Cizgi) {
        const bool yatayArada = L < X && X < R;
        const bool dikeyArada = T < Y && Y < B;
        if (yatayArada && std::fabs(Y - B) < 4) {
            imlec = Qt::SizeVerCursor;
            AltKenar = 1;
        } else if (yatayArada && std::fabs(Y - T) < 4) {
            imlec = Qt::SizeVerCursor;
            UstKenar = 1;
        } else if (dikeyArada && std::fabs(X - L) < 4) {
            imlec = Qt::SizeHorCursor;
            SolKenar = 1;
        } else if (dikeyArada && std::fabs(X - R) < 4) {
            imlec = Qt::SizeHorCursor;
            SagKenar = 1;
        } else if (yatayArada && dikeyArada) {
            imlec = Qt::SizeAllCursor;
            SolKenar = UstKenar = 1;
        }
    } else {
        auto yakin = [X, Y](qint16 x, qint16 y) {
            return x - 4 < X && X < x + 4 && y - 4 < Y && Y < y + 4;
        };
        if (yakin(s.X1(), s.Y1())) {
            imlec = Qt::SizeHorCursor;
            SolKenar = UstKenar = 1;
        } else if (yakin(s.X2(), s.Y2())) {
            imlec = Qt::SizeHorCursor;
            SagKenar = AltKenar = 1;
        } else if (s.X1() - 4 < X && X < s.X2() + 4 && qMin(s.Y1(), s.Y2()) - 4 < Y &&
                   Y < qMax(s.Y1(), s.Y2()) + 4) {
            imlec = Qt::SizeAllCursor;
            SolKenar = UstKenar = 1;
        }
    }
    // A field painted over the active one, or inside an active frame away from its
    // outline, is clicked rather than the active field dragged; an empty frame still moves
    // from anywhere inside.
    if (imlec == Qt::SizeAllCursor) {
        const Saha* u = ustteki(X, Y);
        const Sayfa& sayfa = *rapor_->AktifSayfa();
        const bool ustte =
            u && u != &s &&
            (!isabet(s, X, Y) || Rapor::sahaSirasi(sayfa, u) > Rapor::sahaSirasi(sayfa, &s));
        if (ustte) {
            imlec = Qt::ArrowCursor;
            SolKenar = UstKenar = 0;
        }
    }
    pic->setCursor(imlec);
    YeniX1 = L;
    YeniX2 = R;
    YeniY1 = T;
    YeniY2 = B;
}

void frmEdit::surukle(float X, float Y, const Saha& s, Qt::KeyboardModifiers tuslar) {
    const qint16 L = s.X1(), R = s.X2(), T = s.Y1(), B = s.Y2();
    qint16 dL = roundedInt16((double(X) - L + FarkX) * SolKenar);
    qint16 dR = roundedInt16((double(X) - R) * SagKenar);
    qint16 dT = roundedInt16((double(Y) - T + FarkY) * UstKenar);
    qint16 dB = roundedInt16((double(Y) - B) * AltKenar);
    const Sayfa& sayfa = *rapor_->AktifSayfa();
    const qint16 W = sayfa.Genislik(), H = sayfa.Yukseklik();
    const Qt::CursorShape imlec = pic->cursor().shape();
    const bool cizgi = s.SahaTipi() == SahaTipleri::Cizgi;

    // Snapping: a move brings its nearest edge or centre onto a target, a resize the
    // edge it drags; a line's dragged end snaps as a point.
    const Miknatis m = miknatis({&s}, tuslar);
    Miknatis::Sonuc mx, my;
    if (imlec == Qt::SizeAllCursor && !cizgi) {
        const int x1 = L + dL, x2 = R + dL, y1 = T + dT, y2 = B + dT;
        mx = m.yatay({x1, x2, (x1 + x2) / 2});
        my = m.dikey({y1, y2, (y1 + y2) / 2});
        dL = qint16(dL + mx.fark);
        dT = qint16(dT + my.fark);
    } else {
        if (SolKenar && !SagKenar)
            dL = qint16(dL + (mx = m.yatay({L + dL})).fark);
        if (SagKenar)
            dR = qint16(dR + (mx = m.yatay({R + dR})).fark);
        if (UstKenar && !AltKenar)
            dT = qint16(dT + (my = m.dikey({T + dT})).fark);
        if (AltKenar)
            dB = qint16(dB + (my = m.dikey({B + dB})).fark);
    }

    bool izin = cizgi;
    if (!cizgi) {
        switch (imlec) {
        case Qt::SizeVerCursor:
            izin = toplam(B, dB) < H && toplam(B - T, dB) > 0 && toplam(B - T, -dT) > 0 &&
                   toplam(T, dT) >= 0;
            break;
        case Qt::SizeHorCursor:
            izin = toplam(R, dR) < W && toplam(R - L, dR) > 0 && toplam(R - L, -dL) > 0 &&
                   toplam(L, dL) >= 0;
            break;
        case Qt::SizeAllCursor:
            izin =
                toplam(R, dL) < W && toplam(B, dT) < H && toplam(L, dL) >= 0 && toplam(T, dT) >= 0;
            break;
        default:
            izin = false;
        }
    }
    if (!izin)
        return;

    kilavuzlariAyarla({});
    tersinirCiz(kBantSiyah, cizgi, YeniX1, YeniY1, YeniX2, YeniY2);
    auto yatay = [W](qint16 v, qint16 eski) { return 0 <= v && v < W ? v : eski; };
    auto dikey = [H](qint16 v, qint16 eski) { return 0 <= v && v < H ? v : eski; };
    YeniX1 = yatay(toplam(L, dL), YeniX1);
    YeniY1 = dikey(toplam(T, dT), YeniY1);
    if (imlec == Qt::SizeAllCursor) {
        YeniX2 = yatay(toplam(R, dL), YeniX2);
        YeniY2 = dikey(toplam(B, dT), YeniY2);
    } else {
        YeniX2 = yatay(toplam(R, dR), YeniX2);
        YeniY2 = dikey(toplam(B, dB), YeniY2);
    }
    tersinirCiz(kBantSiyah, cizgi, YeniX1, YeniY1, YeniX2, YeniY2);
    kilavuzlariAyarla(kilavuzlari(mx, my));
    bilgiGoster(InfoOlustur(YeniX1, YeniY1, YeniX2, YeniY2, s.SahaAdi()));
    KonumDegisti = true;
}

namespace {
// A rectangle's outline inverted straight in the pixels, as the reversible band draws it
// in black (twice restores the picture). Painting it through QPainter hands tall outlines
// to worker threads, which costs more than the few pixels.
QRect tersinirKutu(QImage& img, QRect kutu) {
    kutu = kutu.normalized();
    const QRect ic = kutu.intersected(img.rect());
    if (ic.isEmpty())
        return QRect();
    const auto ters = [&img](int x, int y) {
        QRgb& p = reinterpret_cast<QRgb*>(img.scanLine(y))[x];
        p ^= 0x00FFFFFF;
    };
    const auto satir = [&](int y) {
        if (y >= ic.top() && y <= ic.bottom())
            for (int x = ic.left(); x <= ic.right(); ++x)
                ters(x, y);
    };
    const auto sutun = [&](int x) {
        if (x >= ic.left() && x <= ic.right())
            for (int y = qMax(ic.top(), kutu.top() + 1); y <= qMin(ic.bottom(), kutu.bottom() - 1);
                 ++y)
                ters(x, y);
    };
    satir(kutu.top());
    if (kutu.bottom() != kutu.top())
        satir(kutu.bottom());
    sutun(kutu.left());
    if (kutu.right() != kutu.left())
        sutun(kutu.right());
    return ic.adjusted(-1, -1, 1, 1);
}
} // namespace

void frmEdit::cokluCerceveCiz(qint16 dx, qint16 dy) {
    // All the outlines, then one repaint of the box around them.
    QImage& img = pic->goruntu();
    QRect alan;
    for (const Saha* s : rapor_->Secim()) {
        const int x1 = s->X1() + dx, y1 = s->Y1() + dy, x2 = s->X2() + dx, y2 = s->Y2() + dy;
        if (s->SahaTipi() == SahaTipleri::Cizgi) {
            QPainter p(&img);
            alan = alan.united(tersinirCiz(p, kBantSiyah, true, x1, y1, x2, y2));
        } else {
            alan = alan.united(tersinirKutu(img, QRect(QPoint(x1, y1), QPoint(x2, y2))));
        }
    }
    pic->update(alan);
}

void frmEdit::cokluSurukle(float X, float Y, Qt::KeyboardModifiers tuslar) {
    // The selection moves as one box: snapped as a box, kept inside the page.
    const Sayfa& sayfa = *rapor_->AktifSayfa();
    const QRect grup = secimKutusu();
    int dx = roundedInt16(X) - BaslangicX;
    int dy = roundedInt16(Y) - BaslangicY;
    QList<const Saha*> secim;
    for (const Saha* s : rapor_->Secim())
        secim << s;
    const Miknatis m = miknatis(secim, tuslar);
    const int x1 = grup.left() + dx, x2 = grup.right() + dx;
    const int y1 = grup.top() + dy, y2 = grup.bottom() + dy;
    const Miknatis::Sonuc mx = m.yatay({x1, x2, (x1 + x2) / 2});
    const Miknatis::Sonuc my = m.dikey({y1, y2, (y1 + y2) / 2});
    dx += mx.fark;
    dy += my.fark;
    dx = qBound(-grup.left(), dx, qMax(-grup.left(), sayfa.Genislik() - 1 - grup.right()));
    dy = qBound(-grup.top(), dy, qMax(-grup.top(), sayfa.Yukseklik() - 1 - grup.bottom()));
    if (dx == CokluFarkX && dy == CokluFarkY && KonumDegisti)
        return;
    kilavuzlariAyarla({});
    if (KonumDegisti)
        cokluCerceveCiz(CokluFarkX, CokluFarkY);
    CokluFarkX = qint16(dx);
    CokluFarkY = qint16(dy);
    cokluCerceveCiz(CokluFarkX, CokluFarkY);
    kilavuzlariAyarla(kilavuzlari(mx, my));
    KonumDegisti = true;
    const QRect yeni = grup.translated(dx, dy);
    bilgiGoster(InfoOlustur(qint16(yeni.left()), qint16(yeni.top()), qint16(yeni.right()),
                            qint16(yeni.bottom()),
                            QStringLiteral("%1 saha").arg(rapor_->Secim().size())));
}

void frmEdit::bantCiz(float X, float Y, Qt::KeyboardModifiers tuslar) {
    const Sayfa* sayfa = rapor_->AktifSayfa();
    if (!sayfa || X < 0 || X > sayfa->Genislik() || Y < 0 || Y > sayfa->Yukseklik())
        return;
    const int tip = basiliOlusturmaDugmesi();
    const QColor renk = tip == SahaTipleri::Metin   ? kBantMavi
                        : tip == SahaTipleri::Resim ? kBantKirmizi
                                                    : kBantSiyah;
    const bool cizgi = tip == SahaTipleri::Cizgi;
    const Miknatis m = miknatis({}, tuslar);
    const Miknatis::Sonuc mx = m.yatay({roundedInt16(X)});
    const Miknatis::Sonuc my = m.dikey({roundedInt16(Y)});
    const qint16 x = qint16(qBound(0, roundedInt16(X) + mx.fark, int(sayfa->Genislik())));
    const qint16 y = qint16(qBound(0, roundedInt16(Y) + my.fark, int(sayfa->Yukseklik())));
    kilavuzlariAyarla({});
    tersinirCiz(renk, cizgi, BaslangicX, BaslangicY, BantX, BantY);
    tersinirCiz(renk, cizgi, BaslangicX, BaslangicY, x, y);
    kilavuzlariAyarla(kilavuzlari(mx, my));
    BantX = x;
    BantY = y;
    const Saha* aktif = rapor_->AktifSaha();
    bilgiGoster(InfoOlustur(qMin(x, BaslangicX), qMin(y, BaslangicY), qMax(x, BaslangicX),
                            qMax(y, BaslangicY), aktif ? aktif->SahaAdi() : QString()));
}

void frmEdit::secimBandiCiz(float X, float Y) {
    const Sayfa* sayfa = rapor_->AktifSayfa();
    if (!sayfa)
        return;
    const qint16 x = qint16(qBound(0, int(roundedInt16(X)), sayfa->Genislik() - 1));
    const qint16 y = qint16(qBound(0, int(roundedInt16(Y)), sayfa->Yukseklik() - 1));
    tersinirCiz(kBantGri, false, BaslangicX, BaslangicY, BantX, BantY);
    tersinirCiz(kBantGri, false, BaslangicX, BaslangicY, x, y);
    BantX = x;
    BantY = y;
}

// ---------------------------------------------------------------- release

void frmEdit::pic_MouseUp(Qt::MouseButton dugme, Qt::KeyboardModifiers, float X, float Y) {
    if (!rapor_)
        return;
    try {
        fareBirakildi(dugme, X, Y);
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmEdit.pic_MouseUp"), e);
    }
}

void frmEdit::secimBandiBitti() {
    SecimBandiCiziliyor = false;
    tersinirCiz(kBantGri, false, BaslangicX, BaslangicY, BantX, BantY);
    // A click without moving leaves the selection as it is.
    if (BantX == BaslangicX && BantY == BaslangicY)
        return;
    const QRect bant = kapsayanKutu(BaslangicX, BaslangicY, BantX, BantY);
    QList<Saha*> secim = ShiftBasili ? rapor_->Secim() : QList<Saha*>{};
    for (Saha& s : rapor_->AktifSayfa()->Sahalar())
        if (bant.contains(kutusu(s)) && !secim.contains(&s))
            secim.append(&s);
    rapor_->setSecim(secim);
}

void frmEdit::cokluTasimaBitti(float X, float Y) {
    CokluTasiniyor = false;
    Suruklaniyor = false;
    kilavuzlariAyarla({});
    if (!KonumDegisti) {
        // A click on one of several selected fields selects only that one.
        if (Saha* s = ustteki(X, Y))
            SahaDegisti(s);
        imleciYenile(X, Y);
        return;
    }
    cokluCerceveCiz(CokluFarkX, CokluFarkY);
    KonumDegisti = false;
    const int dx = CokluFarkX, dy = CokluFarkY;
    if (dx || dy)
        rapor_->SahalariDegistir(rapor_->Secim(), QStringLiteral("Saha Taşı"), [dx, dy](Saha& s) {
            s.setX1(s.X1() + dx);
            s.setY1(s.Y1() + dy);
            s.setX2(s.X2() + dx);
            s.setY2(s.Y2() + dy);
        });
    bilgiGoster(secimBilgisi());
    pic->setFocus(Qt::MouseFocusReason);
}

void frmEdit::fareBirakildi(Qt::MouseButton dugme, float X, float Y) {
    if (YeniSahaCiziliyor) {
        kilavuzlariAyarla({});
        yeniSahaBitti();
        return;
    }
    if (SecimBandiCiziliyor) {
        secimBandiBitti();
        return;
    }
    if (CokluTasiniyor && dugme == Qt::LeftButton) {
        cokluTasimaBitti(X, Y);
        return;
    }
    kilavuzlariAyarla({});
    if (dugme == Qt::LeftButton && KonumDegisti) {
        Rapor& r = *rapor_;
        if (Saha* s = r.AktifSaha()) {
            const bool tasima = pic->cursor().shape() == Qt::SizeAllCursor;
            qint16 x1 = YeniX1, y1 = YeniY1, x2 = YeniX2, y2 = YeniY2;
            // A line keeps its left end first, however far an end was dragged: the hit
            // test and every other command take X1 <= X2.
            if (s->SahaTipi() == SahaTipleri::Cizgi && x1 > x2) {
                std::swap(x1, x2);
                std::swap(y1, y2);
            }
            // One step for the whole drag; the page shows it from what the document tells.
            r.SahayiDegistir(*s,
                             tasima ? QStringLiteral("Saha Taşı")
                                    : QStringLiteral("Saha "
                                                     "Boyutlandır"),
                             [=](Saha& saha) {
                                 saha.setY1(y1);
                                 saha.setX1(x1);
                                 saha.setX2(x2);
                                 saha.setY2(y2);
                             });
        }
        // The band is gone with a redraw even when the field came back where it was.
        SayfaCiz(false, false);
        KonumDegisti = false;
        pic->setCursor(Qt::ArrowCursor);
    }
    Suruklaniyor = false;
    pic->setFocus(Qt::MouseFocusReason);
}

void frmEdit::yeniSahaBitti() {
    GenelDurum& g = Genel();
    const int tip = basiliOlusturmaDugmesi();
    const bool cizgi = tip == SahaTipleri::Cizgi;
    qint16 x1, y1, x2, y2;
    if (cizgi) {
        // A line keeps its two points together, ordered by x.
        const bool ters = BantX < BaslangicX;
        x1 = ters ? BantX : BaslangicX;
        y1 = ters ? BantY : BaslangicY;
        x2 = ters ? BaslangicX : BantX;
        y2 = ters ? BaslangicY : BantY;
    } else {
        x1 = Min(BaslangicX, BantX);
        x2 = Max(BaslangicX, BantX);
        y1 = Min(BaslangicY, BantY);
        y2 = Max(BaslangicY, BantY);
    }
    const bool yeterli = cizgi || (x2 - x1 >= 7 && y2 - y1 >= 7);
    if (!yeterli) {
        const QColor renk = tip == SahaTipleri::Metin   ? kBantMavi
                            : tip == SahaTipleri::Resim ? kBantKirmizi
                                                        : kBantSiyah;
        tersinirCiz(renk, cizgi, BaslangicX, BaslangicY, BantX, BantY);
        emit olusturmaBitti();
    } else if (tip) {
        const QString ad = SahaAdiAl(tip, window());
        Rapor& r = *rapor_;
        const VarsayilanDegerler& v = g.Varsayilanlar;
        const bool metin = tip == SahaTipleri::Metin;
        SahaDurumu d;
        d.SahaAdi = ad;
        d.SahaTipi = tip;
        d.Renk = metin ? v.Renk : 0;
        d.X1 = x1;
        d.Y1 = y1;
        d.X2 = x2;
        d.Y2 = y2;
        d.FontName = metin ? v.FontName : QString();
        d.FontSize = metin ? v.FontSize : 0;
        d.FontBold = metin && v.FontBold;
        d.FontUnderline = metin && v.FontUnderline;
        d.FontItalic = metin && v.FontItalic;
        d.DrawWidth = metin ? v.DrawWidth : 1;
        d.Alignment = metin ? v.Alignment : 1;
        {
            // The field and its picture are one step.
            BirlesikAdim adim(r, QStringLiteral("Saha Ekle"));
            Saha& yeni = r.SahaEkle(*r.AktifSayfa(), d);
            if (tip == SahaTipleri::Resim) {
                r.ResmiDegistir(yeni, ResimSec(yeni.ResimAdi(), window()));
            }
        }
        emit olusturmaBitti();
        // The band goes with a redraw of the page.
        SayfaCiz(false, false);
        // The keyboard works on the new field at once.
        pic->setFocus(Qt::OtherFocusReason);
    }
    YeniSahaCiziliyor = false;
    Suruklaniyor = false;
}

// ---------------------------------------------------------------- keyboard

void frmEdit::pic_KeyDown(int tus, Qt::KeyboardModifiers tuslar) {
    if (!rapor_)
        return;
    ShiftBasili = tuslar & Qt::ShiftModifier;
    CtrlBasili = tuslar & Qt::ControlModifier;
    Saha* s = rapor_->AktifSaha();
    const Sayfa* sayfa = rapor_->AktifSayfa();
    if ((ShiftBasili && CtrlBasili) || !s || !sayfa || Suruklaniyor || YeniSahaCiziliyor ||
        SecimBandiCiziliyor)
        return;
    const qint16 W = sayfa->Genislik(), H = sayfa->Yukseklik();
    // The arrow's direction; Shift moves the right or bottom edge, Ctrl the whole field,
    // each within its limits; with several fields selected all of them, and only while
    // every one of them stays within its limits.
    const int dx = tus == Qt::Key_Left ? -1 : tus == Qt::Key_Right ? 1 : 0;
    const int dy = tus == Qt::Key_Up ? -1 : tus == Qt::Key_Down ? 1 : 0;
    const bool boyut = ShiftBasili;
    const auto izinli = [&](const Saha& f) {
        if (boyut)
            return (dy < 0 && f.Y2() - f.Y1() > 6) || (dy > 0 && f.Y2() < H) ||
                   (dx < 0 && f.X2() - f.X1() > 6) || (dx > 0 && f.X2() < W);
        if (CtrlBasili)
            return (dy < 0 && f.Y1() > 0) || (dy > 0 && f.Y2() < H) || (dx < 0 && f.X1() > 0) ||
                   (dx > 0 && f.X2() < W);
        return false;
    };
    bool izin = true;
    for (const Saha* f : rapor_->Secim())
        izin = izin && izinli(*f);
    try {
        // Each press moves by one pixel; a run of presses of the same kind is one step.
        if (izin)
            rapor_->SahalariDegistir(
                rapor_->Secim(),
                boyut ? QStringLiteral("Saha Boyutlandır") : QStringLiteral("Saha Taşı"),
                [dx, dy, boyut](Saha& f) {
                    if (!boyut) {
                        f.setX1(f.X1() + dx);
                        f.setY1(f.Y1() + dy);
                    }
                    f.setX2(f.X2() + dx);
                    f.setY2(f.Y2() + dy);
                },
                boyut ? KomutKimligi::KlavyeBoyutlandirma : KomutKimligi::KlavyeTasima);
        // The redraw reaches the screen before the next key; key presses themselves wait
        // their turn, so a held key moves one pixel per repeat.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmEdit.pic_KeyDown"), e);
    }
}

void frmEdit::pic_KeyUp(int, Qt::KeyboardModifiers tuslar) {
    ShiftBasili = tuslar & Qt::ShiftModifier;
    CtrlBasili = tuslar & Qt::ControlModifier;
}

void frmEdit::pic_DblClick() {
    if (!rapor_)
        return;
    const Saha* s = rapor_->AktifSaha();
    if (s && s->SahaTipi() == SahaTipleri::Metin && s->X1() <= SonFareX && SonFareX < s->X2() &&
        s->Y1() <= SonFareY && SonFareY < s->Y2())
        emit icerikDuzenlemeIstendi();
}
