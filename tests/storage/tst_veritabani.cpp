// Templates in real databases: SQLite files and the test PostgreSQL server, same cases.

#include "app/Baglanti.h"
#include "app/Genel.h"
#include "components/Platform.h"
#include "engine/HazirSablonlar.h"
#include "engine/Rapor.h"
#include "engine/RunTimeError.h"
#include "engine/SablonBicimi.h"
#include "engine/SablonDeposu.h"
#include "mainwindow/AnaPencere.h"
#include "mainwindow/frmMain.h"
#include "storage/Kurtarma.h"
#include "storage/VeritabaniSablonlari.h"
#include "storage/frmDBDialog.h"
#include "tests/support/ModalYardimcisi.h"
#include "tests/support/TestOrtami.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QUndoStack>
#include <QtTest>

namespace {

#define VERITABANI_HAZIRLA()                                                                       \
    QFETCH_GLOBAL(bool, postgresql);                                                               \
    TestOrtami o;                                                                                  \
    {                                                                                              \
        QString neden;                                                                             \
        if (!o.baslatVeritabaniyla(postgresql, &neden)) {                                          \
            if (postgresql && !qEnvironmentVariableIsSet("DILEKCE_PG_ZORUNLU"))                    \
                QSKIP(qPrintable(neden));                                                          \
            QFAIL(qPrintable(neden));                                                              \
        }                                                                                          \
    }                                                                                              \
    [[maybe_unused]] frmMain& f = AnaPencere();

QSqlDatabase vt() {
    return Genel().VTBaglanti.db();
}

// A stored row written straight to the table.
void satirEkle(qint32 kod, const QString& ad, int rtfmi = 0,
               const QByteArray& sablon = QByteArray()) {
    Rapor r;
    r.setRaporKodu(kod);
    r.setRaporAdi(ad);
    r.Sayfalar().Add(1, 1, 794, 1123, QString());
    QSqlQuery q(vt());
    // An identity as a designer gives every row it writes first.
    const bool kimlikli = SablonDeposu::kimlikSutunuVar(vt());
    q.prepare(kimlikli ? QStringLiteral("INSERT INTO tblrapor_sablon (raporkodu, raporadi, rtfmi, "
                                        "sablon, kimlik) VALUES (?, ?, ?, ?, ?)")
                       : QStringLiteral("INSERT INTO tblrapor_sablon (raporkodu, raporadi, rtfmi, "
                                        "sablon) VALUES (?, ?, ?, ?)"));
    q.addBindValue(kod);
    q.addBindValue(ad);
    q.addBindValue(rtfmi);
    q.addBindValue(sablon.isEmpty() ? SablonBicimi::yaz(r) : sablon);
    if (kimlikli)
        q.addBindValue(QStringLiteral("kimlik-%1-%2").arg(kod).arg(ad));
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

QString ad(qint32 kod) {
    QSqlQuery q(vt());
    q.prepare(QStringLiteral("SELECT raporadi FROM tblrapor_sablon WHERE raporkodu = ?"));
    q.addBindValue(kod);
    q.exec();
    return q.next() ? q.value(0).toString() : QString();
}

// The template text a row holds.
QByteArray satirMetni(qint32 kod) {
    QSqlQuery q(vt());
    q.prepare(QStringLiteral("SELECT sablon FROM tblrapor_sablon WHERE raporkodu = ?"));
    q.addBindValue(kod);
    q.exec();
    return q.next() ? SablonDeposu::satirdanSablon(q.value(0).toByteArray(), 1 << 20)
                    : QByteArray();
}

// Another designer opens the row, adds a page and stores it.
void meslektasDegistirir(qint32 kod) {
    std::unique_ptr<Rapor> r = SablonDeposu::yukle(vt(), kod);
    r->Sayfalar().Add(r->Sayfalar().Count() + 1, 1, 794, 1123, QString());
    r->setVeritabaniSurumu(SablonDeposu::kaydet(vt(), *r, false));
}

QStringList tarayiciSatirlari(frmDBDialog& d) {
    QStringList s;
    for (int i = 0; i < d.grd->rowCount(); ++i)
        s << QStringLiteral("%1:%2").arg(d.satirKodu(i)).arg(d.grd->item(i, 0)->text());
    return s;
}

} // namespace

class TstVeritabani : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() {
        QTest::addColumn<bool>("postgresql");
        QTest::newRow("sqlite") << false;
        QTest::newRow("postgresql") << true;
    }
    void kodAyirma();
    void farkliKaydetVeAc();
    void adDenetimleri();
    void hazirSablonSorusuzKaydedilir();
    void bozukSatirBelgeyiKorur();
    void tarayici();
    void tarayiciSilme();
    void klavyeIleArama();
    void aramaHerDenetimdenKaydirmaGerekince();
    void ayniKodaIkiKullanici();
    void hazirSablonlar();
    void sunucuKoptu();
    void ikiSurecAyniAnda();
    void baskasininDegisikligi_data();
    void baskasininDegisikligi();
    void baskasiSildi();
    void kodBaskaSablonunOldu_data();
    void kodBaskaSablonunOldu();
    void kimliksizTablodaUstuneYazilmaz();
    void tarayiciDegisenSatiriSormadanSilmez();
    void sqliteKilitliyken();
    void kurtarilanBelgeSurumunuBilir_data();
    void kurtarilanBelgeSurumunuBilir();
    void yoluylaAnilanResimSorulur_data();
    void yoluylaAnilanResimSorulur();
    void tutulanSatirBeklenmez();
    void surumsuzSatirDegisince_data();
    void surumsuzSatirDegisince();
    void surumAdimi();
};

void TstVeritabani::kodAyirma() {
    VERITABANI_HAZIRLA();
    QCOMPARE(f.GetNewRaporKodu(), 301);
    satirEkle(5, QStringLiteral("Hazır"));
    QCOMPARE(f.GetNewRaporKodu(), 301);
    for (int kod : {301, 302, 305})
        satirEkle(kod, QStringLiteral("Şablon %1").arg(kod));
    QCOMPARE(f.GetNewRaporKodu(), 306);
}

void TstVeritabani::farkliKaydetVeAc() {
    VERITABANI_HAZIRLA();
    o.sahaEkle(4, 10, 10, 200, 40, QStringLiteral("Metin1"))
        .setIcerik(QStringLiteral("Sayın {Borçlu}"));
    f.txtBaslik->setText(QStringLiteral("Ali'nin Dilekçesi"));
    TestOrtami::degisiklikYap();
    f.mnuDBSaveAs->trigger();
    QVERIFY(o.p.calls.isEmpty());
    QCOMPARE(ad(301), QStringLiteral("Ali'nin Dilekçesi"));
    QCOMPARE(Genel().AktifRapor->RaporKodu(), 301);
    QVERIFY(!Genel().Degisti());
    QCOMPARE(TestOrtami::baslik(f), QStringLiteral("Dilekçe Hazırlama - [Ali'nin Dilekçesi]"));
    QVERIFY(f.mnusave->isEnabled());

    // Open it again through the browser.
    f.mnuNew_Click();
    modalCevapla([](QWidget* w) {
        auto* d = qobject_cast<frmDBDialog*>(w);
        QCOMPARE(d->lblRaporAdi->text(), QStringLiteral("Ali'nin Dilekçesi"));
        QTest::mouseClick(d->cmdTamam, Qt::LeftButton);
    });
    f.mnuDBOpen->trigger();
    Rapor& r = *Genel().AktifRapor;
    QCOMPARE(r.RaporKodu(), 301);
    QCOMPARE(r.AktifSayfa()->Sahalar().Item(1).Icerik(), QStringLiteral("Sayın {Borçlu}"));
    QCOMPARE(f.txtBaslik->text(), QStringLiteral("Ali'nin Dilekçesi"));
    QVERIFY(Genel().AktifDosya.isEmpty());
    QVERIFY(o.p.unexpected.isEmpty());
}

void TstVeritabani::adDenetimleri() {
    VERITABANI_HAZIRLA();
    satirEkle(301, QStringLiteral("Haciz"));
    f.txtBaslik->setText(QStringLiteral("Haciz"));
    TestOrtami::degisiklikYap();
    f.mnuDBSaveAs->trigger();
    QCOMPARE(
        o.p.texts(QStringLiteral("message")),
        QStringList{QStringLiteral("Aynı isimli başka bir dilekçe zaten mevcut. Lütfen dilekçe "
                                   "adını değiştirip tekrar deneyiniz.")});
    QVERIFY(ad(302).isEmpty());
    QVERIFY(Genel().Degisti());
    f.txtBaslik->clear();
    o.p.clear();
    f.mnuDBSaveAs->trigger();
    QCOMPARE(o.p.texts(QStringLiteral("message")),
             QStringList{QStringLiteral(
                 "Dilekçe ismi boş kalamaz. Lütfen Kontrol edip tekrar deneyiniz.")});
    f.txtBaslik->setText(QStringLiteral("   "));
    f.mnuDBSaveAs->trigger();
    QCOMPARE(ad(302), QStringLiteral("   "));
}

void TstVeritabani::hazirSablonSorusuzKaydedilir() {
    VERITABANI_HAZIRLA();
    satirEkle(5, QStringLiteral("Hazır Şablon"));
    QVERIFY(VeritabanindanYukle(5));
    f.txtBaslik->setText(QStringLiteral("Hazır Şablon (düzeltilmiş)"));
    f.mnusave_Click();
    QVERIFY(o.p.calls.isEmpty());
    QCOMPARE(ad(5), QStringLiteral("Hazır Şablon (düzeltilmiş)"));
}

void TstVeritabani::bozukSatirBelgeyiKorur() {
    VERITABANI_HAZIRLA();
    satirEkle(320, QStringLiteral("Bozuk"), 0, "{\"bicim\": \"DilekceSablonu\", \"surum\": 1, ");
    Rapor* once = Genel().AktifRapor.get();
    modalCevapla([](QWidget* w) {
        QTest::mouseClick(qobject_cast<frmDBDialog*>(w)->cmdTamam, Qt::LeftButton);
    });
    // The open document is a file document: it stays one, with its name.
    Genel().AktifDosya = o.yol(QStringLiteral("acik.vyx"));
    f.mnuDBOpen->trigger();
    QCOMPARE(o.p.texts(QStringLiteral("message")),
             QStringList{QStringLiteral("Bu geçerli bir rapor dosyası değil.")});
    QCOMPARE(Genel().AktifRapor.get(), once);
    QCOMPARE(Genel().AktifDosya, o.yol(QStringLiteral("acik.vyx")));
    QVERIFY(f.lblSayfaNo->text().isEmpty());
    // Compressed rows that lie about their size or do not unpack are refused too.
    satirEkle(321, QStringLiteral("Dev"), 0, QByteArray("\x7f\xff\xff\xffxxxx", 8));
    satirEkle(322, QStringLiteral("Çöp"), 0, QByteArray("\x01\x01\x01\x01garbage", 11));
    // A small row that says 100 bytes but inflates to 64 MiB, over the size limit.
    QByteArray bomba(4, '\0');
    bomba[3] = 100;
    bomba += qCompress(QByteArray(64 << 20, '\0'), 9).mid(4);
    QVERIFY(bomba.size() < 256 * 1024);
    satirEkle(323, QStringLiteral("Bomba"), 0, bomba);
    o.p.clear();
    QVERIFY(!VeritabanindanYukle(321));
    QVERIFY(!VeritabanindanYukle(322));
    QVERIFY(!VeritabanindanYukle(323));
    QCOMPARE(o.p.texts(QStringLiteral("message")).size(), 3);
    QCOMPARE(Genel().AktifRapor.get(), once);
}

void TstVeritabani::tarayici() {
    VERITABANI_HAZIRLA();
    satirEkle(9, QStringLiteral("Dokuz"));
    satirEkle(10, QStringLiteral("On"));
    satirEkle(11, QStringLiteral("RTF"), 1);
    satirEkle(3, QStringLiteral("Zabıt"));
    satirEkle(301, QStringLiteral("Borç"));
    satirEkle(302, QStringLiteral("Ahmet"));
    frmDBDialog d;
    d.DialogTipi = 1;
    d.show();
    QCOMPARE(tarayiciSatirlari(d), (QStringList{"302:Ahmet", "301:Borç", "3:Zabıt"}));
    QCOMPARE(d.grd->horizontalHeaderItem(0)->text(), QStringLiteral("Rapor Adı"));
    QCOMPARE(d.grd->currentRow(), 0);
    QCOMPARE(d.lblRaporAdi->text(), QStringLiteral("Ahmet"));
    QCOMPARE(d.grd->item(0, 0)->foreground().color(), QColor(0, 0, 255));
    QVERIFY(d.grd->item(2, 0)->foreground().color() != QColor(0, 0, 255));
    QCOMPARE(d.grd->columnWidth(0), 333);
    // Double click chooses the row.
    const QRect r = d.grd->visualItemRect(d.grd->item(1, 0));
    QTest::mouseClick(d.grd->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(d.grd->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(d.RaporKodu, 301);
    QCOMPARE(d.RaporAdi, QStringLiteral("Borç"));

    frmDBDialog cikis;
    cikis.show();
    QTest::mouseClick(cikis.cmdIptal, Qt::LeftButton);
    QCOMPARE(cikis.RaporKodu, -1);
}

void TstVeritabani::tarayiciSilme() {
    VERITABANI_HAZIRLA();
    satirEkle(3, QStringLiteral("Zabıt"));
    satirEkle(301, QStringLiteral("Zeynep"));
    satirEkle(302, QStringLiteral("Ahmet"));
    frmDBDialog d;
    d.show();
    const QStringList satirlar = tarayiciSatirlari(d);
    d.grd->setCurrentCell(int(satirlar.indexOf(QStringLiteral("3:Zabıt"))), 0); // ready-made
    QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
    QCOMPARE(o.p.texts(QStringLiteral("message")),
             QStringList{QStringLiteral("Hazır gelen dilekçeleri silemezsiniz.")});
    QCOMPARE(ad(3), QStringLiteral("Zabıt"));
    o.p.clear();
    d.grd->setCurrentCell(int(satirlar.indexOf(QStringLiteral("302:Ahmet"))), 0);
    o.p.messageAnswers << 3;
    QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
    QCOMPARE(
        o.p.texts(QStringLiteral("message")),
        QStringList{QStringLiteral("Ahmet isimli dilekçeyi silmek istediğinizden emin misiniz?")});
    QVERIFY(ad(302).isEmpty());
    QCOMPARE(tarayiciSatirlari(d), (QStringList{"3:Zabıt", "301:Zeynep"})); // now by code
    QVERIFY(d.cmdDelete->isEnabled());
    // An empty list: Open gives the notice.
    QSqlQuery(vt()).exec(QStringLiteral("DELETE FROM tblrapor_sablon"));
    d.RaporIsimleriniYukle(2);
    o.p.clear();
    QTest::mouseClick(d.cmdTamam, Qt::LeftButton);
    QCOMPARE(o.p.texts(QStringLiteral("message")),
             QStringList{QStringLiteral("Lütfen var olan bir rapor dosyası seçiniz.")});
    QVERIFY(d.isVisible());
}

void TstVeritabani::klavyeIleArama() {
    VERITABANI_HAZIRLA();
    satirEkle(301, QStringLiteral("ılık"));
    satirEkle(302, QStringLiteral("İcra"));
    satirEkle(303, QStringLiteral("Irmak"));
    satirEkle(304, QStringLiteral("iade"));
    satirEkle(305, QStringLiteral("Avans"));
    frmDBDialog d;
    d.DialogTipi = 1;
    d.show();
    d.RaporIsimleriniYukle(1); // by code: ılık, İcra, Irmak, iade, Avans
    auto yaz = [&d](QChar c) {
        d.Form_KeyPress(c);
        return d.satirKodu(d.grd->currentRow());
    };
    QCOMPARE(yaz(QChar(u'i')), 302); // İcra
    QCOMPARE(yaz(QChar(u'i')), 304); // iade: cycles through the matches
    QCOMPARE(yaz(QChar(u'i')), 302);
    QCOMPARE(yaz(QChar(u'ı')), 303); // Irmak
    QCOMPARE(yaz(QChar(u'ı')), 301); // ılık
    QCOMPARE(yaz(QChar(u'a')), 305);
    QCOMPARE(yaz(QChar(u'a')), 305); // only the current row matches: nothing changes
    QCOMPARE(d.lblRaporAdi->text(), QStringLiteral("Avans"));
    QCOMPARE(BuyukHarf(QChar(u'ş')), QChar(u'Ş'));
    QCOMPARE(BuyukHarf(QChar(u'7')), QChar(u'7'));
}

void TstVeritabani::aramaHerDenetimdenKaydirmaGerekince() {
    VERITABANI_HAZIRLA();
    for (int i = 0; i < 80; ++i)
        satirEkle(301 + i, QStringLiteral("%1 Şablon %2")
                               .arg(QChar(i < 40 ? u'A' : u'B'))
                               .arg(i, 2, 10, QChar(u'0')));
    frmDBDialog d;
    d.DialogTipi = 1;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // A letter typed while a button has the focus searches as well.
    d.cmdIptal->setFocus();
    QTest::keyClick(d.cmdIptal, 'a');
    QCOMPARE(d.grd->currentRow(), 1);
    // A visible match does not scroll the list.
    const int ust = d.grd->rowAt(0);
    QCOMPARE(ust, 0);
    QTest::keyClick(d.cmdIptal, 'a');
    QCOMPARE(d.grd->currentRow(), 2);
    QCOMPARE(d.grd->rowAt(0), 0);
    // One out of sight becomes the top row.
    QTest::keyClick(d.grd, 'b');
    QCOMPARE(d.grd->currentRow(), 40);
    QCOMPARE(d.grd->rowAt(0), 40);
    QVERIFY(o.p.calls.isEmpty());
}

void TstVeritabani::ayniKodaIkiKullanici() {
    VERITABANI_HAZIRLA();
    f.txtBaslik->setText(QStringLiteral("Benim"));
    const qint32 kod = f.GetNewRaporKodu();
    QCOMPARE(kod, 301);
    // Another designer stores a template under the same new code meanwhile.
    satirEkle(301, QStringLiteral("Meslektaşın"));
    QVERIFY(VeritabaninaKaydet(kod, QStringLiteral("Benim"), true));
    QCOMPARE(ad(301), QStringLiteral("Meslektaşın"));
    QCOMPARE(ad(302), QStringLiteral("Benim"));
    QCOMPARE(Genel().AktifRapor->RaporKodu(), 302);
    // The store itself refuses a new row on a taken code, writing nothing.
    Rapor r;
    r.setRaporKodu(301);
    r.setRaporAdi(QStringLiteral("Üzerine"));
    QVERIFY_THROWS_EXCEPTION(RunTimeError, SablonDeposu::kaydet(vt(), r, true));
    QCOMPARE(ad(301), QStringLiteral("Meslektaşın"));
}

void TstVeritabani::hazirSablonlar() {
    VERITABANI_HAZIRLA();
    hazirSablonlariEkle(vt());
    hazirSablonlariEkle(vt()); // a second run adds nothing
    QCOMPARE(ad(1), QStringLiteral("Haciz Talebi"));
    QCOMPARE(ad(2), QStringLiteral("Dosya Kapama Talebi"));
    QVERIFY(VeritabanindanYukle(1));
    const Rapor& r = *Genel().AktifRapor;
    QVERIFY(r.Sayfalar().Item(1).Sahalar().Count() >= 6);
    QVERIFY(r.Sayfalar()
                .Item(1)
                .Sahalar()
                .Item(QStringLiteral("Muhatap"))
                .Icerik()
                .contains(QStringLiteral("{İcra Müdürlüğü}")));
    QCOMPARE(f.GetNewRaporKodu(), 301);
}

void TstVeritabani::sunucuKoptu() {
    VERITABANI_HAZIRLA();
    if (!postgresql)
        QSKIP("a server connection only breaks on PostgreSQL");
    satirEkle(301, QStringLiteral("Önceki"));
    QVERIFY(VeritabanindanYukle(301));
    f.txtBaslik->setText(QStringLiteral("Sonraki"));
    TestOrtami::degisiklikYap();
    {
        // The server ends the designer's session, as when it is stopped.
        QSqlDatabase yonetici = QSqlDatabase::cloneDatabase(vt(), QStringLiteral("yonetici"));
        QVERIFY(yonetici.open());
        QSqlQuery(yonetici).exec(
            QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = "
                           "current_database() AND pid <> pg_backend_pid()"));
        yonetici.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("yonetici"));
    o.p.clear();
    f.mnusave_Click();
    const QStringList bildirimler = o.p.texts(QStringLiteral("message"));
    QCOMPARE(bildirimler.size(), 1);
    QVERIFY2(bildirimler.first().startsWith(QStringLiteral("Veritabanı işlemi başarısız oldu")),
             qPrintable(bildirimler.first()));
    QVERIFY(Genel().Degisti());
    // The row is as it was: read it over a fresh connection.
    QSqlDatabase yeni = QSqlDatabase::cloneDatabase(vt(), QStringLiteral("yeni"));
    QVERIFY(yeni.open());
    QSqlQuery q(yeni);
    q.exec(QStringLiteral("SELECT raporadi FROM tblrapor_sablon WHERE raporkodu = 301"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Önceki"));
    q.finish();
    yeni.close();
}

void TstVeritabani::ikiSurecAyniAnda() {
    VERITABANI_HAZIRLA();
    // Two designers in two processes store new templates at the same time.
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("DILEKCE_SQL_KULLANICI"),
                 qEnvironmentVariable("DILEKCE_TEST_PG_USER"));
    ortam.insert(QStringLiteral("DILEKCE_SQL_SIFRE"), QString());
    const int sayi = 15;
    QList<QProcess*> surecler;
    for (const QString& onek : {QStringLiteral("Ayşe"), QStringLiteral("Barış")}) {
        auto* p = new QProcess(this);
        p->setProcessEnvironment(ortam);
        p->start(QStringLiteral(KAYDET_YARDIMCI), {onek, QString::number(sayi)});
        surecler << p;
    }
    for (QProcess* p : surecler) {
        QVERIFY(p->waitForFinished(120000));
        QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        delete p;
    }
    QSqlQuery q(vt());
    q.exec(
        QStringLiteral("SELECT count(*), count(DISTINCT raporadi), min(raporkodu), max(raporkodu) "
                       "FROM tblrapor_sablon"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2 * sayi);
    QCOMPARE(q.value(1).toInt(), 2 * sayi); // nobody's template was overwritten
    QCOMPARE(q.value(2).toInt(), 301);
    QCOMPARE(q.value(3).toInt(), 300 + 2 * sayi);
}

void TstVeritabani::baskasininDegisikligi_data() {
    QTest::addColumn<int>("cevap");
    QTest::newRow("üzerine") << int(MesajSonucu::Evet);
    QTest::newRow("yeni dilekçe") << int(MesajSonucu::Hayir);
    QTest::newRow("vazgeç") << int(MesajSonucu::Iptal);
}

void TstVeritabani::baskasininDegisikligi() {
    // Designers A (this window) and B open template 305; B stores a change first. A's
    // Save does not undo it silently: A is asked.
    QFETCH(int, cevap);
    VERITABANI_HAZIRLA();
    satirEkle(305, QStringLiteral("Ortak"));
    QVERIFY(f.veritabanindanAc(305));
    meslektasDegistirir(305);
    const QByteArray meslektasin = satirMetni(305);
    TestOrtami::degisiklikYap();
    const QByteArray benim = SablonBicimi::yaz(*Genel().AktifRapor);
    o.p.clear();
    o.p.messageAnswers << cevap;
    o.p.inputAnswers << QStringLiteral("Ortak (benim)");
    // The row as the question shows it: the colleague's save.
    const SablonDeposu::SatirBilgisi satir = SablonDeposu::satirBilgisi(vt(), 305);
    f.mnusave_Click();
    QCOMPARE(o.p.texts(QStringLiteral("message")).first(),
             QStringLiteral("Bu şablon siz açtıktan sonra başka bir kullanıcı tarafından "
                            "değiştirildi.\r305 kodlu kayıtta şu anda \"Ortak\" dilekçesi "
                            "bulunuyor, son değişiklik: %1.\rÜzerine kaydetmek için 'Evet' e, "
                            "yeni bir dilekçe olarak kaydetmek için 'Hayır' a basın.")
                 .arg(degismeMetni(satir.zaman)));
    Rapor& r = *Genel().AktifRapor;
    if (cevap == MesajSonucu::Evet) {
        QCOMPARE(satirMetni(305), benim);
        QVERIFY(!Genel().Degisti());
        // Saved over it, A saves again without a question: the version is A's own now.
        TestOrtami::degisiklikYap();
        o.p.clear();
        f.mnusave_Click();
        QCOMPARE(o.p.texts(QStringLiteral("message")), QStringList{});
        QCOMPARE(satirMetni(305), SablonBicimi::yaz(r));
    } else if (cevap == MesajSonucu::Hayir) {
        QCOMPARE(o.p.calls.last().kind, QStringLiteral("input"));
        QCOMPARE(o.p.calls.last().extra, QStringLiteral("Ortak (kopya)"));
        QCOMPARE(satirMetni(305), meslektasin);
        QCOMPARE(r.RaporKodu(), 306);
        QCOMPARE(ad(306), QStringLiteral("Ortak (benim)"));
        QCOMPARE(f.txtBaslik->text(), QStringLiteral("Ortak (benim)"));
        QVERIFY(!Genel().Degisti());
    } else {
        QCOMPARE(satirMetni(305), meslektasin);
        QCOMPARE(r.RaporKodu(), 305);
        QVERIFY(Genel().Degisti());
        QVERIFY(ad(306).isEmpty());
    }
}

void TstVeritabani::baskasiSildi() {
    // B deleted the template A has open: A's Save says so and offers a new template; the
    // deleted one never comes back under its code by itself.
    VERITABANI_HAZIRLA();
    satirEkle(305, QStringLiteral("Silinen"));
    QVERIFY(f.veritabanindanAc(305));
    QSqlQuery(vt()).exec(QStringLiteral("DELETE FROM tblrapor_sablon WHERE raporkodu = 305"));
    TestOrtami::degisiklikYap();
    o.p.clear();
    o.p.messageAnswers << MesajSonucu::Hayir;
    f.mnusave_Click();
    QCOMPARE(o.p.texts(QStringLiteral("message")),
             QStringList{QStringLiteral("Bu şablon siz açtıktan sonra başka bir kullanıcı "
                                        "tarafından silindi.\rYeni bir dilekçe olarak kaydetmek "
                                        "istiyor musunuz?")});
    QVERIFY(ad(305).isEmpty());
    QVERIFY(Genel().Degisti());
    o.p.messageAnswers << MesajSonucu::Evet;
    o.p.inputAnswers << QStringLiteral("Silinen");
    f.mnusave_Click();
    QVERIFY(ad(305).isEmpty());
    QCOMPARE(ad(301), QStringLiteral("Silinen"));
    QCOMPARE(Genel().AktifRapor->RaporKodu(), 301);
    QVERIFY(!Genel().Degisti());
}

void TstVeritabani::kodBaskaSablonunOldu_data() {
    QTest::addColumn<QString>("baskasininAdi");
    QTest::newRow("başka ad") << QStringLiteral("Başkası");
    QTest::newRow("aynı ad") << QStringLiteral("Benimki");
}

void TstVeritabani::kodBaskaSablonunOldu() {
    // B deleted A's template and stored another under the freed code, perhaps under the
    // same name: it is never stored over, only beside.
    QFETCH(QString, baskasininAdi);
    VERITABANI_HAZIRLA();
    satirEkle(305, QStringLiteral("Benimki"));
    QVERIFY(f.veritabanindanAc(305));
    QSqlQuery(vt()).exec(QStringLiteral("DELETE FROM tblrapor_sablon WHERE raporkodu = 305"));
    Rapor baskasi;
    baskasi.setRaporKodu(305);
    baskasi.setRaporAdi(baskasininAdi);
    SablonDeposu::kaydet(vt(), baskasi, true);
    const QByteArray baskasininSatiri = satirMetni(305);
    TestOrtami::degisiklikYap();
    o.p.clear();
    o.p.messageAnswers << MesajSonucu::Hayir;
    f.mnusave_Click();
    QCOMPARE(o.p.texts(QStringLiteral("message")),
             QStringList{QStringLiteral("Bu şablon siz açtıktan sonra başka bir kullanıcı "
                                        "tarafından silindi.\r305 kodunu şimdi \"%1\" "
                                        "dilekçesi kullanıyor.\rYeni bir dilekçe olarak "
                                        "kaydetmek istiyor musunuz?")
                             .arg(baskasininAdi)});
    QCOMPARE(o.p.calls.first().form, int(MesajTipi::EvetHayir));
    QCOMPARE(satirMetni(305), baskasininSatiri);
    QVERIFY(Genel().Degisti());
}

void TstVeritabani::kimliksizTablodaUstuneYazilmaz() {
    // A table without the identity column cannot tell the same template from another: a
    // row changed meanwhile is offered only a new template, or nothing.
    VERITABANI_HAZIRLA();
    satirEkle(306, QStringLiteral("Ortak"));
    QVERIFY(f.veritabanindanAc(306));
    SablonDeposu::calistir(vt(), QStringLiteral("ALTER TABLE tblrapor_sablon DROP COLUMN kimlik"));
    meslektasDegistirir(306);
    const QByteArray meslektasin = satirMetni(306);
    TestOrtami::degisiklikYap();
    o.p.clear();
    o.p.messageAnswers << MesajSonucu::Hayir;
    f.mnusave_Click();
    const QStringList sorular = o.p.texts(QStringLiteral("message"));
    QCOMPARE(sorular.size(), 1);
    QVERIFY2(sorular.first().contains(QStringLiteral("şablonların kimliğini tutmadığından")),
             qPrintable(sorular.first()));
    QCOMPARE(o.p.calls.first().form, int(MesajTipi::EvetHayir));
    QCOMPARE(satirMetni(306), meslektasin);
}

void TstVeritabani::tarayiciDegisenSatiriSormadanSilmez() {
    VERITABANI_HAZIRLA();
    satirEkle(301, QStringLiteral("Değişen"));
    frmDBDialog d;
    d.show();
    QCOMPARE(d.grd->columnCount(), 2);
    d.grd->setCurrentCell(0, 0);
    meslektasDegistirir(301); // after the list was made
    const QString zaman = degismeMetni(SablonDeposu::satirBilgisi(vt(), 301).zaman);
    QCOMPARE(zaman.size(), 19);
    o.p.messageAnswers << MesajSonucu::Evet << MesajSonucu::Hayir;
    QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
    QCOMPARE(o.p.texts(QStringLiteral("message")).last(),
             QStringLiteral("\"Değişen\" dilekçesi listelendikten sonra başka bir kullanıcı "
                            "tarafından değiştirildi (son değişiklik: %1).\rYine de silmek istiyor "
                            "musunuz?")
                 .arg(zaman));
    QCOMPARE(ad(301), QStringLiteral("Değişen"));
    // The list now shows the change; asked again, yes deletes it.
    QCOMPARE(d.grd->item(0, 1)->text(), zaman.left(16));
    o.p.messageAnswers << MesajSonucu::Evet;
    QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
    QVERIFY(ad(301).isEmpty());
    // Listed, then deleted by another who stored a new template under the freed code: the
    // new one is never deleted in its place.
    satirEkle(301, QStringLiteral("Eski"));
    d.RaporIsimleriniYukle(1);
    d.grd->setCurrentCell(0, 0);
    QSqlQuery(vt()).exec(QStringLiteral("DELETE FROM tblrapor_sablon WHERE raporkodu = 301"));
    Rapor yeni;
    yeni.setRaporKodu(301);
    yeni.setRaporAdi(QStringLiteral("Yeni"));
    SablonDeposu::kaydet(vt(), yeni, true);
    o.p.clear();
    o.p.messageAnswers << MesajSonucu::Evet;
    QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
    QCOMPARE(o.p.texts(QStringLiteral("message")).last(),
             QStringLiteral("\"Eski\" dilekçesi listelendikten sonra silinmiş; 301 kodunu şimdi "
                            "\"Yeni\" dilekçesi kullanıyor. O silinmedi."));
    QCOMPARE(ad(301), QStringLiteral("Yeni"));
}

void TstVeritabani::sqliteKilitliyken() {
    // Another designer holds the shared SQLite file's lock: Save waits a few seconds, then
    // says so; the work stays unsaved, and a later Save stores it.
    VERITABANI_HAZIRLA();
    if (postgresql)
        QSKIP("an SQLite file's lock");
    satirEkle(305, QStringLiteral("Ortak"));
    QVERIFY(f.veritabanindanAc(305));
    TestOrtami::degisiklikYap();
    {
        QSqlDatabase baska =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("baska"));
        baska.setDatabaseName(vt().databaseName());
        QVERIFY(baska.open());
        QVERIFY(QSqlQuery(baska).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        o.p.clear();
        QElapsedTimer sure;
        sure.start();
        f.mnusave_Click();
        QVERIFY(sure.elapsed() >= SqliteBeklemesi - 500);
        QCOMPARE(o.p.texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Veritabanı işlemi başarısız oldu: şablon "
                                            "veritabanını şu anda başka bir tasarımcı kullanıyor "
                                            "(kilitli); biraz sonra yeniden deneyiniz")});
        QVERIFY(Genel().Degisti());
        // A Save As that fails the same way leaves the code: the next Save must not go to a
        // code this document never took.
        o.p.clear();
        f.txtBaslik->setText(QStringLiteral("Ortak 2"));
        f.mnuDBSaveAs->trigger();
        QCOMPARE(Genel().AktifRapor->RaporKodu(), 305);
        QCOMPARE(Genel().AktifRapor->RaporAdi(), QStringLiteral("Ortak"));
        f.txtBaslik->setText(QStringLiteral("Ortak"));
        QVERIFY(QSqlQuery(baska).exec(QStringLiteral("ROLLBACK")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("baska"));
    o.p.clear();
    f.mnusave_Click();
    QCOMPARE(o.p.texts(QStringLiteral("message")), QStringList{});
    QVERIFY(!Genel().Degisti());
}

void TstVeritabani::kurtarilanBelgeSurumunuBilir_data() {
    QTest::addColumn<bool>("degisti");
    QTest::newRow("satır aynı") << false;
    QTest::newRow("başkası değiştirdi") << true;
}

void TstVeritabani::kurtarilanBelgeSurumunuBilir() {
    // A designer with 305 open crashed. The work restored at the next start knows the row
    // version it was made from: stored back as a plain Save while nobody changed the row,
    // only with the question when someone did.
    QFETCH(bool, degisti);
    VERITABANI_HAZIRLA();
    satirEkle(305, QStringLiteral("Ortak"));
    QVERIFY(f.veritabanindanAc(305));
    TestOrtami::degisiklikYap();
    QDir().mkpath(Kurtarma::klasor());
    QFile kalan(Kurtarma::klasor() + QStringLiteral("/1-1.kurtarma"));
    QVERIFY(kalan.open(QIODevice::WriteOnly));
    kalan.write(Kurtarma::icerik(*Genel().AktifRapor, QString(), QDateTime::currentDateTime()));
    kalan.close();
    Genel().AktifRapor->Gecmis().setClean(); // this window's own work is not the point
    if (degisti)
        meslektasDegistirir(305);
    const QByteArray once = satirMetni(305);
    o.p.clear();
    o.p.messageAnswers << MesajSonucu::Evet;
    f.KurtarmaSor();
    QCOMPARE(Genel().AktifRapor->RaporKodu(), 305);
    QVERIFY(Genel().Degisti());
    o.p.clear();
    o.p.messageAnswers << MesajSonucu::Iptal;
    f.mnusave_Click();
    if (!degisti) {
        QCOMPARE(o.p.texts(QStringLiteral("message")), QStringList{});
        QCOMPARE(satirMetni(305), SablonBicimi::yaz(*Genel().AktifRapor));
        return;
    }
    QVERIFY2(o.p.texts(QStringLiteral("message"))
                 .value(0)
                 .startsWith(
                     QStringLiteral("Bu şablon siz açtıktan sonra başka bir kullanıcı tarafından "
                                    "değiştirildi.")),
             qPrintable(o.p.texts(QStringLiteral("message")).value(0)));
    QCOMPARE(satirMetni(305), once);
}

void TstVeritabani::yoluylaAnilanResimSorulur_data() {
    QTest::addColumn<int>("cevap");
    QTest::newRow("Hayır") << int(MesajSonucu::Hayir);
    QTest::newRow("Evet") << int(MesajSonucu::Evet);
}

void TstVeritabani::yoluylaAnilanResimSorulur() {
    // A row whose picture field names a file of this machine by path alone: the file is
    // read (drawn, and taken in at the next save) only once the user allows it.
    QFETCH(int, cevap);
    VERITABANI_HAZIRLA();
    const QString logo = o.yol(QStringLiteral("logo.png"));
    QImage kirmizi(40, 40, QImage::Format_RGB32);
    kirmizi.fill(Qt::red);
    QVERIFY(kirmizi.save(logo));
    Rapor r;
    r.setRaporKodu(330);
    r.setRaporAdi(QStringLiteral("Logolu"));
    r.Sayfalar().Add(1, 1, 794, 1123, QString()).Sahalar().Add(
        1, 0, 100, 100, 199, 149, QString(), 0, false, false, false, 1, 1, QString(), QString(),
        0, QStringLiteral("Logo"), logo, true);
    satirEkle(330, QStringLiteral("Logolu"), 0, SablonBicimi::yaz(r));
    o.p.clear();
    o.p.messageAnswers << cevap;
    QVERIFY(f.veritabanindanAc(330));
    const QStringList sorular = o.p.texts(QStringLiteral("message"));
    QCOMPARE(sorular.size(), 1);
    QVERIFY2(sorular.first().contains(logo) &&
                 sorular.first().contains(QStringLiteral("bu bilgisayardaki dosyalardan okunsun mu")),
             qPrintable(sorular.first()));
    const bool izin = cevap == MesajSonucu::Evet;
    QImage sayfa(794, 1123, QImage::Format_RGB32);
    sayfa.fill(Qt::white);
    {
        QPainter p(&sayfa);
        Genel().AktifRapor->SayfayiCiz(Genel().AktifRapor->Sayfalar().Item(1), p, 1.0f);
    }
    QCOMPARE(QColor(sayfa.pixel(150, 125)) == QColor(Qt::red), izin);
    TestOrtami::degisiklikYap();
    f.mnusave_Click();
    const QByteArray metin = satirMetni(330);
    QVERIFY(metin.contains(logo.toUtf8())); // the path stays the picture's name
    QCOMPARE(metin.contains("\"Resimler\""), izin);
    QCOMPARE(o.p.texts(QStringLiteral("message")).size(), 1);
}

void TstVeritabani::tutulanSatirBeklenmez() {
    // Another session has changed the row and keeps its transaction open: the save waits a
    // few seconds, says the template is busy and keeps the document unsaved; once that
    // session commits, the change is seen and the user is asked, never saved over blindly.
    VERITABANI_HAZIRLA();
    if (!postgresql)
        QSKIP("SQLite locks the whole file (sqliteKilitliyken)");
    satirEkle(340, QStringLiteral("Tutulan"));
    QVERIFY(f.veritabanindanAc(340));
    {
        QSqlDatabase diger = QSqlDatabase::cloneDatabase(vt(), QStringLiteral("diger"));
        QVERIFY2(diger.open(), qPrintable(diger.lastError().text()));
        QVERIFY(diger.transaction());
        QSqlQuery q(diger);
        QVERIFY2(q.exec(QStringLiteral("UPDATE tblrapor_sablon SET raporadi = 'Başkası', "
                                       "degisme = clock_timestamp() WHERE raporkodu = 340")),
                 qPrintable(q.lastError().text()));
        TestOrtami::degisiklikYap();
        o.p.clear();
        QElapsedTimer sure;
        sure.start();
        f.mnusave_Click();
        QVERIFY2(sure.elapsed() < 20000, qPrintable(QString::number(sure.elapsed())));
        const QStringList bildirimler =
            o.p.texts(QStringLiteral("plain")) + o.p.texts(QStringLiteral("message"));
        QCOMPARE(bildirimler.size(), 1);
        QVERIFY2(bildirimler.first().contains(QStringLiteral(
                     "bu şablonu şu anda başka bir tasarımcı kaydediyor (kilitli); biraz sonra "
                     "yeniden deneyiniz")),
                 qPrintable(bildirimler.first()));
        QVERIFY(Genel().Degisti());
        QVERIFY(diger.commit());
        diger.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("diger"));
    o.p.clear();
    o.p.messageAnswers << MesajSonucu::Iptal;
    f.mnusave_Click();
    QCOMPARE(o.p.texts(QStringLiteral("message")).size(), 1);
    QVERIFY(o.p.texts(QStringLiteral("message")).first().contains(
        QStringLiteral("başka bir kullanıcı tarafından değiştirildi")));
    QCOMPARE(ad(340), QStringLiteral("Başkası"));
    QVERIFY(Genel().Degisti());
}

void TstVeritabani::surumsuzSatirDegisince_data() {
    QTest::addColumn<int>("cevap");
    QTest::newRow("İptal") << int(MesajSonucu::Iptal);
    QTest::newRow("Evet") << int(MesajSonucu::Evet);
}

void TstVeritabani::surumsuzSatirDegisince() {
    // A row without a version (written by another program), which that program changes
    // after it was opened, leaving the version empty: the save sees the change and asks;
    // "Evet" saves over the row as it is now, once.
    QFETCH(int, cevap);
    VERITABANI_HAZIRLA();
    satirEkle(345, QStringLiteral("Sürümsüz"));
    QVERIFY(f.veritabanindanAc(345));
    Rapor baska;
    baska.setRaporAdi(QStringLiteral("Sürümsüz"));
    baska.Sayfalar().Add(1, 1, 794, 1123, QString());
    baska.Sayfalar().Add(2, 1, 794, 1123, QString());
    QSqlQuery q(vt());
    q.prepare(QStringLiteral("UPDATE tblrapor_sablon SET sablon = ? WHERE raporkodu = 345"));
    q.addBindValue(SablonBicimi::yaz(baska));
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    const QByteArray baskasinin = satirMetni(345);
    TestOrtami::degisiklikYap();
    o.p.clear();
    o.p.messageAnswers << cevap;
    f.mnusave_Click();
    const QStringList sorular = o.p.texts(QStringLiteral("message"));
    QCOMPARE(sorular.size(), 1);
    QVERIFY2(sorular.first().contains(QStringLiteral("başka bir kullanıcı tarafından değiştirildi")),
             qPrintable(sorular.first()));
    if (cevap == MesajSonucu::Evet) {
        QCOMPARE(satirMetni(345), SablonBicimi::yaz(*Genel().AktifRapor));
        QVERIFY(!Genel().Degisti());
    } else {
        QCOMPARE(satirMetni(345), baskasinin);
        QVERIFY(Genel().Degisti());
    }
}

void TstVeritabani::surumAdimi() {
    // Each save's version is past the one it replaces, whatever the saving machine's clock
    // says: 10 ms past it when the clock is behind, the clock's time when it is ahead.
    VERITABANI_HAZIRLA();
    satirEkle(350, QStringLiteral("Adım"));
    QSqlQuery(vt()).exec(QStringLiteral(
        "UPDATE tblrapor_sablon SET degisme = '2030-01-01 10:00:00.500' WHERE raporkodu = 350"));
    QDateTime simdi(QDate(2026, 12, 18), QTime(9, 0), Qt::UTC);
    SablonDeposu::saat = [&simdi] { return simdi; };
    const auto geriKoy = qScopeGuard([] { SablonDeposu::saat = nullptr; });
    QVERIFY(f.veritabanindanAc(350));
    o.p.clear();
    const auto kaydetVeOku = [&] {
        TestOrtami::degisiklikYap();
        f.mnusave_Click();
        return SablonDeposu::satirBilgisi(vt(), 350).zaman;
    };
    const QDateTime bas(QDate(2030, 1, 1), QTime(10, 0), Qt::UTC);
    QCOMPARE(kaydetVeOku(), bas.addMSecs(510));
    QCOMPARE(kaydetVeOku(), bas.addMSecs(520));
    QCOMPARE(kaydetVeOku(), bas.addMSecs(530));
    simdi = QDateTime(QDate(2031, 6, 1), QTime(8, 30, 15, 250), Qt::UTC);
    QCOMPARE(kaydetVeOku(), simdi);
    QCOMPARE(o.p.calls.size(), 0); // saved each time without a question
}

QTEST_MAIN(TstVeritabani)
#include "tst_veritabani.moc"
