#pragma once

#include <QApplication>

// The designer's application object. Event handlers trap their own errors; an error that
// still reaches the event loop is reported through HataGoster under the window and
// control it was meant for, and the program goes on instead of ending with every unsaved
// change.
class DilekceUygulamasi : public QApplication {
    Q_OBJECT
public:
    DilekceUygulamasi(int& argc, char** argv);
    bool notify(QObject* alici, QEvent* olay) override;

    // Loads Qt's Turkish translations (done at construction); false when they are missing.
    bool turkceMetinleriYukle();

    // "window.control" for a receiver, as error reports name places.
    static QString konumMetni(const QObject* alici);
};
