#include "engine/PostgresKopya.h"

#include "engine/Baytlar.h"
#include "engine/RunTimeError.h"

#include <QSqlDriver>
#include <QVariant>
#include <QtEndian>
#include <libpq-fe.h>
#include <limits>

namespace {

// Rows go to the server in parts of about this size.
constexpr qsizetype ParcaBoyu = 64 * 1024;

PGconn* baglanti(const QSqlDatabase& db) {
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    // The driver names the type by its struct tag ("pg_conn*"), older ones by "PGconn*".
    const char* tip = v.isValid() ? v.typeName() : "";
    if (qstrcmp(tip, "pg_conn*") != 0 && qstrcmp(tip, "PGconn*") != 0)
        hataVer(HataNo::Veritabani, QStringLiteral("PostgreSQL bağlantısı kullanılamıyor"));
    return *static_cast<PGconn* const*>(v.constData());
}

// Whatever the server still has to say about a command is read and dropped. A COPY that
// could not be ended answers "COPY" again and again: the rollback ends it.
void sonuclariAt(PGconn* pg) {
    while (PGresult* kalan = PQgetResult(pg)) {
        const ExecStatusType durum = PQresultStatus(kalan);
        PQclear(kalan);
        if (durum == PGRES_COPY_IN || durum == PGRES_COPY_OUT || durum == PGRES_COPY_BOTH)
            break;
    }
}

} // namespace

PostgresKopya::PostgresKopya(QSqlDatabase db, const QString& tablo, const QString& sutunlar,
                             int sutunSayisi)
    : pg_(baglanti(db)), sutunSayisi_(qint16(sutunSayisi)) {
    // Rows go only into the caller's transaction (its lock and its rollback), and their texts
    // only as UTF-8.
    if (PQtransactionStatus(pg_) != PQTRANS_INTRANS)
        hataVer(HataNo::Veritabani, QStringLiteral("COPY yalnızca açık bir işlemde yapılır"));
    if (PQclientEncoding(pg_) != pg_char_to_encoding("UTF8"))
        hataVer(HataNo::Veritabani,
                QStringLiteral("PostgreSQL bağlantısının karakter kodlaması UTF-8 değil"));
    const QByteArray komut =
        QStringLiteral("COPY %1 (%2) FROM STDIN (FORMAT binary)").arg(tablo, sutunlar).toUtf8();
    PGresult* sonuc = PQexec(pg_, komut.constData());
    if (PQresultStatus(sonuc) != PGRES_COPY_IN)
        sunucuHatasi(sonuc);
    PQclear(sonuc);
    acik_ = true;
    tampon_.reserve(ParcaBoyu + 4096);
    // The signature, no flags, no header extension.
    tampon_.append("PGCOPY\n\377\r\n\0", 11);
    tampon_.append(QByteArray(8, '\0'));
}

PostgresKopya::~PostgresKopya() {
    if (acik_) {
        PQputCopyEnd(pg_, "vazgeçildi");
        sonuclariAt(pg_);
    }
}

void PostgresKopya::satir() {
    if (tampon_.size() >= ParcaBoyu)
        gonder();
    char n[2];
    qToBigEndian(sutunSayisi_, n);
    tampon_.append(n, 2);
}

void PostgresKopya::tamSayi(qint64 sayi) {
    // An integer column holds 4 bytes: a larger number would be stored as another one.
    if (sayi < std::numeric_limits<qint32>::min() || sayi > std::numeric_limits<qint32>::max())
        hataVer(HataNo::Veritabani, QStringLiteral("%1 bir integer sütununa sığmıyor").arg(sayi));
    char b[4];
    qToBigEndian(qint32(sayi), b);
    Baytlar::uzunluklu(tampon_, QByteArrayView(b, 4));
}

void PostgresKopya::metin(QStringView s) {
    Baytlar::uzunlukluUtf8(tampon_, s);
}

void PostgresKopya::ikili(QByteArrayView veri) {
    Baytlar::uzunluklu(tampon_, veri);
}

void PostgresKopya::gonder() {
    if (!tampon_.isEmpty() && PQputCopyData(pg_, tampon_.constData(), int(tampon_.size())) != 1)
        sunucuHatasi();
    tampon_.resize(0);
}

void PostgresKopya::bitir() {
    tampon_.append("\xff\xff", 2); // the end of the rows
    gonder();
    acik_ = false;
    if (PQputCopyEnd(pg_, nullptr) != 1)
        sunucuHatasi();
    PGresult* sonuc = PQgetResult(pg_);
    if (PQresultStatus(sonuc) != PGRES_COMMAND_OK)
        sunucuHatasi(sonuc);
    PQclear(sonuc);
    sonuclariAt(pg_);
}

void PostgresKopya::sunucuHatasi(PGresult* sonuc) {
    const QString ileti =
        QString::fromUtf8(sonuc ? PQresultErrorMessage(sonuc) : PQerrorMessage(pg_)).trimmed();
    if (sonuc)
        PQclear(sonuc);
    if (acik_) {
        acik_ = false;
        PQputCopyEnd(pg_, "gönderilemedi");
    }
    sonuclariAt(pg_);
    hataVer(HataNo::Veritabani, ileti);
}
