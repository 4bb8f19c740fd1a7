#pragma once

#include "engine/Kalibrasyon.h"

#include <QDialog>
#include <QMap>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

// "Yazıcı Ayarı": for each printer the system knows, how it misplaces what it prints
// (shift in millimetres, scale in per cent), measured on the calibration page that
// "Ayar Sayfası Yazdır" prints. OK keeps the values in the user's settings by printer name;
// every print on that printer is then corrected.
class frmYaziciAyari : public QDialog {
    Q_OBJECT
public:
    explicit frmYaziciAyari(QWidget* parent = nullptr);

    void cboYazici_Click();
    void cmdAyarSayfasi_Click();
    void cmdSifirla_Click();
    void cmdTamam_Click();

    QComboBox* cboYazici = nullptr;
    QDoubleSpinBox* txtKaymaX = nullptr;
    QDoubleSpinBox* txtKaymaY = nullptr;
    QDoubleSpinBox* txtOlcekX = nullptr;
    QDoubleSpinBox* txtOlcekY = nullptr;
    QLabel* lblAciklama = nullptr;
    QPushButton* cmdAyarSayfasi = nullptr;
    QPushButton* cmdSifirla = nullptr;
    QPushButton* cmdTamam = nullptr;
    QPushButton* cmdIptal = nullptr;

private:
    // The values shown, taken into the printer they belong to.
    void sakla();
    void goster();

    QMap<QString, Kalibrasyon> ayarlar_;
    QString gosterilen_;
};
