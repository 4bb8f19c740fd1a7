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
#include <thread>

namespace KlasorBaskisi {

void pdfYaz(const QString& yol, const Rapor& sablon, const Birlestirme& b, const QString& baslik) {
    QFile dosya(yol);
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
    if (!dosya.flush() || dosya.error() != QFileDevice::NoError)
        hataVer(HataNo::DosyaGirisCikis, yol + QStringLiteral(": ") + Dosyalar::hataMetni(dosya));
}

bool bas(const Is& is, const std::function<bool(qsizetype)>& bekle) {
    // Each thread reads its own copy: the engine's collections build lookup indexes as
    // they are read, and the painting keeps its layouts per thread.
    const QByteArray sablonBaytlari = SablonBicimi::yaz(*is.sablon);
    std::atomic<qsizetype> sonraki{0}, bitti{0};
    std::atomic<bool> dur{false};
    std::mutex kilit;
    std::condition_variable uyandir;
    std::exception_ptr hata;
    int calisan = qMax(1, is.isParcacigi);

    const auto isci = [&] {
        try {
            const std::unique_ptr<Rapor> sablon = SablonBicimi::oku(sablonBaytlari);
            Birlestirme b(*sablon);
            for (;;) {
                const qsizetype n = sonraki++;
                if (dur || n >= is.dosyaSayisi)
                    break;
                b.setKayit((*is.kayitlar)[size_t(is.kayit(n))]);
                pdfYaz(is.yol(n), *sablon, b, is.baslik);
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
    for (int i = qMax(1, is.isParcacigi); i > 0; --i)
        iscilder.emplace_back(isci);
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
    return !durduruldu;
}

} // namespace KlasorBaskisi
