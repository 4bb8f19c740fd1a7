#include "app/YaziciAyarlari.h"

#include "engine/RunTimeError.h"
#include "engine/Yazdirma.h"

#include <QFileInfo>
#include <QSettings>

namespace YaziciAyarlari {

namespace {
QSettings depo(const QString& dosya) {
    if (!dosya.isEmpty())
        return QSettings(dosya, QSettings::IniFormat);
    return QSettings(QSettings::IniFormat, QSettings::UserScope,
                     QString::fromLatin1(KullaniciDeposu));
}

QString anahtar(const QString& yazici) {
    return QString::fromLatin1(Bolum) + QLatin1Char('/') + yazici;
}
} // namespace

Kalibrasyon oku(const QString& yazici, const QString& dosya) {
    if (!dosya.isEmpty() && !QFileInfo(dosya).isFile())
        hataVer(HataNo::DosyaBulunamadi, dosya);
    const QSettings ayarlar = depo(dosya);
    if (ayarlar.status() != QSettings::NoError)
        hataVer(HataNo::Yazici,
                QStringLiteral("yazıcı ayarları okunamıyor: %1").arg(ayarlar.fileName()));
    const QVariant deger = ayarlar.value(anahtar(yazici));
    // A file given for the run must have the printer: printing it uncorrected would not be
    // what was asked.
    if (!deger.isValid() && !dosya.isEmpty())
        hataVer(HataNo::Yazici,
                QStringLiteral("%1 dosyasında \"%2\" yazıcısının ayarı yok").arg(dosya, yazici));
    if (!deger.isValid())
        return Kalibrasyon();
    const std::optional<Kalibrasyon> k = Kalibrasyon::metinden(deger.toString());
    if (!k)
        hataVer(HataNo::Yazici, QStringLiteral("\"%1\" yazıcısının ayarı okunamıyor (%2): %3")
                                    .arg(yazici, ayarlar.fileName(), deger.toString()));
    return *k;
}

void yaz(const QString& yazici, const Kalibrasyon& k) {
    QSettings ayarlar = depo(QString());
    if (k.bosMu())
        ayarlar.remove(anahtar(yazici));
    else
        ayarlar.setValue(anahtar(yazici), k.metin());
    ayarlar.sync();
    if (ayarlar.status() != QSettings::NoError)
        hataVer(HataNo::DosyaGirisCikis, ayarlar.fileName());
}

QStringList ayarliYazicilar() {
    QSettings ayarlar = depo(QString());
    ayarlar.beginGroup(QString::fromLatin1(Bolum));
    return ayarlar.childKeys();
}

void kullan(const QString& dosya) {
    Yazdirma::setKalibrasyonKaynagi([dosya](const QString& yazici) { return oku(yazici, dosya); });
}

} // namespace YaziciAyarlari
