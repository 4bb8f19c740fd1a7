#include "tools/dilekce-bas/DenetimRaporu.h"

#include "tools/dilekce-bas/Calistir.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString kayitYeri(const VeriKaydi& k) {
    return QStringLiteral("%1. kayıt (%2. satır)").arg(k.sira).arg(k.satir);
}

QJsonValue metinYaDaBos(const QString& s) {
    return s.isEmpty() ? QJsonValue() : QJsonValue(s);
}

} // namespace

DenetimRaporu::DenetimRaporu(QTextStream& cikti, bool json) : cikti_(cikti), json_(json) {
    if (json_)
        cikti_ << "{\n  \"bulgular\": [";
}

void DenetimRaporu::kayit(const VeriKaydi& k, const QList<Bulgu>& bulgular) {
    ++kayitlar_;
    for (const Bulgu& b : bulgular) {
        (b.hata() ? hatalar_ : uyarilar_)++;
        if (json_) {
            const QJsonObject o{
                {"kayit", k.sira},          {"satir", k.satir}, {"tur", b.turAdi()},
                {"hata", b.hata()},         {"sayfa", b.sayfa}, {"saha", b.saha},
                {"parametre", b.parametre}, {"sutun", b.sutun}, {"aciklama", b.aciklama()}};
            cikti_ << (ilk_ ? "\n    " : ",\n    ")
                   << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
            ilk_ = false;
        } else {
            cikti_ << kayitYeri(k) << (b.hata() ? ", hata: " : ", uyarı: ") << b.aciklama() << '\n';
        }
    }
    cikti_.flush();
}

int DenetimRaporu::bitir(const QString& veriHatasi, const QString& hata) {
    const bool hatali = hatalar_ > 0 || !veriHatasi.isEmpty() || !hata.isEmpty() || kayitlar_ == 0;
    const int durum = hatali ? Cikis::Hata : uyarilar_ > 0 ? Cikis::Uyari : Cikis::Basarili;
    if (json_) {
        const QJsonObject o{{"kayitSayisi", kayitlar_},
                            {"hataSayisi", hatalar_},
                            {"uyariSayisi", uyarilar_},
                            {"veriHatasi", metinYaDaBos(veriHatasi)},
                            {"hata", metinYaDaBos(hata)},
                            {"durum", durum == Cikis::Basarili ? "temiz"
                                      : durum == Cikis::Uyari  ? "uyari"
                                                               : "hata"}};
        QByteArray toplam = QJsonDocument(o).toJson(QJsonDocument::Indented);
        // The totals' members follow the findings in the same object.
        toplam = toplam.mid(toplam.indexOf('{') + 1);
        cikti_ << (ilk_ ? "],\n" : "\n  ],\n") << QString::fromUtf8(toplam);
    } else if (hata.isEmpty()) {
        if (!veriHatasi.isEmpty())
            cikti_ << veriHatasi << '\n';
        cikti_ << QStringLiteral("%1 kayıt denetlendi: ").arg(kayitlar_);
        if (kayitlar_ == 0 && veriHatasi.isEmpty())
            cikti_ << "veri dosyasında kayıt yok.\n";
        else if (hatalar_ + uyarilar_ == 0 && veriHatasi.isEmpty())
            cikti_ << "sorun yok.\n";
        else
            cikti_ << QStringLiteral("%1 hata, %2 uyarı.\n").arg(hatalar_).arg(uyarilar_);
    }
    cikti_.flush();
    return durum;
}

int DenetimRaporu::yalnizHata(QTextStream& cikti, const QString& hata) {
    DenetimRaporu r(cikti, true);
    return r.bitir(QString(), hata);
}
