#include "engine/SablonBicimi.h"

#include "engine/Rapor.h"
#include "engine/RunTimeError.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cmath>

namespace SablonBicimi {

// ---------------------------------------------------------------- writing

namespace {

class Yazici {
public:
    QByteArray cikti;

    void nesneAc() { ac('{'); }
    void nesneKapat() { kapat('}'); }
    void diziAc(const char* ad) {
        anahtar(ad);
        ac('[');
    }
    void diziKapat() { kapat(']'); }
    void diziNesnesi() {
        ayrac();
        ac('{');
    }

    void deger(const char* ad, qint64 v) {
        anahtar(ad);
        cikti += QByteArray::number(v);
    }
    void deger(const char* ad, bool v) {
        anahtar(ad);
        cikti += v ? "true" : "false";
    }
    void deger(const char* ad, const QString& v) {
        anahtar(ad);
        metin(v);
    }
    void bos(const char* ad) {
        anahtar(ad);
        cikti += "null";
    }

private:
    int girinti_ = 0;
    bool ilk_ = true;

    void ac(char c) {
        cikti += c;
        ++girinti_;
        ilk_ = true;
    }
    void kapat(char c) {
        --girinti_;
        if (!ilk_)
            satirBasi();
        cikti += c;
        ilk_ = false;
    }
    void ayrac() {
        if (!ilk_)
            cikti += ',';
        ilk_ = false;
        satirBasi();
    }
    void satirBasi() {
        cikti += '\n';
        cikti.append(girinti_ * 2, ' ');
    }
    void anahtar(const char* ad) {
        ayrac();
        cikti += '"';
        cikti += ad;
        cikti += "\": ";
    }
    void metin(const QString& v) {
        static const char hex[] = "0123456789abcdef";
        const QByteArray u = v.toUtf8();
        cikti += '"';
        for (char ch : u) {
            const auto c = static_cast<unsigned char>(ch);
            if (c == '"' || c == '\\') {
                cikti += '\\';
                cikti += ch;
            } else if (c == '\n') {
                cikti += "\\n";
            } else if (c == '\r') {
                cikti += "\\r";
            } else if (c == '\t') {
                cikti += "\\t";
            } else if (c < 0x20) {
                cikti += "\\u00";
                cikti += hex[c >> 4];
                cikti += hex[c & 15];
            } else {
                cikti += ch;
            }
        }
        cikti += '"';
    }
};

void sahaYaz(Yazici& y, const Saha& s) {
    y.diziNesnesi();
    y.deger("SahaAdi", s.SahaAdi());
    y.deger("SahaTipi", qint64(s.SahaTipi()));
    y.deger("X1", qint64(s.X1()));
    y.deger("Y1", qint64(s.Y1()));
    y.deger("X2", qint64(s.X2()));
    y.deger("Y2", qint64(s.Y2()));
    y.deger("FontName", s.FontName());
    y.deger("FontSize", qint64(s.FontSize()));
    y.deger("FontBold", s.FontBold());
    y.deger("FontItalic", s.FontItalic());
    y.deger("FontUnderline", s.FontUnderline());
    y.deger("Alignment", qint64(s.Alignment()));
    y.deger("DrawWidth", qint64(s.DrawWidth()));
    y.deger("Renk", qint64(s.Renk()));
    y.deger("ResimAdi", s.ResimAdi());
    y.deger("Icerik", s.Icerik());
    y.deger("SablonMetin", s.SablonMetin());
    y.deger("Etiket", qint64(s.Etiket()));
    y.deger("Gorunur", s.Gorunur());
    const ::SahaParametreleri* sp = s.SahaParametreleriVarsa();
    if (!sp) {
        y.bos("SahaParametreleri");
    } else {
        y.diziAc("SahaParametreleri");
        for (int i = 1; i <= sp->Count(); ++i) {
            const SahaParametresi& p = sp->Item(i);
            y.diziNesnesi();
            y.deger("Anahtar", sp->KeyOf(i));
            y.deger("Tip", qint64(p.Tip()));
            y.deger("Adi", p.Adi());
            y.deger("Yeri", qint64(p.Yeri()));
            y.nesneKapat();
        }
        y.diziKapat();
    }
    y.nesneKapat();
}

} // namespace

QByteArray yaz(const Rapor& r) {
    Yazici y;
    y.cikti.reserve(64 * 1024);
    y.nesneAc();
    y.deger("bicim", QString::fromLatin1(Isim));
    y.deger("surum", qint64(Surum));
    y.deger("RaporKodu", qint64(r.RaporKodu()));
    y.deger("RaporAdi", r.RaporAdi());
    y.deger("Duzen", qint64(r.Duzen()));
    y.diziAc("Parametreler");
    const ::Parametreler& ps = r.Parametreler();
    for (int i = 1; i <= ps.Count(); ++i) {
        const Parametre& p = ps.Item(i);
        y.diziNesnesi();
        y.deger("Anahtar", ps.KeyOf(i));
        y.deger("ID", qint64(p.ID()));
        y.deger("Adi", p.Adi());
        y.deger("Deger", p.Deger());
        y.nesneKapat();
    }
    y.diziKapat();
    y.diziAc("Sayfalar");
    const ::Sayfalar& ss = r.Sayfalar();
    for (int i = 1; i <= ss.Count(); ++i) {
        const Sayfa& s = ss.Item(i);
        y.diziNesnesi();
        y.deger("Anahtar", ss.KeyOf(i));
        y.deger("SayfaNo", qint64(s.SayfaNo()));
        y.deger("Orientation", qint64(s.Orientation()));
        y.deger("Genislik", qint64(s.Genislik()));
        y.deger("Yukseklik", qint64(s.Yukseklik()));
        y.diziAc("Sahalar");
        for (const Saha& saha : s.Sahalar())
            sahaYaz(y, saha);
        y.diziKapat();
        y.nesneKapat();
    }
    y.diziKapat();
    y.nesneKapat();
    y.cikti += '\n';
    return y.cikti;
}

// ---------------------------------------------------------------- reading

namespace {

[[noreturn]] void bozuk(const QString& yer) { hataVer(HataNo::GecersizSablon, yer); }

// Counts the objects and arrays outside strings and the deepest nesting, without
// building anything, so that oversized structures are refused before parsing.
void yapiyiDenetle(const QByteArray& veri) {
    qint64 kaplar = 0;
    int derinlik = 0;
    bool dizgide = false, kacis = false;
    for (char c : veri) {
        if (dizgide) {
            if (kacis)
                kacis = false;
            else if (c == '\\')
                kacis = true;
            else if (c == '"')
                dizgide = false;
            continue;
        }
        switch (c) {
        case '"':
            dizgide = true;
            break;
        case '{':
        case '[':
            if (++derinlik > EnDerinIcIce)
                bozuk(QStringLiteral("iç içe yapı çok derin"));
            if (++kaplar > EnCokKap)
                bozuk(QStringLiteral("çok fazla öğe"));
            break;
        case '}':
        case ']':
            --derinlik;
            break;
        default:
            break;
        }
    }
}

class Okuyucu {
public:
    Okuyucu(const QJsonObject& o, QString yer) : o_(o), yer_(std::move(yer)) {}

    qint64 tamsayi(QLatin1StringView ad, qint64 enAz, qint64 enCok) const {
        const QJsonValue v = o_.value(ad);
        const double d = v.toDouble(std::nan(""));
        if (!v.isDouble() || !(d >= double(enAz) && d <= double(enCok)) || d != std::floor(d))
            hata(ad);
        return static_cast<qint64>(d);
    }
    qint16 int16(QLatin1StringView ad) const { return qint16(tamsayi(ad, -32768, 32767)); }
    qint32 int32(QLatin1StringView ad) const {
        return qint32(tamsayi(ad, -2147483648ll, 2147483647ll));
    }
    QString metin(QLatin1StringView ad) const {
        const QJsonValue v = o_.value(ad);
        if (!v.isString())
            hata(ad);
        return v.toString();
    }
    bool mantiksal(QLatin1StringView ad) const {
        const QJsonValue v = o_.value(ad);
        if (!v.isBool())
            hata(ad);
        return v.toBool();
    }
    bool bosMu(QLatin1StringView ad) const { return o_.value(ad).isNull(); }
    QJsonArray dizi(QLatin1StringView ad) const {
        const QJsonValue v = o_.value(ad);
        if (!v.isArray())
            hata(ad);
        return v.toArray();
    }
    // The object at position i of an array, with its place for error texts.
    static Okuyucu oge(const QJsonArray& a, qsizetype i, const QString& yer) {
        const QString burasi = QStringLiteral("%1[%2]").arg(yer).arg(i + 1);
        if (!a.at(i).isObject())
            bozuk(burasi);
        return Okuyucu(a.at(i).toObject(), burasi);
    }
    const QString& yer() const { return yer_; }

private:
    [[noreturn]] void hata(QLatin1StringView ad) const {
        bozuk((yer_.isEmpty() ? QString() : yer_ + QLatin1Char('.')) + QString(ad) +
              QStringLiteral(" geçersiz"));
    }
    QJsonObject o_;
    QString yer_;
};

void sahaOku(Sahalar& sahalar, const Okuyucu& o) {
    using L = QLatin1StringView;
    Saha& s = sahalar.Add(o.int32(L("SahaTipi")), o.int32(L("Renk")), o.int16(L("X1")),
                          o.int16(L("Y1")), o.int16(L("X2")), o.int16(L("Y2")),
                          o.metin(L("FontName")), o.int16(L("FontSize")),
                          o.mantiksal(L("FontBold")), o.mantiksal(L("FontUnderline")),
                          o.mantiksal(L("FontItalic")), o.int16(L("DrawWidth")),
                          o.int32(L("Alignment")), o.metin(L("Icerik")),
                          o.metin(L("SablonMetin")), o.int32(L("Etiket")), o.metin(L("SahaAdi")),
                          o.metin(L("ResimAdi")), o.mantiksal(L("Gorunur")));
    if (o.bosMu(L("SahaParametreleri")))
        return;
    const QJsonArray a = o.dizi(L("SahaParametreleri"));
    const QString yer = o.yer() + QStringLiteral(".SahaParametreleri");
    ::SahaParametreleri& sp = s.SahaParametreleri();
    for (qsizetype i = 0; i < a.size(); ++i) {
        const Okuyucu p = Okuyucu::oge(a, i, yer);
        sp.Add(p.int32(L("Tip")), p.metin(L("Adi")), p.int16(L("Yeri")), p.metin(L("Anahtar")));
    }
}

void icerikOku(Rapor& r, const Okuyucu& kok) {
    using L = QLatin1StringView;
    r.setRaporKodu(kok.int32(L("RaporKodu")));
    r.setRaporAdi(kok.metin(L("RaporAdi")));
    r.setDuzen(quint8(kok.tamsayi(L("Duzen"), 0, 255)));

    const QJsonArray ps = kok.dizi(L("Parametreler"));
    for (qsizetype i = 0; i < ps.size(); ++i) {
        const Okuyucu p = Okuyucu::oge(ps, i, QStringLiteral("Parametreler"));
        r.Parametreler().Add(p.int16(L("ID")), p.metin(L("Adi")), p.metin(L("Deger")),
                             p.metin(L("Anahtar")));
    }
    const QJsonArray ss = kok.dizi(L("Sayfalar"));
    for (qsizetype i = 0; i < ss.size(); ++i) {
        const Okuyucu so = Okuyucu::oge(ss, i, QStringLiteral("Sayfalar"));
        Sayfa& sayfa =
            r.Sayfalar().Add(so.int16(L("SayfaNo")), so.int32(L("Orientation")),
                             so.int16(L("Genislik")), so.int16(L("Yukseklik")),
                             so.metin(L("Anahtar")));
        const QJsonArray sahalar = so.dizi(L("Sahalar"));
        const QString yer = so.yer() + QStringLiteral(".Sahalar");
        for (qsizetype k = 0; k < sahalar.size(); ++k)
            sahaOku(sayfa.Sahalar(), Okuyucu::oge(sahalar, k, yer));
    }
}

} // namespace

std::unique_ptr<Rapor> oku(const QByteArray& veri) {
    if (veri.size() > EnBuyukBoyut)
        bozuk(QStringLiteral("dosya çok büyük"));
    yapiyiDenetle(veri);
    QJsonParseError hata;
    const QJsonDocument belge = QJsonDocument::fromJson(veri, &hata);
    if (hata.error != QJsonParseError::NoError || !belge.isObject())
        bozuk(QStringLiteral("okunamayan metin (konum %1)").arg(hata.offset));
    const QJsonObject kokNesne = belge.object();
    if (kokNesne.value(QLatin1StringView("bicim")).toString() != QLatin1StringView(Isim))
        bozuk(QStringLiteral("biçim adı yok"));
    const Okuyucu kok(kokNesne, QString());
    const qint64 surum = kok.tamsayi(QLatin1StringView("surum"), 1, 2147483647ll);
    if (surum > Surum)
        hataVer(HataNo::SablonSurumu, QStringLiteral("sürüm %1").arg(surum));

    auto rapor = std::make_unique<Rapor>();
    try {
        icerikOku(*rapor, kok);
    } catch (const RunTimeError& e) {
        if (e.number() == HataNo::GecersizSablon)
            throw;
        bozuk(e.description()); // a duplicate key or a value out of range
    }
    return rapor;
}

void dosyayaYaz(const Rapor& rapor, const QString& yol) {
    const QByteArray veri = yaz(rapor);
    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly))
        hataVer(HataNo::DosyaGirisCikis, dosya.errorString());
    if (dosya.write(veri) != veri.size()) {
        const QString neden = dosya.errorString();
        dosya.cancelWriting();
        hataVer(HataNo::DosyaGirisCikis, neden);
    }
    if (!dosya.commit())
        hataVer(HataNo::DosyaGirisCikis, dosya.errorString());
}

std::unique_ptr<Rapor> dosyadanOku(const QString& yol) {
    const QFileInfo bilgi(yol);
    if (yol.isEmpty() || !bilgi.exists())
        hataVer(HataNo::DosyaBulunamadi, yol);
    if (!bilgi.isFile())
        bozuk(QStringLiteral("dosya değil"));
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly))
        hataVer(HataNo::DosyaGirisCikis, dosya.errorString());
    // Reading one byte beyond the limit tells an oversized file without reading all of it.
    const QByteArray veri = dosya.read(EnBuyukBoyut + 1);
    if (veri.size() > EnBuyukBoyut)
        bozuk(QStringLiteral("dosya çok büyük"));
    return oku(veri);
}

} // namespace SablonBicimi
