#pragma once

#include "engine/Koleksiyon.h"

#include <QString>
#include <QtGlobal>

// A parameter of the document: a catalogue field or a custom field that the text
// fields may refer to with a token. Custom parameters have ids from 5001 up.
class Parametre {
public:
    qint16 ID() const { return id_; }
    void setID(qint64 id);
    const QString& Adi() const { return adi_; }
    void setAdi(const QString& adi) { adi_ = adi; }
    // The third argument of Parametreler::Add: a value kept with the parameter.
    const QString& Deger() const { return deger_; }
    void setDeger(const QString& deger) { deger_ = deger; }

private:
    qint16 id_ = 0;
    QString adi_;
    QString deger_;
};

class Parametreler : public Koleksiyon<Parametre> {
public:
    Parametre& Add(qint64 ID, const QString& Adi, const QString& Deger, const QString& Key);
    void Remove(const QString& Key);
    void Remove(int index);
    std::unique_ptr<Parametre> Cikar(int index) { return cikar(index); }
    Parametre& Yerlestir(std::unique_ptr<Parametre> p, const QString& Key, int index) {
        return yerlestir(std::move(p), Key, index);
    }
    // Preparation for a new document: room for the given number of parameters.
    void Hazirla(int kapasite);
};

// One reference of a text field to a parameter: its name and the 1-based position of
// its "@" in the field's template text.
class SahaParametresi {
public:
    qint32 Tip() const { return tip_; }
    void setTip(qint32 tip) { tip_ = tip; }
    const QString& Adi() const { return adi_; }
    void setAdi(const QString& adi) { adi_ = adi; }
    qint16 Yeri() const { return yeri_; }
    void setYeri(qint64 yeri);

private:
    qint32 tip_ = 1;
    QString adi_;
    qint16 yeri_ = 0;
};

class SahaParametreleri : public Koleksiyon<SahaParametresi> {
public:
    SahaParametresi& Add(qint32 Tip, const QString& Adi, qint64 Yeri, const QString& Key);
    void Remove(const QString& Key);
    void Remove(int index);
};
