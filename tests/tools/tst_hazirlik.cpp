// Per-record files put in place all or nothing: a failure while placing puts the folder
// back; a run that died at any step is put back by the next one; a live run is left alone.

#include "tools/dilekce-bas/Hazirlik.h"

#include "engine/RunTimeError.h"
#include "tests/support/KlasorGorunumu.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Gorunum = QMap<QString, QByteArray>;

void yaz(const QString& yol, const QByteArray& veri) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(veri);
}

// The staging folders in a folder.
QStringList hazirliklar(const QString& klasor) {
    return QDir(klasor).entryList({QStringLiteral(".dilekce-bas-*")},
                                  QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A folder as the office has it: older petitions, and a folder holding one of the names.
void eskiKlasor(const QString& k) {
    yaz(k + QStringLiteral("/a.pdf"), "eski a");
    yaz(k + QStringLiteral("/c.pdf"), "eski c");
    yaz(k + QStringLiteral("/başka.txt"), "dokunulmaz");
    yaz(k + QStringLiteral("/b.pdf/icinde"), "klasörün içi");
}

} // namespace

class TstHazirlik : public QObject {
    Q_OBJECT
private slots:
    void yerlestirme();
    void hataOncekiHaliGetirir();
    void oluCalistirmaGeriAlinir_data();
    void oluCalistirmaGeriAlinir();
    void baskasininDosyasinaDokunulmaz();
    void yabanciHazirlikKlasoru_data();
    void yabanciHazirlikKlasoru();
    void yerlesinceHatasiGeriAlir();
    void harfBuyuklugunuAyirmayanAd();
    void gunlukSirasi_data();
    void gunlukSirasi();
    void canliCalistirmayaDokunulmaz();
};

void TstHazirlik::yerlestirme() {
    // Old files of the same names are replaced, others stay; nothing of the staging stays.
    QTemporaryDir d;
    eskiKlasor(d.path());
    {
        Hazirlik h(d.path());
        yaz(h.dosyaYolu(0), "yeni a");
        yaz(h.dosyaYolu(1), "yeni d");
        h.yerlestir({"a.pdf", "d.pdf"});
    }
    Gorunum beklenen{{"a.pdf", "yeni a"},   {"c.pdf", "eski c"},
                     {"d.pdf", "yeni d"},   {"başka.txt", "dokunulmaz"},
                     {"b.pdf", "<klasör>"}, {"b.pdf/icinde", "klasörün içi"}};
    QCOMPARE(klasorGorunumu(d.path()), beklenen);
}

void TstHazirlik::hataOncekiHaliGetirir() {
    // The second name is taken by a folder: the first file, already in place, goes again
    // and the file it replaced comes back; the folder is byte for byte as before.
    QTemporaryDir d;
    eskiKlasor(d.path());
    const Gorunum once = klasorGorunumu(d.path());
    {
        Hazirlik h(d.path());
        yaz(h.dosyaYolu(0), "yeni a");
        yaz(h.dosyaYolu(1), "yeni b");
        yaz(h.dosyaYolu(2), "yeni c");
        try {
            h.yerlestir({"a.pdf", "b.pdf", "c.pdf"});
            QFAIL("a folder was replaced");
        } catch (const RunTimeError& e) {
            QVERIFY2(e.description().contains(QStringLiteral("b.pdf: sıradan bir dosya değil; "
                                                             "klasör önceki hâline getirildi")),
                     qPrintable(e.description()));
        }
    }
    QCOMPARE(klasorGorunumu(d.path()), once);
}

namespace {

// The journal a run writes before it moves anything: each file's number, device, inode
// and name. The inode is the rendered file's, wherever it is now.
QByteArray gunluk(const QString& klasor, const QString& hazirlik, const QStringList& adlar) {
    QByteArray g = "dilekce-bas yerleştirme günlüğü 1\n";
    for (qsizetype n = 0; n < adlar.size(); ++n) {
        struct stat st {};
        const QString yeni = QStringLiteral("%1/yeni/%2.pdf").arg(hazirlik).arg(n);
        const QString yerinde = QDir(klasor).filePath(adlar[n]);
        if (::lstat(QFile::encodeName(yeni).constData(), &st) != 0)
            ::lstat(QFile::encodeName(yerinde).constData(), &st);
        g += QByteArray::number(n) + '\t' + QByteArray::number(quint64(st.st_dev)) + '\t' +
             QByteArray::number(quint64(st.st_ino)) + '\t' + adlar[n].toUtf8() + '\n';
    }
    return g;
}

// A staging folder as a dead run left it: `artik` inside it, `hedefte` in the target (the
// files this run put in place are "yeni ..." ones), the journal when it had been written.
QString oluCalistirma(const QString& klasor, const Gorunum& artik, const Gorunum& hedefte,
                      bool gunlukVar) {
    const QString hazirlik = QDir(klasor).filePath(QStringLiteral(".dilekce-bas-Xy12zQ"));
    QDir().mkpath(hazirlik + QStringLiteral("/yeni"));
    QDir().mkpath(hazirlik + QStringLiteral("/eski"));
    ::chmod(QFile::encodeName(hazirlik).constData(), 0700); // as mkdtemp makes it
    yaz(hazirlik + QStringLiteral("/kilit"), QByteArray());
    for (auto it = artik.cbegin(); it != artik.cend(); ++it)
        yaz(hazirlik + QLatin1Char('/') + it.key(), it.value());
    for (auto it = hedefte.cbegin(); it != hedefte.cend(); ++it)
        yaz(QDir(klasor).filePath(it.key()), it.value());
    if (gunlukVar)
        yaz(hazirlik + QStringLiteral("/gunluk"),
            gunluk(klasor, hazirlik, {QStringLiteral("a.pdf"), QStringLiteral("d.pdf")}));
    return hazirlik;
}

} // namespace

void TstHazirlik::oluCalistirmaGeriAlinir_data() {
    // The staging folder as a run killed at each step leaves it: the files it rendered
    // (yeni/N.pdf), the journal naming them, the files replaced so far (eski/N).
    QTest::addColumn<Gorunum>("artik");
    QTest::addColumn<Gorunum>("hedefte"); // the target's files when it died
    QTest::addColumn<bool>("gunlukVar");
    // The notice counts what was moved back: the run's files taken out, older ones put back.
    QTest::addColumn<QString>("bildirim");
    QTest::newRow("dosyalar hazırlanırken")
        << Gorunum{{"yeni/0.pdf", "yeni a"}} << Gorunum{{"a.pdf", "eski a"}} << false
        << "hazırlık klasörü silindi";
    QTest::newRow("eski dosya kenara alınmışken")
        << Gorunum{{"yeni/0.pdf", "yeni a"}, {"yeni/1.pdf", "yeni d"}, {"eski/0", "eski a"}}
        << Gorunum{} << true << "yerleştirdiği 0 dosya geri alındı, 1 eski dosya yerine kondu";
    QTest::newRow("ilk dosya yerine konmuşken")
        << Gorunum{{"yeni/1.pdf", "yeni d"}, {"eski/0", "eski a"}} << Gorunum{{"a.pdf", "yeni a"}}
        << true << "yerleştirdiği 1 dosya geri alındı, 1 eski dosya yerine kondu";
    QTest::newRow("hepsi yerinde, günlük silinmeden")
        << Gorunum{{"eski/0", "eski a"}} << Gorunum{{"a.pdf", "yeni a"}, {"d.pdf", "yeni d"}}
        << true << "yerleştirdiği 2 dosya geri alındı, 1 eski dosya yerine kondu";
}

void TstHazirlik::oluCalistirmaGeriAlinir() {
    QFETCH(Gorunum, artik);
    QFETCH(Gorunum, hedefte);
    QFETCH(bool, gunlukVar);
    QFETCH(QString, bildirim);
    QTemporaryDir d;
    yaz(d.filePath(QStringLiteral("c.pdf")), "eski c");
    oluCalistirma(d.path(), artik, hedefte, gunlukVar);
    QStringList bildirimler;
    Hazirlik::artiklariTemizle(d.path(), &bildirimler);
    QCOMPARE(klasorGorunumu(d.path()), (Gorunum{{"a.pdf", "eski a"}, {"c.pdf", "eski c"}}));
    QCOMPARE(bildirimler.size(), 1);
    QVERIFY2(bildirimler.first().contains(QStringLiteral(".dilekce-bas-Xy12zQ")) &&
                 bildirimler.first().contains(bildirim),
             qPrintable(bildirimler.first()));
}

void TstHazirlik::baskasininDosyasinaDokunulmaz() {
    // After the run died someone put a file of their own under its name: that file stays,
    // the older one waits in the staging folder for a person to decide, and the run is
    // told so; nothing of that staging folder moves.
    QTemporaryDir d;
    const QString hazirlik = oluCalistirma(
        d.path(), {{"yeni/1.pdf", "yeni d"}, {"eski/0", "eski a"}}, {{"a.pdf", "yeni a"}}, true);
    QVERIFY(QFile::rename(d.filePath(QStringLiteral("a.pdf")),
                          d.filePath(QStringLiteral("tasinan.pdf"))));
    yaz(d.filePath(QStringLiteral("a.pdf")), "başkasının a");
    QStringList bildirimler;
    Hazirlik::artiklariTemizle(d.path(), &bildirimler);
    QCOMPARE(bildirimler.size(), 1);
    QVERIFY2(bildirimler.first().contains(QStringLiteral("\"a.pdf\" adında günlüğün kaydettiği "
                                                         "dosya değil")),
             qPrintable(bildirimler.first()));
    QCOMPARE(dosyaOku(d.filePath(QStringLiteral("a.pdf"))), QByteArray("başkasının a"));
    QCOMPARE(dosyaOku(hazirlik + QStringLiteral("/eski/0")), QByteArray("eski a"));
    QCOMPARE(dosyaOku(hazirlik + QStringLiteral("/yeni/1.pdf")), QByteArray("yeni d"));
}

void TstHazirlik::yabanciHazirlikKlasoru_data() {
    // Staging folders a run must not act on, each with a journal that would move a planted
    // file over one outside the target or over the user's own: another user's folder,
    // one others may write into, journal names that reach out of the folder, a journal that
    // is a link, a recorded file that is not the one under that name now.
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QString>("uyari"); // what the notice or the error says
    QTest::newRow("başka kullanıcının") << "sahip" << "başka bir kullanıcının";
    QTest::newRow("başkaları yazabilir") << "izin" << "izinleri 0700 değil (0777)";
    QTest::newRow("adda ..") << "ust" << "klasörün dışını gösteren bir ad";
    QTest::newRow("adda /") << "alt" << "klasörün dışını gösteren bir ad";
    QTest::newRow("günlük bağlantı") << "bag" << "günlüğü bir bağlantı";
    QTest::newRow("düğüm tutmuyor") << "dugum" << "aygıt/düğüm tutmuyor";
}

void TstHazirlik::yabanciHazirlikKlasoru() {
    QFETCH(QString, durum);
    QFETCH(QString, uyari);
    if (durum == QLatin1String("sahip") && ::geteuid() != 0)
        QSKIP("only root can give a folder to another user");
    QTemporaryDir d;
    const QString hedef = d.filePath(QStringLiteral("hedef"));
    const QString disari = d.filePath(QStringLiteral("disari/gizli.txt"));
    yaz(disari, "dışarıdaki dosya");
    yaz(hedef + QStringLiteral("/a.pdf"), "kullanıcının a");
    yaz(hedef + QStringLiteral("/alt/gizli.txt"), "alttaki dosya");
    const QString ad = durum == QLatin1String("ust")   ? QStringLiteral("../disari/gizli.txt")
                       : durum == QLatin1String("alt") ? QStringLiteral("alt/gizli.txt")
                       : durum == QLatin1String("dugum")
                           ? QStringLiteral("a.pdf")
                           : QStringLiteral("../disari/gizli.txt");
    // The journal records the file it names as it is now, as a run that placed it would:
    // rolling back would take it into the staging folder and put the planted file there.
    struct stat st {};
    QVERIFY(::lstat(QFile::encodeName(QDir(hedef).filePath(ad)).constData(), &st) == 0);
    const quint64 dugum = durum == QLatin1String("dugum") ? quint64(st.st_ino) + 1 : st.st_ino;
    const QByteArray gunluk = "dilekce-bas yerleştirme günlüğü 1\n0\t" +
                              QByteArray::number(quint64(st.st_dev)) + '\t' +
                              QByteArray::number(dugum) + '\t' + ad.toUtf8() + '\n';
    const QString hazirlik = QDir(hedef).filePath(QStringLiteral(".dilekce-bas-Ek1234"));
    yaz(hazirlik + QStringLiteral("/kilit"), QByteArray());
    yaz(hazirlik + QStringLiteral("/eski/0"), "yerleştirilen içerik");
    QVERIFY(QDir().mkpath(hazirlik + QStringLiteral("/yeni")));
    if (durum == QLatin1String("bag")) {
        yaz(d.filePath(QStringLiteral("gunluk")), gunluk);
        QVERIFY(QFile::link(d.filePath(QStringLiteral("gunluk")),
                            hazirlik + QStringLiteral("/gunluk")));
    } else {
        yaz(hazirlik + QStringLiteral("/gunluk"), gunluk);
    }
    ::chmod(QFile::encodeName(hazirlik).constData(), durum == QLatin1String("izin") ? 0777 : 0700);
    if (durum == QLatin1String("sahip")) {
        QDirIterator it(hazirlik, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            QVERIFY(::lchown(QFile::encodeName(it.next()).constData(), 65534, 65534) == 0);
        QVERIFY(::lchown(QFile::encodeName(hazirlik).constData(), 65534, 65534) == 0);
    }
    const Gorunum once = klasorGorunumu(d.path());
    QStringList bildirimler;
    QString hata;
    try {
        Hazirlik::artiklariTemizle(hedef, &bildirimler);
    } catch (const RunTimeError& e) {
        hata = e.description();
    }
    // Nothing moved, inside the target or out of it, and the folder is named.
    QCOMPARE(klasorGorunumu(d.path()), once);
    const QString soylenen = hata + bildirimler.join(QLatin1Char('\n'));
    QVERIFY2(soylenen.contains(QStringLiteral(".dilekce-bas-Ek1234")), qPrintable(soylenen));
    QVERIFY2(soylenen.contains(uyari), qPrintable(soylenen));
}

void TstHazirlik::gunlukSirasi_data() {
    // A run killed right after each step of putting three files in place. The journal is on
    // disk before the first file moves and goes only after the last and the step after
    // them (the register's confirmation): the next run finds the folder either as it was
    // (puts it back and gets the journal's notes, to cancel the run's rows) or with every
    // new file.
    QTest::addColumn<QString>("adim");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("gunlukVar");
    QTest::addColumn<bool>("yeniHal");
    QTest::newRow("günlük yazılınca") << "gunluk" << -1 << true << false;
    QTest::newRow("1. dosya yerinde") << "yerlesti" << 0 << true << false;
    QTest::newRow("2. dosya yerinde") << "yerlesti" << 1 << true << false;
    QTest::newRow("son dosya yerinde") << "yerlesti" << 2 << true << false;
    QTest::newRow("yerleşince adımı bitince") << "yerlesince" << -1 << true << false;
    QTest::newRow("günlük silinince") << "bitti" << -1 << false << true;
}

void TstHazirlik::gunlukSirasi() {
    QFETCH(QString, adim);
    QFETCH(int, n);
    QFETCH(bool, gunlukVar);
    QFETCH(bool, yeniHal);
    QTemporaryDir d;
    yaz(d.filePath(QStringLiteral("a.pdf")), "eski a");
    yaz(d.filePath(QStringLiteral("c.pdf")), "eski c");
    const Gorunum eski = klasorGorunumu(d.path());
    const pid_t cocuk = ::fork();
    if (cocuk == 0) {
        Hazirlik::adimSonrasi = [&](const char* ad, qsizetype i) {
            if (adim == QLatin1String(ad) && i == n)
                ::_exit(0); // killed here: nothing after this step happens
        };
        Hazirlik h(d.path());
        for (int i = 0; i < 3; ++i) {
            QFile f(h.dosyaYolu(i));
            if (!f.open(QIODevice::WriteOnly))
                ::_exit(2);
            f.write("yeni " + QByteArray::number(i));
        }
        h.yerlestir({QStringLiteral("a.pdf"), QStringLiteral("b.pdf"), QStringLiteral("c.pdf")},
                    {QStringLiteral("defter kimlik 5 7")}, [] {});
        ::_exit(1); // never reached: the hook ends it
    }
    int durum = 0;
    QCOMPARE(::waitpid(cocuk, &durum, 0), cocuk);
    QVERIFY(WIFEXITED(durum) && WEXITSTATUS(durum) == 0);
    const QStringList kalan = hazirliklar(d.path());
    QCOMPARE(kalan.size(), 1);
    QCOMPARE(QFile::exists(QDir(d.filePath(kalan.first())).filePath(QStringLiteral("gunluk"))),
             gunlukVar);
    QStringList bildirimler, notlar;
    Hazirlik::artiklariTemizle(d.path(), &bildirimler, [&](const QStringList& n) {
        notlar += n;
        return QStringList{QStringLiteral("iptal edildi")};
    });
    const Gorunum yeni{{"a.pdf", "yeni 0"}, {"b.pdf", "yeni 1"}, {"c.pdf", "yeni 2"}};
    QCOMPARE(klasorGorunumu(d.path()), yeniHal ? yeni : eski);
    QCOMPARE(notlar, gunlukVar ? QStringList{QStringLiteral("defter kimlik 5 7")} : QStringList{});
    QCOMPARE(bildirimler.contains(QStringLiteral("iptal edildi")), gunlukVar);
}

void TstHazirlik::yerlesinceHatasiGeriAlir() {
    // The step after the files are in place (the register's confirmation) fails: the folder
    // is put back as it was and its error raised. What the step wrote before failing may
    // stand, so the journal stays for the next run to act on its notes.
    QTemporaryDir d;
    yaz(d.filePath(QStringLiteral("a.pdf")), "eski a");
    const Gorunum eski = klasorGorunumu(d.path());
    {
        Hazirlik h(d.path());
        yaz(h.dosyaYolu(0), "yeni a");
        yaz(h.dosyaYolu(1), "yeni b");
        try {
            h.yerlestir({"a.pdf", "b.pdf"}, {QStringLiteral("defter kimlik 1 2")},
                        [] { hataVer(HataNo::Defter, QStringLiteral("onay yazılamadı")); });
            QFAIL("the failed step went unseen");
        } catch (const RunTimeError& e) {
            QCOMPARE(e.number(), int(HataNo::Defter));
        }
    }
    QCOMPARE(klasorGorunumu(d.path()).value(QStringLiteral("a.pdf")), QByteArray("eski a"));
    QVERIFY(!QFile::exists(d.filePath(QStringLiteral("b.pdf"))));
    QCOMPARE(hazirliklar(d.path()).size(), 1);
    // A run that cannot act on the notes puts nothing back again and leaves them.
    QStringList bildirimler, notlar;
    Hazirlik::artiklariTemizle(d.path(), &bildirimler);
    QCOMPARE(hazirliklar(d.path()).size(), 1);
    Hazirlik::artiklariTemizle(d.path(), &bildirimler, [&](const QStringList& n) {
        notlar = n;
        return QStringList{};
    });
    QCOMPARE(notlar, QStringList{QStringLiteral("defter kimlik 1 2")});
    QCOMPARE(hazirliklar(d.path()), QStringList{});
    QCOMPARE(klasorGorunumu(d.path()), eski);
    QCOMPARE(bildirimler, QStringList{});
}

void TstHazirlik::harfBuyuklugunuAyirmayanAd() {
    // Two files of one run that a file system takes for one name (here written alike): the
    // second would push the first aside as an older file. Refused and put back instead.
    QTemporaryDir d;
    yaz(d.filePath(QStringLiteral("a.pdf")), "eski a");
    {
        Hazirlik h(d.path());
        yaz(h.dosyaYolu(0), "yeni a");
        yaz(h.dosyaYolu(1), "yeni A");
        QVERIFY_THROWS_EXCEPTION(RunTimeError, h.yerlestir({"a.pdf", "a.pdf"}));
    }
    QCOMPARE(klasorGorunumu(d.path()), (Gorunum{{"a.pdf", "eski a"}}));
}

void TstHazirlik::canliCalistirmayaDokunulmaz() {
    // A run that still holds its lock, in another process, is not a dead one.
    QTemporaryDir d;
    int boru[2];
    QVERIFY(::pipe(boru) == 0);
    const pid_t cocuk = ::fork();
    if (cocuk == 0) {
        ::close(boru[0]);
        {
            Hazirlik h(d.path());
            QFile f(h.dosyaYolu(0));
            f.open(QIODevice::WriteOnly);
            f.write("yeni");
            f.close();
            const char hazir = 1;
            (void)!::write(boru[1], &hazir, 1);
            ::pause(); // until the test ends it
        }
        ::_exit(0);
    }
    ::close(boru[1]);
    char hazir = 0;
    QCOMPARE(::read(boru[0], &hazir, 1), ssize_t(1));
    ::close(boru[0]);
    QStringList bildirimler;
    Hazirlik::artiklariTemizle(d.path(), &bildirimler);
    QCOMPARE(bildirimler, QStringList{});
    QCOMPARE(hazirliklar(d.path()).size(), 1);
    ::kill(cocuk, SIGKILL);
    ::waitpid(cocuk, nullptr, 0);
    // Once it is gone, its folder goes too.
    Hazirlik::artiklariTemizle(d.path(), &bildirimler);
    QCOMPARE(hazirliklar(d.path()), QStringList{});
}

QTEST_GUILESS_MAIN(TstHazirlik)
#include "tst_hazirlik.moc"
