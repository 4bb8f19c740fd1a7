#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>

struct pg_conn;

// Bulk rows into PostgreSQL with COPY … FROM STDIN (binary form) on a QPSQL connection's
// own session, inside its open transaction. Qt's driver writes every bound value into the
// statement's text, so thousands of rows as INSERTs cost the server a parse of each; COPY
// streams them, and the server stores each part while the next is being made. The binary
// form spares both sides the text form's escaping (bytea as hex, twice its size); its
// numbers must match the columns' types (integer: 4 bytes).
class PostgresKopya {
public:
    // Starts the COPY of rows of `sutunSayisi` fields; raises a database error when the
    // server refuses it.
    PostgresKopya(QSqlDatabase db, const QString& tablo, const QString& sutunlar, int sutunSayisi);
    // Unfinished (an error on the way), the COPY is called off: the server discards its
    // rows and the connection stays usable for the rollback.
    ~PostgresKopya();
    PostgresKopya(const PostgresKopya&) = delete;
    PostgresKopya& operator=(const PostgresKopya&) = delete;

    // Begins the next row; its fields follow in the columns' order.
    void satir();
    void tamSayi(qint64 sayi);       // integer (raises beyond its 4 bytes)
    void metin(QStringView s);       // text, varchar
    void ikili(QByteArrayView veri); // bytea
    // Sends what is left and ends the COPY; raises a database error with the server's
    // message when the rows are refused.
    void bitir();

private:
    void gonder();
    [[noreturn]] void sunucuHatasi(struct pg_result* sonuc = nullptr);

    pg_conn* pg_;
    QByteArray tampon_;
    qint16 sutunSayisi_;
    bool acik_ = false;
};
