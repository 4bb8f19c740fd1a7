#include "tools/dilekce-bas/KlasorBaskisi.h"

#include "engine/Birlestirme.h"
#include "engine/Dosyalar.h"
#include "engine/Rapor.h"
#include "engine/RunTimeError.h"
#include "engine/SablonBicimi.h"
#include "engine/Yazdirma.h"

#include <QFile>
#include <QPdfWriter>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace KlasorBaskisi {

QString pdfYaz(const QString& yol, const Rapor& sablon, const Birlestirme& b,
               const QString& baslik) {
    Yazdirma::OzetliDosya<QFile> dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly))
        hataVer(HataNo::DosyaGirisCikis, yol + QStringLiteral(": ") + Dosyalar::hataMetni(dosya));
    {
        QPdfWriter yazici(&dosya);
        yazici.setResolution(300);
        yazici.setTitle(baslik);
        yazici.setCreator(QStringLiteral("Dilekçe Hazırlama"));
        Yazdirma::Baski baski(yazici);
        baski.ekle(sablon, &b.kaynak());
        baski.bitir();
    }
    // Some file systems (network shares) tell of a full disk only when the file is closed.
    dosya.close();
    if (dosya.error() != QFileDevice::NoError)
        hataVer(HataNo::DosyaGirisCikis, yol + QStringLiteral(": ") + Dosyalar::hataMetni(dosya));
    return dosya.ozet();
}

Sonuc bas(const Is& is, const std::function<bool(qsizetype)>& bekle) {
    // Each thread reads its own copy: the engine's collections build lookup indexes as
    // they are read, and the painting keeps its layouts per thread.
    const QByteArray sablonBaytlari = SablonBicimi::yaz(*is.sablon);
    std::atomic<qsizetype> sonraki{0}, bitti{0};
    Sonuc sonuc;
    sonuc.ozetler.resize(size_t(is.dosyaSayisi));
    std::atomic<bool> dur{false};
    std::mutex kilit;
    std::condition_variable uyandir;
    std::exception_ptr hata;
    const int istenen = qMax(1, is.isParcacigi);
    int calisan = istenen; // threads not yet finished (or not yet started)

    const auto isci = [&] {
        try {
            const std::unique_ptr<Rapor> sablon = SablonBicimi::oku(sablonBaytlari);
            Birlestirme b(*sablon);
            for (;;) {
                const qsizetype n = sonraki++;
                if (dur || n >= is.dosyaSayisi)
                    break;
                try {
                    b.setKayit((*is.kayitlar)[size_t(is.kayit(n))]);
                    // A text that would be cut off: the record is refused, the run stops.
                    for (const Bulgu& bulgu : b.denetle(Birlestirme::Sigma))
                        hataVer(HataNo::DegerEksik, bulgu.aciklama());
                    sonuc.ozetler[size_t(n)] = pdfYaz(is.yol(n), *sablon, b, is.baslik);
                } catch (const RunTimeError& e) {
                    throw RunTimeError(e.number(),
                                       is.tarif(n) + QStringLiteral(": ") + e.description());
                }
                ++bitti;
            }
        } catch (...) {
            const std::lock_guard<std::mutex> k(kilit);
            if (!hata)
                hata = std::current_exception();
            dur = true;
        }
        const std::lock_guard<std::mutex> k(kilit);
        --calisan;
        uyandir.notify_all();
    };

    std::vector<std::thread> iscilder;
    try {
        for (int i = 0; i < istenen; ++i)
            iscilder.emplace_back(isci);
    } catch (const std::system_error& e) {
        // Fewer threads than asked for: those running stop, and the run is refused.
        dur = true;
        for (std::thread& t : iscilder)
            t.join();
        hataVer(HataNo::GecersizCagri,
                QStringLiteral("%1 iş parçacığı başlatılamadı (--is daha küçük verilmeli): %2")
                    .arg(istenen)
                    .arg(QString::fromLocal8Bit(e.what())));
    }
    bool durduruldu = false;
    {
        std::unique_lock<std::mutex> k(kilit);
        while (calisan > 0) {
            uyandir.wait_for(k, std::chrono::milliseconds(100));
            k.unlock();
            if (!durduruldu && !bekle(bitti)) {
                durduruldu = true;
                dur = true;
            }
            k.lock();
        }
    }
    for (std::thread& t : iscilder)
        t.join();
    if (hata)
        std::rethrow_exception(hata);
    sonuc.tamamlandi = !durduruldu;
    return sonuc;
}

} // namespace KlasorBaskisi
