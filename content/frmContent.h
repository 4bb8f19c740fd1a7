#pragma once

#include <QDialog>
#include <QTextEdit>
#include <array>

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class frmContent;

// The content editor's rich text box: it hands every key to the editor's rules first.
class MetinKutusu : public QTextEdit {
    Q_OBJECT
public:
    MetinKutusu(frmContent& editor, QWidget* parent);

    // The text exactly as it stands: paragraph and line separators become LF, every other
    // character (non-breaking spaces among them) is kept.
    QString hamMetin() const;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    frmContent& editor_;
};

// The content editor of the active text field: the data field catalogue as a tree, the
// document's parameters, and the field's text in which parameters stand as red tokens
// that typing cannot break.
class Rapor;
class frmContent : public QDialog {
    Q_OBJECT
public:
    // Works on `rapor`, which must outlive the dialog.
    explicit frmContent(Rapor& rapor, QWidget* parent = nullptr);

    bool TamamaBasildi() const { return tamamaBasildi_; }

    // The steps of the editor, also run by its buttons and keys.
    void LoadParameters();
    void AddFields();
    bool ParametreExisits(const QString& ad) const;
    bool ParametreWithSameIDExists(int id) const;
    void ParametreleriYerlestir();
    void SahayiDuzenle();
    void ParametreleriBoya();
    void MaxParametreUzunluguBul();
    void cmdEkle_Click();
    void cmdSil_Click();
    void cmdOzelSahaEkle_Click();
    void cmdMetneEkle_Click();
    void cmdMetindenCikar_Click();
    void lstParametreler_Click();
    void txtEdit_SelChange();
    // The key rules of the text box; true when the key is discarded.
    bool txtEdit_KeyDown(QKeyEvent* e);
    // Whether Alt+S removes the token at the caret (rather than pressing the button whose
    // mnemonic it is): only while the caret stands inside a token.
    bool altSJetonuSiler() const;

    bool ParametreIcinde = false;
    int MaxParametreUzunlugu = 0;
    // The last pointer position over the tree, in the tree's viewport coordinates.
    float TVFareX = 0, TVFareY = 0;

    std::array<QLabel*, 2> Label2{};
    QTreeWidget* TV = nullptr;
    QPushButton* cmdEkle = nullptr;
    QPushButton* cmdSil = nullptr;
    QPushButton* cmdOzelSahaEkle = nullptr;
    QListWidget* lstParametreler = nullptr;
    QPushButton* cmdMetneEkle = nullptr;
    QPushButton* cmdMetindenCikar = nullptr;
    MetinKutusu* txtEdit = nullptr;
    QLabel* lblWarn = nullptr;
    QPushButton* cmdTamam = nullptr;
    QPushButton* cmdIptal = nullptr;

    // Node images: 1 closed group, 2 open group, 3 field, 4 selected field.
    static QIcon dugumResmi(int no);
    // The key of a tree node (the header's name, or "K" and the code in five digits).
    static QString dugumAnahtari(const QTreeWidgetItem* dugum);

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    Rapor& rapor_;
    void kontrolleriOlustur();
    void Form_Load();
    void TV_NodeClick(QTreeWidgetItem* dugum);
    void TV_DblClick();
    void katalogSahasiEkle(QTreeWidgetItem* dugum);
    void parametreListeyeEkle(const QString& ad);
    void metniAyarla(const QString& metin, int caret);
    QString metin() const;
    // Edits that do not come through the key rules (the context menu, drag and drop,
    // middle-click paste, input methods) are checked after the fact: one that cuts into
    // a token or removes a brace is taken back.
    void metinDegisti();
    void geriAl();
    static bool jetonuBozar(const QString& onceki, const QString& yeni, int* konum);

    bool tamamaBasildi_ = false;
    bool hazir_ = false;
    QString onaylanan_;        // the text as last accepted
    bool ayarlaniyor_ = false; // the program itself is setting the text
    bool geriAlinacak_ = false;
    int geriAlmaKonumu_ = 0;
};
