#pragma once

// A large template for the benchmarks: 50 pages x 200 fields of mixed kinds, 60 % text
// fields of about 600 characters with 6 parameter tokens each.

#include "engine/Rapor.h"

#include <memory>

inline std::unique_ptr<Rapor> buyukRapor() {
    auto r = std::make_unique<Rapor>();
    r->setRaporAdi(QStringLiteral("Ölçüm şablonu"));
    const QStringList adlar{QStringLiteral("Föy No"), QStringLiteral("Borçlu Adı Soyadı (Yanyana)"),
                            QStringLiteral("İcra Dosya No"), QStringLiteral("Günün Tarihi")};
    for (const QString& ad : adlar)
        r->Parametreler().Add(1, ad, QString(), ad);
    for (int s = 1; s <= 50; ++s) {
        Sayfa& sayfa = r->Sayfalar().Add(s, 1, 794, 1123, QString());
        for (int k = 0; k < 200; ++k) {
            const int tip = k % 10 < 6 ? 4 : (k % 10 < 8 ? 2 : (k % 10 == 8 ? 3 : 1));
            const QString ad = QStringLiteral("Saha%1").arg(k);
            Saha& f = sayfa.Sahalar().Add(
                tip, 0, 10 + k, 20 + k, 300 + k, 60 + k, QStringLiteral("Times New Roman TUR"), 12,
                false, false, false, 1, 4, QString(), QString(), 0, ad,
                tip == 1 ? QStringLiteral("/resimler/antet.jpg") : QString(), true);
            if (tip != 4)
                continue;
            // About 600 characters with 6 tokens.
            QString icerik, sablon;
            for (int t = 0; t < 6; ++t) {
                const QString parca =
                    QStringLiteral("Sayın müdürlüğünüzün yukarıda numarası yazılı "
                                   "dosyasında borçlu hakkında işlem yapılmasını ");
                icerik += parca + QLatin1Char('{') + adlar[t % 4] + QLatin1Char('}');
                sablon += parca;
                f.SahaParametreleri().Add(1, adlar[t % 4], sablon.size() + 1,
                                          adlar[t % 4] + QString::number(sablon.size() + 1));
                sablon += QLatin1Char('@');
            }
            f.setIcerik(icerik);
            f.setSablonMetin(sablon);
        }
    }
    return r;
}
