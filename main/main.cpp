#include "main/Main.h"
#include "app/Genel.h"
#include "app/Uygulama.h"
#include "app/YaziciAyarlari.h"
#include "engine/Dosyalar.h"
#include "mainwindow/AnaPencere.h"
#include "mainwindow/frmMain.h"
#include "storage/Kurtarma.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr const char* kYardim =
    "Kullanım: dilekce [ŞABLON.vyx]\n"
    "\n"
    "Dilekçe Hazırlama: icra ve hukuk bürolarının dilekçe şablonlarını tasarlar, önizler\n"
    "ve yazdırır. Bir şablon dosyası verilirse pencere onu açarak başlar.\n"
    "\n"
    "Seçenekler:\n"
    "  -h, --help     Bu yardımı gösterir.\n"
    "  -v, --version  Sürümü gösterir.\n"
    "\n"
    "Bağlantı ayar dosyası (winh.stp) \"windir\" ortam değişkenindeki klasörden, yoksa\n"
    "/etc/dilekce/ klasöründen okunur; ikisinde de yoksa kullanıcının kendi SQLite şablon\n"
    "veritabanı ~/.local/share/dilekce/ klasöründe kurulur.\n";

// "--help" and "--version" are answered without a window (and without a display); any
// other command line is the template to open.
bool secenekMi(const char* arguman, const char* kisa, const char* uzun) {
    return std::strcmp(arguman, kisa) == 0 || std::strcmp(arguman, uzun) == 0;
}

// Set once the event loop has ended as it should.
bool olagandanBitti = false;

// Qt ends the program with exit() when its display goes (the X connection broke: a session
// ended, a remote desktop dropped). The unsaved work goes to its recovery file now, and the
// program ends at once: the windows are not torn down over a display that is gone, and
// nothing removes the recovery file, which the next start offers back.
void ekranGidinceBitir() {
    if (olagandanBitti)
        return;
    try {
        if (genelDurumVar() && anaPencereVar())
            AnaPencere().Kurtarma().acilYaz();
    } catch (...) {
        // Ending is all that is left to do.
    }
    std::_Exit(EXIT_FAILURE);
}

// SIGTERM (a stop request, a shutdown) and SIGHUP (a logout) end the program as a lost
// display does: the unsaved work goes to its recovery file first. The handler only writes
// the signal's number into a socket; the event loop reads it and ends the program there,
// where the document may be read.
int sinyalSoketi[2] = {-1, -1};

void sinyalYakala(int sinyal) {
    const char c = static_cast<char>(sinyal);
    const int hata = errno;
    // A wait for case data (a FIFO chosen in the preview) ends at once.
    Dosyalar::durdurmaIste();
    (void)!::write(sinyalSoketi[1], &c, 1);
    errno = hata;
}

void sinyalleBitir() {
    char sinyal = 0;
    if (::read(sinyalSoketi[0], &sinyal, 1) != 1)
        return;
    olagandanBitti = true; // ended here, not by exit()
    try {
        if (genelDurumVar() && anaPencereVar())
            AnaPencere().Kurtarma().acilYaz();
    } catch (...) {
        // Ending is all that is left to do.
    }
    std::_Exit(128 + sinyal);
}

void sinyalleriKur() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sinyalSoketi) != 0)
        return;
    auto* dinleyici = new QSocketNotifier(sinyalSoketi[0], QSocketNotifier::Read, qApp);
    QObject::connect(dinleyici, &QSocketNotifier::activated, qApp, [] { sinyalleBitir(); });
    struct sigaction e {};
    e.sa_handler = sinyalYakala;
    sigemptyset(&e.sa_mask);
    for (int sinyal : {SIGTERM, SIGHUP})
        ::sigaction(sinyal, &e, nullptr);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && secenekMi(argv[1], "-h", "--help")) {
        std::fputs(kYardim, stdout);
        return 0;
    }
    if (argc == 2 && secenekMi(argv[1], "-v", "--version")) {
        std::printf("dilekce %s\n", DILEKCE_SURUM);
        return 0;
    }
    DilekceUygulamasi app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("dilekce"));
    QApplication::setApplicationVersion(QStringLiteral(DILEKCE_SURUM));
    // Every print goes out with its printer's calibration from the user's settings.
    YaziciAyarlari::kullan();
    QStringList argumanlar = QApplication::arguments();
    argumanlar.removeFirst();
    // From here on (the start-up questions included) a lost display ends the program so.
    // exit() destroys the static objects built after a handler's registration before it
    // calls the handler: the holders of the global state and of the main window are built
    // first, and the handler is registered once more after start-up, when everything the
    // windows use is built.
    genelDurumVar();
    anaPencereVar();
    std::atexit(ekranGidinceBitir);
    sinyalleriKur();
    int sonuc = 1;
    if (Main(argumanlar)) {
        std::atexit(ekranGidinceBitir);
        sonuc = QApplication::exec();
    }
    olagandanBitti = true;
    // Windows and the connection go before the application object.
    genelDurumuBirak();
    return sonuc;
}
