#pragma once

#include "engine/Sayfa.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class Rapor;

// A page's underlay ("Arka Plan Resmi"): a scanned form chosen from a picture or PDF file,
// placed and sized in millimetres (fitted to the page when chosen), its lightness, and
// whether it is printed. OK sets it as one step; Kaldır then OK removes it.
class frmArkaPlan : public QDialog {
    Q_OBJECT
public:
    // Works on the page at `sayfaSirasi` (1-based) of `rapor`, which must outlive the dialog.
    frmArkaPlan(Rapor& rapor, int sayfaSirasi, QWidget* parent = nullptr);

    void cmdResim_Click();
    void cmdSigdir_Click();
    void cmdKaldir_Click();
    void cmdTamam_Click();

    // The underlay as the dialog's controls now give it.
    ArkaPlan secilen() const;

    QLabel* lblResim = nullptr;
    QPushButton* cmdResim = nullptr;
    QDoubleSpinBox* txtX = nullptr;
    QDoubleSpinBox* txtY = nullptr;
    QDoubleSpinBox* txtGenislik = nullptr;
    QDoubleSpinBox* txtYukseklik = nullptr;
    QPushButton* cmdSigdir = nullptr;
    QSpinBox* txtAcik = nullptr;
    QCheckBox* chkYazdir = nullptr;
    QPushButton* cmdKaldir = nullptr;
    QPushButton* cmdTamam = nullptr;
    QPushButton* cmdIptal = nullptr;

private:
    void goster();
    const Sayfa& sayfa() const;

    Rapor& rapor_;
    int sira_;
    ArkaPlan arkaPlan_;
    QString kaynak_; // the file the picture was chosen from in this dialog
};
