// Drawing a busy page on the canvas: 200 fields (100 text fields of several lines, 40
// rectangles, 40 lines, 20 pictures).
//   BM_SayfaCiz     the canvas's full redraw (clear, frames, mark, engine painting)
//   BM_DuzCizim     the same fields painted straight onto an image with QPainter, as a baseline
//   BM_SecimDegisti a selection change: the old and the new mark with what they cover
//   BM_SurukleAdimi one step of dragging a field
//   BM_KlavyeAdimi  one keyboard nudge of a field

#include "app/Genel.h"
#include "canvas/frmEdit.h"
#include "mainwindow/frmMain.h"
#include "settings/Varsayilanlar.h"

#include "bench/BenchAna.h"
#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* klasor = nullptr;
QImage* resim = nullptr;

const QString kMetin = QStringLiteral(
    "Müdürlüğünüzün {İcra Dosya No} sayılı dosyasında borçlu {Borçlu Adı Soyadı (Yanyana)} "
    "hakkında haciz işleminin yapılmasını ve sonucunun bildirilmesini arz ederim.");

void sayfayiDoldur(Sayfa& sayfa) {
    const QString resimYolu = klasor->filePath(QStringLiteral("antet.png"));
    for (int i = 0; i < 200; ++i) {
        const int x = 20 + (i % 4) * 190, y = 20 + (i / 4) * 21;
        const int tip = i < 100 ? 4 : (i < 140 ? 2 : (i < 180 ? 3 : 1));
        Saha& s = sayfa.Sahalar().Add(
            tip, 0, x, y, x + 180, y + 60, QStringLiteral("DejaVu Serif"), tip == 4 ? 10 : i % 3,
            false, false, false, 1, 1 + i % 4, tip == 4 ? kMetin : QString(), QString(), 0,
            QStringLiteral("Saha%1").arg(i), tip == 1 ? resimYolu : QString(), true);
        (void)s;
    }
}

frmMain& hazirla() {
    static frmMain* f = nullptr;
    if (f)
        return *f;
    klasor = new QTemporaryDir;
    resim = new QImage(200, 100, QImage::Format_RGB32);
    resim->fill(QColor(30, 90, 160));
    resim->save(klasor->filePath(QStringLiteral("antet.png")));
    GenelDurum& g = genelDurumuKur();
    VarsayilanlariYukle();
    g.AktifRapor = std::make_unique<Rapor>();
    f = &g.AnaPencere();
    f->Goster();
    f->mnuNew_Click();
    f->chkBorder->setChecked(true);
    sayfayiDoldur(*g.AktifRapor->AktifSayfa());
    g.AktifRapor->setAktifSaha(&g.AktifRapor->AktifSayfa()->Sahalar().Item(1));
    f->Tuval().SayfaCiz(true, false);
    return *f;
}

void BM_SayfaCiz(benchmark::State& state) {
    frmMain& f = hazirla();
    for (auto _ : state)
        f.Tuval().SayfaCiz(false, false);
}
BENCHMARK(BM_SayfaCiz)->Unit(benchmark::kMillisecond);

void BM_DuzCizim(benchmark::State& state) {
    hazirla();
    const Sayfa& sayfa = *Genel().AktifRapor->AktifSayfa();
    QImage img(794, 1123, QImage::Format_RGB32);
    const Qt::Alignment hizalar[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                     Qt::AlignJustify};
    for (auto _ : state) {
        img.fill(Qt::white);
        QPainter p(&img);
        for (const Saha& s : sayfa.Sahalar()) {
            const QRect r(QPoint(s.X1(), s.Y1()), QPoint(s.X2(), s.Y2()));
            switch (s.SahaTipi()) {
            case 4: {
                QFont yazi(s.FontName());
                yazi.setPointSize(s.FontSize());
                p.setFont(yazi);
                p.setPen(Qt::black);
                p.drawText(r.adjusted(2, 0, -2, 0), Qt::TextWordWrap | hizalar[s.Alignment() - 1],
                           s.Icerik());
                break;
            }
            case 2:
                p.setPen(QPen(Qt::black, 1, Qt::PenStyle(Qt::SolidLine + s.FontSize())));
                p.drawRect(r);
                break;
            case 3:
                p.setPen(QPen(Qt::black, 1, Qt::PenStyle(Qt::SolidLine + s.FontSize())));
                p.drawLine(r.topLeft(), r.bottomRight());
                break;
            default:
                p.drawImage(r, *resim);
            }
        }
    }
}
BENCHMARK(BM_DuzCizim)->Unit(benchmark::kMillisecond);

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

} // namespace

int main(int argc, char** argv) {
    return benchAna<QApplication>(argc, argv, genelDurumuBirak);
}
