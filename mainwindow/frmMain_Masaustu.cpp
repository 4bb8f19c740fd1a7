// What desktop users expect beside the document commands: PDF and the print dialog in the
// Dosya menu, the recent templates, and template files dropped on the window.

#include "app/Genel.h"
#include "app/Korumali.h"
#include "components/MesajKutusu.h"
#include "engine/Rapor.h"
#include "engine/Yazdirma.h"
#include "mainwindow/Cikti.h"
#include "mainwindow/frmMain.h"
#include "settings/SonKullanilanlar.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

void frmMain::masaustuMenuleriniOlustur() {
    mnuSep3 = mnuDosya->addSeparator();
    mnuSep3->setObjectName(QStringLiteral("mnuSep3"));
    mnuPdf = mnuDosya->addAction(QStringLiteral("&PDF Olarak Kaydet..."));
    mnuPdf->setObjectName(QStringLiteral("mnuPdf"));
    mnuYazdir = mnuDosya->addAction(QStringLiteral("Ya&zdır..."));
    mnuYazdir->setObjectName(QStringLiteral("mnuYazdir"));
    mnuYazdir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuSep4 = mnuDosya->addSeparator();
    mnuSep4->setObjectName(QStringLiteral("mnuSep4"));
    mnuSonKullanilanlar = mnuDosya->addMenu(QStringLiteral("&Son Kullanılanlar"));
    mnuSonKullanilanlar->setObjectName(QStringLiteral("mnuSonKullanilanlar"));
    mnuSonKullanilanlar->menuAction()->setObjectName(QStringLiteral("mnuSonKullanilanlarOgesi"));
    BAGLA(mnuPdf, &QAction::triggered, mnuPdf_Click);
    BAGLA(mnuYazdir, &QAction::triggered, mnuYazdir_Click);
    // Read when shown: another designer of the user may have changed the list meanwhile.
    BAGLA(mnuSonKullanilanlar, &QMenu::aboutToShow, sonKullanilanlarMenusunuDoldur);
    setAcceptDrops(true);
}

void frmMain::sonKullanilanlarMenusunuDoldur() {
    mnuSonKullanilanlar->clear();
    const QList<SonKullanilan> liste = SonKullanilanlar::oku();
    for (int i = 0; i < liste.size(); ++i) {
        const SonKullanilan oge = liste[i];
        QString metin = oge.menuMetni();
        metin.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* a = mnuSonKullanilanlar->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(metin));
        a->setObjectName(QStringLiteral("mnuSon%1").arg(i + 1));
        korumaliBagla(a, &QAction::triggered, this, QStringLiteral("frmMain.mnuSon_Click"),
                      [this, oge] { sonKullanilaniAc(oge); });
    }
    if (liste.isEmpty()) {
        mnuSonKullanilanlar->addAction(QStringLiteral("(boş)"))->setEnabled(false);
        return;
    }
    mnuSonKullanilanlar->addSeparator();
    QAction* temizle = mnuSonKullanilanlar->addAction(QStringLiteral("&Listeyi Temizle"));
    temizle->setObjectName(QStringLiteral("mnuSonTemizle"));
    connect(temizle, &QAction::triggered, this, [] { SonKullanilanlar::temizle(); });
}

void frmMain::sonKullanilanlaraEkle(bool veritabani) {
    const GenelDurum& g = Genel();
    SonKullanilan oge;
    if (veritabani && g.AktifRapor->RaporKodu() >= 1) {
        oge.kod = g.AktifRapor->RaporKodu();
        oge.ad = g.AktifRapor->RaporAdi();
    } else if (!veritabani && !g.AktifDosya.isEmpty() && g.AktifDosya != QLatin1String("isimsiz")) {
        oge.dosya = g.AktifDosya;
    } else {
        return;
    }
    SonKullanilanlar::ekle(oge);
}

void frmMain::sonKullanilaniAc(const SonKullanilan& oge) {
    if (!oge.veritabanindaMi() && !QFileInfo(oge.dosya).isFile()) {
        Bildir(oge.dosya + QStringLiteral(" dosyası bulunamadı.\rSon kullanılanlar listesinden "
                                          "çıkarıldı."));
        SonKullanilanlar::cikar(oge);
        return;
    }
    if (!oge.veritabanindaMi()) {
        DisaridanAc(oge.dosya);
        return;
    }
    if (degisiklikleriSor())
        veritabanindanAc(oge.kod);
}

void frmMain::mnuPdf_Click() {
    const Rapor& rapor = *Genel().AktifRapor;
    // The template as designed, every page; case data is the preview bar's business.
    Cikti::pdfKaydet(Yazdirma::belgeAdi(rapor), [&rapor](Yazdirma::Baski& baski, const QString&) {
        baski.ekle(rapor);
        return true;
    });
}

void frmMain::mnuYazdir_Click() {
    Cikti::diyaloglaYazdir(*Genel().AktifRapor);
}

QString frmMain::birakilanSablon(const QMimeData* veri) {
    if (!veri || !veri->hasUrls() || veri->urls().size() != 1)
        return QString();
    const QUrl adres = veri->urls().constFirst();
    if (!adres.isLocalFile())
        return QString();
    const QString yol = adres.toLocalFile();
    if (!yol.endsWith(QLatin1String(".vyx"), Qt::CaseInsensitive) || !QFileInfo(yol).isFile())
        return QString();
    return yol;
}

void frmMain::dragEnterEvent(QDragEnterEvent* olay) {
    if (!birakilanSablon(olay->mimeData()).isEmpty())
        olay->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent* olay) {
    const QString yol = birakilanSablon(olay->mimeData());
    if (yol.isEmpty())
        return;
    olay->acceptProposedAction();
    // Opened once the drop has ended, so the file manager is not held by the questions.
    QTimer::singleShot(0, this, [this, yol] {
        korumali(QStringLiteral("frmMain.Form_DragDrop"), [&] { DisaridanAc(yol); });
    });
}
