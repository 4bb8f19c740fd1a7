#include "engine/Pano.h"

#include "engine/Numeric.h"
#include "engine/Rapor.h"
#include "engine/SablonBicimi.h"
#include "engine/SahaDurumu.h"

#include <QRect>
#include <QSet>

namespace {

constexpr qint32 kIlkOzelId = 5001;

const Parametre* parametreBul(const Parametreler& ps, const QString& ad) {
    const QString aranan = ad.trimmed().toUpper();
    for (const Parametre& p : ps)
        if (p.Adi().trimmed().toUpper() == aranan)
            return &p;
    return nullptr;
}

QRect kutu(const SahaDurumu& d) {
    return QRect(QPoint(qMin(d.X1, d.X2), qMin(d.Y1, d.Y2)),
                 QPoint(qMax(d.X1, d.X2), qMax(d.Y1, d.Y2)));
}

// The names of the parameters a field's tokens refer to.
QStringList referansAdlari(const SahaDurumu& d) {
    QStringList adlar;
    for (const SahaReferansi& r : d.referanslar)
        if (!adlar.contains(r.adi, Qt::CaseInsensitive))
            adlar << r.adi;
    return adlar;
}

void kaydir(SahaDurumu& d, int dx, int dy) {
    d.X1 = qint16(d.X1 + dx);
    d.X2 = qint16(d.X2 + dx);
    d.Y1 = qint16(d.Y1 + dy);
    d.Y2 = qint16(d.Y2 + dy);
}

// True while some pasted field would lie exactly on a field of the same kind.
bool ortusuyor(const QList<SahaDurumu>& yeniler, const Sayfa& sayfa, int dx, int dy) {
    for (const SahaDurumu& y : yeniler)
        for (const Saha& s : sayfa.Sahalar())
            if (s.SahaTipi() == y.SahaTipi && s.X1() == y.X1 + dx && s.Y1() == y.Y1 + dy &&
                s.X2() == y.X2 + dx && s.Y2() == y.Y2 + dy)
                return true;
    return false;
}

// The move that keeps a group of boxes inside [0, uzunluk - 1] where it fits, else
// starts it at 0.
int iceriAl(int bas, int son, int uzunluk) {
    int d = 0;
    if (son > uzunluk - 1)
        d = uzunluk - 1 - son;
    if (bas + d < 0)
        d = -bas;
    return d;
}

qint16 sinirla(int v, int uzunluk) {
    return qint16(qBound(0, v, qMax(0, uzunluk - 1)));
}

// The pasted fields moved by (dx, dy), then moved (and at last cut) into the page.
QList<SahaDurumu> sayfayaAl(QList<SahaDurumu> yeniler, const Sayfa& sayfa, int dx, int dy) {
    QRect grup;
    for (SahaDurumu& d : yeniler) {
        kaydir(d, dx, dy);
        grup = grup.isNull() ? kutu(d) : grup.united(kutu(d));
    }
    const int ix = iceriAl(grup.left(), grup.right(), sayfa.Genislik());
    const int iy = iceriAl(grup.top(), grup.bottom(), sayfa.Yukseklik());
    for (SahaDurumu& d : yeniler) {
        kaydir(d, ix, iy);
        d.X1 = sinirla(d.X1, sayfa.Genislik());
        d.X2 = sinirla(d.X2, sayfa.Genislik());
        d.Y1 = sinirla(d.Y1, sayfa.Yukseklik());
        d.Y2 = sinirla(d.Y2, sayfa.Yukseklik());
    }
    return yeniler;
}

// Places the pasted fields: where they were copied, else by whole steps (down and right,
// or up and left where the page ends) until they no longer lie exactly on the same
// fields, as a paste onto the page they were copied from would.
void yerlestir(QList<SahaDurumu>& yeniler, const Sayfa& sayfa, int adim) {
    if (yeniler.isEmpty())
        return;
    adim = qMax(1, adim);
    QList<SahaDurumu> aday = sayfayaAl(yeniler, sayfa, 0, 0);
    for (int k = 1; k < 1000 && ortusuyor(aday, sayfa, 0, 0); ++k) {
        aday = sayfayaAl(yeniler, sayfa, k * adim, k * adim);
        if (ortusuyor(aday, sayfa, 0, 0))
            aday = sayfayaAl(yeniler, sayfa, -k * adim, -k * adim);
    }
    yeniler = aday;
}

// A picture field's image copied into another template's store, found as painting finds
// it: in the template, at its file, or as last taken in from that file. Its digest there,
// or empty when the picture is nowhere.
QString resmiTasi(const Rapor& rapor, const Saha& s, ResimDeposu& hedef) {
    const ResimDeposu& depo = rapor.Resimler();
    if (depo.varMi(s.ResimOzeti()))
        return hedef.ekle(depo.veri(s.ResimOzeti()));
    if (depo.okunabilir(s.ResimAdi()))
        if (QString ozet = hedef.dosyadanAl(s.ResimAdi()); !ozet.isEmpty())
            return ozet;
    const QString ozet = depo.yolunOzeti(s.ResimAdi());
    return ozet.isEmpty() ? QString() : hedef.ekle(depo.veri(ozet));
}

// Whether the template already reads this file: the user chose it (its picture was taken
// in from that path) or allowed a field that names it by path alone to be read. A field
// that merely carries a picture under that name says nothing of the file.
bool okunmusYol(const Rapor& rapor, const QString& yol) {
    const ResimDeposu& depo = rapor.Resimler();
    if (!depo.okunabilir(yol))
        return false;
    if (!depo.yolunOzeti(yol).isEmpty())
        return true;
    for (const Sayfa& sayfa : rapor.Sayfalar())
        for (const Saha& s : sayfa.Sahalar())
            if (s.SahaTipi() == SahaTipleri::Resim && s.ResimAdi() == yol &&
                !depo.varMi(s.ResimOzeti()))
                return true;
    return false;
}

} // namespace

namespace Pano {

QByteArray kopyala(const Rapor& rapor, const Sayfa& sayfa, const QList<Saha*>& sahalar) {
    Rapor kopya;
    kopya.setRaporAdi(rapor.RaporAdi());
    Sayfa& hedef = kopya.Sayfalar().Add(sayfa.SayfaNo(), sayfa.Orientation(), sayfa.Genislik(),
                                        sayfa.Yukseklik(), QString());
    QStringList adlar;
    for (const Saha& s : sayfa.Sahalar()) {
        if (!sahalar.contains(&s))
            continue;
        SahaDurumu d = SahaDurumu::al(s);
        // A picture goes with its field: from the template, or read from its file.
        if (d.SahaTipi == SahaTipleri::Resim)
            d.ResimOzeti = resmiTasi(rapor, s, kopya.Resimler());
        d.ekle(hedef.Sahalar());
        for (const QString& ad : referansAdlari(d))
            if (!adlar.contains(ad, Qt::CaseInsensitive))
                adlar << ad;
    }
    // The parameters in the document's order, with their ids and keys.
    const Parametreler& ps = rapor.Parametreler();
    for (int i = 1; i <= ps.Count(); ++i) {
        const Parametre& p = ps.Item(i);
        if (adlar.contains(p.Adi().trimmed(), Qt::CaseInsensitive))
            kopya.Parametreler().Add(p.ID(), p.Adi(), p.Deger(), ps.KeyOf(i));
    }
    return SablonBicimi::yaz(kopya);
}

QString duzMetin(const Sayfa& sayfa, const QList<Saha*>& sahalar) {
    QStringList satirlar;
    for (const Saha& s : sayfa.Sahalar())
        if (sahalar.contains(&s) && s.SahaTipi() == SahaTipleri::Metin)
            satirlar << s.Icerik();
    return satirlar.join(QLatin1Char('\n'));
}

QString serbestAd(const QString& ad, const QStringList& kullanilan) {
    if (!kullanilan.contains(ad, Qt::CaseInsensitive))
        return ad;
    for (int n = 2;; ++n) {
        const QString aday = ad + QLatin1Char('_') + QString::number(n);
        if (!kullanilan.contains(aday, Qt::CaseInsensitive))
            return aday;
    }
}

YapistirmaSonucu yapistir(Rapor& rapor, Sayfa& sayfa, const QByteArray& veri,
                          const YapistirmaAyari& ayar) {
    const std::unique_ptr<Rapor> kaynak = SablonBicimi::oku(veri);
    YapistirmaSonucu sonuc;
    if (kaynak->Sayfalar().Count() < 1)
        return sonuc;
    const qint32 kod = rapor.RaporKodu();
    const bool hazir = kod >= 1 && kod <= 300;

    // Which fields can come, and which parameters they bring.
    QList<SahaDurumu> yeniler;
    QList<const Parametre*> gelenParametreler;
    for (const Saha& s : kaynak->Sayfalar().Item(1).Sahalar()) {
        SahaDurumu d = SahaDurumu::al(s);
        QList<const Parametre*> eksik;
        bool bulunamadi = false;
        for (const QString& ad : referansAdlari(d)) {
            if (parametreBul(rapor.Parametreler(), ad))
                continue;
            const Parametre* p = parametreBul(kaynak->Parametreler(), ad);
            if (!p) {
                bulunamadi = true; // a token without its parameter: the field is damaged
                break;
            }
            eksik << p;
        }
        if (bulunamadi) {
            sonuc.bozuklar << d.SahaAdi;
            continue;
        }
        if (hazir && !eksik.isEmpty()) {
            sonuc.reddedilenler << d.SahaAdi;
            continue;
        }
        for (const Parametre* p : eksik)
            if (!gelenParametreler.contains(p))
                gelenParametreler << p;
        yeniler << std::move(d);
    }
    yerlestir(yeniler, sayfa, ayar.kaydirma);
    QStringList adlar;
    for (const Saha& s : sayfa.Sahalar())
        adlar << s.SahaAdi();
    for (SahaDurumu& d : yeniler) {
        d.SahaAdi = serbestAd(d.SahaAdi, adlar);
        adlar << d.SahaAdi;
        if (!d.ResimOzeti.isEmpty())
            rapor.Resimler().ekle(kaynak->Resimler().veri(d.ResimOzeti));
        else if (!d.ResimAdi.isEmpty() && !okunmusYol(rapor, d.ResimAdi))
            rapor.Resimler().yoluKisitla(d.ResimAdi); // a file only the clipboard named
    }
    if (yeniler.isEmpty())
        return sonuc;

    rapor.tekAdimda(QStringLiteral("Yapıştır"), [&] {
        QSet<qint32> idler;
        for (const Parametre& p : rapor.Parametreler())
            idler.insert(p.ID());
        for (const Parametre* p : gelenParametreler) {
            qint32 id = p->ID();
            // A custom parameter takes the next free custom id here; a catalogue field keeps
            // its catalogue id.
            if (id >= kIlkOzelId || idler.contains(id)) {
                qint16 yedek = kIlkOzelId - 1;
                qint16& sayac = ayar.ozelSahaId ? *ayar.ozelSahaId : yedek;
                do
                    sayac = checkedInt16(qint64(sayac) + 1);
                while (idler.contains(sayac) || sayac < kIlkOzelId);
                id = sayac;
            }
            idler.insert(id);
            rapor.ParametreEkle(id, p->Adi().trimmed(), p->Adi().trimmed());
        }
        for (const SahaDurumu& d : yeniler)
            sonuc.eklenenler << &rapor.SahaEkle(sayfa, d);
        // Afterwards the pasted fields are the selection.
        const AktifKonum once = rapor.aktifKonum();
        AktifKonum sonra{rapor.sayfaSirasi(&sayfa), 0, {}};
        for (Saha* s : sonuc.eklenenler) {
            const int sira = Rapor::sahaSirasi(sayfa, s);
            if (!sonra.saha)
                sonra.saha = sira;
            else
                sonra.ekler << sira;
        }
        rapor.calistir(new AktifDegisikligi(rapor, once, sonra, rapor.ustKomut()));
    });
    return sonuc;
}

} // namespace Pano
