#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The window of the message box component: the message, an icon and the buttons of one
// of the three forms. exec() returns the form's result code (see MesajSonucu).
//   notice:          "Tamam" -> 1; Escape or the close box -> 1
//   Yes/No:          "Evet" -> 3, "Hayır" -> 4; no close box, Escape ignored, a close
//                    forced by the window system -> 0
//   Yes/No/Cancel:   "Evet" -> 3, "Hayır" -> 4, "İptal" -> 2; Escape or the close box -> 2
class MesajKutusuPenceresi : public QDialog {
    Q_OBJECT
public:
    MesajKutusuPenceresi(int form, const QString& mesaj, QWidget* parent = nullptr);

    QLabel* mesajEtiketi() const { return lblMesaj_; }
    QPushButton* dugme(int sonuc) const;

    // Turns the message's carriage returns (code 13) into line breaks for display.
    static QString ekranMetni(const QString& mesaj);

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QPushButton* dugmeEkle(const QString& yazi, int sonuc, const char* nesneAdi);
    void metinGenisliginiAyarla();

    int form_;
    QLabel* lblMesaj_ = nullptr;
    QList<QPushButton*> dugmeler_;
};
