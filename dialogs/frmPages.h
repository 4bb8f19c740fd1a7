#pragma once

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

// The pages dialog: lists the pages, adds a page at the end, deletes a page (never the
// last one), sets a page's orientation, which sets its size at once, and its underlay. OK renumbers
// the pages and makes the selected page the active one.
class Rapor;
class frmPages : public QDialog {
    Q_OBJECT
public:
    // Works on `rapor`, which must outlive the dialog.
    explicit frmPages(Rapor& rapor, QWidget* parent = nullptr);

    // Builds the list anew and shows it modally.
    int exec() override;

    void SayfalariYukle();
    void OrientationAyarla();
    void lstSayfalar_Click();
    void cmdEkle_Click();
    void cmdSil_Click();
    // The selected page's underlay.
    void cmdArkaPlan_Click();
    void cmdTamam_Click();
    void cmdIptal_Click();

    bool Guncelleniyor = false;

    QLabel* Label1 = nullptr;
    QListWidget* lstSayfalar = nullptr;
    QPushButton* cmdEkle = nullptr;
    QPushButton* cmdSil = nullptr;
    QPushButton* cmdArkaPlan = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* optPortrait = nullptr;
    QRadioButton* optLandscape = nullptr;
    QPushButton* cmdTamam = nullptr;
    QPushButton* cmdIptal = nullptr;

protected:
    void reject() override;

private:
    Rapor& rapor_;
    void yonuGoster(qint32 orientation);
    int seciliSatir() const;
    void listeyiYenidenKur();
    // Numbers the pages 1, 2, ... in the document's order.
    void numarala();

    QButtonGroup* yonler_ = nullptr;
};
