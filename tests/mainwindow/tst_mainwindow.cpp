// The main window: controls, enabling rules, shortcuts, captions and the document commands.

#include "app/Genel.h"
#include "canvas/frmEdit.h"
#include "engine/SablonBicimi.h"
#include "main/Main.h"
#include "mainwindow/AnaPencere.h"
#include "mainwindow/frmMain.h"
#include "tests/support/ModalYardimcisi.h"
#include "tests/support/TestOrtami.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

namespace {
const QString kBaslik = QStringLiteral("Dilekçe Hazırlama - [%1]");

// Saves a one-page template with one text field to a file.
QString sablonYaz(TestOrtami& o, const QString& ad, const QString& raporAdi, qint32 kod = 0) {
    Rapor r;
    r.setRaporAdi(raporAdi);
    r.setRaporKodu(kod);
    Sayfa& s = r.Sayfalar().Add(1, 1, 794, 1123, QString());
    s.Sahalar().Add(4, 0, 10, 10, 200, 40, QStringLiteral("Arial"), 12, false, false, false, 1, 1,
                    QStringLiteral("Sayın {Borçlu}"), QStringLiteral("Sayın @"), 0,
                    QStringLiteral("Metin1"), QString(), true);
    const QString yol = o.yol(ad);
    r.setDosyaAdi(yol);
    r.Kaydet(false, false);
    return yol;
}

QByteArray icerik(const QString& yol) {
    QFile f(yol);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
} // namespace

class TstMainWindow : public QObject {
    Q_OBJECT
private slots:
    void kontrolMetinleri();
    void menuler();
    void sahaTuruneGoreEtkinlik_data();
    void sahaTuruneGoreEtkinlik();
    void metinSahasiGosterilince();
    void kurulmamisYaziTipi();
    void kisayollar();
    void yeniBelge();
    void degisiklikSorusu_data();
    void degisiklikSorusu();
    void acIptalVeBozukDosya();
    void acBasarili();
    void farkliKaydetVarOlanDosya();
    void farkliKaydetGecmisiKorur();
    void kaydetSormadanYazar();
    void kodluBelgeKaydet();
    void kaydetHatasi();
};

void TstMainWindow::kontrolMetinleri() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    const QList<QPair<QToolButton*, QString>> ipuclari{
        {f.cmdNew, "Yeni Dilekçe"},
        {f.cmdOpen, "Döküman Aç"},
        {f.cmdSave, "Döküman Kaydet"},
        {f.chkBold, "Kalın"},
        {f.chkItalic, "Yana Yatık (İtalik)"},
        {f.chkUnderline, "Altı Çizili"},
        {f.chkLeftAlign, "Sola Dayalı"},
        {f.chkCentered, "Ortada"},
        {f.chkRightAlign, "Sağa Dayalı"},
        {f.chkJustify, "Her İki Yana Dayalı"},
        {f.chkBorder, "Sahaların Etrafına Çerçeve Çiz"},
        {f.chkBorder2, "Sahaların Etrafına Çerçeve Çiz"},
        {f.cmdColor, "Renk"},
        {f.chkSahalar[1], "Resim Sahası Ekle"},
        {f.chkSahalar[2], "Dikdörtgen Ekle"},
        {f.chkSahalar[3], "Çizgi Ekle"},
        {f.chkSahalar[4], "Metin Sahası Ekle"},
        {f.cmdDelete, "Sahayı Sil"},
        {f.chkLocked, "Sahaların Yerleşimi Değiştirilmesin"},
        {f.cmdPreview, "Önizle"},
        {f.cmdPrint, "Yazdır"}};
    for (const auto& [d, ipucu] : ipuclari) {
        QCOMPARE(d->toolTip(), ipucu);
        QVERIFY2(!d->icon().isNull(), qPrintable(d->objectName()));
    }
    QCOMPARE(f.cmdPrev->text(), QStringLiteral("<"));
    QCOMPARE(f.cmdNext->toolTip(), QStringLiteral("Sonraki Sayfa"));
    QCOMPARE(f.cmdClose->text(), QStringLiteral("Kapat"));
    QCOMPARE(f.Label1->text(), QStringLiteral("Dilekçe Adı"));
    QCOMPARE(f.lblInfo->font().family(), QStringLiteral("Courier New"));
    QVERIFY(f.lblInfo->fontInfo().fixedPitch() || f.lblInfo->font().fixedPitch());
    QVERIFY(f.findChild<QWidget*>(QStringLiteral("cboFontSize")) == f.cboFontSize);
    QVERIFY(!f.picPreview->isVisible());
    QCOMPARE(f.cboZoom->count(), 5);
}

void TstMainWindow::menuler() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    QStringList dosya;
    for (QAction* a : f.mnuDosya->actions())
        dosya << a->objectName();
    QCOMPARE(dosya, (QStringList{"mnuOpen", "mnuDBOpen", "mnuNew", "mnuSep2", "mnusave",
                                 "mnuSaveAs", "mnuDBSaveAs", "mnuSep3", "mnuPdf", "mnuYazdir",
                                 "mnuSep4", "mnuSonKullanilanlarOgesi", "mnuSep1", "mnuExit"}));
    QVERIFY(!f.mnuOpen->isVisible() && !f.mnuSaveAs->isVisible());
    QCOMPARE(f.mnuDBOpen->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
    QCOMPARE(f.mnuNew->shortcut(), QKeySequence(QStringLiteral("Ctrl+Y")));
    QCOMPARE(f.mnusave->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));
    QCOMPARE(f.mnuDBSaveAs->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    QCOMPARE(f.mnuDefaults->text(), QStringLiteral("&Varsayılan Değerler..."));
    QStringList popup;
    for (QAction* a : f.mnuPopUp->actions())
        popup << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(popup, (QStringList{"&Değiştir", "-", "So&la Dayalı", "&Ortada", "&Sağa Dayalı",
                                 "&Her İki Yana Dayalı", "-", "&Kalın", "&Yatık", "&Altı Çizili",
                                 "-", "Dü&zen"}));
    QCOMPARE(f.mnuPicName->text(), QStringLiteral("&Resim Seç..."));
}

void TstMainWindow::sahaTuruneGoreEtkinlik_data() {
    QTest::addColumn<int>("tip");
    QTest::addColumn<QString>("acik"); // enabled formatting controls
    QTest::newRow("resim") << 1 << "cmdDelete";
    QTest::newRow("dikdörtgen") << 2 << "cmdColor cmdDelete cboDrawStyle cboDrawWidth";
    QTest::newRow("çizgi") << 3 << "cmdColor cmdDelete cboDrawStyle cboDrawWidth";
    QTest::newRow("metin") << 4
                           << "chkLeftAlign chkRightAlign chkCentered chkJustify chkBold "
                              "chkUnderline chkItalic cboFontNames cboFontSize cmdColor cmdDelete";
}

void TstMainWindow::sahaTuruneGoreEtkinlik() {
    QFETCH(int, tip);
    QFETCH(QString, acik);
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Saha& s = o.sahaEkle(tip, 10, 10, 100, 50, QStringLiteral("S"));
    f.Tuval().SahaDegisti(&s);
    const QStringList hepsi{"chkLeftAlign", "chkRightAlign", "chkCentered", "chkJustify",
                            "chkBold",      "chkUnderline",  "chkItalic",   "cboFontNames",
                            "cboFontSize",  "cmdColor",      "cmdDelete",   "cboDrawStyle",
                            "cboDrawWidth"};
    for (const QString& ad : hepsi) {
        QWidget* w = f.findChild<QWidget*>(ad);
        QVERIFY(w);
        QCOMPARE(w->isEnabled(), acik.split(QLatin1Char(' ')).contains(ad));
    }
    if (tip == 2) {
        QCOMPARE(f.cboDrawStyle->currentText(), QStringLiteral("Katı"));
        QCOMPARE(f.cboDrawWidth->currentText(), QStringLiteral("1"));
    }
    // No field: every formatting control is off again.
    f.Tuval().SahaDegisti(nullptr);
    for (const QString& ad : hepsi)
        QVERIFY(!f.findChild<QWidget*>(ad)->isEnabled());
}

void TstMainWindow::metinSahasiGosterilince() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Saha& s = o.sahaEkle(4, 10, 10, 100, 50, QStringLiteral("Tarih"));
    s.setAlignment(2);
    s.setFontItalic(true);
    s.setFontSize(14);
    s.setFontName(QStringLiteral("Verdana"));
    QVERIFY(!Genel().Degisti());
    f.Tuval().SahaDegisti(&s);
    int secili = 0;
    for (QToolButton* d : {f.chkLeftAlign, f.chkCentered, f.chkRightAlign, f.chkJustify})
        secili += d->isChecked();
    QCOMPARE(secili, 1);
    QVERIFY(f.chkCentered->isChecked());
    QVERIFY(f.chkItalic->isChecked() && !f.chkBold->isChecked());
    QCOMPARE(f.cboFontSize->currentText(), QStringLiteral("14"));
    QCOMPARE(f.cboFontNames->currentText(), QStringLiteral("Verdana"));
    QCOMPARE(f.cboDrawStyle->currentIndex(), -1);
    // Showing it ran its alignment command with the same value: nothing changed.
    QVERIFY(!Genel().Degisti());
    QVERIFY(!f.Guncelleniyor);
    Genel().Varsayilanlar.Unit = 2;
    f.ArrangeControlsForParam(&s);
    QCOMPARE(f.lblInfo->text(),
             QStringLiteral("[Tarih] 'pixel'\nSol:    10 Üst:    10\nGen:    91 Yük:    41"));
}

void TstMainWindow::kurulmamisYaziTipi() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Saha& s = o.sahaEkle(4, 10, 10, 100, 50, QStringLiteral("M"));
    s.setFontName(QStringLiteral("Olmayan Yazı Tipi"));
    f.Tuval().SahaDegisti(&s);
    // The box tells the truth: blank, not another font.
    QCOMPARE(f.cboFontNames->currentIndex(), -1);
    QCOMPARE(s.FontName(), QStringLiteral("Olmayan Yazı Tipi"));
    QVERIFY(f.chkLeftAlign->isChecked()); // the routine went on after the font
}

void TstMainWindow::kisayollar() {
    TestOrtami o;
    o.sqliteAyari();
    QVERIFY(Main({}));
    frmMain& f = AnaPencere();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&f, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(TestOrtami::baslik(f), kBaslik.arg(QString()));
    QCOMPARE(Genel().AktifRapor->Sayfalar().Count(), 1);
    // Ctrl+K saves even while the name box has the focus.
    f.DisaridanAc(sablonYaz(o, QStringLiteral("kisayol.vyx"), QStringLiteral("Eski")));
    f.txtBaslik->clear();
    f.txtBaslik->setFocus();
    QTest::keyClicks(f.txtBaslik, QStringLiteral("Kisayol"));
    QTest::keyClick(f.txtBaslik, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(SablonBicimi::dosyadanOku(o.yol(QStringLiteral("kisayol.vyx")))->RaporAdi(),
             QStringLiteral("Kisayol"));
    // Ctrl+A in the name box is the menu's shortcut (the template browser), not select-all.
    QString acilan;
    modalCevapla([&acilan](QWidget* w) {
        acilan = w->objectName();
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdIptal")), Qt::LeftButton);
    });
    QTest::keyClick(f.txtBaslik, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(acilan, QStringLiteral("frmDBDialog"));
    QVERIFY(!f.txtBaslik->hasSelectedText());
}

void TstMainWindow::yeniBelge() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    GenelDurum& g = Genel();
    QCOMPARE(TestOrtami::baslik(f), QStringLiteral("Dilekçe Hazırlama - []"));
    QCOMPARE(f.lblSayfaNo->text(), QStringLiteral("1 / 1"));
    QCOMPARE(g.AktifRapor->Sayfalar().Count(), 1);
    const Sayfa& s = g.AktifRapor->Sayfalar().Item(1);
    QCOMPARE(s.Genislik(), qint16(794));
    QCOMPARE(s.Yukseklik(), qint16(1123));
    QCOMPARE(s.Orientation(), 1);
    QCOMPARE(g.AktifRapor->AktifSayfa(), &s);
    QCOMPARE(g.AktifRapor->Duzen(), quint8(1));
    QCOMPARE(g.OzelSahaID, qint16(5000));
    QVERIFY(!g.Degisti());
    for (QWidget* w : std::initializer_list<QWidget*>{f.chkLocked, f.chkBorder, f.cmdPreview,
                                                      f.cmdPrint, f.txtBaslik, f.chkSahalar[4]})
        QVERIFY(w->isEnabled());
    for (QWidget* w :
         std::initializer_list<QWidget*>{f.cmdSave, f.cboFontNames, f.cboFontSize, f.cmdColor})
        QVERIFY(!w->isEnabled());
    QVERIFY(!f.mnusave->isEnabled() && f.mnuDBSaveAs->isEnabled());
}

void TstMainWindow::degisiklikSorusu_data() {
    QTest::addColumn<int>("cevap");
    QTest::addColumn<bool>("kaydedildi");
    QTest::addColumn<bool>("yeniOldu");
    QTest::newRow("Evet") << 3 << true << true;
    QTest::newRow("Hayır") << 4 << false << true;
    QTest::newRow("İptal") << 2 << false << false;
}

void TstMainWindow::degisiklikSorusu() {
    QFETCH(int, cevap);
    QFETCH(bool, kaydedildi);
    QFETCH(bool, yeniOldu);
    TestOrtami o;
    const QString yol = sablonYaz(o, QStringLiteral("dilekçe.vyx"), QStringLiteral("Eski"));
    frmMain& f = o.baslatVeYeniBelge();
    f.DisaridanAc(yol);
    f.txtBaslik->setText(QStringLiteral("Yeni Ad"));
    TestOrtami::degisiklikYap();
    o.p.clear();
    o.p.messageAnswers << cevap;
    f.mnuNew_Click();
    QCOMPARE(
        o.p.texts(QStringLiteral("message")),
        QStringList{
            yol + QStringLiteral(" dosyasına yapılan değişiklikleri kaydetmek istiyor musunuz ?")});
    QCOMPARE(icerik(yol).contains("Yeni Ad"), kaydedildi);
    QCOMPARE(Genel().AktifDosya.isEmpty(), yeniOldu);
    // Cancel keeps the work, still marked unsaved in the title.
    QCOMPARE(TestOrtami::baslik(f), yeniOldu ? kBaslik.arg(QString()) : kBaslik.arg(yol) + "*");

    // A document never stored is asked about as well.
    f.mnuNew_Click();
    TestOrtami::degisiklikYap();
    o.p.clear();
    o.p.messageAnswers << 4;
    f.mnuNew_Click();
    QCOMPARE(o.p.texts(QStringLiteral("message")),
             QStringList{QStringLiteral(
                 "Yeni dilekçeye yapılan değişiklikleri kaydetmek istiyor musunuz ?")});
    QVERIFY(!Genel().Degisti());
}

void TstMainWindow::acIptalVeBozukDosya() {
    TestOrtami o;
    const QString yol = sablonYaz(o, QStringLiteral("iyi.vyx"), QStringLiteral("İyi"));
    frmMain& f = o.baslatVeYeniBelge();
    f.DisaridanAc(yol);
    Rapor* once = Genel().AktifRapor.get();

    o.p.fileAnswers << std::nullopt; // cancel
    f.mnuOpen_Click();
    QCOMPARE(Genel().AktifRapor.get(), once);
    QCOMPARE(Genel().AktifDosya, yol);
    QVERIFY(f.lblSayfaNo->text().isEmpty());
    QCOMPARE(o.p.calls.last().text, QStringLiteral("Lütfen Bir Rapor Dosyası Seçiniz"));
    QCOMPARE(o.p.calls.last().extra, QStringLiteral("ULV Rapor Dosyası (*.vyx)|*.vyx"));

    QFile bozuk(o.yol(QStringLiteral("bozuk.vyx")));
    QVERIFY(bozuk.open(QIODevice::WriteOnly));
    bozuk.write("{\"bicim\": \"DilekceSablonu\", \"surum\": 1, \"RaporKodu\": \"x\"}");
    bozuk.close();
    o.p.clear();
    o.p.fileAnswers << bozuk.fileName();
    f.mnuOpen_Click();
    QCOMPARE(o.p.texts(QStringLiteral("message")),
             QStringList{QStringLiteral("Bu geçerli bir rapor dosyası değil.")});
    QCOMPARE(Genel().AktifRapor.get(), once);
    QCOMPARE(Genel().AktifDosya, yol);
    QCOMPARE(TestOrtami::baslik(f), kBaslik.arg(yol));
}

void TstMainWindow::acBasarili() {
    TestOrtami o;
    const QString yol =
        sablonYaz(o, QStringLiteral("ödeme emri.vyx"), QStringLiteral("Ödeme Emri"));
    frmMain& f = o.baslatVeYeniBelge();
    o.p.fileAnswers << yol;
    f.mnuOpen_Click();
    QCOMPARE(Genel().AktifDosya, yol);
    QCOMPARE(TestOrtami::baslik(f), kBaslik.arg(yol));
    QCOMPARE(f.txtBaslik->text(), QStringLiteral("Ödeme Emri"));
    QCOMPARE(f.lblSayfaNo->text(), QStringLiteral("1 / 1"));
    QVERIFY(f.cmdSave->isEnabled() && f.mnusave->isEnabled());
    QVERIFY(f.Tuval().isVisible());
    QVERIFY(!Genel().Degisti());
    QVERIFY(o.p.unexpected.isEmpty());
}

void TstMainWindow::farkliKaydetVarOlanDosya() {
    TestOrtami o;
    const QString var = sablonYaz(o, QStringLiteral("var.vyx"), QStringLiteral("Var Olan"));
    const QByteArray onceki = icerik(var);
    frmMain& f = o.baslatVeYeniBelge();
    f.txtBaslik->setText(QStringLiteral("Yeni"));
    TestOrtami::degisiklikYap();
    o.p.fileAnswers << var;
    o.p.messageAnswers << 4; // do not overwrite
    f.mnuSaveAs_Click();
    QCOMPARE(o.p.calls.first().text, QStringLiteral("Lütfen Dosya Adını Seçiniz"));
    QCOMPARE(o.p.texts(QStringLiteral("message")),
             QStringList{
                 var +
                 QStringLiteral(" adlı bir dosya zaten var. Üzerine kaydetmek istiyor musunuz ?")});
    QCOMPARE(icerik(var), onceki);
    QVERIFY(Genel().Degisti());
    // Refused: the document does not take that name, so a later Save cannot write over the
    // file without the question; it still asks where to go.
    QCOMPARE(Genel().AktifDosya, QString());
    o.p.clear();
    o.p.messageAnswers << MesajSonucu::Iptal;
    f.mnusave_Click();
    QCOMPARE(o.p.texts(QStringLiteral("message")),
             QStringList{QStringLiteral("Veritabanına kaydetmek için 'Evet' e dosyaya kaydetmek "
                                        "için 'Hayır' a basın.")});
    QCOMPARE(icerik(var), onceki);
    QVERIFY(Genel().Degisti());
}

void TstMainWindow::farkliKaydetGecmisiKorur() {
    // Save As keeps the undo history: the saved point becomes its clean state.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    f.txtBaslik->setText(QStringLiteral("Yeni"));
    TestOrtami::degisiklikYap();
    o.p.fileAnswers << o.yol(QStringLiteral("yeni.vyx"));
    f.mnuSaveAs_Click();
    QVERIFY(!Genel().Degisti());
    QUndoStack& gecmis = Genel().AktifRapor->Gecmis();
    QVERIFY(gecmis.canUndo());
    gecmis.undo();
    QVERIFY(Genel().Degisti());
    gecmis.redo();
    QVERIFY(!Genel().Degisti());
}

void TstMainWindow::kaydetSormadanYazar() {
    TestOrtami o;
    const QString yol = sablonYaz(o, QStringLiteral("dosya.vyx"), QStringLiteral("Dosya"));
    frmMain& f = o.baslatVeYeniBelge();
    f.DisaridanAc(yol);
    f.txtBaslik->setText(QStringLiteral("Değişti"));
    o.p.clear();
    f.mnusave_Click();
    QVERIFY(o.p.calls.isEmpty());
    QCOMPARE(SablonBicimi::dosyadanOku(yol)->RaporAdi(), QStringLiteral("Değişti"));
}

void TstMainWindow::kodluBelgeKaydet() {
    TestOrtami o;
    const QString yol = sablonYaz(o, QStringLiteral("kodlu.vyx"), QStringLiteral("Kodlu"), 305);
    frmMain& f = o.baslatVeYeniBelge();
    f.DisaridanAc(yol);
    f.txtBaslik->setText(QStringLiteral("Dosyaya"));
    const QString soru = QStringLiteral(
        "Veritabanına kaydetmek için 'Evet' e dosyaya kaydetmek için 'Hayır' a basın.");
    o.p.messageAnswers << 4; // No: to the file
    f.mnusave_Click();
    QCOMPARE(o.p.texts(QStringLiteral("message")), QStringList{soru});
    QCOMPARE(SablonBicimi::dosyadanOku(yol)->RaporAdi(), QStringLiteral("Dosyaya"));
    o.p.clear();
    o.p.messageAnswers << 0; // closed: nothing is saved
    f.txtBaslik->setText(QStringLiteral("Hiçbiri"));
    f.mnusave_Click();
    QCOMPARE(o.p.texts(QStringLiteral("message")), QStringList{soru});
    QCOMPARE(SablonBicimi::dosyadanOku(yol)->RaporAdi(), QStringLiteral("Dosyaya"));
}

void TstMainWindow::kaydetHatasi() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    TestOrtami::degisiklikYap();
    // A folder where the file should be: the save fails with a notice.
    o.p.fileAnswers << o.dir.path();
    f.mnuSaveAs_Click();
    QCOMPARE(o.p.texts(QStringLiteral("message")).size(), 1);
    QVERIFY(o.p.texts(QStringLiteral("message"))
                .first()
                .startsWith(QStringLiteral("Dosya erişim hatası")));
    QVERIFY(Genel().Degisti());
}

QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
