#include "engine/Rapor.h"

#include "engine/Dizilim.h"

#include "engine/Boyama.h"
#include "engine/ResimDosyasi.h"
#include "engine/RunTimeError.h"
#include "engine/SablonBicimi.h"
#include "engine/SablonDeposu.h"
#include "engine/Yazdirma.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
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
    secimiAyarla(saha ? QList<Saha*>{saha} : QList<Saha*>{});
}

void Rapor::setSecim(const QList<Saha*>& sahalar) {
    QList<Saha*> yeni;
    yeni.reserve(sahalar.size());
    for (Saha* s : sahalar)
        if (s && aktifSayfa_ && !yeni.contains(s) && sahaSirasi(*aktifSayfa_, s))
            yeni.append(s);
    secimiAyarla(std::move(yeni));
}

void Rapor::secimiAyarla(QList<Saha*> yeni) {
    // Empty lists compare by size (see AktifKonum::operator==).
    if (yeni.size() == secim_.size() && (yeni.isEmpty() || yeni == secim_))
        return;
    Saha* eski = aktifSaha_;
    secim_ = std::move(yeni);
    aktifSaha_ = secim_.isEmpty() ? nullptr : secim_.first();
    if (eski != aktifSaha_)
        emit olaylar_->aktifSahaDegisti(eski, aktifSaha_);
    emit olaylar_->secimDegisti();
}

void Rapor::sahaGidiyor(const Saha* saha) {
    if (!secim_.contains(saha))
        return;
    QList<Saha*> kalan = secim_;
    kalan.removeAll(saha);
    secimiAyarla(std::move(kalan));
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
    if (!aktifSayfa_ || secim_.isEmpty())
        return k;
    if (secim_.size() == 1) {
        k.saha = sahaSirasi(*aktifSayfa_, aktifSaha_);
        return k;
    }
    // One pass over the page for the whole selection.
    QHash<const Saha*, int> siralar;
    int i = 1;
    for (const Saha& s : aktifSayfa_->Sahalar())
        siralar.insert(&s, i++);
    k.saha = siralar.value(secim_.first());
    for (qsizetype j = 1; j < secim_.size(); ++j)
        k.ekler.append(siralar.value(secim_.at(j)));
    return k;
}

void Rapor::setAktifKonum(const AktifKonum& k) {
    Sayfa* sayfa = sayfaKonumda(k.sayfa);
    const auto saha = [sayfa](int sira) -> Saha* {
        return sayfa && sira >= 1 && sira <= sayfa->Sahalar().Count() ? &sayfa->Sahalar().Item(sira)
                                                                      : nullptr;
    };
    QList<Saha*> secim;
    if (Saha* s = saha(k.saha)) {
        secim.append(s);
        for (int sira : k.ekler)
            if (Saha* e = saha(sira))
                secim.append(e);
    }
    // Going to another page, the fields go first: their marks are on the page it leaves.
    if (sayfa != aktifSayfa_)
        setAktifSaha(nullptr);
    setAktifSayfa(sayfa);
    setSecim(secim);
}

AktifKonum AktifKonum::sahaCikinca(int sayfaSirasi, int sira) const {
    if (sayfaSirasi != sayfa)
        return *this;
    const auto kaydir = [sira](int p) { return p > sira ? p - 1 : p; };
    QList<int> hepsi;
    if (saha && saha != sira)
        hepsi.append(kaydir(saha));
    for (int e : ekler)
        if (e != sira)
            hepsi.append(kaydir(e));
    AktifKonum k{sayfa, hepsi.isEmpty() ? 0 : hepsi.takeFirst(), {}};
    k.ekler = hepsi;
    return k;
}

AktifKonum AktifKonum::sahaTasininca(int sayfaSirasi, int eski, int yeni) const {
    if (sayfaSirasi != sayfa)
        return *this;
    const auto esle = [eski, yeni](int p) {
        if (p == eski)
            return yeni;
        if (eski < yeni && p > eski && p <= yeni)
            return p - 1;
        if (yeni < eski && p >= yeni && p < eski)
            return p + 1;
        return p;
    };
    AktifKonum k{sayfa, saha ? esle(saha) : 0, {}};
    for (int e : ekler)
        k.ekler.append(esle(e));
    return k;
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
    emit olaylar_->birlesikBitti();
}

void Rapor::birlesikVazgec() {
    // Its children ran as they were added: they are taken back, last first.
    std::unique_ptr<QUndoCommand> komut = std::move(birlesik_);
    if (komut)
        komut->undo();
    emit olaylar_->birlesikBitti();
}

bool Rapor::SahayiDegistir(Saha& saha, const QString& metin,
                           const std::function<void(Saha&)>& islem, int kimlik, int alt) {
    return SahalariDegistir({&saha}, metin, islem, kimlik, alt);
}

bool Rapor::SahalariDegistir(const QList<Saha*>& liste, const QString& metin,
                             const std::function<void(Saha&)>& islem, int kimlik, int alt) {
    // A copy: the list given may be the selection, which the step sets again.
    const QList<Saha*> sahalar = liste;
    if (sahalar.isEmpty())
        return false;
    QList<SahaDegisikligi::Degisim> degisimler;
    degisimler.reserve(sahalar.size());
    const auto geriAl = [&] {
        for (qsizetype i = 0; i < degisimler.size(); ++i)
            degisimler[i].once.uygula(*sahalar[i]);
    };
    try {
        for (Saha* saha : sahalar) {
            degisimler.append({0, SahaDurumu::al(*saha), {}});
            islem(*saha);
            degisimler.last().sonra = SahaDurumu::al(*saha);
        }
    } catch (...) {
        // Every field as it was, the failing one included.
        geriAl();
        throw;
    }
    // The step itself makes the change, so that observers hear of it in one place.
    geriAl();
    Sayfa& sayfa = sahaninSayfasi(*sahalar.first());
    QHash<const Saha*, int> siralar;
    int i = 1;
    for (const Saha& s : sayfa.Sahalar())
        siralar.insert(&s, i++);
    QList<SahaDegisikligi::Degisim> gercek;
    for (qsizetype k = 0; k < degisimler.size(); ++k) {
        if (degisimler[k].once == degisimler[k].sonra)
            continue;
        const int sira = siralar.value(sahalar[k]);
        if (!sira)
            hataVer(HataNo::GecersizCagri,
                    QStringLiteral("\"%1\" sahası başka bir sayfada").arg(sahalar[k]->SahaAdi()));
        degisimler[k].saha = sira;
        gercek.append(std::move(degisimler[k]));
    }
    if (gercek.isEmpty())
        return false;
    calistir(new SahaDegisikligi(*this, metin, sayfaSirasi(&sayfa), std::move(gercek), kimlik, alt,
                                 ustKomut()));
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

namespace {
// The positions of fields on their page, in page order.
QList<int> sayfadakiSiralar(const Sayfa& sayfa, const QList<Saha*>& sahalar) {
    QList<int> siralar;
    int i = 1;
    for (const Saha& s : sayfa.Sahalar()) {
        if (sahalar.contains(&s))
            siralar.append(i);
        ++i;
    }
    return siralar;
}
} // namespace

void Rapor::SahalariSil(const QList<Saha*>& sahalar) {
    if (sahalar.isEmpty())
        return;
    Sayfa& sayfa = sahaninSayfasi(*sahalar.first());
    const QList<int> siralar = sayfadakiSiralar(sayfa, sahalar);
    const int sayfaSira = sayfaSirasi(&sayfa);
    // Last first, so that the positions still to remove stay where they are.
    tekAdimda(QStringLiteral("Saha Sil"), [&] {
        for (auto it = siralar.crbegin(); it != siralar.crend(); ++it)
            calistir(SahaEklemeCikarma::cikarma(*this, sayfaSira, *it, ustKomut()));
    });
}

bool Rapor::SahalariSirala(const QList<Saha*>& sahalar, bool one) {
    if (sahalar.isEmpty())
        return false;
    Sayfa& sayfa = sahaninSayfasi(*sahalar.first());
    const QList<int> siralar = sayfadakiSiralar(sayfa, sahalar);
    const int n = sayfa.Sahalar().Count();
    const int k = int(siralar.size());
    // Already the last (first) k fields: nothing to move.
    if ((one && siralar.first() == n - k + 1) || (!one && siralar.last() == k))
        return false;
    const int sayfaSira = sayfaSirasi(&sayfa);
    const QString metin = one ? QStringLiteral("Öne Getir") : QStringLiteral("Arkaya Gönder");
    tekAdimda(metin, [&] {
        if (one) {
            // Each goes to the end in page order: the i-th moved sits at n - k + i.
            for (int i = 0; i < k; ++i)
                calistir(new SahaSirasiDegisikligi(*this, metin, sayfaSira, siralar[i] - i, n,
                                                   ustKomut()));
        } else {
            for (int i = k - 1, j = 0; i >= 0; --i, ++j)
                calistir(new SahaSirasiDegisikligi(*this, metin, sayfaSira, siralar[i] + j, 1,
                                                   ustKomut()));
        }
    });
    return true;
}

void Rapor::tekAdimda(const QString& metin, const std::function<void()>& islem) {
    if (birlesikSuruyor()) {
        islem();
        return;
    }
    birlesikBaslat(metin);
    try {
        islem();
    } catch (...) {
        birlesikVazgec();
        throw;
    }
    birlesikBitir();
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

void Rapor::ArkaPlaniDegistir(int sira, const ArkaPlan& yeni) {
    const ArkaPlan& once = sayfalar_->Item(sira).ArkaPlan();
    if (once == yeni)
        return;
    if (yeni.varMi() && !resimler_.varMi(yeni.resim))
        hataVer(HataNo::GecersizCagri, QStringLiteral("arka plan resmi şablonda yok"));
    calistir(new ArkaPlanDegisikligi(*this, sira, once, yeni, ustKomut()));
}

bool Rapor::ResmiDegistir(Saha& saha, const QString& yol) {
    // The same name again (the picture dialog cancelled, or OK without a new choice) keeps
    // the picture the template carries: the file of that name on this machine may differ.
    if (yol == saha.ResimAdi() && resimler_.varMi(saha.ResimOzeti()))
        return false;
    QString ozet;
    // The user chose this file: it may be read from now on.
    resimler_.yolaIzinVer(yol);
    if (QFileInfo(yol).isFile()) {
        ozet = resimler_.ekle(ResimDosyasi::oku(yol));
        resimler_.yoluBagla(yol, ozet);
    }
    return SahayiDegistir(saha, QStringLiteral("Resim Seç"), [&](Saha& s) {
        s.setResimAdi(yol);
        s.setResimOzeti(ozet);
    });
}

bool Rapor::ResimleriAl() {
    // Most saves have nothing to take in: the template is not written out an extra time.
    const auto alinacak = [this](const Saha& s) {
        return s.SahaTipi() == SahaTipleri::Resim && !resimler_.varMi(s.ResimOzeti());
    };
    bool var = false;
    for (const Sayfa& sayfa : *sayfalar_)
        for (const Saha& s : sayfa.Sahalar())
            var = var || alinacak(s);
    if (!var)
        return false;
    // What the template will weigh as written, so that taking pictures in never makes it
    // too large to be saved: a picture that would is left known by its file, as before.
    qint64 boyut = 0;
    QSet<QString> tasinan;
    try {
        boyut = SablonBicimi::yaz(*this).size();
    } catch (const RunTimeError&) {
        return false;
    }
    for (const Sayfa& sayfa : *sayfalar_) {
        tasinan.insert(sayfa.ArkaPlan().resim);
        for (const Saha& s : sayfa.Sahalar())
            tasinan.insert(s.ResimOzeti());
    }
    bool alindi = false;
    tekAdimda(QStringLiteral("Resimleri Al"), [&] {
        for (Sayfa& sayfa : *sayfalar_) {
            for (Saha& s : sayfa.Sahalar()) {
                if (!alinacak(s))
                    continue;
                QString ozet = resimler_.dosyadanAl(s.ResimAdi());
                if (ozet.isEmpty())
                    ozet = resimler_.yolunOzeti(s.ResimAdi());
                if (ozet.isEmpty())
                    continue;
                const qint64 ek = tasinan.contains(ozet) ? 0 : resimler_.base64(ozet).size() + 64;
                if (boyut + ek > SablonBicimi::EnBuyukBoyut)
                    continue;
                boyut += ek;
                tasinan.insert(ozet);
                alindi |= SahayiDegistir(s, QStringLiteral("Resimleri Al"),
                                         [&](Saha& x) { x.setResimOzeti(ozet); });
            }
        }
    });
    return alindi;
}

QStringList Rapor::EksikResimler() const {
    QStringList eksikler;
    for (int i = 1; i <= sayfalar_->Count(); ++i) {
        for (const Saha& s : sayfalar_->Item(i).Sahalar()) {
            if (s.SahaTipi() != SahaTipleri::Resim || s.ResimAdi().isEmpty() ||
                resimler_.varMi(s.ResimOzeti()) || QFileInfo(s.ResimAdi()).isFile() ||
                resimler_.varMi(resimler_.yolunOzeti(s.ResimAdi())))
                continue;
            eksikler << QStringLiteral("Sayfa %1 / %2 (%3)").arg(i).arg(s.SahaAdi(), s.ResimAdi());
        }
    }
    return eksikler;
}

QStringList Rapor::YoluylaAnilanResimler() const {
    QStringList yollar;
    for (const Sayfa& sayfa : *sayfalar_)
        for (const Saha& s : sayfa.Sahalar())
            if (s.SahaTipi() == SahaTipleri::Resim && !s.ResimAdi().isEmpty() &&
                !resimler_.varMi(s.ResimOzeti()) &&
                !resimler_.varMi(resimler_.yolunOzeti(s.ResimAdi())) &&
                !yollar.contains(s.ResimAdi()))
                yollar << s.ResimAdi();
    return yollar;
}

bool Rapor::ResimTasiyor() const {
    for (const Sayfa& sayfa : *sayfalar_) {
        if (sayfa.ArkaPlan().varMi())
            return true;
        for (const Saha& s : sayfa.Sahalar())
            if (!s.ResimOzeti().isEmpty())
                return true;
    }
    return false;
}

void Rapor::SayfayiAktifYap(int sira) {
    const Sayfa& s = sayfalar_->Item(sira);
    const AktifKonum yeni{sira, s.Sahalar().Count() ? 1 : 0, {}};
    if (yeni == aktifKonum())
        return;
    calistir(new AktifDegisikligi(*this, aktifKonum(), yeni, ustKomut()));
}

void Rapor::AdiDegistir(const QString& ad) {
    if (ad == raporAdi_)
        return;
    calistir(new AdDegisikligi(*this, raporAdi_, ad, ustKomut()));
}

void Rapor::DefterAnahtariniDegistir(const QString& parametre) {
    if (parametre == defterAnahtari_)
        return;
    calistir(new DefterAnahtariDegisikligi(*this, defterAnahtari_, parametre, ustKomut()));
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
    std::swap(resimler_, kaynak.resimler_);
    raporKodu_ = kaynak.raporKodu_;
    raporAdi_ = kaynak.raporAdi_;
    defterAnahtari_ = kaynak.defterAnahtari_;
    duzen_ = kaynak.duzen_;
    aktifSayfa_ = kaynak.aktifSayfa_;
    aktifSaha_ = kaynak.aktifSaha_;
    secim_ = std::move(kaynak.secim_);
    sahipleriAyarla();
    kaynak.sahipleriAyarla();
    kaynak.aktifSayfa_ = nullptr;
    kaynak.aktifSaha_ = nullptr;
    kaynak.secim_.clear();
}

void Rapor::Yukle(bool veritabanindan, bool, bool) {
    std::unique_ptr<Rapor> yeni = veritabanindan ? SablonDeposu::yukle(Baglanti(), raporKodu_)
                                                 : SablonBicimi::dosyadanOku(dosyaAdi_);
    icerigiAl(*yeni);
    veritabaniSurumu_ = yeni->veritabaniSurumu_;
    veritabaniOzeti_ = yeni->veritabaniOzeti_;
    veritabaniKimligi_ = yeni->veritabaniKimligi_;
    Duzenle(0);
}

void Rapor::Kaydet(bool veritabanina, bool ustuneYaz) {
    // Pictures still known only by their files go into the template, so that it shows them
    // on any machine and a petition can be made again exactly.
    ResimleriAl();
    if (veritabanina)
        veritabaniSurumu_ =
            SablonDeposu::kaydet(Baglanti(), *this, !ustuneYaz, &veritabaniKimligi_);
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
    // Only fields of the active page stay selected.
    setSecim(QList<Saha*>(secim_));
}

void Rapor::SayfayiCiz(const Sayfa& sayfa, QPainter& yuzey, float zoom,
                       const Boyama::MetinKaynagi* metin, int devam) const {
    if (!metin) {
        Boyama::sayfaBoya(sayfa, yuzey, zoom, nullptr, &resimler_);
        return;
    }
    const Dizilim::Sonuc d = Dizilim::diz(sayfa, metin);
    Dizilim::boya(d.sayfalar.at(qBound(0, devam, int(d.sayfalar.size()) - 1)), yuzey, zoom,
                  &resimler_);
}

int Rapor::DizilmisSayfaSayisi(const Sayfa& sayfa, const Boyama::MetinKaynagi* metin) const {
    return metin ? int(Dizilim::diz(sayfa, metin).sayfalar.size()) : 1;
}

void Rapor::SahayiCiz(const Saha& saha, QPainter& yuzey, float zoom,
                      const Boyama::MetinKaynagi* metin) const {
    Boyama::sahaBoya(saha, yuzey, zoom, metin, &resimler_);
}

bool Rapor::ArkaPlaniCiz(const Sayfa& sayfa, QPainter& yuzey, float zoom) const {
    return Boyama::arkaPlanBoya(sayfa, yuzey, zoom, resimler_);
}

void Rapor::Yazdir(const QString& yaziciAdi, int, int, int, int) const {
    Yazdirma::yaziciyaBas(*this, yaziciAdi);
}
