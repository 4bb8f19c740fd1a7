#pragma once

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

// The test PostgreSQL server that the README's test command starts (DILEKCE_TEST_PG_PORT,
// DILEKCE_TEST_PG_USER, DILEKCE_TEST_PG_DB). Each test program keeps its tables in a
// database of its own, named after the program, so that programs running at the same time
// never drop or fill each other's tables. DILEKCE_TEST_PG_DB is used only to make those.

// Whether the test command named a server.
inline bool pgTestSunucusuVar() {
    return qEnvironmentVariableIsSet("DILEKCE_TEST_PG_PORT");
}

// The server as the configuration record names it: "127.0.0.1:PORT".
inline QString pgTestSunucusu() {
    return QStringLiteral("127.0.0.1:") + qEnvironmentVariable("DILEKCE_TEST_PG_PORT");
}

// A connection (not yet open) to a database of the test server as its user.
inline QSqlDatabase pgTestBaglantisi(const QString& baglantiAdi, const QString& veritabani) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), baglantiAdi);
    db.setHostName(QStringLiteral("127.0.0.1"));
    db.setPort(qEnvironmentVariableIntValue("DILEKCE_TEST_PG_PORT"));
    db.setDatabaseName(veritabani);
    db.setUserName(qEnvironmentVariable("DILEKCE_TEST_PG_USER"));
    return db;
}

// This program's database name: "dilekce_test_" and the executable's name, in the letters
// an unquoted PostgreSQL name may have.
inline QString pgTestVeritabaniAdi() {
    QString ad = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLower();
    for (QChar& c : ad)
        if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
              (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
            c = QLatin1Char('_');
    return QStringLiteral("dilekce_test_") + ad;
}

// Makes this program's database when it is not there yet, through a connection to the test
// command's database; returns its name, or an empty name and the reason in `neden`.
inline QString pgTestVeritabani(QString* neden = nullptr) {
    const QString ad = pgTestVeritabaniAdi();
    const QString baglanti = QStringLiteral("pg-test-ana");
    QString hata;
    {
        QSqlDatabase ana = pgTestBaglantisi(baglanti, qEnvironmentVariable("DILEKCE_TEST_PG_DB"));
        const auto var = [&] {
            QSqlQuery q(ana);
            q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
            q.addBindValue(ad);
            return q.exec() && q.next();
        };
        if (!ana.open()) {
            hata =
                QStringLiteral("test PostgreSQL server not reachable: ") + ana.lastError().text();
        } else if (!var()) {
            QSqlQuery q(ana);
            if (!q.exec(QStringLiteral("CREATE DATABASE ") + ad) && !var())
                hata = QStringLiteral("CREATE DATABASE %1: %2").arg(ad, q.lastError().text());
        }
    }
    QSqlDatabase::removeDatabase(baglanti);
    if (neden)
        *neden = hata;
    return hata.isEmpty() ? ad : QString();
}
