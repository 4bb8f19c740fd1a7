#include "engine/VeriDosyasi.h"

#include "engine/Cp1254.h"
#include "engine/RunTimeError.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

constexpr qint64 kParca = 64 * 1024;

[[noreturn]] void veriHatasi(const QString& neden) {
    hataVer(HataNo::VeriDosyasi, neden);
}

QString yer(qint64 kayit, qint64 satir) {
    return QStringLiteral("%1. kayıt (%2. satır): ").arg(kayit).arg(satir);
}

// Whether the bytes from here to the end are UTF-8 (a BOM aside); the device is put back.
bool utf8Mi(QIODevice& aygit) {
    const qint64 bas = aygit.pos();
    QStringDecoder denetci(QStringDecoder::Utf8);
    // Unseekable input is judged by its first megabyte.
    const qint64 sinir = aygit.isSequential() ? (1 << 20) : -1;
    QByteArray parca;
    qint64 okunan = 0;
    bool iyi = true;
    while (iyi && (sinir < 0 || okunan < sinir)) {
        parca = aygit.isSequential() ? aygit.peek(sinir) : aygit.read(kParca);
        if (parca.isEmpty())
            break;
        okunan += parca.size();
        const QString metin = denetci.decode(parca);
        Q_UNUSED(metin);
        iyi = !denetci.hasError();
        if (aygit.isSequential())
            break;
    }
    if (!aygit.isSequential())
        aygit.seek(bas);
    return iyi;
}

// Characters from a device, a piece at a time, with the line they are on.
class Akis {
public:
    Akis(QIODevice& aygit, bool utf8) : aygit_(aygit), utf8_(utf8) {}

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
    // The buffer starts on line `satir` (everything before it was consumed); the bad
    // bytes are where the decoder put its replacement character.
    qint64 hataliSatir() const {
        const qsizetype bozuk = tampon_.indexOf(QChar::ReplacementCharacter);
        return satir + tampon_.left(bozuk < 0 ? tampon_.size() : bozuk).count(QLatin1Char('\n'));
    }

    bool doldur() {
        tampon_.clear();
        konum_ = 0;
        while (tampon_.isEmpty()) {
            const QByteArray b = aygit_.read(kParca);
            if (b.isEmpty())
                return false;
            if (utf8_) {
                tampon_ = cozucu_.decode(b);
                if (cozucu_.hasError())
                    veriHatasi(QStringLiteral("%1. satır: metin UTF-8 değil (Türkçe Windows "
                                              "kodlamasıyla, windows-1254 olarak okunmalı).")
                                   .arg(hataliSatir()));
            } else {
                tampon_ = Cp1254::decode(b);
            }
        }
        return true;
    }

    QIODevice& aygit_;
    bool utf8_;
    QStringDecoder cozucu_{QStringDecoder::Utf8};
    QString tampon_;
    qsizetype konum_ = 0;
};

// ---------------------------------------------------------------- CSV

class CsvOkuyucu : public VeriOkuyucu {
public:
    CsvOkuyucu(QIODevice& aygit, bool utf8) : akis_(aygit, utf8) { basligiOku(); }

    bool sonraki(VeriKaydi* kayit) override {
        QStringList alanlar;
        qint64 satir = 0;
        bool bos = false;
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
        kayit->sira = sayac_;
        kayit->satir = satir;
        return true;
    }
    double ilerleme() const override { return akis_.oran(); }

private:
    void basligiOku() {
        // The separator is the one the header uses more of, outside quotes.
        qsizetype virgul = 0, noktaliVirgul = 0;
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
            onceden_ += c;
            if (onceden_.size() > EnBuyukKayit)
                break;
        }
        ayrac_ = noktaliVirgul > virgul ? QLatin1Char(';') : QLatin1Char(',');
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

// A JSON value as the text a petition shows.
QString metne(const QJsonValue& v, const QString& ad, qint64 kayit, qint64 satir) {
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        if (d == double(qint64(d)) && qAbs(d) < 9e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
        return QString();
    default:
        veriHatasi(yer(kayit, satir) +
                   QStringLiteral("\"%1\" değeri metin, sayı ya da boş olmalı.").arg(ad));
    }
}

class JsonOkuyucu : public VeriOkuyucu {
public:
    JsonOkuyucu(QIODevice& aygit, bool dizi) : akis_(aygit, true), dizi_(dizi) {
        if (dizi_) {
            QChar c;
            if (!bosluguGec(&c))
                veriHatasi(QStringLiteral("dosya boş."));
            if (c != QLatin1Char('['))
                veriHatasi(QStringLiteral("%1. satır: nesnelerin dizisi ([) bekleniyordu.")
                               .arg(akis_.satir));
            akis_.al(&c);
        }
    }

    bool sonraki(VeriKaydi* kayit) override {
        QChar c;
        if (!bosluguGec(&c)) {
            if (dizi_ && !bitti_)
                veriHatasi(QStringLiteral("%1. satır: dizi kapanmadan (]) dosya bitti.")
                               .arg(akis_.satir));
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
        const QString metin = nesneMetni(satir);
        QJsonParseError hata;
        const QJsonDocument belge = QJsonDocument::fromJson(metin.toUtf8(), &hata);
        if (hata.error != QJsonParseError::NoError || !belge.isObject())
            veriHatasi(yer(sayac_, satir) + QStringLiteral("nesne bozuk."));
        const QJsonObject nesne = belge.object();
        kayit->degerler.clear();
        for (auto it = nesne.begin(); it != nesne.end(); ++it) {
            kayit->degerler.insert(it.key(), metne(it.value(), it.key(), sayac_, satir));
            if (!sutunlar_.contains(it.key()))
                sutunlar_.append(it.key());
        }
        kayit->sira = sayac_;
        kayit->satir = satir;
        return true;
    }
    double ilerleme() const override { return akis_.oran(); }

private:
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
};

VeriBicimi::Tur bicimBul(QIODevice& aygit, const QString& yol) {
    const QString uzanti = QFileInfo(yol).suffix().toLower();
    if (uzanti == QLatin1String("csv"))
        return VeriBicimi::Csv;
    if (uzanti == QLatin1String("json"))
        return VeriBicimi::Json;
    if (uzanti == QLatin1String("jsonl") || uzanti == QLatin1String("ndjson"))
        return VeriBicimi::JsonSatirlari;
    // From the first character that is not white space (a BOM aside).
    const QByteArray bas = aygit.peek(4096);
    for (qsizetype i = bas.startsWith("\xEF\xBB\xBF") ? 3 : 0; i < bas.size(); ++i) {
        const char c = bas[i];
        if (c == '[')
            return VeriBicimi::Json;
        if (c == '{')
            return VeriBicimi::JsonSatirlari;
        if (!QChar::isSpace(uchar(c)))
            break;
    }
    return VeriBicimi::Csv;
}

// The reader over a file it opens itself.
class DosyaOkuyucusu : public VeriOkuyucu {
public:
    DosyaOkuyucusu(std::unique_ptr<QFile> dosya, VeriBicimi::Tur bicim,
                   VeriKodlamasi::Tur kodlama)
        : dosya_(std::move(dosya)) {
        ic_ = VeriOkuyucu::ac(*dosya_, bicim == VeriBicimi::Otomatik
                                            ? bicimBul(*dosya_, dosya_->fileName())
                                            : bicim,
                              kodlama);
    }
    bool sonraki(VeriKaydi* kayit) override {
        const bool var = ic_->sonraki(kayit);
        sutunlar_ = ic_->sutunlar();
        return var;
    }
    double ilerleme() const override { return ic_->ilerleme(); }

private:
    std::unique_ptr<QFile> dosya_;
    std::unique_ptr<VeriOkuyucu> ic_;
};

} // namespace

VeriOkuyucu::~VeriOkuyucu() = default;

std::unique_ptr<VeriOkuyucu> VeriOkuyucu::ac(const QString& yol, VeriBicimi::Tur bicim,
                                             VeriKodlamasi::Tur kodlama) {
    auto dosya = std::make_unique<QFile>(yol);
    if (!dosya->open(QIODevice::ReadOnly))
        hataVer(HataNo::DosyaBulunamadi, yol + QStringLiteral(": ") + dosya->errorString());
    auto okuyucu = std::make_unique<DosyaOkuyucusu>(std::move(dosya), bicim, kodlama);
    return okuyucu;
}

std::unique_ptr<VeriOkuyucu> VeriOkuyucu::ac(QIODevice& aygit, VeriBicimi::Tur bicim,
                                             VeriKodlamasi::Tur kodlama) {
    if (bicim == VeriBicimi::Otomatik)
        bicim = bicimBul(aygit, QString());
    std::unique_ptr<VeriOkuyucu> o;
    switch (bicim) {
    case VeriBicimi::Json:
        o = std::make_unique<JsonOkuyucu>(aygit, true);
        break;
    case VeriBicimi::JsonSatirlari:
        o = std::make_unique<JsonOkuyucu>(aygit, false);
        break;
    default: {
        const bool utf8 = kodlama == VeriKodlamasi::Utf8 ||
                          (kodlama == VeriKodlamasi::Otomatik && utf8Mi(aygit));
        o = std::make_unique<CsvOkuyucu>(aygit, utf8);
        break;
    }
    }
    return o;
}
