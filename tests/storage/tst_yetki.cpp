// Least-privilege database accounts on the real PostgreSQL server: an owner creates the
// template table with the administrator's tool; a designer that may only read and write
// its rows starts, lists, opens, saves and deletes; a missing table or missing rights end
// start-up with a notice naming what is missing. SQLite files are checked likewise.

#include "app/Genel.h"
#include "engine/SablonDeposu.h"
#include "main/Main.h"
#include "mainwindow/AnaPencere.h"
#include "mainwindow/frmMain.h"
#include "storage/VeritabaniSablonlari.h"
#include "storage/frmDBDialog.h"
#include "tests/support/ModalYardimcisi.h"
#include "tests/support/TestOrtami.h"
#include "tests/support/TestVeritabani.h"
#include "tests/support/YetkisizKullanici.h"

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

namespace {

// This program's database, made afresh with the owner role as its owner.
QString yetkiVeritabani() {
    return pgTestVeritabaniAdi();
}

// A statement as the server's superuser (the test command's user).
bool yonetici(const QString& sql, const QString& veritabani = QString()) {
    const QString ad = QStringLiteral("yetki-yonetici");
    bool ok = false;
    {
        QSqlDatabase db = pgTestBaglantisi(
            ad, veritabani.isEmpty() ? qEnvironmentVariable("DILEKCE_TEST_PG_DB") : veritabani);
        ok = db.open();
        QSqlQuery q(db);
        ok = ok && q.exec(sql);
        if (!ok)
            qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    }
    QSqlDatabase::removeDatabase(ad);
    return ok;
}

// Starts the designer as one of the roles; false (with its notice) when start-up ends.
bool baslat(TestOrtami& o, const QString& rol) {
    o.ayarYaz(4, QString(), QString(), pgTestSunucusu(), yetkiVeritabani());
    qputenv("DILEKCE_SQL_KULLANICI", rol.toLocal8Bit());
    qputenv("DILEKCE_SQL_SIFRE", "");
    const bool sonuc = Main({});
    qunsetenv("DILEKCE_SQL_KULLANICI");
    qunsetenv("DILEKCE_SQL_SIFRE");
    return sonuc;
}

} // namespace

class TstYetki : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void enAzYetkiliHesap();
    void sqliteDosyasi_data();
    void sqliteDosyasi();
};

void TstYetki::initTestCase() {
    if (!qEnvironmentVariableIsSet("DILEKCE_TEST_PG_PORT")) {
        if (qEnvironmentVariableIsSet("DILEKCE_PG_ZORUNLU"))
            QFAIL("no test PostgreSQL server");
        return;
    }
    QVERIFY(yonetici(QStringLiteral("DROP DATABASE IF EXISTS ") + yetkiVeritabani()));
    QVERIFY(yonetici(QStringLiteral("DROP ROLE IF EXISTS sahip, tasarimci, okuyucu")));
    for (const char* rol : {"sahip", "tasarimci", "okuyucu"})
        QVERIFY(yonetici(QStringLiteral("CREATE ROLE %1 LOGIN").arg(QLatin1String(rol))));
    QVERIFY(yonetici(QStringLiteral("CREATE DATABASE %1 OWNER sahip").arg(yetkiVeritabani())));
}

void TstYetki::cleanupTestCase() {
    if (!qEnvironmentVariableIsSet("DILEKCE_TEST_PG_PORT"))
        return;
    yonetici(QStringLiteral("DROP DATABASE IF EXISTS ") + yetkiVeritabani());
    yonetici(QStringLiteral("DROP ROLE IF EXISTS sahip, tasarimci, okuyucu"));
}

void TstYetki::enAzYetkiliHesap() {
    if (!qEnvironmentVariableIsSet("DILEKCE_TEST_PG_PORT"))
        QSKIP("no test PostgreSQL server (run the README's test command)");
    {
        // No table yet, and the designer may not create one.
        TestOrtami o;
        QVERIFY(!baslat(o, QStringLiteral("tasarimci")));
        QCOMPARE(o.p.texts(QStringLiteral("plain")),
                 QStringList{QStringLiteral(
                     "Şablon tablosu kullanılamıyor: tblrapor_sablon tablosu veritabanında yok "
                     "ve bu kullanıcı onu oluşturamıyor. Tabloyu bir yönetici \"dilekce-ayar "
                     "--tablo-olustur\" ile oluşturmalıdır.")});
        genelDurumuBirak();
        // The owner creates it with the administrator's tool, then gives the rights.
        QProcess arac;
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert(QStringLiteral("DILEKCE_SQL_KULLANICI"), QStringLiteral("sahip"));
        ortam.insert(QStringLiteral("DILEKCE_SQL_SIFRE"), QString());
        arac.setProcessEnvironment(ortam);
        arac.start(QStringLiteral(DILEKCE_AYAR_ARACI),
                   {QStringLiteral("--tip"), QStringLiteral("4"), QStringLiteral("--sunucu"),
                    pgTestSunucusu(), QStringLiteral("--katalog"), yetkiVeritabani(),
                    QStringLiteral("--cikti"), o.yol(QStringLiteral("sahip.stp")),
                    QStringLiteral("--tablo-olustur")});
        QVERIFY(arac.waitForFinished(60000));
        QCOMPARE(arac.exitCode(), 0);
        QVERIFY(yonetici(QStringLiteral("SET ROLE sahip; GRANT SELECT, INSERT, UPDATE, DELETE "
                                        "ON tblrapor_sablon TO tasarimci; GRANT SELECT ON "
                                        "tblrapor_sablon TO okuyucu"),
                         yetkiVeritabani()));
    }
    {
        // Reading alone is not enough to design.
        TestOrtami o;
        QVERIFY(!baslat(o, QStringLiteral("okuyucu")));
        QCOMPARE(o.p.texts(QStringLiteral("plain")),
                 QStringList{QStringLiteral(
                     "Şablon tablosu kullanılamıyor: bu kullanıcının tblrapor_sablon tablosunda "
                     "INSERT, UPDATE, DELETE yetkisi yok. Yetkiyi veritabanı yöneticisi "
                     "vermelidir.")});
        genelDurumuBirak();
    }
    TestOrtami o;
    QVERIFY(baslat(o, QStringLiteral("tasarimci")));
    frmMain& f = AnaPencere();
    // Lists and opens a ready-made template.
    modalCevapla([](QWidget* w) {
        auto* d = qobject_cast<frmDBDialog*>(w);
        QVERIFY(d);
        QCOMPARE(d->grd->rowCount(), 2);
        QTest::mouseClick(d->cmdTamam, Qt::LeftButton);
    });
    f.mnuDBOpen_Click();
    QCOMPARE(Genel().AktifRapor->RaporKodu(), 2); // by name: "Dosya Kapama Talebi" first
    // Saves it under a new code, and again under its own.
    f.txtBaslik->setText(QStringLiteral("Tasarımcının"));
    f.mnuDBSaveAs_Click();
    QCOMPARE(Genel().AktifRapor->RaporKodu(), 301);
    TestOrtami::degisiklikYap();
    f.mnusave_Click();
    QVERIFY(!Genel().Degisti());
    // Deletes it in the browser.
    o.p.messageAnswers << 3;
    modalCevapla([](QWidget* w) {
        auto* d = qobject_cast<frmDBDialog*>(w);
        for (int i = 0; i < d->grd->rowCount(); ++i)
            if (d->satirKodu(i) == 301)
                d->grd->setCurrentCell(i, 0);
        QTest::mouseClick(d->cmdDelete, Qt::LeftButton);
        QCOMPARE(d->grd->rowCount(), 2);
        QTest::mouseClick(d->cmdIptal, Qt::LeftButton);
    });
    f.mnuDBOpen_Click();
    QVERIFY(!SablonDeposu::mevcutmu(Genel().VTBaglanti.db(), 301));
    QCOMPARE(o.p.texts(QStringLiteral("plain")), QStringList());
}

void TstYetki::sqliteDosyasi_data() {
    QTest::addColumn<bool>("salt");
    QTest::newRow("yazılabilir: tablo açılışta kurulur") << false;
    QTest::newRow("salt okunur: başlamaz") << true;
}

void TstYetki::sqliteDosyasi() {
    QFETCH(bool, salt);
    // Root may write a read-only file: as root the case runs as an unprivileged user.
    if (salt) {
        if (const std::optional<QString> hata = yetkisizKullaniciylaKos()) {
            QVERIFY2(hata->isEmpty(), qPrintable(*hata));
            return;
        }
    }
    TestOrtami o;
    const QString vt = o.sqliteAyari();
    if (salt) {
        // An existing table in a file this user may only read.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                        QStringLiteral("yetki-sqlite"));
            db.setDatabaseName(vt);
            QVERIFY(db.open());
            SablonDeposu::tabloyuOlustur(db);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("yetki-sqlite"));
        QFile::setPermissions(vt, QFile::ReadOwner | QFile::ReadUser);
        if (QFileInfo(vt).isWritable())
            QSKIP("running as a user that may write any file");
    }
    QCOMPARE(Main({}), !salt);
    if (salt)
        QVERIFY(o.p.texts(QStringLiteral("plain"))
                    .value(0)
                    .startsWith(QStringLiteral("Şablon tablosu kullanılamıyor: bu kullanıcının "
                                               "tblrapor_sablon tablosunda INSERT, UPDATE, "
                                               "DELETE yetkisi yok.")));
    else
        QVERIFY(SablonDeposu::tabloVar(Genel().VTBaglanti.db()));
}

QTEST_MAIN(TstYetki)
#include "tst_yetki.moc"
