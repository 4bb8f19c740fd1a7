#include "app/Main.h"
#include "app/Genel.h"
#include "app/Uygulama.h"

int main(int argc, char* argv[]) {
    DilekceUygulamasi app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("dilekce"));
    QStringList argumanlar = QApplication::arguments();
    argumanlar.removeFirst();
    int sonuc = 1;
    if (Main(argumanlar))
        sonuc = QApplication::exec();
    // Windows and the connection go before the application object.
    genelDurumuBirak();
    return sonuc;
}
