#pragma once

#include <QColor>
#include <QDialog>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The options dialog: the formatting new text fields receive, the draw style and the
// display unit. OK checks the values, writes every one to the settings store and to the
// defaults record, and closes; Cancel and the close box save nothing.
class frmDefaults : public QDialog {
    Q_OBJECT
public:
    explicit frmDefaults(QWidget* parent = nullptr);

    // Loads the lists and the values anew and shows the dialog modally.
    int exec() override;

    void LoadFontNames();
    void LoadDrawStyles();
    void DegerleriAta();
    bool DegerlerOK();
    // Writes the values to the settings store and the record; false (with a notice, and the
    // record unchanged) when the store could not keep them.
    bool SaveAyarlar();
    void picRenk_Click();

    std::array<QLabel*, 9> Label{}; // Label1 .. Label8 at indexes 1..8
    QComboBox* cboFontNames = nullptr;
    QLineEdit* txtSize = nullptr;
    QPushButton* picRenk = nullptr;
    QCheckBox* chkBold = nullptr;
    QCheckBox* chkItalic = nullptr;
    QCheckBox* chkAltiCizili = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 5> optAlignment{}; // indexes 1..4
    QComboBox* cboDrawStyle = nullptr;
    QLineEdit* txtDrawWidth = nullptr;
    QComboBox* cboBirim = nullptr;
    // The grid step in the unit chosen above.
    QLineEdit* txtIzgara = nullptr;
    QPushButton* cmdTamam = nullptr;
    QPushButton* cmdIptal = nullptr;

    // The swatch's colour, as shown.
    QColor renk() const { return renk_; }

private:
    void renkGoster(const QColor& c);
    void Form_Load();

    QButtonGroup* hizalar_ = nullptr;
    QColor renk_;
    // The grid steps of both units while the dialog is open; the box shows the chosen one.
    double izgaraCm_ = 0.25, izgaraPiksel_ = 10;
    int gosterilenBirim_ = -1;
    void izgaraBirimiDegisti(int birim);
};
