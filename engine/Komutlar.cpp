#include "engine/Komutlar.h"

#include "engine/Hizalama.h"
#include "engine/Rapor.h"

namespace {
using Hizalama::kutusu;
} // namespace

// ---------------------------------------------------------------- base

RaporKomutu::RaporKomutu(Rapor& rapor, const QString& metin, QUndoCommand* ust)
    : QUndoCommand(metin, ust), rapor_(rapor), aktifGeri_(rapor.aktifKonum()),
      aktifIleri_(aktifGeri_) {}

void RaporKomutu::undo() {
    geri();
    rapor_.setAktifKonum(aktifGeri_);
}

void RaporKomutu::redo() {
    ileri();
    rapor_.setAktifKonum(aktifIleri_);
}

// ---------------------------------------------------------------- field values

SahaDegisikligi::SahaDegisikligi(Rapor& rapor, const QString& metin, int sayfa,
                                 QList<Degisim> degisimler, int kimlik, int alt, QUndoCommand* ust)
    : RaporKomutu(rapor, metin, ust), sayfa_(sayfa), degisimler_(std::move(degisimler)),
      kimlik_(kimlik), alt_(alt) {}

bool SahaDegisikligi::mergeWith(const QUndoCommand* diger) {
    const auto* d = dynamic_cast<const SahaDegisikligi*>(diger);
    if (!d || d->kimlik_ != kimlik_ || d->sayfa_ != sayfa_ || d->alt_ != alt_ ||
        d->degisimler_.size() != degisimler_.size())
        return false;
    for (qsizetype i = 0; i < degisimler_.size(); ++i)
        if (d->degisimler_[i].saha != degisimler_[i].saha)
            return false;
    bool ayni = true;
    for (qsizetype i = 0; i < degisimler_.size(); ++i) {
        degisimler_[i].sonra = d->degisimler_[i].sonra;
        ayni = ayni && degisimler_[i].sonra == degisimler_[i].once;
    }
    if (ayni)
        setObsolete(true); // back where it started: the step is dropped
    return true;
}

void SahaDegisikligi::uygula(bool sonra) {
    Sahalar& sahalar = rapor_.Sayfalar().Item(sayfa_).Sahalar();
    for (const Degisim& d : degisimler_) {
        Saha& saha = sahalar.Item(d.saha);
        const QRect eski = kutusu(saha);
        (sonra ? d.sonra : d.once).uygula(saha);
        emit rapor_.Olaylar().sahaDegisti(&saha, eski);
    }
}

void SahaDegisikligi::geri() {
    uygula(false);
}

void SahaDegisikligi::ileri() {
    uygula(true);
}

// ---------------------------------------------------------------- painting order

SahaSirasiDegisikligi::SahaSirasiDegisikligi(Rapor& rapor, const QString& metin, int sayfa,
                                             int eski, int yeni, QUndoCommand* ust)
    : RaporKomutu(rapor, metin, ust), sayfa_(sayfa), eski_(eski), yeni_(yeni) {
    aktifIleri_ = aktifGeri_.sahaTasininca(sayfa, eski, yeni);
}

void SahaSirasiDegisikligi::tasi(int nereden, int nereye) {
    Sayfa& sayfa = rapor_.Sayfalar().Item(sayfa_);
    Sahalar& sahalar = sayfa.Sahalar();
    // Taken out and put back: the selection is restored by the step itself.
    std::unique_ptr<Saha> saha = sahalar.Cikar(nereden);
    const QRect kutu = kutusu(*saha);
    sahalar.Yerlestir(std::move(saha), nereye);
    emit rapor_.Olaylar().sahaEklendiCikarildi(&sayfa, kutu);
}

// ---------------------------------------------------------------- fields in and out

SahaEklemeCikarma::SahaEklemeCikarma(Rapor& rapor, const QString& metin, bool ekleme, int sayfa,
                                     int saha, QUndoCommand* ust)
    : EklemeCikarmaAdimi(rapor, metin, ekleme, ust), sayfa_(sayfa), saha_(saha) {}

SahaEklemeCikarma::~SahaEklemeCikarma() = default;

SahaEklemeCikarma* SahaEklemeCikarma::ekleme(Rapor& rapor, int sayfa, const SahaDurumu& d,
                                             QUndoCommand* ust) {
    Sahalar& sahalar = rapor.Sayfalar().Item(sayfa).Sahalar();
    // The new field is built, and its values and name checked, before anything changes.
    d.ekle(sahalar);
    std::unique_ptr<Saha> yeni = sahalar.Cikar(sahalar.Count());
    auto* k = new SahaEklemeCikarma(rapor, QStringLiteral("Saha Ekle"), true, sayfa,
                                    sahalar.Count() + 1, ust);
    k->disarida_ = std::move(yeni);
    k->aktifIleri_ = AktifKonum{sayfa, sahalar.Count() + 1, {}};
    return k;
}

SahaEklemeCikarma* SahaEklemeCikarma::cikarma(Rapor& rapor, int sayfa, int saha,
                                              QUndoCommand* ust) {
    const Sahalar& sahalar = rapor.Sayfalar().Item(sayfa).Sahalar();
    sahalar.Item(saha);
    auto* k = new SahaEklemeCikarma(rapor, QStringLiteral("Saha Sil"), false, sayfa, saha, ust);
    // After a deletion nothing is selected: a second Delete must not remove a field the
    // user never chose.
    k->aktifIleri_ = AktifKonum{rapor.aktifKonum().sayfa, 0, {}};
    return k;
}

void SahaEklemeCikarma::koy() {
    Sayfa& sayfa = rapor_.Sayfalar().Item(sayfa_);
    Saha& s = sayfa.Sahalar().Yerlestir(std::move(disarida_), saha_);
    emit rapor_.Olaylar().sahaEklendiCikarildi(&sayfa, kutusu(s));
}

void SahaEklemeCikarma::al() {
    Sayfa& sayfa = rapor_.Sayfalar().Item(sayfa_);
    const QRect kutu = kutusu(sayfa.Sahalar().Item(saha_));
    disarida_ = sayfa.Sahalar().Cikar(saha_);
    emit rapor_.Olaylar().sahaEklendiCikarildi(&sayfa, kutu);
}

// ---------------------------------------------------------------- parameters

ParametreEklemeCikarma::ParametreEklemeCikarma(Rapor& rapor, const QString& metin, bool ekleme,
                                               int sira, QUndoCommand* ust)
    : EklemeCikarmaAdimi(rapor, metin, ekleme, ust), sira_(sira) {}

ParametreEklemeCikarma::~ParametreEklemeCikarma() = default;

ParametreEklemeCikarma* ParametreEklemeCikarma::ekleme(Rapor& rapor, qint64 id, const QString& adi,
                                                       const QString& deger, const QString& anahtar,
                                                       QUndoCommand* ust) {
    ::Parametreler& ps = rapor.Parametreler();
    ps.Add(id, adi, deger, anahtar); // values and key are checked here
    auto* k =
        new ParametreEklemeCikarma(rapor, QStringLiteral("Parametre Ekle"), true, ps.Count(), ust);
    k->anahtar_ = anahtar;
    k->disarida_ = ps.Cikar(ps.Count());
    return k;
}

ParametreEklemeCikarma* ParametreEklemeCikarma::cikarma(Rapor& rapor, int sira, QUndoCommand* ust) {
    auto* k =
        new ParametreEklemeCikarma(rapor, QStringLiteral("Parametre Çıkar"), false, sira, ust);
    k->anahtar_ = rapor.Parametreler().KeyOf(sira);
    return k;
}

void ParametreEklemeCikarma::koy() {
    rapor_.Parametreler().Yerlestir(std::move(disarida_), anahtar_, sira_);
    emit rapor_.Olaylar().parametrelerDegisti();
}

void ParametreEklemeCikarma::al() {
    disarida_ = rapor_.Parametreler().Cikar(sira_);
    emit rapor_.Olaylar().parametrelerDegisti();
}

// ---------------------------------------------------------------- pages in and out

SayfaEklemeCikarma::SayfaEklemeCikarma(Rapor& rapor, const QString& metin, bool ekleme, int sira,
                                       QUndoCommand* ust)
    : EklemeCikarmaAdimi(rapor, metin, ekleme, ust), sira_(sira) {}

SayfaEklemeCikarma::~SayfaEklemeCikarma() = default;

SayfaEklemeCikarma* SayfaEklemeCikarma::ekleme(Rapor& rapor, qint64 no, qint32 yon, qint64 genislik,
                                               qint64 yukseklik, QUndoCommand* ust) {
    ::Sayfalar& ss = rapor.Sayfalar();
    ss.Add(no, yon, genislik, yukseklik, QString());
    auto* k = new SayfaEklemeCikarma(rapor, QStringLiteral("Sayfa Ekle"), true, ss.Count(), ust);
    k->disarida_ = ss.Cikar(ss.Count());
    return k;
}

SayfaEklemeCikarma* SayfaEklemeCikarma::cikarma(Rapor& rapor, int sira, QUndoCommand* ust) {
    auto* k = new SayfaEklemeCikarma(rapor, QStringLiteral("Sayfa Sil"), false, sira, ust);
    k->anahtar_ = rapor.Sayfalar().KeyOf(sira);
    // A page going out takes the active page and field with it.
    const AktifKonum a = rapor.aktifKonum();
    k->aktifIleri_ = a.sayfa == sira ? AktifKonum{} : a;
    if (a.sayfa > sira)
        --k->aktifIleri_.sayfa;
    return k;
}

void SayfaEklemeCikarma::koy() {
    rapor_.Sayfalar().Yerlestir(std::move(disarida_), anahtar_, sira_);
    emit rapor_.Olaylar().sayfalarDegisti();
}

void SayfaEklemeCikarma::al() {
    disarida_ = rapor_.Sayfalar().Cikar(sira_);
    emit rapor_.Olaylar().sayfalarDegisti();
}

// ---------------------------------------------------------------- page values

SayfaDegisikligi::SayfaDegisikligi(Rapor& rapor, int sira, SayfaBilgisi once, SayfaBilgisi sonra,
                                   QUndoCommand* ust)
    : RaporKomutu(rapor,
                  once.yon != sonra.yon ? QStringLiteral("Sayfa Yönü")
                                        : QStringLiteral("Sayfa Numarası"),
                  ust),
      sira_(sira), once_(once), sonra_(sonra) {}

void SayfaDegisikligi::uygula(const SayfaBilgisi& b) {
    Sayfa& s = rapor_.Sayfalar().Item(sira_);
    s.setSayfaNo(b.no);
    s.setOrientation(b.yon);
    s.setGenislik(b.genislik);
    s.setYukseklik(b.yukseklik);
    emit rapor_.Olaylar().sayfalarDegisti();
}

void SayfaDegisikligi::geri() {
    uygula(once_);
}

void SayfaDegisikligi::ileri() {
    uygula(sonra_);
}

ArkaPlanDegisikligi::ArkaPlanDegisikligi(Rapor& rapor, int sira, ArkaPlan once, ArkaPlan sonra,
                                         QUndoCommand* ust)
    : RaporKomutu(rapor, QStringLiteral("Arka Plan Resmi"), ust), sira_(sira),
      once_(std::move(once)), sonra_(std::move(sonra)) {}

void ArkaPlanDegisikligi::uygula(const ArkaPlan& a) {
    rapor_.Sayfalar().Item(sira_).setArkaPlan(a);
    emit rapor_.Olaylar().sayfalarDegisti();
}

void ArkaPlanDegisikligi::geri() {
    uygula(once_);
}

void ArkaPlanDegisikligi::ileri() {
    uygula(sonra_);
}

AktifDegisikligi::AktifDegisikligi(Rapor& rapor, AktifKonum once, AktifKonum sonra,
                                   QUndoCommand* ust)
    : RaporKomutu(rapor, QStringLiteral("Sayfa Seç"), ust) {
    aktifGeri_ = once;
    aktifIleri_ = sonra;
}

// ---------------------------------------------------------------- name

AdDegisikligi::AdDegisikligi(Rapor& rapor, QString once, QString sonra, QUndoCommand* ust)
    : RaporKomutu(rapor, QStringLiteral("Dilekçe Adı"), ust), once_(std::move(once)),
      sonra_(std::move(sonra)) {}

bool AdDegisikligi::mergeWith(const QUndoCommand* diger) {
    const auto* d = dynamic_cast<const AdDegisikligi*>(diger);
    if (!d)
        return false;
    sonra_ = d->sonra_;
    if (sonra_ == once_)
        setObsolete(true);
    return true;
}

void AdDegisikligi::geri() {
    rapor_.setRaporAdi(once_);
    emit rapor_.Olaylar().adDegisti();
}

void AdDegisikligi::ileri() {
    rapor_.setRaporAdi(sonra_);
    emit rapor_.Olaylar().adDegisti();
}

DefterAnahtariDegisikligi::DefterAnahtariDegisikligi(Rapor& rapor, QString once, QString sonra,
                                                     QUndoCommand* ust)
    : RaporKomutu(rapor, QStringLiteral("Defter Anahtarı"), ust), once_(std::move(once)),
      sonra_(std::move(sonra)) {}

void DefterAnahtariDegisikligi::geri() {
    rapor_.setDefterAnahtari(once_);
}

void DefterAnahtariDegisikligi::ileri() {
    rapor_.setDefterAnahtari(sonra_);
}

// ---------------------------------------------------------------- combined

void BirlesikKomut::redo() {
    // Its children ran as they were added: pushing it must not run them again.
    if (calisti_)
        QUndoCommand::redo();
    calisti_ = true;
}
