#include "storage/frmDBDialog.h"

#include "app/Genel.h"
#include "app/HataGoster.h"
#include "app/Korumali.h"
#include "components/Denetimler.h"
#include "components/MesajKutusu.h"
#include "components/Platform.h"
#include "engine/RunTimeError.h"
#include "engine/SablonDeposu.h"
#include "storage/VeritabaniSablonlari.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int kKodRolu = Qt::UserRole + 1;
constexpr int kSurumRolu = Qt::UserRole + 2; // the row's version as listed
const QColor kKullaniciRengi(0, 0, 255);

} // namespace

frmDBDialog::frmDBDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDBDialog"));
    setWindowTitle(QStringLiteral("Rapor Seçin"));
    grd = new QTableWidget(this);
    grd->setObjectName(QStringLiteral("grd"));
    grd->setAccessibleName(QStringLiteral("Şablonlar"));
    grd->installEventFilter(this);
    lblRaporAdi = new QLabel(this);
    lblRaporAdi->setObjectName(QStringLiteral("lblRaporAdi"));
    auto dugme = [this](const QString& yazi, const QString& ipucu, const char* ad) {
        return dugmeOlustur(this, yazi, ad, ipucu);
    };
    cmdTamam = dugme(QStringLiteral("&Aç"), QStringLiteral("Seçili Dökümanı Önizle"), "cmdTamam");
    cmdIptal = dugme(QStringLiteral("&Çıkış"), QStringLiteral("Çıkış"), "cmdIptal");
    cmdDelete = dugme(QStringLiteral("&Sil"), QStringLiteral("Seçili Dökümanı Sil"), "cmdDelete");
    BAGLA(cmdTamam, &QPushButton::clicked, cmdTamam_Click);
    BAGLA(cmdIptal, &QPushButton::clicked, cmdIptal_Click);
    BAGLA(cmdDelete, &QPushButton::clicked, cmdDelete_Click);
    BAGLA(grd, &QTableWidget::currentCellChanged, grd_RowColChange);
    BAGLA(grd, &QTableWidget::cellClicked, grd_RowColChange);
    BAGLA(grd, &QTableWidget::cellDoubleClicked, cmdTamam_Click);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(cmdDelete);
    dugmeler->addStretch(1);
    dugmeler->addWidget(cmdTamam);
    dugmeler->addWidget(cmdIptal);
    auto* kok = new QVBoxLayout(this);
    kok->addWidget(grd, 1);
    kok->addWidget(lblRaporAdi);
    kok->addLayout(dugmeler);
    resize(520, 460);
}

void frmDBDialog::showEvent(QShowEvent* e) {
    if (!yuklendi_) {
        yuklendi_ = true;
        LoadGridProperties();
        RaporIsimleriniYukle(2);
    }
    QDialog::showEvent(e);
}

void frmDBDialog::LoadGridProperties() {
    grd->setColumnCount(2);
    grd->setRowCount(0);
    const QStringList basliklar{QStringLiteral("Rapor Adı"), QStringLiteral("Son Değişiklik")};
    for (int i = 0; i < basliklar.size(); ++i) {
        auto* baslik = new QTableWidgetItem(basliklar[i]);
        baslik->setTextAlignment(Qt::AlignCenter);
        grd->setHorizontalHeaderItem(i, baslik);
    }
    grd->verticalHeader()->hide();
    grd->setColumnWidth(0, 5000 / 15);
    grd->horizontalHeader()->setStretchLastSection(true);
    grd->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd->setSelectionMode(QAbstractItemView::SingleSelection);
    grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd->setTabKeyNavigation(false);
}

qint32 frmDBDialog::satirKodu(int satir) const {
    const QTableWidgetItem* i = grd->item(satir, 0);
    return i ? i->data(kKodRolu).toInt() : 0;
}

void frmDBDialog::RaporIsimleriniYukle(int sira) {
    grd->setUpdatesEnabled(false);
    grd->setRowCount(0);
    try {
        const QSqlDatabase db = Genel().VTBaglanti.db();
        const QString sql = QStringLiteral(
            "select raporkodu, raporadi, %1 from tblrapor_sablon "
            "where rtfmi = 0 and (raporkodu<>9) and (raporkodu<>10) order by %2");
        QSqlQuery q = SablonDeposu::calistir(
            db, sql.arg(SablonDeposu::surumSutunu(db),
                        sira == 1 ? QStringLiteral("raporkodu") : QStringLiteral("raporadi")));
        struct Satir {
            qint32 kod;
            QString ad, surum;
        };
        QList<Satir> satirlar;
        while (q.next())
            satirlar.append({q.value(0).toInt(), q.value(1).toString(),
                             q.value(2).isNull() ? QString() : q.value(2).toString()});
        grd->setRowCount(int(satirlar.size()));
        for (int i = 0; i < satirlar.size(); ++i) {
            auto* hucre = new QTableWidgetItem(satirlar[i].ad);
            hucre->setData(kKodRolu, satirlar[i].kod);
            hucre->setData(kSurumRolu, satirlar[i].surum);
            hucre->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            auto* zaman = new QTableWidgetItem(
                degismeMetni(SablonDeposu::surumZamani(satirlar[i].surum), false));
            zaman->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            if (satirlar[i].kod > 300) {
                hucre->setForeground(kKullaniciRengi);
                zaman->setForeground(kKullaniciRengi);
            }
            grd->setItem(i, 0, hucre);
            grd->setItem(i, 1, zaman);
        }
        if (grd->rowCount() > 0) {
            grd->setCurrentCell(0, 0);
            grd_RowColChange();
        }
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("frmDBDialog.RaporIsimleriniYukle"), e);
    }
    grd->setUpdatesEnabled(true);
}

void frmDBDialog::grd_RowColChange() {
    const int satir = grd->currentRow();
    if (satir < 0) {
        lblRaporAdi->clear();
        return;
    }
    lblRaporAdi->setText(grd->item(satir, 0)->text());
    grd->selectRow(satir);
}

bool frmDBDialog::ValuesOK() {
    if (lblRaporAdi->text().isEmpty()) {
        Bildir(QStringLiteral("Lütfen var olan bir rapor dosyası seçiniz."));
        return false;
    }
    return true;
}

void frmDBDialog::cmdTamam_Click() {
    if (!ValuesOK())
        return;
    RaporKodu = satirKodu(grd->currentRow());
    RaporAdi = lblRaporAdi->text();
    accept();
}

void frmDBDialog::cmdIptal_Click() {
    RaporKodu = -1;
    RaporAdi.clear();
    reject();
}

void frmDBDialog::cmdDelete_Click() {
    try {
        const int satir = grd->currentRow();
        if (satir >= 0) {
            const qint32 kod = satirKodu(satir);
            if (kod < 301) {
                Bildir(QStringLiteral("Hazır gelen dilekçeleri silemezsiniz."));
            } else {
                cmdDelete->setEnabled(false);
                if (EvetHayirSor(
                        grd->item(satir, 0)->text() +
                        QStringLiteral(" isimli dilekçeyi silmek istediğinizden emin misiniz?")) ==
                    MesajSonucu::Evet) {
                    surumuyleSil(kod, grd->item(satir, 0)->text(),
                                 grd->item(satir, 0)->data(kSurumRolu).toString());
                    RaporIsimleriniYukle(1);
                }
            }
        }
    } catch (const std::exception& e) {
        Bildir(hataMetni(e));
    }
    cmdDelete->setEnabled(true);
}

void frmDBDialog::surumuyleSil(qint32 kod, const QString& ad, QString surum) {
    // Deleted only as it was listed: a template another designer changed since is shown
    // again before it goes; another template that took its code meanwhile never goes.
    const QSqlDatabase db = Genel().VTBaglanti.db();
    while (!SablonDeposu::sil(db, kod, surum)) {
        const SablonDeposu::SatirBilgisi satir = SablonDeposu::satirBilgisi(db, kod);
        if (!satir.var)
            return; // gone already
        if (satir.ad != ad) {
            Bildir(QStringLiteral("\"%1\" dilekçesi listelendikten sonra silinmiş; %2 kodunu "
                                  "şimdi \"%3\" dilekçesi kullanıyor. O silinmedi.")
                       .arg(ad)
                       .arg(kod)
                       .arg(satir.ad));
            return;
        }
        if (EvetHayirSor(QStringLiteral("\"%1\" dilekçesi listelendikten sonra başka bir "
                                        "kullanıcı tarafından değiştirildi (son değişiklik: %2)."
                                        "\rYine de silmek istiyor musunuz?")
                             .arg(satir.ad, degismeMetni(satir.zaman))) != MesajSonucu::Evet)
            return;
        surum = satir.surum;
    }
}

void frmDBDialog::Form_KeyPress(QChar karakter) {
    const int n = grd->rowCount();
    if (DialogTipi != 1 || n < 1)
        return;
    const QChar hedef = BuyukHarf(karakter);
    const int simdiki = grd->currentRow();
    for (int k = 1; k < n; ++k) {
        const int satir = (simdiki + k) % n;
        const QString ad = grd->item(satir, 0)->text();
        if (!ad.isEmpty() && BuyukHarf(ad.at(0)) == hedef) {
            // A row already in sight stays where it is; another becomes the top row.
            QTableWidgetItem* hucre = grd->item(satir, 0);
            const bool gorunur = grd->viewport()->rect().contains(grd->visualItemRect(hucre));
            grd->setCurrentCell(satir, 0);
            if (!gorunur)
                grd->scrollToItem(hucre, QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

bool frmDBDialog::aramaTusu(const QKeyEvent* tus, QChar* karakter) {
    const QString yazi = tus->text();
    if (yazi.size() != 1 || !yazi.at(0).isPrint() ||
        (tus->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    *karakter = yazi.at(0);
    return true;
}

bool frmDBDialog::eventFilter(QObject* nesne, QEvent* olay) {
    QChar karakter;
    if (nesne == grd && olay->type() == QEvent::KeyPress &&
        aramaTusu(static_cast<QKeyEvent*>(olay), &karakter)) {
        korumali(QStringLiteral("frmDBDialog.Form_KeyPress"), [&] { Form_KeyPress(karakter); });
        return true; // our search replaces the grid's own
    }
    return QDialog::eventFilter(nesne, olay);
}

void frmDBDialog::keyPressEvent(QKeyEvent* e) {
    // Letters typed while a button has the focus reach the dialog: they search too.
    QChar karakter;
    if (aramaTusu(e, &karakter)) {
        korumali(QStringLiteral("frmDBDialog.Form_KeyPress"), [&] { Form_KeyPress(karakter); });
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
