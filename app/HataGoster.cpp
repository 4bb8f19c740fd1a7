#include "app/HataGoster.h"

#include "components/Platform.h"
#include "engine/RunTimeError.h"

QString hataRaporuMetni(const QString& yer, int numara, const QString& aciklama) {
    return QStringLiteral("Hatanın oluştuğu yer : ") + yer + QLatin1Char('\r') +
           QStringLiteral("Hata : ") + QString::number(numara) + QStringLiteral(" -> ") + aciklama;
}

void HataGoster(const QString& yer, int numara, const QString& aciklama) {
    platform().plainMessage(hataRaporuMetni(yer, numara, aciklama));
}

void HataGoster(const QString& yer, const std::exception& hata) {
    HataGoster(yer, hataNumarasi(hata), hataMetni(hata));
}
