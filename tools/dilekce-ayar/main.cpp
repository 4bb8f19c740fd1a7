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
// --sqlite-olustur is the same for an SQLite record. The register of issued petitions
// is created with it.
//
//   dilekce-ayar --defter-denetle [--bas HASH] [--ayar DOSYA]
//   dilekce-ayar --defter-bas [--ayar DOSYA]
//
// verifies the register's chain in the database of the record the designer uses (or the
// one named): exit status 0 when sound, 2 when broken, 1 when it cannot be read.

#include "app/AyarKaydi.h"
#include "app/Baglanti.h"
#include "app/KisiselAyar.h"
#include "engine/DilekceDefteri.h"
#include "engine/Dosyalar.h"
#include "engine/HazirSablonlar.h"
#include "engine/RunTimeError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <cstdio>
#include <optional>

namespace {
int hata(const QString& metin) {
    std::fprintf(stderr, "dilekce-ayar: %s\n", qPrintable(metin));
    return 1;
}

const char* const Yardim =
    "Kullanım: dilekce-ayar --tip TİP [--klasor YOL --dosya AD | --sunucu AD --katalog AD]\n"
    "                    [--anahtar METİN] [--cikti YOL] [--tablo-olustur]\n"
    "\n"
    "Dilekçe Hazırlama'nın bağlantı ayar dosyasını (winh.stp) yazar: tasarımcının ve\n"
    "dilekce-bas'ın hangi şablon veritabanını kullanacağı.\n"
    "\n"
    "  --tip TİP          Veritabanı türü: 1 SQL Server, 2 Access, 3 SQLite, 4 PostgreSQL.\n"
    "  --klasor YOL       Veritabanı dosyasının klasörü, ayraçla biter (Access, SQLite).\n"
    "  --dosya AD         Veritabanı dosyasının uzantısız adı (.mdb ya da .db eklenir).\n"
    "  --sunucu AD        Sunucu adı (SQL Server, PostgreSQL).\n"
    "  --katalog AD       Veritabanının adı (SQL Server, PostgreSQL).\n"
    "  --anahtar METİN    Kaydı karıştıran anahtar; verilmezse uydurulur.\n"
    "  --cikti YOL        Yazılacak dosya; verilmezse tasarımcının okuduğu yer: \"windir\"\n"
    "                     ortam değişkenindeki klasör, yoksa /etc/dilekce/.\n"
    "  --tablo-olustur    Şablon tablosunu ve hazır dilekçeleri de oluşturur (SQLite\n"
    "                     dosyasıyla birlikte); ayar dosyasındaki ya da ortamdaki girişle\n"
    "                     bağlanır. Tasarımcıların hesabı sonra yalnızca tabloyu okuyup\n"
    "                     yazabilir. --sqlite-olustur aynısıdır.\n"
    "  -h, --help         Bu yardımı gösterir.\n"
    "\n"
    "       dilekce-ayar --defter-denetle [--bas ÖZET] [--ayar DOSYA]\n"
    "\n"
    "Dilekçe Defteri'nin zincirini denetler: her satırın sırası ve zincir değeri. Sağlamsa\n"
    "satır sayısını ve zincirin başını (son satırın zincir değerini) yazar; bu baş not\n"
    "edilirse sonradan --bas ile verilip sondan silinen satırlar da bulunur. Bozuksa ilk\n"
    "bozuk satırı adlandırır.\n"
    "  --ayar DOSYA       Bağlantı ayar dosyası; verilmezse tasarımcının kullandığı.\n"
    "  --bas ÖZET         Daha önce not edilen baş: zincir hâlâ ondan geçmeli.\n"
    "\n"
    "       dilekce-ayar --defter-bas [--ayar DOSYA]\n"
    "\n"
    "Defterin şu anki başını (satır sayısı ve son satırın zincir değeri) not edilmek üzere\n"
    "yazar; denetlemez, yalnızca okur.\n"
    "\n"
    "Çıkış durumu: 0 başarılı (defter sağlam), 1 hata, 2 defter bozuk.\n";

// Verifies the register and says what it found; or, with `yalnizBas`, only prints its head
// (reading, never writing: an auditor's account may only read).
int defteriDenetle(const QString& ayar, const std::optional<QString>& bas, bool yalnizBas) {
    // A head is 64 hexadecimal digits; anything else is a mistake, not a broken register.
    const QString baslangic = bas ? bas->trimmed().toLower() : QString();
    static const QRegularExpression onaltilik(QStringLiteral("^[0-9a-f]{64}$"));
    if (bas && !onaltilik.match(baslangic).hasMatch())
        hataVer(HataNo::GecersizCagri, QStringLiteral("geçersiz --bas: 64 onaltılık rakam "
                                                      "olmalı"));
    // Where the administrator made the register mandatory, it is in the database the
    // administrator named; else in the designer's.
    const BaglantiAyarlari sistem = BaglantiAyarlari::oku();
    // Without the administrator's file the register's place is not known.
    if (ayar.isEmpty() && sistem.okunamiyor)
        hataVer(HataNo::AyarKaydi, sistem.okumaIpucu());
    const QString yol = !ayar.isEmpty()         ? ayar
                        : sistem.defterZorunlu ? sistem.defterKaydi
                                               : kullanilacakAyarDosyasi(kisiselAyarKlasoru());
    const YapilandirmaKaydi kayit = ayarKaydiniOku(yol);
    // Opened as it is, without the designer's start-up checks of the template table: an
    // auditor's account may only read, and nothing is created in the audited database.
    const int tip = veritabaniTipi(kayit);
    const BaglantiAyarlari girisler = BaglantiAyarlari::oku();
    if (const QString eksik = girisler.eksikGiris(tip); !eksik.isEmpty())
        hataVer(HataNo::GirisAyari, eksik);
    const QString metin = baglantiMetni(tip, kayit, girisler);
    if (metin.isEmpty())
        hataVer(HataNo::AyarKaydi, yol + QStringLiteral(": kayıtta bir şablon veritabanı yok"));
    VeritabaniBaglantisi baglanti(QStringLiteral("defter"));
    acVeIpucuVer(baglanti, metin, girisler);
    if (!DilekceDefteri::tablolarVar(baglanti.db()))
        hataVer(HataNo::Veritabani, QStringLiteral("Dilekçe Defteri tabloları yok"));
    if (yalnizBas) {
        std::printf("Defter başı: %s\n",
                    qPrintable(DilekceDefteri::basMetni(DilekceDefteri::bas(baglanti.db()))));
        return 0;
    }
    const DilekceDefteri::Denetim d = DilekceDefteri::denetle(baglanti.db(), baslangic);
    if (!d.saglam) {
        if (d.bozukSira > 0)
            std::printf("Defter bozuk: %lld. satır: %s\n", static_cast<long long>(d.bozukSira),
                        qPrintable(d.neden));
        else
            std::printf("Defter bozuk: %s\n", qPrintable(d.neden));
        return 2;
    }
    std::printf("Defter sağlam: %lld satır. Baş: %s\n", static_cast<long long>(d.sayi),
                qPrintable(d.bas.isEmpty() ? QStringLiteral("(boş)") : d.bas));
    if (!d.kimlik.isEmpty())
        std::printf("Defter kimliği: %s\n", qPrintable(d.kimlik));
    for (const QString& uyari : d.uyarilar)
        std::printf("Uyarı: %s\n", qPrintable(uyari));
    // Only told: settling them is for a run on their machine, and an auditor may only read.
    for (const DilekceDefteri::Askida& a : d.askidakiler)
        std::printf("Onay bekliyor: %s\n", qPrintable(DilekceDefteri::askidaMetni(a)));
    return 0;
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    const QCommandLineOption yardim(
        {QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("yardim")}, QString());
    const QCommandLineOption anahtar(QStringLiteral("anahtar"), QString(), QStringLiteral("metin"));
    const QCommandLineOption tip(QStringLiteral("tip"), QString(), QStringLiteral("sayı"));
    const QCommandLineOption sunucu(QStringLiteral("sunucu"), QString(), QStringLiteral("ad"));
    const QCommandLineOption katalog(QStringLiteral("katalog"), QString(), QStringLiteral("ad"));
    const QCommandLineOption klasor(QStringLiteral("klasor"), QString(), QStringLiteral("yol"));
    const QCommandLineOption dosya(QStringLiteral("dosya"), QString(), QStringLiteral("ad"));
    const QCommandLineOption cikti(QStringLiteral("cikti"), QString(), QStringLiteral("yol"));
    const QCommandLineOption olustur(
        QStringList{QStringLiteral("tablo-olustur"), QStringLiteral("sqlite-olustur")}, QString());
    const QCommandLineOption defter(QStringLiteral("defter-denetle"), QString());
    const QCommandLineOption defterBas(QStringLiteral("defter-bas"), QString());
    const QCommandLineOption bas(QStringLiteral("bas"), QString(), QStringLiteral("özet"));
    const QCommandLineOption ayar(QStringLiteral("ayar"), QString(), QStringLiteral("dosya"));
    p.addOptions(
        {yardim, anahtar, tip, sunucu, katalog, klasor, dosya, cikti, olustur, defter, defterBas,
         bas, ayar});
    if (!p.parse(app.arguments())) {
        if (!p.unknownOptionNames().isEmpty())
            return hata(QStringLiteral("bilinmeyen seçenek: %1 (yardım için: dilekce-ayar --help)")
                            .arg(p.unknownOptionNames().first()));
        // Only a value can be missing: the last argument is an option that takes one.
        return hata(QStringLiteral("%1 seçeneğinin değeri eksik (yardım için: dilekce-ayar "
                                   "--help)")
                        .arg(app.arguments().last()));
    }
    if (p.isSet(yardim)) {
        std::fputs(Yardim, stdout);
        return 0;
    }
    if (!p.positionalArguments().isEmpty())
        return hata(
            QStringLiteral("fazladan bağımsız değişken: %1").arg(p.positionalArguments().first()));

    if (p.isSet(defter) || p.isSet(defterBas)) {
        if (p.isSet(defterBas) && p.isSet(bas))
            return hata(QStringLiteral("--bas yalnızca --defter-denetle ile kullanılır"));
        try {
            return defteriDenetle(p.value(ayar),
                                  p.isSet(bas) ? std::optional<QString>(p.value(bas))
                                               : std::nullopt,
                                  !p.isSet(defter));
        } catch (const RunTimeError& e) {
            return hata(e.description());
        }
    }
    if (p.isSet(bas) || p.isSet(ayar))
        return hata(QStringLiteral("--bas ve --ayar yalnızca --defter-denetle ile kullanılır"));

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
        Dosyalar::klasorOlustur(QFileInfo(yol).absolutePath());
        ayarKaydiniYaz(yol, kayit);
        if (p.isSet(olustur))
            sablonTablosunuOlustur(kayit);
    } catch (const RunTimeError& e) {
        return hata(e.description());
    }
    return 0;
}
