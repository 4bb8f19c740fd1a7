#pragma once

#include <QDialog>

class QKeyEvent;
class QLabel;
class QPushButton;
class QTableWidget;

// The template browser: the stored templates by name, user templates in blue; choose one
// to open, delete user templates, jump through the list by typing a first letter.
class frmDBDialog : public QDialog {
    Q_OBJECT
public:
    explicit frmDBDialog(QWidget* parent = nullptr);

    QString RaporAdi;
    qint32 RaporKodu = 0;
    qint32 DialogTipi = 0;

    void LoadGridProperties();
    // Fills the grid: 1 in the order of the codes, 2 in the order of the names.
    void RaporIsimleriniYukle(int sira);
    bool ValuesOK();
    void cmdTamam_Click();
    void cmdIptal_Click();
    void cmdDelete_Click();
    void Form_KeyPress(QChar karakter);

    QTableWidget* grd = nullptr;
    QLabel* lblRaporAdi = nullptr;
    QPushButton* cmdTamam = nullptr;
    QPushButton* cmdIptal = nullptr;
    QPushButton* cmdDelete = nullptr;

    // The code kept with a template row (0-based rows below the header).
    qint32 satirKodu(int satir) const;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void grd_RowColChange();
    // Deletes the row while it is at the listed version, asking again when it changed.
    void surumuyleSil(qint32 kod, const QString& ad, QString surum);
    // A printable character typed without Ctrl or Alt, which the search takes.
    static bool aramaTusu(const QKeyEvent* tus, QChar* karakter);
    bool yuklendi_ = false;
};
