#include "content/Diyaloglar.h"

#include "app/Genel.h"
#include "components/MesajKutusu.h"
#include "content/frmResimSec.h"
#include "content/frmSahaAdiAl.h"
#include "engine/RunTimeError.h"

#include <QApplication>

bool ExistInActivePage(const QString& ad) {
    const Sayfa* sayfa = Genel().AktifRapor->AktifSayfa();
    if (!sayfa)
        return false;
    const BuyukHarfEsit esit;
    for (const Saha& s : sayfa->Sahalar())
        if (esit(s.SahaAdi(), ad))
            return true;
    return false;
}

QString SahaAdiAl(qint32 tip, QWidget* sahip) {
    try {
        frmSahaAdiAl d(sahip);
        d.Aktif_SahaTipi = tip;
        d.exec();
        return d.SahaAdi();
    } catch (const std::exception& e) {
        Bildir(hataMetni(e));
        return QString();
    }
}

QString ResimSec(const QString& dosyaAdi, QWidget* sahip) {
    try {
        frmResimSec d(sahip);
        d.FileName = dosyaAdi;
        d.exec();
        return d.FileName;
    } catch (const std::exception& e) {
        Bildir(hataMetni(e));
        return QString();
    }
}
