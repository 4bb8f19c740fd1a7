// The token functions on any text: the stored forms of a text give the text back, the
// coloured ranges are tokens, and caret positions stay inside the text.

#include "engine/Jetonlar.h"
#include "engine/Parametre.h"
#include "engine/RunTimeError.h"
#include "fuzz/Hedef.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boy) {
    if (boy > 64 * 1024)
        return 0;
    const QString metin = QString::fromUtf8(baytlar(veri, boy));
    const Jetonlar::Saklanan s = Jetonlar::sakla(metin);
    DENETLE(Jetonlar::geriAc(s.sablonMetin, s.referanslar) == metin);
    for (const Jetonlar::Referans& r : s.referanslar)
        DENETLE(r.yeri >= 1 && r.yeri <= s.sablonMetin.size() &&
                s.sablonMetin.at(r.yeri - 1) == QLatin1Char('@'));
    try {
        Jetonlar::sahaParametreleri(s); // two references may share a key
    } catch (const RunTimeError&) {
    }
    for (const auto& [bas, uzunluk] : Jetonlar::jetonAraliklari(metin)) {
        DENETLE(bas >= 0 && uzunluk >= 2 && bas + uzunluk <= metin.size());
        DENETLE(metin.at(bas) == QLatin1Char('{') &&
                metin.at(bas + uzunluk - 1) == QLatin1Char('}'));
    }
    for (int caret = 0; caret <= metin.size(); caret += 1 + metin.size() / 64) {
        Jetonlar::jetonIcinde(metin, caret, 40);
        const auto [bas, uzunluk] = Jetonlar::caretJetonu(metin, caret);
        DENETLE(bas >= 0 && uzunluk >= 0 && bas + uzunluk <= metin.size());
    }
    return 0;
}
