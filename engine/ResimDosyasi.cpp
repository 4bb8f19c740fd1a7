#include "engine/ResimDosyasi.h"

#include "engine/Dosyalar.h"
#include "engine/ResimDeposu.h"
#include "engine/RunTimeError.h"
#include "engine/SablonBicimi.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLocale>
#include <algorithm>
#include <iterator>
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

QByteArray dosyaBicimi(const QByteArray& veri) {
    if (QByteArray gomulu = ResimDeposu::gomuluBicim(veri); !gomulu.isEmpty())
        return gomulu;
    QBuffer tampon;
    tampon.setData(veri);
    tampon.open(QIODevice::ReadOnly);
    const QByteArray bicim = QImageReader::imageFormat(&tampon);
    static const QByteArray izinli[] = {"png", "jpeg", "tiff", "bmp", "gif", "webp"};
    return std::find(std::begin(izinli), std::end(izinli), bicim) != std::end(izinli)
               ? bicim
               : QByteArray();
}

QImage coz(const QByteArray& veri) {
    const QByteArray bicim = dosyaBicimi(veri);
    if (bicim.isEmpty())
        return QImage();
    QBuffer tampon;
    tampon.setData(veri);
    QImageReader okuyucu(&tampon, bicim);
    okuyucu.setAutoDetectImageFormat(false);
    okuyucu.setAutoTransform(true);
    return okuyucu.read();
}

QByteArray oku(const QString& yol) {
    // A file far larger than any underlay is not read whole.
    const QByteArray veri =
        Dosyalar::duzDosyaOku(yol, 4 * SablonBicimi::EnBuyukBoyut, HataNo::ResimCokBuyuk);
    QByteArray sonuc;
    if (veri.startsWith("%PDF-")) {
        sonuc = pngOlarak(pdfIlkSayfasi(veri, yol));
    } else {
        const QImage resim = coz(veri);
        if (resim.isNull())
            hataVer(HataNo::ResimOkunamadi,
                    QStringLiteral("%1: bilinen bir resim biçiminde değil ya da bozuk").arg(yol));
        // What a template may carry as it is stays as it is; the rest becomes PNG.
        sonuc = ResimDeposu::gomuluBicim(veri).isEmpty() ? pngOlarak(resim) : veri;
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
