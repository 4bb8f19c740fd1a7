#pragma once

#include "app/HataGoster.h"

#include <QObject>
#include <QString>
#include <exception>
#include <type_traits>

// Event handlers run through these: a run-time error raised inside a handler is reported
// through HataGoster under the handler's location, and the program goes on. Qt's widget
// code cannot pass exceptions through itself, so they must be caught before they reach it.

// Runs a handler's body under the error trap.
template <class F> void korumali(const QString& yer, F&& govde) noexcept {
    try {
        govde();
    } catch (const std::exception& e) {
        HataGoster(yer, e);
    } catch (...) {
        HataGoster(yer, 51, QStringLiteral("Bilinmeyen hata"));
    }
}

namespace korumali_ic {
// Calls a handler with the signal's arguments, its first one, or none, whichever it takes.
template <class F> void cagir(F& f) {
    f();
}
template <class F, class A, class... Kalan> void cagir(F& f, A&& ilk, Kalan&&... kalan) {
    if constexpr (std::is_invocable_v<F&, A, Kalan...>)
        f(ilk, kalan...);
    else if constexpr (std::is_invocable_v<F&, A>)
        f(ilk);
    else
        f();
}
} // namespace korumali_ic

// Connects a signal to a handler that runs under the error trap. The handler takes the
// signal's arguments, its first one, or none.
template <class Gonderen, class Sinyal, class F>
QMetaObject::Connection korumaliBagla(Gonderen* gonderen, Sinyal sinyal, const QObject* baglam,
                                      QString yer, F govde) {
    return QObject::connect(gonderen, sinyal, baglam,
                            [yer = std::move(yer), govde = std::move(govde)](auto&&... a) mutable {
                                korumali(yer, [&] { korumali_ic::cagir(govde, a...); });
                            });
}

// Connects a signal to a member handler of this window; the location is "class.handler".
#define BAGLA(gonderen, sinyal, yuva)                                                              \
    korumaliBagla(gonderen, sinyal, this,                                                          \
                  QLatin1String(metaObject()->className()) + QStringLiteral("." #yuva),            \
                  [this] { yuva(); })
