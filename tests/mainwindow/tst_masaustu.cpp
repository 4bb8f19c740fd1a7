// What desktop users expect beside the document commands: PDF and the print dialog from the
// Dosya menu, the recent templates, template files dropped on the window, and the
// designer's --help and --version.

#include "app/Genel.h"
#include "engine/Rapor.h"
#include "mainwindow/frmMain.h"
#include "settings/SonKullanilanlar.h"
#include "tests/support/PdfGoruntu.h"
#include "tests/support/TestOrtami.h"
#include "tests/support/TestYaziTipi.h"

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QUndoStack>
#include <QUrl>
#include <QtTest>

namespace {

// A two-page document whose pages say "bir" and "iki".
void ikiSayfa(TestOrtami& o) {
    Rapor& r = *Genel().AktifRapor;
    const QString yazi = testYaziTipi();
    Saha& a = o.sahaEkle(4, 50, 50, 400, 100, QStringLiteral("A"));
    a.setIcerik(QStringLiteral("bir"));
    a.setSablonMetin(QStringLiteral("bir"));
    a.setFontName(yazi);
    Sayfa& s2 = r.Sayfalar().Add(2, 1, 794, 1123, QString());
    s2.Sahalar().Add(4, 0, 50, 50, 400, 100, yazi, 12, false, false, false, 1, 1,
                     QStringLiteral("iki"), QStringLiteral("iki"), 0, QStringLiteral("B"),
                     QString(), true);
}

QString sablonYaz(TestOrtami& o, const QString& ad, const QString& raporAdi) {
    Rapor r;
    r.setRaporAdi(raporAdi);
    r.Sayfalar().Add(1, 1, 794, 1123, QString());
    const QString yol = o.yol(ad);
    r.setDosyaAdi(yol);
    r.Kaydet(false, false);
    return yol;
}

QStringList menuMetinleri(QMenu* menu) {
    emit menu->aboutToShow();
    QStringList metinler;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            metinler << a->text();
    return metinler;
}

QAction* menuOgesi(QMenu* menu, int sira) {
    emit menu->aboutToShow();
    return menu->actions().at(sira);
}

} // namespace

class TstMasaustu : public QObject {
    Q_OBJECT
private slots:
    void pdfOlarakKaydet();
    void yazdirDiyalogu_data();
    void yazdirDiyalogu();
    void sonKullanilanlarListesi();
    void sonKullanilanlarMenusu();
    void birakilanSablon_data();
    void birakilanSablon();
    void birakilanSablonAcilir();
    void komutSatiriSecenekleri_data();
    void komutSatiriSecenekleri();
};

void TstMasaustu::pdfOlarakKaydet() {
    // The template as designed, every page, written where the user says.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    ikiSayfa(o);
    QVERIFY(f.mnuPdf->isEnabled());
    o.p.fileAnswers << o.yol(QStringLiteral("sablon"));
    f.mnuPdf->trigger();
    QCOMPARE(o.p.calls.last().text, QStringLiteral("PDF Olarak Kaydet"));
    QCOMPARE(pdfMetni(o.yol(QStringLiteral("sablon.pdf"))),
             (QStringList{QStringLiteral("bir"), QStringLiteral("iki")}));
    QVERIFY(o.p.unexpected.isEmpty());
}

void TstMasaustu::yazdirDiyalogu_data() {
    // What the user chooses in the print dialog: pages, copies, collation.
    QTest::addColumn<int>("ilk");
    QTest::addColumn<int>("son");
    QTest::addColumn<int>("kopya");
    QTest::addColumn<bool>("harmanla");
    QTest::addColumn<QStringList>("sayfalar");
    QTest::newRow("hepsi") << 0 << 0 << 1 << false << QStringList{"bir", "iki"};
    QTest::newRow("yalnız ikinci") << 2 << 2 << 1 << false << QStringList{"iki"};
    QTest::newRow("iki kopya harmanlı")
        << 1 << 2 << 2 << true << QStringList{"bir", "iki", "bir", "iki"};
    QTest::newRow("iki kopya sayfa sayfa")
        << 1 << 2 << 2 << false << QStringList{"bir", "bir", "iki", "iki"};
    QTest::newRow("aralık belgeyi aşar") << 2 << 9 << 1 << false << QStringList{"iki"};
}

void TstMasaustu::yazdirDiyalogu() {
    QFETCH(int, ilk);
    QFETCH(int, son);
    QFETCH(int, kopya);
    QFETCH(bool, harmanla);
    QFETCH(QStringList, sayfalar);
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    ikiSayfa(o);
    const QString cikti = o.yol(QStringLiteral("baski.pdf"));
    o.p.printAnswers << [&](QPrinter& yazici) {
        yazici.setOutputFormat(QPrinter::PdfFormat);
        yazici.setOutputFileName(cikti);
        if (ilk > 0) {
            yazici.setPrintRange(QPrinter::PageRange);
            yazici.setFromTo(ilk, son);
        }
        yazici.setCopyCount(kopya);
        yazici.setCollateCopies(harmanla);
    };
    f.mnuYazdir->trigger();
    QCOMPARE(o.p.calls.last().kind, QStringLiteral("print"));
    QCOMPARE(o.p.calls.last().text, QStringLiteral("Yazdır"));
    QCOMPARE(o.p.calls.last().form, 2); // the dialog offers pages 1..2
    QCOMPARE(pdfMetni(cikti), sayfalar);

    // Cancelled: nothing is printed.
    QFile::remove(cikti);
    f.mnuYazdir->trigger();
    QVERIFY(!QFile::exists(cikti));
    QCOMPARE(o.p.unexpected, QStringList{QStringLiteral("print: Yazdır")});
}

void TstMasaustu::sonKullanilanlarListesi() {
    // Newest first, each once, at most eight; what cannot be read is left out.
    TestOrtami o;
    for (int i = 1; i <= 10; ++i)
        SonKullanilanlar::ekle({o.yol(QStringLiteral("s%1.vyx").arg(i)), 0, QString()});
    SonKullanilanlar::ekle({QString(), 305, QStringLiteral("Haciz: İhbar")});
    SonKullanilanlar::ekle({o.yol(QStringLiteral("./s9.vyx")), 0, QString()});
    QList<SonKullanilan> l = SonKullanilanlar::oku();
    QCOMPARE(l.size(), SonKullanilanlar::EnFazla);
    QCOMPARE(l[0].dosya, o.yol(QStringLiteral("s9.vyx")));
    QCOMPARE(l[1].kod, 305);
    QCOMPARE(l[1].ad, QStringLiteral("Haciz: İhbar")); // a colon in the name survives
    QCOMPARE(l[2].dosya, o.yol(QStringLiteral("s10.vyx")));
    QCOMPARE(l.last().dosya, o.yol(QStringLiteral("s4.vyx")));

    QVERIFY(!SonKullanilan::kayittan(QStringLiteral("dosya:göreli.vyx")));
    QVERIFY(!SonKullanilan::kayittan(QStringLiteral("vt:x:Ad")));
    QVERIFY(!SonKullanilan::kayittan(QStringLiteral("vt:0:Ad")));
    QVERIFY(!SonKullanilan::kayittan(QStringLiteral("başka")));
    SonKullanilanlar::cikar(l[1]);
    QCOMPARE(SonKullanilanlar::oku().size(), SonKullanilanlar::EnFazla - 1);
    SonKullanilanlar::temizle();
    QVERIFY(SonKullanilanlar::oku().isEmpty());
}

void TstMasaustu::sonKullanilanlarMenusu() {
    // Opened and saved templates, files and database rows, come back from the Dosya menu.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    QCOMPARE(menuMetinleri(f.mnuSonKullanilanlar), QStringList{QStringLiteral("(boş)")});
    const QString a = sablonYaz(o, QStringLiteral("a.vyx"), QStringLiteral("A"));
    const QString b = sablonYaz(o, QStringLiteral("b&c.vyx"), QStringLiteral("B"));
    f.DisaridanAc(a);
    f.DisaridanAc(b);
    QCOMPARE(menuMetinleri(f.mnuSonKullanilanlar),
             (QStringList{QStringLiteral("&1 ") + QString(b).replace('&', "&&"),
                          QStringLiteral("&2 ") + a, QStringLiteral("&Listeyi Temizle")}));

    // Saved to the database: the row is listed by code and name.
    o.p.inputAnswers << QStringLiteral("Haciz");
    f.mnuDBSaveAs_Click();
    const qint32 kod = Genel().AktifRapor->RaporKodu();
    QVERIFY(kod >= 1);
    QCOMPARE(menuMetinleri(f.mnuSonKullanilanlar).first(),
             QStringLiteral("&1 Veritabanı: %1 - %2").arg(kod).arg(Genel().AktifRapor->RaporAdi()));

    // The file again, after the unsaved-work question.
    TestOrtami::degisiklikYap();
    o.p.messageAnswers << MesajSonucu::Hayir;
    menuOgesi(f.mnuSonKullanilanlar, 2)->trigger(); // "&3 a.vyx"
    QCOMPARE(Genel().AktifDosya, a);
    QVERIFY(o.p.texts(QStringLiteral("message")).last().contains(QStringLiteral("kaydetmek")));
    // The database row by its code.
    menuOgesi(f.mnuSonKullanilanlar, 1)->trigger();
    QCOMPARE(Genel().AktifRapor->RaporKodu(), kod);
    QVERIFY(Genel().AktifDosya.isEmpty());

    // A file that went away is said so and leaves the list.
    QVERIFY(QFile::remove(b));
    const int onceki = menuMetinleri(f.mnuSonKullanilanlar).size();
    menuOgesi(f.mnuSonKullanilanlar, 2)->trigger();
    QCOMPARE(o.p.texts(QStringLiteral("message")).last(),
             b + QStringLiteral(" dosyası bulunamadı.\rSon kullanılanlar listesinden çıkarıldı."));
    QCOMPARE(menuMetinleri(f.mnuSonKullanilanlar).size(), onceki - 1);
    QCOMPARE(Genel().AktifRapor->RaporKodu(), kod); // the open document stays
    QVERIFY(o.p.unexpected.isEmpty());
}

void TstMasaustu::birakilanSablon_data() {
    QTest::addColumn<QList<QUrl>>("adresler");
    QTest::addColumn<bool>("kabul");
    QTemporaryDir d;
    const QString yol = QDir(QDir::tempPath()).filePath(QStringLiteral("birakma-testi.vyx"));
    QTest::newRow("bir şablon") << QList<QUrl>{QUrl::fromLocalFile(yol)} << true;
    QTest::newRow("büyük harfli uzantı")
        << QList<QUrl>{QUrl::fromLocalFile(QString(yol).replace(".vyx", ".VYX"))} << true;
    QTest::newRow("iki dosya") << QList<QUrl>{QUrl::fromLocalFile(yol), QUrl::fromLocalFile(yol)}
                               << false;
    QTest::newRow("başka uzantı") << QList<QUrl>{QUrl::fromLocalFile(
                                         QString(yol).replace(".vyx", ".txt"))}
                                  << false;
    QTest::newRow("uzak adres") << QList<QUrl>{QUrl(QStringLiteral("https://ornek.tr/a.vyx"))}
                                << false;
    QTest::newRow("olmayan dosya")
        << QList<QUrl>{QUrl::fromLocalFile(QDir::tempPath() + QStringLiteral("/yok/a.vyx"))}
        << false;
}

void TstMasaustu::birakilanSablon() {
    QFETCH(QList<QUrl>, adresler);
    QFETCH(bool, kabul);
    const QString yol = QDir(QDir::tempPath()).filePath(QStringLiteral("birakma-testi.vyx"));
    for (const QString& y :
         {yol, QString(yol).replace(".vyx", ".VYX"), QString(yol).replace(".vyx", ".txt")}) {
        QFile dosya(y);
        QVERIFY(dosya.open(QIODevice::WriteOnly));
    }
    QMimeData veri;
    veri.setUrls(adresler);
    QCOMPARE(!frmMain::birakilanSablon(&veri).isEmpty(), kabul);
}

void TstMasaustu::birakilanSablonAcilir() {
    // A template dropped on the window opens after the drop, through the unsaved-work
    // question; anything else is refused at the door.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    const QString yol = sablonYaz(o, QStringLiteral("birak.vyx"), QStringLiteral("Bırakılan"));
    QMimeData veri;
    veri.setUrls({QUrl::fromLocalFile(yol)});
    const auto birak = [&] {
        QDragEnterEvent giris(QPoint(50, 50), Qt::CopyAction, &veri, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&f, &giris);
        QVERIFY(giris.isAccepted());
        QDropEvent birakma(QPointF(50, 50), Qt::CopyAction, &veri, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&f, &birakma);
        QVERIFY(birakma.isAccepted());
    };
    TestOrtami::degisiklikYap();
    o.p.messageAnswers << MesajSonucu::Iptal;
    birak();
    QVERIFY(Genel().AktifDosya.isEmpty()); // nothing before the drop has ended
    QTRY_COMPARE(o.p.texts(QStringLiteral("message")).size(), 1);
    QVERIFY(Genel().AktifDosya.isEmpty()); // Cancel keeps the work

    o.p.messageAnswers << MesajSonucu::Hayir;
    birak();
    QTRY_COMPARE(Genel().AktifDosya, yol);
    QCOMPARE(Genel().AktifRapor->RaporAdi(), QStringLiteral("Bırakılan"));

    // A damaged template dropped on it: the notice, and the open one stays with its name.
    const QString bozuk = o.yol(QStringLiteral("bozuk.vyx"));
    {
        QFile f(bozuk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\"bicim\": \"DilekceSablonu\", \"surum\": 1, ");
    }
    veri.setUrls({QUrl::fromLocalFile(bozuk)});
    birak();
    QTRY_COMPARE(o.p.texts(QStringLiteral("message")).last(),
                 QStringLiteral("Bu geçerli bir rapor dosyası değil."));
    QCOMPARE(Genel().AktifDosya, yol);
    QCOMPARE(Genel().AktifRapor->RaporAdi(), QStringLiteral("Bırakılan"));

    QMimeData metin;
    metin.setText(yol);
    QDragEnterEvent baska(QPoint(50, 50), Qt::CopyAction, &metin, Qt::LeftButton, Qt::NoModifier);
    baska.setAccepted(false);
    QApplication::sendEvent(&f, &baska);
    QVERIFY(!baska.isAccepted());
    QVERIFY(o.p.unexpected.isEmpty());
}

void TstMasaustu::komutSatiriSecenekleri_data() {
    QTest::addColumn<QString>("secenek");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("--help") << "--help"
                            << "Kullanım: dilekce [ŞABLON.vyx]";
    QTest::newRow("-h") << "-h"
                        << "Kullanım: dilekce [ŞABLON.vyx]";
    QTest::newRow("--version") << "--version"
                               << "dilekce " DILEKCE_SURUM;
    QTest::newRow("-v") << "-v"
                        << "dilekce " DILEKCE_SURUM;
}

void TstMasaustu::komutSatiriSecenekleri() {
    // Answered on the terminal without a window: no display is needed at all.
    QFETCH(QString, secenek);
    QFETCH(QString, beklenen);
    QProcess p;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.remove(QStringLiteral("DISPLAY"));
    ortam.remove(QStringLiteral("WAYLAND_DISPLAY"));
    ortam.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    p.setProcessEnvironment(ortam);
    p.start(QStringLiteral(DILEKCE_PROGRAMI), {secenek});
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    const QString cikti = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(cikti.startsWith(beklenen), qPrintable(cikti));
}

QTEST_MAIN(TstMasaustu)
#include "tst_masaustu.moc"
