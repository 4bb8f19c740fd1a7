#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QDateTime>
#include <QString>
#include <functional>
#include <QVariantList>
#include <memory>

class Rapor;

// Templates in the database table tblrapor_sablon: one row per template, keyed by its
// code, holding the template in the file format.
//
//   raporkodu  integer primary key   the template's code
//   raporadi   varchar(255)          the template's name
//   rtfmi      integer, 0            1 marks rows the template browser does not offer
//   sablon     bytea / BLOB          the template file format's UTF-8 text, zlib-compressed
//                                    (Qt's qCompress form); plain text is read as well
//   degisme    timestamp             time of the last save
//
// Opening a connection changes nothing in the database: start-up checks that the table is
// there and that this account may use it. The table is created by an administrator's tool
// (or at start-up only where it is missing and this account may create it). Every
// statement uses bound values.
namespace SablonDeposu {

// How long a statement waits for another designer's lock (a shared SQLite file, a
// PostgreSQL row being saved), in ms.
inline constexpr int KilitBeklemesi = 5000;

// For tests: the clock (UTC) a save's version is taken from, instead of the machine's.
inline std::function<QDateTime()> saat;

// The template text of a row: zlib data in Qt's qCompress form (4-byte size in front), or
// plain text. More than `sinir` bytes, whatever the row claims, is refused with the
// template error, and never more than that is held while inflating.
QByteArray satirdanSablon(const QByteArray& satir, qint64 sinir);

// Runs a statement with its values bound in order, as a forward-only query; a failure
// raises the database error with the server's text.
QSqlQuery calistir(QSqlDatabase db, const QString& sql, const QVariantList& degerler = {});

// Whether the table is there.
bool tabloVar(QSqlDatabase db);
// Creates the table where it is missing (SQLite and PostgreSQL; SQL Server and Access
// databases are set up by their administrators). An account that may not create it
// raises the database error.
void tabloyuOlustur(QSqlDatabase db);
// Whether this account may create tables here (only SQLite and PostgreSQL tables are
// created by the program).
bool tabloOlusturabilir(QSqlDatabase db);
// Start-up's check: the table is there with its columns, and this account may read, add,
// change and delete its rows. A missing table is created when this account may create it
// (SQLite and PostgreSQL); otherwise, and for missing rights, the template-table error is
// raised naming what is missing.
void tabloyuDenetle(QSqlDatabase db);

// A row's version is its last-change time `degisme` as the database writes it out as text,
// compared as that text: every save moves it forward by at least a millisecond, so two
// saves never leave the same version. A row written by an earlier version of the program
// may have no time: its version is a null text.

// Saves the document under its code and name in one transaction: the whole row or
// nothing. Gives the row's new version.
// - With `yeniKayit` the row must not exist yet: a code taken meanwhile raises the
//   code-taken error and nothing is written.
// - Otherwise the row is replaced only while it is at the version the document knows
//   (Rapor::VeritabaniSurumu); a row changed since raises the changed error, a row deleted
//   since the deleted error, and nothing is written. A document that does not know its
//   row's version (never loaded from the database) makes a new row only where there is
//   none; an existing one raises the changed error.
QString kaydet(QSqlDatabase db, const Rapor& rapor, bool yeniKayit,
               QString* kimlik = nullptr);

// Loads the template with the code into a fresh document, with the row's version.
std::unique_ptr<Rapor> yukle(QSqlDatabase db, qint32 kod);

// What a row holds now, for the questions about it.
struct SatirBilgisi {
    bool var = false;
    QString ad;
    QString surum;
    QString kimlik; // empty where the row or the table has none
    QDateTime zaman; // the last change, UTC; invalid when the row has none
};
SatirBilgisi satirBilgisi(QSqlDatabase db, qint32 kod);

// The identity column "kimlik": a random UUID set when a row is first written, kept by its
// saves and renames, never part of the template file, so that a template that took a freed
// code (and perhaps the name) is never taken for the one that had it. Whether the table
// has it, and adding it where missing (SQLite, PostgreSQL; dilekce-ayar --tablo-olustur).
bool kimlikSutunuVar(const QSqlDatabase& db);
// The SHA-256 of a row's stored template as it is now (empty when there is no row): a
// document that is to replace a version-less row takes it as the row it replaces.
QString satirOzeti(QSqlDatabase db, qint32 kod);
void kimlikSutunuEkle(QSqlDatabase db);

// The SQL of a row's version as text for the database's driver.
QString surumSutunu(const QSqlDatabase& db);

// Begins a transaction that will write: on SQLite the file's write lock is taken at once.
void islemBaslat(QSqlDatabase db);

// The time of a version text, UTC; invalid for a null or unreadable one.
QDateTime surumZamani(const QString& surum);

// Deletes the row while it is at the version given (as listed); false when it changed or
// went meanwhile, and nothing is deleted.
bool sil(QSqlDatabase db, qint32 kod, const QString& surum);

bool mevcutmu(QSqlDatabase db, qint32 kod);

} // namespace SablonDeposu
