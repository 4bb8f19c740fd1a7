#pragma once

#include <QDialog>

class QTextEdit;
class QPushButton;

// The content editor of the active text field.
class frmContent : public QDialog {
    Q_OBJECT
public:
    explicit frmContent(QWidget* parent = nullptr);
    bool TamamaBasildi() const { return tamamaBasildi_; }

    QTextEdit* txtEdit = nullptr;
    QPushButton* cmdTamam = nullptr;
    QPushButton* cmdIptal = nullptr;

private:
    bool tamamaBasildi_ = false;
};
