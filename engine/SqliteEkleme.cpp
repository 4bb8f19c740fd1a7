#include "engine/SqliteEkleme.h"

#include "engine/RunTimeError.h"

#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace {
sqlite3* baglanti(const QSqlDatabase& db) {
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        hataVer(HataNo::Veritabani, QStringLiteral("SQLite bağlantısı kullanılamıyor"));
    return *static_cast<sqlite3* const*>(v.constData());
}
} // namespace

SqliteEkleme::SqliteEkleme(QSqlDatabase db, const QString& sql) : db_(baglanti(db)) {
    // Rows go only into the caller's transaction (its lock and its rollback).
    if (sqlite3_get_autocommit(db_))
        hataVer(HataNo::Veritabani,
                QStringLiteral("toplu ekleme yalnızca açık bir işlemde yapılır"));
    denetle(sqlite3_prepare16_v2(db_, sql.utf16(), int(sql.size() * 2), &komut_, nullptr));
}

SqliteEkleme::~SqliteEkleme() {
    sqlite3_finalize(komut_);
}

void SqliteEkleme::denetle(int sonuc) {
    if (sonuc != SQLITE_OK && sonuc != SQLITE_DONE)
        hataVer(HataNo::Veritabani, QString::fromUtf8(sqlite3_errmsg(db_)));
}

void SqliteEkleme::tamSayi(qint64 sayi) {
    denetle(sqlite3_bind_int64(komut_, ++sira_, sayi));
}

void SqliteEkleme::metin(QStringView s) {
    // An empty text is stored empty, never as NULL.
    const void* veri = s.isEmpty() ? static_cast<const void*>(u"") : s.utf16();
    denetle(sqlite3_bind_text16(komut_, ++sira_, veri, int(s.size() * 2), SQLITE_STATIC));
}

void SqliteEkleme::ikili(QByteArrayView veri) {
    denetle(sqlite3_bind_blob(komut_, ++sira_, veri.isEmpty() ? "" : veri.data(), int(veri.size()),
                              SQLITE_STATIC));
}

void SqliteEkleme::calistir() {
    sira_ = 0;
    if (sqlite3_step(komut_) == SQLITE_DONE) {
        sqlite3_reset(komut_);
        return;
    }
    const QString ileti = QString::fromUtf8(sqlite3_errmsg(db_));
    sqlite3_reset(komut_);
    hataVer(HataNo::Veritabani, ileti);
}
