#include "app/AyarKaydi.h"

#include "app/Baglanti.h"
#include "engine/Cp1254.h"
#include "engine/DilekceDefteri.h"
#include "engine/Dosyalar.h"
#include "engine/Numeric.h"
#include "engine/RunTimeError.h"
#include "engine/SablonDeposu.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int kKonum[] = {0, 255, 256, 511, 766, 767, 768, 1023, 1278, 1533, 1788};
constexpr int kGenislik[] = {255, 1, 255, 255, 1, 1, 255, 255, 255, 255, 10};
} // namespace

YapilandirmaKaydi::YapilandirmaKaydi() {
    for (int a = 0; a < AlanSayisi; ++a)
        alanlar_[a] = QByteArray(kGenislik[a], ' ');
}

int YapilandirmaKaydi::konum(Alan a) {
    return kKonum[a];
}
int YapilandirmaKaydi::genislik(Alan a) {
    return kGenislik[a];
}

void YapilandirmaKaydi::setAlan(Alan a, const QByteArray& deger) {
    QByteArray b = deger.left(kGenislik[a]);
    b.append(kGenislik[a] - b.size(), ' ');
    alanlar_[a] = b;
}

QString YapilandirmaKaydi::metin(Alan a) const {
    return Cp1254::decode(bosluklariAt(alanlar_[a]));
}

YapilandirmaKaydi YapilandirmaKaydi::oku(const QByteArray& veri) {
    if (veri.size() < Boyut)
        hataVer(HataNo::AyarKaydi,
                QStringLiteral("kayıt eksik (%1 bayt, %2 olmalı)").arg(veri.size()).arg(Boyut));
    YapilandirmaKaydi k;
    for (int a = 0; a < AlanSayisi; ++a)
        k.alanlar_[a] = veri.mid(kKonum[a], kGenislik[a]);
    return k;
}

QByteArray YapilandirmaKaydi::bayt() const {
    QByteArray b;
    b.reserve(Boyut);
    for (const QByteArray& a : alanlar_)
        b += a;
    return b;
}

void YapilandirmaKaydi::coz() {
    static const Alan sira[] = {Yedek2,    Yedek3, Yedek4,  VTTipi, VTKlasoru,
                                VTDosyasi, Sunucu, Katalog, Yedek5};
    for (Alan a : sira) {
        QByteArray anahtar = alanlar_[Anahtar];
        QByteArray deger = alanlar_[a];
        const QByteArray acik = CozBayt(deger, anahtar);
        setAlan(Anahtar, anahtar);
        setAlan(a, acik);
    }
}

QByteArray bosluklariAt(const QByteArray& b) {
    qsizetype bas = 0, son = b.size();
    while (bas < son && b.at(bas) == ' ')
        ++bas;
    while (son > bas && b.at(son - 1) == ' ')
        --son;
    return b.mid(bas, son - bas);
}

QByteArray CozBayt(QByteArray& metin, QByteArray& anahtar) {
    metin = bosluklariAt(metin);
    anahtar = bosluklariAt(anahtar);
    if (!metin.isEmpty() && anahtar.isEmpty())
        hataVer(HataNo::SifiraBolme, QStringLiteral("çözme anahtarı boş"));
    QByteArray sonuc(metin.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < metin.size(); ++i)
        sonuc[i] = static_cast<char>(metin.at(i) ^ anahtar.at(i % anahtar.size()));
    return sonuc;
}

QString Coz(QString& metin, QString& anahtar) {
    QByteArray m = Cp1254::encode(metin);
    QByteArray a = Cp1254::encode(anahtar);
    const QByteArray sonuc = CozBayt(m, a);
    metin = Cp1254::decode(m);
    anahtar = Cp1254::decode(a);
    return Cp1254::decode(sonuc);
}

namespace {
QString& sistemDosyasiYolu() {
    static QString yol = QStringLiteral("/etc/xdg/ulvDinamikRapor_VAV/baglanti.ini");
    return yol;
}
} // namespace

QString BaglantiAyarlari::sistemDosyasi() {
    return sistemDosyasiYolu();
}

void BaglantiAyarlari::sistemDosyasiniTestIcinDegistir(const QString& yol) {
    sistemDosyasiYolu() = yol;
}

BaglantiAyarlari BaglantiAyarlari::oku() {
    QSettings sistem(sistemDosyasi(), QSettings::IniFormat);
    BaglantiAyarlari a;
    a.dosya = sistem.fileName();
    a.okunamiyor = QFileInfo::exists(a.dosya) &&
                   ::access(QFile::encodeName(a.dosya).constData(), R_OK) != 0;
    auto deger = [&sistem](const char* ortam, const QString& anahtar, QString* hedef) {
        if (qEnvironmentVariableIsSet(ortam)) {
            *hedef = qEnvironmentVariable(ortam);
            return true;
        }
        *hedef = sistem.value(anahtar).toString();
        return sistem.contains(anahtar);
    };
    a.sqlKullaniciVar =
        deger("DILEKCE_SQL_KULLANICI", QStringLiteral("SQLServer/Kullanici"), &a.sqlKullanici);
    a.sqlSifreVar = deger("DILEKCE_SQL_SIFRE", QStringLiteral("SQLServer/Sifre"), &a.sqlSifre);
    a.accessSifreVar =
        deger("DILEKCE_ACCESS_SIFRE", QStringLiteral("Access/Sifre"), &a.accessSifre);
    // Only the administrator's file says this: the environment cannot lift it, and a user
    // who may not read the file cannot tell that it does not: the register stays mandatory.
    a.defterZorunlu =
        a.okunamiyor || sistem.value(QStringLiteral("Defter/Zorunlu"), false).toBool();
    a.defterKaydi =
        sistem.value(QStringLiteral("Defter/Kayit"), QStringLiteral("/etc/dilekce/winh.stp"))
            .toString();
    return a;
}

QString BaglantiAyarlari::eksikGiris(int tip) const {
    struct Ayar {
        bool var;
        const char* ne;
        const char* anahtar;
        const char* ortam;
    };
    QList<Ayar> gereken;
    if (tip == 1)
        gereken = {{sqlKullaniciVar, "SQL Server kullanıcı adı", "[SQLServer] Kullanici",
                    "DILEKCE_SQL_KULLANICI"},
                   {sqlSifreVar, "SQL Server şifresi", "[SQLServer] Sifre", "DILEKCE_SQL_SIFRE"}};
    else if (tip == 2)
        gereken = {{accessSifreVar, "Access veritabanı şifresi", "[Access] Sifre",
                    "DILEKCE_ACCESS_SIFRE"}};

    for (const Ayar& a : gereken) {
        if (!a.var && okunamiyor)
            return QStringLiteral("%1 ayarı okunamadı: %2 Ya da ayar %3 ortam değişkeninde "
                                  "verilmelidir.")
                .arg(QString::fromUtf8(a.ne), okumaIpucu(), QString::fromUtf8(a.ortam));
        if (!a.var)
            return QStringLiteral("%1 ayarı bulunamadı. %2 dosyasında %3 olarak ya da %4 ortam "
                                  "değişkeninde verilmelidir.")
                .arg(QString::fromUtf8(a.ne), dosya, QString::fromUtf8(a.anahtar),
                     QString::fromUtf8(a.ortam));
    }
    return QString();
}

QString BaglantiAyarlari::okumaIpucu() const {
    if (!okunamiyor)
        return QString();
    return QStringLiteral("%1 dosyasını okuma izniniz yok. Bu dosyayı yalnızca root ve \"%2\" "
                          "grubunun üyeleri okuyabilir; yöneticiniz sizi bu gruba eklemeli "
                          "(adduser KULLANICI %2, ardından oturumu kapatıp açın).")
        .arg(dosya, QString::fromLatin1(Grup));
}

int veritabaniTipi(const YapilandirmaKaydi& kayit) {
    const QString tip = kayit.metin(YapilandirmaKaydi::VTTipi);
    double d = 0;
    if (!parseDecimal(tip, &d))
        hataVer(HataNo::TurUyusmazligi,
                QStringLiteral("bağlantı ayar dosyasındaki veritabanı türü geçersiz (\"%1\")")
                    .arg(tip));
    return roundedInt16(d);
}

QString baglantiMetni(int tip, const YapilandirmaKaydi& k, const BaglantiAyarlari& ayar) {
    using K = YapilandirmaKaydi;
    const QString sunucuGirisi = QStringLiteral("Data Source=") + k.metin(K::Sunucu) +
                                 QStringLiteral(";User Id=") + ayar.sqlKullanici +
                                 QStringLiteral(";Password=") + ayar.sqlSifre +
                                 QStringLiteral(";Initial Catalog=") + k.metin(K::Katalog);
    const QString dosyaYolu = k.metin(K::VTKlasoru) + k.metin(K::VTDosyasi);
    switch (tip) {
    case 1:
        return QStringLiteral("Provider=SQLNCLI10;") + sunucuGirisi;
    case 2:
        return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + dosyaYolu +
               QStringLiteral(".mdb;Jet OLEDB:Database Password=") + ayar.accessSifre +
               QStringLiteral(";Jet OLEDB:Engine Type=4;");
    case 3:
        return QStringLiteral("Provider=SQLite;Data Source=") + dosyaYolu + QStringLiteral(".db");
    case 4:
        return QStringLiteral("Provider=PostgreSQL;") + sunucuGirisi;
    default:
        return QString();
    }
}

QString ayarDosyasiYolu() {
    QString klasor = qEnvironmentVariable("windir");
    if (klasor.isEmpty())
        klasor = QStringLiteral("/etc/dilekce/");
    if (!klasor.endsWith(QLatin1Char('\\')) && !klasor.endsWith(QLatin1Char('/')))
        klasor += QLatin1Char('/');
    return klasor + QStringLiteral("winh.stp");
}

YapilandirmaKaydi ayarKaydiniOku(const QString& yol) {
    std::unique_ptr<QFile> dosya;
    try {
        dosya = Dosyalar::duzDosyaAc(yol);
    } catch (const RunTimeError& e) {
        // The text after the path: the reason, as before.
        const QString neden = e.description().section(QStringLiteral(": "), -1);
        hataVer(HataNo::AyarKaydi, neden);
    }
    YapilandirmaKaydi kayit = YapilandirmaKaydi::oku(dosya->read(YapilandirmaKaydi::Boyut));
    if (bosluklariAt(kayit.alan(YapilandirmaKaydi::Anahtar)).isEmpty())
        hataVer(HataNo::AyarKaydi, QStringLiteral("kayıttaki çözme anahtarı boş"));
    kayit.coz();
    return kayit;
}

void acVeIpucuVer(VeritabaniBaglantisi& baglanti, const QString& metin,
                  const BaglantiAyarlari& ayar) {
    try {
        baglanti.Open(metin, QString(), QString(), -1);
    } catch (const RunTimeError& e) {
        const QString ipucu = ayar.okumaIpucu();
        if (ipucu.isEmpty())
            throw;
        throw RunTimeError(e.number(), e.description() + QLatin1Char('\n') + ipucu);
    }
}

bool veritabaninaBaglan(VeritabaniBaglantisi& baglanti, const YapilandirmaKaydi& kayit) {
    const int tip = veritabaniTipi(kayit);
    const BaglantiAyarlari ayar = BaglantiAyarlari::oku();
    // An empty login is not tried: the user is told which setting is missing, and where.
    if (const QString eksik = ayar.eksikGiris(tip); !eksik.isEmpty())
        hataVer(HataNo::GirisAyari, eksik);
    const QString metin = baglantiMetni(tip, kayit, ayar);
    if (metin.isEmpty())
        return false;
    acVeIpucuVer(baglanti, metin, ayar);
    SablonDeposu::tabloyuDenetle(baglanti.db());
    // The register is needed only when petitions are issued, which then tells the user
    // what is missing: a register that cannot be created here does not stop the designer.
    try {
        DilekceDefteri::tablolariHazirla(baglanti.db());
    } catch (const RunTimeError&) {
    }
    return true;
}

namespace {
bool karisikUygun(const QByteArray& acik, const QByteArray& anahtar) {
    if (acik.isEmpty())
        return true;
    const auto karisik = [&](qsizetype i) { return acik.at(i) ^ anahtar.at(i % anahtar.size()); };
    return karisik(0) != ' ' && karisik(acik.size() - 1) != ' ';
}

QByteArray rastgeleAnahtar(quint32 tohum) {
    static const char harfler[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QByteArray a;
    for (int i = 0; i < 24; ++i) {
        tohum = tohum * 1664525u + 1013904223u;
        a += harfler[(tohum >> 8) % (sizeof(harfler) - 1)];
    }
    return a;
}
} // namespace

YapilandirmaKaydi
karisikKayitOlustur(QString anahtar,
                    const QList<QPair<YapilandirmaKaydi::Alan, QString>>& degerler) {
    using K = YapilandirmaKaydi;
    QList<QPair<K::Alan, QByteArray>> acik;
    for (const auto& [alan, deger] : degerler) {
        bool ok = false;
        const QByteArray b = Cp1254::encode(deger.trimmed(), &ok);
        if (!ok)
            hataVer(HataNo::AyarKaydi,
                    QStringLiteral("\"%1\" Türkçe kod sayfasında yazılamıyor").arg(deger));
        if (b.size() > K::genislik(alan))
            hataVer(HataNo::AyarKaydi,
                    QStringLiteral("\"%1\" alanına sığmıyor (en çok %2 karakter)")
                        .arg(deger)
                        .arg(K::genislik(alan)));
        acik << qMakePair(alan, b);
    }
    bool anahtarOk = false;
    QByteArray a = Cp1254::encode(anahtar.trimmed(), &anahtarOk);
    if (!anahtarOk || a.size() > K::genislik(K::Anahtar))
        hataVer(HataNo::AyarKaydi, QStringLiteral("anahtar geçersiz"));
    const bool uydur = a.isEmpty();
    for (quint32 deneme = 1; deneme <= 1000; ++deneme) {
        if (uydur)
            a = rastgeleAnahtar(deneme * 2654435761u);
        bool hepsi = true;
        for (const auto& [alan, b] : acik)
            hepsi = hepsi && karisikUygun(b, a);
        if (hepsi) {
            K kayit;
            kayit.setAlan(K::Anahtar, a);
            for (auto [alan, b] : acik) {
                QByteArray anahtarKopya = a;
                kayit.setAlan(alan, CozBayt(b, anahtarKopya));
            }
            return kayit;
        }
        if (!uydur)
            break;
    }
    hataVer(HataNo::AyarKaydi,
            QStringLiteral("bu anahtarla bir değerin karıştırılmış hali boşlukla başlıyor ya da "
                           "bitiyor; başka bir anahtar seçin"));
}

void ayarKaydiniYaz(const QString& yol, const YapilandirmaKaydi& kayit) {
    // The administrator's copy for every user of the machine holds no password: readable by
    // all; any other only by its owner.
    const bool sistemKaydi =
        QFileInfo(yol).absolutePath() == QFileInfo(QStringLiteral("/etc/dilekce/winh.stp")).absolutePath();
    QSaveFile f(yol);
    const bool tamam = f.open(QIODevice::WriteOnly) &&
                       ::fchmod(f.handle(), sistemKaydi ? 0644 : 0600) == 0 &&
                       f.write(kayit.bayt()) == YapilandirmaKaydi::Boyut && f.commit();
    if (!tamam)
        hataVer(HataNo::DosyaGirisCikis, yol + QStringLiteral(": ") + Dosyalar::hataMetni(f));
}
