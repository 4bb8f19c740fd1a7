#include "storage/Belge.h"

#include "app/Genel.h"
#include "components/MesajKutusu.h"

bool DosyadanYukle() {
    GenelDurum& g = Genel();
    try {
        auto yeni = std::make_unique<Rapor>();
        yeni->setDosyaAdi(g.AktifDosya);
        yeni->Yukle(false, false, false);
        g.raporuDegistir(std::move(yeni));
        g.AktifRapor->setBaglanti(g.VTBaglanti.ad());
        return true;
    } catch (const std::exception&) {
        Bildir(QStringLiteral("Bu geçerli bir rapor dosyası değil."));
        return false;
    }
}
