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
    void harfBuyuklugunuAyirmayanAd();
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
    QTest::newRow("dosyalar hazırlanırken")
        << Gorunum{{"yeni/0.pdf", "yeni a"}} << Gorunum{{"a.pdf", "eski a"}} << false;
    QTest::newRow("eski dosya kenara alınmışken")
        << Gorunum{{"yeni/0.pdf", "yeni a"}, {"yeni/1.pdf", "yeni d"}, {"eski/0", "eski a"}}
        << Gorunum{} << true;
    QTest::newRow("ilk dosya yerine konmuşken")
        << Gorunum{{"yeni/1.pdf", "yeni d"}, {"eski/0", "eski a"}} << Gorunum{{"a.pdf", "yeni a"}}
        << true;
    QTest::newRow("hepsi yerinde, günlük silinmeden")
        << Gorunum{{"eski/0", "eski a"}} << Gorunum{{"a.pdf", "yeni a"}, {"d.pdf", "yeni d"}}
        << true;
}

void TstHazirlik::oluCalistirmaGeriAlinir() {
    QFETCH(Gorunum, artik);
    QFETCH(Gorunum, hedefte);
    QFETCH(bool, gunlukVar);
    QTemporaryDir d;
    yaz(d.filePath(QStringLiteral("c.pdf")), "eski c");
    oluCalistirma(d.path(), artik, hedefte, gunlukVar);
    QStringList bildirimler;
    Hazirlik::artiklariTemizle(d.path(), &bildirimler);
    QCOMPARE(klasorGorunumu(d.path()), (Gorunum{{"a.pdf", "eski a"}, {"c.pdf", "eski c"}}));
    QCOMPARE(bildirimler.size(), 1);
    QVERIFY2(bildirimler.first().contains(QStringLiteral(".dilekce-bas-Xy12zQ")),
             qPrintable(bildirimler.first()));
}

void TstHazirlik::baskasininDosyasinaDokunulmaz() {
    // After the run died someone put a file of their own under its name: that file stays,
    // and the older one waits in the staging folder for a person to decide.
    QTemporaryDir d;
    const QString hazirlik = oluCalistirma(
        d.path(), {{"yeni/1.pdf", "yeni d"}, {"eski/0", "eski a"}}, {{"a.pdf", "yeni a"}}, true);
    QVERIFY(QFile::rename(d.filePath(QStringLiteral("a.pdf")),
                          d.filePath(QStringLiteral("tasinan.pdf"))));
    yaz(d.filePath(QStringLiteral("a.pdf")), "başkasının a");
    QStringList bildirimler;
    QVERIFY_THROWS_EXCEPTION(RunTimeError, Hazirlik::artiklariTemizle(d.path(), &bildirimler));
    QCOMPARE(dosyaOku(d.filePath(QStringLiteral("a.pdf"))), QByteArray("başkasının a"));
    QCOMPARE(dosyaOku(hazirlik + QStringLiteral("/eski/0")), QByteArray("eski a"));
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
