// The case data readers on any bytes, in each format and encoding: records come numbered
// one after another from line 1 on, a CSV record has as many values as its header has
// columns, and what is read fills a template's tokens.

#include "engine/Birlestirme.h"
#include "engine/Jetonlar.h"
#include "engine/Rapor.h"
#include "engine/RunTimeError.h"
#include "engine/VeriDosyasi.h"
#include "fuzz/Hedef.h"

#include <QBuffer>

namespace {

// A template whose tokens name a catalogue parameter, a custom one and today's date.
const Rapor& sablon() {
    static const std::unique_ptr<Rapor> r = [] {
        auto r = std::make_unique<Rapor>();
        r->Parametreler().Add(22, QStringLiteral("İcra Dosya No"), QString(),
                              QStringLiteral("İcra Dosya No"));
        r->Parametreler().Add(5001, QStringLiteral("a"), QString(), QStringLiteral("a"));
        Sayfa& s = r->Sayfalar().Add(1, 1, 794, 1123, QString());
        const QString icerik = QStringLiteral("{İcra Dosya No} {a} {b} {Günün Tarihi}");
        const Jetonlar::Saklanan k = Jetonlar::sakla(icerik);
        Saha& saha =
            s.Sahalar().Add(4, 0, 0, 0, 100, 100, QString(), 10, false, false, false, 1, 1, icerik,
                            k.sablonMetin, 0, QStringLiteral("M"), QString(), true);
        saha.setSahaParametreleri(Jetonlar::sahaParametreleri(k));
        return r;
    }();
    return *r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boy) {
    if (boy == 0)
        return 0;
    // The first byte chooses the format and the encoding.
    const auto bicim = VeriBicimi::Tur(veri[0] % 4);
    const auto kodlama = VeriKodlamasi::Tur((veri[0] >> 2) % 5);
    QByteArray bayt = baytlar(veri + 1, boy - 1);
    QBuffer aygit(&bayt);
    aygit.open(QIODevice::ReadOnly);
    const Saha& saha = sablon().Sayfalar().Item(1).Sahalar().Item(1);
    Birlestirme birlestirme(sablon());
    try {
        const std::unique_ptr<VeriOkuyucu> o = VeriOkuyucu::ac(aygit, bicim, kodlama);
        VeriKaydi k;
        qint64 onceki = 0, oncekiSatir = 0;
        while (o->sonraki(&k)) {
            DENETLE(k.sira == onceki + 1);
            DENETLE(k.satir >= 1 && k.satir >= oncekiSatir);
            onceki = k.sira;
            oncekiSatir = k.satir;
            for (auto it = k.degerler.cbegin(); it != k.degerler.cend(); ++it)
                DENETLE(it.value().size() <= EnBuyukKayit);
            const double ilerleme = o->ilerleme();
            DENETLE(ilerleme <= 1.0);
            birlestirme.setKayit(k);
            DENETLE(!birlestirme.doluMetin(saha).isNull());
        }
    } catch (const RunTimeError& e) {
        DENETLE(veriHatasiMi(e.number()));
    }
    return 0;
}
