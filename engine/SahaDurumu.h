#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class Saha;

// One parameter reference of a field, as a value.
struct SahaReferansi {
    qint32 tip = 1;
    QString adi;
    qint16 yeri = 0;
    QString anahtar;
    bool operator==(const SahaReferansi&) const = default;
};

// Everything a field holds, as a value: what an undo step keeps of a field before and
// after a change, and what a copy of the document is made of.
struct SahaDurumu {
    QString SahaAdi;
    qint32 SahaTipi = 0;
    qint16 X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    QString FontName;
    qint16 FontSize = 0;
    bool FontBold = false, FontItalic = false, FontUnderline = false;
    qint32 Alignment = 1;
    qint16 DrawWidth = 1;
    qint32 Renk = 0;
    QString ResimAdi, ResimOzeti, Icerik, SablonMetin;
    bool referansVar = false; // the field has a collection of references (maybe empty)
    QList<SahaReferansi> referanslar;
    qint32 Etiket = 0;
    bool Gorunur = true;
    bool Uzayabilir = false, HerSayfada = false;

    static SahaDurumu al(const Saha& s);
    // Gives the field these values (its name excepted: a field keeps the name it was added
    // under).
    void uygula(Saha& s) const;
    // Adds a field with these values (and this name) at the end of a collection; the
    // values and the name are checked first, so that an error adds nothing.
    Saha& ekle(class Sahalar& sahalar) const;

    bool operator==(const SahaDurumu&) const = default;
};
