#include "tools/dilekce-bas/Calistir.h"

#include "app/AyarKaydi.h"
#include "app/KisiselAyar.h"
#include "app/Baglanti.h"
#include "engine/Birlestirme.h"
#include "engine/Rapor.h"
#include "engine/RunTimeError.h"
#include "engine/SablonBicimi.h"
#include "engine/SablonDeposu.h"
#include "tools/dilekce-bas/Ciktilar.h"
#include "tools/dilekce-bas/Ilerleme.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

volatile std::sig_atomic_t kesinti = 0;

struct Kesinti {};

void kesintiyiDenetle() {
    if (kesinti)
        throw Kesinti{};
}

void bildir(const QString& metin) {
    std::fprintf(stderr, "dilekce-bas: %s\n", qPrintable(metin));
}

std::unique_ptr<Rapor> sablonuYukle(const Secenekler& s) {
    if (!s.sablonDosyasi.isEmpty())
        return SablonBicimi::dosyadanOku(s.sablonDosyasi);
    const YapilandirmaKaydi kayit =
        ayarKaydiniOku(s.ayarDosyasi.isEmpty() ? kullanilacakAyarDosyasi(kisiselAyarKlasoru())
                                               : s.ayarDosyasi);
    VeritabaniBaglantisi baglanti(QStringLiteral("dilekce-bas"));
    if (!veritabaninaBaglan(baglanti, kayit))
        hataVer(HataNo::AyarKaydi, QStringLiteral("kayıtta bir şablon veritabanı yok"));
    return SablonDeposu::yukle(baglanti.db(), s.sablonKodu);
}

std::unique_ptr<Cikti> ciktiAc(const Secenekler& s, const QString& baslik) {
    switch (s.cikti) {
    case Secenekler::Cikti::Pdf:
        return tekPdf(s.pdf, baslik);
    case Secenekler::Cikti::Klasor:
        return klasoreAyri(s.klasor, s.adDeseni, baslik);
    case Secenekler::Cikti::Yazici:
        return yaziciya(s.yazici, baslik);
    case Secenekler::Cikti::Denetim:
        break;
    }
    return nullptr;
}

QString nereye(const Secenekler& s) {
    switch (s.cikti) {
    case Secenekler::Cikti::Pdf:
        return s.pdf;
    case Secenekler::Cikti::Klasor:
        return s.klasor;
    default:
        return s.yazici.isEmpty() ? QStringLiteral("varsayılan yazıcı") : s.yazici;
    }
}

QString kayitYeri(const VeriKaydi& k) {
    return QStringLiteral("%1. kayıt (%2. satır)").arg(k.sira).arg(k.satir);
}

// The check's report, written as it goes: one line (or JSON object) per finding, then
// the totals.
class DenetimRaporu {
public:
    DenetimRaporu(QTextStream& cikti, bool json) : cikti_(cikti), json_(json) {
        if (json_)
            cikti_ << "{\n  \"bulgular\": [";
    }

    void kayit(const VeriKaydi& k, const QList<Bulgu>& bulgular) {
        ++kayitlar_;
        for (const Bulgu& b : bulgular) {
            (b.hata() ? hatalar_ : uyarilar_)++;
            if (json_) {
                const QJsonObject o{{"kayit", k.sira},        {"satir", k.satir},
                                    {"tur", b.turAdi()},      {"hata", b.hata()},
                                    {"sayfa", b.sayfa},       {"saha", b.saha},
                                    {"parametre", b.parametre}, {"aciklama", b.aciklama()}};
                cikti_ << (ilk_ ? "\n    " : ",\n    ")
                       << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
                ilk_ = false;
            } else {
                cikti_ << kayitYeri(k) << (b.hata() ? ", hata: " : ", uyarı: ") << b.aciklama()
                       << '\n';
            }
        }
        cikti_.flush();
    }

    // The totals and the exit status; `veriHatasi` when the data could not be read on.
    int bitir(const QString& veriHatasi) {
        const bool hata = hatalar_ > 0 || !veriHatasi.isEmpty() || kayitlar_ == 0;
        const int durum = hata ? Cikis::Hata : uyarilar_ > 0 ? Cikis::Uyari : Cikis::Basarili;
        if (json_) {
            const QJsonObject o{
                {"kayitSayisi", kayitlar_},
                {"hataSayisi", hatalar_},
                {"uyariSayisi", uyarilar_},
                {"veriHatasi", veriHatasi.isEmpty() ? QJsonValue() : QJsonValue(veriHatasi)},
                {"durum", durum == Cikis::Basarili ? "temiz"
                          : durum == Cikis::Uyari  ? "uyari"
                                                   : "hata"}};
            QByteArray toplam = QJsonDocument(o).toJson(QJsonDocument::Indented);
            // The totals' members follow the findings in the same object.
            toplam = toplam.mid(toplam.indexOf('{') + 1);
            cikti_ << (ilk_ ? "],\n" : "\n  ],\n") << QString::fromUtf8(toplam);
        } else {
            if (!veriHatasi.isEmpty())
                cikti_ << veriHatasi << '\n';
            cikti_ << QStringLiteral("%1 kayıt denetlendi: ").arg(kayitlar_);
            if (kayitlar_ == 0)
                cikti_ << "veri dosyasında kayıt yok.\n";
            else if (hatalar_ + uyarilar_ == 0 && veriHatasi.isEmpty())
                cikti_ << "sorun yok.\n";
            else
                cikti_ << QStringLiteral("%1 hata, %2 uyarı.\n").arg(hatalar_).arg(uyarilar_);
        }
        cikti_.flush();
        return durum;
    }

private:
    QTextStream& cikti_;
    bool json_;
    bool ilk_ = true;
    qint64 kayitlar_ = 0, hatalar_ = 0, uyarilar_ = 0;
};

int denetle(const Rapor& sablon, VeriOkuyucu& okuyucu, const Secenekler& s, QTextStream& c) {
    Birlestirme b(sablon);
    DenetimRaporu rapor(c, s.json);
    Ilerleme ilerleme;
    QString veriHatasi;
    try {
        VeriKaydi k;
        while (okuyucu.sonraki(&k)) {
            kesintiyiDenetle();
            b.setKayit(k);
            rapor.kayit(k, b.denetle());
            ilerleme.kayit(okuyucu.ilerleme());
        }
    } catch (const RunTimeError& e) {
        if (e.number() != HataNo::VeriDosyasi)
            throw;
        veriHatasi = e.description();
    }
    ilerleme.bitir();
    return rapor.bitir(veriHatasi);
}

int bas(const Rapor& sablon, VeriOkuyucu& okuyucu, const Secenekler& s) {
    Birlestirme b(sablon);
    const std::unique_ptr<Cikti> cikti = ciktiAc(s, sablon.RaporAdi());
    Ilerleme ilerleme;
    qint64 sayi = 0, bulgulu = 0;
    VeriKaydi k;
    while (okuyucu.sonraki(&k)) {
        kesintiyiDenetle();
        b.setKayit(k);
        // The check lays the filled texts out; the painting then takes those layouts.
        if (!b.denetle().isEmpty())
            ++bulgulu;
        cikti->ekle(sablon, b);
        ++sayi;
        ilerleme.kayit(okuyucu.ilerleme());
    }
    kesintiyiDenetle();
    ilerleme.bitir();
    if (sayi == 0)
        hataVer(HataNo::VeriDosyasi, QStringLiteral("veri dosyasında kayıt yok"));
    cikti->tamamla();
    bildir(QStringLiteral("%1 dilekçe: %2").arg(sayi).arg(nereye(s)));
    if (bulgulu > 0)
        bildir(QStringLiteral("uyarı: %1 kayıtta eksik, boş ya da sığmayan değer var; ayrıntı "
                              "için --denetle.")
                   .arg(bulgulu));
    return Cikis::Basarili;
}

} // namespace

void kesintiIste() {
    kesinti = 1;
}

int calistir(const Secenekler& s, QTextStream& cikti) {
    const bool denetim = s.cikti == Secenekler::Cikti::Denetim;
    try {
        const std::unique_ptr<Rapor> sablon = sablonuYukle(s);
        const std::unique_ptr<VeriOkuyucu> okuyucu =
            VeriOkuyucu::ac(s.veriDosyasi, s.bicim, s.kodlama);
        return denetim ? denetle(*sablon, *okuyucu, s, cikti) : bas(*sablon, *okuyucu, s);
    } catch (const Kesinti&) {
        bildir(denetim ? QStringLiteral("kesildi.")
                       : QStringLiteral("kesildi; hiçbir dosya yazılmadı, yazıcıya bir şey "
                                        "gönderilmedi."));
        return Cikis::Kesildi;
    } catch (const std::exception& e) {
        bildir(hataMetni(e));
        if (!denetim)
            bildir(QStringLiteral("hiçbir dosya yazılmadı, yazıcıya bir şey gönderilmedi."));
        return Cikis::Hata;
    }
}
