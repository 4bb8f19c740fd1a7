#pragma once

#include "engine/DilekceDefteri.h"

#include <QDialog>
#include <QList>
#include <QSet>
#include <QSqlDatabase>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class Rapor;

// "Dilekçe Defteri": the register of issued petitions, newest first, filtered by date
// range, template, record key and user; a row's values; "Yeniden Üret" produces a row's
// petition again as PDF (noted in the register); the filtered rows exported as CSV. The
// register's head (row count and last chain value) and whether the chain is sound are
// shown for the office to note. With a template open, the parameter whose value keys its
// petitions is chosen here too (one step on its undo stack).
class frmDefter : public QDialog {
    Q_OBJECT
public:
    // `acik`: the open template, or none; it must outlive the dialog.
    frmDefter(QSqlDatabase db, Rapor* acik, QWidget* parent = nullptr);

    // Reads the register again (after a re-issue, or from outside).
    void yukle();
    void suz();
    void cmdYenidenUret_Click();
    void cmdCsv_Click();

    // The rows the filters let through, as listed.
    const QList<DilekceDefteri::Satir>& gorunenler() const { return gorunen_; }

    QCheckBox* chkTarih = nullptr;
    QDateEdit* txtBaslangic = nullptr;
    QDateEdit* txtBitis = nullptr;
    QComboBox* cboSablon = nullptr;
    QLineEdit* txtAnahtar = nullptr;
    QComboBox* cboKullanici = nullptr;
    QComboBox* cboAnahtarParametresi = nullptr;
    QTableWidget* grdSatirlar = nullptr;
    QTableWidget* grdDegerler = nullptr;
    QLabel* lblBas = nullptr;
    QPushButton* cmdYenidenUret = nullptr;
    QPushButton* cmdCsv = nullptr;
    QPushButton* cmdKapat = nullptr;

private:
    void degerleriGoster();
    const DilekceDefteri::Satir* secili() const;
    bool gecer(const DilekceDefteri::Satir& s) const;

    void anahtarSecenekleri();
    void anahtarSecildi();

    QSqlDatabase db_;
    Rapor* acik_;
    // A row's kind, with its state where it did not go out as issued.
    QString turVeDurum(const DilekceDefteri::Satir& s) const;

    QList<DilekceDefteri::Satir> satirlar_, gorunen_;
    // Petitions whose run has not confirmed them, and petitions a cancellation names.
    QSet<qint64> askida_, iptalEdilen_;
};
