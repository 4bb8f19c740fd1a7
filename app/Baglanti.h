#pragma once

#include "engine/SablonDeposu.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>

// How an ADO-style connection string is opened with Qt's SQL drivers.
struct QtBaglantiTanimi {
    QString surucu;     // QODBC, QSQLITE, QPSQL
    QString veritabani; // database name or ODBC connection string
    QString sunucu;
    int port = -1;
    QString kullanici;
    QString sifre;
    QString secenekler; // connect options
};

// "Key=Value;Key=Value;" -> map with lower-case keys; values may be quoted with " or '.
QMap<QString, QString> baglantiParcalari(const QString& baglantiMetni);

// How long a statement waits for another designer's lock on a shared SQLite file, in ms.
inline constexpr int SqliteBeklemesi = SablonDeposu::KilitBeklemesi;

// Translates the connection string: SQL Server through FreeTDS's ODBC driver, Access
// through the MDBTools ODBC driver, SQLite and PostgreSQL through Qt's own drivers.
// An unknown provider raises an error.
QtBaglantiTanimi qtBaglantisi(const QString& baglantiMetni, int baglantiZamanAsimi);

// The shared database connection VTBaglanti: one Qt SQL connection with the two
// time-outs of the program. The password never appears in an error text.
class VeritabaniBaglantisi {
public:
    explicit VeritabaniBaglantisi(QString ad = QStringLiteral("VTBaglanti"));
    ~VeritabaniBaglantisi();
    VeritabaniBaglantisi(const VeritabaniBaglantisi&) = delete;
    VeritabaniBaglantisi& operator=(const VeritabaniBaglantisi&) = delete;

    int ConnectionTimeout = 60; // seconds
    int CommandTimeout = 0;     // 0 = wait without limit

    // Opens the connection; user and password given here override those of the string.
    // Failure raises an error whose text names the cause but never the password.
    void Open(const QString& baglantiMetni, const QString& kullanici, const QString& sifre,
              int secenekler);
    bool acik() const;
    QSqlDatabase db() const;
    const QString& ad() const { return ad_; }

private:
    void kapat();
    QString ad_;
};
