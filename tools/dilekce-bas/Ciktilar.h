#pragma once

#include <QString>
#include <memory>

class Birlestirme;
class Rapor;

// Where the petitions of one stream go. Nothing shows until `yerlestir`: an output dropped
// before it (an error, an interrupt) leaves no file behind, changes none and prints
// nothing.
class Cikti {
public:
    virtual ~Cikti() = default;
    // One petition: the template filled with the merge's current record.
    virtual void ekle(const Rapor& sablon, const Birlestirme& birlestirme) = 0;
    // Finishes what is made without issuing it; returns the PDF file's SHA-256 (empty for
    // a printer).
    virtual QString bitir() = 0;
    // Issues it: puts the file in place, sends the job to the printer.
    virtual void yerlestir() = 0;
    // The output as the register names it: the file's full path, the printer's name.
    virtual QString ad() const = 0;
};

// Every petition into one PDF file.
std::unique_ptr<Cikti> tekPdf(const QString& yol, const QString& baslik);

// Every petition to the named printer (the default one for an empty name), as one job.
std::unique_ptr<Cikti> yaziciya(const QString& yazici, const QString& baslik);
