// The canvas's mouse and keyboard work: selecting, moving and resizing the active field,
// drawing new fields, the context menus, nudging with the keyboard and the double click.

#include "app/Genel.h"
#include "app/HataGoster.h"
#include "canvas/frmEdit.h"
#include "content/Diyaloglar.h"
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

bool kutuIcinde(const Saha& s, float X, float Y) {
    return s.X1() <= X && X < s.X2() && s.Y1() <= Y && Y < s.Y2();
}

// Lines are hit within their bounding box widened by 2 pixels; other fields within their box.
bool isabet(const Saha& s, float X, float Y) {
    if (s.SahaTipi() != SahaTipleri::Cizgi)
        return kutuIcinde(s, X, Y);
    return s.X1() - 2 <= X && X < s.X2() + 2 && qMin(s.Y1(), s.Y2()) - 2 <= Y &&
           Y < qMax(s.Y1(), s.Y2()) + 2;
}

qint16 toplam(qint64 a, qint64 b) {
    return checkedInt16(a + b);
}
} // namespace

void frmEdit::tersinirCiz(const QColor& renk, bool cizgi, int x1, int y1, int x2, int y2) {
    QPainter p(&pic->goruntu());
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setPen(QPen(renk, 1));
    p.setBrush(Qt::NoBrush);
    if (cizgi)
        p.drawLine(x1, y1, x2, y2);
    else
        p.drawRect(kapsayanKutu(x1, y1, x2, y2).adjusted(0, 0, -1, -1));
    // Only the band's box needs to reach the screen.
    pic->update(kapsayanKutu(x1, y1, x2, y2).adjusted(-1, -1, 1, 1));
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

// ---------------------------------------------------------------- press

void frmEdit::pic_MouseDown(Qt::MouseButton dugme, Qt::KeyboardModifiers, float X, float Y) {
    if (!rapor_)
        return;
    try {
        if (dugme == Qt::LeftButton)
            fareBasildi(X, Y);
        else
            digerDugmeBasildi(X, Y, pic->mapToGlobal(QPointF(X, Y).toPoint()));
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmedit.pic_MouseDown"), e);
    }
}

void frmEdit::fareBasildi(float X, float Y) {
    const Qt::CursorShape imlec = pic->cursor().shape();
    if (imlec == Qt::ArrowCursor) {
        if (basiliOlusturmaDugmesi()) {
            YeniSahaCiziliyor = true;
            BaslangicX = BantX = roundedInt16(X);
            BaslangicY = BantY = roundedInt16(Y);
            return;
        }
        Sayfa* sayfa = rapor_->AktifSayfa();
        if (!sayfa)
            return;
        for (Saha& s : sayfa->Sahalar()) {
            if (!isabet(s, X, Y))
                continue;
            // The document tells the canvas, which draws the new mark with the field and
            // whatever else reaches into it.
            SahaDegisti(&s);
            return;
        }
        return;
    }
    const Saha* aktif = rapor_->AktifSaha();
    if (imlec == Qt::SizeAllCursor && aktif) {
        FarkX = roundedInt16(aktif->X1() - double(X));
        FarkY = roundedInt16(aktif->Y1() - double(Y));
    } else {
        FarkX = FarkY = 0;
    }
    Suruklaniyor = true;
}

void frmEdit::digerDugmeBasildi(float X, float Y, const QPoint& ekranNoktasi) {
    const Saha* s = rapor_->AktifSaha();
    if (Suruklaniyor || !s || !kutuIcinde(*s, X, Y))
        return;
    if (s->SahaTipi() == SahaTipleri::Resim || s->SahaTipi() == SahaTipleri::Metin)
        emit acilirMenuIstendi(s->SahaTipi(), ekranNoktasi);
}

// ---------------------------------------------------------------- motion

void frmEdit::pic_MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, float X, float Y) {
    if (!rapor_)
        return;
    try {
        fareOynadi(X, Y);
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmEdit.pic_MouseMove"), e);
    }
}

void frmEdit::fareOynadi(float X, float Y) {
    emit koordinatMetniDegisti(KoordinatMetni(X, Y));
    SonFareX = roundedInt16(X);
    SonFareY = roundedInt16(Y);
    if (YeniSahaCiziliyor) {
        bantCiz(X, Y);
        return;
    }
    const Saha* s = rapor_->AktifSaha();
    if (!s || YerlesimKilitli) {
        pic->setCursor(Qt::ArrowCursor);
        return;
    }
    if (!Suruklaniyor)
        uzerindeyken(X, Y, *s);
    else
        surukle(X, Y, *s);
}

void frmEdit::uzerindeyken(float X, float Y, const Saha& s) {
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
    pic->setCursor(imlec);
    YeniX1 = L;
    YeniX2 = R;
    YeniY1 = T;
    YeniY2 = B;
}

void frmEdit::surukle(float X, float Y, const Saha& s) {
    const qint16 L = s.X1(), R = s.X2(), T = s.Y1(), B = s.Y2();
    const qint16 dL = roundedInt16((double(X) - L + FarkX) * SolKenar);
    const qint16 dR = roundedInt16((double(X) - R) * SagKenar);
    const qint16 dT = roundedInt16((double(Y) - T + FarkY) * UstKenar);
    const qint16 dB = roundedInt16((double(Y) - B) * AltKenar);
    const Sayfa& sayfa = *rapor_->AktifSayfa();
    const qint16 W = sayfa.Genislik(), H = sayfa.Yukseklik();
    const Qt::CursorShape imlec = pic->cursor().shape();
    const bool cizgi = s.SahaTipi() == SahaTipleri::Cizgi;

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
    bilgiGoster(InfoOlustur(YeniX1, YeniY1, YeniX2, YeniY2, s.SahaAdi()));
    KonumDegisti = true;
}

void frmEdit::bantCiz(float X, float Y) {
    const Sayfa* sayfa = rapor_->AktifSayfa();
    if (!sayfa || X < 0 || X > sayfa->Genislik() || Y < 0 || Y > sayfa->Yukseklik())
        return;
    const int tip = basiliOlusturmaDugmesi();
    const QColor renk = tip == SahaTipleri::Metin   ? kBantMavi
                        : tip == SahaTipleri::Resim ? kBantKirmizi
                                                    : kBantSiyah;
    const bool cizgi = tip == SahaTipleri::Cizgi;
    const qint16 x = roundedInt16(X), y = roundedInt16(Y);
    tersinirCiz(renk, cizgi, BaslangicX, BaslangicY, BantX, BantY);
    tersinirCiz(renk, cizgi, BaslangicX, BaslangicY, x, y);
    BantX = x;
    BantY = y;
    const Saha* aktif = rapor_->AktifSaha();
    bilgiGoster(InfoOlustur(qMin(x, BaslangicX), qMin(y, BaslangicY), qMax(x, BaslangicX),
                            qMax(y, BaslangicY), aktif ? aktif->SahaAdi() : QString()));
}

// ---------------------------------------------------------------- release

void frmEdit::pic_MouseUp(Qt::MouseButton dugme, Qt::KeyboardModifiers, float, float) {
    if (!rapor_)
        return;
    try {
        fareBirakildi(dugme);
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmEdit.pic_MouseUp"), e);
    }
}

void frmEdit::fareBirakildi(Qt::MouseButton dugme) {
    if (YeniSahaCiziliyor) {
        yeniSahaBitti();
        return;
    }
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
                const QString resim = ResimSec(yeni.ResimAdi(), window());
                r.SahayiDegistir(yeni, QStringLiteral("Resim Seç"),
                                 [&resim](Saha& s) { s.setResimAdi(resim); });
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
    if ((ShiftBasili && CtrlBasili) || !s || !sayfa || Suruklaniyor || YeniSahaCiziliyor)
        return;
    const qint16 W = sayfa->Genislik(), H = sayfa->Yukseklik();
    // The arrow's direction; Shift moves the right or bottom edge, Ctrl the whole field,
    // each within its limits.
    const int dx = tus == Qt::Key_Left ? -1 : tus == Qt::Key_Right ? 1 : 0;
    const int dy = tus == Qt::Key_Up ? -1 : tus == Qt::Key_Down ? 1 : 0;
    const bool boyut = ShiftBasili;
    bool izin = false;
    if (boyut)
        izin = (dy < 0 && s->Y2() - s->Y1() > 6) || (dy > 0 && s->Y2() < H) ||
               (dx < 0 && s->X2() - s->X1() > 6) || (dx > 0 && s->X2() < W);
    else if (CtrlBasili)
        izin = (dy < 0 && s->Y1() > 0) || (dy > 0 && s->Y2() < H) || (dx < 0 && s->X1() > 0) ||
               (dx > 0 && s->X2() < W);
    try {
        // Each press moves by one pixel; a run of presses of the same kind is one step.
        if (izin)
            rapor_->SahayiDegistir(
                *s, boyut ? QStringLiteral("Saha Boyutlandır") : QStringLiteral("Saha Taşı"),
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
