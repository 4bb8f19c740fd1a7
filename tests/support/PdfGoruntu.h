#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

// One page of a PDF rendered by poppler's pdftoppm at the given resolution; a null image
// (and the reason in `hata`) when it cannot be rendered.
QImage pdfSayfasi(const QString& pdf, int sayfa, int dpi, QString* hata);

// The text of each page of a PDF (poppler's pdftotext), blanks folded; one line naming the
// failure when it cannot be read.
QStringList pdfMetni(const QString& pdf);

// A word of a PDF as poppler's pdftotext -bbox places it: its page (1-based), its box in
// points from the page's top left corner, and its text.
struct PdfKelimesi {
    int sayfa = 0;
    QRectF kutu;
    QString metin;
};
// Every word of the PDF, page by page in reading order; empty when it cannot be read.
QList<PdfKelimesi> pdfKelimeleri(const QString& pdf);

// How many ink pixels of `ekran` inside the area have no ink within one pixel in `baski`;
// `murekkep` receives the number of ink pixels of `ekran` there.
int murekkepFarki(const QImage& ekran, const QImage& baski, const QRect& alan, int* murekkep);
