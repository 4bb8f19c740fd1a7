#include "storage/VeritabaniSablonlari.h"

#include "app/Genel.h"
#include "components/MesajKutusu.h"
#include "components/Platform.h"
#include "engine/RunTimeError.h"
#include "engine/SablonDeposu.h"
#include "storage/Belge.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QUndoStack>
#include <QVariant>

namespace {
QSqlQuery sorgu(const QString& sql, const QVariantList& degerler = {}) {
    return SablonDeposu::calistir(Genel().VTBaglanti.db(), sql, degerler);
}

// Codes tried one after another when new codes keep being taken by others.
constexpr int kYeniKodDenemesi = 20;
} // namespace

qint32 yeniRaporKodu() {
    QSqlQuery q =
        sorgu(QStringLiteral("select max(raporkodu) from tblrapor_sablon where raporkodu>300"));
    if (q.next() && !q.value(0).isNull())
        return q.value(0).toInt() + 1;
    return 301;
}

bool VeritabanindanYukle(qint32 kod) {
    // The fresh document has no connection yet: the engine uses the one handed earlier.
    return YeniBelgeyeYukle([kod](Rapor& r) {
        r.setRaporKodu(kod);
        r.Yukle(true, true, false);
    });
}

namespace {

// Stores the open document as a new template under a new code, with a name the user
// gives (the one offered first when the name is free).
bool yeniSablonOlarakKaydet(const QString& oneri) {
    const QString ad = platform().inputText(QStringLiteral("Yeni dilekçenin adı:"),
                                            QStringLiteral("Yeni Dilekçe Olarak Kaydet"), oneri);
    if (ad.isEmpty())
        return false;
    const qint32 kod = yeniRaporKodu();
    return VeritabaninaKaydet(kod, ad, true);
}

// The row changed or went since the document was loaded (or the document never came
// from it): the user chooses. Over the row only while it is still this template, known by
// the row's identity (`kimlik`, the document's): a deleted template's code is given to new
// ones, perhaps with the same name, and another template is never overwritten. Where the
// table keeps no identities, only a new template or nothing.
enum class Cozum { Ustune, Yeni, Vazgec };
Cozum cakismaSor(const SablonDeposu::SatirBilgisi& satir, qint32 kod, bool surumBiliniyor,
                 const QString& kimlik, bool kimlikli) {
    const QString yeniMi = QStringLiteral("\rYeni bir dilekçe olarak kaydetmek istiyor musunuz?");
    const auto evetYeni = [](const QString& soru) {
        return EvetHayirSor(soru) == MesajSonucu::Evet ? Cozum::Yeni : Cozum::Vazgec;
    };
    if (!satir.var)
        return evetYeni(hataAciklamasi(HataNo::SablonSilindi) + yeniMi);
    const QString neOldu = surumBiliniyor
                               ? hataAciklamasi(HataNo::SablonDegisti) + QStringLiteral("\r")
                               : QStringLiteral("Bu belge %1 kodlu dilekçenin veritabanındaki "
                                                "hâlinden açılmadı.\r")
                                     .arg(kod);
    if (!kimlikli)
        return evetYeni(neOldu +
                        QStringLiteral("%1 kodlu kayıtta şu anda \"%2\" dilekçesi bulunuyor. "
                                       "Veritabanı şablonların kimliğini tutmadığından (yönetici "
                                       "\"dilekce-ayar --tablo-olustur\" ile ekler) bunun aynı "
                                       "şablon olduğu bilinemez; üzerine kaydedilemez.")
                            .arg(kod)
                            .arg(satir.ad) +
                        yeniMi);
    if (satir.kimlik.isEmpty())
        return evetYeni(neOldu +
                        QStringLiteral("%1 kodlu kayıtta şu anda \"%2\" dilekçesi bulunuyor. "
                                       "Kayıt bir kimlik taşımadığından (başka bir programca ya "
                                       "da kimlikler eklenmeden önce yazılmış) bunun aynı şablon "
                                       "olduğu bilinemez; üzerine kaydedilemez.")
                            .arg(kod)
                            .arg(satir.ad) +
                        yeniMi);
    if (satir.kimlik != kimlik)
        return evetYeni((surumBiliniyor ? hataAciklamasi(HataNo::SablonSilindi) +
                                              QStringLiteral("\r")
                                        : neOldu) +
                        QStringLiteral("%1 kodunu şimdi \"%2\" dilekçesi kullanıyor.")
                            .arg(kod)
                            .arg(satir.ad) +
                        yeniMi);
    const QString durum = QStringLiteral("%1 kodlu kayıtta şu anda \"%2\" dilekçesi bulunuyor, "
                                         "son değişiklik: %3.")
                              .arg(kod)
                              .arg(satir.ad, degismeMetni(satir.zaman));
    switch (EvetHayirIptalSor(neOldu + durum +
                              QStringLiteral("\rÜzerine kaydetmek için 'Evet' e, yeni bir dilekçe "
                                             "olarak kaydetmek için 'Hayır' a basın."))) {
    case MesajSonucu::Evet:
        return Cozum::Ustune;
    case MesajSonucu::Hayir:
        return Cozum::Yeni;
    default:
        return Cozum::Vazgec;
    }
}

} // namespace

bool VeritabaninaKaydet(qint32 kod, const QString& ad, bool yeniKod) {
    GenelDurum& g = Genel();
    Rapor& r = *g.AktifRapor;
    // A save that does not happen leaves the document as it was: its code (the next Save
    // must not go to a code it never took), its name and its row's version.
    const qint32 eskiKod = r.RaporKodu();
    const QString eskiAd = r.RaporAdi();
    const std::optional<QString> eskiSurum = r.VeritabaniSurumu();
    const QString kimlik = r.VeritabaniKimligi();
    const auto geriAl = [&] {
        r.setRaporKodu(eskiKod);
        r.setRaporAdi(eskiAd);
        r.setVeritabaniSurumu(eskiSurum);
        return false;
    };
    try {
        if (ad.isEmpty()) {
            Bildir(
                QStringLiteral("Dilekçe ismi boş kalamaz. Lütfen Kontrol edip tekrar deneyiniz."));
            return false;
        }
        if (yeniKod)
            while (r.Mevcutmu(true, kod, 0))
                ++kod;
        QSqlQuery ayniAd = sorgu(QStringLiteral("select raporkodu, raporadi from tblrapor_sablon "
                                                "where raporadi = ? and raporkodu <> ?"),
                                 {ad, kod});
        if (ayniAd.next()) {
            Bildir(
                QStringLiteral("Aynı isimli başka bir dilekçe zaten mevcut. Lütfen dilekçe adını "
                               "değiştirip tekrar deneyiniz."));
            return geriAl();
        }
        ayniAd.finish();
        r.setRaporAdi(ad);
        for (int deneme = 1;; ++deneme) {
            r.setRaporKodu(kod);
            try {
                r.Kaydet(true, !yeniKod);
                break;
            } catch (const RunTimeError& e) {
                if (e.number() == HataNo::SablonDegisti || e.number() == HataNo::SablonSilindi) {
                    // Another designer stored or deleted this template since it was loaded.
                    const SablonDeposu::SatirBilgisi satir =
                        SablonDeposu::satirBilgisi(g.VTBaglanti.db(), kod);
                    switch (cakismaSor(satir, kod, eskiSurum.has_value(), kimlik,
                                       SablonDeposu::kimlikSutunuVar(g.VTBaglanti.db()))) {
                    case Cozum::Ustune:
                        // The row as it stands now is the one replaced (its bytes too, where
                        // it has no version).
                        r.setVeritabaniSurumu(satir.surum);
                        r.setVeritabaniOzeti(SablonDeposu::satirOzeti(g.VTBaglanti.db(), kod));
                        continue; // and asked again if it changed once more meanwhile
                    case Cozum::Yeni:
                        geriAl();
                        return yeniSablonOlarakKaydet(
                            satir.var && satir.ad == ad ? ad + QStringLiteral(" (kopya)") : ad);
                    case Cozum::Vazgec:
                        return geriAl();
                    }
                }
                if (e.number() != HataNo::KodAlinmis || deneme == kYeniKodDenemesi)
                    throw;
                ++kod;
            }
        }
        r.Gecmis().setClean();
        return true;
    } catch (const std::exception& e) {
        geriAl();
        Bildir(hataMetni(e));
        return false;
    }
}

QString degismeMetni(const QDateTime& zaman, bool saniyeli) {
    if (!zaman.isValid())
        return saniyeli ? QStringLiteral("bilinmiyor") : QString();
    return zaman.toLocalTime().toString(saniyeli ? QStringLiteral("dd.MM.yyyy HH:mm:ss")
                                                 : QStringLiteral("dd.MM.yyyy HH:mm"));
}

QChar BuyukHarf(QChar c) {
    static const QString kucuk = QStringLiteral("abcçdefgğhıijklmnoöpqrsştuüvwxyz");
    static const QString buyuk = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ");
    const qsizetype i = kucuk.indexOf(c);
    return i >= 0 ? buyuk.at(i) : c;
}
