// Per-record files put in place all or nothing: a failure while placing puts the folder
// back; a run that died at any step is put back by the next one; a live run is left alone.

#include "tools/dilekce-bas/Hazirlik.h"

#include "engine/RunTimeError.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Gorunum = QMap<QString, QByteArray>;

// Everything in a folder, hidden entries included: files with their bytes, folders as
// "<klasör>".
Gorunum gorunum(const QString& klasor) {
    Gorunum g;
    QDirIterator it(klasor, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString yol = it.next();
        QFile f(yol);
        g.insert(QDir(klasor).relativeFilePath(yol),
                 it.fileInfo().isDir() ? QByteArray("<klasör>")
                                       : (f.open(QIODevice::ReadOnly) ? f.readAll() : "?"));
    }
    return g;
}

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
    Gorunum beklenen{{"a.pdf", "yeni a"},
                     {"c.pdf", "eski c"},
                     {"d.pdf", "yeni d"},
                     {"başka.txt", "dokunulmaz"},
                     {"b.pdf", "<klasör>"},
                     {"b.pdf/icinde", "klasörün içi"}};
    QCOMPARE(gorunum(d.path()), beklenen);
}

void TstHazirlik::hataOncekiHaliGetirir() {
    // The second name is taken by a folder: the first file, already in place, goes again
    // and the file it replaced comes back; the folder is byte for byte as before.
    QTemporaryDir d;
    eskiKlasor(d.path());
    const Gorunum once = gorunum(d.path());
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
    QCOMPARE(gorunum(d.path()), once);
}

void TstHazirlik::oluCalistirmaGeriAlinir_data() {
    // The staging folder as a run killed at each step leaves it: the files it rendered
    // (yeni/N.pdf), the journal naming them, the files replaced so far (eski/N).
    QTest::addColumn<Gorunum>("artik");
    QTest::addColumn<Gorunum>("hedefte"); // the target's files when it died
    const QByteArray gunluk = "dilekce-bas yerleştirme günlüğü 1\n0\ta.pdf\n1\td.pdf\n";
    QTest::newRow("dosyalar hazırlanırken")
        << Gorunum{{"yeni/0.pdf", "yeni a"}} << Gorunum{{"a.pdf", "eski a"}};
    QTest::newRow("eski dosya kenara alınmışken")
        << Gorunum{{"gunluk", gunluk}, {"yeni/0.pdf", "yeni a"}, {"yeni/1.pdf", "yeni d"},
                   {"eski/0", "eski a"}}
        << Gorunum{};
    QTest::newRow("ilk dosya yerine konmuşken")
        << Gorunum{{"gunluk", gunluk}, {"yeni/1.pdf", "yeni d"}, {"eski/0", "eski a"}}
        << Gorunum{{"a.pdf", "yeni a"}};
    QTest::newRow("hepsi yerinde, günlük silinmeden")
        << Gorunum{{"gunluk", gunluk}, {"eski/0", "eski a"}}
        << Gorunum{{"a.pdf", "yeni a"}, {"d.pdf", "yeni d"}};
}

void TstHazirlik::oluCalistirmaGeriAlinir() {
    QFETCH(Gorunum, artik);
    QFETCH(Gorunum, hedefte);
    QTemporaryDir d;
    yaz(d.filePath(QStringLiteral("c.pdf")), "eski c");
    const QString hazirlik = d.filePath(QStringLiteral(".dilekce-bas-Xy12zQ"));
    QDir().mkpath(hazirlik + QStringLiteral("/yeni"));
    QDir().mkpath(hazirlik + QStringLiteral("/eski"));
    yaz(hazirlik + QStringLiteral("/kilit"), QByteArray());
    for (auto it = artik.cbegin(); it != artik.cend(); ++it)
        yaz(hazirlik + QLatin1Char('/') + it.key(), it.value());
    for (auto it = hedefte.cbegin(); it != hedefte.cend(); ++it)
        yaz(d.filePath(it.key()), it.value());

    QStringList bildirimler;
    Hazirlik::artiklariTemizle(d.path(), &bildirimler);
    QCOMPARE(gorunum(d.path()), (Gorunum{{"a.pdf", "eski a"}, {"c.pdf", "eski c"}}));
    QCOMPARE(bildirimler.size(), 1);
    QVERIFY2(bildirimler.first().contains(QStringLiteral(".dilekce-bas-Xy12zQ")),
             qPrintable(bildirimler.first()));
}

void TstHazirlik::canliCalistirmayaDokunulmaz() {
    // A run that still holds its lock (here, in this process) is not a dead one.
    QTemporaryDir d;
    Hazirlik h(d.path());
    yaz(h.dosyaYolu(0), "yeni");
    QStringList bildirimler;
    Hazirlik::artiklariTemizle(d.path(), &bildirimler);
    QCOMPARE(bildirimler, QStringList{});
    QCOMPARE(hazirliklar(d.path()).size(), 1);
    QVERIFY(QFile::exists(h.dosyaYolu(0)));
}

QTEST_GUILESS_MAIN(TstHazirlik)
#include "tst_hazirlik.moc"
