// The content editor and the parameter tokens in a text field's wording.

#include "app/Genel.h"
#include "content/frmContent.h"
#include "engine/Jetonlar.h"
#include "engine/RunTimeError.h"
#include "mainwindow/frmMain.h"
#include "tests/support/ModalYardimcisi.h"
#include "tests/support/TestOrtami.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTextBlock>
#include <QTreeWidget>
#include <QtTest>

namespace {

QString referanslar(const QList<Jetonlar::Referans>& r) {
    QStringList s;
    for (const Jetonlar::Referans& x : r)
        s << x.adi + QLatin1Char(':') + QString::number(x.yeri);
    return s.join(QLatin1Char('|'));
}

// A document with one text field, active, holding the given stored forms.
struct Ortam {
    explicit Ortam(TestOrtami& o) : f(o.baslatVeYeniBelge()) {
        saha = &o.sahaEkle(4, 10, 10, 300, 100, QStringLiteral("Metin1"));
        Genel().AktifRapor->setAktifSaha(saha);
    }
    void parametre(int id, const QString& ad) {
        Genel().AktifRapor->Parametreler().Add(id, ad, QString(), ad);
    }
    void icerik(const QString& metin) {
        const Jetonlar::Saklanan s = Jetonlar::sakla(metin);
        saha->setSablonMetin(s.sablonMetin);
        saha->setIcerik(metin);
        for (const Jetonlar::Referans& r : s.referanslar)
            saha->SahaParametreleri().Add(1, r.adi, r.yeri, r.anahtar());
    }
    frmMain& f;
    Saha* saha = nullptr;
};

void caretKoy(frmContent& d, int bas, int son = -1) {
    QTextCursor c = d.txtEdit->textCursor();
    c.setPosition(bas);
    if (son >= 0)
        c.setPosition(son, QTextCursor::KeepAnchor);
    d.txtEdit->setTextCursor(c);
}

QColor renk(frmContent& d, int konum) {
    QTextCursor c(d.txtEdit->document());
    c.setPosition(konum + 1);
    return c.charFormat().foreground().color();
}

QTreeWidgetItem* dugum(frmContent& d, const QString& anahtar) {
    for (QTreeWidgetItemIterator it(d.TV); *it; ++it)
        if (frmContent::dugumAnahtari(*it) == anahtar)
            return *it;
    return nullptr;
}

void tikla(frmContent& d, QTreeWidgetItem* n) {
    d.TV->scrollToItem(n);
    const QRect r = d.TV->visualItemRect(n);
    QTest::mouseClick(d.TV->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace

class TstIcerik : public QObject {
    Q_OBJECT
private slots:
    void donusumler_data();
    void donusumler();
    void siraDisiReferans();
    void acilistaJetonlarKirmizi();
    void degismedenTamam();
    void tuslar_data();
    void tuslar();
    void caretIzleme();
    void secimUzerineEkle();
    void agac();
    void ozelSahaDongusu_data();
    void ozelSahaDongusu();
    void parametreCikarma();
    void menudenIptalVeTamam_data();
    void menudenIptalVeTamam();
    void tokensizTamamDegistirmez();
    void hazirSablon();
    void sirasizReferansMetniKorur();
    void digerYollarJetonuKorur_data();
    void digerYollarJetonuKorur();
    void metinAynenOkunur();
    void agacKlavyeIleEkle();
    void anahtariFarkliParametreCikar();
};

void TstIcerik::donusumler_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("sablon");
    QTest::addColumn<QString>("refler");
    QTest::newRow("iki jeton") << "Tarih: {Günün Tarihi} - {Föy No}"
                               << "Tarih: @ - @"
                               << "Günün Tarihi:8|Föy No:12";
    QTest::newRow("Sayın") << "Sayın {Borçlu Adı Soyadı (Yanyana)},"
                           << "Sayın @,"
                           << "Borçlu Adı Soyadı (Yanyana):7";
    QTest::newRow("aynı ad iki kez") << "{Föy No}{Föy No}"
                                     << "@@"
                                     << "Föy No:1|Föy No:2";
    QTest::newRow("kapanmayan") << "a {b} c {d"
                                << "a @ c {d"
                                << "b:3";
    QTest::newRow("iç içe") << "{a{b}"
                            << "@"
                            << "a{b:1";
    QTest::newRow("parantezsiz") << "düz metin @ ile"
                                 << "düz metin @ ile"
                                 << "";
    QTest::newRow("boş") << ""
                         << ""
                         << "";
    QTest::newRow("satırlar") << "{a}\n{b}"
                              << "@\n@"
                              << "a:1|b:3";
}

void TstIcerik::donusumler() {
    QFETCH(QString, metin);
    QFETCH(QString, sablon);
    QFETCH(QString, refler);
    const Jetonlar::Saklanan s = Jetonlar::sakla(metin);
    QCOMPARE(s.sablonMetin, sablon);
    QCOMPARE(referanslar(s.referanslar), refler);
    QCOMPARE(Jetonlar::geriAc(s.sablonMetin, s.referanslar), metin);
    if (!s.referanslar.isEmpty())
        QCOMPARE(s.referanslar.first().anahtar(),
                 s.referanslar.first().adi + QString::number(s.referanslar.first().yeri));
}

void TstIcerik::siraDisiReferans() {
    QVERIFY_THROWS_EXCEPTION(RunTimeError,
                             Jetonlar::geriAc(QStringLiteral("@ @"), {{"a", 3}, {"b", 1}}));
}

void TstIcerik::acilistaJetonlarKirmizi() {
    TestOrtami o;
    Ortam e(o);
    e.saha->setSablonMetin(QStringLiteral("Sayın @,"));
    e.saha->SahaParametreleri().Add(1, QStringLiteral("Borçlu Adı Soyadı (Yanyana)"), 7,
                                    QStringLiteral("Borçlu Adı Soyadı (Yanyana)7"));
    frmContent d(*Genel().AktifRapor);
    QCOMPARE(d.txtEdit->toPlainText(), QStringLiteral("Sayın {Borçlu Adı Soyadı (Yanyana)},"));
    QCOMPARE(renk(d, 0), QColor(Qt::black));
    QCOMPARE(renk(d, 6), QColor(Qt::red));    // "{"
    QCOMPARE(renk(d, 34), QColor(Qt::red));   // "}"
    QCOMPARE(renk(d, 35), QColor(Qt::black)); // ","
}

void TstIcerik::degismedenTamam() {
    TestOrtami o;
    Ortam e(o);
    e.icerik(QStringLiteral("Sayın {Borçlu},\n{Föy No} {Föy No}"));
    frmContent d(*Genel().AktifRapor);
    QTest::mouseClick(d.cmdTamam, Qt::LeftButton);
    QVERIFY(d.TamamaBasildi());
    QCOMPARE(e.saha->SablonMetin(), QStringLiteral("Sayın @,\n@ @"));
    QCOMPARE(e.saha->Icerik(), QStringLiteral("Sayın {Borçlu},\n{Föy No} {Föy No}"));
    const SahaParametreleri& sp = e.saha->SahaParametreleri();
    QCOMPARE(sp.Count(), 3);
    QCOMPARE(sp.KeyOf(2), QStringLiteral("Föy No10"));
    QCOMPARE(sp.Item(3).Yeri(), qint16(12));
    QCOMPARE(sp.Item(3).Tip(), 1);
}

void TstIcerik::tuslar_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<int>("bas");
    QTest::addColumn<int>("son"); // selection end, -1 for none
    QTest::addColumn<int>("tus");
    QTest::addColumn<QString>("yazi");
    QTest::addColumn<QString>("sonuc");
    const QString m = QStringLiteral("ab {Föy No} cd");
    QTest::newRow("{ yazılmaz") << m << 1 << -1 << 0 << "{" << m;
    QTest::newRow("} yazılmaz") << m << 1 << -1 << 0 << "}" << m;
    QTest::newRow("} sonrası geri silme") << m << 11 << -1 << int(Qt::Key_Backspace) << "" << m;
    QTest::newRow("{ öncesi sil") << m << 3 << -1 << int(Qt::Key_Delete) << "" << m;
    QTest::newRow("içeride harf") << m << 5 << -1 << 0 << "x" << m;
    QTest::newRow("içeride geri silme") << m << 5 << -1 << int(Qt::Key_Backspace) << "" << m;
    QTest::newRow("içeride Enter") << m << 5 << -1 << int(Qt::Key_Return) << "" << m;
    QTest::newRow("içeride sil: jeton gider")
        << m << 5 << -1 << int(Qt::Key_Delete) << "" << QStringLiteral("ab  cd");
    QTest::newRow("içeride Alt+S: jeton gider")
        << m << 5 << -1 << -1 << "" << QStringLiteral("ab  cd");
    QTest::newRow("paranteze uzanan seçim") << m << 1 << 4 << 0 << "x" << m;
    QTest::newRow("düz seçim yazılır")
        << m << 0 << 2 << 0 << "x" << QStringLiteral("x {Föy No} cd");
    QTest::newRow("dışarıda harf")
        << m << 12 << -1 << 0 << "x" << QStringLiteral("ab {Föy No} xcd");
    QTest::newRow("dışarıda geri silme")
        << m << 2 << -1 << int(Qt::Key_Backspace) << "" << QStringLiteral("a {Föy No} cd");
}

void TstIcerik::tuslar() {
    QFETCH(QString, metin);
    QFETCH(int, bas);
    QFETCH(int, son);
    QFETCH(int, tus);
    QFETCH(QString, yazi);
    QFETCH(QString, sonuc);
    TestOrtami o;
    Ortam e(o);
    e.parametre(10, QStringLiteral("Föy No"));
    e.icerik(metin);
    frmContent d(*Genel().AktifRapor);
    d.show();
    d.txtEdit->setFocus();
    caretKoy(d, bas, son);
    if (tus == -1)
        QTest::keyClick(d.txtEdit, Qt::Key_S, Qt::AltModifier);
    else if (tus)
        QTest::keyClick(d.txtEdit, Qt::Key(tus));
    else
        QTest::keyClick(d.txtEdit, yazi.at(0).toLatin1());
    QCOMPARE(d.txtEdit->toPlainText(), sonuc);
}

void TstIcerik::caretIzleme() {
    TestOrtami o;
    Ortam e(o);
    e.parametre(10, QStringLiteral("Föy No"));
    e.icerik(QStringLiteral("{Föy No} x"));
    frmContent d(*Genel().AktifRapor);
    for (int caret = 0; caret <= 10; ++caret) {
        caretKoy(d, caret);
        const bool icinde = caret >= 1 && caret <= 7;
        QCOMPARE(d.ParametreIcinde, icinde);
        QCOMPARE(d.cmdMetindenCikar->isEnabled(), icinde);
        QCOMPARE(d.cmdMetneEkle->isEnabled(), !icinde); // a parameter line is selected
    }
    // Moving with the arrow keys inside the token works.
    caretKoy(d, 3);
    d.show();
    d.txtEdit->setFocus();
    QTest::keyClick(d.txtEdit, Qt::Key_Right);
    QCOMPARE(d.txtEdit->textCursor().position(), 4);
    // Removing with the button puts the caret where the token began.
    QTest::mouseClick(d.cmdMetindenCikar, Qt::LeftButton);
    QCOMPARE(d.txtEdit->toPlainText(), QStringLiteral(" x"));
    QCOMPARE(d.txtEdit->textCursor().position(), 0);
}

void TstIcerik::secimUzerineEkle() {
    TestOrtami o;
    Ortam e(o);
    e.parametre(10, QStringLiteral("Föy No"));
    e.icerik(QStringLiteral("Sayın XXX,"));
    frmContent d(*Genel().AktifRapor);
    d.lstParametreler->setCurrentRow(0);
    caretKoy(d, 6, 9);
    QTest::mouseClick(d.cmdMetneEkle, Qt::LeftButton);
    QCOMPARE(d.txtEdit->toPlainText(), QStringLiteral("Sayın {Föy No},"));
    QCOMPARE(d.txtEdit->textCursor().position(), 14);
    QCOMPARE(renk(d, 6), QColor(Qt::red));
    QCOMPARE(renk(d, 14), QColor(Qt::black));
    // A double click on the list inserts as well.
    caretKoy(d, 15);
    const QPoint satir = d.lstParametreler->visualItemRect(d.lstParametreler->item(0)).center();
    QTest::mouseClick(d.lstParametreler->viewport(), Qt::LeftButton, {}, satir);
    QTest::mouseDClick(d.lstParametreler->viewport(), Qt::LeftButton, {}, satir);
    QCOMPARE(d.txtEdit->toPlainText(), QStringLiteral("Sayın {Föy No},{Föy No}"));
}

void TstIcerik::agac() {
    TestOrtami o;
    Ortam e(o);
    frmContent d(*Genel().AktifRapor);
    d.show();
    QVERIFY(!d.cmdSil->isEnabled() && !d.cmdMetneEkle->isEnabled());
    QCOMPARE(d.lstParametreler->count(), 0);
    QCOMPARE(d.TV->topLevelItemCount(), 1);
    QTreeWidgetItem* kok = d.TV->topLevelItem(0);
    QCOMPARE(kok->text(0), QStringLiteral("Mevcut Sahalar"));
    QVERIFY(kok->isExpanded());
    QCOMPARE(kok->childCount(), 10);
    for (int i = 0; i < 10; ++i)
        QVERIFY(!kok->child(i)->isExpanded());

    QTreeWidgetItem* genel = dugum(d, QStringLiteral("Genel Bilgiler"));
    tikla(d, genel);
    QVERIFY(!d.cmdEkle->isEnabled());
    genel->setExpanded(true);
    QTreeWidgetItem* tarih = dugum(d, QStringLiteral("K00001"));
    QCOMPARE(tarih->text(0), QStringLiteral("Günün Tarihi"));
    tikla(d, tarih);
    QVERIFY(d.cmdEkle->isEnabled());
    QTest::mouseClick(d.cmdEkle, Qt::LeftButton);
    QCOMPARE(d.lstParametreler->count(), 1);
    QCOMPARE(d.lstParametreler->item(0)->text(), QStringLiteral("Günün Tarihi"));
    QCOMPARE(Genel().AktifRapor->Parametreler().Item(1).ID(), qint16(1));
    QTest::mouseClick(d.cmdEkle, Qt::LeftButton);
    QCOMPARE(o.p.texts(QStringLiteral("message")),
             QStringList{QStringLiteral("Bu saha zaten eklenmiş durumda")});

    // The field "İcra Müdürlüğü" is addable beside the group of the same name.
    QTreeWidgetItem* icra = dugum(d, QStringLiteral("K00019"));
    icra->parent()->parent()->setExpanded(true);
    icra->parent()->setExpanded(true);
    tikla(d, icra);
    const QPoint n = d.TV->visualItemRect(icra).center();
    QTest::mouseMove(d.TV->viewport(), n);
    QTest::mouseDClick(d.TV->viewport(), Qt::LeftButton, {}, n);
    QCOMPARE(d.lstParametreler->count(), 2);
    QCOMPARE(Genel().AktifRapor->Parametreler().Item(2).ID(), qint16(19));
}

void TstIcerik::ozelSahaDongusu_data() {
    QTest::addColumn<QStringList>("cevaplar");
    QTest::addColumn<QStringList>("sorular"); // 1 first prompt, 2 the name-in-use prompt
    QTest::addColumn<int>("bildirimler");
    QTest::addColumn<QString>("eklenen");
    QTest::newRow("kullanılmış ad, sonra yenisi")
        << QStringList{"var olan", "  Ek Alan  "} << QStringList{"1", "2"} << 0 << "Ek Alan";
    QTest::newRow("iptal eklemez") << QStringList{""} << QStringList{"1"} << 0 << "";
    QTest::newRow("ikinci soruda iptal")
        << QStringList{"var olan", ""} << QStringList{"1", "2"} << 0 << "";
    QTest::newRow("yalnız boşluk reddedilir")
        << QStringList{"   ", ""} << QStringList{"1", "1"} << 1 << "";
    QTest::newRow("parantez reddedilir")
        << QStringList{"a{b", "c}", "Yeni"} << QStringList{"1", "1", "1"} << 2 << "Yeni";
}

void TstIcerik::ozelSahaDongusu() {
    QFETCH(QStringList, cevaplar);
    QFETCH(QStringList, sorular);
    QFETCH(int, bildirimler);
    QFETCH(QString, eklenen);
    TestOrtami o;
    Ortam e(o);
    e.parametre(5001, QStringLiteral("Var Olan"));
    frmContent d(*Genel().AktifRapor);
    for (const QString& c : cevaplar)
        o.p.inputAnswers << c;
    QTest::mouseClick(d.cmdOzelSahaEkle, Qt::LeftButton);
    const QString soru[] = {
        QString(), QStringLiteral("Sahanın Başlığını Yazınız."),
        QStringLiteral("Aynı saha daha önce eklenmiş.Kontrol edip tekrar deneyiniz")};
    QStringList beklenen;
    for (const QString& no : sorular)
        beklenen << soru[no.toInt()];
    QCOMPARE(o.p.texts(QStringLiteral("input")), beklenen);
    QCOMPARE(o.p.calls[0].title, QStringLiteral("Dilekçe Hazırlama"));
    QCOMPARE(o.p.texts(QStringLiteral("message")).size(), bildirimler);
    QVERIFY(o.p.unexpected.isEmpty());
    // The counter moves on whether or not something is added; 5001 was taken.
    QCOMPARE(Genel().OzelSahaID, qint16(5002));
    const Parametreler& ps = Genel().AktifRapor->Parametreler();
    QCOMPARE(ps.Count(), eklenen.isEmpty() ? 1 : 2);
    QCOMPARE(d.lstParametreler->count(), ps.Count());
    if (!eklenen.isEmpty()) {
        QCOMPARE(ps.Item(2).Adi(), eklenen);
        QCOMPARE(ps.Item(2).ID(), qint16(5002));
        QCOMPARE(d.lstParametreler->item(1)->text(), eklenen);
    }
}

void TstIcerik::parametreCikarma() {
    TestOrtami o;
    Ortam e(o);
    e.parametre(10, QStringLiteral("Föy No"));
    e.parametre(5001, QStringLiteral("Çok Uzun Bir Ek Saha Adı"));
    e.icerik(QStringLiteral("x {Föy No}"));
    // Another page uses the long one.
    Rapor& r = *Genel().AktifRapor;
    Sayfa& ikinci = r.Sayfalar().Add(2, 1, 794, 1123, QString());
    ikinci.Sahalar()
        .Add(4, 0, 1, 1, 50, 50, QString(), 10, false, false, false, 1, 1, QString(), QString(), 0,
             QStringLiteral("Diger"), QString(), true)
        .SahaParametreleri()
        .Add(1, QStringLiteral("Çok Uzun Bir Ek Saha Adı"), 1, QStringLiteral("k1"));
    frmContent d(*Genel().AktifRapor);
    const int enUzun = d.MaxParametreUzunlugu;
    QCOMPARE(enUzun, 24);
    d.lstParametreler->setCurrentRow(1);
    QTest::mouseClick(d.cmdSil, Qt::LeftButton);
    const QString kullaniliyor =
        QStringLiteral("Bu parametre kullanılmaktadır. İlk önce kullanıldığı sahalardan siliniz.");
    QCOMPARE(o.p.texts(QStringLiteral("message")), QStringList{kullaniliyor});
    QCOMPARE(r.Parametreler().Count(), 2);
    // Still in the text: refused.
    d.lstParametreler->setCurrentRow(0);
    QTest::mouseClick(d.cmdSil, Qt::LeftButton);
    QCOMPARE(r.Parametreler().Count(), 2);
    // Deleted from the text first: the removal goes through; the field keeps its text until
    // the text is confirmed.
    caretKoy(d, 4);
    QTest::mouseClick(d.cmdMetindenCikar, Qt::LeftButton);
    d.lstParametreler->setCurrentRow(0);
    QTest::mouseClick(d.cmdSil, Qt::LeftButton);
    QCOMPARE(r.Parametreler().Count(), 1);
    QCOMPARE(d.lstParametreler->count(), 1);
    QCOMPARE(e.saha->Icerik(), QStringLiteral("x {Föy No}"));
    QVERIFY(!d.cmdSil->isEnabled());
    QCOMPARE(d.MaxParametreUzunlugu, enUzun);
    QTest::mouseClick(d.cmdTamam, Qt::LeftButton);
    QCOMPARE(e.saha->Icerik(), QStringLiteral("x "));
}

void TstIcerik::menudenIptalVeTamam_data() {
    QTest::addColumn<bool>("tamam");
    QTest::newRow("İptal") << false;
    QTest::newRow("Tamam") << true;
}

void TstIcerik::menudenIptalVeTamam() {
    // From the menu: a parameter added and one removed in the editor; Cancel takes both
    // back and leaves the document unmodified, OK keeps both as one step.
    TestOrtami o;
    Ortam e(o);
    e.parametre(10, QStringLiteral("Föy No"));
    Rapor& r = *Genel().AktifRapor;
    r.Gecmis().setClean();
    QFETCH(bool, tamam);
    modalCevapla([tamam](QWidget* w) {
        auto* d = qobject_cast<frmContent*>(w);
        QVERIFY(d);
        d->lstParametreler->setCurrentRow(0);
        QTest::mouseClick(d->cmdSil, Qt::LeftButton);
        tikla(*d, dugum(*d, QStringLiteral("K00022")));
        QTest::mouseClick(d->cmdEkle, Qt::LeftButton);
        QTest::mouseClick(tamam ? d->cmdTamam : d->cmdIptal, Qt::LeftButton);
    });
    e.f.mnuEdit_Click();
    QStringList adlar;
    for (const Parametre& p : r.Parametreler())
        adlar << p.Adi();
    if (!tamam) {
        QCOMPARE(adlar, QStringList{QStringLiteral("Föy No")});
        QVERIFY(!Genel().Degisti());
        return;
    }
    QCOMPARE(adlar, QStringList{QStringLiteral("İcra Dosya No")});
    QCOMPARE(r.Gecmis().count(), 1);
    r.Gecmis().undo();
    QCOMPARE(r.Parametreler().Count(), 1);
    QCOMPARE(r.Parametreler().Item(1).Adi(), QStringLiteral("Föy No"));
}

void TstIcerik::tokensizTamamDegistirmez() {
    // OK without a change changes nothing, a field without tokens included.
    TestOrtami o;
    Ortam e(o);
    e.icerik(QStringLiteral("Sayın Müdürlüğe"));
    Genel().AktifRapor->Gecmis().setClean();
    frmContent d(*Genel().AktifRapor);
    QTest::mouseClick(d.cmdTamam, Qt::LeftButton);
    QVERIFY(!Genel().Degisti());
    QVERIFY(!e.saha->SahaParametreleriVarsa());
}

void TstIcerik::hazirSablon() {
    TestOrtami o;
    Ortam e(o);
    Genel().AktifRapor->setRaporKodu(250);
    frmContent d(*Genel().AktifRapor);
    d.show();
    QVERIFY(d.lblWarn->isVisible());
    QVERIFY(!d.cmdOzelSahaEkle->isEnabled());
    QTreeWidgetItem* genel = dugum(d, QStringLiteral("Genel Bilgiler"));
    genel->setExpanded(true);
    QTreeWidgetItem* tarih = dugum(d, QStringLiteral("K00001"));
    tikla(d, tarih);
    QVERIFY(!d.cmdEkle->isEnabled());
    const QPoint n = d.TV->visualItemRect(tarih).center();
    QTest::mouseMove(d.TV->viewport(), n);
    QTest::mouseDClick(d.TV->viewport(), Qt::LeftButton, {}, n);
    QCOMPARE(d.lstParametreler->count(), 0);

    TestOrtami o2;
    Ortam e2(o2);
    Genel().AktifRapor->setRaporKodu(301);
    frmContent kullanici(*Genel().AktifRapor);
    kullanici.show();
    QVERIFY(!kullanici.lblWarn->isVisible());
    QVERIFY(kullanici.cmdOzelSahaEkle->isEnabled());
}

void TstIcerik::sirasizReferansMetniKorur() {
    TestOrtami o;
    Ortam e(o);
    e.saha->setSablonMetin(QStringLiteral("@ ve @"));
    e.saha->setIcerik(QStringLiteral("{b} ve {a}"));
    e.saha->SahaParametreleri().Add(1, QStringLiteral("a"), 6, QStringLiteral("a6"));
    e.saha->SahaParametreleri().Add(1, QStringLiteral("b"), 1, QStringLiteral("b1"));
    frmContent d(*Genel().AktifRapor);
    QCOMPARE(o.p.texts(QStringLiteral("plain")).size(), 1);
    QVERIFY(o.p.texts(QStringLiteral("plain"))
                .first()
                .startsWith(QStringLiteral(
                    "Hatanın oluştuğu yer : ParametreleriYerlestir.SahayiDuzenle\r")));
    QCOMPARE(d.txtEdit->toPlainText(), QStringLiteral("{b} ve {a}"));
    QTest::mouseClick(d.cmdTamam, Qt::LeftButton);
    QCOMPARE(e.saha->Icerik(), QStringLiteral("{b} ve {a}"));
    QCOMPARE(e.saha->SablonMetin(), QStringLiteral("@ ve @"));
    QCOMPARE(e.saha->SahaParametreleri().Item(1).Adi(), QStringLiteral("b"));
}

void TstIcerik::digerYollarJetonuKorur_data() {
    // Editing paths that bypass the key rules: the context menu's cut, paste and delete,
    // a drop, middle-click paste (all through the mime-data insert) and input methods.
    QTest::addColumn<QString>("yol");
    QTest::addColumn<int>("bas");
    QTest::addColumn<int>("son");
    QTest::addColumn<QString>("ek");
    QTest::addColumn<QString>("sonuc");
    const QString m = QStringLiteral("Sayın {Föy No} bey");
    QTest::newRow("jeton içine yapıştır") << "yapistir" << 9 << -1 << "XY" << m;
    QTest::newRow("parantezi kesen seçimin üstüne yapıştır") << "yapistir" << 3 << 8 << "XY" << m;
    QTest::newRow("dışarı parantezli yapıştır")
        << "yapistir" << 0 << -1 << "{Ek}" << QStringLiteral("{Ek}Sayın {Föy No} bey");
    QTest::newRow("dışarı yapıştır")
        << "yapistir" << 15 << 18 << "efendi" << QStringLiteral("Sayın {Föy No} efendi");
    QTest::newRow("parantezli seçimi kes") << "kes" << 4 << 10 << "" << m;
    QTest::newRow("jeton içinden kes") << "kes" << 8 << 10 << "" << m;
    QTest::newRow("düz seçimi kes") << "kes" << 0 << 6 << "" << QStringLiteral("{Föy No} bey");
    QTest::newRow("parantezli seçimi sil") << "sil" << 12 << 16 << "" << m;
    QTest::newRow("jeton içine bırak") << "birak" << 10 << -1 << "Z" << m;
    QTest::newRow("giriş yöntemi parantez yazamaz")
        << "girdi" << 0 << -1 << "{a}" << QStringLiteral("aSayın {Föy No} bey");
    QTest::newRow("giriş yöntemi jeton içine yazamaz") << "girdi" << 8 << -1 << "ş" << m;
}

void TstIcerik::digerYollarJetonuKorur() {
    QFETCH(QString, yol);
    QFETCH(int, bas);
    QFETCH(int, son);
    QFETCH(QString, ek);
    QFETCH(QString, sonuc);
    TestOrtami o;
    Ortam e(o);
    e.parametre(10, QStringLiteral("Föy No"));
    e.icerik(QStringLiteral("Sayın {Föy No} bey"));
    frmContent d(*Genel().AktifRapor);
    d.show();
    d.txtEdit->setFocus();
    caretKoy(d, bas, son);
    if (yol == QLatin1String("yapistir")) {
        QGuiApplication::clipboard()->setText(ek);
        d.txtEdit->paste();
    } else if (yol == QLatin1String("kes")) {
        d.txtEdit->cut();
    } else if (yol == QLatin1String("sil")) {
        d.txtEdit->textCursor().removeSelectedText();
    } else if (yol == QLatin1String("birak")) {
        QMimeData veri;
        veri.setText(ek);
        const QPoint n = d.txtEdit->cursorRect().center();
        QDropEvent birak(n, Qt::CopyAction, &veri, Qt::LeftButton, {});
        QApplication::sendEvent(d.txtEdit->viewport(), &birak);
    } else {
        QInputMethodEvent girdi;
        girdi.setCommitString(ek);
        QApplication::sendEvent(d.txtEdit, &girdi);
    }
    QCoreApplication::processEvents();
    QCOMPARE(d.txtEdit->hamMetin(), sonuc);
    // Whatever was taken back, the field's stored forms stay consistent on OK.
    QTest::mouseClick(d.cmdTamam, Qt::LeftButton);
    QCOMPARE(e.saha->Icerik(), sonuc);
    QCOMPARE(e.saha->SablonMetin(), Jetonlar::sakla(sonuc).sablonMetin);
}

void TstIcerik::metinAynenOkunur() {
    // Non-breaking spaces, tabs and other separators are kept; line breaks come back as LF.
    TestOrtami o;
    Ortam e(o);
    const QString metin = QStringLiteral("a\u00a0b\tc\r\nd\re\u2028f");
    e.icerik(metin);
    frmContent d(*Genel().AktifRapor);
    QTest::mouseClick(d.cmdTamam, Qt::LeftButton);
    QCOMPARE(e.saha->Icerik(), QStringLiteral("a\u00a0b\tc\nd\ne\nf"));
    QCOMPARE(e.saha->SablonMetin(), e.saha->Icerik());
}

void TstIcerik::agacKlavyeIleEkle() {
    // The add button follows the tree's current node moved by the keyboard; a group
    // heading never becomes a parameter.
    TestOrtami o;
    Ortam e(o);
    frmContent d(*Genel().AktifRapor);
    d.show();
    QTreeWidgetItem* kok = d.TV->topLevelItem(0);
    d.TV->setFocus();
    d.TV->setCurrentItem(kok);
    QVERIFY(!d.cmdEkle->isEnabled());
    QTest::keyClick(d.TV, Qt::Key_Down); // the first group, "Genel Bilgiler"
    QVERIFY(!d.cmdEkle->isEnabled());
    d.cmdEkle_Click();
    QCOMPARE(Genel().AktifRapor->Parametreler().Count(), 0);
    QTest::keyClick(d.TV, Qt::Key_Right); // open it
    QTest::keyClick(d.TV, Qt::Key_Down);  // its first field
    QTreeWidgetItem* alan = d.TV->currentItem();
    QVERIFY(frmContent::dugumAnahtari(alan) != alan->text(0));
    QVERIFY(d.cmdEkle->isEnabled());
    QTest::mouseClick(d.cmdEkle, Qt::LeftButton);
    QCOMPARE(Genel().AktifRapor->Parametreler().Count(), 1);
    QCOMPARE(Genel().AktifRapor->Parametreler().Item(1).Adi(), alan->text(0).trimmed());
    QTest::keyClick(d.TV, Qt::Key_Up);
    QVERIFY(!d.cmdEkle->isEnabled());
}

void TstIcerik::anahtariFarkliParametreCikar() {
    // A parameter stored under a key other than its name (a template made elsewhere) is
    // removed by the name the list shows.
    TestOrtami o;
    Ortam e(o);
    Genel().AktifRapor->Parametreler().Add(10, QStringLiteral("Föy No"), QString(),
                                           QStringLiteral("baska-anahtar"));
    frmContent d(*Genel().AktifRapor);
    d.lstParametreler->setCurrentRow(0);
    QTest::mouseClick(d.cmdSil, Qt::LeftButton);
    QCOMPARE(Genel().AktifRapor->Parametreler().Count(), 0);
    QCOMPARE(d.lstParametreler->count(), 0);
    QVERIFY(o.p.texts(QStringLiteral("plain")).isEmpty());
}

QTEST_MAIN(TstIcerik)
#include "tst_icerik.moc"
