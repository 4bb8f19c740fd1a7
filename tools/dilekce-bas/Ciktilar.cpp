#include "tools/dilekce-bas/Ciktilar.h"

#include "engine/Birlestirme.h"
#include "engine/Yazdirma.h"

#include <QFileInfo>
#include <QPrinter>

namespace {

class TekPdf : public Cikti {
public:
    TekPdf(const QString& yol, const QString& baslik) : pdf_(yol, baslik) {}
    void ekle(const Rapor& sablon, const Birlestirme& b) override {
        pdf_.baski().ekle(sablon, &b.kaynak());
    }
    QString bitir() override { return pdf_.bitir(); }
    void yerlestir() override { pdf_.yerlestir(); }
    QString ad() const override { return QFileInfo(pdf_.yol()).absoluteFilePath(); }

private:
    Yazdirma::PdfDosyasi pdf_;
};

class Yaziciya : public Cikti {
public:
    Yaziciya(const QString& ad, const QString& baslik)
        : yazici_(Yazdirma::yaziciAc(ad, baslik)), baski_(*yazici_) {}
    ~Yaziciya() override {
        // Unfinished: the job is cancelled before anything reaches the printer.
        if (!bitti_)
            yazici_->abort();
    }
    void ekle(const Rapor& sablon, const Birlestirme& b) override {
        baski_.ekle(sablon, &b.kaynak());
    }
    QString bitir() override { return QString(); }
    void yerlestir() override {
        baski_.bitir();
        bitti_ = true;
    }
    QString ad() const override { return yazici_->printerName(); }

private:
    std::unique_ptr<QPrinter> yazici_;
    Yazdirma::Baski baski_;
    bool bitti_ = false;
};

} // namespace

std::unique_ptr<Cikti> tekPdf(const QString& yol, const QString& baslik) {
    return std::make_unique<TekPdf>(yol, baslik);
}

std::unique_ptr<Cikti> yaziciya(const QString& yazici, const QString& baslik) {
    return std::make_unique<Yaziciya>(yazici, baslik);
}
