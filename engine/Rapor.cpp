#include "engine/Rapor.h"

#include "engine/Boyama.h"
#include "engine/SablonBicimi.h"
#include "engine/SablonDeposu.h"
#include "engine/Yazdirma.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// The connection handed to the most recent document, for documents that have none yet.
QString& sonBaglantiAdi() {
    static QString ad;
    return ad;
}
} // namespace

Rapor::Rapor()
    : sayfalar_(std::make_unique<::Sayfalar>(this)),
      parametreler_(std::make_unique<::Parametreler>()) {}

Rapor::~Rapor() = default;

void Rapor::setAktifSayfa(Sayfa* sayfa) {
    aktifSayfa_ = sayfa;
}

void Rapor::sayfaGidiyor(const Sayfa* sayfa) {
    if (aktifSayfa_ == sayfa)
        aktifSayfa_ = nullptr;
    if (aktifSaha_) {
        for (const Saha& s : sayfa->Sahalar())
            if (&s == aktifSaha_) {
                aktifSaha_ = nullptr;
                break;
            }
    }
}

void Rapor::setBaglanti(const QString& baglantiAdi) {
    baglantiAdi_ = baglantiAdi;
    sonBaglantiAdi() = baglantiAdi_;
}

QSqlDatabase Rapor::Baglanti() const {
    const QString& ad = baglantiAdi_.isEmpty() ? sonBaglantiAdi() : baglantiAdi_;
    return QSqlDatabase::database(ad, false);
}

void Rapor::sahipleriAyarla() {
    sayfalar_->rapor_ = this;
    for (Sayfa& s : *sayfalar_)
        s.sahalar_.rapor_ = this;
}

void Rapor::icerigiAl(Rapor& kaynak) {
    std::swap(sayfalar_, kaynak.sayfalar_);
    std::swap(parametreler_, kaynak.parametreler_);
    raporKodu_ = kaynak.raporKodu_;
    raporAdi_ = kaynak.raporAdi_;
    duzen_ = kaynak.duzen_;
    aktifSayfa_ = kaynak.aktifSayfa_;
    aktifSaha_ = kaynak.aktifSaha_;
    sahipleriAyarla();
    kaynak.sahipleriAyarla();
    kaynak.aktifSayfa_ = nullptr;
    kaynak.aktifSaha_ = nullptr;
}

void Rapor::Yukle(bool veritabanindan, bool, bool) {
    std::unique_ptr<Rapor> yeni = veritabanindan ? SablonDeposu::yukle(Baglanti(), raporKodu_)
                                                 : SablonBicimi::dosyadanOku(dosyaAdi_);
    icerigiAl(*yeni);
    Duzenle(0);
}

void Rapor::Kaydet(bool veritabanina, bool ustuneYaz) {
    if (veritabanina)
        SablonDeposu::kaydet(Baglanti(), *this, !ustuneYaz);
    else
        SablonBicimi::dosyayaYaz(*this, dosyaAdi_);
}

bool Rapor::Mevcutmu(bool, qint32 kod, int) { return SablonDeposu::mevcutmu(Baglanti(), kod); }

void Rapor::Duzenle(int) {
    if (sayfalar_->Count() == 0) {
        aktifSayfa_ = nullptr;
        aktifSaha_ = nullptr;
        return;
    }
    if (!aktifSayfa_)
        aktifSayfa_ = &sayfalar_->Item(1);
    if (aktifSaha_) {
        bool sayfada = false;
        for (const Saha& s : aktifSayfa_->Sahalar())
            sayfada = sayfada || &s == aktifSaha_;
        if (!sayfada)
            aktifSaha_ = nullptr;
    }
}

void Rapor::SayfayiCiz(const Sayfa& sayfa, QPainter& yuzey, float zoom) const {
    Boyama::sayfaBoya(sayfa, yuzey, zoom);
}

void Rapor::SahayiCiz(const Saha& saha, QPainter& yuzey, float zoom) const {
    Boyama::sahaBoya(saha, yuzey, zoom);
}

void Rapor::Yazdir(const QString& yaziciAdi, int, int, int, int) const {
    Yazdirma::yaziciyaBas(*this, yaziciAdi);
}
