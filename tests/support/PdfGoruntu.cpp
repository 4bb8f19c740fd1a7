#include "tests/support/PdfGoruntu.h"

#include <QDir>
#include <QXmlStreamReader>
#include <QProcess>
#include <QTemporaryDir>

QImage pdfSayfasi(const QString& pdf, int sayfa, int dpi, QString* hata) {
    QTemporaryDir d;
    QProcess p;
    const QString no = QString::number(sayfa);
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), no,
             QStringLiteral("-l"), no, QStringLiteral("-png"), pdf,
             d.filePath(QStringLiteral("s"))});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        *hata = QStringLiteral("pdftoppm (poppler-utils): ") + p.errorString() +
                QString::fromLocal8Bit(p.readAllStandardError());
        return QImage();
    }
    const QStringList png = QDir(d.path()).entryList({QStringLiteral("s*.png")});
    if (png.size() != 1) {
        *hata = QStringLiteral("pdftoppm gave %1 pictures").arg(png.size());
        return QImage();
    }
    return QImage(d.filePath(png.first())).convertToFormat(QImage::Format_RGB32);
}

int murekkepFarki(const QImage& ekran, const QImage& baski, const QRect& alan, int* murekkep) {
    int farkli = 0;
    *murekkep = 0;
    const QRect ic =
        alan.intersected(ekran.rect()).intersected(baski.rect().adjusted(1, 1, -1, -1));
    for (int y = ic.top(); y <= ic.bottom(); ++y)
        for (int x = ic.left(); x <= ic.right(); ++x) {
            if (qGray(ekran.pixel(x, y)) >= 128)
                continue;
            ++*murekkep;
            bool var = false;
            for (int dy = -1; dy <= 1 && !var; ++dy)
                for (int dx = -1; dx <= 1 && !var; ++dx)
                    var = qGray(baski.pixel(x + dx, y + dy)) < 160;
            farkli += !var;
        }
    return farkli;
}

QStringList pdfMetni(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {QStringLiteral("pdftotext (poppler-utils) failed")};
    QStringList sayfalar = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!sayfalar.isEmpty() && sayfalar.last().trimmed().isEmpty())
        sayfalar.removeLast();
    for (QString& s : sayfalar)
        s = s.simplified();
    return sayfalar;
}

QList<PdfKelimesi> pdfKelimeleri(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QList<PdfKelimesi> sonuc;
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return sonuc;
    QXmlStreamReader x(p.readAllStandardOutput());
    int sayfa = 0;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == QLatin1String("page")) {
            ++sayfa;
        } else if (x.name() == QLatin1String("word")) {
            const QXmlStreamAttributes a = x.attributes();
            PdfKelimesi k;
            k.sayfa = sayfa;
            k.kutu = QRectF(QPointF(a.value(QLatin1String("xMin")).toDouble(),
                                    a.value(QLatin1String("yMin")).toDouble()),
                            QPointF(a.value(QLatin1String("xMax")).toDouble(),
                                    a.value(QLatin1String("yMax")).toDouble()));
            k.metin = x.readElementText();
            sonuc.append(k);
        }
    }
    return sonuc;
}
