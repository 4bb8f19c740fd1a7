#include "tests/support/TestOrtami.h"

#include "app/AyarKaydi.h"
#include "app/Genel.h"
#include "app/Varsayilanlar.h"
#include "main/Main.h"
#include "mainwindow/AnaPencere.h"
#include "mainwindow/frmMain.h"
#include "tests/support/TestVeritabani.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUndoStack>
#include <QWidget>

TestOrtami::TestOrtami() {
    QDir(dir.path()).mkpath(QStringLiteral("win"));
    QDir(dir.path()).mkpath(QStringLiteral("ayar/kullanici"));
    QDir(dir.path()).mkpath(QStringLiteral("ayar/sistem"));
    qputenv("HOME", dir.path().toLocal8Bit());
    qputenv("XDG_STATE_HOME", yol(QStringLiteral("durum")).toLocal8Bit());
    qputenv("windir", windir().toLocal8Bit());
    for (const char* ad : {"DILEKCE_SQL_KULLANICI", "DILEKCE_SQL_SIFRE", "DILEKCE_ACCESS_SIFRE"})
        qunsetenv(ad);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       yol(QStringLiteral("ayar/kullanici")));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                       yol(QStringLiteral("ayar/sistem")));
    BaglantiAyarlari::sistemDosyasiniTestIcinDegistir(
        yol(QStringLiteral("ayar/sistem/ulvDinamikRapor_VAV/baglanti.ini")));
}

TestOrtami::~TestOrtami() {
    genelDurumuBirak();
}

void TestOrtami::ayarYaz(int tip, const QString& klasor, const QString& dosya,
                         const QString& sunucu, const QString& katalog, const QString& anahtar) {
    using K = YapilandirmaKaydi;
    const K kayit = karisikKayitOlustur(anahtar, {{K::VTTipi, QString::number(tip)},
                                                  {K::VTDosyasi, dosya},
                                                  {K::VTKlasoru, klasor},
                                                  {K::Sunucu, sunucu},
                                                  {K::Katalog, katalog}});
    QFile f(QDir(windir()).filePath(QStringLiteral("winh.stp")));
    f.open(QIODevice::WriteOnly);
    f.write(kayit.bayt());
}

QString TestOrtami::sqliteAyari() {
    const QString vt = yol(QStringLiteral("sablonlar.db"));
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-olustur"));
        db.setDatabaseName(vt);
        db.open();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test-olustur"));
    ayarYaz(3, dir.path() + QLatin1Char('/'), QStringLiteral("sablonlar"));
    return vt;
}

void TestOrtami::genelDurumuHazirla() {
    GenelDurum& g = genelDurumuKur();
    VarsayilanlariYukle();
    g.AktifRapor = std::make_unique<Rapor>();
    g.DBFields = std::make_unique<colDBFields>();
    g.OzelSahaID = 5000;
}

frmMain& TestOrtami::baslatVeYeniBelge() {
    sqliteAyari();
    if (!Main({}))
        qFatal("start-up failed: %s",
               qPrintable(p.texts(QStringLiteral("plain")).join(QLatin1Char('\n'))));
    frmMain& f = AnaPencere();
    f.mnuNew_Click();
    return f;
}

QString TestOrtami::baslik(const QWidget& pencere) {
    QString b = pencere.windowTitle();
    return b.replace(QStringLiteral("[*]"),
                     pencere.isWindowModified() ? QStringLiteral("*") : QString());
}

void TestOrtami::degisiklikYap() {
    Genel().AktifRapor->Gecmis().push(new QUndoCommand(QStringLiteral("Deneme")));
}

Saha& TestOrtami::sahaEkle(qint32 tip, int x1, int y1, int x2, int y2, const QString& ad) {
    Rapor& r = *Genel().AktifRapor;
    return r.AktifSayfa()->Sahalar().Add(tip, 0, x1, y1, x2, y2, QStringLiteral("Arial"),
                                         tip == 4 ? 10 : 0, false, false, false, 1, 1, QString(),
                                         QString(), 0, ad, QString(), true);
}

bool TestOrtami::baslatVeritabaniyla(bool postgresql, QString* neden) {
    if (!postgresql) {
        sqliteAyari();
    } else {
        if (!pgTestSunucusuVar()) {
            *neden = QStringLiteral("no test PostgreSQL server (run the README's test command)");
            return false;
        }
        // This program's own database on the server, its template table dropped.
        const QString veritabani = pgTestVeritabani(neden);
        if (veritabani.isEmpty())
            return false;
        {
            QSqlDatabase db = pgTestBaglantisi(QStringLiteral("test-temizle"), veritabani);
            if (!db.open()) {
                *neden = QStringLiteral("test PostgreSQL server not reachable");
                return false;
            }
            QSqlQuery(db).exec(QStringLiteral("DROP TABLE IF EXISTS tblrapor_sablon"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("test-temizle"));
        ayarYaz(4, QString(), QString(), pgTestSunucusu(), veritabani);
        qputenv("DILEKCE_SQL_KULLANICI", qgetenv("DILEKCE_TEST_PG_USER"));
        qputenv("DILEKCE_SQL_SIFRE", "");
    }
    const bool sonuc = Main({});
    qunsetenv("DILEKCE_SQL_KULLANICI");
    qunsetenv("DILEKCE_SQL_SIFRE");
    if (!sonuc) {
        *neden = p.texts(QStringLiteral("plain")).join(QLatin1Char('\n'));
        return false;
    }
    AnaPencere().mnuNew_Click();
    return true;
}
