#pragma once

#include <QApplication>

// The designer's application object. Event handlers trap their own errors; an error that
// still reaches the event loop is reported through HataGoster under the window and
// control it was meant for, and the program goes on instead of ending with every unsaved
// change.
// Loads Qt's own Turkish texts into an application; false when they are not installed.
bool qtTurkceMetinleriYukle(QCoreApplication& uygulama);

class DilekceUygulamasi : public QApplication {
    Q_OBJECT
public:
    DilekceUygulamasi(int& argc, char** argv);
    bool notify(QObject* alici, QEvent* olay) override;

    // "window.control" for a receiver, as error reports name places.
    static QString konumMetni(const QObject* alici);
};
