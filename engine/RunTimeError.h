#pragma once

#include <QString>
#include <exception>
#include <string>

// A run-time error as the program's handlers see it: a number and a description.
// Engine, file, database and conversion failures all surface as this exception.
class RunTimeError : public std::exception {
public:
    RunTimeError(int number, QString description);

    int number() const noexcept { return number_; }
    const QString& description() const noexcept { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    int number_;
    QString description_;
    std::string what_;
};

// Error numbers the program raises. The low numbers keep the meaning they have in
// classic BASIC run-times, so that error reports read the way users know them.
namespace HataNo {
constexpr int GecersizCagri = 5;      // invalid procedure call or argument
constexpr int Tasma = 6;              // overflow
constexpr int AralikDisi = 9;         // subscript out of range
constexpr int SifiraBolme = 11;       // division by zero
constexpr int TurUyusmazligi = 13;    // type mismatch
constexpr int DosyaBulunamadi = 53;   // file not found
constexpr int DosyaGirisCikis = 75;   // path/file access error
constexpr int AnahtarVar = 457;       // key already in the collection
constexpr int GecersizSablon = 31001; // not a template or a damaged template
constexpr int SablonSurumu = 31002;   // template written by a newer version
constexpr int SablonCokBuyuk = 31003; // a template beyond the size limit
constexpr int ResimOkunamadi = 31004; // a picture file that cannot be read as a picture
constexpr int ResimCokBuyuk = 31005;  // a picture beyond the size limit
constexpr int AyarKaydi = 31010;      // configuration record unusable
constexpr int GirisAyari = 31011;     // a database login setting is missing
constexpr int Baglanti = 31020;       // database connection failed
constexpr int Veritabani = 31021;     // database statement failed
constexpr int KodAlinmis = 31022;     // a new template's code was taken meanwhile
constexpr int SablonTablosu = 31023;  // the template table is missing or may not be used
constexpr int SablonDegisti = 31024;  // the row changed since the document was loaded
constexpr int SablonSilindi = 31025;  // the row was deleted since the document was loaded
constexpr int Defter = 31026;         // the register of issued petitions cannot be written
constexpr int VeriDosyasi = 31030;    // a case data file is unreadable or holds bad data
constexpr int VeriKodlamasi = 31031;  // a case data file read as UTF-8 is not UTF-8
constexpr int DegerEksik = 31032;     // a petition would lack a value the data does not give
constexpr int Yazici = 31040;         // a printer cannot be used or the job failed
constexpr int GeriAlinamadi = 31041;  // files put in place could not all be taken back
constexpr int Kesildi = 31042;        // a wait ended because the program was asked to stop
} // namespace HataNo

// Whether an error is about a case data file's contents (its encoding included).
inline bool veriHatasiMi(int number) {
    return number == HataNo::VeriDosyasi || number == HataNo::VeriKodlamasi;
}

// Standard descriptions for the numbered errors above.
QString hataAciklamasi(int number);

// Raises the numbered error with its standard description, optionally followed by detail.
[[noreturn]] void hataVer(int number, const QString& detail = QString());

// The number and description of any exception, for reports.
int hataNumarasi(const std::exception& e);
QString hataMetni(const std::exception& e);
