#include "engine/DilekceDefteri.h"

#include "engine/RunTimeError.h"
#include "engine/SablonDeposu.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QtEndian>

namespace DilekceDefteri {

namespace {

bool postgresqlMi(const QSqlDatabase& db) {
    return db.driverName() == QLatin1String("QPSQL");
}
bool sqliteMi(const QSqlDatabase& db) {
    return db.driverName() == QLatin1String("QSQLITE");
}

void parca(QByteArray& b, const QByteArray& v) {
    char uzunluk[4];
    qToBigEndian<quint32>(quint32(v.size()), uzunluk);
    b.append(uzunluk, 4);
    b.append(v);
}

const QString kSutunlar = QStringLiteral(
    "sira, zaman, kullanici, makine, sablon_kodu, sablon_adi, sablon_ozeti, kayit_anahtari, "
    "degerler, cikti, sayfa_sayisi, pdf_ozeti, tur, ilgili, zincir");

Satir satirOku(const QSqlQuery& q) {
    Satir s;
    s.sira = q.value(0).toLongLong();
    s.zaman = q.value(1).toString();
    s.kullanici = q.value(2).toString();
    s.makine = q.value(3).toString();
    s.sablonKodu = q.value(4).toInt();
    s.sablonAdi = q.value(5).toString();
    s.sablonOzeti = q.value(6).toString();
    s.kayitAnahtari = q.value(7).toString();
    s.degerler = q.value(8).toByteArray();
    s.cikti = q.value(9).toString();
    s.sayfaSayisi = q.value(10).toInt();
    s.pdfOzeti = q.value(11).toString();
    s.tur = q.value(12).toString();
    s.ilgili = q.value(13).toLongLong();
    s.zincir = q.value(14).toString();
    return s;
}

// The server's time now, as the rows keep it.
QString sunucuZamani(QSqlDatabase db) {
    QString sql;
    if (postgresqlMi(db))
        sql = QStringLiteral("SELECT to_char(clock_timestamp() AT TIME ZONE 'UTC', "
                             "'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')");
    else if (sqliteMi(db))
        sql = QStringLiteral("SELECT strftime('%Y-%m-%dT%H:%M:%fZ', 'now')");
    if (sql.isEmpty())
        return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    QSqlQuery q = SablonDeposu::calistir(db, sql);
    if (!q.next())
        hataVer(HataNo::Veritabani, QStringLiteral("sunucunun saati okunamadı"));
    return q.value(0).toString();
}

// Taken inside the transaction: on PostgreSQL an advisory lock held until it ends (no
// UPDATE right needed); SQLite's write transaction is a lock of its own.
constexpr qint64 kZincirKilidi = 0x44494c454b4445; // "DILEKDE"

void kilitle(QSqlDatabase db) {
    if (postgresqlMi(db))
        SablonDeposu::calistir(db, QStringLiteral("SELECT pg_advisory_xact_lock(?)"),
                               {QVariant(kZincirKilidi)});
}

} // namespace

QByteArray kanonik(const Satir& s) {
    QByteArray b;
    b.reserve(512 + s.degerler.size());
    parca(b, QByteArray::number(s.sira));
    parca(b, s.zaman.toUtf8());
    parca(b, s.kullanici.toUtf8());
    parca(b, s.makine.toUtf8());
    parca(b, QByteArray::number(s.sablonKodu));
    parca(b, s.sablonAdi.toUtf8());
    parca(b, s.sablonOzeti.toUtf8());
    parca(b, s.kayitAnahtari.toUtf8());
    parca(b, s.degerler);
    parca(b, s.cikti.toUtf8());
    parca(b, QByteArray::number(s.sayfaSayisi));
    parca(b, s.pdfOzeti.toUtf8());
    parca(b, s.tur.toUtf8());
    parca(b, QByteArray::number(s.ilgili));
    return b;
}

QString zincirDegeri(const QString& onceki, const Satir& s) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(onceki.toLatin1());
    h.addData(kanonik(s));
    return QString::fromLatin1(h.result().toHex());
}

QByteArray degerleriSakla(const QList<QPair<QString, QString>>& degerler) {
    // Pairs in the record's order, so that the values read back are the record's.
    QJsonArray dizi;
    for (const auto& [ad, deger] : degerler)
        dizi.append(QJsonArray{ad, deger});
    return qCompress(QJsonDocument(dizi).toJson(QJsonDocument::Compact), 9);
}

QList<QPair<QString, QString>> degerleriAc(const QByteArray& saklanan) {
    QList<QPair<QString, QString>> sonuc;
    const QJsonDocument belge = QJsonDocument::fromJson(qUncompress(saklanan));
    for (const QJsonValue& v : belge.array()) {
        const QJsonArray cift = v.toArray();
        sonuc.append({cift.at(0).toString(), cift.at(1).toString()});
    }
    return sonuc;
}

bool tablolarVar(QSqlDatabase db) {
    const QStringList tablolar = db.tables();
    return tablolar.contains(QStringLiteral("tbldilekce_defter"), Qt::CaseInsensitive) &&
           tablolar.contains(QStringLiteral("tbldilekce_sablon_surum"), Qt::CaseInsensitive);
}

void tablolariOlustur(QSqlDatabase db) {
    if (!sqliteMi(db) && !postgresqlMi(db))
        return; // SQL Server and Access databases are set up by their administrators
    const QString ikili = postgresqlMi(db) ? QStringLiteral("bytea") : QStringLiteral("BLOB");
    SablonDeposu::calistir(
        db, QStringLiteral("CREATE TABLE IF NOT EXISTS tbldilekce_defter ("
                           "sira integer NOT NULL PRIMARY KEY, zaman varchar(32) NOT NULL, "
                           "kullanici varchar(255) NOT NULL, makine varchar(255) NOT NULL, "
                           "sablon_kodu integer NOT NULL, sablon_adi varchar(255) NOT NULL, "
                           "sablon_ozeti varchar(64) NOT NULL, "
                           "kayit_anahtari varchar(255) NOT NULL, degerler %1 NOT NULL, "
                           "cikti varchar(1024) NOT NULL, sayfa_sayisi integer NOT NULL, "
                           "pdf_ozeti varchar(64) NOT NULL, tur varchar(16) NOT NULL, "
                           "ilgili integer NOT NULL, zincir varchar(64) NOT NULL)")
                .arg(ikili));
    SablonDeposu::calistir(db, QStringLiteral("CREATE TABLE IF NOT EXISTS tbldilekce_sablon_surum ("
                                              "ozet varchar(64) NOT NULL PRIMARY KEY, sablon %1 "
                                              "NOT NULL)")
                                   .arg(ikili));
}

void ekle(QSqlDatabase db, QList<Satir>& satirlar, const QByteArray& sablon) {
    if (satirlar.isEmpty())
        return;
    SablonDeposu::islemBaslat(db);
    try {
        kilitle(db);
        const QString ozet = QString::fromLatin1(
            QCryptographicHash::hash(sablon, QCryptographicHash::Sha256).toHex());
        QSqlQuery var = SablonDeposu::calistir(
            db, QStringLiteral("SELECT 1 FROM tbldilekce_sablon_surum WHERE ozet = ?"), {ozet});
        if (!var.next())
            SablonDeposu::calistir(
                db,
                QStringLiteral("INSERT INTO tbldilekce_sablon_surum (ozet, sablon) VALUES (?, ?)"),
                {ozet, qCompress(sablon, 9)});
        var.finish();
        // The last row (in SQL every database here speaks).
        QSqlQuery son = SablonDeposu::calistir(
            db, QStringLiteral("SELECT sira, zincir FROM tbldilekce_defter WHERE sira = "
                               "(SELECT MAX(sira) FROM tbldilekce_defter)"));
        qint64 sira = 0;
        QString onceki;
        if (son.next()) {
            sira = son.value(0).toLongLong();
            onceki = son.value(1).toString();
        }
        son.finish();
        const QString zaman = sunucuZamani(db);
        QSqlQuery q(db);
        if (!q.prepare(QStringLiteral("INSERT INTO tbldilekce_defter (%1) VALUES (?, ?, ?, ?, ?, "
                                      "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                           .arg(kSutunlar)))
            hataVer(HataNo::Veritabani, q.lastError().text());
        for (Satir& s : satirlar) {
            s.sira = ++sira;
            s.zaman = zaman;
            s.sablonOzeti = ozet;
            s.zincir = zincirDegeri(onceki, s);
            onceki = s.zincir;
            const QVariantList degerler{s.sira,       s.zaman,     s.kullanici,   s.makine,
                                        s.sablonKodu, s.sablonAdi, s.sablonOzeti, s.kayitAnahtari,
                                        s.degerler,   s.cikti,     s.sayfaSayisi, s.pdfOzeti,
                                        s.tur,        s.ilgili,    s.zincir};
            // Empty values are stored empty, never as NULL.
            for (int i = 0; i < degerler.size(); ++i) {
                const QVariant& d = degerler[i];
                if (d.typeId() == QMetaType::QString && d.toString().isNull())
                    q.bindValue(i, QStringLiteral(""));
                else if (d.typeId() == QMetaType::QByteArray && d.toByteArray().isNull())
                    q.bindValue(i, QByteArray(""));
                else
                    q.bindValue(i, d);
            }
            if (!q.exec())
                hataVer(HataNo::Veritabani, q.lastError().text());
        }
        q.finish();
        if (!db.commit())
            hataVer(HataNo::Veritabani, db.lastError().text());
    } catch (...) {
        db.rollback();
        for (Satir& s : satirlar)
            s.sira = 0;
        throw;
    }
}

QByteArray sablonSurumu(QSqlDatabase db, const QString& ozet) {
    QSqlQuery q = SablonDeposu::calistir(
        db, QStringLiteral("SELECT sablon FROM tbldilekce_sablon_surum WHERE ozet = ?"), {ozet});
    return q.next() ? SablonDeposu::satirdanSablon(q.value(0).toByteArray(), 32ll * 1024 * 1024)
                    : QByteArray();
}

QList<Satir> satirlar(QSqlDatabase db) {
    QList<Satir> sonuc;
    QSqlQuery q = SablonDeposu::calistir(
        db, QStringLiteral("SELECT %1 FROM tbldilekce_defter ORDER BY sira DESC").arg(kSutunlar));
    while (q.next())
        sonuc.append(satirOku(q));
    return sonuc;
}

Denetim denetle(QSqlDatabase db, const QString& beklenenBas) {
    Denetim d;
    QSqlQuery q = SablonDeposu::calistir(
        db, QStringLiteral("SELECT %1 FROM tbldilekce_defter ORDER BY sira").arg(kSutunlar));
    QString onceki;
    bool basGoruldu = beklenenBas.isEmpty();
    const auto bozuk = [&](qint64 sira, const QString& neden) {
        if (d.saglam) {
            d.saglam = false;
            d.bozukSira = sira;
            d.neden = neden;
        }
    };
    qint64 beklenen = 1;
    while (q.next()) {
        const Satir s = satirOku(q);
        ++d.sayi;
        if (s.sira != beklenen)
            bozuk(s.sira, s.sira > beklenen
                              ? QStringLiteral("%1. satırdan önce %2 satır eksik (silinmiş)")
                                    .arg(s.sira)
                                    .arg(s.sira - beklenen)
                              : QStringLiteral("sıra numarası sırasında değil"));
        if (s.zincir != zincirDegeri(onceki, s))
            bozuk(s.sira, QStringLiteral("zincir değeri tutmuyor: satır değiştirilmiş, "
                                         "araya eklenmiş ya da öncesi silinmiş"));
        onceki = s.zincir;
        if (s.zincir == beklenenBas)
            basGoruldu = true;
        beklenen = s.sira + 1;
    }
    d.bas = onceki;
    if (!basGoruldu)
        bozuk(beklenen, QStringLiteral("daha önce not edilen baş zincirde yok: sondan satırlar "
                                       "silinmiş ya da defter değiştirilmiş"));
    return d;
}

} // namespace DilekceDefteri
