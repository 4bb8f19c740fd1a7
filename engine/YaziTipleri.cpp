#include "engine/YaziTipleri.h"

#include <QFont>
#include <QStringList>

namespace YaziTipleri {

namespace {
struct Esleme {
    const char* windows;
    const char* yerine;
};
// Older Windows templates name the Turkish-charset faces with a " TUR" suffix.
constexpr Esleme kEslemeler[] = {
    {"Times New Roman", "Liberation Serif"},
    {"Times New Roman TUR", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"Arial TUR", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Courier New TUR", "Liberation Mono"},
};
} // namespace

QString yerineGecen(const QString& aile) {
    for (const Esleme& e : kEslemeler)
        if (aile.compare(QLatin1String(e.windows), Qt::CaseInsensitive) == 0)
            return QLatin1String(e.yerine);
    return QString();
}

void windowsYuzleriniEsle() {
    for (const Esleme& e : kEslemeler) {
        const QString windows = QLatin1String(e.windows);
        const QString yerine = QLatin1String(e.yerine);
        if (!QFont::substitutes(windows).contains(yerine, Qt::CaseInsensitive))
            QFont::insertSubstitution(windows, yerine);
    }
}

} // namespace YaziTipleri
