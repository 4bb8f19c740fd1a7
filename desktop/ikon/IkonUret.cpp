// Renders the program's icon (SVG) to the PNG sizes of the hicolor theme at build time:
//   ikon-uret ICON.svg OUTPUT_FOLDER SIZE...
// writes OUTPUT_FOLDER/SIZE/NAME.png for each size. Uses Qt's SVG image plug-in.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <cstdio>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList a = QGuiApplication::arguments();
    if (a.size() < 4) {
        std::fprintf(stderr, "kullanım: ikon-uret IKON.svg KLASOR BOYUT...\n");
        return 2;
    }
    const QString ad = QFileInfo(a[1]).completeBaseName();
    for (qsizetype i = 3; i < a.size(); ++i) {
        const int boyut = a[i].toInt();
        QImageReader okuyucu(a[1]);
        okuyucu.setScaledSize(QSize(boyut, boyut));
        const QImage resim = okuyucu.read();
        const QString klasor = a[2] + QLatin1Char('/') + a[i];
        if (resim.isNull() || !QDir().mkpath(klasor) ||
            !resim.save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png"))) {
            std::fprintf(stderr, "ikon-uret: %s (%d): %s\n", qPrintable(a[1]), boyut,
                         qPrintable(okuyucu.errorString()));
            return 1;
        }
    }
    return 0;
}
