#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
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
// SQLite and PostgreSQL databases get the table when it is missing. Every statement uses
// bound values.
namespace SablonDeposu {

// Runs a statement with its values bound in order, as a forward-only query; a failure
// raises the database error with the server's text.
QSqlQuery calistir(QSqlDatabase db, const QString& sql, const QVariantList& degerler = {});

void tabloyuHazirla(QSqlDatabase db);

// Saves the document under its code and name in one transaction: the whole row or
// nothing. With `yeniKayit` the row must not exist yet: a code taken meanwhile raises
// the code-taken error and nothing is written.
void kaydet(QSqlDatabase db, const Rapor& rapor, bool yeniKayit);

// Loads the template with the code into a fresh document.
std::unique_ptr<Rapor> yukle(QSqlDatabase db, qint32 kod);

bool mevcutmu(QSqlDatabase db, qint32 kod);

} // namespace SablonDeposu
