#include "storage/Belge.h"

#include "app/Genel.h"
#include "components/MesajKutusu.h"
#include "components/Platform.h"
#include "engine/Rapor.h"
#include "engine/ResimDeposu.h"
#include "engine/RunTimeError.h"

#include <QFileInfo>
#include <QStringList>
#include <QUndoStack>

void eksikResimleriBildir(const Rapor& rapor) {
    QStringList eksik = rapor.EksikResimler();
    if (eksik.isEmpty())
        return;
    constexpr int kEnCok = 10;
    if (eksik.size() > kEnCok) {
        const qsizetype kalan = eksik.size() - kEnCok;
        eksik = eksik.mid(0, kEnCok);
        eksik << QStringLiteral("ve %1 resim daha").arg(kalan);
    }
    Bildir(QStringLiteral("Şu resim sahalarının resmi ne şablonda ne de dosyasında bulunabildi; "
                          "yerlerinde çarpı işaretli bir kutu görünür:\n\n") +
           eksik.join(QLatin1Char('\n')));
}

void resimDosyalariniSor(Rapor& rapor, const QStringList& yollar) {
    QStringList sorulacak;
    for (const QString& yol : yollar)
        if (!rapor.Resimler().okunabilir(yol) && QFileInfo(yol).isFile() &&
            !sorulacak.contains(yol))
            sorulacak << yol;
    if (sorulacak.isEmpty())
        return;
    constexpr int kEnCok = 10;
    QStringList liste = sorulacak.mid(0, kEnCok);
    if (sorulacak.size() > kEnCok)
        liste << QStringLiteral("ve %1 dosya daha").arg(sorulacak.size() - kEnCok);
    if (EvetHayirSor(QStringLiteral("Bu şablon şu resimleri yalnızca dosya yoluyla anıyor; "
                                    "resimler şablonun içinde değil:\r\r") +
                     liste.join(QLatin1Char('\r')) +
                     QStringLiteral("\r\rBu resimler bu bilgisayardaki dosyalardan okunsun mu? "
                                    "Okunursa bir sonraki kayıtta şablonun içine alınır.")) !=
        MesajSonucu::Evet)
        return;
    for (const QString& yol : sorulacak)
        rapor.Resimler().yolaIzinVer(yol);
}

void disaridanGelenResimleriSor(Rapor& rapor) {
    const QStringList yollar = rapor.YoluylaAnilanResimler();
    for (const QString& yol : yollar)
        rapor.Resimler().yoluKisitla(yol);
    resimDosyalariniSor(rapor, yollar);
}

bool YeniBelgeyeYukle(const std::function<void(Rapor&)>& yukle) {
    GenelDurum& g = Genel();
    try {
        auto yeni = std::make_unique<Rapor>();
        yukle(*yeni);
        disaridanGelenResimleriSor(*yeni);
        g.raporuDegistir(std::move(yeni));
        g.AktifRapor->setBaglanti(g.VTBaglanti.ad());
        eksikResimleriBildir(*g.AktifRapor);
        return true;
    } catch (const std::exception&) {
        Bildir(QStringLiteral("Bu geçerli bir rapor dosyası değil."));
        return false;
    }
}

bool DosyadanYukle() {
    const QString yol = Genel().AktifDosya;
    return YeniBelgeyeYukle([&yol](Rapor& r) {
        r.setDosyaAdi(yol);
        r.Yukle(false, false, false);
    });
}

bool DosyayaKaydet(bool soru, const QString& raporAdi) {
    GenelDurum& g = Genel();
    if (g.AktifDosya.isEmpty())
        return false;
    try {
        if (soru && QFileInfo(g.AktifDosya).isFile() &&
            EvetHayirSor(g.AktifDosya + QStringLiteral(" adlı bir dosya zaten var. Üzerine "
                                                       "kaydetmek istiyor musunuz ?")) ==
                MesajSonucu::Hayir)
            return false;
        g.AktifRapor->setDosyaAdi(g.AktifDosya);
        g.AktifRapor->setRaporAdi(raporAdi);
        g.AktifRapor->Kaydet(false, false);
        g.AktifRapor->Gecmis().setClean();
        return true;
    } catch (const std::exception& e) {
        Bildir(hataMetni(e));
        return false;
    }
}
