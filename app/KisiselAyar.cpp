#include "app/KisiselAyar.h"

#include "app/AyarKaydi.h"
#include "app/Baglanti.h"
#include "app/XdgKlasoru.h"
#include "engine/DilekceDefteri.h"
#include "engine/Dosyalar.h"
#include "engine/HazirSablonlar.h"
#include "engine/RunTimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kSistemKaydi = QStringLiteral("/etc/dilekce/winh.stp");
const QString kKayitAdi = QStringLiteral("winh.stp");
} // namespace

QString kisiselAyarKlasoru() {
    return xdgKlasoru("XDG_DATA_HOME", QStringLiteral(".local/share")) +
           QStringLiteral("/dilekce/");
}

bool kisiselAyarKullanilir() {
    return qEnvironmentVariable("windir").isEmpty() && !QFileInfo(kSistemKaydi).isFile();
}

QString kullanilacakAyarDosyasi(const QString& kisiselKlasor) {
    return kisiselAyarKullanilir() ? QDir(kisiselKlasor).filePath(kKayitAdi) : ayarDosyasiYolu();
}

void sablonTablosunuOlustur(const YapilandirmaKaydi& kayit) {
    YapilandirmaKaydi k = kayit;
    k.coz();
    const int tip = veritabaniTipi(k);
    if (tip != 3 && tip != 4)
        hataVer(HataNo::Baglanti,
                QStringLiteral("tablo yalnızca SQLite (3) ve PostgreSQL (4) için oluşturulur"));
    if (tip == 3) {
        // The database file is made here; the designer refuses to start on a missing one.
        const QString yol = k.metin(YapilandirmaKaydi::VTKlasoru) +
                            k.metin(YapilandirmaKaydi::VTDosyasi) + QStringLiteral(".db");
        Dosyalar::klasorOlustur(QFileInfo(yol).absolutePath());
        QFile dosya(yol);
        if (!dosya.exists() && !dosya.open(QIODevice::WriteOnly))
            hataVer(HataNo::DosyaGirisCikis,
                    yol + QStringLiteral(": ") + Dosyalar::hataMetni(dosya));
    }
    VeritabaniBaglantisi baglanti(QStringLiteral("olustur"));
    baglanti.Open(baglantiMetni(tip, k, BaglantiAyarlari::oku()), QString(), QString(), -1);
    hazirSablonlariEkle(baglanti.db());
    DilekceDefteri::tablolariOlustur(baglanti.db());
    DilekceDefteri::yalnizEklenirYap(baglanti.db());
}

QString kisiselAyariKur(const QString& klasor) {
    const QString kayitYolu = QDir(klasor).filePath(kKayitAdi);
    if (QFileInfo(kayitYolu).isFile())
        return kayitYolu;
    Dosyalar::klasorOlustur(klasor);
    using K = YapilandirmaKaydi;
    QString vtKlasoru = QDir::cleanPath(QFileInfo(klasor).absoluteFilePath());
    vtKlasoru += QLatin1Char('/');
    const K kayit = karisikKayitOlustur(QString(), {{K::VTTipi, QStringLiteral("3")},
                                                    {K::VTDosyasi, QStringLiteral("sablonlar")},
                                                    {K::VTKlasoru, vtKlasoru}});
    // The database first: a record appears only beside a usable database.
    sablonTablosunuOlustur(kayit);
    ayarKaydiniYaz(kayitYolu, kayit);
    return kayitYolu;
}
