#include "engine/DilekceDefteri.h"

#include "engine/Baytlar.h"
#include "engine/Ozet.h"
#include "engine/PostgresKopya.h"
#include "engine/RunTimeError.h"
#include "engine/SablonDeposu.h"
#include "engine/SqliteEkleme.h"
#include "engine/VeriDosyasi.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <QtEndian>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <zlib.h>

namespace DilekceDefteri {

namespace {

bool postgresqlMi(const QSqlDatabase& db) {
    return db.driverName() == QLatin1String("QPSQL");
}
bool sqliteMi(const QSqlDatabase& db) {
    return db.driverName() == QLatin1String("QSQLITE");
}
// An Access file read through MDBTools: its SQL reads only.
bool accessMi(const QSqlDatabase& db) {
    return db.databaseName().contains(QLatin1String("MDBTools"), Qt::CaseInsensitive);
}
bool sqlServerMi(const QSqlDatabase& db) {
    return db.driverName() == QLatin1String("QODBC") && !accessMi(db);
}

// A number column as the database gave it: only its plain decimal text counts, so that a
// value edited into something else (text, a fraction) is not read as a number it is not,
// and only within the column's 32-bit range (SQLite keeps wider ones).
bool tamSayiMi(const QVariant& v, qint64* sayi) {
    bool tamam = false;
    *sayi = v.toString().toLongLong(&tamam);
    return tamam && v.toString() == QString::number(*sayi) &&
           *sayi >= std::numeric_limits<qint32>::min() &&
           *sayi <= std::numeric_limits<qint32>::max();
}

void parca(QByteArray& b, qint64 sayi) {
    char metin[24];
    const auto son = std::to_chars(metin, metin + sizeof metin, sayi).ptr;
    Baytlar::uzunluklu(b, QByteArrayView(metin, son - metin));
}
void parca(QByteArray& b, QStringView metin) {
    Baytlar::uzunlukluUtf8(b, metin);
}

// The canonical form of a row into `b`.
void kanonikYaz(QByteArray& b, const Satir& s, bool etiketli) {
    if (etiketli)
        Baytlar::uzunluklu(b, QByteArrayView(Bicim));
    parca(b, s.sira);
    parca(b, s.zaman);
    parca(b, s.kullanici);
    parca(b, s.makine);
    parca(b, s.sablonKodu);
    parca(b, s.sablonAdi);
    parca(b, s.sablonOzeti);
    parca(b, s.kayitAnahtari);
    Baytlar::uzunluklu(b, s.degerler);
    parca(b, s.cikti);
    parca(b, s.sayfaSayisi);
    parca(b, s.pdfOzeti);
    parca(b, s.tur);
    parca(b, s.ilgili);
}

const QString kSutunlar = QStringLiteral(
    "sira, zaman, kullanici, makine, sablon_kodu, sablon_adi, sablon_ozeti, kayit_anahtari, "
    "degerler, cikti, sayfa_sayisi, pdf_ozeti, tur, ilgili, zincir");

// A row as stored; false when a number column holds anything but a whole number.
bool satirOku(const QSqlQuery& q, Satir* satir) {
    Satir& s = *satir;
    qint64 sira = 0, kod = 0, sayfa = 0, ilgili = 0;
    const bool sayilar = tamSayiMi(q.value(0), &sira) && tamSayiMi(q.value(4), &kod) &&
                         tamSayiMi(q.value(10), &sayfa) && tamSayiMi(q.value(13), &ilgili);
    s.sira = sira;
    s.zaman = q.value(1).toString();
    s.kullanici = q.value(2).toString();
    s.makine = q.value(3).toString();
    s.sablonKodu = kod;
    s.sablonAdi = q.value(5).toString();
    s.sablonOzeti = q.value(6).toString();
    s.kayitAnahtari = q.value(7).toString();
    s.degerler = q.value(8).toByteArray();
    s.cikti = q.value(9).toString();
    s.sayfaSayisi = sayfa;
    s.pdfOzeti = q.value(11).toString();
    s.tur = q.value(12).toString();
    s.ilgili = ilgili;
    s.zincir = q.value(14).toString();
    return sayilar;
}

// The server's time now, as the rows keep it.
QString sunucuZamani(QSqlDatabase db) {
    QString sql;
    if (postgresqlMi(db))
        sql = QStringLiteral("SELECT to_char(clock_timestamp() AT TIME ZONE 'UTC', "
                             "'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')");
    else if (sqliteMi(db)) // a file has no server: the writing machine's clock
        sql = QStringLiteral("SELECT strftime('%Y-%m-%dT%H:%M:%fZ', 'now')");
    else if (sqlServerMi(db))
        sql = QStringLiteral("SELECT CONVERT(varchar(23), CAST(SYSUTCDATETIME() AS "
                             "datetime2(3)), 126) + 'Z'");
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
    if (postgresqlMi(db)) {
        // Each statement sees what the previous holder of the lock committed.
        SablonDeposu::calistir(db,
                               QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED"));
        SablonDeposu::calistir(db, QStringLiteral("SELECT pg_advisory_xact_lock(?)"),
                               {QVariant(kZincirKilidi)});
    } else if (sqlServerMi(db)) {
        SablonDeposu::calistir(db, QStringLiteral("EXEC sp_getapplock @Resource = "
                                                  "'tbldilekce_defter', @LockMode = 'Exclusive', "
                                                  "@LockOwner = 'Transaction'"));
    }
}

} // namespace

QByteArray kanonik(const Satir& s, bool etiketli) {
    QByteArray b;
    b.reserve(512 + s.degerler.size());
    kanonikYaz(b, s, etiketli);
    return b;
}

QString zincirDegeri(const QString& onceki, const Satir& s, bool etiketli) {
    // One context and one buffer for all the rows of a run.
    thread_local Sha256 h;
    thread_local QByteArray b;
    b.resize(0);
    b.append(onceki.toLatin1());
    kanonikYaz(b, s, etiketli);
    h.ekle(b);
    return h.bitir();
}

namespace {
// Compresses in qCompress's form (the length as 4 bytes big-endian, then a zlib stream)
// with one zlib stream kept per thread and reset for each record: setting up a fresh one,
// as qCompress does, costs more than compressing a record's few hundred bytes. A small
// window and little memory suit texts that size.
class Sikistirici {
public:
    Sikistirici() { hazir_ = deflateInit2(&z_, 1, Z_DEFLATED, 12, 4, Z_DEFAULT_STRATEGY) == Z_OK; }
    ~Sikistirici() {
        if (hazir_)
            deflateEnd(&z_);
    }
    Sikistirici(const Sikistirici&) = delete;
    Sikistirici& operator=(const Sikistirici&) = delete;

    QByteArray sikistir(const QByteArray& veri) {
        if (!hazir_ || deflateReset(&z_) != Z_OK)
            return qCompress(veri, 1);
        QByteArray sonuc(4 + qsizetype(deflateBound(&z_, uLong(veri.size()))), Qt::Uninitialized);
        qToBigEndian(quint32(veri.size()), sonuc.data());
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(veri.constData()));
        z_.avail_in = uInt(veri.size());
        z_.next_out = reinterpret_cast<Bytef*>(sonuc.data() + 4);
        z_.avail_out = uInt(sonuc.size() - 4);
        if (deflate(&z_, Z_FINISH) != Z_STREAM_END)
            return qCompress(veri, 1);
        sonuc.truncate(4 + qsizetype(z_.total_out));
        return sonuc;
    }

private:
    z_stream z_{};
    bool hazir_ = false;
};
// A text as a JSON string, in UTF-8, written straight from UTF-16 (building a JSON
// document, or even a UTF-8 copy of each text, costs more than the rest of registering a
// record). A lone surrogate becomes U+FFFD, the replacement character.
void jsonMetni(QByteArray& b, const QString& metin) {
    static const char onalti[] = "0123456789abcdef";
    // Written through a pointer into room for the longest form (6 bytes a unit, "\u001f"),
    // then cut to what was written: appending byte by byte costs more than the rest.
    const qsizetype bas = b.size();
    b.resize(bas + 2 + 6 * metin.size());
    char* o = b.data() + bas;
    *o++ = '"';
    const char16_t* p = reinterpret_cast<const char16_t*>(metin.constData());
    const char16_t* const son = p + metin.size();
    for (; p < son; ++p) {
        char32_t c = *p;
        if (c < 0x80) {
            const char kacis = c == '"'    ? '"'
                               : c == '\\' ? '\\'
                               : c == '\n' ? 'n'
                               : c == '\r' ? 'r'
                               : c == '\t' ? 't'
                                           : 0;
            if (kacis) {
                *o++ = '\\';
                *o++ = kacis;
            } else if (c < 0x20) {
                std::memcpy(o, "\\u00", 4);
                o[4] = onalti[c >> 4];
                o[5] = onalti[c & 0xF];
                o += 6;
            } else {
                *o++ = char(c);
            }
            continue;
        }
        if (QChar::isHighSurrogate(c) && p + 1 < son && QChar::isLowSurrogate(p[1]))
            c = QChar::surrogateToUcs4(char16_t(c), *++p);
        else if (QChar::isSurrogate(c))
            c = 0xFFFD;
        if (c < 0x800) {
            *o++ = char(0xC0 | (c >> 6));
        } else {
            if (c < 0x10000) {
                *o++ = char(0xE0 | (c >> 12));
            } else {
                *o++ = char(0xF0 | (c >> 18));
                *o++ = char(0x80 | ((c >> 12) & 0x3F));
            }
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
        }
        *o++ = char(0x80 | (c & 0x3F));
    }
    *o++ = '"';
    b.resize(o - b.constData());
}

// The JSON array of [name, value] pairs, from a pair's texts.
template <class Ciftler> QByteArray ciftlerinJsonu(qsizetype sayi, const Ciftler& ciftler) {
    QByteArray json;
    json.reserve(96 * sayi + 2);
    json += '[';
    ciftler([&json](const QString& ad, const QString& deger) {
        if (json.size() > 1)
            json += ',';
        json += '[';
        jsonMetni(json, ad);
        json += ',';
        jsonMetni(json, deger);
        json += ']';
    });
    json += ']';
    return json;
}
} // namespace

QByteArray degerleriSakla(const QList<QPair<QString, QString>>& degerler) {
    return degerleriSikistir(degerJsonu(degerler));
}

QByteArray degerJsonu(const QList<QPair<QString, QString>>& degerler) {
    // Pairs in the record's order, so that the values read back are the record's.
    return ciftlerinJsonu(degerler.size(), [&degerler](const auto& yaz) {
        for (const auto& [ad, deger] : degerler)
            yaz(ad, deger);
    });
}

QByteArray degerJsonu(const VeriKaydi& kayit) {
    return ciftlerinJsonu(kayit.sutunlar.size(), [&kayit](const auto& yaz) {
        for (const QString& sutun : kayit.sutunlar)
            yaz(sutun, kayit.degerler.value(sutun));
    });
}

QByteArray degerleriSikistir(const QByteArray& json) {
    thread_local Sikistirici sikistirici;
    return sikistirici.sikistir(json);
}

bool sikistirilmisMi(const QByteArray& degerler) {
    // The stored form begins with its length's highest byte, never '[' for a record's
    // values (that would be over a gigabyte).
    return !degerler.startsWith('[');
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
    if (postgresqlMi(db)) {
        QSqlQuery q = SablonDeposu::calistir(
            db, QStringLiteral("SELECT to_regclass(?) IS NOT NULL AND to_regclass(?) IS NOT NULL"),
            {QStringLiteral("tbldilekce_defter"), QStringLiteral("tbldilekce_sablon_surum")});
        return q.next() && q.value(0).toBool();
    }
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
                           "kullanici text NOT NULL, makine text NOT NULL, "
                           "sablon_kodu integer NOT NULL, sablon_adi text NOT NULL, "
                           "sablon_ozeti varchar(64) NOT NULL, "
                           "kayit_anahtari text NOT NULL, degerler %1 NOT NULL, "
                           "cikti text NOT NULL, sayfa_sayisi integer NOT NULL, "
                           "pdf_ozeti varchar(64) NOT NULL, tur varchar(16) NOT NULL, "
                           "ilgili integer NOT NULL, zincir varchar(64) NOT NULL)")
                .arg(ikili));
    SablonDeposu::calistir(db, QStringLiteral("CREATE TABLE IF NOT EXISTS tbldilekce_sablon_surum ("
                                              "ozet varchar(64) NOT NULL PRIMARY KEY, sablon %1 "
                                              "NOT NULL)")
                                   .arg(ikili));
}

void yalnizEklenirYap(QSqlDatabase db) {
    if (!postgresqlMi(db))
        return;
    SablonDeposu::calistir(
        db, QStringLiteral("CREATE OR REPLACE FUNCTION dilekce_defter_yalniz_ekle() RETURNS "
                           "trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
                           "'Dilekçe Defteri yalnızca büyür: % yapılamaz', TG_OP; END $$"));
    for (const QString& tablo :
         {QStringLiteral("tbldilekce_defter"), QStringLiteral("tbldilekce_sablon_surum")}) {
        for (const auto& [ad, tanim] :
             {std::pair{QStringLiteral("dilekce_yalniz_ekle"),
                        QStringLiteral("BEFORE UPDATE OR DELETE ON %1 FOR EACH ROW")},
              std::pair{QStringLiteral("dilekce_bosaltilamaz"),
                        QStringLiteral("BEFORE TRUNCATE ON %1 FOR EACH STATEMENT")}}) {
            SablonDeposu::calistir(
                db, QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(ad, tablo));
            SablonDeposu::calistir(db, QStringLiteral("CREATE TRIGGER %1 %2 EXECUTE FUNCTION "
                                                      "dilekce_defter_yalniz_ekle()")
                                           .arg(ad, tanim.arg(tablo)));
        }
    }
}

void tablolariHazirla(QSqlDatabase db) {
    if (SablonDeposu::tabloOlusturabilir(db) && !tablolarVar(db))
        tablolariOlustur(db);
}

namespace {
// SQL Server takes rows as multi-row INSERTs of this many (15 values each, well within its
// limit on bound values): one statement per row costs more than the rest of registering a
// large run.
constexpr qsizetype TopluSatir = 32;

void insertIleYaz(QSqlDatabase db, const QList<Satir>& satirlar) {
    QSqlQuery q(db);
    qsizetype hazirlanan = 0; // rows the prepared statement takes
    for (qsizetype bas = 0; bas < satirlar.size(); bas += TopluSatir) {
        const qsizetype n = qMin(TopluSatir, satirlar.size() - bas);
        if (n != hazirlanan) {
            QStringList yerler(n, QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            if (!q.prepare(QStringLiteral("INSERT INTO tbldilekce_defter (%1) VALUES %2")
                               .arg(kSutunlar, yerler.join(QStringLiteral(", ")))))
                hataVer(HataNo::Veritabani, q.lastError().text());
            hazirlanan = n;
        }
        int i = 0;
        for (qsizetype r = bas; r < bas + n; ++r) {
            const Satir& s = satirlar[r];
            const QVariantList degerler{s.sira,       s.zaman,     s.kullanici,   s.makine,
                                        s.sablonKodu, s.sablonAdi, s.sablonOzeti, s.kayitAnahtari,
                                        s.degerler,   s.cikti,     s.sayfaSayisi, s.pdfOzeti,
                                        s.tur,        s.ilgili,    s.zincir};
            // Empty values are stored empty, never as NULL.
            for (const QVariant& d : degerler) {
                if (d.typeId() == QMetaType::QString && d.toString().isNull())
                    q.bindValue(i++, QStringLiteral(""));
                else if (d.typeId() == QMetaType::QByteArray && d.toByteArray().isNull())
                    q.bindValue(i++, QByteArray(""));
                else
                    q.bindValue(i++, d);
            }
        }
        if (!q.exec())
            hataVer(HataNo::Veritabani, q.lastError().text());
    }
}

// A row's values in the order of the columns, to a writer of rows.
template <class Yazici> void alanlar(Yazici& y, const Satir& s) {
    y.tamSayi(s.sira);
    y.metin(s.zaman);
    y.metin(s.kullanici);
    y.metin(s.makine);
    y.tamSayi(s.sablonKodu);
    y.metin(s.sablonAdi);
    y.metin(s.sablonOzeti);
    y.metin(s.kayitAnahtari);
    y.ikili(s.degerler);
    y.metin(s.cikti);
    y.tamSayi(s.sayfaSayisi);
    y.metin(s.pdfOzeti);
    y.metin(s.tur);
    y.tamSayi(s.ilgili);
    y.metin(s.zincir);
}

// Where the chain ends while rows are appended: the last row's number and chain value, and
// the time the rows get.
struct Uc {
    qint64 sira = 0;
    QString zincir;
    QString zaman;
};

// Numbers and chains the rows after the chain's end and appends them, each as soon as it is
// chained. PostgreSQL takes them as one COPY, each part sent while the next rows are
// chained, and SQLite through its own API: Qt's driver would have the server parse every
// row's values (PostgreSQL) or pass each value through a QVariant (SQLite), which for a
// large run costs most of the time the lock is held.
void satirlariYaz(QSqlDatabase db, QList<Satir>& satirlar, Uc& uc) {
    const auto zincirle = [&uc](Satir& s) {
        s.sira = ++uc.sira;
        s.zaman = uc.zaman;
        s.zincir = zincirDegeri(uc.zincir, s);
        uc.zincir = s.zincir;
    };
    if (postgresqlMi(db)) {
        PostgresKopya kopya(db, QStringLiteral("tbldilekce_defter"), kSutunlar, 15);
        for (Satir& s : satirlar) {
            zincirle(s);
            kopya.satir();
            alanlar(kopya, s);
        }
        kopya.bitir();
    } else if (sqliteMi(db)) {
        SqliteEkleme ekleme(db, QStringLiteral("INSERT INTO tbldilekce_defter (%1) VALUES "
                                               "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                    .arg(kSutunlar));
        for (Satir& s : satirlar) {
            zincirle(s);
            alanlar(ekleme, s);
            ekleme.calistir();
        }
    } else {
        for (Satir& s : satirlar)
            zincirle(s);
        insertIleYaz(db, satirlar);
    }
}

// One row appended on its own; returns its number.
qint64 satirYaz(QSqlDatabase db, Satir satir, Uc& uc) {
    QList<Satir> tek{std::move(satir)};
    satirlariYaz(db, tek, uc);
    return tek.first().sira;
}

// Runs `f` as one transaction holding the chain's lock.
template <class F> void kilitAltinda(QSqlDatabase db, F&& f) {
    SablonDeposu::islemBaslat(db);
    try {
        kilitle(db);
        f();
        if (!db.commit())
            hataVer(HataNo::Veritabani, db.lastError().text());
    } catch (...) {
        db.rollback();
        throw;
    }
}

// Whether a row is in the tagged form: the "defter" row, or a row whose chain value is its
// tagged one.
bool etiketliMi(const Satir& s, const QString& onceki) {
    return s.tur == QLatin1String("defter") || zincirDegeri(onceki, s, true) == s.zincir;
}

// Begins an append (under the lock): finds the chain's end and the time, and writes the
// register's "defter" row first where its last row is not yet of the tagged form. `ortak`
// gives that row its user and machine.
Uc eklemeyeBasla(QSqlDatabase db, const Satir& ortak) {
    // The last two rows, in SQL every database here speaks: the one before the last is
    // needed to tell the last row's form.
    QList<Satir> son;
    {
        QSqlQuery q = SablonDeposu::calistir(
            db, QStringLiteral("SELECT %1 FROM tbldilekce_defter WHERE sira >= (SELECT "
                               "MAX(sira) FROM tbldilekce_defter) - 1")
                    .arg(kSutunlar));
        while (q.next()) {
            Satir s;
            satirOku(q, &s);
            son.append(std::move(s));
        }
    }
    std::sort(son.begin(), son.end(), [](const Satir& a, const Satir& b) { return a.sira < b.sira; });
    Uc uc;
    bool etiketli = false;
    if (!son.isEmpty()) {
        uc.sira = son.last().sira;
        uc.zincir = son.last().zincir;
        const QString onceki = son.size() > 1 ? son.first().zincir : QString();
        etiketli = etiketliMi(son.last(), onceki);
    }
    // A server clock set back never makes a row older than the one before it.
    uc.zaman = sunucuZamani(db);
    if (!son.isEmpty() && QDateTime::fromString(uc.zaman, Qt::ISODateWithMs) <
                              QDateTime::fromString(son.last().zaman, Qt::ISODateWithMs))
        uc.zaman = son.last().zaman;
    if (!etiketli && !son.isEmpty() &&
        SablonDeposu::calistir(db, QStringLiteral("SELECT 1 FROM tbldilekce_defter WHERE tur = "
                                                  "'defter'"))
            .next())
        // A register begins once: its last row is changed, or an older version of the
        // program wrote after the start (each version must then be updated).
        hataVer(HataNo::Veritabani,
                QStringLiteral("defterin son satırı (%1) başlangıç satırından sonraki biçimde "
                               "değil: satır değiştirilmiş ya da programın eski bir sürümü "
                               "yazmış; defter \"dilekce-ayar --defter-denetle\" ile "
                               "denetlenmeli, eski sürümler güncellenmeli")
                    .arg(son.last().sira));
    if (!etiketli) {
        Satir defter;
        defter.kullanici = ortak.kullanici;
        defter.makine = ortak.makine;
        defter.kayitAnahtari = QUuid::createUuid().toString(QUuid::WithoutBraces);
        defter.degerler = degerleriSakla({{QStringLiteral("Biçim"), QString::fromLatin1(Bicim)}});
        defter.tur = QStringLiteral("defter");
        satirYaz(db, std::move(defter), uc);
    }
    return uc;
}

const QString kSurec = QStringLiteral("Süreç");
const QString kBaslangic = QStringLiteral("Başlangıç");
const QString kSatir = QStringLiteral("Satır");
const QString kSurecKimligi = QStringLiteral("Süreç Kimliği");

// The "calisma" row of a run whose `sayi` petitions follow it.
Satir calismaSatiri(const Satir& ortak, const Calisma& c, qsizetype sayi) {
    Satir s;
    s.kullanici = ortak.kullanici;
    s.makine = c.makine;
    s.sablonKodu = ortak.sablonKodu;
    s.sablonAdi = ortak.sablonAdi;
    s.sablonOzeti = ortak.sablonOzeti;
    s.degerler = degerleriSakla({{kSurec, QString::number(c.surec)},
                                 {kBaslangic, c.baslangic},
                                 {kSatir, QString::number(sayi)},
                                 {kSurecKimligi, c.kimlik}});
    s.tur = QStringLiteral("calisma");
    return s;
}

// What a "calisma" row says: its run and how many petitions follow it (0: nothing sound).
qint64 calismaOku(const Satir& s, Calisma* c) {
    QHash<QString, QString> d;
    for (const auto& [ad, deger] : degerleriAc(s.degerler))
        d.insert(ad, deger);
    bool surec = false, sayi = false;
    c->makine = s.makine;
    c->surec = d.value(kSurec).toLongLong(&surec);
    c->baslangic = d.value(kBaslangic);
    c->kimlik = d.value(kSurecKimligi);
    const qint64 n = d.value(kSatir).toLongLong(&sayi);
    return surec && sayi && n > 0 && d.size() == 4 ? n : 0;
}

bool dilekceMi(const Satir& s) {
    return s.tur == QLatin1String("dilekce") || s.tur == QLatin1String("yeniden");
}
} // namespace

qint64 ekle(QSqlDatabase db, QList<Satir>& satirlar, const QByteArray& sablon,
            const Calisma* calisma) {
    if (satirlar.isEmpty())
        return 0;
    if (accessMi(db))
        hataVer(HataNo::Veritabani,
                QStringLiteral("Access veritabanına Dilekçe Defteri yazılamaz (yalnızca okunur)"));
    // Whatever takes time is done before the lock, which is held only while appending.
    const QString ozet = Sha256::hexOzet(sablon);
    for (Satir& s : satirlar)
        s.sablonOzeti = ozet;
    std::optional<QByteArray> sikistirilmis;
    const auto surumVar = [&] {
        QSqlQuery q = SablonDeposu::calistir(
            db, QStringLiteral("SELECT 1 FROM tbldilekce_sablon_surum WHERE ozet = ?"), {ozet});
        return q.next();
    };
    if (!surumVar())
        sikistirilmis = qCompress(sablon, 9);
    qint64 calismaSirasi = 0;
    try {
        kilitAltinda(db, [&] {
            if (!surumVar()) {
                if (!sikistirilmis) // there a moment ago, removed meanwhile
                    sikistirilmis = qCompress(sablon, 9);
                SablonDeposu::calistir(db,
                                       QStringLiteral("INSERT INTO tbldilekce_sablon_surum (ozet, "
                                                      "sablon) VALUES (?, ?)"),
                                       {ozet, *sikistirilmis});
            }
            Uc uc = eklemeyeBasla(db, satirlar.first());
            if (calisma)
                calismaSirasi =
                    satirYaz(db, calismaSatiri(satirlar.first(), *calisma, satirlar.size()), uc);
            satirlariYaz(db, satirlar, uc);
        });
    } catch (...) {
        for (Satir& s : satirlar) {
            s.sira = 0;
            s.zaman.clear();
            s.sablonOzeti.clear();
            s.zincir.clear();
        }
        throw;
    }
    return calismaSirasi;
}

namespace {
// The petitions numbered `ilk` to `son` that no cancellation names yet, in order.
QList<Satir> iptalEdilmemisler(QSqlDatabase db, qint64 ilk, qint64 son) {
    QList<Satir> sonuc;
    QSqlQuery q = SablonDeposu::calistir(
        db,
        QStringLiteral("SELECT %1 FROM tbldilekce_defter d WHERE d.sira >= ? AND d.sira <= ? "
                       "AND d.tur IN ('dilekce', 'yeniden') AND NOT EXISTS (SELECT 1 FROM "
                       "tbldilekce_defter i WHERE i.tur = 'iptal' AND i.ilgili = d.sira)")
            .arg(kSutunlar),
        {ilk, son});
    while (q.next()) {
        Satir s;
        satirOku(q, &s);
        sonuc.append(std::move(s));
    }
    std::sort(sonuc.begin(), sonuc.end(), [](const Satir& a, const Satir& b) { return a.sira < b.sira; });
    return sonuc;
}

// A cancellation of each row, by the user and machine of `ortak`.
QList<Satir> iptalleri(const QList<Satir>& satirlar, const Satir& ortak) {
    QList<Satir> sonuc;
    sonuc.reserve(satirlar.size());
    for (const Satir& a : satirlar) {
        Satir iptal = a;
        iptal.kullanici = ortak.kullanici;
        iptal.makine = ortak.makine;
        iptal.tur = QStringLiteral("iptal");
        iptal.ilgili = a.sira;
        sonuc.append(std::move(iptal));
    }
    return sonuc;
}
} // namespace

QList<Satir> araligiIptalEt(QSqlDatabase db, qint64 ilk, qint64 son, const Satir& ortak) {
    QList<Satir> iptal;
    kilitAltinda(db, [&] {
        iptal = iptalleri(iptalEdilmemisler(db, ilk, son), ortak);
        if (iptal.isEmpty())
            return;
        Uc uc = eklemeyeBasla(db, ortak);
        satirlariYaz(db, iptal, uc);
    });
    return iptal;
}

bool adlandiranVar(QSqlDatabase db, const QString& tur, qint64 sira) {
    return SablonDeposu::calistir(
               db, QStringLiteral("SELECT 1 FROM tbldilekce_defter WHERE tur = ? AND ilgili = ?"),
               {tur, sira})
        .next();
}

QString kimlik(QSqlDatabase db) {
    QSqlQuery q = SablonDeposu::calistir(
        db, QStringLiteral("SELECT kayit_anahtari FROM tbldilekce_defter WHERE tur = 'defter' "
                           "ORDER BY sira"));
    return q.next() ? q.value(0).toString() : QString();
}

namespace {
// This machine's runs that `olu` says are dead with petitions neither confirmed nor
// cancelled, as they stand now.
QList<Askida> oluCalismalar(QSqlDatabase db, const QString& makine,
                            const std::function<bool(const Calisma&)>& olu) {
    QList<std::pair<Satir, qint64>> adaylar; // a run's row, and its number of petitions
    {
        QSqlQuery q = SablonDeposu::calistir(
            db,
            QStringLiteral("SELECT %1 FROM tbldilekce_defter c WHERE c.tur = 'calisma' AND "
                           "c.makine = ? AND NOT EXISTS (SELECT 1 FROM tbldilekce_defter o "
                           "WHERE o.tur = 'onay' AND o.ilgili = c.sira)")
                .arg(kSutunlar),
            {makine});
        while (q.next()) {
            Satir s;
            satirOku(q, &s);
            adaylar.append({std::move(s), 0});
        }
    }
    QList<Askida> sonuc;
    for (auto& [satir, n] : adaylar) {
        Askida a;
        a.calismaSirasi = satir.sira;
        n = calismaOku(satir, &a.calisma);
        if (n == 0 || !olu(a.calisma))
            continue;
        a.satirlar = iptalEdilmemisler(db, satir.sira + 1, satir.sira + n);
        if (!a.satirlar.isEmpty()) // else all cancelled already
            sonuc.append(std::move(a));
    }
    return sonuc;
}

bool ayniSatirlar(const QList<Satir>& a, const QList<Satir>& b) {
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](const Satir& x, const Satir& y) { return x.sira == y.sira; });
}
} // namespace

QList<Kapanis> askidakileriKapat(QSqlDatabase db, const QString& makine,
                                 const std::function<bool(const Calisma&)>& olu,
                                 const std::function<bool(const Satir&)>& yerinde,
                                 const Satir& ortak) {
    QList<Kapanis> sonuc;
    if (accessMi(db))
        return sonuc;
    // Found and their files looked at before the lock, which other writers wait for: only
    // what is still pending under the lock is then settled.
    QList<Kapanis> adaylar;
    for (Askida& a : oluCalismalar(db, makine, olu)) {
        Kapanis k;
        k.onaylandi = yerinde && std::all_of(a.satirlar.cbegin(), a.satirlar.cend(), yerinde);
        k.askida = std::move(a);
        adaylar.append(std::move(k));
    }
    if (adaylar.isEmpty())
        return sonuc;
    kilitAltinda(db, [&] {
        sonuc.clear();
        const QList<Askida> simdi = oluCalismalar(db, makine, olu);
        for (const Kapanis& k : std::as_const(adaylar))
            for (const Askida& a : simdi)
                if (a.calismaSirasi == k.askida.calismaSirasi &&
                    ayniSatirlar(a.satirlar, k.askida.satirlar))
                    sonuc.append(k);
        if (sonuc.isEmpty())
            return;
        QList<Satir> yeni;
        for (const Kapanis& k : std::as_const(sonuc)) {
            if (!k.onaylandi) {
                yeni += iptalleri(k.askida.satirlar, ortak);
                continue;
            }
            const Satir& ilk = k.askida.satirlar.first();
            Satir o = ortak;
            o.sablonKodu = ilk.sablonKodu;
            o.sablonAdi = ilk.sablonAdi;
            o.sablonOzeti = ilk.sablonOzeti;
            o.degerler = degerleriSakla(
                {{QStringLiteral("Not"),
                  QStringLiteral("yarıda kalan çalıştırmanın dilekçeleri yerinde bulundu")}});
            o.tur = QStringLiteral("onay");
            o.ilgili = k.askida.calismaSirasi;
            yeni.append(std::move(o));
        }
        Uc uc = eklemeyeBasla(db, ortak);
        satirlariYaz(db, yeni, uc);
    });
    return sonuc;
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
    while (q.next()) {
        Satir s;
        satirOku(q, &s);
        sonuc.append(s);
    }
    return sonuc;
}

namespace {
// A run as the check follows it.
struct Toplu {
    Calisma calisma;
    qint64 sayi = 0; // petitions after its row; 0 when the row says nothing sound
    bool onayli = false;
};

// Why a row's kind, or the row it points at, is wrong; empty when it is right. `etiketli`:
// the row is of the tagged form.
QString turHatasi(const Satir& s, const QHash<qint64, QString>& turler,
                  const QMap<qint64, Toplu>& toplular, bool etiketli) {
    const QString ilgiliTur = s.ilgili < s.sira ? turler.value(s.ilgili) : QString();
    const QString yanlisIlgili =
        QStringLiteral("ilgili satır (%1) yok ya da yanlış türde").arg(s.ilgili);
    const auto ilgiliYok = [&s] { return s.ilgili == 0; };
    if (s.tur == QLatin1String("dilekce"))
        return ilgiliYok() ? QString() : yanlisIlgili;
    if (s.tur == QLatin1String("defter"))
        return !ilgiliYok() ? yanlisIlgili
               : !s.kayitAnahtari.isEmpty() &&
                       degerleriAc(s.degerler) ==
                           QList<QPair<QString, QString>>{
                               {QStringLiteral("Biçim"), QString::fromLatin1(Bicim)}}
                   ? QString()
                   : QStringLiteral("başlangıç satırının kimliği ya da biçimi yok");
    if (s.tur == QLatin1String("iptal") || s.tur == QLatin1String("yeniden"))
        return ilgiliTur == QLatin1String("dilekce") || ilgiliTur == QLatin1String("yeniden")
                   ? QString()
                   : yanlisIlgili;
    const bool calisma = s.tur == QLatin1String("calisma");
    if (!calisma && s.tur != QLatin1String("onay"))
        return QStringLiteral("bilinmeyen satır türü \"%1\"").arg(s.tur);
    if (!etiketli)
        return QStringLiteral("\"%1\" satırı defterin başlangıç satırından önce olamaz").arg(s.tur);
    if (calisma) {
        Calisma c;
        return !ilgiliYok()        ? yanlisIlgili
               : calismaOku(s, &c) ? QString()
                                   : QStringLiteral("çalıştırma satırının değerleri bozuk");
    }
    if (ilgiliTur != QLatin1String("calisma"))
        return yanlisIlgili;
    return toplular.value(s.ilgili).onayli
               ? QStringLiteral("%1. satırdaki çalıştırma ikinci kez onaylanmış").arg(s.ilgili)
               : QString();
}
} // namespace

qint64 Denetim::askidaSayisi() const {
    qint64 n = 0;
    for (const Askida& a : askidakiler)
        n += a.satirlar.size();
    return n;
}

Denetim denetle(QSqlDatabase db, const QString& beklenenBas) {
    Denetim d;
    // Read in any order and sorted here: not every database's SQL sorts (Access's reader).
    QList<Satir> tum;
    QList<qint64> sayisiBozuk;
    {
        QSqlQuery q = SablonDeposu::calistir(
            db, QStringLiteral("SELECT %1 FROM tbldilekce_defter").arg(kSutunlar));
        while (q.next()) {
            Satir s;
            if (!satirOku(q, &s))
                sayisiBozuk << s.sira;
            tum.append(std::move(s));
        }
    }
    std::stable_sort(tum.begin(), tum.end(),
                     [](const Satir& a, const Satir& b) { return a.sira < b.sira; });
    // The template versions: each under the digest of its bytes.
    QSet<QString> surumler;
    {
        QSqlQuery q = SablonDeposu::calistir(
            db, QStringLiteral("SELECT ozet, sablon FROM tbldilekce_sablon_surum"));
        while (q.next()) {
            QByteArray sablon;
            try {
                sablon = SablonDeposu::satirdanSablon(q.value(1).toByteArray(), 32ll * 1024 * 1024);
            } catch (const RunTimeError&) {
                continue; // damaged: the rows that name it are reported
            }
            if (Sha256::hexOzet(sablon) == q.value(0).toString())
                surumler.insert(q.value(0).toString());
        }
    }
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
    // The kind of every row seen, for the rows that point at one.
    QHash<qint64, QString> turler;
    // Runs: the petitions that follow each "calisma" row, and which of them were confirmed.
    QMap<qint64, Toplu> toplular;
    qint64 topluKalan = 0; // petitions of the last run still to come
    QSet<qint64> iptalEdilen;
    bool etiketli = false;
    // Where the time is the server's, it never goes back; an SQLite file's is each writing
    // machine's clock, which may.
    const bool sunucuSaati = !sqliteMi(db);
    QString oncekiZaman;
    for (const Satir& s : std::as_const(tum)) {
        ++d.sayi;
        if (s.tur == QLatin1String("defter")) {
            if (etiketli)
                bozuk(s.sira, QStringLiteral("defterin ikinci bir başlangıç satırı var"));
            etiketli = true;
            if (d.kimlik.isEmpty())
                d.kimlik = s.kayitAnahtari;
        }
        if (const QString neden = turHatasi(s, turler, toplular, etiketli); !neden.isEmpty())
            bozuk(s.sira, neden);
        // A run's petitions follow its "calisma" row, nothing else between them.
        if (topluKalan > 0) {
            if (dilekceMi(s))
                --topluKalan;
            else
                bozuk(s.sira, QStringLiteral("bir çalıştırmanın dilekçeleri arasında başka bir "
                                             "satır var ya da dilekçeleri eksik"));
        }
        if (s.tur == QLatin1String("calisma")) {
            Toplu t;
            t.sayi = calismaOku(s, &t.calisma);
            topluKalan = t.sayi;
            toplular.insert(s.sira, t);
        } else if (s.tur == QLatin1String("onay") && toplular.contains(s.ilgili)) {
            toplular[s.ilgili].onayli = true;
        } else if (s.tur == QLatin1String("iptal")) {
            iptalEdilen.insert(s.ilgili);
        }
        turler.insert(s.sira, s.tur);
        // As times, not texts: a server may leave out a zero fraction.
        const QDateTime zaman = QDateTime::fromString(s.zaman, Qt::ISODateWithMs);
        if (!oncekiZaman.isEmpty() &&
            zaman < QDateTime::fromString(oncekiZaman, Qt::ISODateWithMs)) {
            if (sunucuSaati)
                bozuk(s.sira, QStringLiteral("zaman bir önceki satırınkinden geride (%1 < %2)")
                                  .arg(s.zaman, oncekiZaman));
            else
                d.uyarilar << QStringLiteral("%1. satırın zamanı bir önceki satırınkinden geride "
                                             "(%2 < %3): yazan makinenin saati geride olabilir")
                                  .arg(s.sira)
                                  .arg(s.zaman, oncekiZaman);
        }
        oncekiZaman = s.zaman;
        if (sayisiBozuk.contains(s.sira))
            bozuk(s.sira, QStringLiteral("bir sayı sütunu sütunun aralığında bir tam sayı değil: "
                                         "satır değiştirilmiş"));
        if (s.sira != beklenen)
            bozuk(s.sira, s.sira > beklenen
                              ? QStringLiteral("%1. satır beklenirken %2. satır geldi: araya "
                                               "giren satırlar silinmiş ya da sıra değişmiş")
                                    .arg(beklenen)
                                    .arg(s.sira)
                              : QStringLiteral("sıra numarası yinelenmiş"));
        if (s.zincir != zincirDegeri(onceki, s, etiketli))
            bozuk(s.sira, QStringLiteral("zincir değeri tutmuyor: satır değiştirilmiş, "
                                         "araya eklenmiş ya da öncesi silinmiş"));
        if (s.tur != QLatin1String("defter") && !surumler.contains(s.sablonOzeti))
            bozuk(s.sira, QStringLiteral("şablon sürümü yok ya da değiştirilmiş"));
        onceki = s.zincir;
        if (s.zincir == beklenenBas)
            basGoruldu = true;
        beklenen = s.sira + 1;
    }
    if (topluKalan > 0)
        bozuk(d.sayi > 0 ? tum.last().sira : 0,
              QStringLiteral("son çalıştırmanın %1 dilekçesi defterde yok: sondan satırlar silinmiş")
                  .arg(topluKalan));
    // The runs whose petitions are neither confirmed nor cancelled.
    for (auto t = toplular.cbegin(); t != toplular.cend(); ++t) {
        if (t->onayli || t->sayi == 0)
            continue;
        Askida a;
        a.calismaSirasi = t.key();
        a.calisma = t->calisma;
        auto s = std::upper_bound(tum.cbegin(), tum.cend(), t.key(),
                                  [](qint64 sira, const Satir& x) { return sira < x.sira; });
        for (; s != tum.cend() && s->sira <= t.key() + t->sayi; ++s)
            if (dilekceMi(*s) && !iptalEdilen.contains(s->sira))
                a.satirlar.append(*s);
        if (!a.satirlar.isEmpty())
            d.askidakiler.append(std::move(a));
    }
    d.bas = onceki;
    // No row is named for a head that is missing: the one expected is.
    if (!basGoruldu)
        bozuk(0, QStringLiteral("daha önce not edilen baş %1 zincirde yok: sondan satırlar "
                                "silinmiş ya da defter değiştirilmiş")
                     .arg(beklenenBas));
    return d;
}

QString askidaMetni(const Askida& a) {
    return QStringLiteral("%1. satırdaki çalıştırmanın (%2, süreç %3, başlangıç %4) %5 dilekçesi "
                          "(%6–%7. satırlar) onaylanmamış")
        .arg(a.calismaSirasi)
        .arg(a.calisma.makine)
        .arg(a.calisma.surec)
        .arg(a.calisma.baslangic)
        .arg(a.satirlar.size())
        .arg(a.satirlar.first().sira)
        .arg(a.satirlar.last().sira);
}

Bas bas(QSqlDatabase db) {
    Bas b;
    QSqlQuery q = SablonDeposu::calistir(
        db, QStringLiteral("SELECT COUNT(*), (SELECT zincir FROM tbldilekce_defter WHERE sira = "
                           "(SELECT MAX(sira) FROM tbldilekce_defter)) FROM tbldilekce_defter"));
    if (q.next()) {
        b.sayi = q.value(0).toLongLong();
        b.zincir = q.value(1).toString();
    }
    return b;
}

QString basMetni(const Bas& b) {
    return QStringLiteral("%1 satır. Baş: %2")
        .arg(b.sayi)
        .arg(b.zincir.isEmpty() ? QStringLiteral("(boş)") : b.zincir);
}

} // namespace DilekceDefteri
