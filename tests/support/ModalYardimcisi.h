#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Answers the next modal dialog or pop-up menu once it is open: polls for it and
// runs the given action on it (which should click, type or close it). Gives up after
// the timeout so that a missing dialog fails the test instead of hanging it.
inline void modalCevapla(std::function<void(QWidget*)> eylem, int zamanAsimiMs = 5000) {
    auto* zamanlayici = new QTimer;
    const QDeadlineTimer son(zamanAsimiMs);
    QObject::connect(zamanlayici, &QTimer::timeout, zamanlayici, [zamanlayici, eylem, son] {
        QWidget* w = QApplication::activePopupWidget();
        if (!w)
            w = QApplication::activeModalWidget();
        if (w && w->isVisible()) {
            zamanlayici->stop();
            zamanlayici->deleteLater();
            eylem(w);
        } else if (son.hasExpired()) {
            zamanlayici->stop();
            zamanlayici->deleteLater();
        }
    });
    zamanlayici->start(10);
}
