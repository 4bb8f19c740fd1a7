#include "components/MesajKutusuPenceresi.h"

#include "components/Platform.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

MesajKutusuPenceresi::MesajKutusuPenceresi(int form, const QString& mesaj, QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow()), form_(form) {
    setObjectName(QStringLiteral("MesajKutusu"));
    setWindowTitle(QStringLiteral("Dilekçe Hazırlama"));
    setModal(true);
    if (form_ == MesajTipi::EvetHayir)
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* ikon = new QLabel(this);
    const QStyle::StandardPixmap simge = form_ == MesajTipi::Bilgi
                                             ? QStyle::SP_MessageBoxInformation
                                             : QStyle::SP_MessageBoxQuestion;
    const int boy = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    ikon->setPixmap(style()->standardIcon(simge, nullptr, this).pixmap(boy, boy));
    ikon->setAlignment(Qt::AlignTop);

    lblMesaj_ = new QLabel(ekranMetni(mesaj), this);
    lblMesaj_->setObjectName(QStringLiteral("lblMesaj"));
    lblMesaj_->setTextFormat(Qt::PlainText);
    lblMesaj_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    metinGenisliginiAyarla();

    auto* ust = new QHBoxLayout;
    ust->addWidget(ikon);
    ust->addSpacing(12);
    ust->addWidget(lblMesaj_, 1);

    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    QWidget* tuslar = new QWidget(this);
    tuslar->setLayout(alt);

    QPushButton* varsayilan = nullptr;
    switch (form_) {
    case MesajTipi::EvetHayir:
        varsayilan = dugmeEkle(QStringLiteral("&Evet"), MesajSonucu::Evet, "cmdEvet");
        dugmeEkle(QStringLiteral("&Hayır"), MesajSonucu::Hayir, "cmdHayir");
        break;
    case MesajTipi::EvetHayirIptal:
        varsayilan = dugmeEkle(QStringLiteral("&Evet"), MesajSonucu::Evet, "cmdEvet");
        dugmeEkle(QStringLiteral("&Hayır"), MesajSonucu::Hayir, "cmdHayir");
        dugmeEkle(QStringLiteral("İptal"), MesajSonucu::Iptal, "cmdIptal");
        break;
    default:
        varsayilan = dugmeEkle(QStringLiteral("Tamam"), MesajSonucu::Tamam, "cmdTamam");
        break;
    }
    for (QPushButton* d : dugmeler_)
        alt->addWidget(d);
    alt->addStretch(1);
    varsayilan->setDefault(true);
    varsayilan->setFocus();

    auto* kok = new QVBoxLayout(this);
    kok->addLayout(ust);
    kok->addSpacing(8);
    kok->addWidget(tuslar);
    kok->setSizeConstraint(QLayout::SetFixedSize);
}

void MesajKutusuPenceresi::metinGenisliginiAyarla() {
    // Lines keep their length up to a share of the screen; longer ones wrap, so that the
    // box never grows wider than the screen.
    const QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    const int sinir = ekran ? qMax(240, ekran->availableGeometry().width() * 2 / 3) : 640;
    const QFontMetrics olcu(lblMesaj_->font());
    int enUzun = 0;
    for (const QString& satir : lblMesaj_->text().split(QLatin1Char('\n')))
        enUzun = qMax(enUzun, olcu.horizontalAdvance(satir));
    lblMesaj_->setWordWrap(true);
    lblMesaj_->setFixedWidth(qMin(enUzun + 2, sinir));
}

QPushButton* MesajKutusuPenceresi::dugmeEkle(const QString& yazi, int sonuc, const char* nesneAdi) {
    auto* d = new QPushButton(yazi, this);
    d->setObjectName(QString::fromLatin1(nesneAdi));
    d->setProperty("sonuc", sonuc);
    d->setAutoDefault(true);
    connect(d, &QPushButton::clicked, this, [this, sonuc] { done(sonuc); });
    dugmeler_ << d;
    return d;
}

QPushButton* MesajKutusuPenceresi::dugme(int sonuc) const {
    for (QPushButton* d : dugmeler_)
        if (d->property("sonuc").toInt() == sonuc)
            return d;
    return nullptr;
}

QString MesajKutusuPenceresi::ekranMetni(const QString& mesaj) {
    QString s = mesaj;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

void MesajKutusuPenceresi::keyPressEvent(QKeyEvent* e) {
    // A Yes/No question needs an answer: Escape does not close it.
    if (form_ == MesajTipi::EvetHayir && e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void MesajKutusuPenceresi::reject() {
    switch (form_) {
    case MesajTipi::EvetHayir:
        done(MesajSonucu::Kapatildi);
        break;
    case MesajTipi::EvetHayirIptal:
        done(MesajSonucu::Iptal);
        break;
    default:
        done(MesajSonucu::Tamam);
        break;
    }
}
