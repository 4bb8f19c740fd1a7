#pragma once

#include "engine/Koleksiyon.h"

#include <QString>
#include <QtGlobal>

// One entry of the data field catalogue: its depth in the tree, its code (-1 for a group
// header) and the name shown to the user, which is also the text of its token.
class clsDBField {
public:
    qint16 Seviye = 0;
    qint16 SahaKodu = 0;
    QString SahaAdi;
};

// The fixed catalogue of case-data fields: a three-level tree flattened into an ordered
// list. Data fields are keyed "k" + code; group headers have no key.
class colDBFields : public Koleksiyon<clsDBField> {
public:
    // Builds the collection and fills it with the built-in catalogue.
    colDBFields();

    // Appends an entry. A code of 1 or more replaces the key with "k" + code and writes it
    // back to the caller; an empty key adds the entry without a key. A key already present
    // raises the collection's error and adds nothing.
    clsDBField& Add(const QString& SahaAdi, qint16 SahaKodu, qint16 Seviye, QString& Key);
    void Remove(int index);
    void Remove(const QString& key);

private:
    void SahalariYukle();
};
