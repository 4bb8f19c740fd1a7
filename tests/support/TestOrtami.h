#pragma once

#include "tests/support/ScriptedPlatform.h"

#include <QString>
#include <QTemporaryDir>

class frmMain;
class Saha;
class QWidget;

// Everything a test needs around the program: a temporary folder as HOME, settings
// folders and "windir", the scripted platform, and no connection settings from outside.
class TestOrtami {
public:
    TestOrtami();
    ~TestOrtami();

    QString yol(const QString& ad) const { return dir.filePath(ad); }
    QString windir() const { return dir.filePath(QStringLiteral("win")); }

    // Writes a configuration record for an SQLite database in the temporary folder and
    // creates that database file; returns the database path.
    QString sqliteAyari();
    // Writes a record from plain values with the given key.
    void ayarYaz(int tip, const QString& klasor, const QString& dosya,
                 const QString& sunucu = QString(), const QString& katalog = QString(),
                 const QString& anahtar = QStringLiteral("AnahtarKelime"));

    // Builds the global state as start-up does, without the connection and the window.
    void genelDurumuHazirla();
    // Starts the program on an SQLite record and makes a new document; returns the window.
    frmMain& baslatVeYeniBelge();
    // Starts the program on the test PostgreSQL server (with an empty template table) or
    // on an SQLite file; false with a skip reason when the server is not available.
    bool baslatVeritabaniyla(bool postgresql, QString* neden);
    // A window's title as shown: the unsaved-changes mark "[*]" shows as "*" or nothing.
    static QString baslik(const QWidget& pencere);
    // Gives the open document an unsaved change (a step that changes nothing else).
    static void degisiklikYap();
    // Adds a field to the active page of the open document.
    Saha& sahaEkle(qint32 tip, int x1, int y1, int x2, int y2, const QString& ad);

    QTemporaryDir dir;
    ScopedPlatform platform;
    ScriptedPlatform& p = platform.p;
};
