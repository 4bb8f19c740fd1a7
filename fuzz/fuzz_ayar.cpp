// The configuration record on any bytes: reading, unscrambling, the database type, the
// connection strings of every type and their translation to Qt's drivers.

#include "app/AyarKaydi.h"
#include "app/Baglanti.h"
#include "engine/Cp1254.h"
#include "engine/RunTimeError.h"
#include "fuzz/Hedef.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boy) {
    const QByteArray b = baytlar(veri, boy);
    // The code page keeps every byte.
    DENETLE(Cp1254::encode(Cp1254::decode(b)) == b);
    YapilandirmaKaydi kayit;
    try {
        kayit = YapilandirmaKaydi::oku(b);
    } catch (const RunTimeError&) {
        return 0;
    }
    DENETLE(YapilandirmaKaydi::oku(kayit.bayt()).bayt() == kayit.bayt());
    try {
        kayit.coz();
        veritabaniTipi(kayit);
    } catch (const RunTimeError&) {
        // an empty key or a type that is not a number: start-up reports it
    }
    BaglantiAyarlari ayar;
    ayar.sqlKullanici = QStringLiteral("kullanici");
    ayar.sqlSifre = QStringLiteral("sifre;x=y");
    ayar.accessSifre = QStringLiteral("şifre}");
    for (int tip = 1; tip <= 4; ++tip) {
        const QString metin = baglantiMetni(tip, kayit, ayar);
        baglantiParcalari(metin);
        try {
            qtBaglantisi(metin, 60);
        } catch (const RunTimeError&) {
        }
    }
    return 0;
}
