#include "engine/Boyama.h"

#include "engine/Saha.h"
#include "engine/Sayfa.h"

#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTextLayout>

namespace Boyama {

namespace {

// The device text is laid out against: 96 dots per inch, whatever the target is.
QPaintDevice* yerlesimAygiti() {
    static QImage aygit = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(3780);
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return &aygit;
}

QFont yaziTipi(const Saha& s) {
    QFont f(s.FontName());
    f.setPointSizeF(s.FontSize() > 0 ? s.FontSize() : 1);
    f.setBold(s.FontBold());
    f.setItalic(s.FontItalic());
    f.setUnderline(s.FontUnderline());
    // Unhinted metrics keep glyph advances proportional at every scale.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

Qt::Alignment hiza(qint32 alignment) {
    switch (alignment) {
    case 2:
        return Qt::AlignHCenter;
    case 3:
        return Qt::AlignRight;
    case 4:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}

Qt::PenStyle cizgiTarzi(qint16 tarz) {
    switch (tarz) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    default:
        return Qt::SolidLine;
    }
}

QRectF kutu(const Saha& s) {
    return QRectF(QPointF(s.X1(), s.Y1()), QPointF(s.X2(), s.Y2())).normalized();
}

void metinBoya(const Saha& s, QPainter& p) {
    const QRectF alan = kutu(s);
    const double genislik = alan.width() - 2 * MetinKenarBosluk;
    if (genislik <= 0 || alan.height() <= 0 || s.Icerik().isEmpty())
        return;
    p.setClipRect(alan, Qt::IntersectClip);
    p.setPen(renk(s.Renk()));
    const QFont f = yaziTipi(s);
    QTextOption secenek(hiza(s.Alignment()));
    secenek.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    // Paragraphs break at CR LF, CR or LF; the last line of each is not justified.
    QString metin = s.Icerik();
    metin.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    metin.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    double y = 0;
    for (const QString& paragraf : metin.split(QLatin1Char('\n'))) {
        QTextLayout dizgi(paragraf, f, yerlesimAygiti());
        dizgi.setTextOption(secenek);
        dizgi.setCacheEnabled(true);
        dizgi.beginLayout();
        for (;;) {
            QTextLine satir = dizgi.createLine();
            if (!satir.isValid())
                break;
            satir.setLineWidth(genislik);
            satir.setPosition(QPointF(0, y));
            y += satir.height();
        }
        dizgi.endLayout();
        dizgi.draw(&p, alan.topLeft() + QPointF(MetinKenarBosluk, 0));
        if (y >= alan.height())
            break;
    }
}

struct ResimKaydi {
    QImage resim;
    QDateTime degisme;
};

QCache<QString, ResimKaydi>& resimler() {
    static QCache<QString, ResimKaydi> onbellek(64 * 1024); // cost in KiB: 64 MiB
    return onbellek;
}

// The picture of a file, or a null image when it is missing or unreadable.
QImage resimYukle(const QString& yol) {
    if (yol.isEmpty())
        return QImage();
    const QFileInfo bilgi(yol);
    if (!bilgi.isFile())
        return QImage();
    const QDateTime degisme = bilgi.lastModified();
    if (ResimKaydi* k = resimler().object(yol); k && k->degisme == degisme)
        return k->resim;
    QImageReader okuyucu(yol);
    okuyucu.setAutoTransform(true);
    QImage resim = okuyucu.read();
    const qsizetype maliyet = qMax<qsizetype>(1, resim.sizeInBytes() / 1024);
    resimler().insert(yol, new ResimKaydi{resim, degisme}, maliyet);
    return resim;
}

void resimBoya(const Saha& s, QPainter& p) {
    const QRectF alan = kutu(s);
    const QImage resim = resimYukle(s.ResimAdi());
    if (!resim.isNull()) {
        p.drawImage(alan, resim);
        return;
    }
    // A crossed box tells that the picture is missing or cannot be read.
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(alan);
    p.drawLine(alan.topLeft(), alan.bottomRight());
    p.drawLine(alan.bottomLeft(), alan.topRight());
}

QPen cizimKalemi(const Saha& s) {
    QPen kalem(renk(s.Renk()), qMax<qint16>(1, s.DrawWidth()), cizgiTarzi(s.FontSize()));
    kalem.setCapStyle(Qt::FlatCap);
    kalem.setJoinStyle(Qt::MiterJoin);
    return kalem;
}

} // namespace

QColor renk(qint32 bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void resimOnbeleginiBosalt() {
    resimler().clear();
}

void sahaBoya(const Saha& s, QPainter& p, float zoom) {
    p.save();
    p.scale(zoom, zoom);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    switch (s.SahaTipi()) {
    case 1:
        resimBoya(s, p);
        break;
    case 2:
        p.setPen(cizimKalemi(s));
        p.setBrush(Qt::NoBrush);
        p.drawRect(kutu(s));
        break;
    case 3:
        p.setPen(cizimKalemi(s));
        p.drawLine(QPointF(s.X1(), s.Y1()), QPointF(s.X2(), s.Y2()));
        break;
    case 4:
        metinBoya(s, p);
        break;
    default:
        break;
    }
    p.restore();
}

void sayfaBoya(const Sayfa& sayfa, QPainter& p, float zoom) {
    for (const Saha& s : sayfa.Sahalar())
        sahaBoya(s, p, zoom);
}

} // namespace Boyama
