#pragma once

#include "engine/Koleksiyon.h"
#include "engine/Parametre.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class Rapor;

// Field kinds.
namespace SahaTipleri {
constexpr qint32 Resim = 1;
constexpr qint32 Dortgen = 2;
constexpr qint32 Cizgi = 3;
constexpr qint32 Metin = 4;
} // namespace SahaTipleri

// A field on a page. Geometry is two corners in page pixels (16-bit signed); setting a
// value outside that range raises the overflow error and leaves the field unchanged.
// For rectangles and lines FontSize holds the draw style (0 solid, 1 dashed, 2 dotted).
class Saha {
public:
    Saha() = default;

    qint32 SahaTipi() const { return sahaTipi_; }
    void setSahaTipi(qint32 v) { sahaTipi_ = v; }
    // The field's name is its key in the page's collection and is fixed when it is added.
    const QString& SahaAdi() const { return sahaAdi_; }

    qint16 X1() const { return x1_; }
    qint16 Y1() const { return y1_; }
    qint16 X2() const { return x2_; }
    qint16 Y2() const { return y2_; }
    void setX1(qint64 v);
    void setY1(qint64 v);
    void setX2(qint64 v);
    void setY2(qint64 v);

    const QString& FontName() const { return fontName_; }
    void setFontName(const QString& v) { fontName_ = v; }
    qint16 FontSize() const { return fontSize_; }
    void setFontSize(qint64 v);
    bool FontBold() const { return fontBold_; }
    void setFontBold(bool v) { fontBold_ = v; }
    bool FontItalic() const { return fontItalic_; }
    void setFontItalic(bool v) { fontItalic_ = v; }
    bool FontUnderline() const { return fontUnderline_; }
    void setFontUnderline(bool v) { fontUnderline_ = v; }
    qint32 Alignment() const { return alignment_; }
    void setAlignment(qint32 v) { alignment_ = v; }
    qint16 DrawWidth() const { return drawWidth_; }
    void setDrawWidth(qint64 v);
    // Colour as a 24-bit number in blue-green-red byte order.
    qint32 Renk() const { return renk_; }
    void setRenk(qint32 v) { renk_ = v; }

    // A picture field's source file, kept as the picture's name.
    const QString& ResimAdi() const { return resimAdi_; }
    void setResimAdi(const QString& v) { resimAdi_ = v; }
    // The picture itself in the template's picture store (ResimDeposu), by digest; empty
    // while the picture is only known by its file.
    const QString& ResimOzeti() const { return resimOzeti_; }
    void setResimOzeti(const QString& v) { resimOzeti_ = v; }
    // The text with its tokens in braces, as the user wrote it.
    const QString& Icerik() const { return icerik_; }
    void setIcerik(const QString& v) { icerik_ = v; }
    // The text with each token replaced by one "@".
    const QString& SablonMetin() const { return sablonMetin_; }
    void setSablonMetin(const QString& v) { sablonMetin_ = v; }

    // The field's parameter references; an empty collection is supplied after a reset.
    ::SahaParametreleri& SahaParametreleri();
    const ::SahaParametreleri* SahaParametreleriVarsa() const { return parametreler_.get(); }
    // Drops every reference ("set to nothing").
    void SahaParametreleriniBosalt() { parametreler_.reset(); }
    // Puts a whole new collection of references in place.
    void setSahaParametreleri(std::unique_ptr<::SahaParametreleri> yeni) {
        parametreler_ = std::move(yeni);
    }

    // Two values the field is created with and keeps: a number and a visibility flag.
    qint32 Etiket() const { return etiket_; }
    void setEtiket(qint32 v) { etiket_ = v; }
    bool Gorunur() const { return gorunur_; }
    void setGorunur(bool v) { gorunur_ = v; }

    // A text field whose box grows downward as far as its filled text needs, pushing what
    // lies below it down (and onto continuation pages).
    bool Uzayabilir() const { return uzayabilir_; }
    void setUzayabilir(bool v) { uzayabilir_ = v; }
    // A field repeated at its place on every continuation page of its page (a letterhead).
    bool HerSayfada() const { return herSayfada_; }
    void setHerSayfada(bool v) { herSayfada_ = v; }

private:
    friend class Sahalar;
    qint32 sahaTipi_ = 0;
    QString sahaAdi_;
    qint16 x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    QString fontName_;
    qint16 fontSize_ = 0;
    bool fontBold_ = false, fontItalic_ = false, fontUnderline_ = false;
    qint32 alignment_ = 1;
    qint16 drawWidth_ = 1;
    qint32 renk_ = 0;
    QString resimAdi_, resimOzeti_, icerik_, sablonMetin_;
    std::unique_ptr<::SahaParametreleri> parametreler_;
    qint32 etiket_ = 0;
    bool gorunur_ = true;
    bool uzayabilir_ = false, herSayfada_ = false;
};

// The fields of a page, in drawing order, keyed by name.
class Sahalar : public Koleksiyon<Saha> {
public:
    explicit Sahalar(Rapor* rapor) : rapor_(rapor) {}

    // Appends a field. The values are written in the order given; a value outside its
    // range raises an error and adds nothing.
    Saha& Add(qint32 SahaTipi, qint32 Renk, qint64 X1, qint64 Y1, qint64 X2, qint64 Y2,
              const QString& FontName, qint64 FontSize, bool FontBold, bool FontUnderline,
              bool FontItalic, qint64 DrawWidth, qint32 Alignment, const QString& Icerik,
              const QString& SablonMetin, qint32 Etiket, const QString& SahaAdi,
              const QString& ResimAdi, bool Gorunur);
    // Removes a field by name or position; a removed active field stops being active.
    void Remove(const QString& SahaAdi);
    void Remove(int index);
    // Takes a field out (it stops being active) and hands it over; puts one back in at a
    // position under its name.
    std::unique_ptr<Saha> Cikar(int index);
    Saha& Yerlestir(std::unique_ptr<Saha> saha, int index);

private:
    friend class Rapor;
    void kaldir(int index);
    Rapor* rapor_;
};
