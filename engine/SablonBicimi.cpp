#include "engine/SablonBicimi.h"

#include "engine/Dosyalar.h"
#include "engine/Rapor.h"
#include "engine/RunTimeError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstring>
#include <vector>

namespace SablonBicimi {

// ---------------------------------------------------------------- writing

namespace {

// Writes the JSON text: the document's own values one per line, each parameter, page
// and field on a line of its own, so that a person can read and compare files.
class Yazici {
public:
    QByteArray b;

    // A member "name": value; `yeniSatir` puts it on a new line at the given depth.
    void uye(const char* ad, int yeniSatir = -1) {
        ayrac(yeniSatir);
        b += '"';
        b += ad;
        b += "\": ";
    }
    // An array element or object opening on a new line at the given depth.
    void oge(int yeniSatir) { ayrac(yeniSatir); }
    void ac(char c) {
        b += c;
        ilk_.push_back(true);
    }
    void kapat(char c, int yeniSatir = -1) {
        ilk_.pop_back();
        if (yeniSatir >= 0)
            satir(yeniSatir);
        b += c;
    }
    void sayi(qint64 v) { b += QByteArray::number(v); }
    void mantiksal(bool v) { b += v ? "true" : "false"; }
    void bos() { b += "null"; }

    // A string in quotes: UTF-8 written straight from UTF-16, with JSON's escapes. A lone
    // surrogate, which UTF-8 cannot hold, becomes U+FFFD.
    void metin(const QString& v) {
        static const char hex[] = "0123456789abcdef";
        const qsizetype eski = b.size();
        b.resize(eski + v.size() * 6 + 2);
        char* o = b.data() + eski;
        *o++ = '"';
        const char16_t* p = reinterpret_cast<const char16_t*>(v.constData());
        const char16_t* son = p + v.size();
        while (p < son) {
            char32_t c = *p++;
            if (c < 0x80) {
                if (c >= 0x20 && c != '"' && c != '\\') {
                    *o++ = char(c);
                    continue;
                }
                *o++ = '\\';
                switch (c) {
                case '"':
                    *o++ = '"';
                    break;
                case '\\':
                    *o++ = '\\';
                    break;
                case '\n':
                    *o++ = 'n';
                    break;
                case '\r':
                    *o++ = 'r';
                    break;
                case '\t':
                    *o++ = 't';
                    break;
                default:
                    *o++ = 'u';
                    *o++ = '0';
                    *o++ = '0';
                    *o++ = hex[c >> 4];
                    *o++ = hex[c & 15];
                }
            } else if (c < 0x800) {
                *o++ = char(0xC0 | (c >> 6));
                *o++ = char(0x80 | (c & 0x3F));
            } else {
                if (c >= 0xD800 && c <= 0xDFFF) {
                    if (c <= 0xDBFF && p < son && *p >= 0xDC00 && *p <= 0xDFFF) {
                        c = 0x10000 + ((c - 0xD800) << 10) + (*p++ - 0xDC00);
                        *o++ = char(0xF0 | (c >> 18));
                        *o++ = char(0x80 | ((c >> 12) & 0x3F));
                        *o++ = char(0x80 | ((c >> 6) & 0x3F));
                        *o++ = char(0x80 | (c & 0x3F));
                        continue;
                    }
                    c = 0xFFFD;
                }
                *o++ = char(0xE0 | (c >> 12));
                *o++ = char(0x80 | ((c >> 6) & 0x3F));
                *o++ = char(0x80 | (c & 0x3F));
            }
        }
        *o++ = '"';
        b.truncate(o - b.constData());
    }

    void uyeSayi(const char* ad, qint64 v, int yeniSatir = -1) {
        uye(ad, yeniSatir);
        sayi(v);
    }
    void uyeMetin(const char* ad, const QString& v, int yeniSatir = -1) {
        uye(ad, yeniSatir);
        metin(v);
    }
    void uyeMantiksal(const char* ad, bool v) {
        uye(ad);
        mantiksal(v);
    }

private:
    std::vector<bool> ilk_;

    void satir(int derinlik) {
        b += '\n';
        b.append(derinlik * 2, ' ');
    }
    void ayrac(int yeniSatir) {
        if (!ilk_.back())
            b += yeniSatir >= 0 ? "," : ", ";
        ilk_.back() = false;
        if (yeniSatir >= 0)
            satir(yeniSatir);
    }
};

void sahaYaz(Yazici& y, const Saha& s) {
    y.oge(3);
    y.ac('{');
    y.uyeMetin("SahaAdi", s.SahaAdi());
    y.uyeSayi("SahaTipi", s.SahaTipi());
    y.uyeSayi("X1", s.X1());
    y.uyeSayi("Y1", s.Y1());
    y.uyeSayi("X2", s.X2());
    y.uyeSayi("Y2", s.Y2());
    y.uyeMetin("FontName", s.FontName());
    y.uyeSayi("FontSize", s.FontSize());
    y.uyeMantiksal("FontBold", s.FontBold());
    y.uyeMantiksal("FontItalic", s.FontItalic());
    y.uyeMantiksal("FontUnderline", s.FontUnderline());
    y.uyeSayi("Alignment", s.Alignment());
    y.uyeSayi("DrawWidth", s.DrawWidth());
    y.uyeSayi("Renk", s.Renk());
    y.uyeMetin("ResimAdi", s.ResimAdi());
    if (!s.ResimOzeti().isEmpty())
        y.uyeMetin("ResimOzeti", s.ResimOzeti());
    y.uyeSayi("Etiket", s.Etiket());
    y.uyeMantiksal("Gorunur", s.Gorunur());
    y.uyeMetin("Icerik", s.Icerik());
    y.uyeMetin("SablonMetin", s.SablonMetin());
    if (s.Uzayabilir())
        y.uyeMantiksal("Uzayabilir", true);
    if (s.HerSayfada())
        y.uyeMantiksal("HerSayfada", true);
    y.uye("SahaParametreleri");
    const ::SahaParametreleri* sp = s.SahaParametreleriVarsa();
    if (!sp) {
        y.bos();
    } else {
        y.ac('[');
        for (int i = 1; i <= sp->Count(); ++i) {
            const SahaParametresi& p = sp->Item(i);
            y.oge(-1);
            y.ac('{');
            y.uyeMetin("Anahtar", sp->KeyOf(i));
            y.uyeSayi("Tip", p.Tip());
            y.uyeMetin("Adi", p.Adi());
            y.uyeSayi("Yeri", p.Yeri());
            y.kapat('}');
        }
        y.kapat(']');
    }
    y.kapat('}');
}

} // namespace

namespace {
// A writer that stands inside the pages' array, so that a page's text does not depend on
// where the page is.
Yazici sayfaDizisinde() {
    Yazici y;
    y.ac('[');
    y.b.clear();
    return y;
}
} // namespace

namespace {
// The pictures the pages refer to, each once, in the order they are first met.
void resimleriYaz(Yazici& y, const Rapor& r) {
    QStringList ozetler;
    const auto ekle = [&](const QString& ozet) {
        if (!ozet.isEmpty() && !ozetler.contains(ozet))
            ozetler << ozet;
    };
    for (const Sayfa& sayfa : r.Sayfalar()) {
        ekle(sayfa.ArkaPlan().resim);
        for (const Saha& s : sayfa.Sahalar())
            ekle(s.ResimOzeti());
    }
    y.uye("Resimler", 1);
    y.ac('[');
    for (const QString& ozet : ozetler) {
        y.oge(2);
        y.ac('{');
        y.uyeMetin("Ozet", ozet);
        y.uye("Veri");
        y.b += '"';
        y.b += r.Resimler().base64(ozet);
        y.b += '"';
        y.kapat('}');
    }
    y.kapat(']', ozetler.isEmpty() ? -1 : 1);
}
} // namespace

// Whether the template uses what came with growing fields: a file that does is of that
// version, which older designers refuse instead of printing it cut off.
bool uzamaVar(const Rapor& r) {
    for (const Sayfa& sayfa : r.Sayfalar()) {
        if (sayfa.AltKenar() != Sayfa::VarsayilanAltKenar)
            return true;
        for (const Saha& s : sayfa.Sahalar())
            if (s.Uzayabilir() || s.HerSayfada())
                return true;
    }
    return false;
}

QByteArray bas(const Rapor& r) {
    Yazici y;
    y.ac('{');
    y.uyeMetin("bicim", QString::fromLatin1(Isim), 1);
    const bool resimli = r.ResimTasiyor();
    // Whatever the first version does not know makes the file one of the newer version,
    // which an older designer refuses as such instead of misreading it.
    const bool yeni = resimli || !r.DefterAnahtari().isEmpty() || uzamaVar(r);
    y.uyeSayi("surum", uzamaVar(r) ? UzamaSurumu : yeni ? ResimSurumu : IlkSurum, 1);
    y.uyeSayi("RaporKodu", r.RaporKodu(), 1);
    y.uyeMetin("RaporAdi", r.RaporAdi(), 1);
    y.uyeSayi("Duzen", r.Duzen(), 1);
    if (!r.DefterAnahtari().isEmpty())
        y.uyeMetin("DefterAnahtari", r.DefterAnahtari(), 1);
    y.uye("Parametreler", 1);
    y.ac('[');
    const ::Parametreler& ps = r.Parametreler();
    for (int i = 1; i <= ps.Count(); ++i) {
        const Parametre& p = ps.Item(i);
        y.oge(2);
        y.ac('{');
        y.uyeMetin("Anahtar", ps.KeyOf(i));
        y.uyeSayi("ID", p.ID());
        y.uyeMetin("Adi", p.Adi());
        y.uyeMetin("Deger", p.Deger());
        y.kapat('}');
    }
    y.kapat(']', ps.Count() ? 1 : -1);
    if (yeni)
        resimleriYaz(y, r);
    y.uye("Sayfalar", 1);
    y.ac('[');
    return y.b;
}

QByteArray sayfa(const Sayfa& s, const QString& anahtar) {
    Yazici y = sayfaDizisinde();
    y.b.reserve(s.Sahalar().Count() * 1024 + 256);
    y.oge(2);
    y.ac('{');
    y.uyeMetin("Anahtar", anahtar);
    y.uyeSayi("SayfaNo", s.SayfaNo());
    y.uyeSayi("Orientation", s.Orientation());
    y.uyeSayi("Genislik", s.Genislik());
    y.uyeSayi("Yukseklik", s.Yukseklik());
    if (s.AltKenar() != Sayfa::VarsayilanAltKenar)
        y.uyeSayi("AltKenar", s.AltKenar());
    if (const ArkaPlan& a = s.ArkaPlan(); a.varMi()) {
        y.uye("ArkaPlan");
        y.ac('{');
        y.uyeMetin("Resim", a.resim);
        y.uyeSayi("X", a.x);
        y.uyeSayi("Y", a.y);
        y.uyeSayi("Genislik", a.genislik);
        y.uyeSayi("Yukseklik", a.yukseklik);
        y.uyeSayi("Acik", a.acik);
        y.uyeMantiksal("Yazdir", a.yazdir);
        y.kapat('}');
    }
    y.uye("Sahalar");
    y.ac('[');
    for (const Saha& saha : s.Sahalar())
        sahaYaz(y, saha);
    y.kapat(']', s.Sahalar().Count() ? 2 : -1);
    y.kapat('}');
    return y.b;
}

QByteArray birlestir(const QByteArray& basi, const QList<QByteArray>& sayfalar) {
    qsizetype boy = basi.size() + sayfalar.size() + 8;
    for (const QByteArray& s : sayfalar)
        boy += s.size();
    QByteArray b;
    b.reserve(boy);
    b += basi;
    for (qsizetype i = 0; i < sayfalar.size(); ++i) {
        if (i)
            b += ',';
        b += sayfalar[i];
    }
    b += sayfalar.isEmpty() ? "]\n}\n" : "\n  ]\n}\n";
    return b;
}

QByteArray yaz(const Rapor& r) {
    QList<QByteArray> sayfalar;
    const ::Sayfalar& ss = r.Sayfalar();
    sayfalar.reserve(ss.Count());
    for (int i = 1; i <= ss.Count(); ++i)
        sayfalar.append(sayfa(ss.Item(i), ss.KeyOf(i)));
    QByteArray veri = birlestir(bas(r), sayfalar);
    // What could not be read back is not written.
    if (veri.size() > EnBuyukBoyut)
        hataVer(HataNo::SablonCokBuyuk, QStringLiteral("şablon %1 MB, en çok %2 MB olabilir")
                                            .arg(QString::number(veri.size() / 1048576.0, 'f', 1))
                                            .arg(EnBuyukBoyut / 1048576));
    return veri;
}

// ---------------------------------------------------------------- reading

namespace {

[[noreturn]] void bozuk(const QString& neden) {
    hataVer(HataNo::GecersizSablon, neden);
}

// A strict reader of the format's JSON text, straight into the document: no tree is
// built, every value is checked for its type and range as it is read, and the grammar
// of the format bounds the nesting. Errors name the byte offset.
class Okuyucu {
public:
    explicit Okuyucu(const QByteArray& veri)
        : bas_(veri.constData()), p_(bas_), son_(bas_ + veri.size()) {}

    [[noreturn]] void hata(const char* neden) const {
        bozuk(QStringLiteral("%1 (konum %2)").arg(QString::fromUtf8(neden)).arg(p_ - bas_));
    }

    void bosluk() {
        while (p_ < son_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
            ++p_;
    }
    bool gelirse(char c) {
        bosluk();
        if (p_ < son_ && *p_ == c) {
            ++p_;
            return true;
        }
        return false;
    }
    void bekle(char c) {
        if (!gelirse(c))
            hata("beklenmeyen karakter");
    }
    void sonaKadar() {
        bosluk();
        if (p_ != son_)
            hata("fazladan metin");
    }

    // An object: calls uye(name) for each member; uye reads the value.
    template <class F> void nesne(F&& uye) {
        bekle('{');
        if (gelirse('}'))
            return;
        do {
            const QByteArrayView ad = anahtar();
            bekle(':');
            uye(ad);
        } while (gelirse(','));
        bekle('}');
    }
    // An array: calls oge() for each element; oge reads it.
    template <class F> void dizi(F&& oge) {
        bekle('[');
        if (gelirse(']'))
            return;
        do
            oge();
        while (gelirse(','));
        bekle(']');
    }
    bool bosMu() {
        bosluk();
        if (son_ - p_ >= 4 && std::memcmp(p_, "null", 4) == 0) {
            p_ += 4;
            return true;
        }
        return false;
    }

    qint64 tamsayi(qint64 enAz, qint64 enCok) {
        bosluk();
        bool eksi = false;
        if (p_ < son_ && *p_ == '-') {
            eksi = true;
            ++p_;
        }
        qint64 v = 0;
        int hane = 0;
        while (p_ < son_ && *p_ >= '0' && *p_ <= '9') {
            if (++hane > 12)
                hata("sayı çok büyük");
            v = v * 10 + (*p_++ - '0');
        }
        if (hane == 0)
            hata("sayı bekleniyordu");
        if (p_ < son_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E'))
            hata("tamsayı bekleniyordu");
        v = eksi ? -v : v;
        if (v < enAz || v > enCok)
            hata("sayı aralık dışında");
        return v;
    }
    qint16 int16() { return qint16(tamsayi(-32768, 32767)); }
    qint32 int32() { return qint32(tamsayi(-2147483648ll, 2147483647ll)); }

    bool mantiksal() {
        bosluk();
        if (son_ - p_ >= 4 && std::memcmp(p_, "true", 4) == 0) {
            p_ += 4;
            return true;
        }
        if (son_ - p_ >= 5 && std::memcmp(p_, "false", 5) == 0) {
            p_ += 5;
            return false;
        }
        hata("true ya da false bekleniyordu");
    }

    QString metin() {
        bosluk();
        if (p_ >= son_ || *p_ != '"')
            hata("metin bekleniyordu");
        ++p_;
        QString sonuc;
        for (;;) {
            const char* bas = p_;
            while (p_ < son_ && *p_ != '"' && *p_ != '\\' &&
                   static_cast<unsigned char>(*p_) >= 0x20)
                ++p_;
            if (p_ >= son_)
                hata("metin bitmeden dosya bitti");
            if (sonuc.isEmpty() && *p_ == '"') {
                sonuc = QString::fromUtf8(bas, p_ - bas);
                ++p_;
                return sonuc;
            }
            sonuc += QString::fromUtf8(bas, p_ - bas);
            if (*p_ == '"') {
                ++p_;
                return sonuc;
            }
            if (*p_ != '\\')
                hata("metinde denetim karakteri");
            ++p_;
            kacis(sonuc);
        }
    }

    // A member name: plain ASCII between quotes.
    QByteArrayView anahtar() {
        bosluk();
        if (p_ >= son_ || *p_ != '"')
            hata("üye adı bekleniyordu");
        const char* bas = ++p_;
        while (p_ < son_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20)
            ++p_;
        if (p_ >= son_ || *p_ != '"')
            hata("üye adı geçersiz");
        return QByteArrayView(bas, p_++ - bas);
    }

private:
    char16_t dortHex() {
        if (son_ - p_ < 4)
            hata("kaçış dizisi eksik");
        char16_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= c - '0';
            else if (c >= 'a' && c <= 'f')
                v |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                v |= c - 'A' + 10;
            else
                hata("kaçış dizisi geçersiz");
        }
        return v;
    }
    void kacis(QString& s) {
        if (p_ >= son_)
            hata("kaçış dizisi eksik");
        switch (*p_++) {
        case '"':
            s += QLatin1Char('"');
            break;
        case '\\':
            s += QLatin1Char('\\');
            break;
        case '/':
            s += QLatin1Char('/');
            break;
        case 'b':
            s += QLatin1Char('\b');
            break;
        case 'f':
            s += QLatin1Char('\f');
            break;
        case 'n':
            s += QLatin1Char('\n');
            break;
        case 'r':
            s += QLatin1Char('\r');
            break;
        case 't':
            s += QLatin1Char('\t');
            break;
        case 'u':
            s += QChar(dortHex());
            break;
        default:
            hata("kaçış dizisi geçersiz");
        }
    }

    const char* bas_;
    const char* p_;
    const char* son_;
};

// Which members an object has read, so that a missing or repeated member is refused.
class Uyeler {
public:
    template <size_t N>
    Uyeler(Okuyucu& o, const QByteArrayView (&adlar)[N]) : o_(o), adlar_(adlar), sayi_(int(N)) {
        static_assert(N < 32);
    }
    // The index of a member name; unknown and repeated names are errors.
    int sira(QByteArrayView ad) {
        // Members usually come in the written order: try the next one first.
        const int sonraki = okunanSayisi();
        if (sonraki < sayi_ && ad == adlar_[sonraki] && !(gorulen_ & (1u << sonraki))) {
            gorulen_ |= 1u << sonraki;
            return sonraki;
        }
        for (int i = 0; i < sayi_; ++i) {
            if (ad == adlar_[i]) {
                if (gorulen_ & (1u << i))
                    o_.hata("üye iki kez yazılmış");
                gorulen_ |= 1u << i;
                return i;
            }
        }
        o_.hata("bilinmeyen üye");
    }
    // Only the first `sayi` names are members (an older version of the format).
    void sinirla(int sayi) { sayi_ = qMin(sayi_, sayi); }
    // A member that may be left out.
    void istegeBagli(int i) { istege_ |= 1u << i; }
    bool okunduMu(int i) const { return gorulen_ & (1u << i); }
    void tamamMi() const { tamamMiHaric(-1); }
    // Every member but one has been read.
    void tamamMiHaric(int haric) const {
        quint32 gereken = ((1u << sayi_) - 1) & ~istege_;
        if (haric >= 0)
            gereken &= ~(1u << haric);
        if ((gorulen_ & gereken) != gereken)
            o_.hata("eksik üye");
    }
    int okunanSayisi() const { return qPopulationCount(gorulen_); }

private:
    Okuyucu& o_;
    const QByteArrayView* adlar_;
    int sayi_;
    quint32 gorulen_ = 0;
    quint32 istege_ = 0;
};

// What a member of a newer version needs while reading: the version, and the pictures read.
struct Baglam {
    qint64 surum = IlkSurum;
    const ResimDeposu* resimler = nullptr;
};

// The members that came with a version (by default the picture-carrying one): refused in
// older files, optional in newer ones.
void yeniUye(Uyeler& u, const Baglam& b, int sira, int surum = ResimSurumu) {
    if (b.surum < surum)
        u.sinirla(sira);
    else
        u.istegeBagli(sira);
}

void sahaParametreleriOku(Okuyucu& o, ::SahaParametreleri& sp) {
    o.dizi([&] {
        qint32 tip = 0;
        qint16 yeri = 0;
        QString adi, anahtar;
        static constexpr QByteArrayView kAdlar[] = {"Anahtar", "Tip", "Adi", "Yeri"};
        Uyeler u(o, kAdlar);
        o.nesne([&](QByteArrayView ad) {
            switch (u.sira(ad)) {
            case 0:
                anahtar = o.metin();
                break;
            case 1:
                tip = o.int32();
                break;
            case 2:
                adi = o.metin();
                break;
            default:
                yeri = o.int16();
                break;
            }
        });
        u.tamamMi();
        sp.Add(tip, adi, yeri, anahtar);
    });
}

void sahaOku(Okuyucu& o, Sahalar& sahalar, const Baglam& b) {
    qint32 tip = 0, alignment = 0, renk = 0, etiket = 0;
    qint16 x1 = 0, y1 = 0, x2 = 0, y2 = 0, fontSize = 0, drawWidth = 0;
    bool bold = false, italic = false, underline = false, gorunur = false;
    bool uzayabilir = false, herSayfada = false;
    QString ad, fontName, resimAdi, resimOzeti, icerik, sablon;
    // The references, read before the field exists; "nothing" when the member is null.
    std::unique_ptr<::SahaParametreleri> referanslar;
    static constexpr QByteArrayView kAdlar[] = {"SahaAdi",
                                                "SahaTipi",
                                                "X1",
                                                "Y1",
                                                "X2",
                                                "Y2",
                                                "FontName",
                                                "FontSize",
                                                "FontBold",
                                                "FontItalic",
                                                "FontUnderline",
                                                "Alignment",
                                                "DrawWidth",
                                                "Renk",
                                                "ResimAdi",
                                                "Etiket",
                                                "Gorunur",
                                                "Icerik",
                                                "SablonMetin",
                                                "SahaParametreleri",
                                                "ResimOzeti",
                                                "Uzayabilir",
                                                "HerSayfada"};
    Uyeler u(o, kAdlar);
    yeniUye(u, b, 20);
    yeniUye(u, b, 21, UzamaSurumu);
    yeniUye(u, b, 22, UzamaSurumu);
    o.nesne([&](QByteArrayView uye) {
        switch (u.sira(uye)) {
        case 0:
            ad = o.metin();
            break;
        case 1:
            tip = o.int32();
            break;
        case 2:
            x1 = o.int16();
            break;
        case 3:
            y1 = o.int16();
            break;
        case 4:
            x2 = o.int16();
            break;
        case 5:
            y2 = o.int16();
            break;
        case 6:
            fontName = o.metin();
            break;
        case 7:
            fontSize = o.int16();
            break;
        case 8:
            bold = o.mantiksal();
            break;
        case 9:
            italic = o.mantiksal();
            break;
        case 10:
            underline = o.mantiksal();
            break;
        case 11:
            alignment = o.int32();
            break;
        case 12:
            drawWidth = o.int16();
            break;
        case 13:
            renk = o.int32();
            break;
        case 14:
            resimAdi = o.metin();
            break;
        case 15:
            etiket = o.int32();
            break;
        case 16:
            gorunur = o.mantiksal();
            break;
        case 17:
            icerik = o.metin();
            break;
        case 18:
            sablon = o.metin();
            break;
        case 19:
            if (!o.bosMu()) {
                referanslar = std::make_unique<::SahaParametreleri>();
                sahaParametreleriOku(o, *referanslar);
            }
            break;
        case 20:
            resimOzeti = o.metin();
            if (!b.resimler->varMi(resimOzeti))
                o.hata("resim şablonda yok");
            break;
        case 21:
            uzayabilir = o.mantiksal();
            break;
        default:
            herSayfada = o.mantiksal();
            break;
        }
    });
    u.tamamMi();
    Saha& s = sahalar.Add(tip, renk, x1, y1, x2, y2, fontName, fontSize, bold, underline, italic,
                          drawWidth, alignment, icerik, sablon, etiket, ad, resimAdi, gorunur);
    if (referanslar)
        s.setSahaParametreleri(std::move(referanslar));
    s.setResimOzeti(resimOzeti);
    s.setUzayabilir(uzayabilir);
    s.setHerSayfada(herSayfada);
}

ArkaPlan arkaPlanOku(Okuyucu& o, const Baglam& b) {
    ArkaPlan a;
    static constexpr QByteArrayView kAdlar[] = {"Resim",     "X",    "Y",     "Genislik",
                                                "Yukseklik", "Acik", "Yazdir"};
    // Hundredths of a millimetre: a hundred metres either way is more than any paper.
    constexpr qint64 kEnCok = 10000000;
    Uyeler u(o, kAdlar);
    o.nesne([&](QByteArrayView uye) {
        switch (u.sira(uye)) {
        case 0:
            a.resim = o.metin();
            if (!b.resimler->varMi(a.resim))
                o.hata("arka plan resmi şablonda yok");
            if (b.resimler->veri(a.resim).size() > EnBuyukResim)
                o.hata("arka plan resmi çok büyük");
            break;
        case 1:
            a.x = qint32(o.tamsayi(-kEnCok, kEnCok));
            break;
        case 2:
            a.y = qint32(o.tamsayi(-kEnCok, kEnCok));
            break;
        case 3:
            a.genislik = qint32(o.tamsayi(1, kEnCok));
            break;
        case 4:
            a.yukseklik = qint32(o.tamsayi(1, kEnCok));
            break;
        case 5:
            a.acik = qint32(o.tamsayi(0, 100));
            break;
        default:
            a.yazdir = o.mantiksal();
            break;
        }
    });
    u.tamamMi();
    return a;
}

// The pictures of a newer file: each under the SHA-256 of its bytes, which must match.
void resimOku(Okuyucu& o, ResimDeposu& depo) {
    QString ozet;
    QByteArray veri;
    static constexpr QByteArrayView kAdlar[] = {"Ozet", "Veri"};
    Uyeler u(o, kAdlar);
    o.nesne([&](QByteArrayView uye) {
        if (u.sira(uye) == 0) {
            ozet = o.metin();
        } else {
            auto sonuc = QByteArray::fromBase64Encoding(o.metin().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
            if (!sonuc)
                o.hata("resim verisi bozuk");
            veri = std::move(*sonuc);
        }
    });
    u.tamamMi();
    if (depo.varMi(ozet))
        o.hata("resim iki kez yazılmış");
    if (veri.isEmpty() || ResimDeposu::ozetHesapla(veri) != ozet)
        o.hata("resim özeti tutmuyor");
    if (ResimDeposu::gomuluBicim(veri).isEmpty())
        o.hata("resim PNG ya da JPEG değil");
    depo.ekle(veri);
}

void sayfaOku(Okuyucu& o, Rapor& r, const Baglam& b) {
    qint16 no = 0, genislik = 0, yukseklik = 0;
    qint32 yon = 0;
    qint32 altKenar = Sayfa::VarsayilanAltKenar;
    QString anahtar;
    ArkaPlan arkaPlan;
    // The page is added when its fields begin, so they can be added straight to it.
    Sayfa* sayfa = nullptr;
    static constexpr QByteArrayView kAdlar[] = {"Anahtar",   "SayfaNo", "Orientation",
                                                "Genislik",  "Yukseklik", "Sahalar",
                                                "ArkaPlan",  "AltKenar"};
    Uyeler u(o, kAdlar);
    yeniUye(u, b, 6);
    yeniUye(u, b, 7, UzamaSurumu);
    o.nesne([&](QByteArrayView uye) {
        const int i = u.sira(uye);
        if (sayfa && i != 5)
            o.hata("Sahalar sayfanın son üyesi olmalı");
        switch (i) {
        case 0:
            anahtar = o.metin();
            break;
        case 1:
            no = o.int16();
            break;
        case 2:
            yon = o.int32();
            break;
        case 3:
            genislik = o.int16();
            break;
        case 4:
            yukseklik = o.int16();
            break;
        case 6:
            arkaPlan = arkaPlanOku(o, b);
            break;
        case 7:
            // Hundredths of a millimetre: up to a metre.
            altKenar = qint32(o.tamsayi(0, 100000));
            break;
        default:
            u.tamamMiHaric(5);
            sayfa = &r.Sayfalar().Add(no, yon, genislik, yukseklik, anahtar);
            sayfa->setArkaPlan(arkaPlan);
            sayfa->setAltKenar(altKenar);
            o.dizi([&] { sahaOku(o, sayfa->Sahalar(), b); });
            break;
        }
    });
    u.tamamMi();
}

void parametreOku(Okuyucu& o, Rapor& r) {
    qint16 id = 0;
    QString anahtar, adi, deger;
    static constexpr QByteArrayView kAdlar[] = {"Anahtar", "ID", "Adi", "Deger"};
    Uyeler u(o, kAdlar);
    o.nesne([&](QByteArrayView uye) {
        switch (u.sira(uye)) {
        case 0:
            anahtar = o.metin();
            break;
        case 1:
            id = o.int16();
            break;
        case 2:
            adi = o.metin();
            break;
        default:
            deger = o.metin();
            break;
        }
    });
    u.tamamMi();
    r.Parametreler().Add(id, adi, deger, anahtar);
}

} // namespace

std::unique_ptr<Rapor> oku(const QByteArray& veri) {
    if (veri.size() > EnBuyukBoyut)
        bozuk(QStringLiteral("dosya çok büyük"));
    Okuyucu o(veri);
    auto rapor = std::make_unique<Rapor>();
    static constexpr QByteArrayView kAdlar[] = {"bicim",    "surum",    "RaporKodu",
                                                "RaporAdi", "Duzen",    "Parametreler",
                                                "Sayfalar", "Resimler", "DefterAnahtari"};
    Uyeler u(o, kAdlar);
    u.istegeBagli(8);
    Baglam baglam{IlkSurum, &rapor->Resimler()};
    try {
        o.nesne([&](QByteArrayView uye) {
            // The name and the version come first, so that nothing else is read from a
            // file that is not a template of a version this program knows.
            const int sira = u.okunanSayisi();
            const int i = u.sira(uye);
            if (sira < 2 && i != sira)
                o.hata("biçim adı ve sürümü başta olmalı");
            switch (i) {
            case 0:
                if (o.metin() != QLatin1StringView(Isim))
                    o.hata("biçim adı yanlış");
                break;
            case 1: {
                const qint64 surum = o.tamsayi(1, 999999);
                if (surum > Surum)
                    hataVer(HataNo::SablonSurumu, QStringLiteral("sürüm %1").arg(surum));
                baglam.surum = surum;
                // The pictures: only in the newer versions, and there always.
                if (surum < ResimSurumu)
                    u.sinirla(7);
                break;
            }
            case 2:
                rapor->setRaporKodu(o.int32());
                break;
            case 3:
                rapor->setRaporAdi(o.metin());
                break;
            case 4:
                rapor->setDuzen(quint8(o.tamsayi(0, 255)));
                break;
            case 5:
                o.dizi([&] { parametreOku(o, *rapor); });
                break;
            case 6:
                if (baglam.surum >= ResimSurumu && !u.okunduMu(7))
                    o.hata("Resimler sayfalardan önce gelmeli");
                o.dizi([&] { sayfaOku(o, *rapor, baglam); });
                break;
            case 7:
                o.dizi([&] { resimOku(o, rapor->Resimler()); });
                break;
            default:
                rapor->setDefterAnahtari(o.metin());
                break;
            }
        });
        u.tamamMi();
        o.sonaKadar();
    } catch (const RunTimeError& e) {
        if (e.number() == HataNo::GecersizSablon || e.number() == HataNo::SablonSurumu)
            throw;
        bozuk(e.description()); // a duplicate key or a value out of range
    }
    return rapor;
}

void dosyayaYaz(const Rapor& rapor, const QString& yol) {
    const QByteArray veri = yaz(rapor);
    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly))
        hataVer(HataNo::DosyaGirisCikis, Dosyalar::hataMetni(dosya));
    if (dosya.write(veri) != veri.size()) {
        const QString neden = Dosyalar::hataMetni(dosya);
        dosya.cancelWriting();
        hataVer(HataNo::DosyaGirisCikis, neden);
    }
    if (!dosya.commit())
        hataVer(HataNo::DosyaGirisCikis, Dosyalar::hataMetni(dosya));
}

std::unique_ptr<Rapor> dosyadanOku(const QString& yol) {
    const QFileInfo bilgi(yol);
    if (yol.isEmpty() || !bilgi.exists())
        hataVer(HataNo::DosyaBulunamadi, yol);
    if (!bilgi.isFile())
        bozuk(QStringLiteral("dosya değil"));
    if (bilgi.size() > EnBuyukBoyut)
        bozuk(QStringLiteral("dosya çok büyük"));
    const std::unique_ptr<QFile> dosya = Dosyalar::duzDosyaAc(yol);
    // Reading one byte beyond the limit also catches a file that grew meanwhile.
    const QByteArray veri = dosya->read(qMin(dosya->size(), EnBuyukBoyut) + 1);
    if (veri.size() > EnBuyukBoyut)
        bozuk(QStringLiteral("dosya çok büyük"));
    return oku(veri);
}

} // namespace SablonBicimi
