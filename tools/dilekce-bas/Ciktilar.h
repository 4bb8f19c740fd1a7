#pragma once

#include <QString>
#include <memory>

class Birlestirme;
class Rapor;

// Where the petitions go. Nothing shows until `tamamla`: an output dropped before it (an
// error, an interrupt) leaves no file behind, changes none and prints nothing.
class Cikti {
public:
    virtual ~Cikti() = default;
    // One petition: the template filled with the merge's current record.
    virtual void ekle(const Rapor& sablon, const Birlestirme& birlestirme) = 0;
    virtual void tamamla() = 0;
};

// Every petition into one PDF file.
std::unique_ptr<Cikti> tekPdf(const QString& yol, const QString& baslik);

// Each petition into its own PDF file in the folder (made when missing), named by the
// pattern: "{name}" is the record's value of that parameter or column, "{#}" the record's
// number; ".pdf" is added. Characters a file name cannot hold become "_". An empty name or
// one that two records share is an error naming the record.
std::unique_ptr<Cikti> klasoreAyri(const QString& klasor, const QString& desen,
                                   const QString& baslik);

// Every petition to the named printer (the default one for an empty name), as one job.
std::unique_ptr<Cikti> yaziciya(const QString& yazici, const QString& baslik);

// A file name from the pattern for the merge's current record (for the folder output).
QString desendenAd(const QString& desen, const Birlestirme& birlestirme);
