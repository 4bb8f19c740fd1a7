#include "canvas/Cetvel.h"

#include "canvas/Birimler.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace {
constexpr int kKalinlik = 20;
} // namespace

Cetvel::Cetvel(Qt::Orientation yon, QWidget* parent) : QWidget(parent), yon_(yon) {
    setObjectName(yon == Qt::Horizontal ? QStringLiteral("cetvelYatay")
                                        : QStringLiteral("cetvelDikey"));
    setAccessibleName(yon == Qt::Horizontal ? QStringLiteral("Yatay Cetvel")
                                            : QStringLiteral("Dikey Cetvel"));
    if (yon == Qt::Horizontal)
        setFixedHeight(kKalinlik);
    else
        setFixedWidth(kKalinlik);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont f = font();
    f.setPixelSize(9);
    setFont(f);
}

QSize Cetvel::sizeHint() const {
    return QSize(kKalinlik, kKalinlik);
}

double Cetvel::birimPikseli(int birim, Qt::Orientation yon) {
    if (birim == 2)
        return 1.0;
    const double tpp =
        yon == Qt::Horizontal ? Birimler::twipsPerPixelX() : Birimler::twipsPerPixelY();
    return Birimler::TwipsPerCm / tpp;
}

void Cetvel::setYer(int sifir, float zoom, int birim) {
    if (sifir == sifir_ && zoom == zoom_ && birim == birim_)
        return;
    sifir_ = sifir;
    zoom_ = zoom;
    birim_ = birim;
    update();
}

void Cetvel::setImlec(int sayfaPikseli) {
    if (sayfaPikseli == imlec_)
        return;
    // Only the old and the new mark are painted again.
    const int eski = ekranda(imlec_);
    imlec_ = sayfaPikseli;
    const int yeni = ekranda(imlec_);
    for (int v : {eski, yeni}) {
        if (yon_ == Qt::Horizontal)
            update(QRect(v - 1, 0, 3, height()));
        else
            update(QRect(0, v - 1, width(), 3));
    }
}

void Cetvel::setSecim(const QRect& kutu) {
    const int bas = kutu.isNull() ? 0 : (yon_ == Qt::Horizontal ? kutu.left() : kutu.top());
    const int son = kutu.isNull() ? -1 : (yon_ == Qt::Horizontal ? kutu.right() : kutu.bottom());
    if (bas == secimBas_ && son == secimSon_)
        return;
    secimBas_ = bas;
    secimSon_ = son;
    update();
}

int Cetvel::ekranda(double sayfaPikseli) const {
    return sifir_ + int(std::lround(sayfaPikseli * zoom_));
}

void Cetvel::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const bool yatay = yon_ == Qt::Horizontal;
    const int uzunluk = yatay ? width() : height();
    const int kalinlik = yatay ? height() : width();
    p.fillRect(e->rect(), palette().color(QPalette::Window));
    // The selection's extent as a band.
    if (secimSon_ >= secimBas_) {
        const int a = ekranda(secimBas_), b = ekranda(secimSon_ + 1);
        const QRect bant = yatay ? QRect(a, 0, b - a, kalinlik) : QRect(0, a, kalinlik, b - a);
        p.fillRect(bant, QColor(192, 216, 255));
    }
    p.setPen(palette().color(QPalette::WindowText));
    // Ticks at every unit step that is at least a few pixels apart; longer ones and a
    // number at the steps that leave room for one.
    const double birim = birimPikseli(birim_, yon_) * zoom_;
    double adim = birim;
    int katsayi = 1;
    if (birim_ == 2) {
        // Pixels: ticks every 10, numbers every 100 (or coarser at small zooms).
        adim = 10 * zoom_;
        katsayi = 10;
        while (adim < 6) {
            adim *= 2;
            katsayi *= 2;
        }
    } else {
        // Centimetres: a tick every half centimetre when there is room.
        if (adim >= 24) {
            adim /= 2;
        }
    }
    const int ilk = int(std::floor(-double(sifir_) / adim)) - 1;
    const int son = int(std::ceil(double(uzunluk - sifir_) / adim)) + 1;
    const int sayiAraligi = birim_ == 2 ? 10 : (adim < birim ? 2 : 1);
    for (int i = qMax(ilk, 0); i <= son; ++i) {
        const int v = sifir_ + int(std::lround(i * adim));
        const bool buyuk = i % sayiAraligi == 0;
        const int boy = buyuk ? kalinlik / 2 : kalinlik / 4;
        if (yatay)
            p.drawLine(v, kalinlik - boy, v, kalinlik - 1);
        else
            p.drawLine(kalinlik - boy, v, kalinlik - 1, v);
        if (buyuk && i > 0) {
            const int deger = birim_ == 2 ? i * katsayi : i / sayiAraligi;
            const QString metin = QString::number(deger);
            if (yatay)
                p.drawText(QPoint(v + 2, kalinlik / 2), metin);
            else
                p.drawText(QRect(0, v + 1, kalinlik - 2, 12), Qt::AlignRight | Qt::AlignTop, metin);
        }
    }
    p.drawLine(yatay ? QLine(0, kalinlik - 1, uzunluk, kalinlik - 1)
                     : QLine(kalinlik - 1, 0, kalinlik - 1, uzunluk));
    // The pointer's place.
    if (imlec_ >= 0) {
        p.setPen(QColor(255, 0, 0));
        const int v = ekranda(imlec_);
        p.drawLine(yatay ? QLine(v, 0, v, kalinlik) : QLine(0, v, kalinlik, v));
    }
}
