#pragma once

#include <QString>

// Templates made on Windows name Windows faces (Times New Roman, Arial, Courier New). Where
// those are not installed, their metric-compatible Liberation faces stand in, so a text
// breaks into the same lines as where the template was made.
namespace YaziTipleri {

// Registers the stand-ins with Qt's font matching; a real Windows face, when installed,
// still comes first. Called once at start by every program that paints templates.
void windowsYuzleriniEsle();

// The face that stands in for a Windows face (also its " TUR" form), or an empty text for
// any other name.
QString yerineGecen(const QString& aile);

} // namespace YaziTipleri
