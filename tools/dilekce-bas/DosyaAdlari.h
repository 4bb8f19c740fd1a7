#pragma once

#include "engine/VeriDosyasi.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class Birlestirme;
class Rapor;

// The names of the per-record files of a folder output, all made and checked before
// anything is rendered.
namespace DosyaAdlari {

// One petition's file: its record (an index into the records) and its name.
struct Dosya {
    qsizetype kayit;
    QString ad;
};

// A file name from the pattern for the merge's current record: "{name}" is the record's
// value of that parameter or column, "{#}" the record's number; ".pdf" is added.
// Characters a file name cannot hold become "_"; blanks and dots at the start go. Empty
// when nothing is left.
QString desendenAd(const QString& desen, const Birlestirme& birlestirme);

// The pattern's keys other than "#".
QStringList desenAnahtarlari(const QString& desen);

// Refuses a pattern whose key names nothing (not a column of any record, not a parameter
// of the template, not a catalogue ID of one): the error names the key and the column
// closest to it.
void deseniDenetle(const QString& desen, const Rapor& sablon,
                   const std::vector<VeriKaydi>& kayitlar);

// A name made to fit the file system's limit on a name's bytes: a longer one is cut and
// keeps its record's number ("...~17.pdf"), so that it stays unique and readable.
QString sigdir(const QString& ad, qint64 sira, int enCokBayt);

// The names of every record's file. A name that had to be shortened is told in `uyarilar`;
// an empty name or one that two records share (letter case aside, the i's of Turkish
// taken as one) raises the file error naming the record.
QList<Dosya> adlariYap(const Rapor& sablon, const std::vector<VeriKaydi>& kayitlar,
                       const QString& desen, int enCokBayt, QStringList* uyarilar);

} // namespace DosyaAdlari
