#include "components/Platform.h"

#include "components/QtPlatform.h"

#include <QRegularExpression>

Platform::~Platform() = default;

namespace {
Platform* kurulu = nullptr;
} // namespace

Platform& platform() {
    if (!kurulu) {
        static QtPlatform varsayilan;
        return varsayilan;
    }
    return *kurulu;
}

Platform* setPlatform(Platform* p) {
    Platform* onceki = kurulu;
    kurulu = p;
    return onceki;
}

QString qtFileFilter(const QString& filter) {
    const QStringList parcalar = filter.split(QLatin1Char('|'));
    QStringList sonuc;
    for (qsizetype i = 0; i + 1 < parcalar.size(); i += 2) {
        QString ad = parcalar.at(i).trimmed();
        // A description that already names its patterns in parentheses keeps the name only.
        ad.remove(QRegularExpression(QStringLiteral("\\s*\\([^)]*\\)\\s*$")));
        QString desenler = parcalar.at(i + 1);
        desenler.replace(QLatin1Char(';'), QLatin1Char(' '));
        sonuc << QStringLiteral("%1 (%2)").arg(ad, desenler.simplified());
    }
    return sonuc.join(QStringLiteral(";;"));
}
