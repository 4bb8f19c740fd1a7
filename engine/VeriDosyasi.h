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
//   CSV         a header row, then one row per record; ",", ";" or a tab between fields
//               (the one the header uses most); fields may be quoted ("..."), with
//               separators, doubled quotes and line breaks inside; CRLF or LF.
//   JSON        an array of objects.
//   JSON Lines  one object per line.
// The encoding is decided once for the whole file: a BOM decides (UTF-8, UTF-16 LE or BE);
// a file that is valid UTF-8 is UTF-8; one holding valid UTF-8 characters and also invalid
// bytes is damaged UTF-8, an error; windows-1254 (as spreadsheet programs here write it)
// only when the file has bytes above 127 and not one valid UTF-8 character among them, or
// when the caller says so. A NUL byte is never text.
// Values are text as written: a JSON number keeps the characters it is written with;
// null is empty; true/false, objects and arrays are refused. Bad data raises the
// data-file error naming the record, the line where it starts and, for encoding faults,
// the byte.

// One record: its values by column name, its columns in the file's order, its number
// (1-based) and the line it starts on.
struct VeriKaydi {
    QHash<QString, QString> degerler;
    QStringList sutunlar;
    qint64 sira = 0;
    qint64 satir = 0;
};

namespace VeriBicimi {
enum Tur { Otomatik, Csv, Json, JsonSatirlari };
} // namespace VeriBicimi

namespace VeriKodlamasi {
enum Tur { Otomatik, Utf8, Windows1254, Utf16Le, Utf16Be };
// The encoding's name as users write it ("UTF-8", "windows-1254", "UTF-16LE").
QString adi(Tur tur);
} // namespace VeriKodlamasi

class VeriOkuyucu {
public:
    // Opens a data file; the format from the option, else from the name's ending
    // (.csv, .tsv, .txt, .json, .jsonl, .ndjson), else from the first character. The
    // encoding from the option, else from the bytes. A file that cannot be opened raises
    // the file error.
    static std::unique_ptr<VeriOkuyucu> ac(const QString& yol,
                                           VeriBicimi::Tur bicim = VeriBicimi::Otomatik,
                                           VeriKodlamasi::Tur kodlama = VeriKodlamasi::Otomatik);
    // The same on a device that is open for reading at its start; `yol` only gives the
    // name's ending.
    static std::unique_ptr<VeriOkuyucu> ac(QIODevice& aygit, VeriBicimi::Tur bicim,
                                           VeriKodlamasi::Tur kodlama,
                                           const QString& yol = QString());

    virtual ~VeriOkuyucu();
    // The next record; false at the end of the data.
    virtual bool sonraki(VeriKaydi* kayit) = 0;
    // The columns seen so far (a CSV file's header; the names met in JSON, in name order).
    const QStringList& sutunlar() const { return sutunlar_; }
    // How much of a file has been read, from 0 to 1; negative when not known.
    virtual double ilerleme() const { return -1; }
    // The encoding the file is read in.
    VeriKodlamasi::Tur kodlama() const { return kodlama_; }

protected:
    QStringList sutunlar_;
    VeriKodlamasi::Tur kodlama_ = VeriKodlamasi::Utf8;
};

// Largest single record accepted, in characters.
inline constexpr qsizetype EnBuyukKayit = 1 << 20;
