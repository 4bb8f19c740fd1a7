#pragma once

#include "engine/VeriDosyasi.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class Birlestirme;
class DefterKaydi;
class QAction;
class QLabel;
namespace Yazdirma {
class Baski;
}
class QSpinBox;
class QToolBar;
class QToolButton;
class QWidget;
class frmEdit;

// The preview filled with case data. "Veri Dosyası..." loads the records of a data file;
// while the preview is open the canvas then shows the template filled with one record,
// with the record navigation and the check of that record. Printing and PDF from the
// preview bar give this record, or every record when "Tüm Kayıtlar" is on; without data
// they give the template as it is.
class VeriOnizleme : public QObject {
    Q_OBJECT
public:
    // Puts its controls on the preview bar, before `once`.
    VeriOnizleme(QToolBar* cubuk, QAction* once, frmEdit& tuval, QWidget* pencere);
    ~VeriOnizleme() override;

    // The preview opened or closed: the canvas shows the filled record or the template.
    void onizlemeAcildi();
    void onizlemeKapandi();
    // Another document is open: the records stay, the filling follows the new document.
    void belgeDegisti();

    bool veriVar() const { return !kayitlar_.empty(); }
    int kayitSayisi() const { return int(kayitlar_.size()); }
    // The record on screen, 1-based (0 without data).
    int kayitNo() const { return kayit_; }
    const Birlestirme* birlestirme() const { return birlestirme_.get(); }

    // Commands.
    void cmdVeriDosyasi_Click();
    void cmdVeriKapat_Click();
    void kayitaGit(int no);
    void cmdYazdir_Click();
    void cmdPdf_Click();

    QToolButton* cmdVeriDosyasi = nullptr;
    QToolButton* cmdIlkKayit = nullptr;
    QToolButton* cmdOncekiKayit = nullptr;
    QSpinBox* txtKayitNo = nullptr;
    QLabel* lblKayitSayisi = nullptr;
    QToolButton* cmdSonrakiKayit = nullptr;
    QToolButton* cmdSonKayit = nullptr;
    QToolButton* chkTumKayitlar = nullptr;
    QToolButton* cmdVeriKapat = nullptr;
    QToolButton* cmdYazdir2 = nullptr;
    QToolButton* cmdPdf = nullptr;
    QLabel* lblDenetim = nullptr;

signals:
    // The page is to be drawn again (the record or the data changed).
    void sayfaCizilmeli();

private:
    void kontrolleriOlustur(QToolBar* cubuk, QAction* once);
    void komutlariBagla();
    // Loads every record of a data file; false (with the reason shown) when it cannot. A
    // file that is not UTF-8 is read in windows-1254 when the user agrees.
    bool yukle(const QString& yol, VeriKodlamasi::Tur kodlama = VeriKodlamasi::Otomatik);
    // Shows the current record: canvas, navigation, the check.
    void goster();
    void denetimiGoster();
    void kontrolleriAyarla();
    // Adds this record or all of them (or the template without data) to the run; false
    // when the user cancelled. Filled petitions are added to `defter` too, as going to
    // `cikti`.
    bool bas(Yazdirma::Baski& baski, const QString& baslik, DefterKaydi* defter = nullptr,
             const QString& cikti = QString());
    // The register for this run's petitions: none when no record fills the template.
    // Raises the register error when it cannot be used (nothing is issued then).
    std::unique_ptr<DefterKaydi> defter() const;

    frmEdit& tuval_;
    QWidget* pencere_;
    std::vector<VeriKaydi> kayitlar_;
    int kayit_ = 0;
    QString veriDosyasi_;
    std::unique_ptr<Birlestirme> birlestirme_;
    bool acik_ = false;
    QList<QMetaObject::Connection> belgeBaglantilari_;
};
