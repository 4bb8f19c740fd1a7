#pragma once

#include "tests/support/ScriptedPlatform.h"

#include <QString>
#include <QTemporaryDir>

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

    QTemporaryDir dir;
    ScopedPlatform platform;
    ScriptedPlatform& p = platform.p;
};
