#include "engine/Yazdirma.h"

#include "engine/Boyama.h"
#include "engine/Rapor.h"
#include "engine/RunTimeError.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace Yazdirma {

namespace {
// The page's own size, from its pixels at 96 per inch, with no margins.
QPageLayout sayfaDuzeni(const Sayfa& s) {
    const double g = s.Genislik() / 96.0, y = s.Yukseklik() / 96.0;
    const bool yatay = s.Orientation() == 2 || g > y;
    const QPageSize boy(QSizeF(qMin(g, y), qMax(g, y)), QPageSize::Inch, QString(),
                        QPageSize::ExactMatch);
    return QPageLayout(boy, yatay ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}
} // namespace

void sayfalariBas(const Rapor& rapor, QPagedPaintDevice& aygit) {
    const ::Sayfalar& sayfalar = rapor.Sayfalar();
    if (sayfalar.Count() == 0)
        hataVer(HataNo::GecersizCagri, QStringLiteral("yazdırılacak sayfa yok"));
    aygit.setPageLayout(sayfaDuzeni(sayfalar.Item(1)));
    QPainter p;
    if (!p.begin(&aygit))
        hataVer(HataNo::DosyaGirisCikis, QStringLiteral("yazdırma başlatılamadı"));
    for (int i = 1; i <= sayfalar.Count(); ++i) {
        const Sayfa& s = sayfalar.Item(i);
        if (i > 1) {
            aygit.setPageLayout(sayfaDuzeni(s));
            aygit.newPage();
        }
        p.save();
        // Page pixels are 1/96 inch on every device.
        const double olcek = aygit.logicalDpiX() / 96.0;
        p.scale(olcek, aygit.logicalDpiY() / 96.0);
        Boyama::sayfaBoya(s, p, 1.0f);
        p.restore();
    }
    p.end();
}

void yaziciyaBas(const Rapor& rapor, const QString& yaziciAdi) {
    const QPrinterInfo bilgi = QPrinterInfo::printerInfo(yaziciAdi);
    if (bilgi.isNull())
        hataVer(HataNo::DosyaGirisCikis,
                QStringLiteral("\"%1\" yazıcısı bulunamadı").arg(yaziciAdi));
    QPrinter yazici(bilgi, QPrinter::HighResolution);
    yazici.setFullPage(true);
    yazici.setDocName(rapor.RaporAdi().isEmpty() ? QStringLiteral("Dilekçe") : rapor.RaporAdi());
    sayfalariBas(rapor, yazici);
}

void pdfYaz(const Rapor& rapor, const QString& yol) {
    QPdfWriter pdf(yol);
    pdf.setResolution(300);
    pdf.setTitle(rapor.RaporAdi());
    pdf.setCreator(QStringLiteral("Dilekçe Hazırlama"));
    sayfalariBas(rapor, pdf);
}

} // namespace Yazdirma
