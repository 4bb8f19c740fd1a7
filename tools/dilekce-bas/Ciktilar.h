#pragma once

#include <QString>
#include <memory>

class Birlestirme;
class Rapor;

// Where the petitions of one stream go. Nothing shows until `tamamla`: an output dropped
// before it (an error, an interrupt) leaves no file behind, changes none and prints
// nothing.
class Cikti {
public:
    virtual ~Cikti() = default;
    // One petition: the template filled with the merge's current record.
    virtual void ekle(const Rapor& sablon, const Birlestirme& birlestirme) = 0;
    virtual void tamamla() = 0;
};

// Every petition into one PDF file.
std::unique_ptr<Cikti> tekPdf(const QString& yol, const QString& baslik);

// Every petition to the named printer (the default one for an empty name), as one job.
std::unique_ptr<Cikti> yaziciya(const QString& yazici, const QString& baslik);
