// The recovery file reader on any bytes: its header and the document behind it.

#include "engine/Rapor.h"
#include "engine/RunTimeError.h"
#include "fuzz/Hedef.h"
#include "storage/Kurtarma.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boy) {
    const QByteArray b = baytlar(veri, boy);
    Kurtarma::Kayit kayit;
    Kurtarma::basligiAyikla(b, &kayit);
    try {
        Kurtarma::belgeyiAyikla(b);
    } catch (const RunTimeError&) {
    }
    return 0;
}
