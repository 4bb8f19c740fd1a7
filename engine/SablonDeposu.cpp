#include "engine/SablonDeposu.h"

#include "engine/Rapor.h"
#include "engine/RunTimeError.h"
#include "engine/SablonBicimi.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace SablonDeposu {

namespace {

[[noreturn]] void vtHatasi(const QSqlError& e) {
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

QByteArray satirdanSablon(const QByteArray& satir) {
    if (satir.startsWith('{'))
        return satir;
    if (satir.size() < 4)
        hataVer(HataNo::GecersizSablon, QStringLiteral("satır boş"));
    const quint32 boy = (quint32(uchar(satir[0])) << 24) | (quint32(uchar(satir[1])) << 16) |
                        (quint32(uchar(satir[2])) << 8) | quint32(uchar(satir[3]));
    if (boy > quint32(SablonBicimi::EnBuyukBoyut))
        hataVer(HataNo::GecersizSablon, QStringLiteral("şablon çok büyük"));
    const QByteArray acik = qUncompress(satir);
    if (acik.isEmpty())
        hataVer(HataNo::GecersizSablon, QStringLiteral("sıkıştırılmış veri bozuk"));
    return acik;
}

bool sqliteMi(const QSqlDatabase& db) {
    return db.driverName() == QLatin1String("QSQLITE");
}
bool postgresqlMi(const QSqlDatabase& db) {
    return db.driverName() == QLatin1String("QPSQL");
}

} // namespace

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

void tabloyuHazirla(QSqlDatabase db) {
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
                                "degisme timestamp)")
                     .arg(metin));
}

void kaydet(QSqlDatabase db, const Rapor& rapor, bool yeniKayit) {
    acikOlmali(db);
    const QByteArray sablon = satirVerisi(SablonBicimi::yaz(rapor));
    const QVariant zaman = QDateTime::currentDateTimeUtc();
    if (!db.transaction())
        vtHatasi(db.lastError());
    try {
        QSqlQuery guncelle(db);
        int etkilenen = 0;
        if (!yeniKayit) {
            guncelle =
                calistir(db,
                         QStringLiteral("UPDATE tblrapor_sablon SET raporadi = ?, sablon = ?, "
                                        "degisme = ? WHERE raporkodu = ?"),
                         {rapor.RaporAdi(), sablon, zaman, rapor.RaporKodu()});
            etkilenen = guncelle.numRowsAffected();
        }
        if (etkilenen <= 0) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO tblrapor_sablon (raporkodu, raporadi, rtfmi, "
                                     "sablon, degisme) VALUES (?, ?, 0, ?, ?)"));
            for (const QVariant& d :
                 QVariantList{rapor.RaporKodu(), rapor.RaporAdi(), sablon, zaman})
                q.addBindValue(d);
            if (!q.exec()) {
                const QSqlError hata = q.lastError();
                q.finish();
                db.rollback();
                // A new row whose code exists already: another designer took the code.
                if (yeniKayit && mevcutmu(db, rapor.RaporKodu()))
                    hataVer(HataNo::KodAlinmis, QString::number(rapor.RaporKodu()));
                vtHatasi(hata);
            }
        }
        if (!db.commit())
            vtHatasi(db.lastError());
    } catch (...) {
        db.rollback();
        throw;
    }
}

std::unique_ptr<Rapor> yukle(QSqlDatabase db, qint32 kod) {
    acikOlmali(db);
    QSqlQuery q = calistir(
        db, QStringLiteral("SELECT sablon FROM tblrapor_sablon WHERE raporkodu = ?"), {kod});
    if (!q.next())
        hataVer(HataNo::GecersizSablon, QStringLiteral("%1 kodlu dilekçe yok").arg(kod));
    const QByteArray veri = satirdanSablon(q.value(0).toByteArray());
    auto rapor = SablonBicimi::oku(veri);
    rapor->setRaporKodu(kod);
    return rapor;
}

bool mevcutmu(QSqlDatabase db, qint32 kod) {
    acikOlmali(db);
    QSqlQuery q =
        calistir(db, QStringLiteral("SELECT 1 FROM tblrapor_sablon WHERE raporkodu = ?"), {kod});
    return q.next();
}

} // namespace SablonDeposu
