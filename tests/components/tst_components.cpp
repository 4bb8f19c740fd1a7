// The message box component, its window and the platform seam.

#include "components/MesajKutusu.h"
#include "components/MesajKutusuPenceresi.h"
#include "components/Platform.h"
#include "components/QtPlatform.h"
#include "components/ulvCurrencyEdit.h"
#include "tests/support/ModalYardimcisi.h"
#include "tests/support/ScriptedPlatform.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

class TstComponents : public QObject {
    Q_OBJECT
private slots:
    void yaziAileleri_data();
    void yaziAileleri();
    void gosterBicimleriSonuclari_data();
    void gosterBicimleriSonuclari();
    void pencereKapatilinca_data();
    void pencereKapatilinca();
    void satirSonlariSatirKirar();
    void gosterPlatformaGider();
    void dosyaSuzgeci_data();
    void dosyaSuzgeci();
    void uzunMetinSarilir();
    void sayiKutusu_data();
    void sayiKutusu();
};

namespace {
int pencereyleGoster(int form, std::function<void(MesajKutusuPenceresi*)> eylem) {
    MesajKutusuPenceresi p(form, QStringLiteral("Soru"));
    modalCevapla([&](QWidget* w) { eylem(qobject_cast<MesajKutusuPenceresi*>(w)); });
    return p.exec();
}
} // namespace

void TstComponents::gosterBicimleriSonuclari_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("dugme");
    QTest::addColumn<QString>("yazi");
    QTest::newRow("bilgi Tamam") << 1 << 1 << QStringLiteral("Tamam");
    QTest::newRow("evet/hayır Evet") << 2 << 3 << QStringLiteral("&Evet");
    QTest::newRow("evet/hayır Hayır") << 2 << 4 << QStringLiteral("&Hayır");
    QTest::newRow("üçlü Evet") << 3 << 3 << QStringLiteral("&Evet");
    QTest::newRow("üçlü Hayır") << 3 << 4 << QStringLiteral("&Hayır");
    QTest::newRow("üçlü İptal") << 3 << 2 << QStringLiteral("İptal");
}

void TstComponents::gosterBicimleriSonuclari() {
    QFETCH(int, form);
    QFETCH(int, dugme);
    QFETCH(QString, yazi);
    const int sonuc = pencereyleGoster(form, [dugme, yazi](MesajKutusuPenceresi* p) {
        QPushButton* d = p->dugme(dugme);
        QVERIFY(d);
        QCOMPARE(d->text(), yazi);
        QTest::mouseClick(d, Qt::LeftButton);
    });
    QCOMPARE(sonuc, dugme);
}

void TstComponents::pencereKapatilinca_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("escape");
    QTest::addColumn<int>("kapat");
    // A notice closes as OK, a three-way question as Cancel; a Yes/No question ignores
    // Escape and gives 0 (no answer) when the window system closes it anyway.
    QTest::newRow("bilgi") << 1 << 1 << 1;
    QTest::newRow("evet/hayır") << 2 << -1 << 0;
    QTest::newRow("üçlü") << 3 << 2 << 2;
}

void TstComponents::pencereKapatilinca() {
    QFETCH(int, form);
    QFETCH(int, escape);
    QFETCH(int, kapat);
    int sonuc = pencereyleGoster(form, [](MesajKutusuPenceresi* p) {
        QTest::keyClick(p, Qt::Key_Escape);
        if (p->isVisible())
            p->done(-1);
    });
    QCOMPARE(sonuc, escape);
    sonuc = pencereyleGoster(form, [](MesajKutusuPenceresi* p) { p->close(); });
    QCOMPARE(sonuc, kapat);
}

void TstComponents::satirSonlariSatirKirar() {
    MesajKutusuPenceresi p(1, QStringLiteral("Birinci satır\rİkinci satır"));
    QCOMPARE(p.mesajEtiketi()->text(), QStringLiteral("Birinci satır\nİkinci satır"));
}

void TstComponents::gosterPlatformaGider() {
    ScopedPlatform sp;
    sp.p.messageAnswers << 4 << 2;
    QCOMPARE(EvetHayirSor(QStringLiteral("Emin misiniz?")), 4);
    QCOMPARE(EvetHayirIptalSor(QStringLiteral("Kaydedilsin mi?")), 2);
    Bildir(QStringLiteral("Bilgi"));
    QCOMPARE(sp.p.calls.size(), 3);
    QCOMPARE(sp.p.calls[0].form, 2);
    QCOMPARE(sp.p.calls[1].form, 3);
    QCOMPARE(sp.p.calls[2].form, 1);
    QCOMPARE(sp.p.texts(QStringLiteral("message")),
             QStringList({QStringLiteral("Emin misiniz?"), QStringLiteral("Kaydedilsin mi?"),
                          QStringLiteral("Bilgi")}));
    int sonuc = -1;
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             MesajKutusu::Paylasilan().Goster(QVariant(), 0, QString(), 7, 0, 0, 0,
                                                              0, 0, 0, 0, 0, sonuc));
}

void TstComponents::dosyaSuzgeci_data() {
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<QString>("qt");
    QTest::newRow("şablon") << QStringLiteral("ULV Rapor Dosyası (*.vyx)|*.vyx")
                            << QStringLiteral("ULV Rapor Dosyası (*.vyx)");
    QTest::newRow("resimler") << QStringLiteral(
                                     "Pictures (*.bmp;*.ico;*.jpg;*.gif)|*.bmp;*.ico;*.jpg;*.gif")
                              << QStringLiteral("Pictures (*.bmp *.ico *.jpg *.gif)");
    QTest::newRow("iki süzgeç") << QStringLiteral("A|*.a|B dosyaları|*.b;*.c")
                                << QStringLiteral("A (*.a);;B dosyaları (*.b *.c)");
}

void TstComponents::dosyaSuzgeci() {
    QFETCH(QString, girdi);
    QFETCH(QString, qt);
    QCOMPARE(qtFileFilter(girdi), qt);
}

void TstComponents::uzunMetinSarilir() {
    // A message longer than the screen is wide wraps; short lines keep their length.
    const QString uzun = QStringLiteral("Dosya kaydedilemedi: ").repeated(60);
    MesajKutusuPenceresi p(MesajTipi::Bilgi, QStringLiteral("Kısa satır\r") + uzun);
    p.show();
    const int ekran = p.screen()->availableGeometry().width();
    QVERIFY(p.width() <= ekran);
    QVERIFY(p.mesajEtiketi()->height() > 3 * p.mesajEtiketi()->fontMetrics().height());
    MesajKutusuPenceresi kisa(MesajTipi::Bilgi, QStringLiteral("Kısa satır"));
    kisa.show();
    QVERIFY(kisa.mesajEtiketi()->width() >=
            kisa.mesajEtiketi()->fontMetrics().horizontalAdvance(QStringLiteral("Kısa satır")));
}

void TstComponents::sayiKutusu_data() {
    // Either mark is the decimal mark in every locale; nothing is read as grouping.
    QTest::addColumn<QString>("yerel");
    QTest::addColumn<QString>("yazi");
    QTest::addColumn<double>("deger");
    for (const char* yerel : {"tr_TR", "en_US", "de_DE"}) {
        QTest::addRow("%s 10,5", yerel) << yerel << "10,5" << 10.5;
        QTest::addRow("%s 10.5", yerel) << yerel << "10.5" << 10.5;
        QTest::addRow("%s 1.234", yerel) << yerel << "1.234" << 1.234;
        QTest::addRow("%s 1234", yerel) << yerel << "1234" << 1234.0;
    }
}

void TstComponents::sayiKutusu() {
    QFETCH(QString, yerel);
    QFETCH(QString, yazi);
    QFETCH(double, deger);
    const QLocale eski;
    QLocale::setDefault(QLocale(yerel));
    {
        ulvCurrencyEdit kutu;
        QTest::keyClicks(&kutu, yazi);
        QCOMPARE(kutu.Value(), deger);
        // What the program writes reads back as the same value.
        kutu.setValue(deger);
        const double yazilan = kutu.Value();
        kutu.selectAll();
        QTest::keyClicks(&kutu, kutu.text());
        QCOMPARE(kutu.Value(), yazilan);
        kutu.setValue(12345.5);
        QVERIFY(!kutu.text().contains(QLocale(yerel).groupSeparator()) ||
                QLocale(yerel).groupSeparator() == QLocale(yerel).decimalPoint());
    }
    QLocale::setDefault(eski);
}

void TstComponents::yaziAileleri_data() {
    QTest::addColumn<QStringList>("adlar");
    QTest::addColumn<QStringList>("aileler");
    QTest::newRow("dökümhane etiketi gider")
        << QStringList{"C059 [UKWN]", "C059 [urw]", "DejaVu Sans"}
        << QStringList{"C059", "DejaVu Sans"};
    QTest::newRow("köşeli ayraç adın parçasıysa kalır")
        << QStringList{"[Garip]", "Ad [x] Sonu"} << QStringList{"[Garip]", "Ad [x] Sonu"};
    QTest::newRow("etiketsiz ve etiketli aynı aile")
        << QStringList{"Arial", "Arial [Monotype]"} << QStringList{"Arial"};
}

void TstComponents::yaziAileleri() {
    QFETCH(QStringList, adlar);
    QFETCH(QStringList, aileler);
    QCOMPARE(QtPlatform::aileAdlari(adlar), aileler);
}

QTEST_MAIN(TstComponents)
#include "tst_components.moc"
