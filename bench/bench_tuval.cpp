// Drawing a busy page on the canvas: 200 fields, as on a real form: 100 text fields, each
// with its own wording, width, size and alignment (some with tabs, some of several
// paragraphs); 40 rectangles and 40 lines around and under them; 20 pictures, each its own
// file, of five real pixel sizes, scaled into their boxes.
//   BM_SayfaCiz      the canvas's full redraw (clear, frames, mark, engine painting), warm:
//                    the engine's caches filled by a first paint, as a user meets them after
//                    opening the page (texts drawn from kept layouts, pictures from kept
//                    scaled copies)
//   BM_SayfaCizSoguk the same redraw, cold, as on the first paint of a page: the engine's
//                    caches (text layouts, pictures) emptied before each redraw, untimed, so
//                    the timed redraw lays out every text and reads and scales every picture
//   BM_DuzCizim      the same page painted straight onto an image with QPainter, as a plain
//                    program does at every paint: clear, the same frames and mark, each text
//                    laid out and drawn by drawText with the engine's text flags and fonts,
//                    each picture (held decoded in memory) scaled into its box by drawImage,
//                    the same rectangles and lines; the baseline of both redraws
//   BM_DuzCizimIlk   the plain program's first paint of the page: its pictures read from their
//                    files, then the paint of BM_DuzCizim; the same work as BM_SayfaCizSoguk
//   BM_SecimDegisti  a selection change: the old and the new mark with what they cover (warm)
//   BM_SurukleAdimi  one step of dragging a field
//   BM_KlavyeAdimi   one keyboard nudge of a field
//   BM_SayfaCizIzgarali BM_SayfaCiz with the grid shown (0.25 cm), warm as BM_SayfaCiz; the
//                    grid's dots are written into the cleared picture at every redraw
//   BM_SayfaCizArkaPlanli BM_SayfaCiz with an A4 scanned form at 150 dpi under the page
//                    (lightness 50 %), warm as BM_SayfaCiz: the faded form is copied from its
//                    kept copy scaled to the screen, in place of clearing the picture
//   BM_CokluSurukle  one step of dragging 50 of the 200 fields at once, snapping on (to the
//                    grid and to the other 150 fields' edges)
//   BM_Yapistir200   pasting 200 text fields with tokens whose parameters the template lacks:
//                    read from the clipboard's bytes, names and parameters made, the fields
//                    added as one step, the canvas and the tool bar updated (the paste is
//                    taken back, untimed, after each)

#include "app/Genel.h"
#include "app/Varsayilanlar.h"
#include "canvas/frmEdit.h"
#include "engine/Pano.h"
#include "engine/Rapor.h"
#include "mainwindow/AnaPencere.h"
#include "mainwindow/frmMain.h"

#include "bench/BenchAna.h"
#include "bench/DuzYazi.h"
#include "bench/TaranmisForm.h"
#include "engine/Boyama.h"
#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QImageReader>
#include <QLinearGradient>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextOption>
#include <QToolButton>
#include <algorithm>
#include <malloc.h>

#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* klasor = nullptr;
// The pictures of the page as the plain routine holds them: decoded, at their real size.
QHash<QString, QImage>* duzResimler = nullptr;

// Wordings of a petition form; each field puts its own number in, so no two texts match.
const char* const Kaliplar[] = {
    "Dosya No: 2026/%1 Esas",
    "Müdürlüğünüzün {İcra Dosya No} sayılı dosyasında borçlu hakkında %1 sayılı haciz "
    "işleminin yapılmasını arz ederim.",
    "ALACAKLI\t: {Alacaklı Adı}\nVEKİLİ\t: Av. {Avukat Adı Soyadı} (%1)",
    "Cumhuriyet Mah. %1. Sokak No: 4\nKeçiören / ANKARA",
    "06 ABC %1 plakalı araca yakalama şerhi konulmasını talep ederim.",
    "Tebligat gideri: %1,00 TL",
    "KONU\t: %1 sayılı kararın yerine getirilmesi",
    "Takip kesinleşmiş, %1 günlük süre dolmuştur.\nGereğini arz ederim.",
    "T.C. Kimlik No: 1%1",
    "EK-%1: Vekaletname örneği ve hesap dökümü",
};

// Real picture sizes: letterhead, stamp, banner, signature, photograph.
const QSize ResimBoylari[] = {{600, 200}, {400, 400}, {1200, 300}, {480, 160}, {800, 600}};

const char* const Yuzler[] = {"DejaVu Serif", "DejaVu Sans", "Liberation Serif", "Liberation Sans"};

// A picture with some drawing in it, saved as a PNG or a JPEG as a scanner or a designer
// gives it.
QString resimYaz(int n) {
    const QSize boy = ResimBoylari[n % 5];
    QImage r(boy, QImage::Format_RGB32);
    QPainter p(&r);
    QLinearGradient g(0, 0, boy.width(), boy.height());
    g.setColorAt(0, QColor::fromHsv((n * 37) % 360, 120, 230));
    g.setColorAt(1, QColor::fromHsv((n * 37 + 90) % 360, 200, 120));
    p.fillRect(r.rect(), g);
    p.setPen(QPen(Qt::black, 3));
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < 12; ++k)
        p.drawEllipse(QPointF(boy.width() * (k + 1) / 13.0, boy.height() / 2.0),
                      boy.height() / 4.0 + k, boy.height() / 3.0);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(boy.height() / 5);
    p.setFont(f);
    p.drawText(r.rect(), Qt::AlignCenter, QStringLiteral("Hukuk Bürosu %1").arg(n));
    p.end();
    const QString yol =
        klasor->filePath(QStringLiteral("resim%1.%2")
                             .arg(n)
                             .arg(n % 5 == 4 ? QStringLiteral("jpg") : QStringLiteral("png")));
    r.save(yol);
    return yol;
}

// A picture read as the engine reads it: turned as its file says.
QImage resimOku(const QString& yol) {
    QImageReader okuyucu(yol);
    okuyucu.setAutoTransform(true);
    return okuyucu.read();
}

// 120 boxes (100 texts, 20 pictures) flow down four columns, each into the shortest one;
// texts get the height their lines need; rectangles frame 40 of the texts and lines
// underline 40 others.
void sayfayiDoldur(Sayfa& sayfa) {
    Sahalar& sahalar = sayfa.Sahalar();
    int sutunY[4] = {16, 16, 16, 16};
    QList<QRect> metinKutulari;
    int metinNo = 0, resimNo = 0;
    for (int i = 0; i < 120; ++i) {
        const int sutun = int(std::min_element(sutunY, sutunY + 4) - sutunY);
        const int x = 20 + sutun * 190, y = sutunY[sutun];
        if (i % 6 == 5) {
            const QSize boy = ResimBoylari[resimNo % 5];
            // Boxes keep the picture's proportions.
            const int yuk = qMin(44, (90 + (resimNo * 29) % 70) * boy.height() / boy.width());
            const int gen = yuk * boy.width() / boy.height();
            sahalar.Add(1, 0, x, y, x + gen - 1, y + yuk - 1, QString(), 0, false, false, false, 1,
                        1, QString(), QString(), 0, QStringLiteral("Resim%1").arg(resimNo),
                        resimYaz(resimNo), true);
            sutunY[sutun] += yuk + 2;
            ++resimNo;
            continue;
        }
        const int n = metinNo++;
        const QString metin = QString::fromUtf8(Kaliplar[n % 10]).arg(100 + n * 7);
        const QString yuz = QString::fromLatin1(Yuzler[n % 4]);
        const int boy = 6 + n % 4;
        const bool kalin = n % 7 == 0;
        const int gen = 140 + (n * 23) % 46;
        // As many lines as the text needs at this width, a little room to spare.
        QFont f(yuz);
        f.setPointSize(boy);
        f.setBold(kalin);
        const QFontMetrics fm(f);
        const int yuk = fm.boundingRect(QRect(0, 0, gen - 4, 1000),
                                        Qt::TextWordWrap | Qt::TextExpandTabs, metin)
                            .height() +
                        4;
        sahalar.Add(4, 0, x, y, x + gen, y + yuk, yuz, boy, kalin, false, false, 1, 1 + n % 4,
                    metin, QString(), 0, QStringLiteral("Metin%1").arg(n), QString(), true);
        metinKutulari << QRect(QPoint(x, y), QPoint(x + gen, y + yuk));
        sutunY[sutun] += yuk + 2;
    }
    for (int n = 0; n < 80; ++n) {
        const QRect k = metinKutulari[n % 2 == 0 ? n / 2 : 50 + n / 2];
        if (n % 2 == 0)
            sahalar.Add(2, 0, k.left() - 2, k.top() - 2, k.right() + 2, k.bottom() + 2, QString(),
                        n % 3, false, false, false, 1 + n % 2, 1, QString(), QString(), 0,
                        QStringLiteral("Dortgen%1").arg(n / 2), QString(), true);
        else
            sahalar.Add(3, 0, k.left(), k.bottom() + 2, k.right(), k.bottom() + 2, QString(), n % 3,
                        false, false, false, 1, 1, QString(), QString(), 0,
                        QStringLiteral("Cizgi%1").arg(n / 2), QString(), true);
    }
}

frmMain& hazirla() {
    static frmMain* f = nullptr;
    if (f)
        return *f;
    klasor = new QTemporaryDir;
    GenelDurum& g = genelDurumuKur();
    VarsayilanlariYukle();
    g.AktifRapor = std::make_unique<Rapor>();
    f = &AnaPencere();
    f->Goster();
    f->mnuNew_Click();
    f->chkBorder->setChecked(true);
    sayfayiDoldur(*g.AktifRapor->AktifSayfa());
    duzResimler = new QHash<QString, QImage>;
    for (const Saha& s : g.AktifRapor->AktifSayfa()->Sahalar())
        if (s.SahaTipi() == 1)
            duzResimler->insert(s.ResimAdi(), resimOku(s.ResimAdi()));
    g.AktifRapor->setAktifSaha(&g.AktifRapor->AktifSayfa()->Sahalar().Item(1));
    f->Tuval().SayfaCiz(true, false);
    return *f;
}

// Warm: a first paint fills the engine's caches, then each redraw draws from them.
void BM_SayfaCiz(benchmark::State& state) {
    frmMain& f = hazirla();
    f.Tuval().SayfaCiz(false, false);
    for (auto _ : state)
        f.Tuval().SayfaCiz(false, false);
}
BENCHMARK(BM_SayfaCiz)->Unit(benchmark::kMillisecond);

// Cold: the engine's caches (text layouts, pictures and their scaled copies) are emptied
// before each redraw, outside the timing (emptying only frees memory); the timed redraw is
// the page's first paint: every text laid out, every picture read from its file and scaled.
void BM_SayfaCizSoguk(benchmark::State& state) {
    frmMain& f = hazirla();
    for (auto _ : state) {
        state.PauseTiming();
        Boyama::dizgiOnbelleginiBosalt();
        Boyama::resimOnbeleginiBosalt();
        state.ResumeTiming();
        f.Tuval().SayfaCiz(false, false);
    }
    // The next benchmarks start warm, as they did before this one.
    f.Tuval().SayfaCiz(false, false);
}
BENCHMARK(BM_SayfaCizSoguk)->Unit(benchmark::kMillisecond);

// The page painted by a plain routine, as a program without the engine paints it: nothing
// kept from one paint to the next but the pictures it is given; every text laid out and
// drawn by drawText, every picture scaled into its box by drawImage. Fonts, text options,
// pens and hints are the engine's (engine/Boyama.cpp); frames and mark are the canvas's.
void duzCiz(QImage& img, const Sayfa& sayfa, const Saha& aktif,
            const QHash<QString, QImage>& resimler) {
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(QColor(0, 0, 255), 1));
    for (const Saha& s : sayfa.Sahalar())
        if (s.SahaTipi() == 4)
            p.drawRect(QRect(QPoint(s.X1(), s.Y1()), QPoint(s.X2() - 1, s.Y2() - 1)));
    p.fillRect(QRect(QPoint(aktif.X1(), aktif.Y1()), QPoint(aktif.X2(), aktif.Y2())),
               QColor(192, 255, 255));
    p.drawRect(QRect(QPoint(aktif.X1(), aktif.Y1()), QPoint(aktif.X2() - 1, aktif.Y2() - 1)));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Saha& s : sayfa.Sahalar()) {
        const QRectF r = QRectF(QPointF(s.X1(), s.Y1()), QPointF(s.X2(), s.Y2())).normalized();
        switch (s.SahaTipi()) {
        case 4: {
            p.setFont(duzYazi(s));
            p.setPen(Qt::black);
            p.drawText(r.adjusted(2, 0, -2, 0), s.Icerik(), duzSecenek(s));
            break;
        }
        case 2:
        case 3: {
            QPen kalem(Qt::black, qMax<qint16>(1, s.DrawWidth()),
                       Qt::PenStyle(Qt::SolidLine + s.FontSize()));
            kalem.setCapStyle(Qt::FlatCap);
            kalem.setJoinStyle(Qt::MiterJoin);
            p.setPen(kalem);
            if (s.SahaTipi() == 2)
                p.drawRect(r);
            else
                p.drawLine(QPointF(s.X1(), s.Y1()), QPointF(s.X2(), s.Y2()));
            break;
        }
        default:
            p.drawImage(r, resimler.value(s.ResimAdi()));
        }
    }
}

// Every paint of the plain routine, the pictures held decoded since the page was opened.
void BM_DuzCizim(benchmark::State& state) {
    frmMain& f = hazirla();
    const Rapor& r = *Genel().AktifRapor;
    QImage img(f.Tuval().pic->goruntu().size(), QImage::Format_RGB32);
    for (auto _ : state)
        duzCiz(img, *r.AktifSayfa(), *r.AktifSaha(), *duzResimler);
}
BENCHMARK(BM_DuzCizim)->Unit(benchmark::kMillisecond);

// The plain routine's first paint of the page, the same work as the engine's cold redraw:
// each picture read from its file (turned as its file says, as the engine reads it), then
// the paint as above. The pictures of the previous paint are dropped untimed, as the
// engine's caches are.
void BM_DuzCizimIlk(benchmark::State& state) {
    frmMain& f = hazirla();
    const Rapor& r = *Genel().AktifRapor;
    QImage img(f.Tuval().pic->goruntu().size(), QImage::Format_RGB32);
    QHash<QString, QImage> okunan;
    for (auto _ : state) {
        state.PauseTiming();
        okunan.clear();
        state.ResumeTiming();
        for (const Saha& s : r.AktifSayfa()->Sahalar())
            if (s.SahaTipi() == 1)
                okunan.insert(s.ResimAdi(), resimOku(s.ResimAdi()));
        duzCiz(img, *r.AktifSayfa(), *r.AktifSaha(), okunan);
    }
}
BENCHMARK(BM_DuzCizimIlk)->Unit(benchmark::kMillisecond);

// Warm, as the caches are after the redraws above.
void BM_SecimDegisti(benchmark::State& state) {
    frmMain& f = hazirla();
    Rapor& r = *Genel().AktifRapor;
    Sahalar& sahalar = r.AktifSayfa()->Sahalar();
    int i = 0;
    for (auto _ : state) {
        Saha& yeni = sahalar.Item(1 + (i++ % sahalar.Count()));
        // The old mark goes and the new one comes, with whatever else they cover.
        f.Tuval().SahaDegisti(&yeni);
    }
}
BENCHMARK(BM_SecimDegisti)->Unit(benchmark::kMicrosecond);

// One step of a move drag: the band erased and drawn again, the information label.
void BM_SurukleAdimi(benchmark::State& state) {
    frmMain& f = hazirla();
    frmEdit& t = f.Tuval();
    Saha& s = Genel().AktifRapor->AktifSayfa()->Sahalar().Item(50);
    t.SahaDegisti(&s);
    const float x = s.X1() + 20, y = s.Y1() + 10;
    t.pic_MouseMove(Qt::NoButton, {}, x, y);
    t.pic_MouseDown(Qt::LeftButton, {}, x, y);
    int i = 0;
    for (auto _ : state) {
        ++i;
        t.pic_MouseMove(Qt::LeftButton, {}, x + (i % 2 ? 3 : 0), y + (i % 2 ? 2 : 0));
    }
    t.pic_MouseUp(Qt::LeftButton, {}, x, y);
}
BENCHMARK(BM_SurukleAdimi)->Unit(benchmark::kMicrosecond);

// One keyboard nudge: the step on the undo stack (a run merges), the redraw of what it
// covered, the tool bar.
void BM_KlavyeAdimi(benchmark::State& state) {
    frmMain& f = hazirla();
    frmEdit& t = f.Tuval();
    t.SahaDegisti(&Genel().AktifRapor->AktifSayfa()->Sahalar().Item(50));
    int i = 0;
    for (auto _ : state)
        t.pic_KeyDown(++i % 2 ? Qt::Key_Right : Qt::Key_Left, Qt::ControlModifier);
}
BENCHMARK(BM_KlavyeAdimi)->Unit(benchmark::kMicrosecond);

void BM_SayfaCizArkaPlanli(benchmark::State& state) {
    frmMain& f = hazirla();
    Rapor& r = *Genel().AktifRapor;
    Sayfa& sayfa = *r.AktifSayfa();
    sayfa.setArkaPlan(ArkaPlan::sayfayaSigdir(r.Resimler().ekle(taranmisForm()), sayfa.Genislik(),
                                              sayfa.Yukseklik()));
    f.Tuval().SayfaCiz(false, false);
    for (auto _ : state)
        f.Tuval().SayfaCiz(false, false);
    sayfa.setArkaPlan(ArkaPlan());
    f.Tuval().SayfaCiz(false, false);
}
BENCHMARK(BM_SayfaCizArkaPlanli)->Unit(benchmark::kMillisecond);

void BM_SayfaCizIzgarali(benchmark::State& state) {
    frmMain& f = hazirla();
    frmEdit& t = f.Tuval();
    t.IzgaraGoster = true;
    t.IzgaraAdimi = 0.25 * 96 / 2.54;
    t.SayfaCiz(false, false);
    for (auto _ : state)
        t.SayfaCiz(false, false);
    t.IzgaraGoster = false;
    t.SayfaCiz(false, false);
}
BENCHMARK(BM_SayfaCizIzgarali)->Unit(benchmark::kMillisecond);

void BM_CokluSurukle(benchmark::State& state) {
    frmMain& f = hazirla();
    frmEdit& t = f.Tuval();
    Rapor& r = *Genel().AktifRapor;
    Sahalar& sahalar = r.AktifSayfa()->Sahalar();
    QList<Saha*> secim;
    for (int i = 1; i <= sahalar.Count() && secim.size() < 50; i += 4)
        if (sahalar.Item(i).SahaTipi() == 4)
            secim << &sahalar.Item(i);
    for (int i = 2; secim.size() < 50; i += 4)
        secim << &sahalar.Item(i);
    r.setSecim(secim);
    t.IzgarayaTuttur = true;
    t.IzgaraAdimi = 0.25 * 96 / 2.54;
    const Saha& s = *secim.first();
    const float x = s.X1() + 20, y = s.Y1() + 5;
    t.pic_MouseMove(Qt::NoButton, {}, x, y);
    t.pic_MouseDown(Qt::LeftButton, {}, x, y);
    int i = 0;
    for (auto _ : state) {
        ++i;
        t.pic_MouseMove(Qt::LeftButton, {}, x + float(i % 7) * 3, y + float(i % 5) * 2);
    }
    // Released where it started: nothing moves.
    t.pic_MouseMove(Qt::LeftButton, {}, x, y);
    t.pic_MouseUp(Qt::LeftButton, {}, x, y);
    t.IzgarayaTuttur = false;
    r.setAktifSaha(&sahalar.Item(1));
}
BENCHMARK(BM_CokluSurukle)->Unit(benchmark::kMillisecond);

// 200 text fields with two tokens each, copied from a template of their own.
QByteArray panoIcin200Saha() {
    Rapor kaynak;
    kaynak.Parametreler().Add(5001, QStringLiteral("Ad Soyad"), QString(),
                              QStringLiteral("Ad Soyad"));
    kaynak.Parametreler().Add(5002, QStringLiteral("İcra Dosya No"), QString(),
                              QStringLiteral("İcra Dosya No"));
    Sayfa& sayfa = kaynak.Sayfalar().Add(1, 1, 794, 1123, QString());
    for (int i = 0; i < 200; ++i) {
        const int x = 20 + (i % 4) * 190, y = 20 + (i / 4) * 21;
        const QString metin = QStringLiteral("Sayın @, %1 sayılı @ dosyası").arg(i);
        Saha& s = sayfa.Sahalar().Add(
            4, 0, x, y, x + 180, y + 18, QStringLiteral("Arial"), 9, false, false, false, 1, 1,
            QStringLiteral("Sayın {Ad Soyad}, %1 sayılı {İcra Dosya "
                           "No} dosyası")
                .arg(i),
            metin, 0, QStringLiteral("Yapisan%1").arg(i), QString(), true);
        s.SahaParametreleri().Add(1, QStringLiteral("Ad Soyad"), 7, QString());
        s.SahaParametreleri().Add(1, QStringLiteral("İcra Dosya No"),
                                  9 + int(QString::number(i).size()) + 9, QString());
    }
    QList<Saha*> hepsi;
    for (Saha& s : sayfa.Sahalar())
        hepsi << &s;
    return Pano::kopyala(kaynak, sayfa, hepsi);
}

void BM_Yapistir200(benchmark::State& state) {
    frmMain& f = hazirla();
    Rapor& r = *Genel().AktifRapor;
    const QByteArray veri = panoIcin200Saha();
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(Pano::MimeTuru), veri);
    QGuiApplication::clipboard()->setMimeData(mime);
    const int once = r.AktifSayfa()->Sahalar().Count();
    for (auto _ : state) {
        f.mnuYapistir_Click();
        state.PauseTiming();
        if (r.AktifSayfa()->Sahalar().Count() != once + 200)
            state.SkipWithError("yapıştırma eksik");
        r.Gecmis().undo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Yapistir200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Memory freed between iterations stays with the allocator, to be reused: otherwise
    // whether a side pays the system's page faults for its pictures again at each iteration
    // depends on where the allocator happened to place them, not on the side's work.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    return benchAna<QApplication>(argc, argv, [] {
        genelDurumuBirak();
        delete duzResimler;
        delete klasor; // the pictures' folder goes with it
    });
}
