// Unsaved work kept in recovery files and offered back at the next start.

#include "app/Genel.h"
#include "components/Platform.h"
#include "engine/SablonBicimi.h"
#include "main/Main.h"
#include "mainwindow/AnaPencere.h"
#include "mainwindow/frmMain.h"
#include "storage/Kurtarma.h"
#include "tests/support/TestOrtami.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLockFile>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>
#include <functional>
#include <memory>

namespace {
// A recovery file as a designer that ended would have left it: no one holds its lock.
QString kalanDosya(TestOrtami& o, const QString& ad, const QString& dosya, qint32 kod) {
    Rapor r;
    r.setRaporAdi(ad);
    r.setRaporKodu(kod);
    Sayfa& s = r.Sayfalar().Add(1, 1, 794, 1123, QString());
    s.Sahalar().Add(2, 0, 10, 20, 110, 120, QString(), 0, false, false, false, 1, 1, QString(),
                    QString(), 0, QStringLiteral("Kurtarilan"), QString(), true);
    QDir().mkpath(Kurtarma::klasor());
    const QString yol = Kurtarma::klasor() + QStringLiteral("/999999-1.kurtarma");
    QFile f(yol);
    f.open(QIODevice::WriteOnly);
    f.write(Kurtarma::icerik(r, dosya, QDateTime(QDate(2026, 12, 1), QTime(9, 30))));
    Q_UNUSED(o);
    return yol;
}
} // namespace

class TstKurtarma : public QObject {
    Q_OBJECT
private slots:
    void degisiklikteYazilirKayittaSilinir();
    void geriAlinincaSilinir();
    void acilistaSorulur_data();
    void acilistaSorulur();
    void calisanTasarimcininDosyasiSorulmaz();
    void normalKapanistaSilinir();
    void herDegisiklikDosyadaGorunur();
    void sorulurkenBaskasinaSorulmaz();
    void okunamayanKenaraAlinir();
    void yazilamazsaBirKezSoylenir();
    void kayittanSonraBitenYazimDosyaBirakmaz();
};

void TstKurtarma::degisiklikteYazilirKayittaSilinir() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    const QString yol = f.Kurtarma().yol();
    Saha& s = o.sahaEkle(2, 10, 10, 100, 100, QStringLiteral("D"));
    QVERIFY(!QFile::exists(yol));
    Genel().AktifRapor->SahayiDegistir(s, QStringLiteral("Saha Taşı"),
                                       [](Saha& x) { x.setX1(20); });
    // Written a moment after the change, in the background.
    QSignalSpy yazildi(&f.Kurtarma(), &KurtarmaYazici::yazildi);
    QVERIFY(yazildi.wait(KurtarmaYazici::Gecikme + 3000));
    QCOMPARE(yazildi.first().first().toBool(), true);
    Kurtarma::Kayit k;
    QVERIFY(Kurtarma::basligiOku(yol, &k));
    QVERIFY(k.dosya.isEmpty());
    const std::unique_ptr<Rapor> geri = Kurtarma::oku(yol);
    QCOMPARE(SablonBicimi::yaz(*geri), SablonBicimi::yaz(*Genel().AktifRapor));
    // Saving removes it.
    Genel().AktifDosya = o.yol(QStringLiteral("kayit.vyx"));
    f.mnusave_Click();
    QVERIFY(!Genel().Degisti());
    QVERIFY(!QFile::exists(yol));
}

void TstKurtarma::geriAlinincaSilinir() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Saha& s = o.sahaEkle(2, 10, 10, 100, 100, QStringLiteral("D"));
    Genel().AktifRapor->SahayiDegistir(s, QStringLiteral("Kalın"), [](Saha& x) { x.setX1(30); });
    f.Kurtarma().simdiYaz();
    QVERIFY(QFile::exists(f.Kurtarma().yol()));
    f.mnuGeriAl->trigger();
    QVERIFY(!QFile::exists(f.Kurtarma().yol()));
}

void TstKurtarma::acilistaSorulur_data() {
    QTest::addColumn<QString>("dosya");
    QTest::addColumn<int>("kod");
    QTest::addColumn<int>("cevap");
    QTest::addColumn<QString>("tanim");
    QTest::newRow("dosya, evet") << "/belgeler/haciz.vyx" << 0 << 3 << "/belgeler/haciz.vyx";
    QTest::newRow("veritabanı, evet") << "" << 305 << 3 << "Kapama (305 kodlu dilekçe)";
    QTest::newRow("yeni, hayır") << "" << 0 << 4 << "Kapama";
}

void TstKurtarma::acilistaSorulur() {
    QFETCH(QString, dosya);
    QFETCH(int, kod);
    QFETCH(int, cevap);
    QFETCH(QString, tanim);
    TestOrtami o;
    o.sqliteAyari();
    const QString kalan = kalanDosya(o, QStringLiteral("Kapama"), dosya, kod);
    o.p.messageAnswers << cevap;
    QVERIFY(Main({}));
    const QString zaman =
        QDateTime(QDate(2026, 12, 1), QTime(9, 30)).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    QCOMPARE(o.p.texts(QStringLiteral("message")),
             QStringList{QStringLiteral("Kaydedilmemiş çalışma bulundu: ") + tanim +
                         QStringLiteral(", ") + zaman +
                         QStringLiteral("\rGeri yüklemek istiyor musunuz?")});
    frmMain& f = AnaPencere();
    QVERIFY(!QFile::exists(kalan));
    if (cevap == 4) {
        QCOMPARE(Genel().AktifRapor->Sayfalar().Count(), 0); // nothing opened, file gone
        return;
    }
    // Opened where it belongs, unsaved, and kept in this designer's own file.
    const Rapor& r = *Genel().AktifRapor;
    QCOMPARE(r.AktifSayfa()->Sahalar().Item(1).SahaAdi(), QStringLiteral("Kurtarilan"));
    QCOMPARE(Genel().AktifDosya, dosya);
    QCOMPARE(r.RaporKodu(), kod);
    QVERIFY(Genel().Degisti());
    QVERIFY(TestOrtami::baslik(f).endsWith(QStringLiteral("]*")));
    QVERIFY(QFile::exists(f.Kurtarma().yol()));
    QVERIFY(f.txtBaslik->isEnabled() && f.mnuSayfalar->isEnabled());
}

void TstKurtarma::calisanTasarimcininDosyasiSorulmaz() {
    // Another designer is running: its file is its own business.
    TestOrtami o;
    o.sqliteAyari();
    const QString kalan = kalanDosya(o, QStringLiteral("Başkası"), QString(), 0);
    QString kilitYolu = kalan;
    kilitYolu.replace(QStringLiteral(".kurtarma"), QStringLiteral(".kilit"));
    QLockFile baskasi(kilitYolu);
    QVERIFY(baskasi.tryLock(0));
    QVERIFY(Main({}));
    QVERIFY(o.p.calls.isEmpty());
    QVERIFY(QFile::exists(kalan));
}

void TstKurtarma::normalKapanistaSilinir() {
    // Closed by the user, who answered for the unsaved work: nothing is left. A program that
    // ends without that (exit(), its windows torn down) leaves the file for the next start.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    const QString yol = f.Kurtarma().yol();
    TestOrtami::degisiklikYap();
    f.Kurtarma().simdiYaz();
    QVERIFY(QFile::exists(yol));
    genelDurumuBirak();
    QVERIFY(QFile::exists(yol));

    TestOrtami o2;
    frmMain& f2 = o2.baslatVeYeniBelge();
    const QString yol2 = f2.Kurtarma().yol();
    TestOrtami::degisiklikYap();
    f2.Kurtarma().simdiYaz();
    QVERIFY(QFile::exists(yol2));
    o2.p.messageAnswers << MesajSonucu::Hayir << MesajSonucu::Evet; // not saved; exit
    QVERIFY(f2.close());
    QVERIFY(!QFile::exists(yol2));
}

void TstKurtarma::herDegisiklikDosyadaGorunur() {
    // The kept text of the pages follows every kind of change, undo and redo included.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    Rapor& r = *Genel().AktifRapor;
    o.sahaEkle(2, 10, 10, 100, 100, QStringLiteral("D"));
    r.SayfaEkle(2, 1, 794, 1123);
    const std::function<void()> adimlar[] = {
        [&] {
            r.SahayiDegistir(r.Sayfalar().Item(1).Sahalar().Item(1), "Taşı",
                             [](Saha& s) { s.setX1(30); });
        },
        [&] {
            SahaDurumu d = SahaDurumu::al(r.Sayfalar().Item(1).Sahalar().Item(1));
            d.SahaAdi = QStringLiteral("D2");
            r.SahaEkle(r.Sayfalar().Item(2), d);
        },
        [&] {
            r.SayfayiDegistir(2, SayfaBilgisi{2, 2, 1123, 794});
        },
        [&] { r.SayfaSil(1); },
        [&] { r.ParametreEkle(5001, QStringLiteral("Ek"), QStringLiteral("Ek")); },
        [&] { r.AdiDegistir(QStringLiteral("Yeni Ad")); },
        [&] { r.Gecmis().undo(); },
        [&] { r.Gecmis().undo(); },
        [&] { r.Gecmis().undo(); },
        [&] { r.Gecmis().redo(); },
        [&] { r.SahaSil(r.Sayfalar().Item(1).Sahalar().Item(1)); },
    };
    for (const auto& adim : adimlar) {
        adim();
        f.Kurtarma().simdiYaz();
        QCOMPARE(SablonBicimi::yaz(*Kurtarma::oku(f.Kurtarma().yol())), SablonBicimi::yaz(r));
    }
}

void TstKurtarma::sorulurkenBaskasinaSorulmaz() {
    // While one designer asks about an orphaned file, another starting meanwhile does not
    // offer it too (its "Hayır" would delete it under the first).
    TestOrtami o;
    o.sqliteAyari();
    kalanDosya(o, QStringLiteral("Ortak"), QString(), 0);
    const Kurtarma::Bulunanlar birinci = Kurtarma::bulunanlar();
    QCOMPARE(birinci.kayitlar.size(), 1);
    QCOMPARE(Kurtarma::bulunanlar().kayitlar.size(), 0);
}

void TstKurtarma::okunamayanKenaraAlinir() {
    // A file whose header cannot be read is neither offered nor lost: it is moved aside
    // and named.
    TestOrtami o;
    o.sqliteAyari();
    QDir().mkpath(Kurtarma::klasor());
    const QString bozuk = Kurtarma::klasor() + QStringLiteral("/1-1.kurtarma");
    QFile f(bozuk);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("DilekceKurtarma 1\n{bozuk");
    f.close();
    QVERIFY(Main({}));
    QCOMPARE(
        o.p.texts(QStringLiteral("message")),
        QStringList{QStringLiteral("Bir kurtarma dosyası okunamadı; silinmedi, kenara alındı: ") +
                    QDir::toNativeSeparators(bozuk + QStringLiteral(".bozuk"))});
    QVERIFY(!QFile::exists(bozuk));
    QVERIFY(QFile::exists(bozuk + QStringLiteral(".bozuk")));
    QCOMPARE(Kurtarma::bulunanlar().kenardakiler, QStringList{});
}

void TstKurtarma::yazilamazsaBirKezSoylenir() {
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    // A folder where the file should go: every write fails.
    QVERIFY(QDir().mkpath(f.Kurtarma().yol()));
    TestOrtami::degisiklikYap();
    f.Kurtarma().simdiYaz();
    const QStringList iletiler = o.p.texts(QStringLiteral("message"));
    QCOMPARE(iletiler.size(), 1);
    QVERIFY2(iletiler.first().startsWith(QStringLiteral("Kaydedilmemiş çalışmanın yedeği "
                                                        "yazılamıyor (")),
             qPrintable(iletiler.first()));
    TestOrtami::degisiklikYap();
    f.Kurtarma().simdiYaz();
    QCOMPARE(o.p.texts(QStringLiteral("message")).size(), 1);
    QDir(f.Kurtarma().yol()).removeRecursively();
}

void TstKurtarma::kayittanSonraBitenYazimDosyaBirakmaz() {
    // A background write still going when the document is saved, and the display lost
    // right after it ends: the saved document has no recovery file for the next start.
    TestOrtami o;
    frmMain& f = o.baslatVeYeniBelge();
    const QString yol = f.Kurtarma().yol();
    Saha& s = o.sahaEkle(2, 10, 10, 100, 100, QStringLiteral("D"));
    // The write waits before its file takes its place until the test lets it go.
    struct Kapilar {
        QSemaphore basladi, devam;
    };
    const auto k = std::make_shared<Kapilar>();
    KurtarmaYazici::yerlestirmedenOnce = [k] {
        k->basladi.release();
        k->devam.acquire();
    };
    // However the test ends: every write let go, waited for, then the hook removed.
    const auto temizle = qScopeGuard([&] {
        k->devam.release(1000);
        f.Kurtarma().acilYaz();
        KurtarmaYazici::yerlestirmedenOnce = nullptr;
    });
    Genel().AktifRapor->SahayiDegistir(s, QStringLiteral("Saha Taşı"),
                                       [](Saha& x) { x.setX1(20); });
    QTRY_VERIFY_WITH_TIMEOUT(k->basladi.available() > 0, KurtarmaYazici::Gecikme + 5000);
    Genel().AktifDosya = o.yol(QStringLiteral("kayit.vyx"));
    f.mnusave_Click();
    QVERIFY(!Genel().Degisti());
    k->devam.release();
    // The display goes: no event is handled any more, the last write is waited for.
    f.Kurtarma().acilYaz();
    QVERIFY(!QFile::exists(yol));
}

QTEST_MAIN(TstKurtarma)
#include "tst_kurtarma.moc"
