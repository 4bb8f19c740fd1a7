#include "tests/support/TestYaziTipi.h"

#include <QFontDatabase>
#include <QStringList>

QString testYaziTipi() {
    static const QString aile = [] {
        const int no = QFontDatabase::addApplicationFont(QStringLiteral(":/test/DejaVuSans.ttf"));
        const QStringList aileler = QFontDatabase::applicationFontFamilies(no);
        return aileler.isEmpty() ? QString() : aileler.first();
    }();
    return aile;
}
