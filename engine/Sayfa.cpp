#include "engine/Sayfa.h"

#include "engine/Numeric.h"
#include "engine/Rapor.h"

void Sayfa::setSayfaNo(qint64 v) {
    sayfaNo_ = checkedInt16(v);
}
void Sayfa::setGenislik(qint64 v) {
    genislik_ = checkedInt16(v);
}
void Sayfa::setYukseklik(qint64 v) {
    yukseklik_ = checkedInt16(v);
}

Sayfa& Sayfalar::Add(qint64 SayfaNo, qint32 Orientation, qint64 Genislik, qint64 Yukseklik,
                     const QString& Key) {
    auto s = std::make_unique<Sayfa>(rapor_);
    s->setSayfaNo(SayfaNo);
    s->setOrientation(Orientation);
    s->setGenislik(Genislik);
    s->setYukseklik(Yukseklik);
    return ekle(std::move(s), Key);
}

void Sayfalar::Remove(const QString& Key) {
    Remove(konum(Key));
}

void Sayfalar::Remove(int index) {
    Cikar(index);
}

std::unique_ptr<Sayfa> Sayfalar::Cikar(int index) {
    Sayfa* giden = &Item(index);
    if (rapor_)
        rapor_->sayfaGidiyor(giden);
    return cikar(index);
}

Sayfa& Sayfalar::Yerlestir(std::unique_ptr<Sayfa> sayfa, const QString& Key, int index) {
    return yerlestir(std::move(sayfa), Key, index);
}

ArkaPlan ArkaPlan::sayfayaSigdir(QString resim, qint32 genislikPx, qint32 yukseklikPx) {
    // 96 pixels to the inch, 2540 hundredths of a millimetre to the inch.
    ArkaPlan a;
    a.resim = std::move(resim);
    a.genislik = qRound(genislikPx * 2540.0 / 96.0);
    a.yukseklik = qRound(yukseklikPx * 2540.0 / 96.0);
    return a;
}
