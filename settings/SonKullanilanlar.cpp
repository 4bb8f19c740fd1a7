#include "settings/SonKullanilanlar.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString kBolum = QStringLiteral("SonKullanilanlar");
const QString kDosyaOneki = QStringLiteral("dosya:");
const QString kVtOneki = QStringLiteral("vt:");

QSettings ayarlar() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope,
                     QStringLiteral("ulvDinamikRapor_VAV"));
}

void yaz(const QList<SonKullanilan>& liste) {
    QSettings s = ayarlar();
    s.remove(kBolum);
    s.beginGroup(kBolum);
    for (int i = 0; i < liste.size(); ++i)
        s.setValue(QString::number(i + 1), liste[i].kayitMetni());
    s.endGroup();
    s.sync();
}
} // namespace

bool SonKullanilan::ayniMi(const SonKullanilan& o) const {
    if (veritabanindaMi() != o.veritabanindaMi())
        return false;
    return veritabanindaMi() ? kod == o.kod : QDir::cleanPath(dosya) == QDir::cleanPath(o.dosya);
}

QString SonKullanilan::menuMetni() const {
    if (veritabanindaMi())
        return QStringLiteral("Veritabanı: %1 - %2").arg(kod).arg(ad);
    return QDir::toNativeSeparators(dosya);
}

QString SonKullanilan::kayitMetni() const {
    if (veritabanindaMi())
        return kVtOneki + QString::number(kod) + QLatin1Char(':') + ad;
    return kDosyaOneki + dosya;
}

std::optional<SonKullanilan> SonKullanilan::kayittan(const QString& metin) {
    SonKullanilan o;
    if (metin.startsWith(kDosyaOneki)) {
        o.dosya = metin.mid(kDosyaOneki.size());
        if (o.dosya.isEmpty() || !QDir::isAbsolutePath(o.dosya))
            return std::nullopt;
        return o;
    }
    if (metin.startsWith(kVtOneki)) {
        const QString geri = metin.mid(kVtOneki.size());
        const qsizetype ayrac = geri.indexOf(QLatin1Char(':'));
        bool sayi = false;
        o.kod = geri.left(ayrac).toInt(&sayi);
        if (ayrac < 0 || !sayi || o.kod < 1)
            return std::nullopt;
        o.ad = geri.mid(ayrac + 1);
        return o;
    }
    return std::nullopt;
}

namespace SonKullanilanlar {

QList<SonKullanilan> oku() {
    QSettings s = ayarlar();
    s.beginGroup(kBolum);
    QList<SonKullanilan> liste;
    for (int i = 1; i <= EnFazla; ++i) {
        const auto o = SonKullanilan::kayittan(s.value(QString::number(i)).toString());
        if (!o)
            continue;
        const bool tekrar = std::any_of(liste.cbegin(), liste.cend(),
                                        [&](const SonKullanilan& v) { return v.ayniMi(*o); });
        if (!tekrar)
            liste.append(*o);
    }
    return liste;
}

void ekle(const SonKullanilan& oge) {
    SonKullanilan yeni = oge;
    if (!yeni.veritabanindaMi())
        yeni.dosya = QFileInfo(yeni.dosya).absoluteFilePath();
    QList<SonKullanilan> liste = oku();
    liste.removeIf([&](const SonKullanilan& v) { return v.ayniMi(yeni); });
    liste.prepend(yeni);
    while (liste.size() > EnFazla)
        liste.removeLast();
    yaz(liste);
}

void cikar(const SonKullanilan& oge) {
    QList<SonKullanilan> liste = oku();
    liste.removeIf([&](const SonKullanilan& v) { return v.ayniMi(oge); });
    yaz(liste);
}

void temizle() {
    yaz({});
}

} // namespace SonKullanilanlar
