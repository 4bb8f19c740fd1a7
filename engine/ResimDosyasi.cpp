#include "engine/ResimDosyasi.h"

#include "engine/Dosyalar.h"
#include "engine/RunTimeError.h"
#include "engine/SablonBicimi.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLocale>
#include <memory>
#include <poppler-qt6.h>

namespace ResimDosyasi {

namespace {

QString mb(qint64 bayt) {
    return QLocale(QLocale::Turkish).toString(bayt / 1048576.0, 'f', 1);
}

QByteArray pngOlarak(const QImage& resim) {
    QByteArray veri;
    QBuffer tampon(&veri);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter yazici(&tampon, "png");
    yazici.setCompression(9);
    if (!yazici.write(resim))
        hataVer(HataNo::GecersizCagri, QStringLiteral("resim PNG olarak yazılamadı"));
    return veri;
}

QImage pdfIlkSayfasi(const QByteArray& veri, const QString& yol) {
    std::unique_ptr<Poppler::Document> belge = Poppler::Document::loadFromData(veri);
    if (!belge || belge->isLocked() || belge->numPages() < 1)
        hataVer(HataNo::ResimOkunamadi,
                QStringLiteral("%1: PDF açılamadı (bozuk ya da parolalı)").arg(yol));
    belge->setRenderHint(Poppler::Document::Antialiasing, true);
    belge->setRenderHint(Poppler::Document::TextAntialiasing, true);
    const std::unique_ptr<Poppler::Page> sayfa = belge->page(0);
    QImage resim = sayfa ? sayfa->renderToImage(PdfCozunurlugu, PdfCozunurlugu) : QImage();
    if (resim.isNull())
        hataVer(HataNo::ResimOkunamadi,
                QStringLiteral("%1: PDF'nin ilk sayfası çizilemedi").arg(yol));
    return resim;
}

} // namespace

QByteArray oku(const QString& yol) {
    if (!QFileInfo(yol).isFile())
        hataVer(HataNo::DosyaBulunamadi, yol);
    QFile dosya(yol);
    // A file far larger than any underlay is not read whole.
    if (dosya.size() > 4 * SablonBicimi::EnBuyukBoyut)
        hataVer(HataNo::ResimCokBuyuk,
                QStringLiteral("%1: dosya %2 MB").arg(yol, mb(dosya.size())));
    if (!dosya.open(QIODevice::ReadOnly))
        hataVer(HataNo::DosyaGirisCikis, yol + QStringLiteral(": ") + Dosyalar::hataMetni(dosya));
    const QByteArray veri = dosya.readAll();
    QByteArray sonuc;
    if (veri.startsWith("%PDF-")) {
        sonuc = pngOlarak(pdfIlkSayfasi(veri, yol));
    } else {
        QBuffer tampon;
        tampon.setData(veri);
        QImageReader okuyucu(&tampon);
        const QByteArray tur = okuyucu.format();
        okuyucu.setAutoTransform(true);
        const QImage resim = okuyucu.read();
        if (resim.isNull())
            hataVer(HataNo::ResimOkunamadi,
                    QStringLiteral("%1: bilinen bir resim biçiminde değil ya da bozuk").arg(yol));
        sonuc = tur == "png" || tur == "jpeg" ? veri : pngOlarak(resim);
    }
    if (sonuc.size() > SablonBicimi::EnBuyukResim)
        hataVer(HataNo::ResimCokBuyuk,
                QStringLiteral("%1: şablona %2 MB olarak girer, en çok %3 MB olabilir; "
                               "çözünürlüğü düşürün ya da JPEG olarak kaydedin")
                    .arg(yol, mb(sonuc.size()))
                    .arg(SablonBicimi::EnBuyukResim / 1048576));
    return sonuc;
}

} // namespace ResimDosyasi
