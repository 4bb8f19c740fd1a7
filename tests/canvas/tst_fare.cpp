// Mouse and keyboard work on the canvas, driven by real events on the picture box.

#include "app/Genel.h"
#include "canvas/frmEdit.h"
#include "content/frmContent.h"
#include "content/frmResimSec.h"
#include "content/frmSahaAdiAl.h"
#include "mainwindow/frmMain.h"
#include "tests/support/ModalYardimcisi.h"
#include "tests/support/TestOrtami.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

namespace {

struct Kenarlar {
    int sol, ust, sag, alt;
};

Kenarlar kenarlar(const frmEdit& t) {
    return {t.SolKenar, t.UstKenar, t.SagKenar, t.AltKenar};
}

QList<int> koseler(const Saha& s) {
    return {s.X1(), s.Y1(), s.X2(), s.Y2()};
}

class Tuval {
public:
    explicit Tuval(TestOrtami& o) : o_(o), f(o.baslatVeYeniBelge()), t(f.Tuval()) {}

    Saha& saha(int tip, int x1, int y1, int x2, int y2, const QString& ad = QStringLiteral("S")) {
        return o_.sahaEkle(tip, x1, y1, x2, y2, ad);
    }
    void sec(Saha& s) {
        t.SahaDegisti(&s);
        t.SayfaCiz(false, false);
        Genel().AktifRapor->Gecmis().setClean();
    }
    // A pointer motion event, with the buttons held since the last press.
    void git(int x, int y, Qt::KeyboardModifiers tuslar = {}) {
        const QPoint n(x, y);
        QMouseEvent e(QEvent::MouseMove, n, t.pic->mapToGlobal(n), Qt::NoButton, tutulan_, tuslar);
        QApplication::sendEvent(t.pic, &e);
    }
    void bas(int x, int y, Qt::MouseButton d = Qt::LeftButton, Qt::KeyboardModifiers tuslar = {}) {
        tutulan_ |= d;
        QTest::mousePress(t.pic, d, tuslar, QPoint(x, y));
    }
    void birak(int x, int y, Qt::MouseButton d = Qt::LeftButton,
               Qt::KeyboardModifiers tuslar = {}) {
        tutulan_ &= ~Qt::MouseButtons(d);
        QTest::mouseRelease(t.pic, d, tuslar, QPoint(x, y));
    }
    void tikla(int x, int y, Qt::KeyboardModifiers tuslar = {}) {
        git(x, y, tuslar);
        bas(x, y, Qt::LeftButton, tuslar);
        birak(x, y, Qt::LeftButton, tuslar);
    }
    // The grid at a step of `adim` pixels, shown and snapped to.
    void izgara(double adim) {
        t.IzgaraGoster = t.IzgarayaTuttur = true;
        t.IzgaraAdimi = adim;
        t.izgaraDegisti();
    }
    // Hover, press, move through the points, release at the last one.
    void surukle(QPoint basla, std::initializer_list<QPoint> yol) {
        git(basla.x(), basla.y());
        bas(basla.x(), basla.y());
        QPoint son = basla;
        for (const QPoint& n : yol) {
            git(n.x(), n.y());
            son = n;
        }
        birak(son.x(), son.y());
    }
    Qt::CursorShape imlec() const { return t.pic->cursor().shape(); }

    TestOrtami& o_;
    frmMain& f;
    frmEdit& t;

private:
    Qt::MouseButtons tutulan_;
};

// Accepts the proposed name in the field name dialog.
void adOner() {
    modalCevapla([](QWidget* w) {
        auto* d = qobject_cast<frmSahaAdiAl*>(w);
        QVERIFY(d);
        QTest::mouseClick(d->cmdTamam, Qt::LeftButton);
    });
}

} // namespace

class TstFare : public QObject {
    Q_OBJECT
private slots:
    void kutuUzerinde_data();
    void kutuUzerinde();
    void cizgiUzerinde_data();
    void cizgiUzerinde();
    void kilitliyken();
    void tiklaSec();
    void tasiVeBoyutlandir_data();
    void tasiVeBoyutlandir();
    void hareketsizBirakmaYazmaz();
    void cizgiUcuTersineGecebilir();
    void bantTersinir();
    void tasmaBildirilir();
    void yeniSaha_data();
    void yeniSaha();
    void kucukBantReddedilir();
    void yeniSahaDegerleri();
    void resimSahasiResimSorar();
    void bantBilgisi();
    void klavye_data();
    void klavye();
    void ciftTiklama();
    void sagTiklamaMenuleri();
    void cokluSecimVeSurukleme();
    void bantSecimi();
    void izgarayaTuttur_data();
    void izgarayaTuttur();
    void kenaraTutturKilavuzGosterir();
    void izgaraCizilirYazdirilmaz();
};

void TstFare::kutuUzerinde_data() {
    QTest::addColumn<QPoint>("nokta");
    QTest::addColumn<int>("imlec");
    QTest::addColumn<QList<int>>("kenar"); // sol, üst, sağ, alt
    const int dikey = Qt::SizeVerCursor, yatay = Qt::SizeHorCursor, dort = Qt::SizeAllCursor;
    QTest::newRow("alt kenarın 2 altı") << QPoint(200, 202) << dikey << QList<int>{0, 0, 0, 1};
    QTest::newRow("alt kenarın hemen içi") << QPoint(200, 198) << dikey << QList<int>{0, 0, 0, 1};
    QTest::newRow("üst kenar") << QPoint(200, 100) << dikey << QList<int>{0, 1, 0, 0};
    QTest::newRow("sol kenar") << QPoint(97, 150) << yatay << QList<int>{1, 0, 0, 0};
    QTest::newRow("sağ kenar") << QPoint(303, 150) << yatay << QList<int>{0, 0, 1, 0};
    QTest::newRow("içi") << QPoint(200, 150) << dort << QList<int>{1, 1, 0, 0};
    QTest::newRow("köşe") << QPoint(100, 100) << int(Qt::ArrowCursor) << QList<int>{0, 0, 0, 0};
    QTest::newRow("4 uzakta") << QPoint(200, 204) << int(Qt::ArrowCursor) << QList<int>{0, 0, 0, 0};
    QTest::newRow("dışarı") << QPoint(50, 50) << int(Qt::ArrowCursor) << QList<int>{0, 0, 0, 0};
}

void TstFare::kutuUzerinde() {
    QFETCH(QPoint, nokta);
    QFETCH(int, imlec);
    QFETCH(QList<int>, kenar);
    TestOrtami o;
    Tuval c(o);
    c.sec(c.saha(2, 100, 100, 300, 200));
    c.git(nokta.x(), nokta.y());
    QCOMPARE(int(c.imlec()), imlec);
    const Kenarlar k = kenarlar(c.t);
    QCOMPARE((QList<int>{k.sol, k.ust, k.sag, k.alt}), kenar);
}

void TstFare::cizgiUzerinde_data() {
    QTest::addColumn<QPoint>("nokta");
    QTest::addColumn<int>("imlec");
    QTest::addColumn<QList<int>>("kenar");
    QTest::newRow("başlangıç") << QPoint(102, 48) << int(Qt::SizeHorCursor)
                               << QList<int>{1, 1, 0, 0};
    QTest::newRow("bitiş") << QPoint(198, 12) << int(Qt::SizeHorCursor) << QList<int>{0, 0, 1, 1};
    QTest::newRow("gövde") << QPoint(150, 30) << int(Qt::SizeAllCursor) << QList<int>{1, 1, 0, 0};
    QTest::newRow("kutu dışı") << QPoint(150, 55) << int(Qt::ArrowCursor) << QList<int>{0, 0, 0, 0};
}

void TstFare::cizgiUzerinde() {
    QFETCH(QPoint, nokta);
    QFETCH(int, imlec);
    QFETCH(QList<int>, kenar);
    TestOrtami o;
    Tuval c(o);
    c.sec(c.saha(3, 100, 50, 200, 10));
    c.git(nokta.x(), nokta.y());
    QCOMPARE(int(c.imlec()), imlec);
    const Kenarlar k = kenarlar(c.t);
    QCOMPARE((QList<int>{k.sol, k.ust, k.sag, k.alt}), kenar);
}

void TstFare::kilitliyken() {
    TestOrtami o;
    Tuval c(o);
    Saha& s = c.saha(2, 100, 100, 300, 200);
    c.sec(s);
    c.f.chkLocked->setChecked(true);
    c.surukle(QPoint(200, 150), {QPoint(220, 160)});
    QCOMPARE(c.imlec(), Qt::ArrowCursor);
    QCOMPARE(koseler(s), (QList<int>{100, 100, 300, 200}));
}

void TstFare::tiklaSec() {
    TestOrtami o;
    Tuval c(o);
    Saha& a = c.saha(2, 100, 100, 300, 200, QStringLiteral("A"));
    Saha& b = c.saha(2, 150, 150, 350, 250, QStringLiteral("B"));
    Saha& cizgi = c.saha(3, 400, 50, 500, 10, QStringLiteral("C"));
    Rapor& r = *Genel().AktifRapor;
    // A rectangle is hit near its outline: inside it the fields it frames stay clickable.
    c.git(200, 101);
    c.bas(200, 101);
    QCOMPARE(r.AktifSaha(), &a);
    QCOMPARE(QColor(c.t.pic->goruntu().pixel(120, 120)), QColor(192, 255, 255));
    c.birak(200, 101);
    // Inside both frames, away from their outlines: an empty spot, which keeps the selection.
    c.git(200, 200);
    c.bas(200, 200);
    QCOMPARE(r.AktifSaha(), &a);
    c.birak(200, 200);
    c.git(700, 700);
    c.bas(700, 700);
    QCOMPARE(r.AktifSaha(), &a);
    c.birak(700, 700);
    // Where both take the click the topmost (painted last) wins.
    c.sec(a);
    c.git(151, 180);
    c.bas(151, 180);
    QCOMPARE(r.AktifSaha(), &b);
    c.birak(151, 180);
    // The line is hit anywhere in its bounding box widened by 2 pixels.
    for (QPoint n : {QPoint(398, 8), QPoint(501, 51), QPoint(420, 45)}) {
        c.sec(a);
        c.git(n.x(), n.y());
        c.bas(n.x(), n.y());
        QCOMPARE(r.AktifSaha(), &cizgi);
        c.birak(n.x(), n.y());
    }
    QVERIFY(!Genel().Degisti());
}

void TstFare::tasiVeBoyutlandir_data() {
    QTest::addColumn<QPoint>("basla");
    QTest::addColumn<QList<QPoint>>("yol");
    QTest::addColumn<QList<int>>("sonuc");
    QTest::newRow("taşı") << QPoint(200, 150) << QList<QPoint>{{230, 170}}
                          << QList<int>{130, 120, 330, 220};
    QTest::newRow("sola taşı, kenarda durur")
        << QPoint(200, 150) << QList<QPoint>{{150, 150}, {50, 150}}
        << QList<int>{50, 100, 250, 200};
    QTest::newRow("alt kenar") << QPoint(200, 200) << QList<QPoint>{{200, 260}}
                               << QList<int>{100, 100, 300, 260};
    QTest::newRow("sağ kenar sayfa sınırında durur")
        << QPoint(300, 150) << QList<QPoint>{{700, 150}, {800, 150}}
        << QList<int>{100, 100, 700, 200};
    QTest::newRow("sol kenar sağ kenarı geçemez")
        << QPoint(100, 150) << QList<QPoint>{{250, 150}, {300, 150}, {320, 150}}
        << QList<int>{250, 100, 300, 200};
    QTest::newRow("üst kenar sıfırın altına inemez")
        << QPoint(200, 100) << QList<QPoint>{{200, 10}, {200, -5}} << QList<int>{100, 10, 300, 200};
}

void TstFare::tasiVeBoyutlandir() {
    QFETCH(QPoint, basla);
    QFETCH(QList<QPoint>, yol);
    QFETCH(QList<int>, sonuc);
    TestOrtami o;
    Tuval c(o);
    Saha& s = c.saha(2, 100, 100, 300, 200);
    c.sec(s);
    c.git(basla.x(), basla.y());
    c.bas(basla.x(), basla.y());
    for (const QPoint& n : yol)
        c.git(n.x(), n.y());
    // The field changes only on release.
    QCOMPARE(koseler(s), (QList<int>{100, 100, 300, 200}));
    c.birak(yol.last().x(), yol.last().y());
    QCOMPARE(koseler(s), sonuc);
    QVERIFY(Genel().Degisti());
    QCOMPARE(c.imlec(), Qt::ArrowCursor);
    QVERIFY(!c.t.Suruklaniyor);
    // The whole drag is one step: undo puts the field back and the page shows it.
    const QImage surukledikten = c.t.pic->goruntu().copy();
    QVERIFY(c.f.mnuGeriAl->isEnabled());
    QVERIFY(c.f.mnuGeriAl->text().startsWith(QStringLiteral("&Geri Al: Saha ")));
    c.f.mnuGeriAl->trigger();
    QCOMPARE(koseler(s), (QList<int>{100, 100, 300, 200}));
    QVERIFY(!Genel().Degisti());
    const QImage geriAlinca = c.t.pic->goruntu().copy();
    c.t.SayfaCiz(false, false);
    QCOMPARE(geriAlinca, c.t.pic->goruntu()); // exactly what a full redraw shows
    c.f.mnuYinele->trigger();
    QCOMPARE(koseler(s), sonuc);
    QCOMPARE(c.t.pic->goruntu(), surukledikten);
}

void TstFare::hareketsizBirakmaYazmaz() {
    TestOrtami o;
    Tuval c(o);
    Saha& s = c.saha(2, 100, 100, 300, 200);
    c.sec(s);
    c.surukle(QPoint(200, 150), {});
    QCOMPARE(koseler(s), (QList<int>{100, 100, 300, 200}));
    QVERIFY(!Genel().Degisti());
}

void TstFare::cizgiUcuTersineGecebilir() {
    // The left end dragged past the right one: the ends change places, so that the line
    // still has X1 <= X2 and can be picked with the mouse again.
    TestOrtami o;
    Tuval c(o);
    Saha& s = c.saha(3, 100, 50, 200, 10);
    Saha& baska = c.saha(2, 500, 500, 600, 600, QStringLiteral("B"));
    c.sec(s);
    c.surukle(QPoint(101, 49), {QPoint(250, 80)});
    QCOMPARE(koseler(s), (QList<int>{200, 10, 250, 80}));
    c.sec(baska);
    c.git(225, 45);
    c.bas(225, 45);
    QCOMPARE(Genel().AktifRapor->AktifSaha(), &s);
    c.birak(225, 45);
}

void TstFare::bantTersinir() {
    TestOrtami o;
    Tuval c(o);
    c.sec(c.saha(4, 100, 100, 300, 200));
    const QImage once = c.t.pic->goruntu();
    for (const QColor& renk : {QColor(0, 0, 0), QColor(0, 0, 255), QColor(255, 0, 0)}) {
        c.t.tersinirCiz(renk, false, 50, 60, 250, 150);
        QCOMPARE(QColor(c.t.pic->goruntu().pixel(60, 60)), renk); // shows its colour on white
        c.t.tersinirCiz(renk, false, 50, 60, 250, 150);
        QCOMPARE(c.t.pic->goruntu(), once);
        c.t.tersinirCiz(renk, true, 10, 10, 400, 300);
        c.t.tersinirCiz(renk, true, 10, 10, 400, 300);
        QCOMPARE(c.t.pic->goruntu(), once);
    }
}

void TstFare::tasmaBildirilir() {
    TestOrtami o;
    Tuval c(o);
    Saha& s = c.saha(2, 400, 100, 32767, 200);
    c.sec(s);
    c.git(500, 150);
    c.bas(500, 150);
    c.git(501, 150);
    QCOMPARE(o.p.texts(QStringLiteral("plain")),
             QStringList{QStringLiteral(
                 "Hatanın oluştuğu yer : frmEdit.pic_MouseMove\rHata : 6 -> Taşma")});
    c.birak(501, 150);
    QCOMPARE(s.X2(), qint16(32767));
}

void TstFare::yeniSaha_data() {
    QTest::addColumn<int>("tip");
    QTest::addColumn<QPoint>("basla");
    QTest::addColumn<QList<QPoint>>("yol");
    QTest::addColumn<QList<int>>("sonuc");
    QTest::newRow("metin ters") << 4 << QPoint(300, 200) << QList<QPoint>{{100, 50}}
                                << QList<int>{100, 50, 300, 200};
    QTest::newRow("çizgi ters") << 3 << QPoint(300, 200) << QList<QPoint>{{100, 50}}
                                << QList<int>{100, 50, 300, 200};
    QTest::newRow("çizgi yukarı") << 3 << QPoint(100, 200) << QList<QPoint>{{300, 50}}
                                  << QList<int>{100, 200, 300, 50};
    QTest::newRow("7x7") << 2 << QPoint(100, 100) << QList<QPoint>{{107, 107}}
                         << QList<int>{100, 100, 107, 107};
    QTest::newRow("sıfır uzunlukta çizgi")
        << 3 << QPoint(120, 130) << QList<QPoint>{} << QList<int>{120, 130, 120, 130};
    QTest::newRow("sayfa dışına çıkınca")
        << 2 << QPoint(700, 100) << QList<QPoint>{{780, 150}, {900, 170}}
        << QList<int>{700, 100, 780, 150};
}

void TstFare::yeniSaha() {
    QFETCH(int, tip);
    QFETCH(QPoint, basla);
    QFETCH(QList<QPoint>, yol);
    QFETCH(QList<int>, sonuc);
    TestOrtami o;
    Tuval c(o);
    QTest::mouseClick(c.f.chkSahalar[tip], Qt::LeftButton);
    QVERIFY(c.f.chkSahalar[tip]->isChecked());
    adOner();
    c.bas(basla.x(), basla.y());
    QPoint son = basla;
    for (const QPoint& n : yol) {
        c.git(n.x(), n.y());
        son = n;
    }
    c.birak(son.x(), son.y());
    Sahalar& sahalar = Genel().AktifRapor->AktifSayfa()->Sahalar();
    QCOMPARE(sahalar.Count(), 1);
    const Saha& s = sahalar.Item(1);
    QCOMPARE(s.SahaTipi(), tip);
    QCOMPARE(koseler(s), sonuc);
    QCOMPARE(Genel().AktifRapor->AktifSaha(), &s);
    QVERIFY(!c.f.chkSahalar[tip]->isChecked());
    QVERIFY(Genel().Degisti());
    QVERIFY(!c.t.YeniSahaCiziliyor);
}

void TstFare::kucukBantReddedilir() {
    TestOrtami o;
    Tuval c(o);
    const QImage once = c.t.pic->goruntu();
    QTest::mouseClick(c.f.chkSahalar[2], Qt::LeftButton);
    c.bas(100, 100);
    c.git(106, 140);
    c.birak(106, 140);
    QCOMPARE(Genel().AktifRapor->AktifSayfa()->Sahalar().Count(), 0);
    for (int i = 1; i <= 4; ++i)
        QVERIFY(!c.f.chkSahalar[i]->isChecked());
    QCOMPARE(c.t.pic->goruntu(), once); // the band is gone
    QVERIFY(!Genel().Degisti());
    // A plain click while the text button is down also leaves creation mode.
    QTest::mouseClick(c.f.chkSahalar[4], Qt::LeftButton);
    c.bas(100, 100);
    c.birak(100, 100);
    QVERIFY(!c.f.chkSahalar[4]->isChecked());
    QVERIFY(o.p.calls.isEmpty());
}

void TstFare::yeniSahaDegerleri() {
    TestOrtami o;
    Tuval c(o);
    VarsayilanDegerler& v = Genel().Varsayilanlar;
    v.FontName = QStringLiteral("Verdana");
    v.FontSize = 14;
    v.FontBold = true;
    v.FontUnderline = true;
    v.Renk = 0x123456;
    v.DrawWidth = 3;
    v.Alignment = 4;
    v.DrawStyle = 2;
    for (int tip : {4, 2}) {
        QTest::mouseClick(c.f.chkSahalar[tip], Qt::LeftButton);
        adOner();
        c.bas(100, 100 + tip * 100);
        c.git(200, 150 + tip * 100);
        c.birak(200, 150 + tip * 100);
    }
    const Sahalar& s = Genel().AktifRapor->AktifSayfa()->Sahalar();
    const Saha& m = s.Item(1);
    QCOMPARE(m.SahaAdi(), QStringLiteral("Metin1"));
    QCOMPARE(m.FontName(), QStringLiteral("Verdana"));
    QCOMPARE(m.FontSize(), qint16(14));
    QVERIFY(m.FontBold() && m.FontUnderline() && !m.FontItalic());
    QCOMPARE(m.Renk(), 0x123456);
    QCOMPARE(m.DrawWidth(), qint16(3));
    QCOMPARE(m.Alignment(), 4);
    const Saha& d = s.Item(2);
    QCOMPARE(d.SahaAdi(), QStringLiteral("Dortgen1"));
    QCOMPARE(d.Renk(), 0);
    QCOMPARE(d.DrawWidth(), qint16(1));
    QCOMPARE(d.FontSize(), qint16(0)); // solid, whatever the default style
    QCOMPARE(d.Alignment(), 1);
    QVERIFY(d.FontName().isEmpty());
}

void TstFare::resimSahasiResimSorar() {
    TestOrtami o;
    Tuval c(o);
    QTest::mouseClick(c.f.chkSahalar[1], Qt::LeftButton);
    modalCevapla([](QWidget* w) {
        QTest::mouseClick(qobject_cast<frmSahaAdiAl*>(w)->cmdTamam, Qt::LeftButton);
        // The picture dialog follows the name dialog.
        modalCevapla([](QWidget* w2) {
            auto* d = qobject_cast<frmResimSec*>(w2);
            QVERIFY(d);
            QVERIFY(d->txtFilename->text().isEmpty());
            d->txtFilename->setText(QStringLiteral("/resimler/antet.png"));
            QTest::mouseClick(d->cmdTamam, Qt::LeftButton);
        });
    });
    c.bas(100, 100);
    c.git(200, 180);
    c.birak(200, 180);
    const Saha& s = Genel().AktifRapor->AktifSayfa()->Sahalar().Item(1);
    QCOMPARE(s.SahaAdi(), QStringLiteral("Resim1"));
    QCOMPARE(s.ResimAdi(), QStringLiteral("/resimler/antet.png"));
}

void TstFare::bantBilgisi() {
    TestOrtami o;
    Tuval c(o);
    Genel().Varsayilanlar.Unit = 2;
    c.sec(c.saha(2, 500, 500, 600, 600, QStringLiteral("Onceki")));
    QTest::mouseClick(c.f.chkSahalar[4], Qt::LeftButton);
    c.git(300, 200); // over nothing: the arrow
    c.bas(300, 200);
    c.git(100, 50);
    QCOMPARE(c.f.lblInfo->text(),
             QStringLiteral("[Onceki] 'pixel'\nSol:   100 Üst:    50\nGen:   201 Yük:   151"));
    // The band is blue while the text button is down.
    QCOMPARE(QColor(c.t.pic->goruntu().pixel(200, 50)), QColor(0, 0, 255));
    adOner();
    c.birak(100, 50);
}

void TstFare::klavye_data() {
    QTest::addColumn<int>("tus");
    QTest::addColumn<int>("degistirici");
    QTest::addColumn<int>("tekrar");
    QTest::addColumn<QList<int>>("sonuc");
    const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    // Field at (2, 5)-(9, 20) on a 794 x 1123 page.
    QTest::newRow("ctrl sağ") << int(Qt::Key_Right) << ctrl << 1 << QList<int>{3, 5, 10, 20};
    QTest::newRow("ctrl sol sıfırda durur")
        << int(Qt::Key_Left) << ctrl << 5 << QList<int>{0, 5, 7, 20};
    QTest::newRow("ctrl yukarı") << int(Qt::Key_Up) << ctrl << 7 << QList<int>{2, 0, 9, 15};
    QTest::newRow("shift sol 6'da durur")
        << int(Qt::Key_Left) << shift << 3 << QList<int>{2, 5, 8, 20};
    QTest::newRow("shift aşağı") << int(Qt::Key_Down) << shift << 2 << QList<int>{2, 5, 9, 22};
    QTest::newRow("ctrl+shift") << int(Qt::Key_Right) << (ctrl | shift) << 1
                                << QList<int>{2, 5, 9, 20};
    QTest::newRow("düz ok") << int(Qt::Key_Right) << 0 << 1 << QList<int>{2, 5, 9, 20};
}

void TstFare::klavye() {
    QFETCH(int, tus);
    QFETCH(int, degistirici);
    QFETCH(int, tekrar);
    QFETCH(QList<int>, sonuc);
    TestOrtami o;
    Tuval c(o);
    Saha& s = c.saha(2, 2, 5, 9, 20);
    c.sec(s);
    c.f.chkLocked->setChecked(true); // the lock does not apply to the keyboard
    for (int i = 0; i < tekrar; ++i)
        QTest::keyClick(c.t.pic, Qt::Key(tus), Qt::KeyboardModifiers(degistirici));
    QCOMPARE(koseler(s), sonuc);
    const bool degisti = sonuc != (QList<int>{2, 5, 9, 20});
    QCOMPARE(Genel().Degisti(), degisti);
    // A run of presses is one step.
    QCOMPARE(Genel().AktifRapor->Gecmis().count(), degisti ? 1 : 0);
    c.f.mnuGeriAl->trigger();
    QCOMPARE(koseler(s), (QList<int>{2, 5, 9, 20}));
}

void TstFare::ciftTiklama() {
    TestOrtami o;
    Tuval c(o);
    Saha& m = c.saha(4, 100, 100, 300, 200, QStringLiteral("M"));
    c.saha(2, 400, 100, 500, 200, QStringLiteral("D"));
    bool acildi = false;
    modalCevapla([&acildi](QWidget* w) {
        acildi = qobject_cast<frmContent*>(w) != nullptr;
        QTest::mouseClick(qobject_cast<frmContent*>(w)->cmdIptal, Qt::LeftButton);
    });
    // A double click: the first click selects the field, the second opens its content.
    c.git(150, 150);
    c.bas(150, 150);
    c.birak(150, 150);
    QTest::mouseDClick(c.t.pic, Qt::LeftButton, {}, QPoint(150, 150));
    QVERIFY(acildi);
    QCOMPARE(Genel().AktifRapor->AktifSaha(), &m);
    // A rectangle opens nothing.
    c.git(450, 150);
    c.bas(450, 150);
    c.birak(450, 150);
    QTest::mouseDClick(c.t.pic, Qt::LeftButton, {}, QPoint(450, 150));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TstFare::sagTiklamaMenuleri() {
    TestOrtami o;
    Tuval c(o);
    Saha& m = c.saha(4, 100, 100, 300, 200, QStringLiteral("M"));
    Saha& r = c.saha(1, 400, 100, 500, 200, QStringLiteral("R"));
    m.setAlignment(2);
    m.setFontItalic(true);
    c.sec(m);
    QString acilan;
    bool ortada = false, yatik = false;
    modalCevapla([&](QWidget* w) {
        acilan = w->objectName();
        ortada = c.f.mnuCenter->isChecked();
        yatik = c.f.mnuItalic->isChecked();
        w->close();
    });
    c.bas(150, 150, Qt::RightButton);
    QCOMPARE(acilan, QStringLiteral("mnuPopUp"));
    QVERIFY(ortada && yatik);
    QCOMPARE(Genel().AktifRapor->AktifSaha(), &m);

    // Right-clicking another, inactive field opens nothing and keeps the active field.
    acilan.clear();
    c.bas(450, 150, Qt::RightButton);
    QCOMPARE(Genel().AktifRapor->AktifSaha(), &m);
    c.sec(r);
    modalCevapla([&](QWidget* w) {
        acilan = w->objectName();
        w->close();
    });
    c.bas(450, 150, Qt::RightButton);
    QCOMPARE(acilan, QStringLiteral("mnuPopUp2"));
    // An empty spot: the canvas's edit menu, which the fields' menus hold as a submenu.
    acilan.clear();
    modalCevapla([&](QWidget* w) {
        acilan = w->objectName();
        w->close();
    });
    c.bas(700, 700, Qt::RightButton);
    QCOMPARE(acilan, QStringLiteral("mnuTuval"));
    QVERIFY(c.f.mnuPopUp->actions().contains(c.f.mnuTuval->menuAction()));
}

void TstFare::cokluSecimVeSurukleme() {
    TestOrtami o;
    Tuval c(o);
    Saha& a = c.saha(4, 100, 100, 200, 150, QStringLiteral("A"));
    Saha& b = c.saha(4, 300, 100, 400, 150, QStringLiteral("B"));
    Rapor& r = *Genel().AktifRapor;
    c.tikla(150, 120);
    c.tikla(350, 120, Qt::ShiftModifier);
    QCOMPARE(r.Secim(), (QList<Saha*>{&a, &b}));
    // Both are marked; the reference (first) differently from the other.
    const QColor isaretA(c.t.pic->goruntu().pixel(105, 105));
    const QColor isaretB(c.t.pic->goruntu().pixel(305, 105));
    QCOMPARE(isaretA, QColor(192, 255, 255));
    QVERIFY(isaretB != isaretA && isaretB != QColor(Qt::white));
    // Shift+click takes one out again, and back in.
    c.tikla(150, 120, Qt::ShiftModifier);
    QCOMPARE(r.Secim(), (QList<Saha*>{&b}));
    c.tikla(150, 120, Qt::ShiftModifier);
    QCOMPARE(r.Secim(), (QList<Saha*>{&b, &a}));
    // A drag from either moves both, as one step; the mark of the old place is gone.
    r.Gecmis().clear();
    c.surukle({150, 120}, {{170, 130}, {180, 140}});
    QCOMPARE(koseler(a), (QList<int>{130, 120, 230, 170}));
    QCOMPARE(koseler(b), (QList<int>{330, 120, 430, 170}));
    QCOMPARE(r.Gecmis().count(), 1);
    QCOMPARE(r.Secim().size(), 2);
    const QImage sonra = c.t.pic->goruntu().copy();
    c.t.SayfaCiz(false, false);
    QCOMPARE(sonra, c.t.pic->goruntu());
    r.Gecmis().undo();
    QCOMPARE(koseler(a), (QList<int>{100, 100, 200, 150}));
    // A click on one of them without moving selects only that one.
    c.tikla(350, 120);
    QCOMPARE(r.Secim(), (QList<Saha*>{&b}));
}

void TstFare::bantSecimi() {
    TestOrtami o;
    Tuval c(o);
    Saha& a = c.saha(4, 100, 100, 200, 150, QStringLiteral("A"));
    Saha& b = c.saha(2, 120, 200, 250, 300, QStringLiteral("B"));
    Saha& d = c.saha(4, 400, 100, 500, 150, QStringLiteral("D"));
    Rapor& r = *Genel().AktifRapor;
    c.sec(d);
    const QImage once = c.t.pic->goruntu().copy();
    // A click on an empty spot without moving leaves the selection as it is.
    c.tikla(50, 50);
    QCOMPARE(r.Secim(), (QList<Saha*>{&d}));
    QCOMPARE(c.t.pic->goruntu(), once);
    // The band selects the fields it encloses, and leaves no trace.
    c.surukle({80, 80}, {{200, 200}, {300, 320}});
    QCOMPARE(r.Secim().size(), 2);
    QVERIFY(r.seciliMi(&a) && r.seciliMi(&b) && !r.seciliMi(&d));
    const QImage bantla = c.t.pic->goruntu().copy();
    c.t.SayfaCiz(false, false);
    QCOMPARE(bantla, c.t.pic->goruntu());
    // With Shift it adds to the selection.
    c.git(380, 80, Qt::ShiftModifier);
    c.bas(380, 80, Qt::LeftButton, Qt::ShiftModifier);
    c.git(520, 170, Qt::ShiftModifier);
    c.birak(520, 170, Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(r.Secim().size(), 3);
    QVERIFY(!Genel().Degisti());
}

void TstFare::izgarayaTuttur_data() {
    QTest::addColumn<int>("tuslar");
    QTest::addColumn<QList<int>>("sonuc");
    // Dragged by (+23, +17) from (100, 100): snapped onto the 10-pixel grid, or with Ctrl
    // held where the pointer left it.
    QTest::newRow("ızgaraya") << 0 << QList<int>{120, 120, 220, 170};
    QTest::newRow("Ctrl serbest") << int(Qt::ControlModifier) << QList<int>{123, 117, 223, 167};
}

void TstFare::izgarayaTuttur() {
    QFETCH(int, tuslar);
    QFETCH(QList<int>, sonuc);
    TestOrtami o;
    Tuval c(o);
    Saha& a = c.saha(4, 100, 100, 200, 150, QStringLiteral("A"));
    c.sec(a);
    c.izgara(10);
    const Qt::KeyboardModifiers m(tuslar);
    c.git(150, 120);
    c.bas(150, 120, Qt::LeftButton, m);
    c.git(173, 137, m);
    c.birak(173, 137, Qt::LeftButton, m);
    QCOMPARE(koseler(a), sonuc);
}

void TstFare::kenaraTutturKilavuzGosterir() {
    TestOrtami o;
    Tuval c(o);
    Saha& a = c.saha(4, 100, 300, 200, 350, QStringLiteral("A"));
    c.saha(4, 233, 100, 400, 150, QStringLiteral("B"));
    c.sec(a);
    c.izgara(10);
    // A's left edge comes within 3 pixels of B's left edge (233): it lines up there, and a
    // guide shows while it does.
    c.git(150, 320);
    c.bas(150, 320);
    c.git(281, 321);
    const QColor kilavuz(c.t.pic->goruntu().pixel(233, 250));
    QVERIFY2(kilavuz != QColor(Qt::white), qPrintable(kilavuz.name()));
    c.birak(281, 321);
    QCOMPARE(a.X1(), qint16(233));
    QCOMPARE(a.Y1(), qint16(300)); // the top snapped to its grid line
    // The guide is gone with the drag.
    const QImage sonra = c.t.pic->goruntu().copy();
    c.t.SayfaCiz(false, false);
    QCOMPARE(sonra, c.t.pic->goruntu());
}

void TstFare::izgaraCizilirYazdirilmaz() {
    TestOrtami o;
    Tuval c(o);
    Saha& a = c.saha(4, 100, 100, 200, 150, QStringLiteral("A"));
    c.sec(a);
    const QColor bos(c.t.pic->goruntu().pixel(40, 40));
    c.izgara(10);
    QVERIFY(QColor(c.t.pic->goruntu().pixel(40, 40)) != bos); // a dot
    QCOMPARE(QColor(c.t.pic->goruntu().pixel(45, 45)), bos);
    // Taking the frames off repaints the grid under them.
    c.f.chkBorder->setChecked(true);
    c.f.chkBorder->setChecked(false);
    const QImage duzenli = c.t.pic->goruntu().copy();
    c.t.SayfaCiz(false, false);
    QCOMPARE(duzenli, c.t.pic->goruntu());
    // The preview shows what is printed: no grid.
    c.t.setEnabled(false);
    c.t.SayfaCiz(false, false);
    QCOMPARE(QColor(c.t.pic->goruntu().pixel(40, 40)), bos);
}

QTEST_MAIN(TstFare)
#include "tst_fare.moc"
