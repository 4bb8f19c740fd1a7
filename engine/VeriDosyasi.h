#pragma once

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <memory>

// Case data for petitions: one record per petition, its values by column. A column is
// named by a parameter's name or by its catalogue ID. The files are read a record at a
// time, so that memory does not grow with their length:
//   CSV         a header row, then one row per record; "," or ";" between fields (found from
//               the header); fields may be quoted ("..."), with separators, doubled quotes
//               and line breaks inside; CRLF or LF; UTF-8 with or without BOM, or
//               windows-1254 as spreadsheet programs here write it (found from the bytes).
//   JSON        an array of objects.
//   JSON Lines  one object per line.
// Values are text, numbers, true/false or null (empty). Bad data raises the data-file error
// naming the record and the line where it starts.

// One record: its values by column name, its number (1-based) and the line it starts on.
struct VeriKaydi {
    QHash<QString, QString> degerler;
    qint64 sira = 0;
    qint64 satir = 0;
};

namespace VeriBicimi {
enum Tur { Otomatik, Csv, Json, JsonSatirlari };
} // namespace VeriBicimi

namespace VeriKodlamasi {
enum Tur { Otomatik, Utf8, Windows1254 };
} // namespace VeriKodlamasi

class VeriOkuyucu {
public:
    // Opens a data file; the format from the option, else from the name's ending
    // (.csv, .json, .jsonl, .ndjson), else from the first character. CSV's encoding from
    // the option, else from the bytes. A file that cannot be opened raises the file error.
    static std::unique_ptr<VeriOkuyucu> ac(const QString& yol,
                                           VeriBicimi::Tur bicim = VeriBicimi::Otomatik,
                                           VeriKodlamasi::Tur kodlama = VeriKodlamasi::Otomatik);
    // The same on a device that is open for reading (and can be read from its start).
    static std::unique_ptr<VeriOkuyucu> ac(QIODevice& aygit, VeriBicimi::Tur bicim,
                                           VeriKodlamasi::Tur kodlama);

    virtual ~VeriOkuyucu();
    // The next record; false at the end of the data.
    virtual bool sonraki(VeriKaydi* kayit) = 0;
    // The columns seen so far (a CSV file's header; the names met in JSON, in name order).
    const QStringList& sutunlar() const { return sutunlar_; }
    // How much of a file has been read, from 0 to 1; negative when not known.
    virtual double ilerleme() const { return -1; }

protected:
    QStringList sutunlar_;
};

// Largest single record accepted, in characters.
inline constexpr qsizetype EnBuyukKayit = 1 << 20;
