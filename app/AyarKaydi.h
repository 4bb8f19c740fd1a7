#pragma once

#include <QByteArray>
#include <QString>
#include <array>

class VeritabaniBaglantisi;

// The configuration record "winh.stp": eleven fixed-width fields of single-byte Turkish
// ANSI text, 1798 bytes in all. Every field but the key is scrambled with Coz.
class YapilandirmaKaydi {
public:
    enum Alan {
        Anahtar,
        Yedek1,
        Yedek2,
        Yedek3,
        Yedek4,
        VTTipi,
        VTDosyasi,
        VTKlasoru,
        Sunucu,
        Katalog,
        Yedek5,
        AlanSayisi
    };
    static constexpr int Boyut = 1798;

    YapilandirmaKaydi();

    static int konum(Alan a);
    static int genislik(Alan a);

    // The raw bytes of one field, padded with spaces to its width.
    const QByteArray& alan(Alan a) const { return alanlar_[a]; }
    // Stores a value padded with spaces (or cut) to the field's width.
    void setAlan(Alan a, const QByteArray& deger);
    // A field's text without spaces at either end, decoded from the code page.
    QString metin(Alan a) const;

    // Reads the record from the first 1798 bytes; a shorter input is an error.
    static YapilandirmaKaydi oku(const QByteArray& veri);
    QByteArray bayt() const;

    // Unscrambles fields 3, 4, 5, 6, 8, 7, 9, 10 and 11 in that order with the trimmed key.
    void coz();

private:
    std::array<QByteArray, AlanSayisi> alanlar_;
};

// The scrambling function, its own inverse. Both arguments are trimmed of spaces at both
// ends in place; the key is repeated over the text from its first character and each
// character code (in the code page) is XORed with the key's. An empty key with a
// non-empty text raises the division-by-zero error.
QString Coz(QString& metin, QString& anahtar);
QByteArray CozBayt(QByteArray& metin, QByteArray& anahtar);
// Removes spaces (only spaces) at both ends.
QByteArray bosluklariAt(const QByteArray& b);

// The three connection settings. Administrators set them in the system settings file
// (section "SQLServer": "Kullanici", "Sifre"; section "Access": "Sifre") or in the
// environment (DILEKCE_SQL_KULLANICI, DILEKCE_SQL_SIFRE, DILEKCE_ACCESS_SIFRE), which wins.
struct BaglantiAyarlari {
    QString sqlKullanici;
    QString sqlSifre;
    QString accessSifre;
    // Whether each was given at all (an empty value may be meant); the file looked in.
    bool sqlKullaniciVar = true, sqlSifreVar = true, accessSifreVar = true;
    QString dosya;
    // The file is there but this user may not read it (it is installed 0640 for root and
    // the group below): its logins are missing unless the environment gives them.
    bool okunamiyor = false;
    static constexpr const char* Grup = "dilekce";
    // Section "Defter", "Zorunlu": every petition must go into the register; the batch
    // printer's --defter-yok is then refused. "Kayit" names the connection record of the
    // database that then holds the register (by default /etc/dilekce/winh.stp): a user's
    // own record or options never send the rows elsewhere.
    bool defterZorunlu = false;
    QString defterKaydi;

    // The administrator's settings file: /etc/xdg/ulvDinamikRapor_VAV/baglanti.ini, read
    // from that path only (no environment variable moves it).
    static QString sistemDosyasi();
    // For tests in their own process: reads the file from elsewhere.
    static void sistemDosyasiniTestIcinDegistir(const QString& yol);

    static BaglantiAyarlari oku();
    // Where the file cannot be read: why, and what to do (naming the group); else empty.
    // Added to a connection's failure, which may come from the login it could not give.
    QString okumaIpucu() const;
    // What a record of the type needs and nobody gave, said for the user (empty when all
    // is there): SQL Server needs its login name and password, Access its password, and
    // PostgreSQL the login the file would give when the file cannot be read.
    QString eksikGiris(int tip) const;
};

// The connection string for the record's database type: 1 SQL Server, 2 Access,
// 3 an SQLite file, 4 a PostgreSQL server; empty for any other type.
QString baglantiMetni(int tip, const YapilandirmaKaydi& kayit, const BaglantiAyarlari& ayar);

// The record's database type: the unscrambled VTTipi as a number; blank or not a number
// is an error.
int veritabaniTipi(const YapilandirmaKaydi& kayit);

// Where the record lives: the folder in "windir" (a separator is added when the value
// ends with neither '\' nor '/'), or /etc/dilekce/ when "windir" is not set.
QString ayarDosyasiYolu();

// Reads the record at the path, checks that it has a key and unscrambles it; a file that
// cannot be read or a blank key raises the record error.
YapilandirmaKaydi ayarKaydiniOku(const QString& yol);

// Opens the record's database on the connection with the login of the settings (a missing
// login is an error, not tried) and checks the template table. False when the record's
// type names no database.
bool veritabaninaBaglan(VeritabaniBaglantisi& baglanti, const YapilandirmaKaydi& kayit);
// Opens the connection string; a failure where the settings file could not be read says so
// too (its login may be what was missing).
void acVeIpucuVer(VeritabaniBaglantisi& baglanti, const QString& metin,
                  const BaglantiAyarlari& ayar);

// Builds a scrambled record from plain values (fields not given stay blank). Values are
// trimmed. Raises an error when a value does not fit its field or the code page, or when
// its scrambled form would begin or end with a space (the reader trims those away); an
// empty key makes one up that works.
YapilandirmaKaydi
karisikKayitOlustur(QString anahtar,
                    const QList<QPair<YapilandirmaKaydi::Alan, QString>>& degerler);

// Writes a record to a file whole or not at all, readable by its owner alone (0600): the
// scrambling of its fields hides nothing from whoever may read the file. The
// administrator's record in /etc/dilekce/, which holds no password and every user reads,
// is 0644. Raises the file error naming the path and why.
void ayarKaydiniYaz(const QString& yol, const YapilandirmaKaydi& kayit);
