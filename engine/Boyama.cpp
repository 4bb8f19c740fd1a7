#include "engine/Boyama.h"

#include "engine/Dosyalar.h"
#include "engine/ResimDeposu.h"
#include "engine/ResimDosyasi.h"
#include "engine/RunTimeError.h"
#include "engine/SablonBicimi.h"
#include "engine/Saha.h"
#include "engine/Sayfa.h"

#include <QBuffer>
#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QGlyphRun>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTextLayout>
#include <limits>
#include <optional>

namespace Boyama {

namespace {

// The caches below are each thread's own: petitions may be painted on several threads at
// once, each with its own copy of the template.

// The device text is laid out against: 96 dots per inch, whatever the target is.
QPaintDevice* yerlesimAygiti() {
    thread_local QImage aygit = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(3780);
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return &aygit;
}

QFont yaziTipi(const Saha& s) {
    QFont f(s.FontName());
    f.setPointSizeF(s.FontSize() > 0 ? s.FontSize() : 1);
    f.setBold(s.FontBold());
    f.setItalic(s.FontItalic());
    f.setUnderline(s.FontUnderline());
    // Unhinted metrics keep glyph advances proportional at every scale.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

Qt::Alignment hiza(qint32 alignment) {
    switch (alignment) {
    case 2:
        return Qt::AlignHCenter;
    case 3:
        return Qt::AlignRight;
    case 4:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}

Qt::PenStyle cizgiTarzi(qint16 tarz) {
    switch (tarz) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    default:
        return Qt::SolidLine;
    }
}

QRectF kutu(const Saha& s) {
    return QRectF(QPointF(s.X1(), s.Y1()), QPointF(s.X2(), s.Y2())).normalized();
}

// A text field's text laid out: the glyph runs of its lines, placed from the top of the
// box, and the height they take. Drawing glyph runs repeats no shaping or line breaking.
struct Dizgi {
    struct Satir {
        double ust;
        QRectF kutu; // the line's text
        QList<QGlyphRun> parcalar;
    };
    std::vector<Satir> satirlar;
    double yukseklik = 0;
};

// What a layout depends on: the text, the font, the box's width and the alignment.
struct DizgiAnahtari {
    QString metin;
    QString yaziTipi;
    int boy;
    int bicem; // bold, italic, underline
    int genislik;
    int hiza;
    QList<QPair<int, int>> asili;
    bool operator==(const DizgiAnahtari&) const = default;
};

size_t qHash(const DizgiAnahtari& a, size_t tohum = 0) noexcept {
    return qHashMulti(tohum, a.metin, a.yaziTipi, a.boy, a.bicem, a.genislik, a.hiza,
                      a.asili.size());
}

// A text's paragraphs, between line breaks (CR LF, CR or LF): where each begins and how
// long it is.
QList<QPair<int, int>> paragraflar(const QString& t) {
    QList<QPair<int, int>> sonuc;
    int bas = 0;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        sonuc.append({bas, i - bas});
        if (c == u'\r' && i + 1 < t.size() && t.at(i + 1) == u'\n')
            ++i;
        bas = i + 1;
    }
    sonuc.append({bas, int(t.size()) - bas});
    return sonuc;
}

// Cost is the text's length. Texts of the documents: about a thousand busy pages.
QCache<DizgiAnahtari, Dizgi>& dizgiler() {
    thread_local QCache<DizgiAnahtari, Dizgi> onbellek(4 * 1024 * 1024);
    return onbellek;
}
// Texts met once: a few petitions, enough for a check and the painting that follows it.
QCache<DizgiAnahtari, Dizgi>& geciciDizgiler() {
    thread_local QCache<DizgiAnahtari, Dizgi> onbellek(64 * 1024);
    return onbellek;
}

Dizgi* yerlestir(const Saha& s, const GosterilenMetin& gosterilen, double genislik) {
    const QString& metin = gosterilen.metin;
    QCache<DizgiAnahtari, Dizgi>& onbellek = gosterilen.tekSeferlik ? geciciDizgiler() : dizgiler();
    const DizgiAnahtari anahtar{metin,
                                s.FontName(),
                                s.FontSize(),
                                int(s.FontBold()) | int(s.FontItalic()) << 1 |
                                    int(s.FontUnderline()) << 2,
                                qRound(genislik * 64),
                                s.Alignment(),
                                gosterilen.asili};
    if (Dizgi* d = onbellek.object(anahtar))
        return d;
    auto d = std::make_unique<Dizgi>();
    const QFont f = yaziTipi(s);
    QTextOption secenek(hiza(s.Alignment()));
    // Words are never broken: one wider than its box shows as such (the check refuses it).
    secenek.setWrapMode(QTextOption::WordWrap);
    // Paragraphs break at CR LF, CR or LF; the last line of each is not justified. A
    // paragraph that begins inside a hanging value lies in that value's column (`sol`, its
    // left edge), aligned there.
    const QList<QPair<int, int>> ps = paragraflar(metin);
    std::vector<double> sol(size_t(ps.size()), 0.0);
    double y = 0;
    for (qsizetype i = 0; i < ps.size(); ++i) {
        const auto [bas, uzunluk] = ps[i];
        double sutun = sol[size_t(i)];
        QTextLayout dizgi(metin.mid(bas, uzunluk), f, yerlesimAygiti());
        dizgi.setTextOption(secenek);
        dizgi.setCacheEnabled(true);
        dizgi.beginLayout();
        for (;;) {
            QTextLine satir = dizgi.createLine();
            if (!satir.isValid())
                break;
            satir.setLineWidth(qMax(genislik - sutun, 1.0));
            satir.setPosition(QPointF(sutun, y));
            y += satir.height();
            // A hanging value that begins on this line, not at its start: the lines after it
            // (wrapped ones too) lie in the column from where it began.
            const int son = satir.textStart() + satir.textLength();
            for (const auto& [deger, degerUzunlugu] : gosterilen.asili) {
                const int yer = deger - bas;
                const bool sonSatir = son >= uzunluk;
                if (yer <= satir.textStart() || yer > son || (yer == son && !sonSatir) ||
                    deger + degerUzunlugu <= bas + son)
                    continue;
                sutun = satir.cursorToX(yer);
                for (qsizetype j = i + 1; j < ps.size() && ps[j].first < deger + degerUzunlugu; ++j)
                    sol[size_t(j)] = sutun;
            }
        }
        dizgi.endLayout();
        // Underline and strike-out come with the glyph runs.
        for (int n = 0; n < dizgi.lineCount(); ++n) {
            const QTextLine satir = dizgi.lineAt(n);
            d->satirlar.push_back({satir.y(), satir.naturalTextRect(), satir.glyphRuns()});
        }
    }
    d->yukseklik = y;
    Dizgi* p = d.get();
    const qsizetype maliyet = qMax<qsizetype>(1, metin.size());
    if (maliyet > onbellek.maxCost()) {
        // Too long to keep: held until the next such text.
        thread_local std::unique_ptr<Dizgi> buyuk;
        buyuk = std::move(d);
        return p;
    }
    onbellek.insert(anahtar, d.release(), maliyet);
    return p;
}

void metinBoya(const Saha& s, const QRectF& alan, double ust, double alt,
               const GosterilenMetin& metin, QPainter& p) {
    const double genislik = alan.width() - 2 * MetinKenarBosluk;
    if (genislik <= 0 || alan.height() <= 0 || metin.metin.isEmpty())
        return;
    const Dizgi* d = yerlestir(s, metin, genislik);
    p.setClipRect(alan, Qt::IntersectClip);
    p.setPen(renk(s.Renk()));
    const QPointF bas = alan.topLeft() + QPointF(MetinKenarBosluk, -ust);
    for (const Dizgi::Satir& satir : d->satirlar) {
        if (satir.ust < ust - 0.01)
            continue; // shown on an earlier page
        if (satir.ust >= alt - 0.01 || satir.ust - ust >= alan.height())
            break; // on a later page, or below the box: clipped away anyway
        for (const QGlyphRun& parca : satir.parcalar)
            p.drawGlyphRun(bas, parca);
    }
}

// What tells that a picture file was replaced without reading it: its modification time,
// its size, and the time the system last changed the file's entry (set on every write and
// replacement, also by copies that keep the old modification time).
struct DosyaDamgasi {
    QDateTime degisme;
    QDateTime durumDegisme;
    qint64 boyut = -1;
    bool operator==(const DosyaDamgasi&) const = default;
};

struct ResimKaydi {
    QImage resim;
    DosyaDamgasi damga;
    QImage olcekli; // the picture at the size last drawn without scaling by the painter
};

QCache<QString, ResimKaydi>& resimler() {
    thread_local QCache<QString, ResimKaydi> onbellek(64 * 1024); // cost in KiB: 64 MiB
    return onbellek;
}

// Keeps a decoded picture under a key; one too large to keep is held only until the next
// such picture.
ResimKaydi* sakla(const QString& anahtar, std::unique_ptr<ResimKaydi> k) {
    // Twice the picture: room for a scaled copy.
    const qsizetype maliyet = qMax<qsizetype>(1, 2 * k->resim.sizeInBytes() / 1024);
    if (maliyet > resimler().maxCost()) {
        thread_local std::unique_ptr<ResimKaydi> buyuk;
        buyuk = std::move(k);
        return buyuk.get();
    }
    resimler().insert(anahtar, k.release(), maliyet);
    return resimler().object(anahtar);
}

// The picture of a file, or none when it is missing or unreadable.
ResimKaydi* resimYukle(const QString& yol) {
    if (yol.isEmpty())
        return nullptr;
    const QFileInfo bilgi(yol);
    if (!bilgi.isFile())
        return nullptr;
    const DosyaDamgasi damga{bilgi.lastModified(), bilgi.metadataChangeTime(), bilgi.size()};
    if (ResimKaydi* k = resimler().object(yol); k && k->damga == damga)
        return k->resim.isNull() ? nullptr : k;
    // Read as a regular file only (never a FIFO or a device), in a format read from disk.
    QImage resim;
    try {
        resim = ResimDosyasi::coz(
            Dosyalar::duzDosyaOku(yol, 4 * SablonBicimi::EnBuyukBoyut, HataNo::ResimCokBuyuk));
    } catch (const RunTimeError&) {
        return nullptr;
    }
    auto k = std::make_unique<ResimKaydi>(ResimKaydi{std::move(resim), damga, QImage()});
    if (k->resim.isNull())
        return nullptr;
    return sakla(yol, std::move(k));
}

// The picture a template carries under a digest, or none. The digest names the bytes, so
// a kept picture never goes stale; its key cannot be a file's path (a NUL begins it).
ResimKaydi* depodanYukle(const ResimDeposu& depo, const QString& ozet) {
    if (ozet.isEmpty() || !depo.varMi(ozet))
        return nullptr;
    const QString anahtar = QChar(u'\0') + ozet;
    if (ResimKaydi* k = resimler().object(anahtar))
        return k->resim.isNull() ? nullptr : k;
    QImage resim = depodakiResim(depo, ozet);
    if (resim.isNull())
        return nullptr;
    return sakla(anahtar, std::make_unique<ResimKaydi>(ResimKaydi{std::move(resim), {}, QImage()}));
}

// A picture field's picture: the one the template carries, else its file (not yet taken
// into the template), else the one last taken in from that file.
ResimKaydi* sahaResmi(const Saha& s, const ResimDeposu* depo) {
    if (depo)
        if (ResimKaydi* k = depodanYukle(*depo, s.ResimOzeti()))
            return k;
    if (!depo || depo->okunabilir(s.ResimAdi()))
        if (ResimKaydi* k = resimYukle(s.ResimAdi()))
            return k;
    return depo ? depodanYukle(*depo, depo->yolunOzeti(s.ResimAdi())) : nullptr;
}

void resimBoya(const Saha& s, const QRectF& alan, QPainter& p, const ResimDeposu* depo) {
    if (ResimKaydi* k = sahaResmi(s, depo)) {
        // On the screen at full size the picture is scaled once and then copied; printers,
        // PDF and zoomed views scale it as they draw.
        if (p.worldTransform().type() <= QTransform::TxTranslate) {
            const QSize boy = alan.size().toSize();
            if (k->olcekli.size() != boy)
                k->olcekli = k->resim.scaled(boy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            p.drawImage(alan.topLeft(), k->olcekli);
        } else {
            p.drawImage(alan, k->resim);
        }
        return;
    }
    // A crossed box tells that the picture is missing or cannot be read.
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(alan);
    p.drawLine(alan.topLeft(), alan.bottomRight());
    p.drawLine(alan.bottomLeft(), alan.topRight());
}

QPen cizimKalemi(const Saha& s) {
    QPen kalem(renk(s.Renk()), qMax<qint16>(1, s.DrawWidth()), cizgiTarzi(s.FontSize()));
    kalem.setCapStyle(Qt::FlatCap);
    kalem.setJoinStyle(Qt::MiterJoin);
    return kalem;
}

} // namespace

QColor renk(qint32 bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QList<QRectF> satirKutulari(const Saha& s, const GosterilenMetin& metin) {
    QList<QRectF> sonuc;
    const double genislik = kutu(s).width() - 2 * MetinKenarBosluk;
    if (genislik <= 0 || metin.metin.isEmpty())
        return sonuc;
    for (const Dizgi::Satir& satir : yerlestir(s, metin, genislik)->satirlar)
        sonuc.append(satir.kutu);
    return sonuc;
}

double metinYuksekligi(const Saha& s, const GosterilenMetin& metin) {
    const double genislik = kutu(s).width() - 2 * MetinKenarBosluk;
    if (genislik <= 0 || metin.metin.isEmpty())
        return 0;
    return yerlestir(s, metin, genislik)->yukseklik;
}

void dizgiOnbelleginiBosalt() {
    dizgiler().clear();
    geciciDizgiler().clear();
}

void sahaBoya(const Saha& s, QPainter& p, float zoom, const MetinKaynagi* metin,
              const ResimDeposu* depo) {
    const std::optional<GosterilenMetin> gosterilen =
        metin && s.SahaTipi() == SahaTipleri::Metin ? std::optional((*metin)(s)) : std::nullopt;
    sahaBoya(s, p, zoom, QPointF(s.X1(), s.Y1()), QPointF(s.X2(), s.Y2()), 0,
             std::numeric_limits<double>::infinity(), gosterilen ? &*gosterilen : nullptr, depo);
}

void sahaBoya(const Saha& s, QPainter& p, float zoom, QPointF bir, QPointF iki, double metinUst,
              double metinAlt, const GosterilenMetin* metin, const ResimDeposu* depo) {
    const QRectF alan = QRectF(bir, iki).normalized();
    p.save();
    p.scale(zoom, zoom);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    switch (s.SahaTipi()) {
    case 1:
        resimBoya(s, alan, p, depo);
        break;
    case 2:
        p.setPen(cizimKalemi(s));
        p.setBrush(Qt::NoBrush);
        p.drawRect(alan);
        break;
    case 3:
        p.setPen(cizimKalemi(s));
        p.drawLine(bir, iki);
        break;
    case 4:
        metinBoya(s, alan, metinUst, metinAlt,
                  metin ? *metin : GosterilenMetin{s.Icerik(), false, {}}, p);
        break;
    default:
        break;
    }
    p.restore();
}

void sayfaBoya(const Sayfa& sayfa, QPainter& p, float zoom, const MetinKaynagi* metin,
               const ResimDeposu* depo) {
    for (const Saha& s : sayfa.Sahalar())
        sahaBoya(s, p, zoom, metin, depo);
}

QImage depodakiResim(const ResimDeposu& depo, const QString& ozet) {
    QByteArray veri = depo.veri(ozet);
    const QByteArray bicim = ResimDeposu::gomuluBicim(veri);
    if (bicim.isEmpty())
        return QImage();
    QBuffer tampon(&veri);
    QImageReader okuyucu(&tampon, bicim);
    okuyucu.setAutoDetectImageFormat(false);
    okuyucu.setAutoTransform(true);
    return okuyucu.read();
}

namespace {

// An underlay as it is painted: faded to its lightness once, and on the screen also scaled
// once to the size it is shown at, so that a redraw only copies pixels.
struct SolukResim {
    QImage soluk;
    QImage olcekli;
    QRect yer, gorunur; // where the scaled copy was made for, and the part of it made
};

// Cost in KiB: 128 MiB a thread.
QCache<QString, SolukResim>& solukResimler() {
    thread_local QCache<QString, SolukResim> onbellek(128 * 1024);
    return onbellek;
}

QImage soldur(const QImage& resim, int acik) {
    QImage beyaz(resim.size(), QImage::Format_RGB32);
    beyaz.fill(Qt::white);
    {
        QPainter p(&beyaz);
        p.drawImage(0, 0, resim);
    }
    const int kalan = 100 - qBound(0, acik, 100);
    if (kalan == 100)
        return beyaz;
    // Each channel moves toward white: 255 - (255 - c) * kalan / 100, from a table.
    uchar tablo[256];
    for (int c = 0; c < 256; ++c)
        tablo[c] = uchar(255 - (255 - c) * kalan / 100);
    for (int y = 0; y < beyaz.height(); ++y) {
        QRgb* satir = reinterpret_cast<QRgb*>(beyaz.scanLine(y));
        for (int x = 0; x < beyaz.width(); ++x) {
            const QRgb c = satir[x];
            satir[x] = qRgb(tablo[qRed(c)], tablo[qGreen(c)], tablo[qBlue(c)]);
        }
    }
    return beyaz;
}

SolukResim* solukResim(const ResimDeposu& depo, const QString& ozet, int acik) {
    const QString anahtar = ozet + QLatin1Char('/') + QString::number(acik);
    if (SolukResim* r = solukResimler().object(anahtar))
        return r;
    const QImage resim = depodakiResim(depo, ozet);
    if (resim.isNull())
        return nullptr;
    auto* r = new SolukResim{soldur(resim, acik), QImage(), QRect(), QRect()};
    // Room for a scaled copy of about the same size.
    const qsizetype maliyet = qMax<qsizetype>(1, 2 * r->soluk.sizeInBytes() / 1024);
    if (!solukResimler().insert(anahtar, r, maliyet)) {
        // Too large to keep: held until the next one.
        thread_local std::unique_ptr<SolukResim> buyuk;
        buyuk.reset(new SolukResim{soldur(resim, acik), QImage(), QRect(), QRect()});
        return buyuk.get();
    }
    return solukResimler().object(anahtar);
}

} // namespace

void resimOnbeleginiBosalt() {
    resimler().clear();
    solukResimler().clear();
}

QRectF arkaPlanAlani(const ArkaPlan& a) {
    constexpr double k = 96.0 / 2540.0; // page pixels per hundredth of a millimetre
    return QRectF(a.x * k, a.y * k, a.genislik * k, a.yukseklik * k);
}

QRect arkaPlanEkranAlani(const ArkaPlan& a, float zoom) {
    const QRectF yer = arkaPlanAlani(a);
    return QRect(qRound(yer.left() * zoom), qRound(yer.top() * zoom), qRound(yer.width() * zoom),
                 qRound(yer.height() * zoom));
}

bool arkaPlanBoya(const Sayfa& sayfa, QPainter& p, float zoom, const ResimDeposu& depo) {
    const ArkaPlan& a = sayfa.ArkaPlan();
    if (!a.varMi() || a.genislik <= 0 || a.yukseklik <= 0)
        return false;
    SolukResim* r = solukResim(depo, a.resim, a.acik);
    if (!r)
        return false;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QTransform donusum = QTransform::fromScale(zoom, zoom) * p.worldTransform();
    const QRectF hedef = arkaPlanAlani(a);
    if (p.device() && p.device()->devType() == QInternal::Image &&
        donusum.type() <= QTransform::TxScale) {
        // On the screen: the part on the picture scaled once to its size in screen pixels,
        // so that memory stays within the canvas's size at any zoom.
        const QRectF yer = donusum.mapRect(hedef);
        const QRect piksel(qRound(yer.left()), qRound(yer.top()), qRound(yer.width()),
                           qRound(yer.height()));
        const QRect gorunur =
            piksel.intersected(QRect(0, 0, p.device()->width(), p.device()->height()));
        if (gorunur.isEmpty()) {
            p.restore();
            return true;
        }
        if (r->yer != piksel || r->gorunur != gorunur) {
            const double sx = r->soluk.width() / double(piksel.width());
            const double sy = r->soluk.height() / double(piksel.height());
            const QRectF kaynak((gorunur.x() - piksel.x()) * sx, (gorunur.y() - piksel.y()) * sy,
                                gorunur.width() * sx, gorunur.height() * sy);
            const QImage parca = gorunur == piksel
                                     ? r->soluk
                                     : r->soluk.copy(kaynak.toAlignedRect() & r->soluk.rect());
            r->olcekli =
                parca.scaled(gorunur.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            r->yer = piksel;
            r->gorunur = gorunur;
        }
        p.resetTransform();
        p.drawImage(gorunur.topLeft(), r->olcekli);
    } else {
        p.setWorldTransform(donusum);
        p.drawImage(hedef, r->soluk);
    }
    p.restore();
    return true;
}

} // namespace Boyama
