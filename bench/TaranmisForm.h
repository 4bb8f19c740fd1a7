#pragma once

// A scanned pre-printed form for the underlay benchmarks: A4 at 150 dots per inch (1240 x
// 1754), boxes and printed labels in grey on paper that is not quite white, with the speckles
// of a scanner, stored as PNG (as a scan taken into a template is).

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

inline QByteArray taranmisForm() {
    QImage resim(1240, 1754, QImage::Format_RGB32);
    resim.fill(QColor(246, 245, 240));
    {
        QPainter p(&resim);
        p.setPen(QPen(QColor(40, 40, 40), 3));
        for (int i = 0; i < 24; ++i)
            p.drawRect(100, 150 + i * 64, 1040, 52);
        QFont yazi(QStringLiteral("DejaVu Sans"));
        yazi.setPixelSize(22);
        p.setFont(yazi);
        for (int i = 0; i < 24; ++i)
            p.drawText(112, 150 + i * 64 + 34,
                       QStringLiteral("Alan %1 — borçlu, alacaklı, dosya").arg(i + 1));
    }
    QRandomGenerator uretec(42);
    for (int n = 0; n < 40000; ++n) {
        const int x = int(uretec.bounded(1240)), y = int(uretec.bounded(1754));
        const int g = 150 + int(uretec.bounded(90));
        resim.setPixel(x, y, qRgb(g, g, g));
    }
    QByteArray veri;
    QBuffer b(&veri);
    b.open(QIODevice::WriteOnly);
    resim.save(&b, "PNG");
    return veri;
}
