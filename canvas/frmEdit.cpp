#include "canvas/frmEdit.h"

#include "app/Genel.h"
#include "app/HataGoster.h"
#include "app/Korumali.h"
#include "canvas/Birimler.h"
#include "engine/Boyama.h"
#include "engine/Numeric.h"
#include "engine/Rapor.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <utility>

namespace {
const QColor kCerceve(0, 0, 255);      // blue frame around text fields
const QColor kAktif(192, 255, 255);    // light cyan background of the active field
const QColor kResimCerceve(255, 0, 0); // red frame of the active picture
// The other selected fields: a paler background, a blue dashed frame for pictures.
const QColor kSecili(224, 236, 255);
const QColor kSeciliCerceve(0, 96, 224);
const QColor kIzgara(0x90, 0x90, 0x90); // the grid's dots
QString tamPiksel(float v) {
    return QString::number(qint64(roundHalfEven(v)));
}
} // namespace

// ---------------------------------------------------------------- picture box

ResimKutusu::ResimKutusu(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pic"));
    setAccessibleName(QStringLiteral("Sayfa"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

QColor ResimKutusu::arkaPlanRengi() const {
    // The same white in the preview, where the canvas is disabled.
    return palette().color(QPalette::Active, QPalette::Base);
}

void ResimKutusu::boyutAyarla(const QSize& boyut) {
    if (goruntu_.size() != boyut) {
        goruntu_ = QImage(boyut, QImage::Format_RGB32);
        goruntu_.fill(arkaPlanRengi());
    }
    setFixedSize(boyut);
}

void ResimKutusu::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.drawImage(e->rect(), goruntu_, e->rect());
}

void ResimKutusu::mousePressEvent(QMouseEvent* e) {
    emit fareBasildi(e);
}
void ResimKutusu::mouseMoveEvent(QMouseEvent* e) {
    emit fareOynadi(e);
}
void ResimKutusu::mouseReleaseEvent(QMouseEvent* e) {
    emit fareBirakildi(e);
}
void ResimKutusu::mouseDoubleClickEvent(QMouseEvent* e) {
    emit ciftTiklandi(e);
}
void ResimKutusu::keyPressEvent(QKeyEvent* e) {
    emit tusBasildi(e);
}
void ResimKutusu::keyReleaseEvent(QKeyEvent* e) {
    emit tusBirakildi(e);
}

// ---------------------------------------------------------------- canvas

frmEdit::frmEdit(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmEdit"));
    pic = new ResimKutusu(this);
    pic->move(0, 0);
    const auto nokta = [](QMouseEvent* e) { return e->position(); };
    // The handlers trap their own errors; the guard catches what they do not.
    const auto bagla = [this](auto sinyal, const char* yer, auto govde) {
        korumaliBagla(pic, sinyal, this, QString::fromLatin1(yer), govde);
    };
    bagla(&ResimKutusu::fareBasildi, "frmedit.pic_MouseDown", [this, nokta](QMouseEvent* e) {
        pic_MouseDown(e->button(), e->modifiers(), float(nokta(e).x()), float(nokta(e).y()));
    });
    bagla(&ResimKutusu::fareOynadi, "frmEdit.pic_MouseMove", [this, nokta](QMouseEvent* e) {
        pic_MouseMove(e->buttons(), e->modifiers(), float(nokta(e).x()), float(nokta(e).y()));
    });
    bagla(&ResimKutusu::fareBirakildi, "frmEdit.pic_MouseUp", [this, nokta](QMouseEvent* e) {
        pic_MouseUp(e->button(), e->modifiers(), float(nokta(e).x()), float(nokta(e).y()));
    });
    bagla(&ResimKutusu::ciftTiklandi, "frmEdit.pic_DblClick", [this] { pic_DblClick(); });
    bagla(&ResimKutusu::tusBasildi, "frmEdit.pic_KeyDown",
          [this](QKeyEvent* e) { pic_KeyDown(e->key(), e->modifiers()); });
    bagla(&ResimKutusu::tusBirakildi, "frmEdit.pic_KeyUp",
          [this](QKeyEvent* e) { pic_KeyUp(e->key(), e->modifiers()); });
    hide();
}

void frmEdit::belgeyeBaglan(Rapor& rapor) {
    for (QMetaObject::Connection& b : baglantilar_)
        disconnect(b);
    rapor_ = &rapor;
    gosterilen_ = nullptr;
    const RaporOlaylari* o = &rapor.Olaylar();
    const QString yer = QStringLiteral("frmedit.SayfaCiz");
    baglantilar_[0] = korumaliBagla(o, &RaporOlaylari::secimDegisti, this, yer,
                                    [this] { secimIsaretleriniYenile(); });
    baglantilar_[1] = korumaliBagla(o, &RaporOlaylari::aktifSayfaDegisti, this, yer, [this] {
        if (!ertele_ && !isHidden())
            SayfaCiz(true, false);
    });
    baglantilar_[2] =
        korumaliBagla(o, &RaporOlaylari::sahaDegisti, this, yer, [this](Saha* s, QRect eski) {
            const Sayfa* sayfa = rapor_->AktifSayfa();
            if (!sayfa || !Rapor::sahaSirasi(*sayfa, s))
                return;
            const QRect yeni =
                QRect(QPoint(s->X1(), s->Y1()), QPoint(s->X2(), s->Y2())).normalized();
            // Where it stood and where it stands; one redraw
            // when the two overlap (a nudge, a small drag).
            if (yeni.intersects(eski.normalized())) {
                sayfaKutusunuYenidenCiz(sayfa, yeni.united(eski.normalized()));
            } else {
                sayfaKutusunuYenidenCiz(sayfa, eski);
                sayfaKutusunuYenidenCiz(sayfa, yeni);
            }
            // A selected field's mark went with it.
            if (rapor_->seciliMi(s)) {
                secimKutulari_ = secimKutulari();
                emit secimKutusuDegisti(secimKutusu());
            }
        });
    baglantilar_[3] =
        korumaliBagla(o, &RaporOlaylari::sahaEklendiCikarildi, this, yer,
                      [this](Sayfa* sayfa, QRect kutu) { sayfaKutusunuYenidenCiz(sayfa, kutu); });
    baglantilar_[4] = korumaliBagla(o, &RaporOlaylari::sayfalarDegisti, this, yer, [this] {
        if (!ertele_ && !isHidden())
            SayfaCiz(true, false);
    });
    baglantilar_[5] =
        korumaliBagla(o, &RaporOlaylari::birlesikBitti, this, yer, [this] { bekleyenleriCiz(); });
}

void frmEdit::sayfaKutusunuYenidenCiz(const Sayfa* sayfa, const QRect& kutu) {
    // Only the page on screen, and not while a dialog works on it.
    if (ertele_ || isHidden() || !sayfa || sayfa != gosterilen_ || sayfa != rapor_->AktifSayfa())
        return;
    const float z = Genel().ZoomOrani;
    // Room for the widest pen and the picture frame around the box.
    const QRect r = kutu.normalized();
    const QRect bolge =
        olcekliKutu(r.left(), r.top(), r.right(), r.bottom(), z).adjusted(-8, -8, 9, 9);
    if (rapor_->birlesikSuruyor()) {
        bekleyen_ << bolge;
        return;
    }
    bolgeyiYenidenCiz(bolge);
}

void frmEdit::bekleyenleriCiz() {
    const QList<QRect> bolgeler = std::exchange(bekleyen_, {});
    if (bolgeler.isEmpty() || ertele_ || isHidden() || !rapor_->AktifSayfa() ||
        rapor_->AktifSayfa() != gosterilen_)
        return;
    // Many places at once (a paste, a deletion of many): one redraw of the page.
    if (bolgeler.size() > 32) {
        SayfaCiz(false, false);
        return;
    }
    for (const QRect& b : bolgeler)
        bolgeyiYenidenCiz(b);
}

QRect frmEdit::olcekliKutu(int x1, int y1, int x2, int y2, float zoom) {
    auto o = [zoom](int v) { return qRound(v * zoom); };
    return kapsayanKutu(o(x1), o(y1), o(x2), o(y2));
}

QRect frmEdit::kapsayanKutu(int x1, int y1, int x2, int y2) {
    return QRect(QPoint(qMin(x1, x2), qMin(y1, y2)), QPoint(qMax(x1, x2), qMax(y1, y2)));
}

void frmEdit::SayfaCiz(bool Boyutlandir, bool IsaretleriCiz) {
    if (!rapor_)
        return;
    try {
        sayfaCiz(Boyutlandir, IsaretleriCiz);
    } catch (const std::exception& e) {
        // A failed redraw leaves the canvas hidden until the next one succeeds.
        hide();
        HataGoster(QStringLiteral("frmedit.SayfaCiz"), e);
    }
}

void frmEdit::sayfaCiz(bool boyutlandir, bool isaretleriCiz) {
    // The retained picture only reaches the screen when the whole redraw is done, so the
    // canvas stays shown (and keeps the keyboard focus) while it is drawn again.
    GenelDurum& g = Genel();
    Sayfa* sayfa = rapor_->AktifSayfa();
    if (sayfa && boyutlandir)
        yerlestir();
    kilavuzlar_.clear();
    bekleyen_.clear();
    QImage& goruntu = pic->goruntu();
    // The underlay usually covers the whole page: then it is the background, not painted
    // over a cleared one.
    bool zemin = false;
    if (sayfa && arkaPlaniOrtuyor(*sayfa)) {
        QPainter p(&goruntu);
        zemin = rapor_->ArkaPlaniCiz(*sayfa, p, g.ZoomOrani);
    }
    if (!zemin) {
        goruntu.fill(pic->arkaPlanRengi());
        if (sayfa && sayfa->ArkaPlan().varMi()) {
            QPainter p(&goruntu);
            rapor_->ArkaPlaniCiz(*sayfa, p, g.ZoomOrani);
        }
    }
    if (sayfa && izgaraGorunur()) {
        // The dots straight into the cleared picture: cheaper than painting them.
        const QRgb renk = kIzgara.rgb();
        for (const QPoint& n : izgaraNoktalari(goruntu.rect()))
            reinterpret_cast<QRgb*>(goruntu.scanLine(n.y()))[n.x()] = renk;
    }
    if (sayfa) {
        QPainter p(&pic->goruntu());
        if (isEnabled() || isaretleriCiz) {
            if (CerceveCiz)
                cerceveleriCiz(p, *sayfa, QRect());
            aktifIsaretiCiz(p);
        }
        rapor_->SayfayiCiz(*sayfa, p, g.ZoomOrani, metinKaynagi_, devam_);
    }
    gosterilen_ = sayfa;
    secimKutulari_ = secimKutulari();
    pic->update();
    show();
    emit secimKutusuDegisti(secimKutusu());
}

bool frmEdit::izgaraGorunur() const {
    // A design aid: never in the preview, which shows what is printed.
    return IzgaraGoster && IzgaraAdimi > 0 && isEnabled();
}

QPolygon frmEdit::izgaraNoktalari(const QRect& alan) const {
    // A dot where grid lines cross; a step too small to tell apart shows every other line.
    double aralik = IzgaraAdimi * Genel().ZoomOrani;
    while (aralik > 0 && aralik < 4)
        aralik *= 2;
    QPolygon noktalar;
    if (aralik <= 0 || alan.isEmpty())
        return noktalar;
    const int i0 = qMax(0, int(std::floor((alan.left() - 1) / aralik)));
    const int j0 = qMax(0, int(std::floor((alan.top() - 1) / aralik)));
    for (int j = j0;; ++j) {
        const int y = int(std::lround(j * aralik));
        if (y > alan.bottom())
            break;
        if (y < alan.top())
            continue;
        for (int i = i0;; ++i) {
            const int x = int(std::lround(i * aralik));
            if (x > alan.right())
                break;
            if (x >= alan.left())
                noktalar << QPoint(x, y);
        }
    }
    return noktalar;
}

bool frmEdit::arkaPlaniOrtuyor(const Sayfa& sayfa) const {
    const ArkaPlan& a = sayfa.ArkaPlan();
    if (!a.varMi())
        return false;
    return Boyama::arkaPlanEkranAlani(a, Genel().ZoomOrani).contains(pic->goruntu().rect());
}

void frmEdit::zeminCiz(QPainter& p, const QRect& alan) {
    // Erasing brings back the underlay where there is one.
    p.fillRect(alan, pic->arkaPlanRengi());
    if (const Sayfa* sayfa = rapor_->AktifSayfa(); sayfa && sayfa->ArkaPlan().varMi())
        rapor_->ArkaPlaniCiz(*sayfa, p, Genel().ZoomOrani);
    if (izgaraGorunur()) {
        p.save();
        p.setPen(QPen(kIzgara, 1));
        p.drawPoints(izgaraNoktalari(alan));
        p.restore();
    }
}

void frmEdit::izgaraDegisti() {
    if (rapor_ && !isHidden() && !ertele_)
        SayfaCiz(false, false);
}

QRect frmEdit::yerHesapla() const {
    GenelDurum& g = Genel();
    const Sayfa& sayfa = *rapor_->AktifSayfa();
    const double tppX = Birimler::twipsPerPixelX();
    const double tppY = Birimler::twipsPerPixelY();
    const Birimler::TuvalYeri y = Birimler::tuvalYeri(
        sayfa.Genislik(), sayfa.Yukseklik(), g.ZoomOrani, qRound(AlanBoyutu.width() * tppX),
        qRound(AlanBoyutu.height() * tppY), tppX, tppY);
    return QRect(qRound(y.sol / tppX), qRound(y.ust / tppY), qRound(y.genislik / tppX),
                 qRound(y.yukseklik / tppY));
}

void frmEdit::yerlestir() {
    const QRect yer = yerHesapla();
    setGeometry(yer);
    pic->boyutAyarla(yer.size());
    emit yerDegisti(yer);
}

void frmEdit::YenidenYerlestir() {
    if (!rapor_)
        return;
    try {
        if (isHidden() || !rapor_->AktifSayfa())
            return;
        const QRect yer = yerHesapla();
        if (yer.size() != size()) {
            SayfaCiz(true, false);
            return;
        }
        // Same size: the picture stays as it is, only its place changes.
        move(yer.topLeft());
        emit yerDegisti(yer);
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmedit.SayfaCiz"), e);
    }
}

void frmEdit::cerceveCiz(QPainter& p, const Saha& s, float zoom) {
    const QRect r = olcekliKutu(s.X1(), s.Y1(), s.X2(), s.Y2(), zoom);
    p.drawRect(QRect(r.topLeft(), QSize(r.width() - 1, r.height() - 1)));
}

QRect frmEdit::boyaAlani(const Saha& s, float zoom) {
    // Pens are drawn centred on the edges: a wide pen reaches beyond the box, and the
    // picture frame one pixel more.
    const int kalem = s.SahaTipi() == SahaTipleri::Metin ? 1 : qMax<int>(2, s.DrawWidth());
    return olcekliKutu(s.X1(), s.Y1(), s.X2(), s.Y2(), zoom)
        .adjusted(-kalem - 1, -kalem - 1, kalem + 2, kalem + 2);
}

void frmEdit::cerceveleriCiz(QPainter& p, const Sayfa& sayfa, const QRect& bolge) {
    const float z = Genel().ZoomOrani;
    p.setPen(QPen(kCerceve, 1));
    p.setBrush(Qt::NoBrush);
    for (const Saha& s : sayfa.Sahalar())
        if (s.SahaTipi() == SahaTipleri::Metin &&
            (bolge.isNull() || bolge.intersects(boyaAlani(s, z))))
            cerceveCiz(p, s, z);
}

void frmEdit::SahalarinEtrafinaCerceveCiz(bool Sil) {
    if (!rapor_)
        return;
    try {
        GenelDurum& g = Genel();
        const Sayfa* sayfa = rapor_->AktifSayfa();
        if (!sayfa)
            return;
        if (Sil && (izgaraGorunur() || sayfa->ArkaPlan().varMi())) {
            // Erasing with the base colour would take the grid's dots or the underlay with
            // the frames: the page is drawn again without them.
            const bool cerceve = CerceveCiz;
            CerceveCiz = false;
            SayfaCiz(false, false);
            CerceveCiz = cerceve;
            return;
        }
        QPainter p(&pic->goruntu());
        if (Sil) {
            p.setPen(QPen(pic->arkaPlanRengi(), 1));
            for (const Saha& s : sayfa->Sahalar())
                if (s.SahaTipi() == SahaTipleri::Metin)
                    cerceveCiz(p, s, g.ZoomOrani);
        } else {
            cerceveleriCiz(p, *sayfa, QRect());
        }
        pic->update();
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmEdit.SahalarinEtrafinaCerceveCiz"), e);
    }
}

void frmEdit::AktifSahaIcinArkaPlanAyarla() {
    // The marks are drawn under the fields (and see-through over an underlay): the places
    // of the selected fields are drawn again.
    if (!rapor_)
        return;
    for (const Saha* s : rapor_->Secim())
        sayfaKutusunuYenidenCiz(rapor_->AktifSayfa(),
                                QRect(QPoint(s->X1(), s->Y1()), QPoint(s->X2(), s->Y2())));
}

void frmEdit::aktifIsaretiCiz(QPainter& p) {
    // The others first, the active field (the one the rest are aligned to) over them.
    const QList<Saha*>& secim = rapor_->Secim();
    for (qsizetype i = secim.size() - 1; i >= 0; --i)
        isaretCiz(p, *secim[i], i == 0);
}

void frmEdit::isaretCiz(QPainter& p, const Saha& s, bool aktif) {
    const float z = Genel().ZoomOrani;
    const bool cerceve = CerceveCiz;
    // Over an underlay the mark is see-through, so that the form under a field shows.
    QColor dolgu = aktif ? kAktif : kSecili;
    if (const Sayfa* sayfa = rapor_->AktifSayfa(); sayfa && sayfa->ArkaPlan().varMi())
        dolgu.setAlpha(110);
    const QRect kutu = olcekliKutu(s.X1(), s.Y1(), s.X2(), s.Y2(), z);
    p.save();
    switch (s.SahaTipi()) {
    case SahaTipleri::Metin:
        p.fillRect(kutu, dolgu);
        if (cerceve) {
            p.setPen(QPen(kCerceve, 1));
            cerceveCiz(p, s, z);
        }
        break;
    case SahaTipleri::Resim:
        // The active picture's red frame with the frames switch, or whenever others are
        // selected with it (it is the one they align to); the other selected ones a dashed
        // frame, or nothing would tell they are selected.
        if (cerceve || !aktif || rapor_->Secim().size() > 1) {
            p.setPen(aktif ? QPen(kResimCerceve, 2) : QPen(kSeciliCerceve, 2, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            const QRect r = olcekliKutu(s.X1(), s.Y1(), s.X2() + 1, s.Y2() + 1, z);
            p.drawRect(QRect(r.topLeft(), QSize(r.width() - 1, r.height() - 1)));
        }
        break;
    case SahaTipleri::Dortgen:
    case SahaTipleri::Cizgi:
        p.fillRect(kutu, dolgu);
        break;
    default:
        break;
    }
    p.restore();
}

QList<QRect> frmEdit::secimKutulari() const {
    QList<QRect> kutular;
    for (const Saha* s : rapor_->Secim())
        kutular << QRect(QPoint(s->X1(), s->Y1()), QPoint(s->X2(), s->Y2())).normalized();
    return kutular;
}

QRect frmEdit::secimKutusu() const {
    QRect kutu;
    if (!rapor_)
        return kutu;
    for (const QRect& r : secimKutulari())
        kutu = kutu.isNull() ? r : kutu.united(r);
    return kutu;
}

void frmEdit::secimIsaretleriniYenile() {
    const QList<QRect> eski = secimKutulari_;
    secimKutulari_ = secimKutulari();
    emit secimKutusuDegisti(secimKutusu());
    const Sayfa* sayfa = rapor_->AktifSayfa();
    // Many marks at once (select all, or its end): one redraw of the page is cheaper.
    if (eski.size() + secimKutulari_.size() > 64) {
        if (rapor_->birlesikSuruyor())
            bekleyen_ << pic->goruntu().rect();
        else if (!ertele_ && !isHidden() && sayfa && sayfa == gosterilen_)
            SayfaCiz(false, false);
        return;
    }
    for (const QRect& r : eski)
        sayfaKutusunuYenidenCiz(sayfa, r);
    for (const QRect& r : secimKutulari_)
        sayfaKutusunuYenidenCiz(sayfa, r);
}

void frmEdit::bolgeyiYenidenCiz(const QRect& bolge) {
    // Paints a part of the canvas as a full redraw would: background, frames, the active
    // field's mark, then every field that reaches into it, clipped to it. Selecting a
    // field this way leaves no neighbour blanked by an erased or a new mark.
    GenelDurum& g = Genel();
    const Sayfa* sayfa = rapor_->AktifSayfa();
    const QRect alan = bolge.intersected(pic->goruntu().rect());
    if (!sayfa || alan.isEmpty())
        return;
    // A petition's page is laid out as a whole: its fields may lie elsewhere than designed.
    if (metinKaynagi_) {
        sayfaCiz(false, false);
        return;
    }
    const float z = g.ZoomOrani;
    {
        QPainter p(&pic->goruntu());
        p.setClipRect(alan);
        zeminCiz(p, alan);
        // The designer's marks only where the canvas takes input (not in the preview).
        if (isEnabled()) {
            if (CerceveCiz)
                cerceveleriCiz(p, *sayfa, alan);
            aktifIsaretiCiz(p);
        }
        for (const Saha& s : sayfa->Sahalar())
            if (alan.intersects(boyaAlani(s, z)))
                rapor_->SahayiCiz(s, p, z, metinKaynagi_);
    }
    pic->update(alan);
}

void frmEdit::SahaDegisti(Saha* YeniSaha) {
    if (!rapor_)
        return;
    // The document tells its observers: the marks are redrawn and the tool bar shows the
    // new active field.
    try {
        rapor_->setAktifSaha(YeniSaha);
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmEdit.SahaDegisti"), e);
    }
}

QString frmEdit::KoordinatMetni(float X, float Y) const {
    switch (Genel().Varsayilanlar.Unit) {
    case 1:
        return QStringLiteral("Sol: ") +
               Birimler::solaDoldur(Birimler::cmMetni(Birimler::pikseldenCmX(X)), 5) +
               QStringLiteral(" - Üst: ") +
               Birimler::solaDoldur(Birimler::cmMetni(Birimler::pikseldenCmY(Y)), 5);
    case 2:
        // Whole pixels, also where the display scale gives the pointer fractions.
        return QStringLiteral("Sol: ") + Birimler::solaDoldur(tamPiksel(X), 4) +
               QStringLiteral(" - Üst:") + Birimler::solaDoldur(tamPiksel(Y), 4);
    default:
        return QString();
    }
}

QString frmEdit::InfoOlustur(qint16 X1, qint16 Y1, qint16 X2, qint16 Y2, const QString& Ad) const {
    try {
        QString metin = QLatin1Char('[') + Ad + QLatin1Char(']');
        const qint16 w = checkedInt16(qint64(X2) - X1 + 1);
        const qint16 h = checkedInt16(qint64(Y2) - Y1 + 1);
        QString sol, ust, gen, yuk;
        switch (Genel().Varsayilanlar.Unit) {
        case 1:
            metin += QStringLiteral(" 'cm'");
            sol = Birimler::cmMetni(Birimler::pikseldenCmX(X1));
            gen = Birimler::cmMetni(Birimler::pikseldenCmX(w));
            ust = Birimler::cmMetni(Birimler::pikseldenCmY(Y1));
            yuk = Birimler::cmMetni(Birimler::pikseldenCmY(h));
            break;
        case 2:
            metin += QStringLiteral(" 'pixel'");
            sol = QString::number(X1);
            ust = QString::number(Y1);
            gen = QString::number(w);
            yuk = QString::number(h);
            break;
        default:
            return metin;
        }
        using Birimler::solaDoldur;
        return metin + QLatin1Char('\r') + QStringLiteral("Sol: ") + solaDoldur(sol, 5) +
               QLatin1Char(' ') + QStringLiteral("Üst: ") + solaDoldur(ust, 5) + QLatin1Char('\r') +
               QStringLiteral("Gen: ") + solaDoldur(gen, 5) + QLatin1Char(' ') +
               QStringLiteral("Yük: ") + solaDoldur(yuk, 5);
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmEdit.InfoOlustur"), e);
        return QString();
    }
}
