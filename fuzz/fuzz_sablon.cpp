// The template file reader on any bytes: a file it reads must save and read back to the
// same document.

#include "engine/Rapor.h"
#include "engine/RunTimeError.h"
#include "engine/SablonBicimi.h"
#include "fuzz/Hedef.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boy) {
    std::unique_ptr<Rapor> r;
    try {
        r = SablonBicimi::oku(baytlar(veri, boy));
    } catch (const RunTimeError&) {
        return 0; // refused: what a damaged file must give
    }
    // What it read it writes, and that reads back to the same text.
    const QByteArray bir = SablonBicimi::yaz(*r);
    const QByteArray iki = SablonBicimi::yaz(*SablonBicimi::oku(bir));
    DENETLE(bir == iki);
    return 0;
}
