#pragma once

#include <QList>
#include <QString>
#include <optional>

// A template opened or saved lately: a file, or a row of the template database.
struct SonKullanilan {
    QString dosya;  // the file's absolute path; empty for a database template
    qint32 kod = 0; // the database template's code
    QString ad;     // the database template's name, as it was

    bool veritabanindaMi() const { return dosya.isEmpty(); }
    bool ayniMi(const SonKullanilan& o) const;
    // The text of its menu item (without the number).
    QString menuMetni() const;
    // Its stored form: "dosya:PATH" or "vt:CODE:NAME"; anything else reads as nothing.
    QString kayitMetni() const;
    static std::optional<SonKullanilan> kayittan(const QString& metin);
};

// The recent-files list of the Dosya menu, newest first, kept in the settings store
// (section "SonKullanilanlar") so that it outlives the program and is shared by the
// designers the user runs. A store that cannot be written only loses the list's update.
namespace SonKullanilanlar {

constexpr int EnFazla = 8;

QList<SonKullanilan> oku();
// Puts the template first (once) and drops the oldest beyond EnFazla.
void ekle(const SonKullanilan& oge);
void cikar(const SonKullanilan& oge);
void temizle();

} // namespace SonKullanilanlar
