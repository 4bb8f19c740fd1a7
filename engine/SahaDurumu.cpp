#include "engine/SahaDurumu.h"

#include "engine/Saha.h"

SahaDurumu SahaDurumu::al(const Saha& s) {
    SahaDurumu d;
    d.SahaAdi = s.SahaAdi();
    d.SahaTipi = s.SahaTipi();
    d.X1 = s.X1();
    d.Y1 = s.Y1();
    d.X2 = s.X2();
    d.Y2 = s.Y2();
    d.FontName = s.FontName();
    d.FontSize = s.FontSize();
    d.FontBold = s.FontBold();
    d.FontItalic = s.FontItalic();
    d.FontUnderline = s.FontUnderline();
    d.Alignment = s.Alignment();
    d.DrawWidth = s.DrawWidth();
    d.Renk = s.Renk();
    d.ResimAdi = s.ResimAdi();
    d.ResimOzeti = s.ResimOzeti();
    d.Icerik = s.Icerik();
    d.SablonMetin = s.SablonMetin();
    if (const SahaParametreleri* sp = s.SahaParametreleriVarsa()) {
        d.referansVar = true;
        d.referanslar.reserve(sp->Count());
        for (int i = 1; i <= sp->Count(); ++i) {
            const SahaParametresi& p = sp->Item(i);
            d.referanslar.append({p.Tip(), p.Adi(), p.Yeri(), sp->KeyOf(i)});
        }
    }
    d.Etiket = s.Etiket();
    d.Gorunur = s.Gorunur();
    d.Uzayabilir = s.Uzayabilir();
    d.HerSayfada = s.HerSayfada();
    return d;
}

void SahaDurumu::uygula(Saha& s) const {
    s.setSahaTipi(SahaTipi);
    s.setX1(X1);
    s.setY1(Y1);
    s.setX2(X2);
    s.setY2(Y2);
    s.setFontName(FontName);
    s.setFontSize(FontSize);
    s.setFontBold(FontBold);
    s.setFontItalic(FontItalic);
    s.setFontUnderline(FontUnderline);
    s.setAlignment(Alignment);
    s.setDrawWidth(DrawWidth);
    s.setRenk(Renk);
    s.setResimAdi(ResimAdi);
    s.setResimOzeti(ResimOzeti);
    s.setIcerik(Icerik);
    s.setSablonMetin(SablonMetin);
    if (!referansVar) {
        s.SahaParametreleriniBosalt();
    } else {
        auto sp = std::make_unique<SahaParametreleri>();
        sp->Reserve(int(referanslar.size()));
        for (const SahaReferansi& r : referanslar)
            sp->Add(r.tip, r.adi, r.yeri, r.anahtar);
        s.setSahaParametreleri(std::move(sp));
    }
    s.setEtiket(Etiket);
    s.setGorunur(Gorunur);
    s.setUzayabilir(Uzayabilir);
    s.setHerSayfada(HerSayfada);
}

Saha& SahaDurumu::ekle(Sahalar& sahalar) const {
    Saha& s = sahalar.Add(SahaTipi, Renk, X1, Y1, X2, Y2, FontName, FontSize, FontBold,
                          FontUnderline, FontItalic, DrawWidth, Alignment, Icerik, SablonMetin,
                          Etiket, SahaAdi, ResimAdi, Gorunur);
    uygula(s);
    return s;
}
