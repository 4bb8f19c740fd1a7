// Page navigation, the preview with its zoom and frame switch, and printing.

#include "app/Genel.h"
#include "canvas/frmEdit.h"
#include "engine/Birlestirme.h"
#include "engine/Cp1254.h"
#include "engine/DilekceDefteri.h"
#include "engine/Jetonlar.h"
#include "engine/SablonDeposu.h"
#include "mainwindow/VeriOnizleme.h"
#include "mainwindow/frmMain.h"
#include "tests/support/TestOrtami.h"
#include "tests/support/TestYaziTipi.h"

#include <QBuffer>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

class TstOnizleme : public QObject {
    Q_OBJECT
private slots:
    void sayfalarArasinda();
    void sayfaNumaralariBoslukluyken();
    void onizleme();
    void onizlemedeArkaPlan();
    void onizlemeCerceveAnahtari();
    void yaziciYok();
    void bozukSayfaNumarasiBildirilir();
    void veriDosyasiyla();
    void veriDosyasiBozuk();
    void devamSayfalari();
    void kayitlarPdfOlarak();
    void pdfDeftereYazilir();
};

namespace {

// A template with a token in a text field, as the content editor leaves it.
Saha& jetonluSaha(TestOrtami& o, const QString& icerik) {
    Rapor& r = *Genel().AktifRapor;
    r.Parametreler().Add(10, QStringLiteral("Föy No"), QString(), QStringLiteral("Föy No"));
    Saha& s = o.sahaEkle(4, 100, 100, 500, 200, QStringLiteral("M"));
    const Jetonlar::Saklanan k = Jetonlar::sakla(icerik);
    s.setIcerik(icerik);
    s.setSablonMetin(k.sablonMetin);
    s.setSahaParametreleri(Jetonlar::sahaParametreleri(k));
    s.setFontName(testYaziTipi());
    s.setFontSize(20);
    return s;
}

void dosyaYaz(const QString& yol, const QByteArray& veri) {
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(veri);
}

} // namespace

void TstOnizleme::sayfaNumaralariBoslukluyken() {
    // Pages numbered 1 and 3 (one was deleted): the buttons go by place, both are reached,
    // and going to a page changes nothing of the document.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Rapor& r = *Genel().AktifRapor;
    r.Sayfalar().Add(3, 1, 794, 1123, QString());
    r.Gecmis().setClean();
    QTest::mouseClick(f.cmdNext, Qt::LeftButton);
    QCOMPARE(r.AktifSayfa(), &r.Sayfalar().Item(2));
    QCOMPARE(f.lblSayfaNo->text(), QStringLiteral("2 / 2"));
    QTest::mouseClick(f.cmdNext, Qt::LeftButton); // the last: nothing
    QCOMPARE(r.AktifSayfa(), &r.Sayfalar().Item(2));
    QTest::mouseClick(f.cmdPrev, Qt::LeftButton);
    QCOMPARE(r.AktifSayfa(), &r.Sayfalar().Item(1));
    QVERIFY(!Genel().Degisti());
}

void TstOnizleme::sayfalarArasinda() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Rapor& r = *Genel().AktifRapor;
    Saha& a = o.sahaEkle(2, 10, 10, 100, 100, QStringLiteral("A"));
    r.Sayfalar().Add(2, 2, 1123, 794, QString());
    Sayfa& s3 = r.Sayfalar().Add(3, 1, 794, 1123, QString());
    s3.Sahalar().Add(4, 0, 5, 5, 50, 50, QString(), 10, false, false, false, 1, 1, QString(),
                     QString(), 0, QStringLiteral("M"), QString(), true);
    f.Tuval().SahaDegisti(&a);
    QTest::mouseClick(f.cmdPrev, Qt::LeftButton); // page 1: nothing
    QCOMPARE(r.AktifSayfa(), &r.Sayfalar().Item(1));
    QTest::mouseClick(f.cmdNext, Qt::LeftButton);
    QCOMPARE(r.AktifSayfa(), &r.Sayfalar().Item(2));
    QVERIFY(r.AktifSaha() == nullptr);
    QVERIFY(!f.cmdDelete->isEnabled());
    QCOMPARE(f.lblSayfaNo->text(), QStringLiteral("2 / 3"));
    QCOMPARE(f.Tuval().pic->goruntu().size(), QSize(1123, 794)); // the landscape page
    QTest::mouseClick(f.cmdNext, Qt::LeftButton);
    QCOMPARE(r.AktifSaha(), &s3.Sahalar().Item(1));
    QVERIFY(f.cboFontNames->isEnabled());
    QTest::mouseClick(f.cmdNext, Qt::LeftButton); // last page: nothing
    QCOMPARE(f.lblSayfaNo->text(), QStringLiteral("3 / 3"));
    QTest::mouseClick(f.cmdPrev, Qt::LeftButton);
    QCOMPARE(f.lblSayfaNo->text(), QStringLiteral("2 / 3"));
}

void TstOnizleme::onizleme() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    f.Tuval().SahaDegisti(&o.sahaEkle(4, 100, 100, 300, 200, QStringLiteral("M")));
    QTest::mouseClick(f.cmdPreview, Qt::LeftButton);
    QVERIFY(!f.picMain->isVisible() && f.picPreview->isVisible());
    QVERIFY(!f.Tuval().isEnabled());
    QCOMPARE(Genel().ZoomOrani, 0.5f);
    QCOMPARE(f.cboZoom->currentText(), QStringLiteral("50"));
    QCOMPARE(f.Tuval().size(), QSize(397, 561));
    // No mark of the active field in the preview.
    QCOMPARE(QColor(f.Tuval().pic->goruntu().pixel(60, 90)), QColor(Qt::white));
    f.cboZoom->setFocus();
    f.cboZoom->setCurrentIndex(1);
    QTest::keyClick(f.cboZoom, Qt::Key_Up); // "150"
    QCOMPARE(Genel().ZoomOrani, 1.5f);
    QCOMPARE(f.Tuval().size(), QSize(1191, 1685));
    QTest::mouseClick(f.cmdClose, Qt::LeftButton);
    QCOMPARE(Genel().ZoomOrani, 1.0f);
    QVERIFY(f.Tuval().isEnabled());
    QVERIFY(f.picMain->isVisible() && !f.picPreview->isVisible());
    QCOMPARE(f.Tuval().size(), QSize(794, 1123));
    QTest::mouseClick(f.cmdPreview, Qt::LeftButton); // starts at 50 again
    QCOMPARE(Genel().ZoomOrani, 0.5f);
}

void TstOnizleme::onizlemedeArkaPlan() {
    // The preview shows the page's scanned form under the fields; its PDF leaves it out
    // unless the page asks for it to be printed.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Rapor& r = *Genel().AktifRapor;
    QImage form(40, 60, QImage::Format_RGB32);
    form.fill(QColor(100, 100, 100));
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    form.save(&b, "PNG");
    ArkaPlan a = ArkaPlan::sayfayaSigdir(r.Resimler().ekle(png), 794, 1123);
    a.acik = 0;
    r.ArkaPlaniDegistir(1, a);
    QTest::mouseClick(f.cmdPreview, Qt::LeftButton);
    QCOMPARE(QColor(f.Tuval().pic->goruntu().pixel(60, 90)), QColor(100, 100, 100));
    for (const bool yazdir : {false, true}) {
        a.yazdir = yazdir;
        r.ArkaPlaniDegistir(1, a);
        const QString yol = o.yol(QStringLiteral("onizleme%1.pdf").arg(yazdir));
        o.p.fileAnswers << yol;
        QTest::mouseClick(f.Veri().cmdPdf, Qt::LeftButton);
        QProcess p;
        p.start(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("24"), QStringLiteral("-gray"), yol});
        QVERIFY(p.waitForFinished(30000));
        const QImage sayfa = QImage::fromData(p.readAllStandardOutput());
        QVERIFY(!sayfa.isNull());
        QCOMPARE(qGray(sayfa.pixel(20, 20)), yazdir ? 100 : 255);
    }
}

void TstOnizleme::onizlemeCerceveAnahtari() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    o.sahaEkle(4, 100, 100, 300, 200, QStringLiteral("M"));
    f.chkBorder->setChecked(true);
    QTest::mouseClick(f.cmdPreview, Qt::LeftButton);
    QVERIFY(f.chkBorder2->isChecked());
    QCOMPARE(QColor(f.Tuval().pic->goruntu().pixel(50, 75)), QColor(0, 0, 255)); // frames at 50 %
    QTest::mouseClick(f.chkBorder2, Qt::LeftButton);
    QVERIFY(!f.chkBorder->isChecked());
    QCOMPARE(QColor(f.Tuval().pic->goruntu().pixel(50, 75)), QColor(Qt::white));
    QVERIFY(!Genel().Degisti());
}

void TstOnizleme::yaziciYok() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    QTest::mouseClick(f.cmdPrint, Qt::LeftButton);
    QCOMPARE(
        o.p.texts(QStringLiteral("message")),
        QStringList{QStringLiteral(
            "Varsayılan bir yazıcı bulunamadı.\rLütfen bir yazıcı tanımlayıp tekrar deneyiniz.")});
}

void TstOnizleme::bozukSayfaNumarasiBildirilir() {
    // A page whose stored number is negative: the buttons go by place, so it neither stops
    // the way on nor raises an error.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Rapor& r = *Genel().AktifRapor;
    r.Sayfalar().Add(2, 1, 794, 1123, QString());
    r.AktifSayfa()->setSayfaNo(-3);
    QTest::mouseClick(f.cmdNext, Qt::LeftButton);
    QCOMPARE(r.AktifSayfa(), &r.Sayfalar().Item(2));
    QTest::mouseClick(f.cmdPrev, Qt::LeftButton);
    QCOMPARE(r.AktifSayfa(), &r.Sayfalar().Item(1));
    QCOMPARE(o.p.texts(QStringLiteral("plain")), QStringList{});
}

void TstOnizleme::veriDosyasiyla() {
    // The preview with a data file: the page shows the record on screen filled, the bar
    // moves between records and shows each one's check; closing the preview shows the
    // template again, opening it shows the record again.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    jetonluSaha(o, QStringLiteral("Föy: {Föy No}"));
    VeriOnizleme& v = f.Veri();
    QTest::mouseClick(f.cmdPreview, Qt::LeftButton);
    const QImage sablon = f.Tuval().pic->goruntu().copy();
    QVERIFY(!v.txtKayitNo->isEnabled() && !v.cmdSonrakiKayit->isEnabled());
    const QString csv = o.yol(QStringLiteral("v.csv"));
    dosyaYaz(csv, "Föy No\n101\n\"\"\n303\n");
    o.p.fileAnswers << csv;
    QTest::mouseClick(v.cmdVeriDosyasi, Qt::LeftButton);
    QCOMPARE(v.lblKayitSayisi->text(), QStringLiteral("/ 3"));
    QCOMPARE(v.txtKayitNo->value(), 1);
    QVERIFY(!v.cmdOncekiKayit->isEnabled() && v.cmdSonrakiKayit->isEnabled());
    QCOMPARE(v.lblDenetim->text(), QStringLiteral("Sorun yok"));
    const QImage birinci = f.Tuval().pic->goruntu().copy();
    QVERIFY(birinci != sablon);

    QTest::mouseClick(v.cmdSonrakiKayit, Qt::LeftButton);
    QCOMPARE(v.kayitNo(), 2);
    QCOMPARE(v.lblDenetim->text(),
             QStringLiteral("\"Föy No\" parametresinin değeri boş (1. sayfa, \"M\" sahası)."));
    QTest::mouseClick(v.cmdSonKayit, Qt::LeftButton);
    QCOMPARE(v.txtKayitNo->value(), 3);
    QVERIFY(!v.cmdSonrakiKayit->isEnabled() && !v.cmdSonKayit->isEnabled());
    QVERIFY(f.Tuval().pic->goruntu() != birinci);
    v.txtKayitNo->setValue(1);
    QCOMPARE(v.kayitNo(), 1);
    QCOMPARE(f.Tuval().pic->goruntu(), birinci);

    QTest::mouseClick(f.cmdClose, Qt::LeftButton);
    QTest::mouseClick(f.cmdPreview, Qt::LeftButton);
    QCOMPARE(f.Tuval().pic->goruntu(), birinci);
    // "Veriyi Kapat": the template again.
    QTest::mouseClick(v.cmdVeriKapat, Qt::LeftButton);
    QCOMPARE(f.Tuval().pic->goruntu(), sablon);
    QVERIFY(!v.veriVar());
    QVERIFY(!Genel().Degisti());
    QCOMPARE(o.p.unexpected, QStringList{});
}

void TstOnizleme::devamSayfalari() {
    // A record whose growing field pushes the page on: the preview shows the laid-out page
    // and its continuation page, reached by the page buttons; a record whose text would be
    // cut off (the field no longer growing) is shown with its error and not issued.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Saha& saha = jetonluSaha(o, QStringLiteral("{Föy No}"));
    saha.setY1(900);
    saha.setY2(940);
    saha.setUzayabilir(true);
    o.sahaEkle(2, 80, 960, 520, 1000, QStringLiteral("Alt"));
    VeriOnizleme& v = f.Veri();
    QTest::mouseClick(f.cmdPreview, Qt::LeftButton);
    const QString csv = o.yol(QStringLiteral("uzun.csv"));
    QByteArray satirlar;
    for (int i = 1; i <= 12; ++i)
        satirlar += "Borçlu " + QByteArray::number(i) + "\n";
    dosyaYaz(csv, "Föy No\n\"" + satirlar.chopped(1) + "\"\n");
    o.p.fileAnswers << csv;
    QTest::mouseClick(v.cmdVeriDosyasi, Qt::LeftButton);
    QCOMPARE(v.lblDenetim->text(), QStringLiteral("Sorun yok"));
    QCOMPARE(f.lblSayfaNo->text(), QStringLiteral("1 / 1 (devam 0 / 1)"));
    const QImage ilk = f.Tuval().pic->goruntu().copy();
    QTest::mouseClick(f.cmdNext, Qt::LeftButton);
    QCOMPARE(f.lblSayfaNo->text(), QStringLiteral("1 / 1 (devam 1 / 1)"));
    QVERIFY(f.Tuval().pic->goruntu() != ilk);
    QTest::mouseClick(f.cmdNext, Qt::LeftButton); // the last: nothing
    QCOMPARE(f.lblSayfaNo->text(), QStringLiteral("1 / 1 (devam 1 / 1)"));
    QTest::mouseClick(f.cmdPrev, Qt::LeftButton);
    QCOMPARE(f.Tuval().pic->goruntu(), ilk);

    // Not growing any more: the text would be cut off, an error shown and nothing written.
    QTest::mouseClick(f.cmdClose, Qt::LeftButton);
    saha.setUzayabilir(false);
    QTest::mouseClick(f.cmdPreview, Qt::LeftButton);
    QVERIFY2(v.lblDenetim->toolTip().contains(QStringLiteral("kesik basılırdı")),
             qPrintable(v.lblDenetim->toolTip()));
    QCOMPARE(f.lblSayfaNo->text(), QStringLiteral("1 / 1"));
    const QString pdf = o.yol(QStringLiteral("kesik.pdf"));
    o.p.fileAnswers << pdf;
    QTest::mouseClick(v.cmdPdf, Qt::LeftButton);
    QVERIFY(!QFile::exists(pdf));
    QStringList cagrilar;
    for (const auto& c : o.p.calls)
        cagrilar << c.kind + QLatin1Char(':') + c.text;
    QVERIFY2(cagrilar.join(QLatin1Char(' ')).contains(QStringLiteral("kesik basılırdı")),
             qPrintable(cagrilar.join(QLatin1Char('|'))));
}

void TstOnizleme::veriDosyasiBozuk() {
    // A bad data file is named with its record and line; the records shown stay.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    jetonluSaha(o, QStringLiteral("{Föy No}"));
    VeriOnizleme& v = f.Veri();
    QTest::mouseClick(f.cmdPreview, Qt::LeftButton);
    dosyaYaz(o.yol(QStringLiteral("iyi.csv")), "Föy No\n1\n2\n");
    dosyaYaz(o.yol(QStringLiteral("bozuk.json")), "[{\"Föy No\": \"1\"},\n {\"Föy No\": }]");
    o.p.fileAnswers << o.yol(QStringLiteral("iyi.csv")) << o.yol(QStringLiteral("bozuk.json"));
    QTest::mouseClick(v.cmdVeriDosyasi, Qt::LeftButton);
    QTest::mouseClick(v.cmdSonrakiKayit, Qt::LeftButton);
    QTest::mouseClick(v.cmdVeriDosyasi, Qt::LeftButton);
    QCOMPARE(o.p.texts(QStringLiteral("message")),
             QStringList{QStringLiteral("bozuk.json: Veri dosyası okunamıyor: 2. kayıt (2. "
                                        "satır): nesne bozuk (JSON yazımı hatalı).")});
    QCOMPARE(v.kayitSayisi(), 2);
    QCOMPARE(v.kayitNo(), 2);
    // A windows-1254 file whose bytes look partly like UTF-8 ("Ş’" is a valid UTF-8 pair):
    // never read on a guess. The user is asked; "Hayır" loads nothing, "Evet" reads it as
    // windows-1254.
    dosyaYaz(o.yol(QStringLiteral("turkce.csv")),
             Cp1254::encode(QStringLiteral("Föy No\nGÜNEŞ’E Ü\n")));
    const QString soru = QStringLiteral(
        "turkce.csv: Veri dosyası okunamıyor: 1. satır, 2. bayt: UTF-8 olarak okunamayan bir "
        "bayt (0xF6) var; dosya başka bir kodlamadaysa bu açıkça seçilmeli (dilekce-bas: "
        "--kodlama windows-1254).\rDosya Türkçe Windows kodlamasıyla (windows-1254) okunsun mu?");
    o.p.clear();
    o.p.fileAnswers << o.yol(QStringLiteral("turkce.csv"));
    o.p.messageAnswers << MesajSonucu::Hayir;
    QTest::mouseClick(v.cmdVeriDosyasi, Qt::LeftButton);
    QCOMPARE(o.p.calls.last().text, soru);
    QCOMPARE(v.kayitSayisi(), 2);
    o.p.fileAnswers << o.yol(QStringLiteral("turkce.csv"));
    o.p.messageAnswers << MesajSonucu::Evet;
    QTest::mouseClick(v.cmdVeriDosyasi, Qt::LeftButton);
    QCOMPARE(v.kayitSayisi(), 1);
    QCOMPARE(v.birlestirme()->parametreDegeri(QStringLiteral("Föy No")),
             QStringLiteral("GÜNEŞ’E Ü"));
    // Printing with data and no printer: the same notice as the main bar's.
    o.p.clear();
    QTest::mouseClick(v.cmdYazdir2, Qt::LeftButton);
    QCOMPARE(o.p.texts(QStringLiteral("message")),
             QStringList{QStringLiteral("Varsayılan bir yazıcı bulunamadı.\rLütfen bir yazıcı "
                                        "tanımlayıp tekrar deneyiniz.")});
}

void TstOnizleme::kayitlarPdfOlarak() {
    // PDF from the preview: the record on screen, or every record with "Tüm Kayıtlar"; the
    // texts are the filled ones. A new document meanwhile is filled in its turn.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    jetonluSaha(o, QStringLiteral("Föy: {Föy No}"));
    VeriOnizleme& v = f.Veri();
    QTest::mouseClick(f.cmdPreview, Qt::LeftButton);
    dosyaYaz(o.yol(QStringLiteral("v.jsonl")),
             "{\"Föy No\": \"A-1\"}\n{\"10\": \"B-2\"}\n{\"Föy No\": \"C-3\"}\n");
    o.p.fileAnswers << o.yol(QStringLiteral("v.jsonl"));
    QTest::mouseClick(v.cmdVeriDosyasi, Qt::LeftButton);
    QTest::mouseClick(v.cmdSonrakiKayit, Qt::LeftButton);
    const auto metin = [](const QString& yol) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {yol, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f')).mid(0, 3);
    };
    o.p.fileAnswers << o.yol(QStringLiteral("bir"));
    QTest::mouseClick(v.cmdPdf, Qt::LeftButton);
    QCOMPARE(o.p.calls.last().text, QStringLiteral("PDF Olarak Kaydet"));
    QVERIFY(o.p.calls.last().title.endsWith(QStringLiteral("|Dilekçe - 2.pdf")));
    QStringList bir = metin(o.yol(QStringLiteral("bir.pdf")));
    QCOMPARE(bir.size(), 2);
    QCOMPARE(bir.first().simplified(), QStringLiteral("Föy: B-2"));

    QTest::mouseClick(v.chkTumKayitlar, Qt::LeftButton);
    o.p.fileAnswers << o.yol(QStringLiteral("hepsi.pdf"));
    QTest::mouseClick(v.cmdPdf, Qt::LeftButton);
    QStringList hepsi = metin(o.yol(QStringLiteral("hepsi.pdf")));
    for (QString& s : hepsi)
        s = s.simplified();
    QCOMPARE(hepsi, (QStringList{"Föy: A-1", "Föy: B-2", "Föy: C-3"}));
    QCOMPARE(v.kayitNo(), 2); // the screen stays on its record

    // Cancelling the file dialog writes nothing; an existing file is kept on No.
    o.p.fileAnswers << std::nullopt;
    QTest::mouseClick(v.cmdPdf, Qt::LeftButton);
    QCOMPARE(QDir(o.dir.path()).entryList({QStringLiteral("*.pdf")}).size(), 2);
    QTest::mouseClick(v.chkTumKayitlar, Qt::LeftButton);
    o.p.fileAnswers << o.yol(QStringLiteral("hepsi.pdf"));
    o.p.messageAnswers << MesajSonucu::Hayir;
    QTest::mouseClick(v.cmdPdf, Qt::LeftButton);
    QCOMPARE(o.p.calls.last().text, o.yol(QStringLiteral("hepsi.pdf")) +
                                        QStringLiteral(" adlı bir dosya zaten var. Üzerine "
                                                       "kaydetmek istiyor musunuz ?"));
    QCOMPARE(metin(o.yol(QStringLiteral("hepsi.pdf"))).size(), 3);

    // A name that leads to the data file is never written over.
    QVERIFY(QFile::link(o.yol(QStringLiteral("v.jsonl")), o.yol(QStringLiteral("bag.pdf"))));
    o.p.clear();
    o.p.fileAnswers << o.yol(QStringLiteral("bag.pdf"));
    QTest::mouseClick(v.cmdPdf, Qt::LeftButton);
    QCOMPARE(
        o.p.texts(QStringLiteral("message")),
        QStringList{QStringLiteral("Dosya erişim hatası: \"%1\", veri dosyası \"%2\" ile "
                                   "aynı dosya; çıktı onun yerine yazılamaz")
                        .arg(o.yol(QStringLiteral("bag.pdf")), o.yol(QStringLiteral("v.jsonl")))});
    QVERIFY(QFileInfo(o.yol(QStringLiteral("bag.pdf"))).isSymLink());
    QFile veri(o.yol(QStringLiteral("v.jsonl")));
    QVERIFY(veri.open(QIODevice::ReadOnly));
    QVERIFY(veri.readAll().startsWith("{\"Föy No\": \"A-1\"}\n"));

    // A new document while the data is loaded: its text fields are filled from then on.
    o.p.messageAnswers << MesajSonucu::Hayir;
    f.mnuNew_Click();
    jetonluSaha(o, QStringLiteral("Yeni {Föy No}"));
    QCOMPARE(v.birlestirme()->doluMetin(Genel().AktifRapor->Sayfalar().Item(1).Sahalar().Item(1)),
             QStringLiteral("Yeni B-2"));
}

void TstOnizleme::pdfDeftereYazilir() {
    // The designer made the register's tables at start-up; a PDF of filled records is
    // registered before it is put in place, under the parameter the template chose.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    QSqlDatabase db = Genel().VTBaglanti.db();
    QVERIFY(DilekceDefteri::tablolarVar(db));
    jetonluSaha(o, QStringLiteral("Föy: {Föy No}"));
    Genel().AktifRapor->DefterAnahtariniDegistir(QStringLiteral("Föy No"));
    VeriOnizleme& v = f.Veri();
    QTest::mouseClick(f.cmdPreview, Qt::LeftButton);
    // Without data nothing is a petition: nothing is registered.
    o.p.fileAnswers << o.yol(QStringLiteral("bos"));
    QTest::mouseClick(v.cmdPdf, Qt::LeftButton);
    QVERIFY(QFile::exists(o.yol(QStringLiteral("bos.pdf"))));
    QCOMPARE(DilekceDefteri::satirlar(db).size(), 0);

    dosyaYaz(o.yol(QStringLiteral("v.jsonl")),
             "{\"Föy No\": \"A-1\"}\n{\"Föy No\": \"B-2\"}\n{\"Föy No\": \"C-3\"}\n");
    o.p.fileAnswers << o.yol(QStringLiteral("v.jsonl"));
    QTest::mouseClick(v.cmdVeriDosyasi, Qt::LeftButton);
    QTest::mouseClick(v.chkTumKayitlar, Qt::LeftButton);
    const QString pdf = o.yol(QStringLiteral("hepsi.pdf"));
    o.p.fileAnswers << pdf;
    QTest::mouseClick(v.cmdPdf, Qt::LeftButton);
    QFile dosya(pdf);
    QVERIFY(dosya.open(QIODevice::ReadOnly));
    const QString ozet = QString::fromLatin1(
        QCryptographicHash::hash(dosya.readAll(), QCryptographicHash::Sha256).toHex());
    // Newest first: the confirmation once the file was in place, the petitions, their run,
    // the register's first row.
    QList<DilekceDefteri::Satir> satirlar = DilekceDefteri::satirlar(db);
    QCOMPARE(satirlar.size(), 6);
    QCOMPARE(satirlar.first().tur, QStringLiteral("onay"));
    QCOMPARE(satirlar.first().ilgili, satirlar[4].sira);
    QCOMPARE(satirlar[4].tur, QStringLiteral("calisma"));
    QStringList anahtarlar;
    for (const DilekceDefteri::Satir& s : satirlar.mid(1, 3)) {
        anahtarlar.prepend(s.kayitAnahtari);
        QCOMPARE(s.cikti, QFileInfo(pdf).absoluteFilePath());
        QCOMPARE(s.pdfOzeti, ozet);
        QCOMPARE(s.tur, QStringLiteral("dilekce"));
    }
    QCOMPARE(anahtarlar, (QStringList{"A-1", "B-2", "C-3"}));
    QVERIFY(DilekceDefteri::denetle(db).saglam);
    QVERIFY(DilekceDefteri::denetle(db).askidakiler.isEmpty());

    // Cancelled in the file dialog: no petition, no row.
    o.p.fileAnswers << std::nullopt;
    QTest::mouseClick(v.cmdPdf, Qt::LeftButton);
    QCOMPARE(DilekceDefteri::satirlar(db).size(), 6);

    // A register that cannot be written: the user is told before choosing a file, and
    // nothing is written.
    SablonDeposu::calistir(db, QStringLiteral("DROP TABLE tbldilekce_defter"));
    o.p.clear();
    QTest::mouseClick(v.cmdPdf, Qt::LeftButton);
    QCOMPARE(o.p.texts(QStringLiteral("save")), QStringList{});
    const QStringList bildirim = o.p.texts(QStringLiteral("plain"));
    QCOMPARE(bildirim.size(), 1);
    QVERIFY2(bildirim.first().contains(QStringLiteral("Dilekçe Defteri'ne yazılamıyor")),
             qPrintable(bildirim.first()));
}

QTEST_MAIN(TstOnizleme)
#include "tst_onizleme.moc"
