// dilekce-ayar: writes the designer's configuration record (winh.stp) from options.
//
//   dilekce-ayar --tip 3 --klasor /var/lib/dilekce/ --dosya sablonlar [--anahtar K]
//                [--sunucu S] [--katalog C] [--cikti YOL] [--tablo-olustur]
//
// Types: 1 SQL Server (sunucu, katalog), 2 Access (klasor + dosya + ".mdb"),
// 3 SQLite (klasor + dosya + ".db"), 4 PostgreSQL (sunucu, katalog).
// Without --cikti the record goes where the designer reads it ("windir", else /etc/dilekce).
// --tablo-olustur then connects as the designer would (with the login of the settings file
// or the environment) and creates the template table with the ready-made templates where
// they are missing: an SQLite file is created as well. It is the administrator's step
// that lets designers work with an account that may only read and write the table.
// --sqlite-olustur is the same for an SQLite record.

#include "app/AyarKaydi.h"
#include "app/Baglanti.h"
#include "app/KisiselAyar.h"
#include "engine/RunTimeError.h"
#include "engine/HazirSablonlar.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <QSqlDatabase>
#include <cstdio>

namespace {
int hata(const QString& metin) {
    std::fprintf(stderr, "dilekce-ayar: %s\n", qPrintable(metin));
    return 1;
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Dilekçe Hazırlama bağlantı ayar dosyasını yazar."));
    p.addHelpOption();
    const QCommandLineOption anahtar(QStringLiteral("anahtar"),
                                     QStringLiteral("Çözme anahtarı (boşsa uydurulur)."),
                                     QStringLiteral("metin"));
    const QCommandLineOption tip(
        QStringLiteral("tip"),
        QStringLiteral("Veritabanı türü: 1 SQL Server, 2 Access, 3 SQLite, 4 PostgreSQL."),
        QStringLiteral("sayı"));
    const QCommandLineOption sunucu(QStringLiteral("sunucu"), QStringLiteral("Sunucu adı."),
                                    QStringLiteral("ad"));
    const QCommandLineOption katalog(QStringLiteral("katalog"), QStringLiteral("Veritabanı adı."),
                                     QStringLiteral("ad"));
    const QCommandLineOption klasor(
        QStringLiteral("klasor"), QStringLiteral("Veritabanı dosyasının klasörü (ayraçla biter)."),
        QStringLiteral("yol"));
    const QCommandLineOption dosya(QStringLiteral("dosya"),
                                   QStringLiteral("Veritabanı dosyasının uzantısız adı."),
                                   QStringLiteral("ad"));
    const QCommandLineOption cikti(QStringLiteral("cikti"), QStringLiteral("Yazılacak dosya."),
                                   QStringLiteral("yol"));
    const QCommandLineOption olustur(
        QStringList{QStringLiteral("tablo-olustur"), QStringLiteral("sqlite-olustur")},
        QStringLiteral("Şablon tablosunu ve hazır dilekçeleri de oluştur (SQLite dosyasıyla "
                       "birlikte); ayar dosyasındaki ya da ortamdaki girişle bağlanır."));
    p.addOptions({anahtar, tip, sunucu, katalog, klasor, dosya, cikti, olustur});
    p.process(app);

    const QString tipMetni = p.value(tip).trimmed();
    if (tipMetni.size() != 1 || !tipMetni.at(0).isDigit())
        return hata(QStringLiteral("--tip tek haneli bir sayı olmalı"));

    using K = YapilandirmaKaydi;
    try {
        const K kayit = karisikKayitOlustur(p.value(anahtar), {{K::VTTipi, tipMetni},
                                                               {K::VTDosyasi, p.value(dosya)},
                                                               {K::VTKlasoru, p.value(klasor)},
                                                               {K::Sunucu, p.value(sunucu)},
                                                               {K::Katalog, p.value(katalog)}});
        const QString yol = p.isSet(cikti) ? p.value(cikti) : ayarDosyasiYolu();
        QDir().mkpath(QFileInfo(yol).absolutePath());
        QSaveFile f(yol);
        if (!f.open(QIODevice::WriteOnly) || f.write(kayit.bayt()) != K::Boyut || !f.commit())
            return hata(QStringLiteral("%1 yazılamadı: %2").arg(yol, f.errorString()));
        if (p.isSet(olustur))
            sablonTablosunuOlustur(kayit);
    } catch (const RunTimeError& e) {
        return hata(e.description());
    }
    return 0;
}
