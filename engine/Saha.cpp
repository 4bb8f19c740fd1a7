#include "engine/Saha.h"

#include "engine/Numeric.h"
#include "engine/Rapor.h"

void Saha::setX1(qint64 v) {
    x1_ = checkedInt16(v);
}
void Saha::setY1(qint64 v) {
    y1_ = checkedInt16(v);
}
void Saha::setX2(qint64 v) {
    x2_ = checkedInt16(v);
}
void Saha::setY2(qint64 v) {
    y2_ = checkedInt16(v);
}
void Saha::setFontSize(qint64 v) {
    fontSize_ = checkedInt16(v);
}
void Saha::setDrawWidth(qint64 v) {
    drawWidth_ = checkedInt16(v);
}

::SahaParametreleri& Saha::SahaParametreleri() {
    if (!parametreler_)
        parametreler_ = std::make_unique<::SahaParametreleri>();
    return *parametreler_;
}

Saha& Sahalar::Add(qint32 SahaTipi, qint32 Renk, qint64 X1, qint64 Y1, qint64 X2, qint64 Y2,
                   const QString& FontName, qint64 FontSize, bool FontBold, bool FontUnderline,
                   bool FontItalic, qint64 DrawWidth, qint32 Alignment, const QString& Icerik,
                   const QString& SablonMetin, qint32 Etiket, const QString& SahaAdi,
                   const QString& ResimAdi, bool Gorunur) {
    auto s = std::make_unique<Saha>();
    s->setSahaTipi(SahaTipi);
    s->setRenk(Renk);
    s->setX1(X1);
    s->setY1(Y1);
    s->setX2(X2);
    s->setY2(Y2);
    s->setFontName(FontName);
    s->setFontSize(FontSize);
    s->setFontBold(FontBold);
    s->setFontUnderline(FontUnderline);
    s->setFontItalic(FontItalic);
    s->setDrawWidth(DrawWidth);
    s->setAlignment(Alignment);
    s->setIcerik(Icerik);
    s->setSablonMetin(SablonMetin);
    s->setEtiket(Etiket);
    s->sahaAdi_ = SahaAdi;
    s->setResimAdi(ResimAdi);
    s->setGorunur(Gorunur);
    return ekle(std::move(s), SahaAdi);
}

void Sahalar::Remove(const QString& SahaAdi) {
    kaldir(konum(SahaAdi));
}
void Sahalar::Remove(int index) {
    kaldir(index);
}

void Sahalar::kaldir(int index) {
    Cikar(index);
}

std::unique_ptr<Saha> Sahalar::Cikar(int index) {
    const Saha* giden = &Item(index);
    if (rapor_)
        rapor_->sahaGidiyor(giden);
    return cikar(index);
}

Saha& Sahalar::Yerlestir(std::unique_ptr<Saha> saha, int index) {
    const QString ad = saha->SahaAdi();
    return yerlestir(std::move(saha), ad, index);
}
