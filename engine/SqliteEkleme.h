#pragma once

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <QStringView>

struct sqlite3;
struct sqlite3_stmt;

// One INSERT statement run for many rows through SQLite's own API on a QSQLITE connection
// (inside its open transaction). Qt's binding of every value through QVariant costs more
// than SQLite's storing the row. Values are bound as Qt binds them (texts as UTF-16), so
// the stored rows are the same.
class SqliteEkleme {
public:
    // Prepares `sql`; raises a database error when SQLite refuses it.
    SqliteEkleme(QSqlDatabase db, const QString& sql);
    ~SqliteEkleme();
    SqliteEkleme(const SqliteEkleme&) = delete;
    SqliteEkleme& operator=(const SqliteEkleme&) = delete;

    // The row's values, in the order of the statement's placeholders.
    void tamSayi(qint64 sayi);
    void metin(QStringView s);
    void ikili(QByteArrayView veri);
    // Inserts the row; raises a database error with SQLite's message when it cannot.
    void calistir();

private:
    void denetle(int sonuc);

    sqlite3* db_;
    sqlite3_stmt* komut_ = nullptr;
    int sira_ = 0;
};
