#pragma once

// What every fuzz target shares: the bytes as Qt's byte array, and a check that stops the
// run with a message when a property of the readers does not hold.

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

inline QByteArray baytlar(const uint8_t* veri, size_t boy) {
    return QByteArray(reinterpret_cast<const char*>(veri), qsizetype(boy));
}

#define DENETLE(kosul)                                                                             \
    do {                                                                                           \
        if (!(kosul)) {                                                                            \
            std::fprintf(stderr, "denetim tutmadı: %s (%s:%d)\n", #kosul, __FILE__, __LINE__);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
