#include "engine/Birlestirme.h"

#include "engine/Jetonlar.h"
#include "engine/Rapor.h"

#include <QSet>
#include <cmath>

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
        return QStringLiteral("\"%1\" sahasının metni kutusuna sığmıyor (%2. sayfa): "
                              "%3 piksel taşıyor.")
            .arg(saha, QString::number(sayfa), QString::number(tasma));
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
    }
    return QString();
}

Birlestirme::Birlestirme(const Rapor& sablon, QDate bugun)
    : sablon_(sablon), bugun_(bugun.toString(QStringLiteral("dd.MM.yyyy"))) {
    // Filled texts are one record's: their layouts are not kept for long. Texts without
    // tokens are the same in every petition and keep theirs.
    kaynak_ = [this](const Saha& s) {
        if (s.SahaTipi() != SahaTipleri::Metin)
            return Boyama::GosterilenMetin{s.Icerik(), false};
        const Jetonlar::Saklanan k = Jetonlar::sahaninJetonlari(s);
        return Boyama::GosterilenMetin{doldur(k), !k.referanslar.isEmpty()};
    };
}

void Birlestirme::setKayit(const VeriKaydi& kayit) {
    kayit_ = kayit;
    katlanmis_.clear();
}

const QString* Birlestirme::sutun(const QString& ad) const {
    auto it = kayit_.degerler.constFind(ad);
    if (it != kayit_.degerler.cend())
        return &it.value();
    // Headers typed by hand may differ in letter case or surrounding blanks.
    if (katlanmis_.isEmpty())
        for (auto k = kayit_.degerler.cbegin(); k != kayit_.degerler.cend(); ++k)
            katlanmis_.insert(k.key().trimmed().toCaseFolded(), k.key());
    const auto k = katlanmis_.constFind(ad.trimmed().toCaseFolded());
    if (k == katlanmis_.cend())
        return nullptr;
    return &kayit_.degerler.find(k.value()).value();
}

Birlestirme::Deger Birlestirme::deger(const QString& parametre) const {
    // The template's parameters are looked up as they are now: they may change while a
    // merge lives (the preview).
    const QString* v = sutun(parametre);
    bool sayi = false;
    const int kimlik = parametre.toInt(&sayi);
    if (!v && sayi && kimlik > 0 && kimlik < IlkOzelID) {
        // A catalogue ID asked for (a file-name pattern's "{22}") stands for its parameter.
        for (const Parametre& p : sablon_.Parametreler())
            if (p.ID() == kimlik)
                return deger(p.Adi());
    }
    const Parametre* p = sablon_.Parametreler().Bul(parametre);
    const qint16 id = p ? p->ID() : 0;
    if (!v && id > 0 && id < IlkOzelID)
        v = sutun(QString::number(id));
    const bool tarih = id == GununTarihiID || parametre == gununTarihi();
    if (v && !v->isEmpty())
        return {*v, Durum::Var};
    if (tarih)
        return {bugun_, Durum::Var};
    return {QString(), v ? Durum::Bos : Durum::Yok};
}

QString Birlestirme::doluMetin(const Saha& saha) const {
    return kaynak_(saha).metin;
}

QString Birlestirme::doldur(const Jetonlar::Saklanan& k) const {
    return Jetonlar::yerlestir(k.sablonMetin, k.referanslar,
                               [this](const Jetonlar::Referans& r) { return deger(r.adi).metin; });
}

QList<Bulgu> Birlestirme::denetle() const {
    QList<Bulgu> bulgular;
    QSet<QString> gorulen;
    for (int i = 1; i <= sablon_.Sayfalar().Count(); ++i) {
        const Sayfa& sayfa = sablon_.Sayfalar().Item(i);
        for (const Saha& s : sayfa.Sahalar()) {
            if (s.SahaTipi() != SahaTipleri::Metin)
                continue;
            for (const Jetonlar::Referans& r : Jetonlar::sahaninJetonlari(s).referanslar) {
                if (gorulen.contains(r.adi))
                    continue;
                gorulen.insert(r.adi);
                const Durum d = deger(r.adi).durum;
                if (d != Durum::Var)
                    bulgular.append({d == Durum::Yok ? Bulgu::DegerYok : Bulgu::BosDeger, i,
                                     s.SahaAdi(), r.adi, 0});
            }
            const double kutu = std::abs(s.Y2() - s.Y1());
            const double yukseklik = Boyama::metinYuksekligi(s, kaynak_(s));
            // Half a pixel is rounding, not a line that no longer shows.
            if (yukseklik > kutu + 0.5)
                bulgular.append(
                    {Bulgu::Sigmiyor, i, s.SahaAdi(), QString(), int(std::ceil(yukseklik - kutu))});
        }
    }
    return bulgular;
}
