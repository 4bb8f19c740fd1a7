// The design canvas: placement, redraw, the designer's marks, the labels' texts.

#include "app/Genel.h"
#include "canvas/Birimler.h"
#include "canvas/frmEdit.h"
#include "mainwindow/frmMain.h"
#include "tests/support/TestOrtami.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

namespace {
const QColor kBeyaz(255, 255, 255);
const QColor kMavi(0, 0, 255);
const QColor kCamgobegi(192, 255, 255);
const QColor kKirmizi(255, 0, 0);

QColor piksel(frmEdit& t, int x, int y) {
    return QColor(t.pic->goruntu().pixel(x, y));
}
} // namespace

class TstCanvas : public QObject {
    Q_OBJECT
private slots:
    void tuvalYeri_data();
    void tuvalYeri();
    void yeniBelgeYerlesimi();
    void buyukSayfaKaydirilabilir();
    void alanBuyuyunceOrtalanir();
    void aktifSayfaYoksaBos();
    void isaretler_data();
    void isaretler();
    void cerceveleriSilVeCiz();
    void sahaDegistiEskiIsaretiKaldirir();
    void secimKomsulariSilmez_data();
    void secimKomsulariSilmez();
    void koordinatMetni_data();
    void koordinatMetni();
    void infoOlustur_data();
    void infoOlustur();
    void menuIsaretleri();
    void sayfaCizHatasiBildirilir();
    void imlecEtiketi();
    void arkaPlanTuvalde();
};

void TstCanvas::tuvalYeri_data() {
    QTest::addColumn<int>("genislik");
    QTest::addColumn<int>("yukseklik");
    QTest::addColumn<float>("zoom");
    QTest::addColumn<int>("anaG");
    QTest::addColumn<int>("anaY");
    QTest::addColumn<QList<int>>("beklenen"); // left, top, W, H in twips
    QTest::newRow("A4 sığar") << 794 << 1123 << 1.0f << 20000 << 20000
                              << QList<int>{4045, 1577, 11910, 16845};
    QTest::newRow("tek fark kesilir")
        << 794 << 1123 << 1.0f << 11911 << 16846 << QList<int>{0, 0, 11910, 16845};
    QTest::newRow("yükseklik sığmaz")
        << 794 << 1123 << 1.0f << 20000 << 9000 << QList<int>{4045, 100, 11910, 16845};
    QTest::newRow("genişlik sığmaz")
        << 1123 << 794 << 1.0f << 9000 << 20000 << QList<int>{100, 4045, 16845, 11910};
    QTest::newRow("eşit genişlik sığmaz")
        << 794 << 794 << 1.0f << 11910 << 11911 << QList<int>{100, 0, 11910, 11910};
    QTest::newRow("%75 yarım çifte")
        << 794 << 1123 << 0.75f << 9000 << 30000 << QList<int>{34, 8683, 8932, 12634};
    QTest::newRow("%150 yatay") << 1123 << 794 << 1.5f << 30000 << 30000
                                << QList<int>{2366, 6067, 25268, 17865};
}

void TstCanvas::tuvalYeri() {
    QFETCH(int, genislik);
    QFETCH(int, yukseklik);
    QFETCH(float, zoom);
    QFETCH(int, anaG);
    QFETCH(int, anaY);
    QFETCH(QList<int>, beklenen);
    const Birimler::TuvalYeri y =
        Birimler::tuvalYeri(genislik, yukseklik, zoom, anaG, anaY, 15, 15);
    QCOMPARE((QList<int>{y.sol, y.ust, y.genislik, y.yukseklik}), beklenen);
}

void TstCanvas::yeniBelgeYerlesimi() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    frmEdit& t = f.Tuval();
    QVERIFY(t.isVisible());
    const QSize istemci = f.istemciBoyutu();
    const Birimler::TuvalYeri y =
        Birimler::tuvalYeri(794, 1123, 1.0f, istemci.width() * 15, istemci.height() * 15, 15, 15);
    QCOMPARE(t.geometry(), QRect(qRound(y.sol / 15.0), qRound(y.ust / 15.0), 794, 1123));
    QCOMPARE(t.pic->goruntu().size(), QSize(794, 1123));
    QCOMPARE(piksel(t, 400, 500), kBeyaz);
}

void TstCanvas::buyukSayfaKaydirilabilir() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    QTest::qWait(0);
    // The 1123-pixel page is taller than the area: the area scrolls to its bottom edge.
    QVERIFY(f.istemciBoyutu().height() < 1123);
    QScrollBar* dikey = f.alan->verticalScrollBar();
    dikey->setValue(dikey->maximum());
    const QRect gorunen(QPoint(0, dikey->value()), f.alan->viewport()->size());
    QVERIFY(gorunen.contains(QPoint(gorunen.left() + 1, f.Tuval().geometry().bottom())));
}

void TstCanvas::alanBuyuyunceOrtalanir() {
    // The page is placed again whenever the area changes size, as when the window manager
    // maximises the window after a template was opened.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Genel().AktifRapor->AktifSayfa()->setYukseklik(300);
    f.Tuval().SayfaCiz(true, false);
    for (const QSize& boyut : {QSize(900, 700), QSize(1500, 1000), QSize(1000, 800)}) {
        f.showNormal();
        f.resize(boyut);
        QTest::qWait(20);
        const QSize alan = f.istemciBoyutu();
        const QRect yer = f.Tuval().geometry();
        QVERIFY2(qAbs((alan.width() - yer.width()) / 2 - yer.left()) <= 1,
                 qPrintable(QStringLiteral("%1 in %2").arg(yer.left()).arg(alan.width())));
        QVERIFY(qAbs((alan.height() - yer.height()) / 2 - yer.top()) <= 1);
    }
}

void TstCanvas::aktifSayfaYoksaBos() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    o.sahaEkle(2, 10, 10, 100, 100, QStringLiteral("D"));
    Genel().AktifRapor->setAktifSayfa(nullptr);
    f.Tuval().SayfaCiz(false, false);
    QVERIFY(f.Tuval().isVisible());
    QCOMPARE(piksel(f.Tuval(), 10, 50), kBeyaz);
}

void TstCanvas::isaretler_data() {
    QTest::addColumn<int>("tip");
    QTest::addColumn<bool>("cerceve");
    QTest::addColumn<QColor>("ic");     // inside the field, away from its content
    QTest::addColumn<QColor>("kenar");  // on the left edge (x = X1; for pictures just outside)
    QTest::addColumn<QColor>("disari"); // one pixel right of X2
    QTest::newRow("metin") << 4 << false << kCamgobegi << kCamgobegi << kBeyaz;
    QTest::newRow("metin çerçeveli") << 4 << true << kCamgobegi << kMavi << kBeyaz;
    QTest::newRow("resim") << 1 << false << kBeyaz << kBeyaz << kBeyaz;
    QTest::newRow("resim çerçeveli") << 1 << true << kBeyaz << kKirmizi << kKirmizi;
    QTest::newRow("dikdörtgen") << 2 << false << kCamgobegi << QColor(Qt::black) << kBeyaz;
    QTest::newRow("çizgi") << 3 << true << kCamgobegi << kCamgobegi << kBeyaz;
}

void TstCanvas::isaretler() {
    QFETCH(int, tip);
    QFETCH(bool, cerceve);
    QFETCH(QColor, ic);
    QFETCH(QColor, kenar);
    QFETCH(QColor, disari);
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    f.chkBorder->setChecked(cerceve);
    // A line from the bottom-left to the top-right corner of its box.
    Saha& s = tip == 3 ? o.sahaEkle(3, 100, 200, 300, 100, QStringLiteral("S"))
                       : o.sahaEkle(tip, 100, 100, 300, 200, QStringLiteral("S"));
    if (tip == 1)
        s.setResimAdi(o.yol(QStringLiteral("yok.png")));
    Genel().AktifRapor->setAktifSaha(&s);
    f.Tuval().SayfaCiz(false, false);
    frmEdit& t = f.Tuval();
    // Inside: a point the field's own painting leaves alone.
    QCOMPARE(piksel(t, tip == 1 ? 120 : 150, tip == 1 ? 105 : 180), ic);
    // A picture's frame is two pixels wide around its edge; the picture covers X1 itself.
    QCOMPARE(piksel(t, tip == 1 ? 99 : 100, tip == 3 ? 110 : 150), kenar);
    QCOMPARE(piksel(t, 301, 150), disari);
}

void TstCanvas::cerceveleriSilVeCiz() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    o.sahaEkle(4, 50, 50, 150, 80, QStringLiteral("A"));
    o.sahaEkle(4, 50, 100, 150, 130, QStringLiteral("B"));
    o.sahaEkle(2, 200, 50, 300, 80, QStringLiteral("D"));
    frmEdit& t = f.Tuval();
    t.SayfaCiz(false, false);
    QCOMPARE(piksel(t, 50, 60), kBeyaz);
    t.SahalarinEtrafinaCerceveCiz(false);
    QCOMPARE(piksel(t, 50, 60), kMavi);
    QCOMPARE(piksel(t, 150, 115), kMavi);
    QCOMPARE(piksel(t, 200, 60), QColor(Qt::black)); // rectangles get no frame
    t.SahalarinEtrafinaCerceveCiz(true);
    QCOMPARE(piksel(t, 50, 60), kBeyaz);
    QCOMPARE(piksel(t, 150, 115), kBeyaz);
}

void TstCanvas::sahaDegistiEskiIsaretiKaldirir() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Saha& a = o.sahaEkle(2, 50, 50, 150, 80, QStringLiteral("A"));
    Saha& b = o.sahaEkle(2, 50, 100, 150, 130, QStringLiteral("B"));
    Genel().AktifRapor->setAktifSaha(&a);
    frmEdit& t = f.Tuval();
    t.SayfaCiz(false, false);
    QCOMPARE(piksel(t, 100, 65), kCamgobegi);
    t.SahaDegisti(&b);
    QCOMPARE(Genel().AktifRapor->AktifSaha(), &b);
    QCOMPARE(piksel(t, 100, 65), kBeyaz);           // old mark removed
    QCOMPARE(piksel(t, 50, 65), QColor(Qt::black)); // old field painted again
    QCOMPARE(piksel(t, 100, 115), kCamgobegi);      // the new mark at once
    QVERIFY(f.lblInfo->text().startsWith(QStringLiteral("[B]")));
    QVERIFY(f.cboDrawStyle->isEnabled());
    t.SahaDegisti(nullptr);
    QVERIFY(f.lblInfo->text().isEmpty());
    QVERIFY(!f.cmdDelete->isEnabled());
}

void TstCanvas::secimKomsulariSilmez_data() {
    // Which field is active before a click, where the click lands and which field it
    // selects; fields in page order: 0 a large rectangle, 1 a text field inside it, 2 a
    // line across both, 3 a picture beside them. A click picks the first field in page
    // order under it, and one on the active field starts a drag instead.
    QTest::addColumn<int>("once");
    QTest::addColumn<QPoint>("nokta");
    QTest::addColumn<int>("sonra");
    QTest::addColumn<bool>("cerceve");
    QTest::newRow("metinden çevresindeki dikdörtgene") << 1 << QPoint(398, 280) << 0 << false;
    QTest::newRow("dikdörtgenden resme") << 0 << QPoint(450, 140) << 3 << false;
    QTest::newRow("çizgiden resme, çerçeveli") << 2 << QPoint(450, 140) << 3 << true;
    QTest::newRow("resimden dikdörtgene, çerçeveli") << 3 << QPoint(398, 280) << 0 << true;
}

void TstCanvas::secimKomsulariSilmez() {
    QFETCH(int, once);
    QFETCH(QPoint, nokta);
    QFETCH(int, sonra);
    QFETCH(bool, cerceve);
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    f.chkBorder->setChecked(cerceve);
    Saha* sahalar[] = {&o.sahaEkle(2, 40, 40, 400, 300, QStringLiteral("Dortgen1")),
                       &o.sahaEkle(4, 80, 80, 300, 200, QStringLiteral("Metin1")),
                       &o.sahaEkle(3, 20, 250, 420, 60, QStringLiteral("Cizgi1")),
                       &o.sahaEkle(1, 380, 100, 500, 180, QStringLiteral("Resim1"))};
    sahalar[1]->setIcerik(QStringLiteral("Sayın Müdürlüğe, dosyanın kapatılmasını isterim."));
    sahalar[2]->setDrawWidth(3);
    frmEdit& t = f.Tuval();
    t.SahaDegisti(sahalar[once]);
    t.SayfaCiz(false, false);
    // The click as the pointer brings it: hover, press, release. What the canvas shows
    // comes from its own repaint of the old and the new mark alone.
    QMouseEvent hareket(QEvent::MouseMove, nokta, t.pic->mapToGlobal(nokta), Qt::NoButton,
                        Qt::NoButton, {});
    QApplication::sendEvent(t.pic, &hareket);
    QTest::mousePress(t.pic, Qt::LeftButton, {}, nokta);
    QTest::mouseRelease(t.pic, Qt::LeftButton, {}, nokta);
    QCOMPARE(Genel().AktifRapor->AktifSaha(), sahalar[sonra]);
    const QImage secimle = t.pic->goruntu().copy();
    t.SayfaCiz(false, false);
    QCOMPARE(secimle, t.pic->goruntu());
}

void TstCanvas::koordinatMetni_data() {
    QTest::addColumn<int>("birim");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<QString>("metin");
    const QString sifir = QLocale().toString(0.0, 'f', 2);
    QTest::newRow("piksel 12,345") << 2 << 12.0f << 345.0f << "Sol:   12 - Üst: 345";
    QTest::newRow("piksel 5,7") << 2 << 5.0f << 7.0f << "Sol:    5 - Üst:   7";
    QTest::newRow("piksel uzun") << 2 << 123456.0f << -32000.0f << "Sol: 123456 - Üst:-32000";
    // A scaled display gives fractions: the text still shows whole pixels.
    QTest::newRow("piksel kesirli") << 2 << 12.5f << 344.75f << "Sol:   12 - Üst: 345";
    QTest::newRow("cm 0,0") << 1 << 0.0f << 0.0f << "Sol:  " + sifir + " - Üst:  " + sifir;
    QTest::newRow("cm 96 piksel") << 1 << 96.0f << 0.0f
                                  << "Sol:  " + QLocale().toString(2.54, 'f', 2) +
                                         " - Üst:  " + sifir;
    QTest::newRow("başka birim") << 3 << 1.0f << 1.0f << "";
}

void TstCanvas::koordinatMetni() {
    QFETCH(int, birim);
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(QString, metin);
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Genel().Varsayilanlar.Unit = qint16(birim);
    QCOMPARE(f.Tuval().KoordinatMetni(x, y), metin);
}

void TstCanvas::infoOlustur_data() {
    QTest::addColumn<int>("birim");
    QTest::addColumn<QList<int>>("koseler");
    QTest::addColumn<QString>("metin");
    const QLocale l;
    QTest::newRow("piksel Tarih")
        << 2 << QList<int>{100, 40, 299, 59}
        << "[Tarih] 'pixel'\rSol:   100 Üst:    40\rGen:   200 Yük:    20";
    QTest::newRow("dikey çizgi") << 2 << QList<int>{10, 5, 10, 300}
                                 << "[Tarih] 'pixel'\rSol:    10 Üst:     5\rGen:     1 Yük:   296";
    QTest::newRow("cm") << 1 << QList<int>{0, 96, 95, 191}
                        << "[Tarih] 'cm'\rSol:  " + l.toString(0.0, 'f', 2) +
                               " Üst:  " + l.toString(2.54, 'f', 2) +
                               "\rGen:  " + l.toString(2.54, 'f', 2) +
                               " Yük:  " + l.toString(2.54, 'f', 2);
    QTest::newRow("başka birim") << 0 << QList<int>{1, 2, 3, 4} << "[Tarih]";
}

void TstCanvas::infoOlustur() {
    QFETCH(int, birim);
    QFETCH(QList<int>, koseler);
    QFETCH(QString, metin);
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Genel().Varsayilanlar.Unit = qint16(birim);
    QCOMPARE(f.Tuval().InfoOlustur(qint16(koseler[0]), qint16(koseler[1]), qint16(koseler[2]),
                                   qint16(koseler[3]), QStringLiteral("Tarih")),
             metin);
}

void TstCanvas::menuIsaretleri() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Saha& s = o.sahaEkle(4, 50, 50, 150, 80, QStringLiteral("A"));
    s.setAlignment(3);
    s.setFontBold(true);
    s.setFontUnderline(true);
    Genel().AktifRapor->setAktifSaha(&s);
    Genel().AktifRapor->Gecmis().setClean();
    f.ArrangeAllignMenuChecks();
    QVERIFY(f.mnuRight->isChecked() && !f.mnuLeft->isChecked() && !f.mnuCenter->isChecked());
    QVERIFY(f.chkRightAlign->isChecked());
    QVERIFY(f.mnuBold->isChecked() && f.chkBold->isChecked());
    QVERIFY(!f.mnuItalic->isChecked() && !f.chkItalic->isChecked());
    QVERIFY(f.mnuUnderline->isChecked() && f.chkUnderline->isChecked());
    // Selecting the option ran its command with the same alignment: nothing changed.
    QCOMPARE(s.Alignment(), 3);
    QVERIFY(!Genel().Degisti());

    // An alignment outside 1..4 checks no menu item and leaves the options as they were.
    s.setAlignment(9);
    f.ArrangeAllignMenuChecks();
    QVERIFY(!f.mnuRight->isChecked() && !f.mnuLeft->isChecked());
    QVERIFY(f.chkRightAlign->isChecked());
}

void TstCanvas::sayfaCizHatasiBildirilir() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    // At 150 % a page this wide does not fit the canvas's 16-bit twips.
    Genel().AktifRapor->AktifSayfa()->setGenislik(30000);
    Genel().ZoomOrani = 1.5f;
    f.Tuval().SayfaCiz(true, false);
    Genel().ZoomOrani = 1.0f;
    QCOMPARE(
        o.p.texts(QStringLiteral("plain")),
        QStringList{QStringLiteral("Hatanın oluştuğu yer : frmedit.SayfaCiz\rHata : 6 -> Taşma")});
    QVERIFY(!f.Tuval().isVisible()); // hidden until a redraw succeeds
    Genel().AktifRapor->AktifSayfa()->setGenislik(794);
    f.Tuval().SayfaCiz(true, false);
    QVERIFY(f.Tuval().isVisible());
}

void TstCanvas::imlecEtiketi() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Genel().Varsayilanlar.Unit = 2;
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QTest::qWait(0);
    QTest::mouseMove(f.Tuval().pic, QPoint(12, 345));
    QCOMPARE(f.lblCoor->text(), QStringLiteral("Sol:   12 - Üst: 345"));
    QCOMPARE(f.Tuval().SonFareX, qint16(12));
    QCOMPARE(f.Tuval().SonFareY, qint16(345));
}

void TstCanvas::arkaPlanTuvalde() {
    // A scanned form under the page: the canvas shows it, the active field's mark lets it
    // show through, and erasing a place brings it back, as a full redraw draws it.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Rapor& r = *Genel().AktifRapor;
    Saha& s = o.sahaEkle(4, 100, 100, 300, 200, QStringLiteral("A"));
    r.setAktifSaha(&s);
    QImage form(40, 60, QImage::Format_RGB32);
    form.fill(QColor(100, 100, 100));
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    form.save(&b, "PNG");
    ArkaPlan a = ArkaPlan::sayfayaSigdir(r.Resimler().ekle(png), 794, 1123);
    a.acik = 0;
    r.ArkaPlaniDegistir(1, a);
    frmEdit& t = f.Tuval();
    QCOMPARE(piksel(t, 50, 50), QColor(100, 100, 100));
    const QColor isaret = piksel(t, 150, 180);
    QVERIFY2(isaret.red() > 110 && isaret.red() < 170 && isaret.blue() > isaret.red(),
             qPrintable(isaret.name()));
    r.SahayiDegistir(s, QStringLiteral("Taşı"), [](Saha& x) {
        x.setX1(400);
        x.setX2(600);
    });
    QCOMPARE(piksel(t, 150, 180), QColor(100, 100, 100));
    const QImage adimla = t.pic->goruntu().copy();
    t.SayfaCiz(false, false);
    QCOMPARE(adimla, t.pic->goruntu());
    // One step each way.
    r.Gecmis().undo();
    r.Gecmis().undo();
    QCOMPARE(piksel(t, 50, 50), kBeyaz);
    r.Gecmis().redo();
    QCOMPARE(piksel(t, 50, 50), QColor(100, 100, 100));
}

QTEST_MAIN(TstCanvas)
#include "tst_canvas.moc"
