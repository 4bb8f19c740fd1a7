#include "app/Uygulama.h"

#include "app/HataGoster.h"
#include "engine/YaziTipleri.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

DilekceUygulamasi::DilekceUygulamasi(int& argc, char** argv) : QApplication(argc, argv) {
    YaziTipleri::windowsYuzleriniEsle();
    qtTurkceMetinleriYukle(*this);
}

bool qtTurkceMetinleriYukle(QCoreApplication& uygulama) {
    // Qt's own texts (file, print and colour dialogs, the text boxes' menus) in Turkish,
    // whatever the session's language: the program speaks Turkish throughout.
    auto* ceviri = new QTranslator(&uygulama);
    if (!ceviri->load(QLocale(QLocale::Turkish), QStringLiteral("qt"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete ceviri;
        return false;
    }
    QCoreApplication::installTranslator(ceviri);
    return true;
}

QString DilekceUygulamasi::konumMetni(const QObject* alici) {
    if (!alici)
        return QStringLiteral("Dilekce");
    QString ad = alici->objectName();
    if (ad.isEmpty())
        ad = QLatin1String(alici->metaObject()->className());
    if (const auto* w = qobject_cast<const QWidget*>(alici)) {
        const QWidget* pencere = w->window();
        if (pencere && pencere != w && !pencere->objectName().isEmpty())
            return pencere->objectName() + QLatin1Char('.') + ad;
    }
    return ad;
}

bool DilekceUygulamasi::notify(QObject* alici, QEvent* olay) {
    try {
        return QApplication::notify(alici, olay);
    } catch (const std::exception& e) {
        HataGoster(konumMetni(alici), e);
    } catch (...) {
        HataGoster(konumMetni(alici), 51, QStringLiteral("Bilinmeyen hata"));
    }
    return false;
}
