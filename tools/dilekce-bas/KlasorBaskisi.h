#pragma once

#include "engine/VeriDosyasi.h"

#include <QString>
#include <functional>
#include <vector>

class Birlestirme;
class Rapor;

// Petitions rendered one PDF file per record, on several threads at once. Each thread
// works on its own copy of the template and takes the next record when it is done with
// one, so the files are the same (names, pages) whatever the number of threads.
namespace KlasorBaskisi {

struct Is {
    const Rapor* sablon = nullptr;
    const std::vector<VeriKaydi>* kayitlar = nullptr;
    // For the n-th file: the record (an index into `kayitlar`) and where it is written.
    std::function<qsizetype(qsizetype n)> kayit;
    std::function<QString(qsizetype n)> yol;
    // What the n-th file is for the user (its record and name), for error texts.
    std::function<QString(qsizetype n)> tarif;
    qsizetype dosyaSayisi = 0;
    QString baslik; // the PDFs' title
    int isParcacigi = 1;
};

struct Sonuc {
    bool tamamlandi = false; // false: stopped by `bekle`
    // Each file's SHA-256 (lowercase hex), for the register.
    std::vector<QString> ozetler;
};

// Renders every file. `bekle` is called now and then on the calling thread with the number
// of files done; false stops the run (the files already written stay where they are for
// the caller to drop). The first error of any thread stops the others and is raised here.
Sonuc bas(const Is& is, const std::function<bool(qsizetype bitti)>& bekle);

// One petition into one PDF file; returns the file's SHA-256 (lowercase hex).
QString pdfYaz(const QString& yol, const Rapor& sablon, const Birlestirme& birlestirme,
               const QString& baslik);

} // namespace KlasorBaskisi
