#include "main/Main.h"

#include "app/AyarKaydi.h"
#include "app/Genel.h"
#include "app/KisiselAyar.h"
#include "app/Varsayilanlar.h"
#include "components/MesajKutusu.h"
#include "components/Platform.h"
#include "engine/RunTimeError.h"
#include "mainwindow/AnaPencere.h"
#include "mainwindow/frmMain.h"

#include <QFileInfo>

QString komutSatiriYolu(const QStringList& argumanlar) {
    QString yol = argumanlar.join(QLatin1Char(' '));
    if (yol.startsWith(QLatin1Char('"')))
        yol.remove(0, 1);
    if (yol.endsWith(QLatin1Char('"')))
        yol.chop(1);
    return yol;
}

bool BaglantiAyarla() {
    // With no record set by "windir" or for the machine, the user's own default is made on
    // the first start (a desktop install started from the menu).
    const QString yol =
        kisiselAyarKullanilir() ? kisiselAyariKur(kisiselAyarKlasoru()) : ayarDosyasiYolu();
    if (!QFileInfo(yol).isFile()) {
        Bildir(QStringLiteral("Programın çalışması için gerekli olan dosyalardan biri "
                              "bulunamıyor. \rLütfen sistem yöneticinize başvurun."));
        return false;
    }
    GenelDurum& g = Genel();
    g.AyarKaydi = ayarKaydiniOku(yol);
    veritabaninaBaglan(g.VTBaglanti, g.AyarKaydi);
    return true;
}

namespace {
void hatayiGoster(const std::exception& e) {
    platform().plainMessage(hataMetni(e));
}
} // namespace

bool Main(const QStringList& argumanlar) {
    GenelDurum& g = genelDurumuKur();
    try {
        g.ZoomOrani = 1.0f;
        VarsayilanlariYukle();
        g.SayfaGenisligi = 794;
        g.SayfaYuksekligi = 1123;
        g.AktifRapor = std::make_unique<Rapor>();
        g.VTBaglanti.ConnectionTimeout = 60;
        g.VTBaglanti.CommandTimeout = 0;
        if (!BaglantiAyarla())
            return false;
        g.AktifRapor->setBaglanti(g.VTBaglanti.ad());
        g.DBFields = std::make_unique<colDBFields>();
        g.OzelSahaID = 5000;
        AnaPencere().Goster();
    } catch (const std::exception& e) {
        hatayiGoster(e);
        return false;
    }
    // Work left unsaved by a designer that ended is offered back before anything else.
    AnaPencere().KurtarmaSor();
    // An error while opening the command-line file leaves the main window open.
    try {
        const QString yol = komutSatiriYolu(argumanlar);
        if (!yol.isEmpty())
            AnaPencere().DisaridanAc(yol);
    } catch (const std::exception& e) {
        hatayiGoster(e);
    }
    return true;
}
