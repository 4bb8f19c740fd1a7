#include "storage/frmDBDialog.h"

#include "app/Genel.h"
#include "app/HataGoster.h"
#include "components/Denetimler.h"
#include "components/MesajKutusu.h"
#include "components/Platform.h"
#include "engine/RunTimeError.h"
#include "engine/SablonDeposu.h"
#include "storage/VeritabaniSablonlari.h"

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
const QColor kKullaniciRengi(0, 0, 255);
} // namespace

frmDBDialog::frmDBDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDBDialog"));
    setWindowTitle(QStringLiteral("Rapor Seçin"));
    grd = new QTableWidget(this);
    grd->setObjectName(QStringLiteral("grd"));
    grd->installEventFilter(this);
    lblRaporAdi = new QLabel(this);
    lblRaporAdi->setObjectName(QStringLiteral("lblRaporAdi"));
    auto dugme = [this](const QString& yazi, const QString& ipucu, const char* ad) {
        return dugmeOlustur(this, yazi, ad, ipucu);
    };
    cmdTamam = dugme(QStringLiteral("&Aç"), QStringLiteral("Seçili Dökümanı Önizle"), "cmdTamam");
    cmdIptal = dugme(QStringLiteral("&Çıkış"), QStringLiteral("Çıkış"), "cmdIptal");
    cmdDelete = dugme(QStringLiteral("&Sil"), QStringLiteral("Seçili Dökümanı Sil"), "cmdDelete");
    connect(cmdTamam, &QPushButton::clicked, this, &frmDBDialog::cmdTamam_Click);
    connect(cmdIptal, &QPushButton::clicked, this, &frmDBDialog::cmdIptal_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmDBDialog::cmdDelete_Click);
    connect(grd, &QTableWidget::currentCellChanged, this, &frmDBDialog::grd_RowColChange);
    connect(grd, &QTableWidget::cellClicked, this, &frmDBDialog::grd_RowColChange);
    connect(grd, &QTableWidget::cellDoubleClicked, this, &frmDBDialog::cmdTamam_Click);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(cmdDelete);
    dugmeler->addStretch(1);
    dugmeler->addWidget(cmdTamam);
    dugmeler->addWidget(cmdIptal);
    auto* kok = new QVBoxLayout(this);
    kok->addWidget(grd, 1);
    kok->addWidget(lblRaporAdi);
    kok->addLayout(dugmeler);
    resize(400, 460);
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
    grd->setColumnCount(1);
    grd->setRowCount(0);
    auto* baslik = new QTableWidgetItem(QStringLiteral("Rapor Adı"));
    baslik->setTextAlignment(Qt::AlignCenter);
    grd->setHorizontalHeaderItem(0, baslik);
    grd->verticalHeader()->hide();
    grd->setColumnWidth(0, 5000 / 15);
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
        const QString sql = QStringLiteral(
            "select raporkodu, raporadi from tblrapor_sablon where rtfmi = 0 and (raporkodu<>9) "
            "and (raporkodu<>10) order by %1");
        QSqlQuery q = SablonDeposu::calistir(
            Genel().VTBaglanti.db(),
            sql.arg(sira == 1 ? QStringLiteral("raporkodu") : QStringLiteral("raporadi")));
        QList<QPair<qint32, QString>> satirlar;
        while (q.next())
            satirlar.append({q.value(0).toInt(), q.value(1).toString()});
        grd->setRowCount(int(satirlar.size()));
        for (int i = 0; i < satirlar.size(); ++i) {
            auto* hucre = new QTableWidgetItem(satirlar[i].second);
            hucre->setData(kKodRolu, satirlar[i].first);
            hucre->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            if (satirlar[i].first > 300)
                hucre->setForeground(kKullaniciRengi);
            grd->setItem(i, 0, hucre);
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
                    SablonDeposu::calistir(
                        Genel().VTBaglanti.db(),
                        QStringLiteral("delete from tblrapor_sablon where raporkodu = ?"), {kod});
                    RaporIsimleriniYukle(1);
                }
            }
        }
    } catch (const std::exception& e) {
        Bildir(hataMetni(e));
    }
    cmdDelete->setEnabled(true);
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
            grd->setCurrentCell(satir, 0);
            grd->scrollToItem(grd->item(satir, 0), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

bool frmDBDialog::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == grd && olay->type() == QEvent::KeyPress) {
        const auto* tus = static_cast<QKeyEvent*>(olay);
        const QString yazi = tus->text();
        if (yazi.size() == 1 && yazi.at(0).isPrint() &&
            !(tus->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            Form_KeyPress(yazi.at(0));
            return true; // our search replaces the grid's own
        }
    }
    return QDialog::eventFilter(nesne, olay);
}
