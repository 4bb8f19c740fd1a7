// The edit menu's commands on the selection: each is one undo step, undone and redone
// exactly (compared through the template file format); the clipboard between templates;
// how the tool bar shows several fields.

#include "app/Genel.h"
#include "canvas/Cetvel.h"
#include "canvas/frmEdit.h"
#include "engine/Hizalama.h"
#include "engine/Pano.h"
#include "engine/Rapor.h"
#include "engine/SablonBicimi.h"
#include "mainwindow/frmMain.h"
#include "tests/support/TestOrtami.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

namespace {

// A page with two text fields (one with a custom parameter's token), a rectangle and a
// line; the document has the parameter.
struct Sayfa4 {
    explicit Sayfa4(TestOrtami& o) : f(o.baslatVeYeniBelge()), r(*Genel().AktifRapor) {
        m1 = &o.sahaEkle(4, 100, 100, 300, 150, QStringLiteral("Metin1"));
        m2 = &o.sahaEkle(4, 120, 200, 260, 240, QStringLiteral("Metin2"));
        d = &o.sahaEkle(2, 50, 300, 400, 500, QStringLiteral("Dortgen1"));
        c = &o.sahaEkle(3, 60, 520, 300, 560, QStringLiteral("Cizgi1"));
        r.Parametreler().Add(5001, QStringLiteral("Vekil Adı"), QStringLiteral("Vekil Adı"),
                             QStringLiteral("Vekil Adı"));
        m1->setIcerik(QStringLiteral("Vekil: {Vekil Adı}"));
        m1->setSablonMetin(QStringLiteral("Vekil: @"));
        m1->SahaParametreleri().Add(1, QStringLiteral("Vekil Adı"), 8, QString());
        r.Gecmis().clear();
    }
    QByteArray bayt() const { return SablonBicimi::yaz(r); }
    Saha* saha(int i) const { return std::array<Saha*, 4>{m1, m2, d, c}[size_t(i)]; }

    frmMain& f;
    Rapor& r;
    Saha *m1, *m2, *d, *c;
};

QAction* hizala(frmMain& f, Hizalama::Tur tur) {
    return f.hizalaKomutlari.at(int(tur));
}

} // namespace

class TstDuzen : public QObject {
    Q_OBJECT
private slots:
    void init() { QGuiApplication::clipboard()->clear(); }
    void komutlar_data();
    void komutlar();
    void baskaSablonaYapistir();
    void hazirSablonYeniParametreAlmaz();
    void yapistirKucukSayfayaSigar();
    void aracCubuguOrtakDegerler();
    void tumunuSecVeSil();
    void acilirMenuHizalamaYapmaz();
    void cetvellerSecimiGosterir();
};

void TstDuzen::komutlar_data() {
    // The selection (field indexes: 0 Metin1, 1 Metin2, 2 Dortgen1, 3 Cizgi1, the first is
    // the reference), the command, and what it must leave (checked by a function).
    QTest::addColumn<QList<int>>("secim");
    QTest::addColumn<QString>("komut");
    QTest::addColumn<int>("sahaSayisi");
    QTest::newRow("sil iki saha") << QList<int>{1, 2} << "sil" << 2;
    QTest::newRow("kes") << QList<int>{0, 3} << "kes" << 2;
    QTest::newRow("kopyala ve yapıştır, adlar ve yer") << QList<int>{0, 1} << "yapistir" << 6;
    QTest::newRow("çoğalt") << QList<int>{2} << "cogalt" << 5;
    QTest::newRow("sola hizala") << QList<int>{1, 0, 2} << "sol" << 4;
    QTest::newRow("sağa hizala") << QList<int>{0, 1} << "sag" << 4;
    QTest::newRow("üste hizala") << QList<int>{0, 1} << "ust" << 4;
    QTest::newRow("yatay ortala tek saha sayfaya") << QList<int>{1} << "yatayOrta" << 4;
    QTest::newRow("aynı genişlik") << QList<int>{2, 0, 1} << "genislik" << 4;
    QTest::newRow("dikey dağıt") << QList<int>{0, 1, 2, 3} << "dikeyDagit" << 4;
    QTest::newRow("öne getir") << QList<int>{0, 2} << "one" << 4;
    QTest::newRow("arkaya gönder") << QList<int>{3, 1} << "arkaya" << 4;
    QTest::newRow("yazı büyüklüğü hepsine") << QList<int>{0, 1, 2} << "boyut" << 4;
    QTest::newRow("klavyeyle taşı") << QList<int>{0, 2} << "klavye" << 4;
    QTest::newRow("klavyeyle boyutlandır") << QList<int>{1, 2} << "klavyeBoyut" << 4;
    QTest::newRow("alta hizala") << QList<int>{2, 3} << "alt" << 4;
    QTest::newRow("dikey ortala") << QList<int>{0, 1} << "dikeyOrta" << 4;
    QTest::newRow("aynı yükseklik") << QList<int>{2, 3} << "yukseklik" << 4;
    QTest::newRow("yatay dağıt") << QList<int>{0, 1, 2} << "yatayDagit" << 4;
    QTest::newRow("kalın hepsine") << QList<int>{0, 1} << "kalin" << 4;
    QTest::newRow("sağa dayalı hepsine") << QList<int>{0, 1, 3} << "sagaDayali" << 4;
    QTest::newRow("renk") << QList<int>{0, 2, 3} << "renk" << 4;
    QTest::newRow("çizim kalınlığı") << QList<int>{1, 2, 3} << "kalinlik" << 4;
    QTest::newRow("kenardaki sahayı çoğalt") << QList<int>{3} << "kenardaCogalt" << 5;
    QTest::newRow("uzayabilir metinlere") << QList<int>{1, 2, 0} << "uzayabilir" << 4;
    QTest::newRow("her sayfada hepsine") << QList<int>{2, 0, 3} << "herSayfada" << 4;
}

void TstDuzen::komutlar() {
    QFETCH(QList<int>, secim);
    QFETCH(QString, komut);
    QFETCH(int, sahaSayisi);
    TestOrtami o;
    Sayfa4 b(o);
    QList<Saha*> secilen;
    for (int i : secim)
        secilen << b.saha(i);
    b.r.setSecim(secilen);
    QCOMPARE(b.r.Secim(), secilen);
    if (komut == "kenardaCogalt") {
        // A line along the page's right and bottom edges: the copy moves up and left, not
        // onto the original.
        const int sag = b.r.AktifSayfa()->Genislik() - 1;
        const int alt = b.r.AktifSayfa()->Yukseklik() - 1;
        b.c->setX1(sag - 100);
        b.c->setX2(sag);
        b.c->setY1(alt);
        b.c->setY2(alt);
    }
    const QByteArray once = b.bayt();
    const QRect ilkKutu = Hizalama::kutusu(*secilen.first());
    frmMain& f = b.f;
    if (komut == "sil")
        f.mnuSil->trigger();
    else if (komut == "kes")
        f.mnuKes->trigger();
    else if (komut == "yapistir") {
        f.mnuKopyala->trigger();
        QVERIFY(f.mnuYapistir->isEnabled());
        f.mnuYapistir->trigger();
    } else if (komut == "cogalt")
        f.mnuCogalt->trigger();
    else if (komut == "sol")
        hizala(f, Hizalama::Tur::Sol)->trigger();
    else if (komut == "sag")
        hizala(f, Hizalama::Tur::Sag)->trigger();
    else if (komut == "ust")
        hizala(f, Hizalama::Tur::Ust)->trigger();
    else if (komut == "yatayOrta")
        hizala(f, Hizalama::Tur::YatayOrta)->trigger();
    else if (komut == "genislik")
        hizala(f, Hizalama::Tur::AyniGenislik)->trigger();
    else if (komut == "dikeyDagit")
        hizala(f, Hizalama::Tur::DikeyDagit)->trigger();
    else if (komut == "one")
        f.mnuOneGetir->trigger();
    else if (komut == "arkaya")
        f.mnuArkayaGonder->trigger();
    else if (komut == "boyut") {
        f.cboFontSize->setCurrentIndex(f.cboFontSize->findText(QStringLiteral("14")));
        f.cboFontSize_Click();
    } else if (komut == "klavye") {
        f.Tuval().pic_KeyDown(Qt::Key_Right, Qt::ControlModifier);
        f.Tuval().pic_KeyDown(Qt::Key_Right, Qt::ControlModifier);
    } else if (komut == "klavyeBoyut") {
        f.Tuval().pic_KeyDown(Qt::Key_Down, Qt::ShiftModifier);
    } else if (komut == "alt")
        hizala(f, Hizalama::Tur::Alt)->trigger();
    else if (komut == "dikeyOrta")
        hizala(f, Hizalama::Tur::DikeyOrta)->trigger();
    else if (komut == "yukseklik")
        hizala(f, Hizalama::Tur::AyniYukseklik)->trigger();
    else if (komut == "yatayDagit")
        hizala(f, Hizalama::Tur::YatayDagit)->trigger();
    else if (komut == "kalin")
        QTest::mouseClick(f.chkBold, Qt::LeftButton);
    else if (komut == "sagaDayali")
        QTest::mouseClick(f.chkRightAlign, Qt::LeftButton);
    else if (komut == "renk") {
        o.p.colorAnswers << 0x0000FF;
        QTest::mouseClick(f.cmdColor, Qt::LeftButton);
    } else if (komut == "kalinlik") {
        f.cboDrawWidth->setCurrentIndex(2);
        f.cboDrawWidth_Click();
    } else if (komut == "kenardaCogalt") {
        f.mnuCogalt->trigger();
    } else if (komut == "uzayabilir") {
        QVERIFY(f.mnuUzayabilir->isEnabled() && !f.mnuUzayabilir->isChecked());
        f.mnuUzayabilir->trigger();
        QVERIFY(f.mnuUzayabilir->isChecked());
    } else if (komut == "herSayfada") {
        f.mnuHerSayfada->trigger();
        QVERIFY(f.mnuHerSayfada->isChecked());
    }
    const Sahalar& sahalar = b.r.AktifSayfa()->Sahalar();
    QCOMPARE(sahalar.Count(), sahaSayisi);
    QCOMPARE(b.r.Gecmis().count(), 1); // one step
    const QByteArray sonra = b.bayt();
    QVERIFY(sonra != once);

    // What each command must have done.
    if (komut == "sil" || komut == "kes")
        QVERIFY(b.r.Secim().isEmpty());
    if (komut == "kes") {
        // The cut fields are on the clipboard, as the template format and as their text.
        const QMimeData* pano = QGuiApplication::clipboard()->mimeData();
        QVERIFY(pano && pano->hasFormat(QString::fromLatin1(Pano::MimeTuru)));
        QCOMPARE(pano->text(), QStringLiteral("Vekil: {Vekil Adı}"));
        const QByteArray kesilen = pano->data(QString::fromLatin1(Pano::MimeTuru));
        QVERIFY(kesilen.contains("\"Metin1\"") && kesilen.contains("\"Cizgi1\""));
        QVERIFY(!kesilen.contains("\"Metin2\"") && !kesilen.contains("\"Dortgen1\""));
    }
    if (komut == "ust")
        for (const Saha* s : b.r.Secim())
            QCOMPARE(Hizalama::kutusu(*s).top(), ilkKutu.top());
    if (komut == "dikeyOrta")
        for (const Saha* s : b.r.Secim())
            QVERIFY(qAbs(Hizalama::kutusu(*s).center().y() - ilkKutu.center().y()) <= 1);
    if (komut == "yatayDagit") {
        // In the order of their left edges before (the rectangle, Metin1, Metin2), the first
        // and the last stay and the gaps between them are equal.
        const QRect ilk = Hizalama::kutusu(*b.d), orta = Hizalama::kutusu(*b.m1),
                    son = Hizalama::kutusu(*b.m2);
        QCOMPARE(ilk.left(), 50);
        QCOMPARE(son.left(), 120);
        const int bosluk1 = orta.left() - ilk.right();
        const int bosluk2 = son.left() - orta.right();
        QVERIFY2(qAbs(bosluk1 - bosluk2) <= 1, qPrintable(QStringLiteral("%1 %2").arg(bosluk1).arg(bosluk2)));
    }
    if (komut == "yapistir") {
        // Names made unique, tokens kept, the copies a grid step away and selected.
        QCOMPARE(sahalar.Item(5).SahaAdi(), QStringLiteral("Metin1_2"));
        QCOMPARE(sahalar.Item(6).SahaAdi(), QStringLiteral("Metin2_2"));
        QCOMPARE(sahalar.Item(5).Icerik(), QStringLiteral("Vekil: {Vekil Adı}"));
        QCOMPARE(sahalar.Item(5).X1(), qint16(100 + qRound(f.Tuval().IzgaraAdimi)));
        QCOMPARE(b.r.Parametreler().Count(), 1); // the document had the parameter
        QCOMPARE(b.r.Secim(), (QList<Saha*>{&sahalar.Item(5), &sahalar.Item(6)}));
    }
    if (komut == "cogalt")
        QCOMPARE(sahalar.Item(5).SahaAdi(), QStringLiteral("Dortgen1_2"));
    if (komut == "sol")
        for (const Saha* s : b.r.Secim())
            QCOMPARE(s->X1(), qint16(ilkKutu.left()));
    if (komut == "sag")
        QCOMPARE(b.m2->X2(), b.m1->X2());
    if (komut == "yatayOrta") {
        const int sayfaG = b.r.AktifSayfa()->Genislik();
        QCOMPARE(b.m2->X1(), qint16((sayfaG - 141) / 2));
    }
    if (komut == "genislik")
        QCOMPARE(b.m1->X2() - b.m1->X1(), b.d->X2() - b.d->X1());
    if (komut == "dikeyDagit") {
        // Equal gaps between the fields, the first and the last staying.
        const int bosluk1 = b.m2->Y1() - b.m1->Y2();
        const int bosluk2 = b.d->Y1() - b.m2->Y2();
        QVERIFY(qAbs(bosluk1 - bosluk2) <= 1);
        QCOMPARE(b.m1->Y1(), qint16(100));
        QCOMPARE(b.c->Y2(), qint16(560));
    }
    if (komut == "one") {
        QCOMPARE(&sahalar.Item(3), b.m1);
        QCOMPARE(&sahalar.Item(4), b.d);
    }
    if (komut == "arkaya") {
        QCOMPARE(&sahalar.Item(1), b.m2);
        QCOMPARE(&sahalar.Item(2), b.c);
    }
    if (komut == "boyut") {
        QCOMPARE(b.m1->FontSize(), qint16(14));
        QCOMPARE(b.m2->FontSize(), qint16(14));
        QCOMPARE(b.d->FontSize(), qint16(0)); // a rectangle's draw style is not a size
    }
    if (komut == "klavye") {
        QCOMPARE(b.m1->X1(), qint16(102));
        QCOMPARE(b.d->X1(), qint16(52));
    }
    if (komut == "klavyeBoyut") {
        QCOMPARE(b.m2->Y2(), qint16(241));
        QCOMPARE(b.d->Y2(), qint16(501));
    }
    if (komut == "alt")
        QCOMPARE(b.c->Y2(), b.d->Y2());
    if (komut == "yukseklik")
        QCOMPARE(b.c->Y2() - b.c->Y1(), b.d->Y2() - b.d->Y1());
    if (komut == "kalin")
        QVERIFY(b.m1->FontBold() && b.m2->FontBold());
    if (komut == "sagaDayali") {
        QCOMPARE(b.m1->Alignment(), 3);
        QCOMPARE(b.m2->Alignment(), 3);
    }
    if (komut == "renk") {
        QCOMPARE(b.m1->Renk(), 0x0000FF);
        QCOMPARE(b.c->Renk(), 0x0000FF);
    }
    if (komut == "kalinlik") {
        QCOMPARE(b.d->DrawWidth(), qint16(3));
        QCOMPARE(b.m2->DrawWidth(), qint16(1)); // a text field's is not a line width
    }
    if (komut == "uzayabilir") {
        // Text fields only; the file is then of the version that knows it.
        QVERIFY(b.m1->Uzayabilir() && b.m2->Uzayabilir() && !b.d->Uzayabilir());
        QCOMPARE(b.r.Gecmis().undoText(), QStringLiteral("Uzayabilir"));
        QVERIFY(sonra.contains("\"surum\": 3"));
    }
    if (komut == "herSayfada")
        QVERIFY(b.d->HerSayfada() && b.m1->HerSayfada() && b.c->HerSayfada() &&
                !b.m2->HerSayfada());
    if (komut == "kenardaCogalt") {
        const Saha& kopya = sahalar.Item(5);
        QVERIFY(kopya.X1() != b.c->X1() || kopya.Y1() != b.c->Y1());
        QVERIFY(kopya.X2() <= b.r.AktifSayfa()->Genislik() - 1);
    }

    b.r.Gecmis().undo();
    QCOMPARE(b.bayt(), once);
    // The selection comes back with the fields.
    if (komut != "yapistir" && komut != "cogalt")
        QCOMPARE(b.r.Secim().size(), secilen.size());
    b.r.Gecmis().redo();
    QCOMPARE(b.bayt(), sonra);
}

void TstDuzen::baskaSablonaYapistir() {
    TestOrtami o;
    Sayfa4 a(o);
    a.r.setSecim({a.m1, a.m2});
    a.f.mnuKopyala->trigger();
    const QMimeData* veri = QGuiApplication::clipboard()->mimeData();
    QVERIFY(veri->hasFormat(QString::fromLatin1(Pano::MimeTuru)));
    QCOMPARE(veri->text(), QStringLiteral("Vekil: {Vekil Adı}\n"));

    // Another template: it lacks the parameter and already has a "Metin1".
    a.f.mnuNew_Click();
    Rapor& b = *Genel().AktifRapor;
    QVERIFY(&b != &a.r || b.Sayfalar().Item(1).Sahalar().Count() == 0);
    Saha& var = o.sahaEkle(4, 500, 500, 600, 540, QStringLiteral("METIN1"));
    Q_UNUSED(var);
    b.Parametreler().Add(5001, QStringLiteral("Başka"), QStringLiteral("Başka"),
                         QStringLiteral("Başka"));
    Genel().OzelSahaID = 5000;
    b.Gecmis().clear();
    const QByteArray once = SablonBicimi::yaz(b);
    a.f.mnuYapistir->trigger();
    const Sahalar& sahalar = b.AktifSayfa()->Sahalar();
    QCOMPARE(sahalar.Count(), 3);
    QCOMPARE(sahalar.Item(2).SahaAdi(), QStringLiteral("Metin1_2"));
    QCOMPARE(sahalar.Item(3).SahaAdi(), QStringLiteral("Metin2"));
    // The copied place, nothing lay there.
    QCOMPARE(sahalar.Item(2).X1(), qint16(100));
    // The custom parameter came with a free custom id.
    QCOMPARE(b.Parametreler().Count(), 2);
    QCOMPARE(b.Parametreler().Item(2).Adi(), QStringLiteral("Vekil Adı"));
    QCOMPARE(b.Parametreler().Item(2).ID(), qint16(5002));
    QCOMPARE(sahalar.Item(2).SahaParametreleriVarsa()->Item(1).Adi(), QStringLiteral("Vekil Adı"));
    QCOMPARE(b.Gecmis().count(), 1);
    const QByteArray sonra = SablonBicimi::yaz(b);
    b.Gecmis().undo();
    QCOMPARE(SablonBicimi::yaz(b), once);
    b.Gecmis().redo();
    QCOMPARE(SablonBicimi::yaz(b), sonra);
    QVERIFY(o.p.calls.isEmpty());

    // A clipboard that is not a template is refused like a damaged file; nothing changes.
    auto* bozuk = new QMimeData;
    bozuk->setData(QString::fromLatin1(Pano::MimeTuru), QByteArray("{\"bicim\": 1"));
    QGuiApplication::clipboard()->setMimeData(bozuk);
    a.f.mnuYapistir->trigger();
    QCOMPARE(sahalar.Count(), 3);
    QCOMPARE(o.p.calls.size(), 1);
}

void TstDuzen::hazirSablonYeniParametreAlmaz() {
    TestOrtami o;
    Sayfa4 a(o);
    a.r.setSecim({a.m1, a.d});
    a.f.mnuKopyala->trigger();
    a.f.mnuNew_Click();
    Rapor& b = *Genel().AktifRapor;
    b.setRaporKodu(12); // a ready-made template: its parameters are fixed
    a.f.mnuYapistir->trigger();
    // The rectangle comes; the text field, which needs a parameter, is named in a notice.
    const Sahalar& sahalar = b.AktifSayfa()->Sahalar();
    QCOMPARE(sahalar.Count(), 1);
    QCOMPARE(sahalar.Item(1).SahaAdi(), QStringLiteral("Dortgen1"));
    QCOMPARE(b.Parametreler().Count(), 0);
    QCOMPARE(o.p.calls.size(), 1);
    QVERIFY(o.p.calls.first().text.contains(QStringLiteral("Metin1")));
}

void TstDuzen::yapistirKucukSayfayaSigar() {
    TestOrtami o;
    Sayfa4 a(o);
    Saha& uzak = o.sahaEkle(2, 600, 900, 780, 1100, QStringLiteral("Uzak"));
    a.r.setSecim({&uzak, a.d});
    a.f.mnuKopyala->trigger();
    // A small page: the group moves in, a field wider than the page is cut to it.
    a.r.SayfayiDegistir(1, SayfaBilgisi{1, 1, 500, 700});
    a.r.setSecim({});
    a.r.AktifSayfa()->Sahalar().Remove(QStringLiteral("Uzak"));
    a.r.AktifSayfa()->Sahalar().Remove(QStringLiteral("Dortgen1"));
    a.f.mnuYapistir->trigger();
    for (const Saha* s : a.r.Secim()) {
        QVERIFY(s->X1() >= 0 && s->X2() <= 499);
        QVERIFY(s->Y1() >= 0 && s->Y2() <= 699);
    }
    QCOMPARE(a.r.Secim().size(), 2);
}

void TstDuzen::aracCubuguOrtakDegerler() {
    TestOrtami o;
    Sayfa4 b(o);
    b.m1->setFontSize(12);
    b.m2->setFontSize(12);
    b.m1->setFontName(QStringLiteral("Verdana"));
    b.m1->setAlignment(3);
    b.m2->setAlignment(3);
    b.m1->setFontBold(true);
    b.r.setSecim({b.m1, b.m2});
    frmMain& f = b.f;
    // Shared: size and alignment; differing: the font (blank) and bold (not set).
    QCOMPARE(f.cboFontSize->currentText(), QStringLiteral("12"));
    QCOMPARE(f.cboFontNames->currentIndex(), -1);
    QVERIFY(f.chkRightAlign->isChecked());
    QVERIFY(!f.chkBold->isChecked());
    QVERIFY(f.lblInfo->text().startsWith(QStringLiteral("[2 saha]")));
    // Showing changed nothing.
    QCOMPARE(b.r.Gecmis().count(), 0);
    QCOMPARE(b.m2->Alignment(), 3);
    // Nothing selected: blank boxes.
    b.r.setSecim({});
    QCOMPARE(f.cboFontNames->currentIndex(), -1);
    QCOMPARE(f.cboFontSize->currentText(), QString());
    QVERIFY(!f.chkLeftAlign->isChecked() && !f.chkRightAlign->isChecked());
    QCOMPARE(b.r.Gecmis().count(), 0);
}

void TstDuzen::acilirMenuHizalamaYapmaz() {
    // The text field's menu shows the active field's alignment when it closes; with others
    // selected (their alignments differing) that must not realign them.
    TestOrtami o;
    Sayfa4 b(o);
    b.m1->setAlignment(2);
    b.m2->setAlignment(3);
    b.r.setSecim({b.m1, b.m2});
    b.f.ArrangeAllignMenuChecks();
    QCOMPARE(b.m2->Alignment(), 3);
    QCOMPARE(b.r.Gecmis().count(), 0);
}

void TstDuzen::tumunuSecVeSil() {
    TestOrtami o;
    Sayfa4 b(o);
    b.r.setAktifSaha(b.d);
    b.f.mnuTumunuSec->trigger();
    QCOMPARE(b.r.Secim().size(), 4);
    QCOMPARE(b.r.Secim().first(), b.d); // the active field stays the reference
    b.f.mnuSil->trigger();
    QCOMPARE(b.r.AktifSayfa()->Sahalar().Count(), 0);
    QVERIFY(!b.f.mnuSil->isEnabled());
    b.r.Gecmis().undo();
    QCOMPARE(b.r.AktifSayfa()->Sahalar().Count(), 4);
    QCOMPARE(b.r.Secim().size(), 4);
}

void TstDuzen::cetvellerSecimiGosterir() {
    TestOrtami o;
    Sayfa4 b(o);
    frmMain& f = b.f;
    f.resize(1200, 900);
    f.Tuval().SayfaCiz(true, false);
    // The selection's extent shows as a band on each ruler, where the page puts it.
    b.r.setSecim({b.m1, b.m2});
    const QPoint sifir = f.Tuval().mapTo(f.alan->viewport(), QPoint(0, 0));
    const QImage yatay = f.cetvelYatay->grab().toImage();
    const QImage dikey = f.cetvelDikey->grab().toImage();
    const QColor bant(192, 216, 255);
    QCOMPARE(QColor(yatay.pixel(sifir.x() + 200, 2)), bant);  // 100..300 across
    QVERIFY(QColor(yatay.pixel(sifir.x() + 320, 2)) != bant); // beyond both fields
    QCOMPARE(QColor(dikey.pixel(2, sifir.y() + 220)), bant);  // 100..240 down
    QVERIFY(QColor(dikey.pixel(2, sifir.y() + 260)) != bant);
    b.r.setSecim({});
    QVERIFY(QColor(f.cetvelYatay->grab().toImage().pixel(sifir.x() + 200, 2)) != bant);
}

QTEST_MAIN(TstDuzen)
#include "tst_duzen.moc"
