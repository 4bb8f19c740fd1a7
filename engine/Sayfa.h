#pragma once

#include "engine/Koleksiyon.h"
#include "engine/Saha.h"

#include <QString>
#include <QtGlobal>

class Rapor;

// A page's underlay: a picture (a scanned form) shown under the fields while designing and
// in the preview, printed only when asked. Place and size in hundredths of a millimetre
// from the page's top left corner; lightness in per cent (0 the picture as it is, 100
// white).
struct ArkaPlan {
    QString resim; // digest in the template's picture store; empty: no underlay
    qint32 x = 0, y = 0;
    qint32 genislik = 0, yukseklik = 0;
    qint32 acik = 50;
    bool yazdir = false;

    bool varMi() const { return !resim.isEmpty(); }
    bool operator==(const ArkaPlan&) const = default;
    // The picture filling the page (its size in page pixels at 96 per inch).
    static ArkaPlan sayfayaSigdir(QString resim, qint32 genislikPx, qint32 yukseklikPx);
};

// A page: its number, orientation (1 portrait, 2 landscape), size in pixels and fields.
class Sayfa {
public:
    explicit Sayfa(Rapor* rapor) : sahalar_(rapor) {}

    ::Sahalar& Sahalar() { return sahalar_; }
    const ::Sahalar& Sahalar() const { return sahalar_; }

    qint16 SayfaNo() const { return sayfaNo_; }
    void setSayfaNo(qint64 v);
    qint32 Orientation() const { return orientation_; }
    void setOrientation(qint32 v) { orientation_ = v; }
    qint16 Genislik() const { return genislik_; }
    void setGenislik(qint64 v);
    qint16 Yukseklik() const { return yukseklik_; }
    void setYukseklik(qint64 v);
    const ::ArkaPlan& ArkaPlan() const { return arkaPlan_; }
    void setArkaPlan(const ::ArkaPlan& v) { arkaPlan_ = v; }
    // The bottom margin in hundredths of a millimetre: content that grown fields push past it
    // continues on a new page.
    static constexpr qint32 VarsayilanAltKenar = 2000;
    qint32 AltKenar() const { return altKenar_; }
    void setAltKenar(qint32 v) { altKenar_ = v; }

private:
    friend class Rapor;
    ::Sahalar sahalar_;
    qint16 sayfaNo_ = 0;
    qint32 orientation_ = 1;
    qint16 genislik_ = 0;
    qint16 yukseklik_ = 0;
    ::ArkaPlan arkaPlan_;
    qint32 altKenar_ = VarsayilanAltKenar;
};

class Sayfalar : public Koleksiyon<Sayfa> {
public:
    explicit Sayfalar(Rapor* rapor) : rapor_(rapor) {}

    // Appends a page without fields; an empty key adds it without a key.
    Sayfa& Add(qint64 SayfaNo, qint32 Orientation, qint64 Genislik, qint64 Yukseklik,
               const QString& Key);
    // Removes a page; when it (or a field on it) was active, nothing stays active.
    void Remove(int index);
    void Remove(const QString& Key);
    // Takes a page out with its fields (nothing on it stays active) and hands it over;
    // puts one back in at a position under a key.
    std::unique_ptr<Sayfa> Cikar(int index);
    Sayfa& Yerlestir(std::unique_ptr<Sayfa> sayfa, const QString& Key, int index);

private:
    friend class Rapor;
    Rapor* rapor_;
};
