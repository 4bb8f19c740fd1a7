#include "app/Baglanti.h"

#include "engine/RunTimeError.h"

#include <QFileInfo>
#include <QSqlError>

QMap<QString, QString> baglantiParcalari(const QString& metin) {
    QMap<QString, QString> parcalar;
    qsizetype i = 0;
    const qsizetype n = metin.size();
    while (i < n) {
        const qsizetype esit = metin.indexOf(QLatin1Char('='), i);
        if (esit < 0)
            break;
        const QString anahtar = metin.mid(i, esit - i).trimmed().toLower();
        i = esit + 1;
        while (i < n && metin.at(i) == QLatin1Char(' '))
            ++i;
        QString deger;
        if (i < n && (metin.at(i) == QLatin1Char('"') || metin.at(i) == QLatin1Char('\''))) {
            const QChar tirnak = metin.at(i);
            const qsizetype son = metin.indexOf(tirnak, i + 1);
            deger = metin.mid(i + 1, (son < 0 ? n : son) - i - 1);
            i = son < 0 ? n : son + 1;
            const qsizetype nokta = metin.indexOf(QLatin1Char(';'), i);
            i = nokta < 0 ? n : nokta + 1;
        } else {
            const qsizetype nokta = metin.indexOf(QLatin1Char(';'), i);
            deger = metin.mid(i, (nokta < 0 ? n : nokta) - i);
            i = nokta < 0 ? n : nokta + 1;
        }
        if (!anahtar.isEmpty())
            parcalar.insert(anahtar, deger);
    }
    return parcalar;
}

namespace {
// An ODBC attribute value in braces, so that ';' or '}' inside it cannot add attributes.
QString odbcDegeri(const QString& v) {
    QString s = v;
    s.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + s + QLatin1Char('}');
}

// "host,port" (SQL Server style) or "host:port".
void sunucuVePort(const QString& kaynak, QString* sunucu, int* port) {
    *sunucu = kaynak.trimmed();
    *port = -1;
    if (sunucu->startsWith(QLatin1Char('/')))
        return; // a socket folder
    qsizetype ayrac = sunucu->lastIndexOf(QLatin1Char(','));
    if (ayrac < 0)
        ayrac = sunucu->lastIndexOf(QLatin1Char(':'));
    if (ayrac < 0)
        return;
    bool ok = false;
    const int p = sunucu->mid(ayrac + 1).trimmed().toInt(&ok);
    if (ok) {
        *port = p;
        *sunucu = sunucu->left(ayrac).trimmed();
    }
}
} // namespace

QtBaglantiTanimi qtBaglantisi(const QString& baglantiMetni, int zamanAsimi) {
    const QMap<QString, QString> p = baglantiParcalari(baglantiMetni);
    const QString saglayici = p.value(QStringLiteral("provider")).trimmed();
    const QString kaynak = p.value(QStringLiteral("data source"));
    QtBaglantiTanimi t;
    t.kullanici = p.value(QStringLiteral("user id"));
    t.sifre = p.value(QStringLiteral("password"));

    if (saglayici.startsWith(QLatin1String("SQLNCLI"), Qt::CaseInsensitive) ||
        saglayici.compare(QLatin1String("SQLOLEDB"), Qt::CaseInsensitive) == 0) {
        QString sunucu;
        int port = -1;
        sunucuVePort(kaynak, &sunucu, &port);
        t.surucu = QStringLiteral("QODBC");
        t.veritabani = QStringLiteral("DRIVER={FreeTDS};SERVER=") + odbcDegeri(sunucu);
        if (port > 0)
            t.veritabani += QStringLiteral(";PORT=%1").arg(port);
        t.veritabani += QStringLiteral(";DATABASE=") +
                        odbcDegeri(p.value(QStringLiteral("initial catalog"))) +
                        QStringLiteral(";ClientCharset=UTF-8");
        t.secenekler = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(zamanAsimi);
    } else if (saglayici.startsWith(QLatin1String("Microsoft.Jet.OLEDB"), Qt::CaseInsensitive) ||
               saglayici.startsWith(QLatin1String("Microsoft.ACE.OLEDB"), Qt::CaseInsensitive)) {
        t.surucu = QStringLiteral("QODBC");
        t.veritabani = QStringLiteral("DRIVER={MDBTools};DBQ=") + odbcDegeri(kaynak);
        t.sifre = p.value(QStringLiteral("jet oledb:database password"));
        t.secenekler = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(zamanAsimi);
    } else if (saglayici.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0) {
        t.surucu = QStringLiteral("QSQLITE");
        t.veritabani = kaynak;
        // Another designer may be writing the same file: wait a few seconds for its lock
        // (the window waits meanwhile), then say so.
        t.secenekler = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(SqliteBeklemesi);
    } else if (saglayici.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0) {
        t.surucu = QStringLiteral("QPSQL");
        sunucuVePort(kaynak, &t.sunucu, &t.port);
        t.veritabani = p.value(QStringLiteral("initial catalog"));
        t.secenekler = QStringLiteral("connect_timeout=%1").arg(zamanAsimi);
    } else {
        hataVer(HataNo::Baglanti, QStringLiteral("tanınmayan sağlayıcı \"%1\"").arg(saglayici));
    }
    return t;
}

VeritabaniBaglantisi::VeritabaniBaglantisi(QString ad) : ad_(std::move(ad)) {}

VeritabaniBaglantisi::~VeritabaniBaglantisi() {
    kapat();
}

void VeritabaniBaglantisi::kapat() {
    if (QSqlDatabase::contains(ad_)) {
        QSqlDatabase::database(ad_, false).close();
        QSqlDatabase::removeDatabase(ad_);
    }
}

bool VeritabaniBaglantisi::acik() const {
    return QSqlDatabase::contains(ad_) && QSqlDatabase::database(ad_, false).isOpen();
}

QSqlDatabase VeritabaniBaglantisi::db() const {
    return QSqlDatabase::database(ad_, false);
}

void VeritabaniBaglantisi::Open(const QString& baglantiMetni, const QString& kullanici,
                                const QString& sifre, int) {
    QtBaglantiTanimi t = qtBaglantisi(baglantiMetni, ConnectionTimeout);
    if (!kullanici.isEmpty())
        t.kullanici = kullanici;
    if (!sifre.isEmpty())
        t.sifre = sifre;
    kapat();
    if (!QSqlDatabase::isDriverAvailable(t.surucu))
        hataVer(HataNo::Baglanti,
                QStringLiteral("%1 veritabanı sürücüsü kurulu değil").arg(t.surucu));
    if (t.surucu == QLatin1String("QSQLITE") && !QFileInfo(t.veritabani).isFile())
        hataVer(HataNo::Baglanti,
                QStringLiteral("veritabanı dosyası bulunamadı: %1").arg(t.veritabani));

    QSqlDatabase db = QSqlDatabase::addDatabase(t.surucu, ad_);
    db.setDatabaseName(t.veritabani);
    if (!t.sunucu.isEmpty())
        db.setHostName(t.sunucu);
    if (t.port > 0)
        db.setPort(t.port);
    db.setUserName(t.kullanici);
    db.setPassword(t.sifre);
    db.setConnectOptions(t.secenekler);
    if (!db.open()) {
        QString neden = db.lastError().text().trimmed();
        if (!t.sifre.isEmpty())
            neden.replace(t.sifre, QStringLiteral("***"));
        db = QSqlDatabase();
        kapat();
        hataVer(HataNo::Baglanti, neden);
    }
}
