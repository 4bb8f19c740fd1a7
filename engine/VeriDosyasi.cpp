#include "engine/VeriDosyasi.h"

#include "engine/Cp1254.h"
#include "engine/Dosyalar.h"
#include "engine/RunTimeError.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <simdjson.h>

namespace {

constexpr qint64 kParca = 64 * 1024;

[[noreturn]] void veriHatasi(const QString& neden) {
    hataVer(HataNo::VeriDosyasi, neden);
}

QString yer(qint64 kayit, qint64 satir) {
    return QStringLiteral("%1. kayıt (%2. satır): ").arg(kayit).arg(satir);
}

// ---------------------------------------------------------------- encodings

// The first fault of a piece of bytes in an encoding: where (from the file's first byte)
// and what.
struct Bozukluk {
    qint64 konum = -1;
    QString neden;
    // Bytes that are not UTF-8 where UTF-8 was expected: another encoding may read them.
    bool utf8Degil = false;
    bool var() const { return konum >= 0; }
};

QString baytMetni(uchar b) {
    return QStringLiteral("0x") + QString::number(b, 16).toUpper().rightJustified(2, u'0');
}

QString utf8Ipucu() {
    return QStringLiteral("; dosya başka bir kodlamadaysa bu açıkça seçilmeli (dilekce-bas: "
                          "--kodlama windows-1254)");
}

QString nulNedeni() {
    return QStringLiteral("metin olmayan bir bayt (NUL) var; veri dosyası düz metin olmalı "
                          "(bir tablo dosyası CSV olarak kaydedilmeli, UTF-16 ise BOM ile)");
}

// UTF-8 checked a piece at a time (a character may straddle two pieces): the first
// invalid sequence, and how many valid characters of more than one byte there are.
class Utf8Denetcisi {
public:
    // `bas`: where in the file the first byte given is (after a BOM).
    explicit Utf8Denetcisi(qint64 bas = 0) : toplam_(bas) {}

    void besle(const char* p, qsizetype n) {
        for (qsizetype i = 0; i < n; ++i) {
            const uchar c = uchar(p[i]);
            const qint64 konum = toplam_ + i;
            if (kalan_ > 0) {
                if (c >= alt_ && c <= ust_) {
                    alt_ = 0x80;
                    ust_ = 0xBF;
                    if (--kalan_ == 0 && cokBaytli++ == 0)
                        ilkCokBaytli = diziBasi_;
                    continue;
                }
                // The character broke off: the fault is where it began; this byte is
                // looked at anew.
                bozuk(diziBasi_, diziBasiBayt_);
                kalan_ = 0;
            }
            if (c < 0x80)
                continue;
            diziBasi_ = konum;
            diziBasiBayt_ = c;
            alt_ = 0x80;
            ust_ = 0xBF;
            if (c >= 0xC2 && c <= 0xDF) {
                kalan_ = 1;
            } else if (c == 0xE0) {
                kalan_ = 2;
                alt_ = 0xA0;
            } else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
                kalan_ = 2;
            } else if (c == 0xED) {
                kalan_ = 2;
                ust_ = 0x9F; // no surrogates
            } else if (c == 0xF0) {
                kalan_ = 3;
                alt_ = 0x90;
            } else if (c >= 0xF1 && c <= 0xF3) {
                kalan_ = 3;
            } else if (c == 0xF4) {
                kalan_ = 3;
                ust_ = 0x8F;
            } else {
                bozuk(konum, c);
            }
        }
        toplam_ += n;
    }
    // The end of the bytes: a character left unfinished is a fault.
    void bitir() {
        if (kalan_ > 0)
            bozuk(diziBasi_, diziBasiBayt_);
        kalan_ = 0;
    }

    qint64 cokBaytli = 0;
    qint64 ilkCokBaytli = -1; // where the first of them begins
    qint64 ilkBozuk = -1;
    uchar ilkBozukBayt = 0;

private:
    void bozuk(qint64 konum, uchar bayt) {
        if (ilkBozuk < 0) {
            ilkBozuk = konum;
            ilkBozukBayt = bayt;
        }
    }
    qint64 toplam_;
    int kalan_ = 0;
    uchar alt_ = 0x80, ust_ = 0xBF;
    qint64 diziBasi_ = 0;
    uchar diziBasiBayt_ = 0;
};

// UTF-16 checked a piece at a time: NUL characters and surrogates without their pair.
class Utf16Denetcisi {
public:
    explicit Utf16Denetcisi(bool buyukSonlu) : buyukSonlu_(buyukSonlu) {}

    void besle(const char* p, qsizetype n, qint64 bas) {
        for (qsizetype i = 0; i < n && !ilk.var(); ++i) {
            if (!yarimVar_) {
                yarim_ = uchar(p[i]);
                yarimVar_ = true;
                continue;
            }
            yarimVar_ = false;
            const char16_t birim = buyukSonlu_ ? char16_t(yarim_ << 8 | uchar(p[i]))
                                               : char16_t(uchar(p[i]) << 8 | yarim_);
            birimle(birim, bas + i - 1);
        }
    }
    void bitir(qint64 son) {
        if (ilk.var())
            return;
        if (yarimVar_)
            ilk = {son - 1, QStringLiteral("dosya yarım bir UTF-16 karakteriyle bitiyor")};
        else if (yuksekVar_)
            ilk = {yuksekKonum_, QStringLiteral("dosya yarım bir UTF-16 karakteriyle bitiyor")};
    }
    Bozukluk ilk;

private:
    void birimle(char16_t birim, qint64 konum) {
        const bool yuksek = QChar::isHighSurrogate(birim), alcak = QChar::isLowSurrogate(birim);
        if (yuksekVar_ && !alcak) {
            ilk = {yuksekKonum_, QStringLiteral("UTF-16 olarak bozuk: eşi olmayan bir vekil "
                                                "karakter var")};
            return;
        }
        if (!yuksekVar_ && alcak) {
            ilk = {konum, QStringLiteral("UTF-16 olarak bozuk: eşi olmayan bir vekil karakter "
                                         "var")};
            return;
        }
        yuksekVar_ = yuksek;
        yuksekKonum_ = konum;
        if (birim == 0)
            ilk = {konum, nulNedeni()};
    }
    bool buyukSonlu_;
    bool yarimVar_ = false;
    uchar yarim_ = 0;
    bool yuksekVar_ = false;
    qint64 yuksekKonum_ = 0;
};

// The encoding of a device and the length of its BOM, decided once before reading.
struct Kodlama {
    VeriKodlamasi::Tur tur;
    int bom;
    // windows-1254 found from the first part of an unseekable input only: the rest is
    // still checked for UTF-8.
    bool onektenBulundu = false;
};

VeriKodlamasi::Tur bomTuru(const QByteArray& bas, int* boy) {
    *boy = 0;
    if (bas.startsWith("\xEF\xBB\xBF")) {
        *boy = 3;
        return VeriKodlamasi::Utf8;
    }
    if (bas.startsWith("\xFF\xFE")) {
        *boy = 2;
        return VeriKodlamasi::Utf16Le;
    }
    if (bas.startsWith("\xFE\xFF")) {
        *boy = 2;
        return VeriKodlamasi::Utf16Be;
    }
    return VeriKodlamasi::Otomatik;
}

// Reads the device from its start: is it UTF-8 (with faults or not), or windows-1254?
// An unseekable device is judged by what can be looked at without reading it; the reading
// then watches the rest.
VeriKodlamasi::Tur baytlardanBul(QIODevice& aygit) {
    Utf8Denetcisi d;
    if (aygit.isSequential()) {
        const QByteArray b = aygit.peek(1 << 20);
        d.besle(b.constData(), b.size());
    } else {
        const qint64 bas = aygit.pos();
        for (;;) {
            const QByteArray b = aygit.read(kParca);
            if (b.isEmpty())
                break;
            d.besle(b.constData(), b.size());
            if (d.ilkBozuk >= 0 && d.cokBaytli > 0)
                break; // decided: damaged UTF-8
        }
        d.bitir();
        aygit.seek(bas);
    }
    if (d.ilkBozuk >= 0 && d.cokBaytli == 0)
        return VeriKodlamasi::Windows1254;
    return VeriKodlamasi::Utf8;
}

Kodlama kodlamaBul(QIODevice& aygit, VeriKodlamasi::Tur istenen) {
    int bom = 0;
    const VeriKodlamasi::Tur bomlu = bomTuru(aygit.peek(3), &bom);
    if (istenen != VeriKodlamasi::Otomatik) {
        if (bomlu != VeriKodlamasi::Otomatik && bomlu != istenen)
            veriHatasi(QStringLiteral("dosya %1 BOM'u ile başlıyor, %2 olarak okunamaz.")
                           .arg(VeriKodlamasi::adi(bomlu), VeriKodlamasi::adi(istenen)));
        return {istenen, bomlu == istenen ? bom : 0};
    }
    if (bomlu != VeriKodlamasi::Otomatik)
        return {bomlu, bom};
    const VeriKodlamasi::Tur tur = baytlardanBul(aygit);
    return {tur, 0, tur == VeriKodlamasi::Windows1254 && aygit.isSequential()};
}

QStringDecoder cozucu(VeriKodlamasi::Tur tur) {
    // The BOM was taken off before decoding: a second one stays a character.
    const auto bayrak = QStringConverter::Flag::ConvertInitialBom;
    switch (tur) {
    case VeriKodlamasi::Utf16Le:
        return QStringDecoder(QStringConverter::Utf16LE, bayrak);
    case VeriKodlamasi::Utf16Be:
        return QStringDecoder(QStringConverter::Utf16BE, bayrak);
    default:
        return QStringDecoder(QStringConverter::Utf8, bayrak);
    }
}

// Characters from a device in one encoding, a piece at a time, with the line they are on.
// Bytes that are not text in the encoding stop the reading where they are: the error
// names the record being read, its line and the byte.
class Akis {
public:
    Akis(QIODevice& aygit, const Kodlama& kodlama)
        : aygit_(aygit), tur_(kodlama.tur), onektenBulundu_(kodlama.onektenBulundu),
          cozucu_(cozucu(kodlama.tur)), utf8_(kodlama.bom),
          utf16_(kodlama.tur == VeriKodlamasi::Utf16Be) {
        aygit_.read(kodlama.bom);
        okunan_ = kodlama.bom;
    }

    // The next character, or false at the end.
    bool al(QChar* c) {
        if (konum_ >= tampon_.size() && !doldur())
            return false;
        *c = tampon_.at(konum_++);
        return true;
    }
    bool bak(QChar* c) {
        if (konum_ >= tampon_.size() && !doldur())
            return false;
        *c = tampon_.at(konum_);
        return true;
    }
    qint64 satir = 1;
    // The record being read (0 before the first), for the encoding errors.
    qint64 kayit = 0;

    // The share of the device's bytes consumed so far (characters still in the buffer
    // counted as a byte each); negative for a stream of unknown length.
    double oran() const {
        const qint64 boy = aygit_.size();
        if (aygit_.isSequential() || boy <= 0)
            return -1;
        const qint64 tuketilen = aygit_.pos() - (tampon_.size() - konum_);
        return qBound(0.0, double(tuketilen) / double(boy), 1.0);
    }

private:
    bool doldur() {
        tampon_.clear();
        konum_ = 0;
        while (tampon_.isEmpty()) {
            if (bozuk_.var())
                kodlamaHatasi();
            QByteArray b = aygit_.read(kParca);
            const qint64 bas = okunan_;
            okunan_ += b.size();
            if (b.isEmpty()) {
                sonuDenetle();
                if (bozuk_.var())
                    kodlamaHatasi();
                return false;
            }
            denetle(b, bas);
            // Only the text before a fault is given out.
            if (bozuk_.var() && bozuk_.konum < okunan_)
                b.truncate(qMax<qint64>(0, bozuk_.konum - bas));
            tampon_ = tur_ == VeriKodlamasi::Windows1254 ? Cp1254::decode(b) : cozucu_.decode(b);
        }
        return true;
    }

    void denetle(const QByteArray& b, qint64 bas) {
        if (tur_ == VeriKodlamasi::Utf16Le || tur_ == VeriKodlamasi::Utf16Be) {
            utf16_.besle(b.constData(), b.size(), bas);
            if (utf16_.ilk.var())
                bozuk_ = utf16_.ilk;
            return;
        }
        const qsizetype nul = b.indexOf('\0');
        if (onektenBulundu_) {
            utf8_.besle(b.constData(), b.size());
            if (utf8_.cokBaytli > 0) {
                bozuk_ = {utf8_.ilkCokBaytli,
                          QStringLiteral("dosyanın başı windows-1254, burada UTF-8 karakterler "
                                         "var; kodlama belli değil") +
                              utf8Ipucu()};
                return;
            }
        }
        if (tur_ == VeriKodlamasi::Utf8) {
            utf8_.besle(b.constData(), b.size());
            if (utf8_.ilkBozuk >= 0 && (nul < 0 || utf8_.ilkBozuk < bas + nul)) {
                bozuk_ = {utf8_.ilkBozuk,
                          QStringLiteral("UTF-8 olarak okunamayan bir bayt (%1) var")
                                  .arg(baytMetni(utf8_.ilkBozukBayt)) +
                              utf8Ipucu(),
                          true};
                return;
            }
        }
        if (nul >= 0)
            bozuk_ = {bas + nul, nulNedeni()};
    }

    void sonuDenetle() {
        if (bozuk_.var())
            return;
        if (tur_ == VeriKodlamasi::Utf8) {
            utf8_.bitir();
            if (utf8_.ilkBozuk >= 0)
                bozuk_ = {utf8_.ilkBozuk,
                          QStringLiteral("dosya yarım bir UTF-8 karakteriyle bitiyor"), true};
        } else if (tur_ != VeriKodlamasi::Windows1254) {
            utf16_.bitir(okunan_);
            bozuk_ = utf16_.ilk;
        }
    }

    [[noreturn]] void kodlamaHatasi() const {
        const QString nerede =
            kayit > 0 ? QStringLiteral("%1. kayıt (%2. satır), %3. bayt: ")
                            .arg(kayit)
                            .arg(satir)
                            .arg(bozuk_.konum + 1)
                      : QStringLiteral("%1. satır, %2. bayt: ").arg(satir).arg(bozuk_.konum + 1);
        hataVer(bozuk_.utf8Degil ? HataNo::VeriKodlamasi : HataNo::VeriDosyasi,
                nerede + bozuk_.neden + QLatin1Char('.'));
    }

    QIODevice& aygit_;
    VeriKodlamasi::Tur tur_;
    bool onektenBulundu_;
    QStringDecoder cozucu_;
    Utf8Denetcisi utf8_;
    Utf16Denetcisi utf16_;
    qint64 okunan_ = 0;
    Bozukluk bozuk_;
    QString tampon_;
    qsizetype konum_ = 0;
};

// ---------------------------------------------------------------- CSV

class CsvOkuyucu : public VeriOkuyucu {
public:
    CsvOkuyucu(QIODevice& aygit, const Kodlama& kodlama) : akis_(aygit, kodlama) {
        kodlama_ = kodlama.tur;
        basligiOku();
    }

    bool sonraki(VeriKaydi* kayit) override {
        QStringList alanlar;
        qint64 satir = 0;
        bool bos = false;
        akis_.kayit = sayac_ + 1;
        // Blank lines between records are passed over.
        do {
            if (!satirOku(&alanlar, &satir, sayac_ + 1, &bos))
                return false;
        } while (bos);
        ++sayac_;
        if (alanlar.size() != sutunlar_.size())
            veriHatasi(yer(sayac_, satir) + QStringLiteral("%1 alan var, başlıkta %2 sütun var.")
                                                .arg(alanlar.size())
                                                .arg(sutunlar_.size()));
        kayit->degerler.clear();
        for (qsizetype i = 0; i < alanlar.size(); ++i)
            kayit->degerler.insert(sutunlar_[i], alanlar[i]);
        kayit->sutunlar = sutunlar_;
        kayit->sira = sayac_;
        kayit->satir = satir;
        return true;
    }
    double ilerleme() const override { return akis_.oran(); }

private:
    void basligiOku() {
        // The separator is the one the header uses most, outside quotes.
        qsizetype virgul = 0, noktaliVirgul = 0, sekme = 0;
        bool tirnak = false;
        QChar c;
        while (akis_.bak(&c) && (tirnak || (c != QLatin1Char('\n') && c != QLatin1Char('\r')))) {
            akis_.al(&c);
            if (c == QLatin1Char('"'))
                tirnak = !tirnak;
            else if (!tirnak && c == QLatin1Char(','))
                ++virgul;
            else if (!tirnak && c == QLatin1Char(';'))
                ++noktaliVirgul;
            else if (!tirnak && c == QLatin1Char('\t'))
                ++sekme;
            onceden_ += c;
            if (onceden_.size() > EnBuyukKayit)
                break;
        }
        ayrac_ = QLatin1Char(',');
        if (noktaliVirgul > virgul)
            ayrac_ = QLatin1Char(';');
        if (sekme > qMax(virgul, noktaliVirgul))
            ayrac_ = QLatin1Char('\t');
        QStringList adlar;
        qint64 satir = 0;
        bool bos = false;
        if (!satirOku(&adlar, &satir, 0, &bos) || bos)
            veriHatasi(QStringLiteral("dosya boş."));
        QSet<QString> gorulen;
        for (QString& ad : adlar) {
            ad = ad.trimmed();
            if (ad.isEmpty())
                veriHatasi(QStringLiteral("1. satır: başlıkta adı boş bir sütun var."));
            if (gorulen.contains(ad))
                veriHatasi(QStringLiteral("1. satır: başlıkta \"%1\" sütunu iki kez var.").arg(ad));
            gorulen.insert(ad);
        }
        sutunlar_ = adlar;
    }

    // The header's first line was read ahead to find the separator: it is read again.
    bool al(QChar* c) {
        if (oncedenKonum_ < onceden_.size()) {
            *c = onceden_.at(oncedenKonum_++);
            return true;
        }
        return akis_.al(c);
    }
    bool bak(QChar* c) {
        if (oncedenKonum_ < onceden_.size()) {
            *c = onceden_.at(oncedenKonum_);
            return true;
        }
        return akis_.bak(c);
    }

    // One row's fields, however many lines its quoted fields span; false at the end.
    // `bos`: the line holds nothing at all.
    bool satirOku(QStringList* alanlar, qint64* satir, qint64 kayitNo, bool* bos) {
        alanlar->clear();
        QChar c;
        if (!bak(&c))
            return false;
        *satir = akis_.satir;
        QString alan;
        qsizetype boy = 0;
        enum { Bas, Duz, Tirnakli, TirnakSonu } durum = Bas;
        for (;;) {
            if (!al(&c)) {
                if (durum == Tirnakli)
                    veriHatasi(yer(kayitNo, *satir) +
                               QStringLiteral("tırnak kapanmadan dosya bitti."));
                break;
            }
            if (++boy > EnBuyukKayit)
                veriHatasi(yer(kayitNo, *satir) + QStringLiteral("kayıt çok uzun."));
            const bool satirSonu = c == QLatin1Char('\n') || c == QLatin1Char('\r');
            if (satirSonu) {
                QChar d;
                if (c == QLatin1Char('\r') && bak(&d) && d == QLatin1Char('\n'))
                    al(&d);
                ++akis_.satir;
                if (durum == Tirnakli) {
                    alan += QLatin1Char('\n');
                    continue;
                }
                --boy;
                break;
            }
            switch (durum) {
            case Bas:
            case Duz:
                if (c == ayrac_) {
                    alanlar->append(alan);
                    alan.clear();
                    durum = Bas;
                } else if (c == QLatin1Char('"') && durum == Bas) {
                    durum = Tirnakli;
                } else {
                    alan += c;
                    durum = Duz;
                }
                break;
            case Tirnakli:
                if (c == QLatin1Char('"'))
                    durum = TirnakSonu;
                else
                    alan += c;
                break;
            case TirnakSonu:
                if (c == QLatin1Char('"')) {
                    alan += c; // a doubled quote
                    durum = Tirnakli;
                } else if (c == ayrac_) {
                    alanlar->append(alan);
                    alan.clear();
                    durum = Bas;
                } else {
                    veriHatasi(yer(kayitNo, *satir) +
                               QStringLiteral("kapanan tırnaktan sonra \"%1\" gelmiş.").arg(c));
                }
                break;
            }
        }
        alanlar->append(alan);
        *bos = boy == 0;
        return true;
    }

    Akis akis_;
    QChar ayrac_;
    QString onceden_;
    qsizetype oncedenKonum_ = 0;
    qint64 sayac_ = 0;
};

// ---------------------------------------------------------------- JSON

// Whether a text is a JSON number as the grammar writes it:
// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool jsonSayisi(std::string_view s) {
    size_t i = 0;
    const auto rakamlar = [&] {
        const size_t bas = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        return i > bas;
    };
    if (i < s.size() && s[i] == '-')
        ++i;
    if (i < s.size() && s[i] == '0')
        ++i;
    else if (!rakamlar())
        return false;
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (!rakamlar())
            return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        if (!rakamlar())
            return false;
    }
    return i == s.size();
}

std::string_view sagdanKirp(std::string_view s) {
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

QString utf8(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

class JsonOkuyucu : public VeriOkuyucu {
public:
    JsonOkuyucu(QIODevice& aygit, const Kodlama& kodlama, bool dizi)
        : akis_(aygit, kodlama), dizi_(dizi) {
        kodlama_ = kodlama.tur;
        if (dizi_) {
            QChar c;
            if (!bosluguGec(&c))
                veriHatasi(QStringLiteral("dosya boş."));
            if (c == QLatin1Char('{'))
                veriHatasi(QStringLiteral("%1. satır: nesnelerin dizisi ([) bekleniyordu; her "
                                          "satırında bir nesne olan dosya (JSON Lines) .jsonl "
                                          "adıyla ya da --bicim jsonl ile okunur.")
                               .arg(akis_.satir));
            if (c != QLatin1Char('['))
                veriHatasi(QStringLiteral("%1. satır: nesnelerin dizisi ([) bekleniyordu.")
                               .arg(akis_.satir));
            akis_.al(&c);
        }
    }

    bool sonraki(VeriKaydi* kayit) override {
        QChar c;
        akis_.kayit = sayac_ + 1;
        if (!bosluguGec(&c)) {
            if (dizi_ && !bitti_)
                veriHatasi(
                    QStringLiteral("%1. satır: dizi kapanmadan (]) dosya bitti.").arg(akis_.satir));
            return false;
        }
        if (dizi_) {
            if (bitti_)
                veriHatasi(QStringLiteral("%1. satır: diziden sonra fazladan metin var.")
                               .arg(akis_.satir));
            if (c == QLatin1Char(']')) {
                akis_.al(&c);
                bitti_ = true;
                return sonraki(kayit);
            }
            if (sayac_ > 0) {
                if (c != QLatin1Char(','))
                    veriHatasi(yer(sayac_ + 1, akis_.satir) +
                               QStringLiteral("kayıtlar arasında virgül bekleniyordu."));
                akis_.al(&c);
                if (!bosluguGec(&c))
                    veriHatasi(QStringLiteral("%1. satır: dizi kapanmadan (]) dosya bitti.")
                                   .arg(akis_.satir));
            }
        }
        ++sayac_;
        const qint64 satir = akis_.satir;
        if (c != QLatin1Char('{'))
            veriHatasi(yer(sayac_, satir) + QStringLiteral("nesne ({) bekleniyordu."));
        const QByteArray metin = nesneMetni(satir).toUtf8();
        kayit->degerler.clear();
        kayit->sutunlar.clear();
        nesneyiOku(metin, satir, kayit);
        kayit->sira = sayac_;
        kayit->satir = satir;
        return true;
    }
    double ilerleme() const override { return akis_.oran(); }

private:
    // The members of one object, each value as the text a petition shows.
    void nesneyiOku(const QByteArray& metin, qint64 satir, VeriKaydi* kayit) {
        using namespace simdjson;
        const auto bozuk = [&] {
            veriHatasi(yer(sayac_, satir) + QStringLiteral("nesne bozuk (JSON yazımı hatalı)."));
        };
        const padded_string girdi(metin.constData(), size_t(metin.size()));
        ondemand::document belge;
        ondemand::object nesne;
        if (cozumleyici_.iterate(girdi).get(belge) || belge.get_object().get(nesne))
            bozuk();
        for (auto uye : nesne) {
            std::string_view anahtarBaytlari;
            if (uye.unescaped_key().get(anahtarBaytlari))
                bozuk();
            const QString anahtar = utf8(anahtarBaytlari);
            ondemand::value deger;
            ondemand::json_type tur = ondemand::json_type::null;
            if (uye.value().get(deger) || deger.type().get(tur))
                bozuk();
            QString metinDeger;
            switch (tur) {
            case ondemand::json_type::string: {
                std::string_view s;
                if (deger.get_string().get(s))
                    bozuk();
                metinDeger = utf8(s);
                break;
            }
            case ondemand::json_type::number: {
                // The number as it is written, never through a double.
                const std::string_view s = sagdanKirp(deger.raw_json_token());
                if (!jsonSayisi(s))
                    bozuk();
                metinDeger = utf8(s);
                break;
            }
            case ondemand::json_type::null: {
                bool bos = false;
                if (deger.is_null().get(bos) || !bos)
                    bozuk();
                break;
            }
            case ondemand::json_type::boolean:
                veriHatasi(yer(sayac_, satir) +
                           QStringLiteral("\"%1\" değeri true/false; bir dilekçeye ne yazılacağı "
                                          "belli değil, metin olarak yazılmalı (ör. \"Evet\").")
                               .arg(anahtar));
            default:
                veriHatasi(yer(sayac_, satir) +
                           QStringLiteral("\"%1\" değeri bir %2; metin, sayı ya da null olmalı.")
                               .arg(anahtar, tur == ondemand::json_type::array
                                                 ? QStringLiteral("dizi")
                                                 : QStringLiteral("nesne")));
            }
            if (kayit->degerler.contains(anahtar))
                veriHatasi(yer(sayac_, satir) +
                           QStringLiteral("\"%1\" anahtarı nesnede iki kez var.").arg(anahtar));
            kayit->degerler.insert(anahtar, metinDeger);
            kayit->sutunlar.append(anahtar);
            if (!sutunlar_.contains(anahtar))
                sutunlar_.append(anahtar);
        }
        // Nothing can follow the object: its text ends at its closing brace.
    }

    // Passes white space (and, in JSON Lines, blank lines); the next character, if any.
    bool bosluguGec(QChar* c) {
        while (akis_.bak(c)) {
            if (!c->isSpace())
                return true;
            akis_.al(c);
            if (*c == QLatin1Char('\n'))
                ++akis_.satir;
        }
        return false;
    }

    // The text of one object, from its "{" to the matching "}", strings taken as they are.
    QString nesneMetni(qint64 satir) {
        QString metin;
        int derinlik = 0;
        bool dizgi = false, kacis = false;
        QChar c;
        while (akis_.al(&c)) {
            metin += c;
            if (metin.size() > EnBuyukKayit)
                veriHatasi(yer(sayac_, satir) + QStringLiteral("kayıt çok uzun."));
            if (c == QLatin1Char('\n'))
                ++akis_.satir;
            if (dizgi) {
                if (kacis)
                    kacis = false;
                else if (c == QLatin1Char('\\'))
                    kacis = true;
                else if (c == QLatin1Char('"'))
                    dizgi = false;
                continue;
            }
            if (c == QLatin1Char('"'))
                dizgi = true;
            else if (c == QLatin1Char('{') || c == QLatin1Char('['))
                ++derinlik;
            else if ((c == QLatin1Char('}') || c == QLatin1Char(']')) && --derinlik == 0)
                return metin;
        }
        veriHatasi(yer(sayac_, satir) + QStringLiteral("nesne kapanmadan dosya bitti."));
    }

    Akis akis_;
    bool dizi_;
    bool bitti_ = false;
    qint64 sayac_ = 0;
    simdjson::ondemand::parser cozumleyici_;
};

// The format from the name's ending, else from the first character that is not white
// space.
VeriBicimi::Tur bicimBul(QIODevice& aygit, const Kodlama& kodlama, const QString& yol) {
    const QString uzanti = QFileInfo(yol).suffix().toLower();
    if (uzanti == QLatin1String("csv") || uzanti == QLatin1String("tsv") ||
        uzanti == QLatin1String("txt"))
        return VeriBicimi::Csv;
    if (uzanti == QLatin1String("json"))
        return VeriBicimi::Json;
    if (uzanti == QLatin1String("jsonl") || uzanti == QLatin1String("ndjson"))
        return VeriBicimi::JsonSatirlari;
    const QByteArray bas = aygit.peek(4096).mid(kodlama.bom);
    const QString metin = kodlama.tur == VeriKodlamasi::Windows1254
                              ? Cp1254::decode(bas)
                              : cozucu(kodlama.tur).decode(bas);
    for (const QChar c : metin) {
        if (c == QLatin1Char('['))
            return VeriBicimi::Json;
        if (c == QLatin1Char('{'))
            return VeriBicimi::JsonSatirlari;
        if (!c.isSpace())
            break;
    }
    return VeriBicimi::Csv;
}

// The reader over a file it opens itself.
class DosyaOkuyucusu : public VeriOkuyucu {
public:
    DosyaOkuyucusu(std::unique_ptr<QIODevice> dosya, const QString& yol, VeriBicimi::Tur bicim,
                   VeriKodlamasi::Tur kodlama)
        : dosya_(std::move(dosya)) {
        ic_ = VeriOkuyucu::ac(*dosya_, bicim, kodlama, yol);
        kodlama_ = ic_->kodlama();
    }
    bool sonraki(VeriKaydi* kayit) override {
        const bool var = ic_->sonraki(kayit);
        sutunlar_ = ic_->sutunlar();
        return var;
    }
    double ilerleme() const override { return ic_->ilerleme(); }

private:
    std::unique_ptr<QIODevice> dosya_;
    std::unique_ptr<VeriOkuyucu> ic_;
};

} // namespace

QString VeriKodlamasi::adi(Tur tur) {
    switch (tur) {
    case Windows1254:
        return QStringLiteral("windows-1254");
    case Utf16Le:
        return QStringLiteral("UTF-16LE");
    case Utf16Be:
        return QStringLiteral("UTF-16BE");
    default:
        return QStringLiteral("UTF-8");
    }
}

VeriOkuyucu::~VeriOkuyucu() = default;

std::unique_ptr<VeriOkuyucu> VeriOkuyucu::ac(const QString& yol, VeriBicimi::Tur bicim,
                                             VeriKodlamasi::Tur kodlama) {
    // A FIFO or pipe may keep opening and reading waiting: a stop request ends the wait.
    return std::make_unique<DosyaOkuyucusu>(Dosyalar::okumakIcinAc(yol), yol, bicim, kodlama);
}

std::unique_ptr<VeriOkuyucu> VeriOkuyucu::ac(QIODevice& aygit, VeriBicimi::Tur bicim,
                                             VeriKodlamasi::Tur kodlama, const QString& yol) {
    const Kodlama k = kodlamaBul(aygit, kodlama);
    if (bicim == VeriBicimi::Otomatik)
        bicim = bicimBul(aygit, k, yol);
    switch (bicim) {
    case VeriBicimi::Json:
        return std::make_unique<JsonOkuyucu>(aygit, k, true);
    case VeriBicimi::JsonSatirlari:
        return std::make_unique<JsonOkuyucu>(aygit, k, false);
    default:
        return std::make_unique<CsvOkuyucu>(aygit, k);
    }
}
