#pragma once

#include <QString>
#include <QtGlobal>

// Asks the name of a new field of the given kind in the field name dialog. An error on
// the way is shown as a notice and gives an empty name.
QString SahaAdiAl(qint32 tip);

// Asks the picture file of a picture field in the picture dialog, starting from the given
// path. An error on the way is shown as a notice and gives an empty path.
QString ResimSec(const QString& dosyaAdi);

// Whether a field of the active page has this name, letter case aside.
bool ExistInActivePage(const QString& ad);
