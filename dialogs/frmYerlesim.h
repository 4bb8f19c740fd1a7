#pragma once

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class Saha;
class ulvCurrencyEdit;

// The field layout dialog: the active page's fields (lines aside) with their left, top,
// width and height as numbers; one field edited at a time, or one value applied to
// several selected fields. Changes go into the document at once; the page shows them on
// "Uygula" or when the dialog closes.
class Rapor;
class frmYerlesim : public QDialog {
    Q_OBJECT
public:
    // Works on `rapor`, which must outlive the dialog.
    explicit frmYerlesim(Rapor& rapor, QWidget* parent = nullptr);

    // Builds the dialog's lists anew and shows it modally.
    int exec() override;

    void LoadcboOzellik();
    void SahalariListeyeYukle();
    void SahaDegerleriniAta(const QString& ad);
    void EnableOthers(bool f);
    void EnableOces(bool f);
    void lstSahalar_ItemClick();
    void oceProp_Change(int i);
    void oceToplu_Change();
    void cmdAta_Click();
    void cmdApply_Click();
    void Command2_Click();

    std::array<QLabel*, 8> Label{}; // Label1 .. Label7 at indexes 1..7
    QTreeWidget* lstSahalar = nullptr;
    std::array<ulvCurrencyEdit*, 4> oceProp{};
    std::array<QLabel*, 4> lblProp{};
    QComboBox* cboOzellik = nullptr;
    ulvCurrencyEdit* oceToplu = nullptr;
    QLabel* lblToplu = nullptr;
    QPushButton* cmdAta = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* Command2 = nullptr;

signals:
    // "Uygula": the page is to be redrawn now, with its marks.
    void sayfaCizilmeli();

private:
    Rapor& rapor_;
    // Writes one of the four values (0 left, 1 top, 2 width, 3 height) into a field, as a
    // step; the edits of one box of one field in a row are one step. A result outside the
    // 16-bit range is refused with a notice; the field stays as it was.
    void degerYaz(Saha& s, int ozellik, double v);
    static QString cmMetni(int ozellik, double piksel);

    bool yukleniyor_ = false;
};
