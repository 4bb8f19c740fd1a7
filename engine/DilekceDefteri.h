#pragma once

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

struct VeriKaydi;

// The register of issued petitions, in the template database: one row per petition that
// left the program (or per cancellation of one), appended only, each row chained to the one
// before by SHA-256, so that a changed, removed or inserted row shows.
//
//   tbldilekce_defter
//     sira           integer primary key   1, 2, 3, ... in the order rows were appended
//     zaman          varchar(32)           the database server's time (an SQLite file's: the
//                                          writing machine's), ISO 8601 UTC with ms
//     kullanici      text                  the operating-system user
//     makine         text                  the machine's name
//     sablon_kodu    integer               the template's code (0 for a template file)
//     sablon_adi     text
//     sablon_ozeti   varchar(64)           SHA-256 (hex) of the template's file-format text
//     kayit_anahtari text                  the record's key (a parameter's value, or the
//                                          record number)
//     degerler       bytea / BLOB          the record's values, a compact JSON array of
//                                          [name, value] pairs, zlib (qCompress form)
//     cikti          text                  the PDF file's path or the printer's name
//     sayfa_sayisi   integer
//     pdf_ozeti      varchar(64)           SHA-256 (hex) of the PDF file written; empty
//                                          for a printer
//     tur            varchar(16)           "dilekce", "iptal" (the row named in ilgili did
//                                          not go out after all), "yeniden" (produced
//                                          again from ilgili), "calisma" (a run: the rows
//                                          right after it are its petitions, pending until
//                                          an "onay" row names it), "onay" (the run named
//                                          in ilgili put its output in place) or "defter"
//                                          (the register's first row of the tagged form)
//     ilgili         integer               the row a cancellation, re-issue or confirmation
//                                          is about, or 0
//     zincir         varchar(64)           SHA-256 (lowercase hex) of the previous row's
//                                          zincir as its 64 ASCII characters (none for the
//                                          first row) followed by this row's canonical bytes
//   tbldilekce_sablon_surum
//     ozet           varchar(64) primary key   SHA-256 of the template's stored bytes
//     sablon         bytea / BLOB          those bytes, zlib (qCompress form)
//
// The canonical bytes of a row: every column above from sira to ilgili, in that order, each
// as a 4-byte big-endian length followed by its bytes: texts in UTF-8, numbers as decimal
// text, degerler as stored. From the register's "defter" row on (which every register gets,
// as its first row or appended to the rows written before there was one) the format tag
// `Bicim` comes first, in the same form: a row of one form never passes for the other.
//
// The "defter" row carries a random identity of the register (kayit_anahtari), so that no
// other register's chain verifies as this one's. A "calisma" row names its run in degerler
// (pairs "Süreç": the process ID, "Başlangıç": when the process started, "Satır": how many
// petitions follow it, "Süreç Kimliği": what tells the process apart exactly) and its machine
// in makine.
namespace DilekceDefteri {

struct Satir {
    qint64 sira = 0;
    QString zaman;
    QString kullanici;
    QString makine;
    // Number columns are integer (32-bit) columns, read and hashed at the width they are
    // stored with: a value beyond their range is a changed row, never cut to fit.
    qint64 sablonKodu = 0;
    QString sablonAdi;
    QString sablonOzeti;
    QString kayitAnahtari;
    QByteArray degerler;
    QString cikti;
    qint64 sayfaSayisi = 0;
    QString pdfOzeti;
    QString tur = QStringLiteral("dilekce");
    qint64 ilgili = 0;
    QString zincir;
};

} // namespace DilekceDefteri

// Every member is a value Qt moves by its bytes: lists of rows grow without copying.
Q_DECLARE_TYPEINFO(DilekceDefteri::Satir, Q_RELOCATABLE_TYPE);

namespace DilekceDefteri {

// The tag in the canonical bytes of every row from a register's "defter" row on.
inline constexpr char Bicim[] = "dilekce-defteri 2";

// `etiketli`: in the tagged form (rows from the "defter" row on), else the first form.
QByteArray kanonik(const Satir& s, bool etiketli = true);
// The chain value of a row after the one whose chain value is `onceki` (empty: none).
QString zincirDegeri(const QString& onceki, const Satir& s, bool etiketli = true);

// The record's values as they are kept: a compact JSON array of [name, value] pairs in the
// record's order, compressed.
QByteArray degerleriSakla(const QList<QPair<QString, QString>>& degerler);
// The two halves of that, for writers that compress many records at once (in a tight loop,
// far quicker than one at a time between pages): the JSON, and its stored form.
QByteArray degerJsonu(const QList<QPair<QString, QString>>& degerler);
// A record's columns and values, in its order.
QByteArray degerJsonu(const VeriKaydi& kayit);
QByteArray degerleriSikistir(const QByteArray& json);
// Whether values are in the stored form (else they are still the JSON).
bool sikistirilmisMi(const QByteArray& degerler);
QList<QPair<QString, QString>> degerleriAc(const QByteArray& saklanan);

bool tablolarVar(QSqlDatabase db);
// Creates the two tables where missing (SQLite and PostgreSQL; SQL Server and Access
// definitions are in the README). Appending needs only INSERT and SELECT on them.
void tablolariOlustur(QSqlDatabase db);
// PostgreSQL: triggers that refuse UPDATE, DELETE and TRUNCATE on both tables, for
// everybody (an owner of the tables may still drop them: the tables should belong to the
// administrator, not to a designer's account). Nothing on other databases.
void yalnizEklenirYap(QSqlDatabase db);
// Start-up's part: creates the tables where they are missing and this account may create
// tables; elsewhere they are left for the administrator (writing then tells the user).
void tablolariHazirla(QSqlDatabase db);

// A run that issues petitions: its process on its machine. Its petitions are pending until
// it confirms them, or until a run on the same machine finds it dead and settles them.
struct Calisma {
    QString makine;
    qint64 surec = 0;   // process ID
    QString baslangic;  // when the process started, ISO 8601 UTC to the second (for people)
    // What tells the process apart exactly, for proving it gone: the machine's ID, the boot's
    // ID, the process ID namespace and the start in clock ticks after boot.
    QString kimlik;
    bool operator==(const Calisma&) const = default;
};

// Appends the rows as one transaction under the chain's lock (PostgreSQL: a
// transaction-level advisory lock; SQLite: the write transaction): each gets its number,
// the server's time and its chain value. The template's stored bytes are kept once under
// their digest. A register without a "defter" row gets one first. With `calisma` the rows
// are that run's petitions: a "calisma" row goes right before them, and its number is
// returned (else 0). All rows or none; an error raises the database error.
qint64 ekle(QSqlDatabase db, QList<Satir>& satirlar, const QByteArray& sablon,
            const Calisma* calisma = nullptr);

// A run whose petitions are neither confirmed nor all cancelled: its "calisma" row, the run,
// and its petitions still pending.
struct Askida {
    qint64 calismaSirasi = 0;
    Calisma calisma;
    QList<Satir> satirlar;
};
// How a dead run's pending petitions are settled: confirmed (all of them went out, as far as
// can be seen: `yerinde` says so of each) or cancelled.
struct Kapanis {
    Askida askida;
    bool onaylandi = false;
};
// Under the chain's lock, as one append: the pending runs of `makine` that `olu` says are
// dead are settled, with an "onay" row where `yerinde` holds for every pending petition, else
// a cancellation for each of them. `ortak` gives the settling rows their user and machine.
// Returns what was settled.
QList<Kapanis> askidakileriKapat(QSqlDatabase db, const QString& makine,
                                 const std::function<bool(const Calisma&)>& olu,
                                 const std::function<bool(const Satir&)>& yerinde,
                                 const Satir& ortak);

// The template bytes kept under a digest; empty when there are none.
QByteArray sablonSurumu(QSqlDatabase db, const QString& ozet);

// Appends, under the chain's lock, a cancellation for each petition numbered `ilk` to `son`
// that none names yet, by the user and machine of `ortak`; returns them.
QList<Satir> araligiIptalEt(QSqlDatabase db, qint64 ilk, qint64 son, const Satir& ortak);

// Whether a row of the kind `tur` ("iptal", "onay") names the row `sira`.
bool adlandiranVar(QSqlDatabase db, const QString& tur, qint64 sira);

// The register's identity (its "defter" row's), empty where it has none.
QString kimlik(QSqlDatabase db);

// Rows, newest first, for the register dialog.
QList<Satir> satirlar(QSqlDatabase db);

struct Denetim {
    bool saglam = true;
    qint64 sayi = 0;      // rows
    QString bas;          // the last row's chain value (the head), empty for no rows
    qint64 bozukSira = 0; // the first row found wrong
    QString neden;
    QStringList uyarilar; // what is odd but not wrong (an SQLite writer's clock behind)
    QString kimlik;       // the register's identity (its "defter" row), empty before one
    QList<Askida> askidakiler; // runs with petitions still pending
    qint64 askidaSayisi() const;
};
// Verifies the whole chain: numbers in turn from 1 (whole numbers as stored), every chain
// value as computed, every template version present and unchanged. With
// `beklenenBas` (a head noted earlier) the chain must also still pass through it, which
// finds rows cut off the end.
// A head that is not found is named in `neden` (bozukSira 0), not a row.
Denetim denetle(QSqlDatabase db, const QString& beklenenBas = QString());

// A pending run as the user is told of it.
QString askidaMetni(const Askida& a);

// The register's head as it stands, without verifying it: the rows and the last row's
// chain value, for noting; and as the programs print it ("N satır. Baş: …").
struct Bas {
    qint64 sayi = 0;
    QString zincir;
};
Bas bas(QSqlDatabase db);
QString basMetni(const Bas& b);

} // namespace DilekceDefteri
