#include "engine/Birlestirme.h"

#include "engine/Dizilim.h"
#include "engine/Jetonlar.h"
#include "engine/Rapor.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

const QString& gununTarihi() {
    static const QString ad = QStringLiteral("Günün Tarihi");
    return ad;
}
constexpr qint16 GununTarihiID = 1;
// Custom parameters (5001 up) are matched by name only.
constexpr qint16 IlkOzelID = 5001;

QString yerTarifi(int sayfa, const QString& saha) {
    return QStringLiteral("%1. sayfa, \"%2\" sahası").arg(sayfa).arg(saha);
}

// Names compared as a Turkish user writes capitals: İ is the capital of i, I of ı.
QString turkceKatla(const QString& ad) {
    QString s = ad.trimmed();
    for (QChar& c : s) {
        if (c == u'I')
            c = u'ı';
        else if (c == u'İ')
            c = u'i';
    }
    return s.toCaseFolded();
}

// Names compared as capitals typed on an English keyboard come out.
QString duzKatla(const QString& ad) {
    return ad.trimmed().toCaseFolded();
}

// The catalogue ID a column or key names, or 0.
int kimlikNo(const QString& ad) {
    bool sayi = false;
    const int kimlik = ad.toInt(&sayi);
    return sayi && kimlik > 0 && kimlik < IlkOzelID ? kimlik : 0;
}

// Edits (insert, remove, replace) that turn one text into the other.
int duzeltmeUzakligi(const QString& a, const QString& b) {
    std::vector<int> onceki(size_t(b.size()) + 1), simdiki(size_t(b.size()) + 1);
    for (size_t j = 0; j < onceki.size(); ++j)
        onceki[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        simdiki[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j)
            simdiki[size_t(j)] = std::min({onceki[size_t(j)] + 1, simdiki[size_t(j - 1)] + 1,
                                           onceki[size_t(j - 1)] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        std::swap(onceki, simdiki);
    }
    return onceki.back();
}

} // namespace

QString Bulgu::aciklama() const {
    switch (tur) {
    case DegerYok:
        return QStringLiteral("\"%1\" parametresinin değeri yok (%2).")
            .arg(parametre, yerTarifi(sayfa, saha));
    case BosDeger:
        return QStringLiteral("\"%1\" parametresinin değeri boş (%2).")
            .arg(parametre, yerTarifi(sayfa, saha));
    case Sigmiyor:
        return QStringLiteral("\"%1\" sahasının metni kesik basılırdı (%2. sayfa): %3. Kutu "
                              "büyütülmeli ya da saha \"Uzayabilir\" yapılmalı.")
            .arg(saha, QString::number(sayfa), neden);
    case BilinmeyenSutun:
        return QStringLiteral("\"%1\" sütunu şablonun hiçbir parametresine karşılık gelmiyor, "
                              "kullanılmıyor")
                   .arg(sutun) +
               (parametre.isEmpty()
                    ? QStringLiteral(".")
                    : QStringLiteral(" (\"%1\" parametresi mi demek istendi?).").arg(parametre));
    }
    return QString();
}

QString Bulgu::turAdi() const {
    switch (tur) {
    case DegerYok:
        return QStringLiteral("deger-yok");
    case BosDeger:
        return QStringLiteral("bos-deger");
    case Sigmiyor:
        return QStringLiteral("sigmiyor");
    case BilinmeyenSutun:
        return QStringLiteral("bilinmeyen-sutun");
    }
    return QString();
}

Birlestirme::Birlestirme(const Rapor& sablon, QDate bugun)
    : sablon_(sablon), bugun_(bugun.toString(QStringLiteral("dd.MM.yyyy"))) {
    // Filled texts are one record's: their layouts are not kept for long. Texts without
    // tokens are the same in every petition and keep theirs.
    kaynak_ = [this](const Saha& s) {
        if (s.SahaTipi() != SahaTipleri::Metin)
            return Boyama::GosterilenMetin{s.Icerik(), false, {}};
        const Jetonlar::Saklanan k = Jetonlar::sahaninJetonlari(s);
        Boyama::GosterilenMetin g{QString(), !k.referanslar.isEmpty(), {}};
        g.metin = doldur(k, &g.asili);
        return g;
    };
}

void Birlestirme::setKayit(const VeriKaydi& kayit) {
    kayit_ = kayit;
    if (kayit_.sutunlar.isEmpty()) {
        // A record made without its columns' order: in name order.
        kayit_.sutunlar = kayit_.degerler.keys();
        kayit_.sutunlar.sort();
    }
    eslestir();
    if (!eslesme_.cakisma.isEmpty())
        hataVer(HataNo::VeriDosyasi,
                QStringLiteral("%1. kayıt (%2. satır): ").arg(kayit_.sira).arg(kayit_.satir) +
                    eslesme_.cakisma);
}

const Parametre* Birlestirme::sutununParametresi(const QString& sutun) const {
    const ::Parametreler& parametreler = sablon_.Parametreler();
    for (const Parametre& p : parametreler)
        if (p.Adi() == sutun)
            return &p;
    const QString turkce = turkceKatla(sutun);
    for (const Parametre& p : parametreler)
        if (turkceKatla(p.Adi()) == turkce)
            return &p;
    const QString duz = duzKatla(sutun);
    for (const Parametre& p : parametreler)
        if (duzKatla(p.Adi()) == duz)
            return &p;
    if (const int kimlik = kimlikNo(sutun))
        for (const Parametre& p : parametreler)
            if (p.ID() == kimlik)
                return &p;
    return nullptr;
}

bool Birlestirme::eslesmeGuncel() const {
    if (eslesme_.sutunlar != kayit_.sutunlar)
        return false;
    const ::Parametreler& parametreler = sablon_.Parametreler();
    if (parametreler.Count() != eslesme_.parametreler.size())
        return false;
    qsizetype i = 0;
    for (const Parametre& p : parametreler) {
        if (p.Adi() != eslesme_.parametreler[i] || p.ID() != eslesme_.kimlikler[i])
            return false;
        ++i;
    }
    return true;
}

void Birlestirme::eslestir() const {
    // Cheap while nothing changed: every field of every petition asks.
    if (eslesmeGuncel())
        return;
    Eslesme e;
    e.sutunlar = kayit_.sutunlar;
    for (const Parametre& p : sablon_.Parametreler()) {
        e.parametreler << p.Adi();
        e.kimlikler << p.ID();
    }
    for (const QString& sutun : kayit_.sutunlar) {
        e.turkce.insert(turkceKatla(sutun), sutun);
        e.duz.insert(duzKatla(sutun), sutun);
        const Parametre* p = sutununParametresi(sutun);
        if (!p) {
            e.bilinmeyenler << sutun;
            continue;
        }
        const auto onceki = e.parametredenSutuna.constFind(p->Adi());
        if (onceki != e.parametredenSutuna.cend()) {
            if (e.cakisma.isEmpty())
                e.cakisma = QStringLiteral("\"%1\" ve \"%2\" sütunları aynı parametreyi "
                                           "(\"%3\") dolduruyor; biri kaldırılmalı.")
                                .arg(onceki.value(), sutun, p->Adi());
            continue;
        }
        e.parametredenSutuna.insert(p->Adi(), sutun);
    }
    eslesme_ = std::move(e);
}

QString Birlestirme::sutunAdi(const QString& ad) const {
    if (kayit_.degerler.contains(ad))
        return ad;
    // Headers typed by hand may differ in letter case or surrounding blanks.
    QString bulunan = eslesme_.turkce.value(turkceKatla(ad));
    if (bulunan.isNull())
        bulunan = eslesme_.duz.value(duzKatla(ad));
    return kayit_.degerler.contains(bulunan) ? bulunan : QString();
}

const QString* Birlestirme::sutun(const QString& ad) const {
    const auto it = kayit_.degerler.constFind(sutunAdi(ad));
    return it == kayit_.degerler.cend() ? nullptr : &it.value();
}

VeriKaydi Birlestirme::kullanilanKayit() const {
    eslestir();
    VeriKaydi k = kayit_;
    for (const Parametre& p : sablon_.Parametreler()) {
        if (p.ID() != GununTarihiID && p.Adi() != gununTarihi())
            continue;
        const auto s = eslesme_.parametredenSutuna.constFind(p.Adi());
        const QString ad =
            s == eslesme_.parametredenSutuna.cend() ? QString() : sutunAdi(s.value());
        if (ad.isNull()) {
            k.sutunlar << p.Adi();
            k.degerler.insert(p.Adi(), bugun_);
        } else if (k.degerler.value(ad).isEmpty()) {
            k.degerler.insert(ad, bugun_);
        }
    }
    return k;
}

const Parametre* Birlestirme::parametre(const QString& ad) const {
    if (const Parametre* p = sablon_.Parametreler().Bul(ad))
        return p;
    // A catalogue ID (a file-name pattern's "{22}") stands for its parameter.
    if (const int kimlik = kimlikNo(ad))
        for (const Parametre& p : sablon_.Parametreler())
            if (p.ID() == kimlik)
                return &p;
    return nullptr;
}

Birlestirme::Deger Birlestirme::deger(const QString& ad) const {
    // The template's parameters are looked up as they are now: they may change while a
    // merge lives (the preview).
    const Parametre* p = parametre(ad);
    const QString* v = nullptr;
    if (p) {
        const auto s = eslesme_.parametredenSutuna.constFind(p->Adi());
        if (s != eslesme_.parametredenSutuna.cend())
            v = sutun(s.value());
    } else {
        v = sutun(ad);
    }
    const bool tarih = (p && p->ID() == GununTarihiID) || ad == gununTarihi();
    if (v && !v->isEmpty())
        return {*v, Durum::Var};
    if (tarih)
        return {bugun_, Durum::Var};
    return {QString(), v ? Durum::Bos : Durum::Yok};
}

QString Birlestirme::parametreDegeri(const QString& ad) const {
    eslestir();
    return deger(ad).metin;
}

bool Birlestirme::adVarMi(const QString& ad) const {
    eslestir();
    return parametre(ad) || sutun(ad);
}

bool Birlestirme::ayniAd(const QString& a, const QString& b) {
    return a == b || turkceKatla(a) == turkceKatla(b) || duzKatla(a) == duzKatla(b);
}

QString Birlestirme::enYakin(const QString& ad, const QStringList& adaylar) {
    const QString aranan = duzKatla(ad);
    QString en;
    int enAz = std::numeric_limits<int>::max();
    for (const QString& aday : adaylar) {
        const int u = duzeltmeUzakligi(aranan, duzKatla(aday));
        if (u < enAz) {
            enAz = u;
            en = aday;
        }
    }
    // A slip is a few letters, not another word.
    return enAz <= qMax(2, int(aranan.size()) / 3) ? en : QString();
}

QString Birlestirme::doluMetin(const Saha& saha) const {
    return kaynak_(saha).metin;
}

QString Birlestirme::doldur(const Jetonlar::Saklanan& k, QList<QPair<int, int>>* asili) const {
    eslestir();
    // Where each value lands in the filled text: the text before it, and the values before.
    qsizetype yer = 0;
    int bas = 1;
    return Jetonlar::yerlestir(k.sablonMetin, k.referanslar, [&](const Jetonlar::Referans& r) {
        yer += r.yeri - bas;
        bas = r.yeri + 1;
        QString metin = deger(r.adi).metin;
        if (asili && (metin.contains(u'\n') || metin.contains(u'\r')))
            asili->append({int(yer), int(metin.size())});
        yer += metin.size();
        return metin;
    });
}

QList<Bulgu> Birlestirme::sutunBulgulari() const {
    eslestir();
    QList<Bulgu> bulgular;
    if (eslesme_.bilinmeyenler.isEmpty())
        return bulgular;
    QStringList parametreler;
    for (const Parametre& p : sablon_.Parametreler())
        parametreler << p.Adi();
    for (const QString& s : eslesme_.bilinmeyenler) {
        Bulgu b;
        b.tur = Bulgu::BilinmeyenSutun;
        b.sutun = s;
        b.parametre = enYakin(s, parametreler);
        bulgular.append(b);
    }
    return bulgular;
}

QList<Bulgu> Birlestirme::denetle(int neler) const {
    QList<Bulgu> bulgular;
    if (neler & Sutunlar)
        bulgular = sutunBulgulari();
    eslestir();
    QSet<QString> gorulen;
    for (int i = 1; i <= sablon_.Sayfalar().Count(); ++i) {
        const Sayfa& sayfa = sablon_.Sayfalar().Item(i);
        for (const Saha& s : sayfa.Sahalar()) {
            if (s.SahaTipi() != SahaTipleri::Metin)
                continue;
            if (neler & Degerler)
                for (const Jetonlar::Referans& r : Jetonlar::sahaninJetonlari(s).referanslar) {
                    if (gorulen.contains(r.adi))
                        continue;
                    gorulen.insert(r.adi);
                    const Durum d = deger(r.adi).durum;
                    if (d != Durum::Var)
                        bulgular.append({d == Durum::Yok ? Bulgu::DegerYok : Bulgu::BosDeger, i,
                                         s.SahaAdi(), r.adi, 0, QString(), QString()});
                }
        }
        if (neler & Sigma)
            for (const Dizilim::Tasma& t : Dizilim::diz(sayfa, &kaynak_).tasmalar)
                bulgular.append({Bulgu::Sigmiyor, i, t.saha->SahaAdi(), QString(),
                                 t.kesilenSatir, QString(), t.neden});
    }
    return bulgular;
}
