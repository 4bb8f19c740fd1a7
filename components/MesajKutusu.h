#pragma once

#include <QString>
#include <QVariant>

// The message box component: every notice and question of the program goes through its
// one operation, Goster. One shared instance lives for the process.
class MesajKutusu {
public:
    static MesajKutusu& Paylasilan();

    // Shows Mesaj modally in the form Tip (1 notice, 2 Yes/No, 3 Yes/No/Cancel) and puts
    // the user's choice in Sonuc: 1 for a notice; 3 Yes, 4 No, 2 Cancel for questions.
    // The program passes no option collection and 0 for the title; the five style values
    // come with the form and select nothing beyond it.
    void Goster(const QVariant& Secenekler, int Baslik, const QString& Mesaj, int Tip, int, int s1,
                int s2, int s3, int s4, int s5, int, int, int& Sonuc);

private:
    MesajKutusu() = default;
};

// The three forms as the program calls them.
void Bildir(const QString& mesaj);
int EvetHayirSor(const QString& mesaj);
int EvetHayirIptalSor(const QString& mesaj);
