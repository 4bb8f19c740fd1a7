#pragma once

#include <QDir>
#include <QString>

// A per-user base folder of the XDG base directory rules: the variable's value when it is
// an absolute path, else the default below the home folder (e.g. ".local/share").
inline QString xdgKlasoru(const char* degisken, const QString& varsayilan) {
    const QString deger = qEnvironmentVariable(degisken);
    if (!deger.isEmpty() && QDir::isAbsolutePath(deger))
        return deger;
    return QDir::homePath() + QLatin1Char('/') + varsayilan;
}
