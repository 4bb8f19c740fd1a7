#include "tools/dilekce-bas/Ilerleme.h"

#include <unistd.h>

namespace {
QString sureMetni(double saniye) {
    const qint64 s = qint64(saniye + 0.5);
    return s >= 3600 ? QStringLiteral("%1:%2:%3")
                           .arg(s / 3600)
                           .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                           .arg(s % 60, 2, 10, QLatin1Char('0'))
                     : QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}
} // namespace

Ilerleme::Ilerleme(std::FILE* cikis) : cikis_(cikis), uclbirim_(isatty(fileno(cikis))) {
    sure_.start();
}

QString Ilerleme::satir(qint64 kayit, double oran, double saniye) {
    QString s = QStringLiteral("%1 kayıt").arg(kayit);
    if (saniye > 0)
        s += QStringLiteral("  %1 kayıt/sn").arg(qRound(kayit / saniye));
    if (oran >= 0) {
        constexpr int Genislik = 24;
        const int dolu = qBound(0, int(oran * Genislik), Genislik);
        s = QStringLiteral("[%1%2] %%3  ")
                .arg(QString(dolu, QLatin1Char('#')), QString(Genislik - dolu, QLatin1Char('.')))
                .arg(qRound(oran * 100)) +
            s;
        if (oran > 0 && saniye > 0)
            s += QStringLiteral("  kalan %1").arg(sureMetni(saniye * (1 - oran) / oran));
    }
    return s;
}

void Ilerleme::kayit(double oran) {
    kayitlar(kayit_ + 1, oran);
}

void Ilerleme::kayitlar(qint64 sayi, double oran) {
    kayit_ = sayi;
    if (!uclbirim_)
        return;
    const qint64 simdi = sure_.elapsed();
    if (simdi - sonCizim_ < 100)
        return;
    sonCizim_ = simdi;
    // "\033[K" clears what a longer earlier line left.
    std::fprintf(cikis_, "\r%s\033[K", qPrintable(satir(kayit_, oran, simdi / 1000.0)));
    std::fflush(cikis_);
    cizildi_ = true;
}

void Ilerleme::bitir() {
    if (cizildi_) {
        std::fprintf(cikis_, "\r\033[K");
        std::fflush(cikis_);
    }
    cizildi_ = false;
}
