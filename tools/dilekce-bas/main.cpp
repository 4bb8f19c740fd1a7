// dilekce-bas: fills a petition template with the records of a data file and writes the
// petitions to PDF or a printer, or checks them first. See --help.

#include "app/YaziciAyarlari.h"
#include "engine/RunTimeError.h"
#include "engine/YaziTipleri.h"
#include "tools/dilekce-bas/Calistir.h"
#include "tools/dilekce-bas/DenetimRaporu.h"
#include "tools/dilekce-bas/Secenekler.h"

#include <QGuiApplication>
#include <QHashFunctions>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <malloc.h>

namespace {

void kesmeYakala(int) {
    kesintiIste();
}

// Ctrl+C, a closed terminal or a stop request end the run after the record it is on, so
// that no half-written file is left.
void sinyalleriKur() {
    struct sigaction e = {};
    e.sa_handler = kesmeYakala;
    sigemptyset(&e.sa_mask);
    for (int sinyal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(sinyal, &e, nullptr);
}

} // namespace

int main(int argc, char* argv[]) {
    // Each page's painting takes and gives back a few megabytes; with the C library's
    // defaults the heap's top is returned to the system and taken again at every page,
    // and the page faults of that cost as much as the painting. A generous pad keeps it.
    mallopt(M_TOP_PAD, 64 << 20);
    // Qt's PDF writer orders a file's fonts by a hash: with a fixed seed the same petition
    // gives the same bytes (its creation date aside), however many threads render.
    QHashSeed::setDeterministicGlobalSeed();
    // Painting needs a GUI application but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("dilekce-bas"));
    QGuiApplication::setApplicationVersion(QStringLiteral(DILEKCE_SURUM));
    YaziTipleri::windowsYuzleriniEsle();
    QTextStream cikti(stdout);
    Secenekler s;
    const QStringList argumanlar = app.arguments().mid(1);
    try {
        s = secenekleriOku(argumanlar);
    } catch (const RunTimeError& e) {
        std::fprintf(stderr, "dilekce-bas: %s\n", qPrintable(e.description()));
        // A program reading the check's JSON gets its one document even so.
        if (jsonDenetimIstenmis(argumanlar))
            DenetimRaporu::yalnizHata(cikti, e.description());
        return Cikis::Hata;
    }
    if (s.yardim) {
        cikti << yardimMetni();
        return Cikis::Basarili;
    }
    if (s.surum) {
        cikti << "dilekce-bas " << DILEKCE_SURUM << '\n';
        return Cikis::Basarili;
    }
    sinyalleriKur();
    // Printers print with the calibration the user set in the designer (or the file's).
    YaziciAyarlari::kullan(s.yaziciAyari);
    return calistir(s, cikti);
}
