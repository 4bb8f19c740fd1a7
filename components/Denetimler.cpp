#include "components/Denetimler.h"

#include <QIcon>
#include <QPushButton>
#include <QToolButton>

QPushButton* dugmeOlustur(QWidget* ebeveyn, const QString& yazi, const char* ad,
                          const QString& ipucu) {
    auto* d = new QPushButton(yazi, ebeveyn);
    d->setObjectName(QString::fromLatin1(ad));
    d->setAutoDefault(false);
    if (!ipucu.isEmpty())
        d->setToolTip(ipucu);
    return d;
}

QToolButton* ikonDugmesi(QWidget* ebeveyn, const char* ad, const QString& ipucu, const char* ikon,
                         bool secilebilir) {
    auto* d = new QToolButton(ebeveyn);
    d->setObjectName(QString::fromLatin1(ad));
    d->setToolTip(ipucu);
    d->setText(ipucu);
    const QString ikonAdi = QString::fromLatin1(ikon);
    d->setIcon(QIcon::fromTheme(ikonAdi, QIcon(QStringLiteral(":/ikonlar/%1.svg").arg(ikonAdi))));
    d->setToolButtonStyle(Qt::ToolButtonIconOnly);
    d->setAutoRaise(true);
    d->setCheckable(secilebilir);
    return d;
}
