#include "engine/Rapor.h"

#include "engine/Boyama.h"
#include "engine/SablonBicimi.h"
#include "engine/SablonDeposu.h"
#include "engine/Yazdirma.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUndoStack>

namespace {
// The connection handed to the most recent document, for documents that have none yet.
QString& sonBaglantiAdi() {
    static QString ad;
    return ad;
}
} // namespace

Rapor::Rapor()
    : olaylar_(std::make_unique<RaporOlaylari>()), gecmis_(std::make_unique<QUndoStack>()),
      sayfalar_(std::make_unique<::Sayfalar>(this)),
      parametreler_(std::make_unique<::Parametreler>()) {}

Rapor::~Rapor() {
    // The steps hold pages and fields taken out of the document: they go first, while the
    // document they point back to is whole.
    birlesik_.reset();
    gecmis_->clear();
}

void Rapor::setAktifSayfa(Sayfa* sayfa) {
    if (aktifSayfa_ == sayfa)
        return;
    aktifSayfa_ = sayfa;
    emit olaylar_->aktifSayfaDegisti(sayfa);
}

void Rapor::setAktifSaha(Saha* saha) {
    if (aktifSaha_ == saha)
        return;
    Saha* eski = aktifSaha_;
    aktifSaha_ = saha;
    emit olaylar_->aktifSahaDegisti(eski, saha);
}

void Rapor::sayfaGidiyor(const Sayfa* sayfa) {
    if (aktifSaha_ && sahaSirasi(*sayfa, aktifSaha_))
        setAktifSaha(nullptr);
    if (aktifSayfa_ == sayfa)
        setAktifSayfa(nullptr);
}

int Rapor::sayfaSirasi(const Sayfa* sayfa) const {
    int i = 1;
    for (const Sayfa& s : *sayfalar_) {
        if (&s == sayfa)
            return i;
        ++i;
    }
    return 0;
}

int Rapor::sahaSirasi(const Sayfa& sayfa, const Saha* saha) {
    int i = 1;
    for (const Saha& s : sayfa.Sahalar()) {
        if (&s == saha)
            return i;
        ++i;
    }
    return 0;
}

Sayfa& Rapor::sahaninSayfasi(const Saha& saha) const {
    if (aktifSayfa_ && sahaSirasi(*aktifSayfa_, &saha))
        return *aktifSayfa_;
    for (Sayfa& s : *sayfalar_)
        if (sahaSirasi(s, &saha))
            return s;
    hataVer(HataNo::GecersizCagri, QStringLiteral("\"%1\" sahası belgede yok").arg(saha.SahaAdi()));
}

Sayfa* Rapor::sayfaKonumda(int sira) const {
    return sira >= 1 && sira <= sayfalar_->Count() ? &sayfalar_->Item(sira) : nullptr;
}

AktifKonum Rapor::aktifKonum() const {
    AktifKonum k;
    k.sayfa = sayfaSirasi(aktifSayfa_);
    if (aktifSayfa_ && aktifSaha_)
        k.saha = sahaSirasi(*aktifSayfa_, aktifSaha_);
    return k;
}

void Rapor::setAktifKonum(const AktifKonum& k) {
    Sayfa* sayfa = sayfaKonumda(k.sayfa);
    Saha* saha = sayfa && k.saha >= 1 && k.saha <= sayfa->Sahalar().Count()
                     ? &sayfa->Sahalar().Item(k.saha)
                     : nullptr;
    // Going to another page, the field goes first: its mark is on the page it leaves.
    if (sayfa != aktifSayfa_)
        setAktifSaha(nullptr);
    setAktifSayfa(sayfa);
    setAktifSaha(saha);
}

bool Rapor::Degisti() const {
    return !gecmis_->isClean();
}

void Rapor::calistir(QUndoCommand* komut) {
    if (birlesik_)
        komut->redo(); // a child of the combined step: it runs now, the step later
    else
        gecmis_->push(komut);
}

void Rapor::birlesikBaslat(const QString& metin) {
    birlesik_ = std::make_unique<BirlesikKomut>(metin);
}

void Rapor::birlesikBitir() {
    std::unique_ptr<QUndoCommand> komut = std::move(birlesik_);
    if (komut && komut->childCount() > 0)
        gecmis_->push(komut.release());
}

void Rapor::birlesikVazgec() {
    // Its children ran as they were added: they are taken back, last first.
    std::unique_ptr<QUndoCommand> komut = std::move(birlesik_);
    if (komut)
        komut->undo();
}

bool Rapor::SahayiDegistir(Saha& saha, const QString& metin,
                           const std::function<void(Saha&)>& islem, int kimlik, int alt) {
    const SahaDurumu once = SahaDurumu::al(saha);
    try {
        islem(saha);
    } catch (...) {
        once.uygula(saha);
        throw;
    }
    const SahaDurumu sonra = SahaDurumu::al(saha);
    if (sonra == once)
        return false;
    // The step itself makes the change, so that observers hear of it in one place.
    once.uygula(saha);
    Sayfa& sayfa = sahaninSayfasi(saha);
    calistir(new SahaDegisikligi(*this, metin, sayfaSirasi(&sayfa), sahaSirasi(sayfa, &saha), once,
                                 sonra, kimlik, alt, ustKomut()));
    return true;
}

Saha& Rapor::SahaEkle(Sayfa& sayfa, const SahaDurumu& degerler) {
    calistir(SahaEklemeCikarma::ekleme(*this, sayfaSirasi(&sayfa), degerler, ustKomut()));
    return sayfa.Sahalar().Item(sayfa.Sahalar().Count());
}

void Rapor::SahaSil(Saha& saha) {
    Sayfa& sayfa = sahaninSayfasi(saha);
    calistir(SahaEklemeCikarma::cikarma(*this, sayfaSirasi(&sayfa), sahaSirasi(sayfa, &saha),
                                        ustKomut()));
}

Parametre& Rapor::ParametreEkle(qint64 id, const QString& adi, const QString& anahtar) {
    calistir(ParametreEklemeCikarma::ekleme(*this, id, adi, QString(), anahtar, ustKomut()));
    return parametreler_->Item(parametreler_->Count());
}

void Rapor::ParametreSil(int sira) {
    parametreler_->Item(sira); // a position out of range is an error before anything runs
    calistir(ParametreEklemeCikarma::cikarma(*this, sira, ustKomut()));
}

Sayfa& Rapor::SayfaEkle(qint64 no, qint32 yon, qint64 genislik, qint64 yukseklik) {
    calistir(SayfaEklemeCikarma::ekleme(*this, no, yon, genislik, yukseklik, ustKomut()));
    return sayfalar_->Item(sayfalar_->Count());
}

void Rapor::SayfaSil(int sira) {
    sayfalar_->Item(sira);
    calistir(SayfaEklemeCikarma::cikarma(*this, sira, ustKomut()));
}

void Rapor::SayfayiDegistir(int sira, const SayfaBilgisi& yeni) {
    const Sayfa& s = sayfalar_->Item(sira);
    const SayfaBilgisi once{s.SayfaNo(), s.Orientation(), s.Genislik(), s.Yukseklik()};
    if (once == yeni)
        return;
    calistir(new SayfaDegisikligi(*this, sira, once, yeni, ustKomut()));
}

void Rapor::SayfayiAktifYap(int sira) {
    const Sayfa& s = sayfalar_->Item(sira);
    const AktifKonum yeni{sira, s.Sahalar().Count() ? 1 : 0};
    if (yeni == aktifKonum())
        return;
    calistir(new AktifDegisikligi(*this, aktifKonum(), yeni, ustKomut()));
}

void Rapor::AdiDegistir(const QString& ad) {
    if (ad == raporAdi_)
        return;
    calistir(new AdDegisikligi(*this, raporAdi_, ad, ustKomut()));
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
    veritabaniSurumu_ = yeni->veritabaniSurumu_;
    Duzenle(0);
}

void Rapor::Kaydet(bool veritabanina, bool ustuneYaz) {
    if (veritabanina)
        veritabaniSurumu_ = SablonDeposu::kaydet(Baglanti(), *this, !ustuneYaz);
    else
        SablonBicimi::dosyayaYaz(*this, dosyaAdi_);
}

bool Rapor::Mevcutmu(bool, qint32 kod, int) {
    return SablonDeposu::mevcutmu(Baglanti(), kod);
}

void Rapor::Duzenle(int) {
    if (sayfalar_->Count() == 0) {
        setAktifSaha(nullptr);
        setAktifSayfa(nullptr);
        return;
    }
    if (!aktifSayfa_)
        setAktifSayfa(&sayfalar_->Item(1));
    if (aktifSaha_ && !sahaSirasi(*aktifSayfa_, aktifSaha_))
        setAktifSaha(nullptr);
}

void Rapor::SayfayiCiz(const Sayfa& sayfa, QPainter& yuzey, float zoom,
                       const Boyama::MetinKaynagi* metin) const {
    Boyama::sayfaBoya(sayfa, yuzey, zoom, metin);
}

void Rapor::SahayiCiz(const Saha& saha, QPainter& yuzey, float zoom,
                      const Boyama::MetinKaynagi* metin) const {
    Boyama::sahaBoya(saha, yuzey, zoom, metin);
}

void Rapor::Yazdir(const QString& yaziciAdi, int, int, int, int) const {
    Yazdirma::yaziciyaBas(*this, yaziciAdi);
}
