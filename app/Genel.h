#pragma once

#include "app/AyarKaydi.h"
#include "app/Baglanti.h"
#include "content/DBFields.h"
#include "engine/Rapor.h"
#include "settings/Varsayilanlar.h"

#include <QString>
#include <memory>

class frmMain;

// The program's global state: one instance, built by Main (or by a test fixture) and
// alive until the process ends.
class GenelDurum {
public:
    GenelDurum();
    ~GenelDurum();

    std::unique_ptr<Rapor> AktifRapor;
    VeritabaniBaglantisi VTBaglanti;
    float ZoomOrani = 1.0f;
    qint16 SayfaGenisligi = 794;
    qint16 SayfaYuksekligi = 1123;
    VarsayilanDegerler Varsayilanlar;
    QString VarsayilanKlasor;
    QString AktifDosya;
    std::unique_ptr<colDBFields> DBFields;
    qint16 OzelSahaID = 0;
    YapilandirmaKaydi AyarKaydi;

    // The main window, a single shared instance created on first use.
    frmMain& AnaPencere();
    bool anaPencereVar() const { return anaPencere_ != nullptr; }

    // Replaces the open document, releasing the previous one; the windows follow the new one.
    void raporuDegistir(std::unique_ptr<Rapor> yeni);
    // The open document has changes not yet stored.
    bool Degisti() const { return AktifRapor && AktifRapor->Degisti(); }

private:
    std::unique_ptr<frmMain> anaPencere_;
};

// The global state; it must have been created.
GenelDurum& Genel();
bool genelDurumVar();
// Creates (or re-creates) the global state; the previous one is released first.
GenelDurum& genelDurumuKur();
void genelDurumuBirak();

// The smaller and the larger of two 16-bit values; when they are equal both give a.
inline qint16 Min(const qint16& a, const qint16& b) {
    return b < a ? b : a;
}
inline qint16 Max(const qint16& a, const qint16& b) {
    return b > a ? b : a;
}
