// The defaults record and the per-user settings store.

#include "app/Genel.h"
#include "app/Varsayilanlar.h"
#include "engine/RunTimeError.h"
#include "tests/support/TestOrtami.h"

#include <QSettings>
#include <QtTest>

class TstSettings : public QObject {
    Q_OBJECT
private slots:
    void bosDepoVarsayilanlari();
    void saklananDegerler();
    void donusumler_data();
    void donusumler();
    void depoDosyasiVeAdlari();
    void donusmeyenDegerHataVerir_data();
    void donusmeyenDegerHataVerir();
};

void TstSettings::bosDepoVarsayilanlari() {
    TestOrtami o;
    genelDurumuKur();
    VarsayilanlariYukle();
    const VarsayilanDegerler& v = Genel().Varsayilanlar;
    QCOMPARE(v.FontName, QStringLiteral("Times New Roman TUR"));
    QCOMPARE(v.FontSize, qint16(10));
    QVERIFY(!v.FontBold && !v.FontItalic && !v.FontUnderline);
    QCOMPARE(v.Alignment, 1);
    QCOMPARE(v.Renk, 0);
    QCOMPARE(v.DrawStyle, qint16(0));
    QCOMPARE(v.DrawWidth, qint16(1));
    QCOMPARE(v.Unit, qint16(1));
    QVERIFY(!Genel().VarsayilanKlasor.isEmpty());
}

void TstSettings::saklananDegerler() {
    TestOrtami o;
    ayarYaz(QStringLiteral("Defaults"), QStringLiteral("FontName"),
            QStringLiteral("Verdana, Geniş"));
    ayarYaz(QStringLiteral("Defaults"), QStringLiteral("FontSize"), QStringLiteral("12.5"));
    ayarYaz(QStringLiteral("Defaults"), QStringLiteral("FontBold"), QStringLiteral("1"));
    ayarYaz(QStringLiteral("Defaults"), QStringLiteral("FontItalic"), QStringLiteral("True"));
    ayarYaz(QStringLiteral("Defaults"), QStringLiteral("Alignment"), QStringLiteral("4"));
    ayarYaz(QStringLiteral("Defaults"), QStringLiteral("Renk"), QStringLiteral("16711680"));
    ayarYaz(QStringLiteral("Defaults"), QStringLiteral("DrawStyle"), QStringLiteral("2"));
    ayarYaz(QStringLiteral("Defaults"), QStringLiteral("DrawWidth"), QStringLiteral("3"));
    ayarYaz(QStringLiteral("Options"), QStringLiteral("Unit"), QStringLiteral("2"));
    genelDurumuKur();
    VarsayilanlariYukle();
    const VarsayilanDegerler& v = Genel().Varsayilanlar;
    QCOMPARE(v.FontName, QStringLiteral("Verdana, Geniş"));
    QCOMPARE(v.FontSize, qint16(12));
    QVERIFY(v.FontBold && v.FontItalic && !v.FontUnderline);
    QCOMPARE(v.Alignment, 4);
    QCOMPARE(v.Renk, 0xFF0000);
    QCOMPARE(v.DrawStyle, qint16(2));
    QCOMPARE(v.DrawWidth, qint16(3));
    QCOMPARE(v.Unit, qint16(2));
}

void TstSettings::donusumler_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<int>("beklenen");
    QTest::newRow("tam") << "14" << 14;
    QTest::newRow("yarım çifte: 12.5") << "12.5" << 12;
    QTest::newRow("yarım çifte: 13.5") << "13.5" << 14;
    QTest::newRow("virgül") << "12,5" << 12;
    QTest::newRow("boşluklu") << " 8 " << 8;
    QTest::newRow("eksi") << "-3" << -3;
}

void TstSettings::donusumler() {
    QFETCH(QString, metin);
    QFETCH(int, beklenen);
    QCOMPARE(int(ayarInt16(metin)), beklenen);
}

void TstSettings::depoDosyasiVeAdlari() {
    TestOrtami o;
    ayarYaz(QStringLiteral("Options"), QStringLiteral("Unit"), QStringLiteral("2"));
    QSettings s(o.yol(QStringLiteral("ayar/kullanici/ulvDinamikRapor_VAV.ini")),
                QSettings::IniFormat);
    QCOMPARE(s.value(QStringLiteral("Options/Unit")).toString(), QStringLiteral("2"));
}

void TstSettings::donusmeyenDegerHataVerir_data() {
    QTest::addColumn<QString>("anahtar");
    QTest::addColumn<QString>("deger");
    QTest::addColumn<int>("hata");
    QTest::newRow("sözcük boyut") << "FontSize"
                                  << "büyük" << int(HataNo::TurUyusmazligi);
    QTest::newRow("boş metin") << "DrawWidth"
                               << "" << int(HataNo::TurUyusmazligi);
    QTest::newRow("16 bit dışı") << "FontSize"
                                 << "40000" << int(HataNo::Tasma);
    QTest::newRow("mantıksal değil") << "FontBold"
                                     << "evet" << int(HataNo::TurUyusmazligi);
}

void TstSettings::donusmeyenDegerHataVerir() {
    QFETCH(QString, anahtar);
    QFETCH(QString, deger);
    QFETCH(int, hata);
    TestOrtami o;
    ayarYaz(QStringLiteral("Defaults"), anahtar, deger);
    genelDurumuKur();
    try {
        VarsayilanlariYukle();
        QFAIL("hata bekleniyordu");
    } catch (const RunTimeError& e) {
        QCOMPARE(e.number(), hata);
        QVERIFY2(e.description().contains(anahtar), qPrintable(e.description()));
    }
}

QTEST_GUILESS_MAIN(TstSettings)
#include "tst_settings.moc"
