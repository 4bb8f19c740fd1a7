#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The field name dialog: proposes a free name for a new field and accepts only a name
// that is not empty and not used on the active page. It has no cancel: the close box
// and Escape are refused.
class frmSahaAdiAl : public QDialog {
    Q_OBJECT
public:
    explicit frmSahaAdiAl(QWidget* parent = nullptr);

    qint32 Aktif_SahaTipi = 0;
    const QString& SahaAdi() const { return sahaAdi_; }

    // Fills the name box; runs when the dialog is shown.
    void Form_Load();

    QLabel* Label1 = nullptr;
    QLineEdit* txtSahaAdi = nullptr;
    QPushButton* cmdTamam = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void cmdTamam_Click();

    QString sahaAdi_;
    bool kabul_ = false;
};
