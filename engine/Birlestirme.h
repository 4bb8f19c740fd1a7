#pragma once

#include "engine/Boyama.h"
#include "engine/Jetonlar.h"
#include "engine/VeriDosyasi.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

class Rapor;
class Saha;

// One finding of the check made before printing a petition.
struct Bulgu {
    enum Tur {
        DegerYok, // the record has no value for a token's parameter (an error)
        BosDeger, // the record's value is empty (a warning)
        Sigmiyor  // the filled text runs out of its box (a warning)
    };
    Tur tur = DegerYok;
    int sayfa = 0;     // page number
    QString saha;      // the field's name
    QString parametre; // the token's parameter; empty for Sigmiyor
    int tasma = 0;     // Sigmiyor: how far the text runs below its box, in page pixels

    bool hata() const { return tur == DegerYok; }
    // The finding in a sentence for the user.
    QString aciklama() const;
    // A short name of the kind, for machine-read reports.
    QString turAdi() const;
};

// A petition: a template filled with one record of case data. Every token of a text field
// is replaced by its parameter's value in the record, found by the parameter's name or,
// for a catalogue parameter, by its ID (a column named "22" fills "İcra Dosya No");
// "Günün Tarihi" (ID 1) is today's date as dd.MM.yyyy when the record gives none. Values
// may hold line breaks. The painting code takes the filled texts through `kaynak()`, so a
// petition is painted exactly as the template is on the screen, printer and PDF.
// The template must outlive the merge; it is read, never changed.
class Birlestirme {
public:
    explicit Birlestirme(const Rapor& sablon, QDate bugun = QDate::currentDate());

    // The record whose values fill the tokens (copied).
    void setKayit(const VeriKaydi& kayit);
    const VeriKaydi& kayit() const { return kayit_; }

    // A text field's text with its tokens filled; other fields' text as it is.
    QString doluMetin(const Saha& saha) const;
    // The value a token of this parameter (or column) gets from the current record.
    QString parametreDegeri(const QString& ad) const { return deger(ad).metin; }
    // The filled texts for the painting code.
    const Boyama::MetinKaynagi& kaynak() const { return kaynak_; }

    // The check of the current record: tokens with no value or an empty one (once per
    // parameter, at its first field), and text fields whose filled text does not fit in
    // the box, measured with the layout of the painting. In page and field order.
    QList<Bulgu> denetle() const;

private:
    enum class Durum { Var, Bos, Yok };
    struct Deger {
        QString metin;
        Durum durum;
    };
    Deger deger(const QString& parametre) const;
    QString doldur(const Jetonlar::Saklanan& saklanan) const;
    const QString* sutun(const QString& ad) const;

    const Rapor& sablon_;
    QString bugun_;
    VeriKaydi kayit_;
    mutable QHash<QString, QString> katlanmis_; // case-folded column -> column, per record
    Boyama::MetinKaynagi kaynak_;
};
