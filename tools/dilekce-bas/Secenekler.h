#pragma once

#include "engine/VeriDosyasi.h"

#include <QString>
#include <QStringList>

// What the command line asks for.
struct Secenekler {
    enum class Cikti { Pdf, Klasor, Yazici, Denetim };

    // The template: a file, or a code in the database of a configuration record.
    QString sablonDosyasi;
    qint32 sablonKodu = 0;
    QString ayarDosyasi;

    QString veriDosyasi;
    VeriBicimi::Tur bicim = VeriBicimi::Otomatik;
    VeriKodlamasi::Tur kodlama = VeriKodlamasi::Otomatik;

    Cikti cikti = Cikti::Pdf;
    QString pdf;            // Cikti::Pdf
    QString klasor;         // Cikti::Klasor
    QString adDeseni;       // Cikti::Klasor
    QString yazici;         // Cikti::Yazici; empty for the default printer
    QString yaziciAyari;    // Cikti::Yazici: calibrations from this file, not the user's store
    bool json = false;      // Cikti::Denetim: the report as JSON
    int is = 0;             // Cikti::Klasor: threads rendering at once; 0 for one per core
    bool defterYok = false; // petitions not entered in the register (unless it is mandatory)

    bool yardim = false;
    bool surum = false;
};

// Reads the arguments (without the program's name). Raises the invalid-call error with a
// Turkish explanation when they do not make sense.
Secenekler secenekleriOku(const QStringList& argumanlar);

// Whether the arguments ask for the check's JSON report (so that even a usage error is
// answered with one).
bool jsonDenetimIstenmis(const QStringList& argumanlar);

// The help text.
QString yardimMetni();
