#include "engine/SablonDeposu.h"

#include "engine/Rapor.h"
#include "engine/Ozet.h"
#include "engine/RunTimeError.h"
#include "engine/SablonBicimi.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QVariant>
#include <zlib.h>

namespace SablonDeposu {

namespace {

[[noreturn]] void vtHatasi(const QSqlError& e) {
    // A full disk says so in words a user understands (SQLite's SQLITE_FULL, PostgreSQL's
    // disk_full).
    const QString kod = e.nativeErrorCode();
    if (kod == QLatin1String("13") || kod == QLatin1String("53100"))
        hataVer(HataNo::Veritabani, QStringLiteral("veritabanında yer kalmadı (disk dolu)"));
    // SQLite's SQLITE_BUSY and SQLITE_LOCKED (extended codes too), after the connection's
    // wait; a commit refused for a lock carries only the text.
    if (kod == QLatin1String("55P03")) // PostgreSQL's lock_not_available, after lock_timeout
        hataVer(HataNo::Veritabani,
                QStringLiteral("bu şablonu şu anda başka bir tasarımcı kaydediyor (kilitli); "
                               "biraz sonra yeniden deneyiniz"));
    const int sqliteKodu = kod.toInt() & 0xff;
    const QString metinKucuk = e.databaseText().toLower();
    if (sqliteKodu == 5 || sqliteKodu == 6 ||
        metinKucuk.contains(QLatin1String("database is locked")))
        hataVer(HataNo::Veritabani,
                QStringLiteral("şablon veritabanını şu anda başka bir tasarımcı kullanıyor "
                               "(kilitli); biraz sonra yeniden deneyiniz"));
    QString metin = e.text().trimmed();
    if (metin.isEmpty())
        metin = QStringLiteral("bağlantı kullanılamıyor");
    hataVer(HataNo::Veritabani, metin);
}

void acikOlmali(const QSqlDatabase& db) {
    if (!db.isValid() || !db.isOpen())
        hataVer(HataNo::Veritabani, QStringLiteral("veritabanı bağlantısı açık değil"));
}

// Rows hold the template compressed (zlib, with Qt's 4-byte length in front), which keeps
// large templates quick to send to a server. A row holding the plain text, which begins
// with "{", is read as it is.
QByteArray satirVerisi(const QByteArray& sablon) {
    return qCompress(sablon, 1);
}

bool sqliteMi(const QSqlDatabase& db) {
    return db.driverName() == QLatin1String("QSQLITE");
}
bool postgresqlMi(const QSqlDatabase& db) {
    return db.driverName() == QLatin1String("QPSQL");
}

} // namespace

QByteArray satirdanSablon(const QByteArray& satir, qint64 sinir) {
    if (satir.startsWith('{')) {
        if (satir.size() > sinir)
            hataVer(HataNo::GecersizSablon, QStringLiteral("şablon çok büyük"));
        return satir;
    }
    if (satir.size() < 4)
        hataVer(HataNo::GecersizSablon, QStringLiteral("satır boş"));
    const quint32 boy = (quint32(uchar(satir[0])) << 24) | (quint32(uchar(satir[1])) << 16) |
                        (quint32(uchar(satir[2])) << 8) | quint32(uchar(satir[3]));
    if (boy > sinir)
        hataVer(HataNo::GecersizSablon, QStringLiteral("şablon çok büyük"));
    // The declared size is only a claim: the data is inflated a piece at a time and
    // refused as soon as it grows past the limit, whatever it said.
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        hataVer(HataNo::GecersizSablon, QStringLiteral("sıkıştırılmış veri açılamıyor"));
    QByteArray acik;
    acik.reserve(qMin<qint64>(boy, sinir));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(satir.constData() + 4));
    z.avail_in = uInt(satir.size() - 4);
    constexpr qsizetype kParca = 64 * 1024;
    int sonuc = Z_OK;
    while (sonuc == Z_OK) {
        if (acik.size() > sinir) {
            inflateEnd(&z);
            hataVer(HataNo::GecersizSablon, QStringLiteral("şablon çok büyük"));
        }
        const qsizetype eski = acik.size();
        acik.resize(eski + kParca);
        z.next_out = reinterpret_cast<Bytef*>(acik.data() + eski);
        z.avail_out = uInt(kParca);
        sonuc = inflate(&z, Z_NO_FLUSH);
        acik.resize(eski + kParca - qsizetype(z.avail_out));
        if (sonuc == Z_BUF_ERROR && z.avail_in == 0)
            break; // the data ended before the stream did
    }
    inflateEnd(&z);
    if (sonuc != Z_STREAM_END || acik.size() != qsizetype(boy) || acik.size() > sinir)
        hataVer(HataNo::GecersizSablon, QStringLiteral("sıkıştırılmış veri bozuk"));
    return acik;
}

QSqlQuery calistir(QSqlDatabase db, const QString& sql, const QVariantList& degerler) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Statements without values (the table's definition) are run as they are: some
    // servers cannot prepare them.
    if (degerler.isEmpty()) {
        if (!q.exec(sql))
            vtHatasi(q.lastError());
        return q;
    }
    if (!q.prepare(sql))
        vtHatasi(q.lastError());
    for (const QVariant& d : degerler)
        q.addBindValue(d);
    if (!q.exec())
        vtHatasi(q.lastError());
    return q;
}

bool tabloVar(QSqlDatabase db) {
    acikOlmali(db);
    if (sqliteMi(db))
        return calistir(db,
                        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                                       "lower(name) = ?"),
                        {QStringLiteral("tblrapor_sablon")})
            .next();
    if (postgresqlMi(db)) {
        QSqlQuery q = calistir(db, QStringLiteral("SELECT to_regclass(?) IS NOT NULL"),
                               {QStringLiteral("tblrapor_sablon")});
        return q.next() && q.value(0).toBool();
    }
    return db.tables().contains(QStringLiteral("tblrapor_sablon"), Qt::CaseInsensitive);
}

void tabloyuOlustur(QSqlDatabase db) {
    acikOlmali(db);
    if (!sqliteMi(db) && !postgresqlMi(db))
        return; // SQL Server and Access databases are set up by their administrators
    // The template is kept as its UTF-8 bytes, so no text conversion stands between
    // the file format and the row.
    const QString metin = postgresqlMi(db) ? QStringLiteral("bytea") : QStringLiteral("BLOB");
    calistir(db, QStringLiteral("CREATE TABLE IF NOT EXISTS tblrapor_sablon ("
                                "raporkodu integer NOT NULL PRIMARY KEY, "
                                "raporadi varchar(255) NOT NULL, "
                                "rtfmi integer NOT NULL DEFAULT 0, "
                                "sablon %1 NOT NULL, "
                                "degisme timestamp, kimlik varchar(36))")
                     .arg(metin));
}

namespace {
[[noreturn]] void tabloKullanilamaz(const QString& neden) {
    hataVer(HataNo::SablonTablosu, neden);
}

// Whether this account may create tables where the table would go.
bool olusturabilir(const QSqlDatabase& db) {
    if (!sqliteMi(db) && !postgresqlMi(db))
        return false;
    if (sqliteMi(db))
        return QFileInfo(QFileInfo(db.databaseName()).absolutePath()).isWritable();
    QSqlQuery q = calistir(db, QStringLiteral("SELECT has_schema_privilege(current_schema(), "
                                              "'CREATE')"));
    return q.next() && q.value(0).toBool();
}

// The rights this account lacks on the table (PostgreSQL keeps them; an SQLite file is as
// writable as the file is).
QStringList eksikYetkiler(const QSqlDatabase& db) {
    QStringList eksik;
    if (postgresqlMi(db)) {
        for (const QString& yetki : {QStringLiteral("SELECT"), QStringLiteral("INSERT"),
                                     QStringLiteral("UPDATE"), QStringLiteral("DELETE")}) {
            QSqlQuery q = calistir(db, QStringLiteral("SELECT has_table_privilege(?, ?)"),
                                   {QStringLiteral("tblrapor_sablon"), yetki});
            if (!q.next() || !q.value(0).toBool())
                eksik << yetki;
        }
    } else if (sqliteMi(db) && !QFileInfo(db.databaseName()).isWritable()) {
        eksik << QStringLiteral("INSERT") << QStringLiteral("UPDATE") << QStringLiteral("DELETE");
    }
    return eksik;
}
} // namespace

bool tabloOlusturabilir(QSqlDatabase db) {
    return olusturabilir(db);
}

void tabloyuDenetle(QSqlDatabase db) {
    acikOlmali(db);
    if (!tabloVar(db)) {
        if ((sqliteMi(db) || postgresqlMi(db)) && olusturabilir(db)) {
            tabloyuOlustur(db);
            return;
        }
        tabloKullanilamaz(QStringLiteral(
            "tblrapor_sablon tablosu veritabanında yok ve bu kullanıcı onu oluşturamıyor. "
            "Tabloyu bir yönetici \"dilekce-ayar --tablo-olustur\" ile oluşturmalıdır."));
    }
    const QStringList eksik = eksikYetkiler(db);
    if (!eksik.isEmpty())
        tabloKullanilamaz(QStringLiteral("bu kullanıcının tblrapor_sablon tablosunda %1 yetkisi "
                                         "yok. Yetkiyi veritabanı yöneticisi vermelidir.")
                              .arg(eksik.join(QStringLiteral(", "))));
    // The columns the program uses are there and can be read.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT raporkodu, raporadi, rtfmi, sablon, degisme FROM "
                               "tblrapor_sablon WHERE 1 = 0")))
        tabloKullanilamaz(QStringLiteral("tblrapor_sablon tablosu okunamıyor: ") +
                          q.lastError().text().trimmed());
    q.finish();
    // A file of the user's own takes the identity column as the administrator's tool adds it.
    if (sqliteMi(db) && olusturabilir(db))
        kimlikSutunuEkle(db);
}

namespace {

// The condition that the row is at a version (a null version: a row without a time).
QString surumKosulu(const QSqlDatabase& db, const QString& surum) {
    return surum.isNull() ? QStringLiteral("degisme IS NULL")
                          : surumSutunu(db) + QStringLiteral(" = ?");
}

QVariantList surumDegeri(const QString& surum) {
    return surum.isNull() ? QVariantList{} : QVariantList{surum};
}

// The time a save writes: now, and past the version it replaces, however the clocks of
// the designers' machines stand: by 10 ms (a step every time column keeps), or by a second
// where the column keeps no fractions.
QString yeniZaman(const std::optional<QString>& eski) {
    QDateTime zaman = saat ? saat() : QDateTime::currentDateTimeUtc();
    const QDateTime onceki = eski ? surumZamani(*eski) : QDateTime();
    if (onceki.isValid() && zaman <= onceki.addMSecs(9))
        zaman = onceki.addMSecs(eski->contains(QLatin1Char('.')) ? 10 : 1000);
    return zaman.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QString surumOku(QSqlDatabase db, qint32 kod) {
    QSqlQuery q = calistir(
        db,
        QStringLiteral("SELECT %1 FROM tblrapor_sablon WHERE raporkodu = ?").arg(surumSutunu(db)),
        {kod});
    if (!q.next())
        hataVer(HataNo::Veritabani,
                QStringLiteral("%1 kodlu satır yazıldıktan sonra okunamadı").arg(kod));
    return q.value(0).isNull() ? QString() : q.value(0).toString();
}

} // namespace

QString surumSutunu(const QSqlDatabase& db) {
    const QString surucu = db.driverName();
    if (surucu == QLatin1String("QSQLITE") || surucu == QLatin1String("QPSQL"))
        return QStringLiteral("CAST(degisme AS VARCHAR(40))");
    // SQL Server's own text of a time stops at the minute: style 121 keeps the
    // milliseconds. An Access file (read only) gives the time as its driver does.
    if (db.databaseName().contains(QLatin1String("MDBTools"), Qt::CaseInsensitive))
        return QStringLiteral("degisme");
    return QStringLiteral("CONVERT(VARCHAR(40), degisme, 121)");
}

void islemBaslat(QSqlDatabase db) {
    // SQLite: the write lock is taken at once (waiting for another designer's), so that a
    // read followed by a write never meets a lock it cannot wait for.
    if (sqliteMi(db)) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
            vtHatasi(q.lastError());
        return;
    }
    if (!db.transaction())
        vtHatasi(db.lastError());
}

namespace {
// PostgreSQL: a template row another session holds is waited for as long as SQLite waits,
// then the user is told, never a window frozen for as long as that session stays open. (Only
// for templates: the register's chain lock is held by a run that is writing, and waited for.)
void satirBeklemesiniSinirla(QSqlDatabase db) {
    if (!postgresqlMi(db))
        return;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SET LOCAL lock_timeout = %1").arg(KilitBeklemesi))) {
        const QSqlError hata = q.lastError();
        db.rollback();
        vtHatasi(hata);
    }
}
} // namespace

QDateTime surumZamani(const QString& surum) {
    if (surum.isEmpty())
        return QDateTime();
    // "2026-12-16 20:00:00.12" (PostgreSQL), "2026-12-16T20:00:00.123Z" (what earlier
    // versions had Qt write into SQLite), "...0000000" (SQL Server): UTC, to the ms.
    QString s = surum.trimmed();
    s.replace(QLatin1Char(' '), QLatin1Char('T'));
    if (s.endsWith(QLatin1Char('Z')))
        s.chop(1);
    const qsizetype nokta = s.indexOf(QLatin1Char('.'));
    if (nokta >= 0)
        s = s.left(nokta + 1) + s.mid(nokta + 1).leftJustified(3, QLatin1Char('0'), true);
    QDateTime z = QDateTime::fromString(s, nokta >= 0 ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")
                                                      : QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    z.setTimeSpec(Qt::UTC);
    return z;
}

QString satirOzeti(QSqlDatabase db, qint32 kod) {
    acikOlmali(db);
    QSqlQuery q = calistir(db, QStringLiteral("SELECT sablon FROM tblrapor_sablon WHERE raporkodu = ?"),
                           {kod});
    return q.next() ? Sha256::hexOzet(q.value(0).toByteArray()) : QString();
}

bool kimlikSutunuVar(const QSqlDatabase& db) {
    return db.record(QStringLiteral("tblrapor_sablon")).contains(QStringLiteral("kimlik"));
}

void kimlikSutunuEkle(QSqlDatabase db) {
    acikOlmali(db);
    if ((sqliteMi(db) || postgresqlMi(db)) && !kimlikSutunuVar(db))
        calistir(db, QStringLiteral("ALTER TABLE tblrapor_sablon ADD COLUMN kimlik varchar(36)"));
}

QString kaydet(QSqlDatabase db, const Rapor& rapor, bool yeniKayit, QString* kimlik) {
    acikOlmali(db);
    const bool kimlikli = kimlikSutunuVar(db);
    const QString yeniKimlik = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const auto baslat = [&db] {
        islemBaslat(db);
        satirBeklemesiniSinirla(db);
    };
    const QByteArray sablon = satirVerisi(SablonBicimi::yaz(rapor));
    const std::optional<QString>& surum = rapor.VeritabaniSurumu();
    const QString zaman = yeniZaman(yeniKayit ? std::nullopt : surum);
    baslat();
    try {
        bool ekle = yeniKayit;
        if (!yeniKayit && surum && surum->isNull()) {
            // A row without a version (another program wrote it) is known unchanged only by
            // its stored bytes: read under the transaction's lock, they must be the ones
            // the document was loaded from.
            QSqlQuery q = calistir(
                db,
                postgresqlMi(db)
                    ? QStringLiteral("SELECT sablon FROM tblrapor_sablon WHERE raporkodu = ? "
                                     "FOR UPDATE")
                : db.driverName() == QLatin1String("QODBC") &&
                        !db.databaseName().contains(QLatin1String("MDBTools"), Qt::CaseInsensitive)
                    ? QStringLiteral("SELECT sablon FROM tblrapor_sablon WITH (UPDLOCK) WHERE "
                                     "raporkodu = ?")
                    : QStringLiteral("SELECT sablon FROM tblrapor_sablon WHERE raporkodu = ?"),
                {rapor.RaporKodu()});
            if (q.next() && Sha256::hexOzet(q.value(0).toByteArray()) != rapor.VeritabaniOzeti()) {
                q.finish();
                db.rollback();
                hataVer(HataNo::SablonDegisti, QString::number(rapor.RaporKodu()));
            }
        }
        if (!yeniKayit && surum) {
            // Replaced only while it is the version this document was made from.
            QSqlQuery guncelle = calistir(
                db,
                QStringLiteral("UPDATE tblrapor_sablon SET raporadi = ?, sablon = ?, degisme = ?%1 "
                               "WHERE raporkodu = ? AND %2")
                    .arg(kimlikli ? QStringLiteral(", kimlik = COALESCE(kimlik, ?)") : QString(),
                         surumKosulu(db, *surum)),
                QVariantList{rapor.RaporAdi(), sablon, zaman} +
                    (kimlikli ? QVariantList{yeniKimlik} : QVariantList{}) +
                    QVariantList{rapor.RaporKodu()} + surumDegeri(*surum));
            if (guncelle.numRowsAffected() != 1) {
                guncelle.finish();
                const bool var = mevcutmu(db, rapor.RaporKodu());
                db.rollback();
                hataVer(var ? HataNo::SablonDegisti : HataNo::SablonSilindi,
                        QString::number(rapor.RaporKodu()));
            }
        } else if (!yeniKayit) {
            // A document that never met this row: a new row where there is none, never
            // over one it has not seen.
            if (mevcutmu(db, rapor.RaporKodu())) {
                db.rollback();
                hataVer(HataNo::SablonDegisti, QString::number(rapor.RaporKodu()));
            }
            ekle = true;
        }
        if (ekle) {
            QSqlQuery q(db);
            q.prepare(kimlikli ? QStringLiteral("INSERT INTO tblrapor_sablon (raporkodu, raporadi, "
                                                "rtfmi, sablon, degisme, kimlik) VALUES (?, ?, 0, "
                                                "?, ?, ?)")
                               : QStringLiteral("INSERT INTO tblrapor_sablon (raporkodu, raporadi, "
                                                "rtfmi, sablon, degisme) VALUES (?, ?, 0, ?, ?)"));
            for (const QVariant& d :
                 QVariantList{rapor.RaporKodu(), rapor.RaporAdi(), sablon, zaman})
                q.addBindValue(d);
            if (kimlikli)
                q.addBindValue(yeniKimlik);
            if (!q.exec()) {
                const QSqlError hata = q.lastError();
                q.finish();
                db.rollback();
                // A new row whose code exists already: another designer took the code.
                if (mevcutmu(db, rapor.RaporKodu()))
                    hataVer(yeniKayit ? HataNo::KodAlinmis : HataNo::SablonDegisti,
                            QString::number(rapor.RaporKodu()));
                vtHatasi(hata);
            }
        }
        const QString yeni = surumOku(db, rapor.RaporKodu());
        // A time column too coarse to tell this save from the last could not guard the next
        // one: the save is refused rather than made unguarded.
        if (surum && yeni == *surum) {
            db.rollback();
            hataVer(HataNo::Veritabani,
                    QStringLiteral("tblrapor_sablon tablosunun degisme sütunu iki kaydı "
                                   "birbirinden ayıramıyor (\"%1\"); sütunun türü saniyenin "
                                   "kesirlerini tutan bir zaman olmalı")
                        .arg(yeni));
        }
        if (kimlik)
            *kimlik = kimlikli ? satirBilgisi(db, rapor.RaporKodu()).kimlik : QString();
        if (!db.commit())
            vtHatasi(db.lastError());
        return yeni;
    } catch (...) {
        db.rollback();
        throw;
    }
}

std::unique_ptr<Rapor> yukle(QSqlDatabase db, qint32 kod) {
    acikOlmali(db);
    const bool kimlikli = kimlikSutunuVar(db);
    QSqlQuery q =
        calistir(db,
                 QStringLiteral("SELECT sablon, %1%2 FROM tblrapor_sablon WHERE raporkodu = ?")
                     .arg(surumSutunu(db), kimlikli ? QStringLiteral(", kimlik") : QString()),
                 {kod});
    if (!q.next())
        hataVer(HataNo::GecersizSablon, QStringLiteral("%1 kodlu dilekçe yok").arg(kod));
    const QByteArray veri = satirdanSablon(q.value(0).toByteArray(), SablonBicimi::EnBuyukBoyut);
    auto rapor = SablonBicimi::oku(veri);
    rapor->setRaporKodu(kod);
    rapor->setVeritabaniSurumu(q.value(1).isNull() ? QString() : q.value(1).toString());
    rapor->setVeritabaniOzeti(Sha256::hexOzet(q.value(0).toByteArray()));
    rapor->setVeritabaniKimligi(kimlikli ? q.value(2).toString() : QString());
    return rapor;
}

SatirBilgisi satirBilgisi(QSqlDatabase db, qint32 kod) {
    acikOlmali(db);
    const bool kimlikli = kimlikSutunuVar(db);
    QSqlQuery q =
        calistir(db,
                 QStringLiteral("SELECT raporadi, %1%2 FROM tblrapor_sablon WHERE raporkodu = ?")
                     .arg(surumSutunu(db), kimlikli ? QStringLiteral(", kimlik") : QString()),
                 {kod});
    SatirBilgisi b;
    if (!q.next())
        return b;
    b.var = true;
    b.ad = q.value(0).toString();
    b.surum = q.value(1).isNull() ? QString() : q.value(1).toString();
    b.kimlik = kimlikli ? q.value(2).toString() : QString();
    b.zaman = surumZamani(b.surum);
    return b;
}

bool sil(QSqlDatabase db, qint32 kod, const QString& surum) {
    acikOlmali(db);
    QSqlQuery q = calistir(db,
                           QStringLiteral("DELETE FROM tblrapor_sablon WHERE raporkodu = ? AND %1")
                               .arg(surumKosulu(db, surum)),
                           QVariantList{kod} + surumDegeri(surum));
    return q.numRowsAffected() == 1;
}

bool mevcutmu(QSqlDatabase db, qint32 kod) {
    acikOlmali(db);
    QSqlQuery q =
        calistir(db, QStringLiteral("SELECT 1 FROM tblrapor_sablon WHERE raporkodu = ?"), {kod});
    return q.next();
}

} // namespace SablonDeposu
