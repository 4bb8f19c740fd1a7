// The data field catalogue.

#include "app/DBFields.h"
#include "engine/RunTimeError.h"

#include <QSet>
#include <QtTest>

class TstContent : public QObject {
    Q_OBJECT
private slots:
    void katalogDegismezleri();
    void anahtarlaErisim();
    void ekleAnahtarKurallari();
};

void TstContent::katalogDegismezleri() {
    colDBFields k;
    QCOMPARE(k.Count(), 116);
    QCOMPARE(k.Item(1).SahaAdi, QStringLiteral("Mevcut Sahalar"));
    QCOMPARE(k.Item(1).Seviye, qint16(0));
    QCOMPARE(k.Item(116).SahaAdi, QStringLiteral("Tüm İlam Bilgisi"));
    QCOMPARE(k.Item(116).SahaKodu, qint16(109));
    QCOMPARE(k.Item(116).Seviye, qint16(2));

    int basliklar[3] = {0, 0, 0};
    int alanlar = 0;
    QSet<int> kodlar;
    QList<int> sonBaslikSeviyesi; // the levels of the open headers
    for (const clsDBField& f : k) {
        if (f.SahaKodu == -1) {
            QVERIFY(f.Seviye >= 0 && f.Seviye <= 2);
            ++basliklar[f.Seviye];
            while (sonBaslikSeviyesi.size() > f.Seviye)
                sonBaslikSeviyesi.removeLast();
            // A header sits one level below the header it belongs to.
            QCOMPARE(int(sonBaslikSeviyesi.size()), int(f.Seviye));
            sonBaslikSeviyesi << f.Seviye;
        } else {
            ++alanlar;
            QVERIFY(f.SahaKodu >= 1 && f.SahaKodu <= 109);
            QVERIFY2(!kodlar.contains(f.SahaKodu), qPrintable(f.SahaAdi));
            kodlar << f.SahaKodu;
            // A field belongs to the nearest header one level up.
            while (sonBaslikSeviyesi.size() > f.Seviye)
                sonBaslikSeviyesi.removeLast();
            QCOMPARE(int(sonBaslikSeviyesi.last()), f.Seviye - 1);
        }
    }
    QCOMPARE(basliklar[0], 1);
    QCOMPARE(basliklar[1], 10);
    QCOMPARE(basliklar[2], 7);
    QCOMPARE(alanlar, 98);
    for (int eksik : {13, 14, 16, 18, 28, 29, 44, 51, 53, 54, 55})
        QVERIFY(!kodlar.contains(eksik));

    // Catalogue order is not code order.
    QStringList takip;
    for (const clsDBField& f : k)
        if (f.SahaKodu >= 40 && f.SahaKodu <= 57 && f.SahaAdi.startsWith(QStringLiteral("Takip")))
            takip << QString::number(f.SahaKodu);
    QCOMPARE(takip.join(QLatin1Char(',')), QStringLiteral("40,56,57,41,42,43,45"));
}

void TstContent::anahtarlaErisim() {
    colDBFields k;
    QCOMPARE(k.Item(QStringLiteral("k19")).SahaAdi, QStringLiteral("İcra Müdürlüğü"));
    QCOMPARE(k.Item(QStringLiteral("k19")).Seviye, qint16(3));
    QCOMPARE(
        k.Item(QStringLiteral("k101")).SahaAdi,
        QStringLiteral("Seçilen Borçlu Adı Soyadı + Borçlu adresi + Nüfus Bilgileri (Altalta)"));
    QVERIFY_THROWS_EXCEPTION(RunTimeError, k.Item(QStringLiteral("k13")));
    QVERIFY_THROWS_EXCEPTION(RunTimeError, k.Item(QStringLiteral("Genel Bilgiler")));
    QVERIFY_THROWS_EXCEPTION(RunTimeError, k.Item(117));
}

void TstContent::ekleAnahtarKurallari() {
    colDBFields k;
    QString anahtar;
    k.Add(QStringLiteral("Başlık"), -1, 1, anahtar);
    QVERIFY(anahtar.isEmpty());
    k.Add(QStringLiteral("Sıfır"), 0, 2, anahtar);
    QVERIFY(anahtar.isEmpty());
    QCOMPARE(k.Count(), 118);

    anahtar = QStringLiteral("herhangi");
    try {
        k.Add(QStringLiteral("Yinelenen"), 5, 2, anahtar);
        QFAIL("yinelenen anahtar kabul edildi");
    } catch (const RunTimeError& e) {
        QCOMPARE(e.number(), int(HataNo::AnahtarVar));
    }
    QCOMPARE(k.Count(), 118);

    anahtar = QStringLiteral("herhangi");
    k.Add(QStringLiteral("Yeni"), 500, 2, anahtar);
    QCOMPARE(anahtar, QStringLiteral("k500"));
    QCOMPARE(k.Item(QStringLiteral("k500")).SahaAdi, QStringLiteral("Yeni"));
    k.Remove(QStringLiteral("k500"));
    QCOMPARE(k.Count(), 118);
}

QTEST_GUILESS_MAIN(TstContent)
#include "tst_content.moc"
