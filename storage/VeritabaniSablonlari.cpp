#include "storage/VeritabaniSablonlari.h"

#include "app/Genel.h"
#include "components/MesajKutusu.h"
#include "components/Platform.h"
#include "engine/RunTimeError.h"
#include "engine/SablonDeposu.h"
#include "storage/Belge.h"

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

bool VeritabaninaKaydet(qint32 kod, bool soru, const QString& ad, bool yeniKod) {
    GenelDurum& g = Genel();
    try {
        if (ad.isEmpty()) {
            Bildir(
                QStringLiteral("Dilekçe ismi boş kalamaz. Lütfen Kontrol edip tekrar deneyiniz."));
            return false;
        }
        Rapor& r = *g.AktifRapor;
        if (yeniKod) {
            while (r.Mevcutmu(true, kod, 0))
                ++kod;
        } else if (soru && r.Mevcutmu(true, kod, 0) &&
                   EvetHayirSor(QString::number(kod) +
                                QStringLiteral(" kodlu bir dilekçe zaten mevcut. Üzerine kaydetmek "
                                               "istiyor musunuz ?")) == MesajSonucu::Hayir) {
            return false;
        }
        QSqlQuery ayniAd = sorgu(QStringLiteral("select raporkodu, raporadi from tblrapor_sablon "
                                                "where raporadi = ? and raporkodu <> ?"),
                                 {ad, kod});
        if (ayniAd.next()) {
            Bildir(
                QStringLiteral("Aynı isimli başka bir dilekçe zaten mevcut. Lütfen dilekçe adını "
                               "değiştirip tekrar deneyiniz."));
            return false;
        }
        ayniAd.finish();
        r.setRaporAdi(ad);
        for (int deneme = 1;; ++deneme) {
            r.setRaporKodu(kod);
            try {
                r.Kaydet(true, !yeniKod);
                break;
            } catch (const RunTimeError& e) {
                if (e.number() != HataNo::KodAlinmis || deneme == kYeniKodDenemesi)
                    throw;
                ++kod;
            }
        }
        r.Gecmis().setClean();
        return true;
    } catch (const std::exception& e) {
        Bildir(hataMetni(e));
        return false;
    }
}

QChar BuyukHarf(QChar c) {
    static const QString kucuk = QStringLiteral("abcçdefgğhıijklmnoöpqrsştuüvwxyz");
    static const QString buyuk = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ");
    const qsizetype i = kucuk.indexOf(c);
    return i >= 0 ? buyuk.at(i) : c;
}
