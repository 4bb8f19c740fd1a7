// The database row decoder on any bytes: never more than the limit, and what it gives is
// read by the template reader like a file.

#include "engine/Rapor.h"
#include "engine/RunTimeError.h"
#include "engine/SablonBicimi.h"
#include "engine/SablonDeposu.h"
#include "fuzz/Hedef.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boy) {
    constexpr qint64 kSinir = 1 << 20;
    try {
        const QByteArray sablon = SablonDeposu::satirdanSablon(baytlar(veri, boy), kSinir);
        DENETLE(sablon.size() <= kSinir);
        SablonBicimi::oku(sablon);
    } catch (const RunTimeError&) {
    }
    return 0;
}
