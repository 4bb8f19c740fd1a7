#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The picture selection dialog: a path typed or chosen with the file dialog.
class frmResimSec : public QDialog {
    Q_OBJECT
public:
    explicit frmResimSec(QWidget* parent = nullptr);

    // The path the dialog holds; set before showing, read afterwards.
    QString FileName;

    QLabel* Label1 = nullptr;
    QLineEdit* txtFilename = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QPushButton* cmdTamam = nullptr;
    QPushButton* cmdIptal = nullptr;

    static const QString Suzgec;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cmdBrowse_Click();
    void cmdTamam_Click();
};
