// Petitions in quantity.
//   BM_Birlestir1000   1000 records of the ready-made "Haciz Talebi" merged into one PDF by
//                      the engine, as dilekce-bas does it (with and without the check):
//                      each record filled and its page painted, inside the timed loop.
//   BM_DuzPdf1000      a plain QPdfWriter + QPainter routine doing the same work in the
//                      timed loop: it fills each text with the record's values and draws it
//                      with the engine's text flags and fonts; it keeps what the engine
//                      keeps: the fixed wording laid out once, and filled texts in a cache
//                      of the engine's size for them (64 K characters). Both start with the
//                      fonts loaded (warm).
//   BM_AracBellegi     the peak memory (resident set) of the dilekce-bas process for 100
//                      and 10,000 records.
//   BM_Klasor1000      1000 records of "Haciz Talebi" to 1000 PDF files, one thread, as
//                      dilekce-bas --klasor does it: names made and checked, each petition
//                      filled, checked and rendered into the staging folder, then all put
//                      in place.
//   BM_DuzPdfDosya1000 a plain routine doing the same work: it fills the same texts itself
//                      by replacing each "{name}" with the record's value, and draws them
//                      (the engine's text flags and fonts, the same boxes and lines) into
//                      1000 QPdfWriter files, keeping layouts as BM_DuzPdf1000's plain side
//                      does. Both sides fill inside the timed loop; both start with the
//                      fonts already loaded (warm) and write into a fresh folder at each
//                      iteration.
//   BM_AracKlasor      wall time of the dilekce-bas process for 1000 files, --is 1 and 2.
//   BM_AracDefter      wall time of the dilekce-bas process for 10,000 records into one PDF,
//                      registering every petition in an SQLite register of its own (1) or,
//                      with the test server's variables set, on PostgreSQL (2), against the
//                      same run with --defter-yok right before it: the same data, template
//                      and output on both sides; the register grows by each run. Reported:
//                      each side's fastest run, the extra time between those, and the median
//                      of the pairs' extra time. Both sides take the PDF's SHA-256 while
//                      writing it (about 20 ms for its 25 MB), so that share of the register
//                      is not in the extra time.
// Every run of the tool registers into a database of its own in a temporary folder (its
// own configuration record, given with --ayar).

#include "app/AyarKaydi.h"
#include "bench/BenchAna.h"
#include "bench/DuzYazi.h"
#include "engine/Birlestirme.h"
#include "engine/HazirSablonlar.h"
#include "engine/Rapor.h"
#include "engine/SablonBicimi.h"
#include "engine/Yazdirma.h"
#include "engine/YaziTipleri.h"
#include "tools/dilekce-bas/DosyaAdlari.h"
#include "tools/dilekce-bas/Hazirlik.h"
#include "tools/dilekce-bas/KlasorBaskisi.h"

#include <QCache>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextLayout>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const Adlar[] = {"Ali Kaya", "Ayşe Öztürk", "Şükrü Çağlar", "İlknur Güneş",
                             "Mehmet Yıldız"};

VeriKaydi kayit(int i) {
    VeriKaydi k;
    k.sira = i;
    k.satir = i + 1;
    const QString ad = QString::fromUtf8(Adlar[i % 5]);
    k.degerler = {
        {QStringLiteral("Antet"), QStringLiteral("Av. Deniz Arslan Hukuk Bürosu")},
        {QStringLiteral("Büro Adresi"), QStringLiteral("Kızılay Mah. Atatürk Blv. No: 12/4 "
                                                       "Çankaya / ANKARA")},
        {QStringLiteral("Büro Telefonu 1"), QStringLiteral("0312 555 12 34")},
        {QStringLiteral("Büro Faksı 1"), QStringLiteral("0312 555 12 35")},
        {QStringLiteral("İcra Müdürlüğü"), QStringLiteral("ANKARA %1. İCRA").arg(1 + i % 30)},
        {QStringLiteral("İcra Dosya No"), QStringLiteral("2026/%1 Esas").arg(1000 + i)},
        {QStringLiteral("Alacaklı Adı"), QStringLiteral("Türkiye Örnek Bankası A.Ş.")},
        {QStringLiteral("Alacaklı Adresi"), QStringLiteral("Levent Mah. Büyükdere Cd. No: 100 "
                                                           "Beşiktaş / İSTANBUL")},
        {QStringLiteral("Avukat Adı Soyadı"), QStringLiteral("Av. Deniz Arslan")},
        {QStringLiteral("Borçlu Adı Soyadı + Borçlu Adresi (Altalta, Adres Altta)"),
         ad + QStringLiteral("\nCumhuriyet Mah. %1. Sokak No: %2 Keçiören / ANKARA")
                  .arg(1 + i % 90)
                  .arg(1 + i % 40)},
        {QStringLiteral("Günün Tarihi"), QStringLiteral("16.12.2026")}};
    return k;
}

std::vector<VeriKaydi> kayitlar(int n) {
    std::vector<VeriKaydi> v;
    v.reserve(size_t(n));
    for (int i = 1; i <= n; ++i)
        v.push_back(kayit(i));
    return v;
}

void birlestir(benchmark::State& state, bool denetimli) {
    QTemporaryDir d;
    const std::unique_ptr<Rapor> sablon = hazirSablon(1);
    const std::vector<VeriKaydi> v = kayitlar(1000);
    for (auto _ : state) {
        Birlestirme b(*sablon);
        Yazdirma::PdfDosyasi pdf(d.filePath(QStringLiteral("birlesik.pdf")), sablon->RaporAdi());
        for (const VeriKaydi& k : v) {
            b.setKayit(k);
            if (denetimli)
                benchmark::DoNotOptimize(b.denetle());
            pdf.baski().ekle(*sablon, &b.kaynak());
        }
        pdf.tamamla();
    }
    state.counters["dilekce/s"] =
        benchmark::Counter(1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Birlestir1000(benchmark::State& state) {
    birlestir(state, false);
}
BENCHMARK(BM_Birlestir1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Birlestir1000Denetimli(benchmark::State& state) {
    birlestir(state, true);
}
BENCHMARK(BM_Birlestir1000Denetimli)->Unit(benchmark::kMillisecond)->UseRealTime();

// The plain routine stands for a program without this engine: it uses nothing of the
// engine's painting. What it keeps is what the engine keeps: each field's box, font and
// text option; the fixed wording (a text without tokens) laid out once; and a filled text
// laid out again only when it is not among the last ones laid out, in a cache of the same
// size as the engine's for texts with a record's values (64 K characters).
struct DuzSaha {
    int tip = 0;
    QRectF kutu; // device pixels at 300 dpi
    QFont yazi;
    QTextOption secenek;
    QString metin; // the wording, its tokens "{name}" filled for each record
    QLineF cizgi;  // a line's ends, device pixels
    QPen kalem;
    bool sabit = false;
    std::unique_ptr<QTextLayout> dizgi; // the fixed wording's layout
    bool kirp = false;                  // it runs below its box: clipped as drawText does
};

// A filled text's kept layout: the lines, and whether they run below the box.
struct DuzDizgi {
    std::unique_ptr<QTextLayout> dizgi;
    bool kirp = false;
};

// The plain side's state for a page: its fields, the device their text is laid out for
// (300 dpi, kept for the whole run as the engine keeps its layout device), and the cache of
// filled texts, keyed by field and text.
struct DuzSayfa {
    std::vector<DuzSaha> sahalar;
    QImage yerlesim{1, 1, QImage::Format_RGB32};
    QCache<QString, DuzDizgi> dolular{64 * 1024};
    QSizeF boyut; // inches
};

// A record's values put in place of the tokens, as a simple program does it.
QString duzDoldur(QString metin, const VeriKaydi& k) {
    for (auto it = k.degerler.cbegin(); it != k.degerler.cend(); ++it)
        metin.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value());
    return metin;
}

// A text laid out on the layout device, lines one under the other; whether it runs below
// the box.
std::unique_ptr<QTextLayout> duzYerlestir(const DuzSaha& s, const QString& dolu,
                                          QPaintDevice* aygit, bool* kirp) {
    QString metin = dolu;
    metin.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto d = std::make_unique<QTextLayout>(metin, s.yazi, aygit);
    d->setTextOption(s.secenek);
    d->setCacheEnabled(true);
    d->beginLayout();
    double y = 0;
    for (QTextLine l = d->createLine(); l.isValid(); l = d->createLine()) {
        l.setLineWidth(s.kutu.width());
        l.setPosition(QPointF(0, y));
        y += l.height();
    }
    d->endLayout();
    *kirp = y > s.kutu.height();
    return d;
}

std::unique_ptr<DuzSayfa> duzSayfa(const Sayfa& sayfa) {
    auto ds = std::make_unique<DuzSayfa>();
    ds->yerlesim.setDotsPerMeterX(qRound(300 / 0.0254));
    ds->yerlesim.setDotsPerMeterY(qRound(300 / 0.0254));
    ds->boyut = QSizeF(sayfa.Genislik() / 96.0, sayfa.Yukseklik() / 96.0);
    const double o = 300.0 / 96.0;
    for (const Saha& s : sayfa.Sahalar()) {
        const QRectF r = QRectF(QPointF(s.X1(), s.Y1()), QPointF(s.X2(), s.Y2())).normalized();
        DuzSaha d;
        d.tip = s.SahaTipi();
        d.kutu = QRectF(r.x() * o, r.y() * o, r.width() * o, r.height() * o);
        d.yazi = duzYazi(s);
        d.secenek = duzSecenek(s);
        d.metin = s.Icerik();
        d.cizgi = QLineF(s.X1() * o, s.Y1() * o, s.X2() * o, s.Y2() * o);
        d.kalem = QPen(Qt::black, qMax<qint16>(1, s.DrawWidth()) * o, Qt::SolidLine,
                       Qt::FlatCap, Qt::MiterJoin);
        if (d.tip == 4) {
            d.kutu.adjust(2 * o, 0, -2 * o, 0);
            d.sabit = !d.metin.contains(QLatin1Char('{'));
            if (d.sabit)
                d.dizgi = duzYerlestir(d, d.metin, &ds->yerlesim, &d.kirp);
        }
        ds->sahalar.push_back(std::move(d));
    }
    return ds;
}

void duzKutuyaCiz(QPainter& p, const QTextLayout& dizgi, const QRectF& kutu, bool kirp) {
    if (kirp) {
        p.save();
        p.setClipRect(kutu, Qt::IntersectClip);
    }
    dizgi.draw(&p, kutu.topLeft());
    if (kirp)
        p.restore();
}

// One record's page: texts filled and drawn from a kept layout, or laid out and kept.
void duzCiz(QPainter& p, DuzSayfa& ds, const VeriKaydi& k) {
    int i = 0;
    for (DuzSaha& s : ds.sahalar) {
        ++i;
        if (s.tip == 4) {
            p.setFont(s.yazi);
            if (s.sabit) {
                duzKutuyaCiz(p, *s.dizgi, s.kutu, s.kirp);
                continue;
            }
            const QString metin = duzDoldur(s.metin, k);
            const QString anahtar = QString::number(i) + QLatin1Char('\0') + metin;
            DuzDizgi* d = ds.dolular.object(anahtar);
            if (!d) {
                auto yeni = std::make_unique<DuzDizgi>();
                yeni->dizgi = duzYerlestir(s, metin, &ds.yerlesim, &yeni->kirp);
                d = yeni.get();
                if (!ds.dolular.insert(anahtar, yeni.release(), qMax<qsizetype>(1, metin.size())))
                    d = nullptr; // too long to keep: drawn as it is
            }
            if (d)
                duzKutuyaCiz(p, *d->dizgi, s.kutu, d->kirp);
            else
                p.drawText(s.kutu, metin, s.secenek);
        } else if (s.tip == 3) {
            p.setPen(s.kalem);
            p.drawLine(s.cizgi);
            p.setPen(Qt::black);
        } else if (s.tip == 2) {
            p.setPen(s.kalem);
            p.drawRect(s.kutu);
            p.setPen(Qt::black);
        }
    }
}

// A 300 dpi PDF writer of the page's size.
void duzPdfHazirla(QPdfWriter& pdf, const DuzSayfa& ds, const QString& baslik) {
    pdf.setResolution(300);
    pdf.setTitle(baslik);
    pdf.setPageSize(QPageSize(ds.boyut, QPageSize::Inch));
    pdf.setPageMargins(QMarginsF());
}

// Whether the plain filling gives the engine's texts.
bool ayniMetinler(const Rapor& sablon, const VeriKaydi& k) {
    Birlestirme b(sablon);
    b.setKayit(k);
    for (const Saha& s : sablon.Sayfalar().Item(1).Sahalar())
        if (s.SahaTipi() == 4 && duzDoldur(s.Icerik(), k) != b.doluMetin(s))
            return false;
    return true;
}

// Both sides timed alike: the PDF writer made, each of the 1000 records filled and its
// page drawn, the file finished. The plain side fills each text with the record's values
// and draws it from a layout it keeps as the engine keeps its own (above); the engine
// fills through the merge and paints from its layouts. Fonts are loaded before, and both
// sides' caches start empty at the first iteration and stay (warm) after it.
void BM_DuzPdf1000(benchmark::State& state) {
    QTemporaryDir d;
    const std::unique_ptr<Rapor> sablon = hazirSablon(1);
    const std::vector<VeriKaydi> v = kayitlar(1000);
    if (!ayniMetinler(*sablon, v.front())) {
        state.SkipWithError("düz doldurma motorunkinden farklı");
        return;
    }
    const std::unique_ptr<DuzSayfa> ds = duzSayfa(sablon->Sayfalar().Item(1));
    for (auto _ : state) {
        QPdfWriter pdf(d.filePath(QStringLiteral("duz.pdf")));
        duzPdfHazirla(pdf, *ds, sablon->RaporAdi());
        QPainter p(&pdf);
        bool ilk = true;
        for (const VeriKaydi& k : v) {
            if (!ilk)
                pdf.newPage();
            ilk = false;
            duzCiz(p, *ds, k);
        }
        p.end();
    }
    state.counters["dilekce/s"] =
        benchmark::Counter(1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DuzPdf1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A CSV file of `n` records, as an office exports them.
bool csvYaz(const QString& yol, int n) {
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const VeriKaydi ornek = kayit(1);
    const QStringList sutunlar = ornek.degerler.keys();
    const auto alan = [](QString s) {
        return QLatin1Char('"') + s.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
               QLatin1Char('"');
    };
    QStringList baslik;
    for (const QString& s : sutunlar)
        baslik << alan(s);
    f.write((baslik.join(QLatin1Char(',')) + QLatin1Char('\n')).toUtf8());
    for (int i = 1; i <= n; ++i) {
        const VeriKaydi k = kayit(i);
        QStringList satir;
        for (const QString& s : sutunlar)
            satir << alan(k.degerler.value(s));
        f.write((satir.join(QLatin1Char(',')) + QLatin1Char('\n')).toUtf8());
    }
    return true;
}

// A configuration record of the tool's runs: an SQLite template database (and register) in
// a temporary folder, or the test PostgreSQL server's database named by the test command.
class AracVeritabani {
public:
    explicit AracVeritabani(bool postgresql = false) {
        using K = YapilandirmaKaydi;
        QList<QPair<K::Alan, QString>> alanlar;
        if (postgresql) {
            alanlar = {{K::VTTipi, QStringLiteral("4")},
                       {K::Sunucu, QStringLiteral("127.0.0.1:") +
                                       qEnvironmentVariable("DILEKCE_TEST_PG_PORT")},
                       {K::Katalog, qEnvironmentVariable("DILEKCE_TEST_PG_DB")}};
            qputenv("DILEKCE_SQL_KULLANICI", qgetenv("DILEKCE_TEST_PG_USER"));
            qputenv("DILEKCE_SQL_SIFRE", "");
        } else {
            QFile vt(d_.filePath(QStringLiteral("sablonlar.db")));
            vt.open(QIODevice::WriteOnly);
            alanlar = {{K::VTTipi, QStringLiteral("3")},
                       {K::VTKlasoru, d_.path() + QLatin1Char('/')},
                       {K::VTDosyasi, QStringLiteral("sablonlar")}};
        }
        QFile f(kayit());
        f.open(QIODevice::WriteOnly);
        f.write(karisikKayitOlustur(QString(), alanlar).bayt());
    }
    QString kayit() const { return d_.filePath(QStringLiteral("winh.stp")); }

private:
    QTemporaryDir d_;
};

// Runs dilekce-bas with the arguments; its exit status and resource use.
bool araciCalistir(const QStringList& argumanlar, rusage* kullanim) {
    static const AracVeritabani vt;
    QList<QByteArray> baytlar{QByteArray(DILEKCE_BAS)};
    for (const QString& a : argumanlar)
        baytlar << QFile::encodeName(a);
    if (!argumanlar.contains(QStringLiteral("--ayar")))
        baytlar << "--ayar" << QFile::encodeName(vt.kayit());
    std::vector<const char*> arg;
    for (const QByteArray& b : baytlar)
        arg.push_back(b.constData());
    arg.push_back(nullptr);
    const pid_t cocuk = fork();
    if (cocuk == 0) {
        execv(arg[0], const_cast<char* const*>(arg.data()));
        _exit(127);
    }
    int durum = 0;
    wait4(cocuk, &durum, 0, kullanim);
    return WIFEXITED(durum) && WEXITSTATUS(durum) == 0;
}

// Runs dilekce-bas on `n` records of "Haciz Talebi" and reports its peak resident memory.
void BM_AracBellegi(benchmark::State& state) {
    const int n = int(state.range(0));
    QTemporaryDir d;
    const QString sablon = d.filePath(QStringLiteral("haciz.vyx"));
    SablonBicimi::dosyayaYaz(*hazirSablon(1), sablon);
    const QString csv = d.filePath(QStringLiteral("kayitlar.csv"));
    if (!csvYaz(csv, n)) {
        state.SkipWithError("veri dosyası yazılamadı");
        return;
    }
    long tepe = 0;
    for (auto _ : state) {
        rusage kullanim{};
        if (!araciCalistir({"--sablon", sablon, "--veri", csv, "--pdf",
                            d.filePath(QStringLiteral("cikti.pdf"))},
                           &kullanim)) {
            state.SkipWithError("dilekce-bas başarısız oldu");
            return;
        }
        tepe = qMax(tepe, kullanim.ru_maxrss);
    }
    state.counters["tepe_MiB"] = double(tepe) / 1024.0;
}
BENCHMARK(BM_AracBellegi)
    ->Arg(100)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A fresh folder for each iteration, removed untimed.
class Klasorler {
public:
    QString yeni() {
        yol_ = d_.filePath(QString::number(++sayac_));
        QDir().mkpath(yol_);
        return yol_;
    }
    void sil() { QDir(yol_).removeRecursively(); }

private:
    QTemporaryDir d_;
    QString yol_;
    int sayac_ = 0;
};

void BM_Klasor1000(benchmark::State& state) {
    const std::unique_ptr<Rapor> sablon = hazirSablon(1);
    const std::vector<VeriKaydi> v = kayitlar(1000);
    Klasorler klasorler;
    for (auto _ : state) {
        const QString klasor = klasorler.yeni();
        QStringList uyarilar;
        const QList<DosyaAdlari::Dosya> dosyalar =
            DosyaAdlari::adlariYap(*sablon, v, QStringLiteral("dilekce-{#}"), 255, &uyarilar);
        Hazirlik hazirlik(klasor);
        KlasorBaskisi::Is is;
        is.sablon = sablon.get();
        is.kayitlar = &v;
        is.kayit = [&](qsizetype n) { return dosyalar[n].kayit; };
        is.yol = [&](qsizetype n) { return hazirlik.dosyaYolu(n); };
        is.dosyaSayisi = dosyalar.size();
        is.baslik = sablon->RaporAdi();
        is.isParcacigi = 1;
        KlasorBaskisi::bas(is, [](qsizetype) { return true; });
        QStringList adlar;
        for (const DosyaAdlari::Dosya& d : dosyalar)
            adlar << d.ad;
        hazirlik.yerlestir(adlar);
        state.PauseTiming();
        klasorler.sil();
        state.ResumeTiming();
    }
    state.counters["dilekce/s"] =
        benchmark::Counter(1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Klasor1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DuzPdfDosya1000(benchmark::State& state) {
    const std::unique_ptr<Rapor> sablon = hazirSablon(1);
    const std::vector<VeriKaydi> v = kayitlar(1000);
    if (!ayniMetinler(*sablon, v.front())) {
        state.SkipWithError("düz doldurma motorunkinden farklı");
        return;
    }
    // The fixed wording laid out once and filled texts kept as the engine keeps them, as
    // BM_DuzPdf1000's plain side does.
    const std::unique_ptr<DuzSayfa> ds = duzSayfa(sablon->Sayfalar().Item(1));
    Klasorler klasorler;
    for (auto _ : state) {
        const QString klasor = klasorler.yeni();
        for (const VeriKaydi& k : v) {
            QPdfWriter pdf(QDir(klasor).filePath(QStringLiteral("dilekce-%1.pdf").arg(k.sira)));
            duzPdfHazirla(pdf, *ds, sablon->RaporAdi());
            QPainter p(&pdf);
            duzCiz(p, *ds, k);
        }
        state.PauseTiming();
        klasorler.sil();
        state.ResumeTiming();
    }
    state.counters["dilekce/s"] =
        benchmark::Counter(1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DuzPdfDosya1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The tool's wall time for 1000 files with --is 1 and --is 2.
void BM_AracKlasor(benchmark::State& state) {
    QTemporaryDir d;
    const QString sablon = d.filePath(QStringLiteral("haciz.vyx"));
    SablonBicimi::dosyayaYaz(*hazirSablon(1), sablon);
    const QString csv = d.filePath(QStringLiteral("kayitlar.csv"));
    if (!csvYaz(csv, 1000)) {
        state.SkipWithError("veri dosyası yazılamadı");
        return;
    }
    int sayac = 0;
    for (auto _ : state) {
        const QString klasor = d.filePath(QStringLiteral("k%1").arg(++sayac));
        rusage kullanim{};
        if (!araciCalistir({"--sablon", sablon, "--veri", csv, "--klasor", klasor, "--is",
                            QString::number(state.range(0))},
                           &kullanim)) {
            state.SkipWithError("dilekce-bas başarısız oldu");
            return;
        }
        state.PauseTiming();
        QDir(klasor).removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AracKlasor)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_AracDefter(benchmark::State& state) {
    const bool postgresql = state.range(0) == 2;
    if (postgresql && !qEnvironmentVariableIsSet("DILEKCE_TEST_PG_PORT")) {
        state.SkipWithError("PostgreSQL test sunucusu yok");
        return;
    }
    QTemporaryDir d;
    const QString sablon = d.filePath(QStringLiteral("haciz.vyx"));
    SablonBicimi::dosyayaYaz(*hazirSablon(1), sablon);
    const QString csv = d.filePath(QStringLiteral("kayitlar.csv"));
    if (!csvYaz(csv, 10000)) {
        state.SkipWithError("veri dosyası yazılamadı");
        return;
    }
    const AracVeritabani vt(postgresql);
    const QStringList arg{"--sablon", sablon,    "--veri",
                          csv,        "--pdf",   d.filePath(QStringLiteral("c.pdf")),
                          "--ayar",   vt.kayit()};
    // A run without the register and one with it, one right after the other, so that both
    // meet the machine as it is at that moment; the iteration's time is the registered run's.
    std::vector<double> yok, var;
    const auto sure = [&](const QStringList& a) {
        QElapsedTimer t;
        t.start();
        rusage kullanim{};
        const bool tamam = araciCalistir(a, &kullanim);
        return tamam ? double(t.nsecsElapsed()) / 1e6 : -1.0;
    };
    for (auto _ : state) {
        yok.push_back(sure(arg + QStringList{QStringLiteral("--defter-yok")}));
        var.push_back(sure(arg));
        if (yok.back() < 0 || var.back() < 0) {
            state.SkipWithError("dilekce-bas başarısız oldu");
            return;
        }
        state.SetIterationTime(var.back() / 1000.0);
    }
    std::vector<double> oranlar;
    for (size_t i = 0; i < yok.size(); ++i)
        oranlar.push_back(var[i] / yok[i]);
    std::sort(oranlar.begin(), oranlar.end());
    state.counters["defter_yok_min_ms"] = *std::min_element(yok.begin(), yok.end());
    state.counters["defterli_min_ms"] = *std::min_element(var.begin(), var.end());
    state.counters["ek_yuzde_medyan"] = (oranlar[oranlar.size() / 2] - 1.0) * 100.0;
    state.counters["ek_yuzde_en_hizlilar"] =
        (state.counters["defterli_min_ms"] / state.counters["defter_yok_min_ms"] - 1.0) * 100.0;
}
// 1: SQLite, 2: PostgreSQL.
BENCHMARK(BM_AracDefter)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The faces the tool uses: the Windows faces of the templates map to Liberation.
    return benchAna<QGuiApplication>(argc, argv, {}, [] { YaziTipleri::windowsYuzleriniEsle(); });
}
