#include "engine/Kalibrasyon.h"

#include <QFont>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QStringList>
#include <cmath>

namespace {
constexpr double kMmPiksel = 96.0 / 25.4;

QString sayiMetni(double v) {
    return QString::number(v, 'f', 2);
}
} // namespace

QTransform Kalibrasyon::duzeltme() const {
    // The printer puts page point q at d + kayma + olcek * (q - d), d the first crosshair;
    // the page is painted at q = d + (p - d - kayma) / olcek so that p lands at p.
    const double sx = olcekX / 100.0, sy = olcekY / 100.0;
    const double tx = Dayanak * (1 - 1 / sx) - kaymaX / sx;
    const double ty = Dayanak * (1 - 1 / sy) - kaymaY / sy;
    return QTransform(1 / sx, 0, 0, 1 / sy, tx * kMmPiksel, ty * kMmPiksel);
}

QString Kalibrasyon::metin() const {
    return QStringList{sayiMetni(kaymaX), sayiMetni(kaymaY), sayiMetni(olcekX), sayiMetni(olcekY)}
        .join(QLatin1Char(' '));
}

std::optional<Kalibrasyon> Kalibrasyon::metinden(const QString& metin) {
    const QStringList parcalar = metin.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parcalar.size() != 4)
        return std::nullopt;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        bool tamam = false;
        v[i] = parcalar[i].trimmed().toDouble(&tamam);
        if (!tamam)
            return std::nullopt;
    }
    const Kalibrasyon k{v[0], v[1], v[2], v[3]};
    const auto kayma = [](double d) { return d >= -EnBuyukKayma && d <= EnBuyukKayma; };
    const auto olcek = [](double d) { return d >= EnKucukOlcek && d <= EnBuyukOlcek; };
    if (!kayma(k.kaymaX) || !kayma(k.kaymaY) || !olcek(k.olcekX) || !olcek(k.olcekY))
        return std::nullopt;
    return k;
}

namespace Kalibrasyonlar {

QList<QPointF> artilar(double genislikPx, double yukseklikPx) {
    // The first at the reference point, the others 20 mm in from the other edges (rounded
    // down to whole centimetres), and the middle.
    const double g = genislikPx / kMmPiksel, y = yukseklikPx / kMmPiksel;
    const double sag = std::floor((g - 20) / 10) * 10, alt = std::floor((y - 20) / 10) * 10;
    const double ortaX = std::round(g / 20) * 10, ortaY = std::round(y / 20) * 10;
    constexpr double d = Kalibrasyon::Dayanak;
    return {{d, d}, {sag, d}, {d, alt}, {sag, alt}, {ortaX, ortaY}};
}

void ayarSayfasiCiz(QPainter& p, double genislikPx, double yukseklikPx, const QString& yazici) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 0.75));
    QFont yazi(QStringLiteral("DejaVu Sans"));
    yazi.setPixelSize(9);
    p.setFont(yazi);
    const double g = genislikPx / kMmPiksel, y = yukseklikPx / kMmPiksel;
    // Rulers: a tick each millimetre, longer each 5, labelled each 10.
    const auto cetvel = [&](bool yatay) {
        const double boy = yatay ? g : y;
        for (int mm = 0; mm <= int(boy); ++mm) {
            const double uzunluk = mm % 10 == 0 ? 6 : mm % 5 == 0 ? 4 : 2;
            const double k = mm * kMmPiksel;
            for (const bool bas : {true, false}) {
                const double kenar = bas ? 0 : (yatay ? yukseklikPx : genislikPx);
                const double ic = bas ? uzunluk * kMmPiksel : kenar - uzunluk * kMmPiksel;
                if (yatay)
                    p.drawLine(QPointF(k, kenar), QPointF(k, ic));
                else
                    p.drawLine(QPointF(kenar, k), QPointF(ic, k));
                if (mm % 10 == 0 && mm > 0 && mm < int(boy) - 5) {
                    const QString etiket = QString::number(mm);
                    if (yatay)
                        p.drawText(QPointF(k + 2, bas ? ic + 2 : ic - 3), etiket);
                    else
                        p.drawText(QPointF(bas ? ic + 2 : ic - 18, k + 10), etiket);
                }
            }
        }
    };
    cetvel(true);
    cetvel(false);
    // Crosshairs with a circle, labelled with their place.
    for (const QPointF& mm : artilar(genislikPx, yukseklikPx)) {
        const QPointF m = mm * kMmPiksel;
        const double kol = 8 * kMmPiksel;
        p.drawLine(QPointF(m.x() - kol, m.y()), QPointF(m.x() + kol, m.y()));
        p.drawLine(QPointF(m.x(), m.y() - kol), QPointF(m.x(), m.y() + kol));
        p.drawEllipse(m, 3 * kMmPiksel, 3 * kMmPiksel);
        p.drawText(m + QPointF(2 * kMmPiksel, -2 * kMmPiksel),
                   QStringLiteral("X %1 / Y %2 mm").arg(mm.x()).arg(mm.y()));
    }
    yazi.setPixelSize(12);
    p.setFont(yazi);
    const QRectF kutu(30 * kMmPiksel, 35 * kMmPiksel, (g - 60) * kMmPiksel, 60 * kMmPiksel);
    p.drawText(kutu, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Yazıcı Ayar Sayfası — %1\n\n"
                              "Kayma X / Y: sol üstteki artının kâğıdın sol / üst kenarına "
                              "ölçülen uzaklığı eksi 20 mm.\n"
                              "Ölçek X: sol üstteki ile sağ üstteki artı arasında ölçülen "
                              "uzaklık ÷ yazan uzaklık × 100. Ölçek Y: sol üstteki ile sol "
                              "alttaki artı arasında, aynı biçimde.\n"
                              "Bu sayfa ayar uygulanmadan basılır; değerleri Araçlar > Yazıcı "
                              "Ayarı penceresine girin.")
                   .arg(yazici));
    p.restore();
}

} // namespace Kalibrasyonlar
