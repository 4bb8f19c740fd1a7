#include "components/Denetimler.h"

#include <QPushButton>

QPushButton* dugmeOlustur(QWidget* ebeveyn, const QString& yazi, const char* ad,
                          const QString& ipucu) {
    auto* d = new QPushButton(yazi, ebeveyn);
    d->setObjectName(QString::fromLatin1(ad));
    d->setAutoDefault(false);
    if (!ipucu.isEmpty())
        d->setToolTip(ipucu);
    return d;
}
