#include "dialogs/frmDefter.h"

#include "app/DefterKaydi.h"
#include "app/Korumali.h"
#include "app/PdfYolu.h"
#include "components/Denetimler.h"
#include "components/MesajKutusu.h"
#include "components/Platform.h"
#include "engine/Dosyalar.h"
#include "engine/Rapor.h"
#include "engine/RunTimeError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

using DilekceDefteri::Satir;

namespace {

QDateTime yerelZaman(const Satir& s) {
    return QDateTime::fromString(s.zaman, Qt::ISODateWithMs).toLocalTime();
}

QString turAdi(const Satir& s) {
    if (s.tur == QLatin1String("iptal"))
        return QStringLiteral("İptal (%1)").arg(s.ilgili);
    if (s.tur == QLatin1String("yeniden"))
        return QStringLiteral("Yeniden (%1)").arg(s.ilgili);
    return QStringLiteral("Dilekçe");
}

QTableWidget* tablo(QWidget* ebeveyn, const char* ad, const QStringList& basliklar) {
    auto* t = new QTableWidget(0, int(basliklar.size()), ebeveyn);
    t->setObjectName(QString::fromLatin1(ad));
    t->setHorizontalHeaderLabels(basliklar);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

void hucreYaz(QTableWidget* t, int satir, const QStringList& degerler) {
    for (int i = 0; i < degerler.size(); ++i)
        t->setItem(satir, i, new QTableWidgetItem(degerler[i]));
}

// A combo box of the distinct texts, after "(Tümü)".
void secenekleriDoldur(QComboBox* kutu, QStringList degerler) {
    const QString secili = kutu->currentIndex() > 0 ? kutu->currentText() : QString();
    degerler.removeDuplicates();
    degerler.sort(Qt::CaseInsensitive);
    const QSignalBlocker dur(kutu);
    kutu->clear();
    kutu->addItem(QStringLiteral("(Tümü)"));
    kutu->addItems(degerler);
    kutu->setCurrentIndex(qMax(0, kutu->findText(secili)));
}

} // namespace

frmDefter::frmDefter(QSqlDatabase db, Rapor* acik, QWidget* parent)
    : QDialog(parent), db_(db), acik_(acik) {
    setObjectName(QStringLiteral("frmDefter"));
    setWindowTitle(QStringLiteral("Dilekçe Defteri"));
    chkTarih = new QCheckBox(QStringLiteral("&Tarih aralığı:"), this);
    chkTarih->setObjectName(QStringLiteral("chkTarih"));
    txtBaslangic = new QDateEdit(QDate::currentDate().addMonths(-1), this);
    txtBaslangic->setObjectName(QStringLiteral("txtBaslangic"));
    txtBitis = new QDateEdit(QDate::currentDate(), this);
    txtBitis->setObjectName(QStringLiteral("txtBitis"));
    for (QDateEdit* d : {txtBaslangic, txtBitis}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setEnabled(false);
    }
    cboSablon = new QComboBox(this);
    cboSablon->setObjectName(QStringLiteral("cboSablon"));
    txtAnahtar = new QLineEdit(this);
    txtAnahtar->setObjectName(QStringLiteral("txtAnahtar"));
    txtAnahtar->setClearButtonEnabled(true);
    cboKullanici = new QComboBox(this);
    cboKullanici->setObjectName(QStringLiteral("cboKullanici"));
    cboAnahtarParametresi = new QComboBox(this);
    cboAnahtarParametresi->setObjectName(QStringLiteral("cboAnahtarParametresi"));
    cboAnahtarParametresi->setToolTip(
        QStringLiteral("Açık şablonun dilekçeleri deftere bu parametrenin değeriyle yazılır"));
    grdSatirlar = tablo(this, "grdSatirlar",
                        {QStringLiteral("Sıra"), QStringLiteral("Zaman"), QStringLiteral("Şablon"),
                         QStringLiteral("Kayıt Anahtarı"), QStringLiteral("Kullanıcı"),
                         QStringLiteral("Makine"), QStringLiteral("Tür"), QStringLiteral("Sayfa"),
                         QStringLiteral("Çıktı")});
    grdDegerler = tablo(this, "grdDegerler", {QStringLiteral("Ad"), QStringLiteral("Değer")});
    lblBas = new QLabel(this);
    lblBas->setObjectName(QStringLiteral("lblBas"));
    lblBas->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblBas->setWordWrap(true);
    cmdYenidenUret = dugmeOlustur(this, QStringLiteral("&Yeniden Üret..."), "cmdYenidenUret",
                                  QStringLiteral("Seçili dilekçeyi kaydedildiği şablon sürümü ve "
                                                 "değerlerle yeniden PDF olarak üretir"));
    cmdCsv = dugmeOlustur(this, QStringLiteral("&CSV Olarak Kaydet..."), "cmdCsv",
                          QStringLiteral("Listelenen satırları CSV dosyasına yazar"));
    cmdKapat = dugmeOlustur(this, QStringLiteral("&Kapat"), "cmdKapat");

    auto* suzgec = new QFormLayout;
    auto* tarih = new QHBoxLayout;
    tarih->addWidget(txtBaslangic);
    tarih->addWidget(new QLabel(QStringLiteral("–"), this));
    tarih->addWidget(txtBitis);
    tarih->addStretch(1);
    suzgec->addRow(chkTarih, tarih);
    suzgec->addRow(QStringLiteral("Ş&ablon:"), cboSablon);
    suzgec->addRow(QStringLiteral("Kayıt a&nahtarı:"), txtAnahtar);
    suzgec->addRow(QStringLiteral("Kullanıc&ı:"), cboKullanici);
    auto* bolme = new QSplitter(Qt::Vertical, this);
    bolme->addWidget(grdSatirlar);
    bolme->addWidget(grdDegerler);
    bolme->setStretchFactor(0, 3);
    bolme->setStretchFactor(1, 1);
    auto* anahtar = new QFormLayout;
    anahtar->addRow(QStringLiteral("Açık şa&blonun kayıt anahtarı:"), cboAnahtarParametresi);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(cmdYenidenUret);
    dugmeler->addWidget(cmdCsv);
    dugmeler->addStretch(1);
    dugmeler->addWidget(cmdKapat);
    auto* kok = new QVBoxLayout(this);
    kok->addLayout(suzgec);
    kok->addWidget(bolme, 1);
    kok->addWidget(lblBas);
    kok->addLayout(anahtar);
    kok->addLayout(dugmeler);
    resize(960, 640);

    connect(chkTarih, &QCheckBox::toggled, this, [this](bool acik) {
        txtBaslangic->setEnabled(acik);
        txtBitis->setEnabled(acik);
        suz();
    });
    for (QDateEdit* d : {txtBaslangic, txtBitis})
        connect(d, &QDateEdit::dateChanged, this, &frmDefter::suz);
    connect(cboSablon, &QComboBox::currentIndexChanged, this, &frmDefter::suz);
    connect(cboKullanici, &QComboBox::currentIndexChanged, this, &frmDefter::suz);
    connect(txtAnahtar, &QLineEdit::textChanged, this, &frmDefter::suz);
    connect(grdSatirlar, &QTableWidget::itemSelectionChanged, this, &frmDefter::degerleriGoster);
    BAGLA(cmdYenidenUret, &QPushButton::clicked, cmdYenidenUret_Click);
    BAGLA(cmdCsv, &QPushButton::clicked, cmdCsv_Click);
    connect(cmdKapat, &QPushButton::clicked, this, &QDialog::accept);
    anahtarSecenekleri();
    BAGLA(cboAnahtarParametresi, &QComboBox::currentIndexChanged, anahtarSecildi);
    yukle();
}

void frmDefter::anahtarSecenekleri() {
    cboAnahtarParametresi->setEnabled(acik_);
    if (!acik_)
        return;
    cboAnahtarParametresi->addItem(QStringLiteral("(İcra Dosya No, yoksa kaydın sırası)"),
                                   QString());
    for (const Parametre& p : acik_->Parametreler())
        cboAnahtarParametresi->addItem(p.Adi(), p.Adi());
    cboAnahtarParametresi->setCurrentIndex(
        qMax(0, cboAnahtarParametresi->findData(acik_->DefterAnahtari())));
}

void frmDefter::anahtarSecildi() {
    if (acik_)
        acik_->DefterAnahtariniDegistir(cboAnahtarParametresi->currentData().toString());
}

namespace {
// The runs whose petitions are not confirmed, a line each.
QString askidaMetinleri(const DilekceDefteri::Denetim& d) {
    QString metin;
    for (const DilekceDefteri::Askida& a : d.askidakiler)
        metin += QStringLiteral("\nOnay bekliyor: ") + DilekceDefteri::askidaMetni(a);
    return metin;
}
} // namespace

void frmDefter::yukle() {
    // Petitions, cancellations and re-issues: the rows that keep the register's own order
    // (its start, runs, confirmations) are for the check, not for the list.
    satirlar_ = DilekceDefteri::satirlar(db_);
    satirlar_.removeIf([](const Satir& s) {
        return s.tur == QLatin1String("defter") || s.tur == QLatin1String("calisma") ||
               s.tur == QLatin1String("onay");
    });
    QStringList sablonlar, kullanicilar;
    for (const Satir& s : satirlar_) {
        sablonlar << s.sablonAdi;
        kullanicilar << s.kullanici;
    }
    secenekleriDoldur(cboSablon, sablonlar);
    secenekleriDoldur(cboKullanici, kullanicilar);
    const DilekceDefteri::Denetim d = DilekceDefteri::denetle(db_);
    askida_.clear();
    iptalEdilen_.clear();
    for (const DilekceDefteri::Askida& a : d.askidakiler)
        for (const Satir& s : a.satirlar)
            askida_.insert(s.sira);
    for (const Satir& s : std::as_const(satirlar_))
        if (s.tur == QLatin1String("iptal"))
            iptalEdilen_.insert(s.ilgili);
    // A file's owner can write it anew, chain and all: only a head noted elsewhere shows it.
    const QString dosyaUyarisi =
        db_.driverName() == QLatin1String("QSQLITE")
            ? QStringLiteral("\nBu defter bir SQLite dosyasıdır: dosyaya yazabilen onu zinciriyle "
                             "birlikte baştan yazabilir. Başı (yukarıdaki özeti) ayrıca not "
                             "edin ve denetimde kullanın.")
            : QString();
    lblBas->setText(
        (d.saglam ? QStringLiteral("Defter sağlam: %1 satır. Baş: %2").arg(d.sayi).arg(d.bas) +
                        (d.kimlik.isEmpty() ? QString()
                                            : QStringLiteral("\nDefter kimliği: ") + d.kimlik)
                  : QStringLiteral("Defter bozuk: %1. satır: %2").arg(d.bozukSira).arg(d.neden)) +
        (d.uyarilar.isEmpty() ? QString()
                              : QStringLiteral("\nUyarı: ") +
                                    d.uyarilar.join(QStringLiteral("\nUyarı: "))) +
        askidaMetinleri(d) + dosyaUyarisi);
    suz();
}

bool frmDefter::gecer(const Satir& s) const {
    if (chkTarih->isChecked()) {
        const QDate gun = yerelZaman(s).date();
        if (gun < txtBaslangic->date() || gun > txtBitis->date())
            return false;
    }
    if (cboSablon->currentIndex() > 0 && s.sablonAdi != cboSablon->currentText())
        return false;
    if (cboKullanici->currentIndex() > 0 && s.kullanici != cboKullanici->currentText())
        return false;
    const QString anahtar = txtAnahtar->text().trimmed();
    return anahtar.isEmpty() || s.kayitAnahtari.contains(anahtar, Qt::CaseInsensitive);
}

void frmDefter::suz() {
    gorunen_.clear();
    for (const Satir& s : satirlar_)
        if (gecer(s))
            gorunen_ << s;
    const QSignalBlocker dur(grdSatirlar);
    grdSatirlar->setRowCount(int(gorunen_.size()));
    for (int i = 0; i < gorunen_.size(); ++i) {
        const Satir& s = gorunen_[i];
        hucreYaz(grdSatirlar, i,
                 {QString::number(s.sira),
                  yerelZaman(s).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")), s.sablonAdi,
                  s.kayitAnahtari, s.kullanici, s.makine, turVeDurum(s), QString::number(s.sayfaSayisi),
                  s.cikti});
    }
    grdSatirlar->resizeColumnsToContents();
    if (!gorunen_.isEmpty())
        grdSatirlar->selectRow(0);
    degerleriGoster();
}

QString frmDefter::turVeDurum(const Satir& s) const {
    if (iptalEdilen_.contains(s.sira))
        return turAdi(s) + QStringLiteral(", iptal edildi");
    if (askida_.contains(s.sira))
        return turAdi(s) + QStringLiteral(", onay bekliyor");
    return turAdi(s);
}

const Satir* frmDefter::secili() const {
    const int i = grdSatirlar->currentRow();
    return i >= 0 && i < gorunen_.size() && grdSatirlar->selectionModel()->hasSelection()
               ? &gorunen_[i]
               : nullptr;
}

void frmDefter::degerleriGoster() {
    const Satir* s = secili();
    const QList<QPair<QString, QString>> degerler =
        s ? DilekceDefteri::degerleriAc(s->degerler) : QList<QPair<QString, QString>>();
    grdDegerler->setRowCount(int(degerler.size()));
    for (int i = 0; i < degerler.size(); ++i)
        hucreYaz(grdDegerler, i, {degerler[i].first, degerler[i].second});
    // Only a petition that went out: not a cancellation, nor one cancelled or not confirmed.
    cmdYenidenUret->setEnabled(s && s->tur != QLatin1String("iptal") &&
                               !askida_.contains(s->sira) && !iptalEdilen_.contains(s->sira));
    cmdCsv->setEnabled(!gorunen_.isEmpty());
}

void frmDefter::cmdYenidenUret_Click() {
    const Satir* s = secili();
    if (!s || s->tur == QLatin1String("iptal"))
        return;
    const Satir satir = *s;
    const QString yol =
        pdfYoluSor(QStringLiteral("%1 - %2 (yeniden)")
                       .arg(satir.sablonAdi.isEmpty() ? QStringLiteral("Dilekçe") : satir.sablonAdi,
                            satir.kayitAnahtari)
                       .replace(QLatin1Char('/'), QLatin1Char('-')));
    if (yol.isEmpty())
        return;
    // Asked before the re-issue, which may write the register's start row.
    const bool eskiHizalama = eskiHizalamaylaVerildi(db_, satir);
    yenidenUret(db_, satir, yol, [](const QStringList& dosyalar) {
        return EvetHayirSor(QStringLiteral("Bu dilekçenin şablon sürümü şu resimleri içinde "
                                           "taşımıyor, yalnızca dosya yoluyla anıyor:\r\r") +
                            dosyalar.join(QLatin1Char('\r')) +
                            QStringLiteral("\r\rYeniden üretilen dilekçede bu dosyaların bugünkü "
                                           "hâli kullanılsın mı? (Hayır: resimler eksik çizilir.)")) ==
               MesajSonucu::Evet;
    });
    if (eskiHizalama)
        Bildir(QStringLiteral("Bu dilekçe, çok satırlı değerlerin ilk satırlarının altına "
                              "hizalandığı sürümden önce verildi: yeniden üretilen dilekçede bu "
                              "değerlerin ikinci ve sonraki satırları asıl dilekçedekinden farklı "
                              "yerde olabilir."));
    yukle();
}

void frmDefter::cmdCsv_Click() {
    const QString yol = kayitYoluSor(QStringLiteral("CSV Olarak Kaydet"), QStringLiteral("CSV"),
                                     QStringLiteral(".csv"), QStringLiteral("Dilekçe Defteri"));
    if (yol.isEmpty())
        return;
    QSaveFile dosya(yol);
    const QByteArray csv = defterCsv(gorunen_);
    if (!dosya.open(QIODevice::WriteOnly) || dosya.write(csv) != csv.size() || !dosya.commit())
        hataVer(HataNo::DosyaGirisCikis, yol + QStringLiteral(": ") + Dosyalar::hataMetni(dosya));
}
