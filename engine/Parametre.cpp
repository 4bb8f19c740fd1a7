#include "engine/Parametre.h"

#include "engine/Numeric.h"

void Parametre::setID(qint64 id) {
    id_ = checkedInt16(id);
}

Parametre& Parametreler::Add(qint64 ID, const QString& Adi, const QString& Deger,
                             const QString& Key) {
    auto p = std::make_unique<Parametre>();
    p->setID(ID);
    p->setAdi(Adi);
    p->setDeger(Deger);
    return ekle(std::move(p), Key);
}

void Parametreler::Remove(const QString& Key) {
    cikar(konum(Key));
}
void Parametreler::Remove(int index) {
    cikar(index);
}
void Parametreler::Hazirla(int kapasite) {
    Reserve(kapasite);
}

void SahaParametresi::setYeri(qint64 yeri) {
    yeri_ = checkedInt16(yeri);
}

SahaParametresi& SahaParametreleri::Add(qint32 Tip, const QString& Adi, qint64 Yeri,
                                        const QString& Key) {
    auto p = std::make_unique<SahaParametresi>();
    p->setTip(Tip);
    p->setAdi(Adi);
    p->setYeri(Yeri);
    return ekle(std::move(p), Key);
}

void SahaParametreleri::Remove(const QString& Key) {
    cikar(konum(Key));
}
void SahaParametreleri::Remove(int index) {
    cikar(index);
}
