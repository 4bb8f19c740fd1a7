#pragma once

#include "app/AyarKaydi.h"
#include "app/Baglanti.h"
#include "app/DBFields.h"
#include "app/Varsayilanlar.h"
#include "engine/Rapor.h"

#include <QObject>
#include <QString>
#include <memory>

// The program's global state, without any window: the open document, the connection, the
// configuration and defaults records, the catalogue, the active file. One instance, built
// by Main (or by a test fixture) and alive until the process ends.
class GenelDurum : public QObject {
    Q_OBJECT
public:
    GenelDurum();
    ~GenelDurum() override;

    std::unique_ptr<Rapor> AktifRapor;
    VeritabaniBaglantisi VTBaglanti;
    // The register's database where the administrator made the register mandatory (see
    // defterVeritabani); otherwise not opened.
    VeritabaniBaglantisi DefterBaglanti{QStringLiteral("DefterBaglanti")};
    float ZoomOrani = 1.0f;
    qint16 SayfaGenisligi = 794;
    qint16 SayfaYuksekligi = 1123;
    VarsayilanDegerler Varsayilanlar;
    QString VarsayilanKlasor;
    QString AktifDosya;
    std::unique_ptr<colDBFields> DBFields;
    qint16 OzelSahaID = 0;
    YapilandirmaKaydi AyarKaydi;

    // Replaces the open document, releasing the previous one; the windows follow the new one.
    void raporuDegistir(std::unique_ptr<Rapor> yeni);
    // The open document has changes not yet stored.
    bool Degisti() const { return AktifRapor && AktifRapor->Degisti(); }

signals:
    // The open document was replaced; the old one still exists while this is told.
    void belgeDegisti();
    // The state ends: whoever observes it (the windows) lets go of it now, while the
    // document still exists.
    void bitiyor();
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
