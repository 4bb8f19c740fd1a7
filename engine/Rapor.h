#pragma once

#include "engine/Parametre.h"
#include "engine/Saha.h"
#include "engine/Sayfa.h"

#include <QSqlDatabase>

class QPainter;
#include <QString>
#include <QtGlobal>
#include <memory>

// The template document: pages with their fields, the document's parameters, its name
// and database code, and the operations that load, save, paint and print it.
class Rapor {
public:
    Rapor();
    ~Rapor();
    Rapor(const Rapor&) = delete;
    Rapor& operator=(const Rapor&) = delete;

    ::Sayfalar& Sayfalar() { return *sayfalar_; }
    const ::Sayfalar& Sayfalar() const { return *sayfalar_; }
    ::Parametreler& Parametreler() { return *parametreler_; }
    const ::Parametreler& Parametreler() const { return *parametreler_; }

    // The active page and field are observers; removing them from the document clears them.
    Sayfa* AktifSayfa() const { return aktifSayfa_; }
    void setAktifSayfa(Sayfa* sayfa);
    Saha* AktifSaha() const { return aktifSaha_; }
    void setAktifSaha(Saha* saha) { aktifSaha_ = saha; }

    // 0 = not from the database, 1..300 ready-made, above 300 the user's.
    qint32 RaporKodu() const { return raporKodu_; }
    void setRaporKodu(qint32 v) { raporKodu_ = v; }
    const QString& RaporAdi() const { return raporAdi_; }
    void setRaporAdi(const QString& v) { raporAdi_ = v; }
    void setDosyaAdi(const QString& v) { dosyaAdi_ = v; }
    const QString& DosyaAdi() const { return dosyaAdi_; }

    // A one-byte document setting; new documents get 1.
    quint8 Duzen() const { return duzen_; }
    void setDuzen(quint8 v) { duzen_ = v; }

    // The database connection, by its Qt connection name. A document that has none uses
    // the one handed to an earlier document.
    void setBaglanti(const QString& baglantiAdi);
    QSqlDatabase Baglanti() const;

    // Loads the document: (False, False, False) from the file DosyaAdi, (True, True, False)
    // from the database row RaporKodu. On failure it raises an error and keeps its content.
    void Yukle(bool veritabanindan, bool tumu, bool salt);
    // Saves the document: (False, False) to the file DosyaAdi, (True, True) to the database
    // row RaporKodu; (True, False) only as a new row, raising the code-taken error when
    // another designer stored that code meanwhile.
    void Kaydet(bool veritabanina, bool ustuneYaz);
    // Whether the database holds a template with the given code.
    bool Mevcutmu(bool veritabaninda, qint32 kod, int secenek);

    // Paint a page, or one field, at page pixels times the zoom, over what is there.
    void SayfayiCiz(const Sayfa& sayfa, QPainter& yuzey, float zoom) const;
    void SahayiCiz(const Saha& saha, QPainter& yuzey, float zoom) const;

    // Prints every page on the named printer (the four values are accepted as they come).
    void Yazdir(const QString& yaziciAdi, int, int, int, int) const;

    // Brings the document in line after a load or a parameter removal: the active page is
    // a page of the document and the active field, if any, a field of that page.
    void Duzenle(int secenek);

private:
    friend class Sayfalar;
    void sayfaGidiyor(const Sayfa* sayfa);
    void icerigiAl(Rapor& kaynak);
    void sahipleriAyarla();

    std::unique_ptr<::Sayfalar> sayfalar_;
    std::unique_ptr<::Parametreler> parametreler_;
    Sayfa* aktifSayfa_ = nullptr;
    Saha* aktifSaha_ = nullptr;
    qint32 raporKodu_ = 0;
    QString raporAdi_;
    QString dosyaAdi_;
    quint8 duzen_ = 0;
    QString baglantiAdi_;
};
