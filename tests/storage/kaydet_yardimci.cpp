// A second designer for the concurrency test: starts the program on the configuration in
// "windir" and stores the given number of new templates with Save As, one after another.
//   kaydet_yardimci ONEK SAYI
// Exits 0 when every template was stored without a notice.

#include "app/Genel.h"
#include "main/Main.h"
#include "mainwindow/AnaPencere.h"
#include "mainwindow/frmMain.h"
#include "tests/support/ScriptedPlatform.h"

#include <QApplication>
#include <QLineEdit>
#include <cstdio>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    ScopedPlatform sp;
    if (!Main({}))
        return 3;
    frmMain& f = AnaPencere();
    const QString onek = QString::fromLocal8Bit(argv[1]);
    const int sayi = QString::fromLocal8Bit(argv[2]).toInt();
    for (int i = 1; i <= sayi; ++i) {
        f.mnuNew_Click();
        f.txtBaslik->setText(QStringLiteral("%1 %2").arg(onek).arg(i));
        f.mnuDBSaveAs_Click();
    }
    for (const QString& m :
         sp.p.texts(QStringLiteral("message")) + sp.p.texts(QStringLiteral("plain")))
        std::fprintf(stderr, "%s\n", qPrintable(m));
    const bool temiz = sp.p.calls.isEmpty();
    genelDurumuBirak();
    return temiz ? 0 : 1;
}
