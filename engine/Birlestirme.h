#pragma once

#include "engine/Boyama.h"
#include "engine/Jetonlar.h"
#include "engine/VeriDosyasi.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

class Parametre;
class Rapor;
class Saha;

// One finding of the check made before printing a petition.
struct Bulgu {
    enum Tur {
        DegerYok,       // the record has no value for a token's parameter (an error)
        BosDeger,       // the record's value is empty (a warning)
        Sigmiyor,       // the filled text would be printed cut off (an error)
        BilinmeyenSutun // a column of the data fills no parameter (a warning)
    };
    Tur tur = DegerYok;
    int sayfa = 0;     // page number; 0 for BilinmeyenSutun
    QString saha;      // the field's name
    QString parametre; // the token's parameter; for BilinmeyenSutun the closest one, if any
    int tasma = 0;     // Sigmiyor: the lines that would be cut off
    QString sutun;     // BilinmeyenSutun: the column
    QString neden;     // Sigmiyor: how it does not fit, in words

    bool hata() const { return tur == DegerYok || tur == Sigmiyor; }
    // The finding in a sentence for the user.
    QString aciklama() const;
    // A short name of the kind, for machine-read reports.
    QString turAdi() const;
};

// A petition: a template filled with one record of case data. Every token of a text field
// is replaced by its parameter's value in the record. A column fills the parameter whose
// name it is: written exactly so, else equal under Turkish letter case (İ/i, I/ı, as a
// Turkish user types capitals), else under plain letter case (for capitals typed on an
// English keyboard); or, for a catalogue parameter, the column named by its ID (a column
// "22" fills "İcra Dosya No"). Two columns filling one parameter are a data error; a column
// that fills none is reported by the check. "Günün Tarihi" (ID 1) is today's date as
// dd.MM.yyyy when the record gives none. Values may hold line breaks. The painting code takes the
// filled texts through `kaynak()`, so a petition is painted exactly as the template is on the
// screen, printer and PDF. The template must outlive the merge; it is read, never changed.
class Birlestirme {
public:
    explicit Birlestirme(const Rapor& sablon, QDate bugun = QDate::currentDate());

    // The record whose values fill the tokens (copied). Two of its columns filling the
    // same parameter raise the data-file error naming the record.
    void setKayit(const VeriKaydi& kayit);
    const VeriKaydi& kayit() const { return kayit_; }

    // The record as the petition used it: where the day's date filled the date parameter
    // (the record gave no value for it), that date stands in the parameter's column, or in
    // a column of the parameter's name added at the end; filled with that record, the
    // template gives the same petition on any later day.
    VeriKaydi kullanilanKayit() const;

    // A text field's text with its tokens filled; other fields' text as it is.
    QString doluMetin(const Saha& saha) const;
    // The value a token of this parameter (or column) gets from the current record.
    QString parametreDegeri(const QString& ad) const;
    // The filled texts for the painting code.
    const Boyama::MetinKaynagi& kaynak() const { return kaynak_; }

    // What the check looks at.
    enum Denetim {
        Sutunlar = 1, // columns that fill no parameter
        Degerler = 2, // tokens with no value or an empty one
        Sigma = 4,    // filled texts that would be cut off (lays the pages out)
        Hepsi = 7
    };
    // The check of the current record: its columns that fill no parameter (in the file's
    // order; see sutunBulgulari), then tokens with no value or an empty one (once per
    // parameter, at its first field) and text fields whose filled text would be printed cut
    // off, by the layout the printing uses (growing fields grown, pages continued), in page
    // and field order.
    QList<Bulgu> denetle(int neler = Hepsi) const;
    // The record's columns that fill no parameter, with the parameter likely meant.
    QList<Bulgu> sutunBulgulari() const;

    // Whether a name (a file-name pattern's key) gives a value: a column of the current
    // record, a parameter of the template or a catalogue ID of one.
    bool adVarMi(const QString& ad) const;

    // Whether two names mean the same column: written alike, or alike under Turkish or
    // plain letter case.
    static bool ayniAd(const QString& a, const QString& b);

    // The name of the list closest to `ad` in spelling (letter case aside), if one is
    // close enough to be a likely slip; else an empty text.
    static QString enYakin(const QString& ad, const QStringList& adaylar);

private:
    enum class Durum { Var, Bos, Yok };
    struct Deger {
        QString metin;
        Durum durum;
    };
    // The columns of a record matched to the template's parameters. Kept while the
    // columns and the parameters stay the same (every record of a CSV file).
    struct Eslesme {
        QStringList sutunlar;
        QStringList parametreler; // the parameters matched against: names and IDs
        QList<qint16> kimlikler;
        QHash<QString, QString> turkce, duz;        // folded column -> column
        QHash<QString, QString> parametredenSutuna; // parameter name -> column
        QStringList bilinmeyenler;
        QString cakisma; // two columns filling one parameter, in words
    };
    Deger deger(const QString& parametre) const;
    // The text filled; `asili` receives the ranges of the values that hold line breaks.
    QString doldur(const Jetonlar::Saklanan& saklanan,
                   QList<QPair<int, int>>* asili = nullptr) const;
    const QString* sutun(const QString& ad) const;
    // The record's own name of a column (matched as `sutun` does), or a null text.
    QString sutunAdi(const QString& ad) const;
    const Parametre* parametre(const QString& ad) const;
    // The parameter a column fills, or none.
    const Parametre* sutununParametresi(const QString& sutun) const;
    // Matches the columns again when they or the parameters changed.
    void eslestir() const;
    bool eslesmeGuncel() const;

    const Rapor& sablon_;
    QString bugun_;
    VeriKaydi kayit_;
    mutable Eslesme eslesme_;
    Boyama::MetinKaynagi kaynak_;
};
