#pragma once

#include <QString>

class YapilandirmaKaydi;

// Where the designer finds its configuration record, and the user's own default when the
// machine has none: a desktop install with no administrator's record still starts, on an
// SQLite template database of the user's own.

// The user's own folder: ${XDG_DATA_HOME:-~/.local/share}/dilekce/.
QString kisiselAyarKlasoru();

// Whether the user's own record is the one to use: "windir" is not set and the machine
// has no record in /etc/dilekce/.
bool kisiselAyarKullanilir();

// The record the designer reads: the one "windir" names (whether or not it exists, so an
// administrator's setting is never bypassed), else the machine's in /etc/dilekce/ when it
// exists, else the user's own in `kisiselKlasor`.
QString kullanilacakAyarDosyasi(const QString& kisiselKlasor);

// Creates the user's own record and SQLite template database (with the ready-made
// templates) in the folder when the record is missing; returns the record's path. Raises
// an error when they cannot be made.
QString kisiselAyariKur(const QString& klasor);

// Connects to the record's database as the designer would and creates the template table
// and the ready-made templates where they are missing; an SQLite file is created as well.
// Only SQLite (3) and PostgreSQL (4) records; others raise an error.
void sablonTablosunuOlustur(const YapilandirmaKaydi& kayit);
