#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

// Asks the name of a new field of the given kind in the field name dialog, over the window
// `sahip`. An error on the way is shown as a notice and gives an empty name.
QString SahaAdiAl(qint32 tip, QWidget* sahip = nullptr);

// Asks the picture file of a picture field in the picture dialog, starting from the given
// path, over the window `sahip`. An error on the way is shown as a notice and gives an
// empty path.
QString ResimSec(const QString& dosyaAdi, QWidget* sahip = nullptr);

// Whether a field of the active page has this name, letter case aside.
bool ExistInActivePage(const QString& ad);
