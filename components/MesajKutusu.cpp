#include "components/MesajKutusu.h"

#include "components/Platform.h"
#include "engine/RunTimeError.h"

MesajKutusu& MesajKutusu::Paylasilan() {
    static MesajKutusu kutu;
    return kutu;
}

void MesajKutusu::Goster(const QVariant&, int, const QString& Mesaj, int Tip, int, int, int, int,
                         int, int, int, int, int& Sonuc) {
    if (Tip != MesajTipi::Bilgi && Tip != MesajTipi::EvetHayir && Tip != MesajTipi::EvetHayirIptal)
        hataVer(HataNo::GecersizCagri, QStringLiteral("mesaj kutusu biçimi %1").arg(Tip));
    Sonuc = platform().messageBox(Tip, Mesaj);
}

void Bildir(const QString& mesaj) {
    int sonuc = 0;
    MesajKutusu::Paylasilan().Goster(QVariant(), 0, mesaj, 1, 0, 1, 1, 1, 2, 6, 0, 0, sonuc);
}

int EvetHayirSor(const QString& mesaj) {
    int sonuc = 0;
    MesajKutusu::Paylasilan().Goster(QVariant(), 0, mesaj, 2, 0, 3, 3, 3, 4, 6, 0, 0, sonuc);
    return sonuc;
}

int EvetHayirIptalSor(const QString& mesaj) {
    int sonuc = 0;
    MesajKutusu::Paylasilan().Goster(QVariant(), 0, mesaj, 3, 0, 3, 3, 3, 4, 2, 0, 0, sonuc);
    return sonuc;
}
