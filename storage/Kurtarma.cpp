#include "storage/Kurtarma.h"

#include "app/Genel.h"
#include "app/XdgKlasoru.h"
#include "components/MesajKutusu.h"
#include "engine/Dosyalar.h"
#include "engine/RunTimeError.h"
#include "engine/SablonBicimi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QUndoStack>

#include "engine/Rapor.h"

namespace Kurtarma {

namespace {
const QByteArray kBicim = "DilekceKurtarma 1";
const QString kUzanti = QStringLiteral(".kurtarma");

QString kilitYolu(const QString& yol) {
    QString k = yol;
    k.chop(kUzanti.size());
    return k + QStringLiteral(".kilit");
}

// The first two lines and where the document starts; false when it is not a recovery file.
bool bolumle(const QByteArray& veri, QJsonObject* baslik, qsizetype* govde) {
    const qsizetype s1 = veri.indexOf('\n');
    if (s1 < 0 || veri.left(s1) != kBicim)
        return false;
    const qsizetype s2 = veri.indexOf('\n', s1 + 1);
    if (s2 < 0)
        return false;
    QJsonParseError hata;
    const QJsonDocument j = QJsonDocument::fromJson(veri.mid(s1 + 1, s2 - s1 - 1), &hata);
    if (hata.error != QJsonParseError::NoError || !j.isObject())
        return false;
    *baslik = j.object();
    *govde = s2 + 1;
    return true;
}
} // namespace

QString klasor() {
    return xdgKlasoru("XDG_STATE_HOME", QStringLiteral(".local/state")) +
           QStringLiteral("/dilekce/kurtarma");
}

QByteArray baslik(const Rapor& rapor, const QString& dosya, const QDateTime& zaman) {
    QJsonObject b;
    b[QStringLiteral("dosya")] = dosya;
    b[QStringLiteral("kod")] = rapor.RaporKodu();
    b[QStringLiteral("ad")] = rapor.RaporAdi();
    b[QStringLiteral("zaman")] = zaman.toUTC().toString(Qt::ISODate);
    if (const std::optional<QString>& surum = rapor.VeritabaniSurumu())
        b[QStringLiteral("surum")] = surum->isNull() ? QJsonValue() : QJsonValue(*surum);
    if (!rapor.VeritabaniKimligi().isEmpty())
        b[QStringLiteral("kimlik")] = rapor.VeritabaniKimligi();
    if (!rapor.VeritabaniOzeti().isEmpty())
        b[QStringLiteral("ozet")] = rapor.VeritabaniOzeti();
    return kBicim + '\n' + QJsonDocument(b).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray icerik(const Rapor& rapor, const QString& dosya, const QDateTime& zaman) {
    return baslik(rapor, dosya, zaman) + SablonBicimi::yaz(rapor);
}

bool basligiOku(const QString& yol, Kayit* kayit) {
    QFile f(yol);
    // The header is small: a few kilobytes are enough to read it.
    if (!f.open(QIODevice::ReadOnly) || !basligiAyikla(f.read(64 * 1024), kayit))
        return false;
    kayit->yol = yol;
    return true;
}

bool basligiAyikla(const QByteArray& veri, Kayit* kayit) {
    QJsonObject b;
    qsizetype govde = 0;
    if (!bolumle(veri, &b, &govde))
        return false;
    kayit->dosya = b.value(QStringLiteral("dosya")).toString();
    kayit->kod = b.value(QStringLiteral("kod")).toInt();
    kayit->ad = b.value(QStringLiteral("ad")).toString();
    kayit->zaman = QDateTime::fromString(b.value(QStringLiteral("zaman")).toString(), Qt::ISODate);
    const QJsonValue surum = b.value(QStringLiteral("surum"));
    kayit->surum = surum.isUndefined() ? std::nullopt
                   : surum.isString()  ? std::optional<QString>(surum.toString())
                                       : std::optional<QString>(QString());
    kayit->kimlik = b.value(QStringLiteral("kimlik")).toString();
    kayit->ozet = b.value(QStringLiteral("ozet")).toString();
    return true;
}

std::unique_ptr<Rapor> oku(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        hataVer(HataNo::DosyaBulunamadi, yol);
    if (f.size() > SablonBicimi::EnBuyukBoyut + 64 * 1024)
        hataVer(HataNo::GecersizSablon, QStringLiteral("kurtarma dosyası çok büyük"));
    return belgeyiAyikla(f.readAll());
}

std::unique_ptr<Rapor> belgeyiAyikla(const QByteArray& veri) {
    QJsonObject b;
    qsizetype govde = 0;
    if (!bolumle(veri, &b, &govde))
        hataVer(HataNo::GecersizSablon, QStringLiteral("kurtarma dosyası değil"));
    return SablonBicimi::oku(veri.mid(govde));
}

Bulunanlar bulunanlar() {
    Bulunanlar b;
    const QDir d(klasor());
    for (const QFileInfo& bilgi :
         d.entryInfoList({QStringLiteral("*") + kUzanti}, QDir::Files, QDir::Time)) {
        // A lock that can be taken belongs to a designer that has ended; it is kept while
        // the file is offered, so that a designer starting meanwhile leaves it alone.
        auto kilit = std::make_shared<QLockFile>(kilitYolu(bilgi.absoluteFilePath()));
        kilit->setStaleLockTime(0);
        if (!kilit->tryLock(0))
            continue;
        Kayit k;
        if (!basligiOku(bilgi.absoluteFilePath(), &k)) {
            // Gone meanwhile (its designer finished with it) is not unreadable.
            if (QFileInfo::exists(bilgi.absoluteFilePath()))
                if (const QString yer = kenaraAl(bilgi.absoluteFilePath()); !yer.isEmpty())
                    b.kenardakiler << yer;
            continue;
        }
        k.kilit = std::move(kilit);
        b.kayitlar.append(k);
    }
    return b;
}

void sil(const QString& yol) {
    QFile::remove(yol);
}

QString kenaraAl(const QString& yol) {
    QString hedef = yol + QStringLiteral(".bozuk");
    for (int i = 2; QFileInfo::exists(hedef); ++i)
        hedef = yol + QStringLiteral(".%1.bozuk").arg(i);
    if (!QFile::rename(yol, hedef))
        return QString();
    return hedef;
}

QString tanim(const Kayit& k) {
    QString ne;
    if (!k.dosya.isEmpty())
        ne = k.dosya;
    else if (k.kod >= 1)
        ne = QStringLiteral("%1 (%2 kodlu dilekçe)").arg(k.ad).arg(k.kod);
    else
        ne = k.ad.isEmpty() ? QStringLiteral("Yeni dilekçe") : k.ad;
    return ne + QStringLiteral(", ") +
           k.zaman.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

} // namespace Kurtarma

// ---------------------------------------------------------------- the writer

namespace {
QString oturumYolu() {
    return Kurtarma::klasor() + QStringLiteral("/%1-%2.kurtarma")
                                    .arg(QCoreApplication::applicationPid())
                                    .arg(QDateTime::currentMSecsSinceEpoch());
}
} // namespace

KurtarmaYazici::KurtarmaYazici(QObject* parent)
    : QObject(parent), yol_(oturumYolu()), kilit_(Kurtarma::kilitYolu(yol_)) {
    QDir().mkpath(Kurtarma::klasor());
    // Held while this designer runs: its file is not offered to another one meanwhile.
    kilit_.setStaleLockTime(0);
    kilit_.tryLock(0);
    havuz_.setMaxThreadCount(1);
    zamanlayici_.setSingleShot(true);
    zamanlayici_.setInterval(Gecikme);
    connect(&zamanlayici_, &QTimer::timeout, this, &KurtarmaYazici::yaz);
    connect(&isinma_, &QTimer::timeout, this, [this] {
        if (!sayfaMetniHazirla())
            isinma_.stop();
    });
}

QByteArray KurtarmaYazici::sayfaMetni(int sira) {
    const Rapor& r = *rapor_;
    const Sayfa* s = &r.Sayfalar().Item(sira);
    auto it = sayfaMetinleri_.find(s);
    if (it == sayfaMetinleri_.end())
        it = sayfaMetinleri_.insert(s, SablonBicimi::sayfa(*s, r.Sayfalar().KeyOf(sira)));
    return *it;
}

bool KurtarmaYazici::sayfaMetniHazirla() {
    if (!rapor_)
        return false;
    const ::Sayfalar& ss = rapor_->Sayfalar();
    for (int i = 1; i <= ss.Count(); ++i)
        if (!sayfaMetinleri_.contains(&ss.Item(i))) {
            sayfaMetni(i);
            return i < ss.Count();
        }
    return false;
}

KurtarmaYazici::~KurtarmaYazici() {
    // The file stays: only a normal close (bitir) or a save removes it. A program ended by
    // exit() (its display gone) leaves it for the next start.
    havuz_.waitForDone();
    kilit_.unlock();
}

void KurtarmaYazici::bitir() {
    zamanlayici_.stop();
    havuz_.waitForDone();
    QFile::remove(yol_);
}

void KurtarmaYazici::dosyayiSil() {
    const std::lock_guard<std::mutex> k(nesil_->kilit);
    ++nesil_->sayi;
    QFile::remove(yol_);
}

void KurtarmaYazici::acilYaz() {
    havuz_.waitForDone();
    if (!rapor_ || !rapor_->Degisti()) {
        dosyayiSil(); // a clean document has none
        return;
    }
    QSaveFile f(yol_);
    const QByteArray veri = Kurtarma::icerik(*rapor_, dosyaAdi(), QDateTime::currentDateTime());
    if (f.open(QIODevice::WriteOnly) && f.write(veri) == veri.size())
        f.commit();
}

void KurtarmaYazici::izle(Rapor& rapor, std::function<QString()> dosyaAdi) {
    for (const QMetaObject::Connection& b : baglantilar_)
        disconnect(b);
    baglantilar_.clear();
    sayfaMetinleri_.clear();
    rapor_ = &rapor;
    dosyaAdi_ = std::move(dosyaAdi);
    QUndoStack* gecmis = &rapor.Gecmis();
    baglantilar_ << connect(gecmis, &QUndoStack::indexChanged, this, &KurtarmaYazici::degisti);
    baglantilar_ << connect(gecmis, &QUndoStack::cleanChanged, this, &KurtarmaYazici::degisti);
    // A page's kept text goes when the page changes; all of them when pages come and go.
    const RaporOlaylari* o = &rapor.Olaylar();
    baglantilar_ << connect(o, &RaporOlaylari::sahaDegisti, this, [this](Saha* s) {
        sayfaMetinleri_.remove(&rapor_->sahaninSayfasi(*s));
    });
    baglantilar_ << connect(o, &RaporOlaylari::sahaEklendiCikarildi, this,
                            [this](Sayfa* sayfa) { sayfaMetinleri_.remove(sayfa); });
    baglantilar_ << connect(o, &RaporOlaylari::sayfalarDegisti, this, [this] {
        sayfaMetinleri_.clear();
        isinma_.start();
    });
    isinma_.start();
    degisti();
}

QString KurtarmaYazici::dosyaAdi() const {
    return dosyaAdi_ ? dosyaAdi_() : QString();
}

void KurtarmaYazici::devral(const QString& eskiYol) {
    havuz_.waitForDone();
    QFile::remove(yol_);
    // The old file goes only once its content is this designer's.
    if (QFile::rename(eskiYol, yol_) || QFile::copy(eskiYol, yol_))
        Kurtarma::sil(eskiYol);
}

void KurtarmaYazici::degisti() {
    if (!genelDurumVar())
        return; // the program is ending: the file stays for the next start
    if (!rapor_->Degisti()) {
        // Stored, undone to what is stored, or replaced: nothing to recover.
        zamanlayici_.stop();
        yeniden_ = false;
        // A write still in flight does not put its file in place after this.
        dosyayiSil();
        return;
    }
    if (yaziliyor_)
        yeniden_ = true;
    else if (!zamanlayici_.isActive())
        zamanlayici_.start();
}

void KurtarmaYazici::yaz() {
    if (!rapor_ || !rapor_->Degisti())
        return;
    yaziliyor_ = true;
    // Here only the pages that changed since the last write get their text made again;
    // the parts are shared with the background thread, which puts them together and
    // writes them.
    const Rapor& r = *rapor_;
    const QByteArray baslik =
        Kurtarma::baslik(r, dosyaAdi(), QDateTime::currentDateTime()) + SablonBicimi::bas(r);
    QList<QByteArray> sayfalar;
    sayfalar.reserve(r.Sayfalar().Count());
    for (int i = 1; i <= r.Sayfalar().Count(); ++i)
        sayfalar.append(sayfaMetni(i));
    const QString hedef = yol_;
    const std::shared_ptr<Nesil> nesil = nesil_;
    const quint64 baslangic = nesil->sayi; // changed on this thread only
    havuz_.start([this, baslik, sayfalar, hedef, nesil, baslangic] {
        const QByteArray veri = SablonBicimi::birlestir(baslik, sayfalar);
        QSaveFile f(hedef);
        bool basarili = f.open(QIODevice::WriteOnly) && f.write(veri) == veri.size();
        if (basarili) {
            if (yerlestirmedenOnce)
                yerlestirmedenOnce();
            const std::lock_guard<std::mutex> k(nesil->kilit);
            if (nesil->sayi == baslangic)
                basarili = f.commit();
            else
                f.cancelWriting(); // saved meanwhile: nothing to keep
        }
        const QString neden = basarili ? QString() : Dosyalar::hataMetni(f);
        QMetaObject::invokeMethod(
            this, [this, basarili, neden] { yazimBitti(basarili, neden); }, Qt::QueuedConnection);
    });
}

void KurtarmaYazici::yazimBitti(bool basarili, const QString& neden) {
    yaziliyor_ = false;
    emit yazildi(basarili);
    if (!basarili && !hataBildirildi_) {
        // Told once: the user saves more often meanwhile.
        hataBildirildi_ = true;
        Bildir(QStringLiteral("Kaydedilmemiş çalışmanın yedeği yazılamıyor (%1: %2). Program "
                              "beklenmedik biçimde kapanırsa son değişiklikler kaybolabilir; "
                              "lütfen çalışmanızı sık sık kaydediniz.")
                   .arg(QDir::toNativeSeparators(Kurtarma::klasor()), neden));
    }
    if (yeniden_) {
        yeniden_ = false;
        degisti();
    } else if (!rapor_ || !rapor_->Degisti()) {
        dosyayiSil(); // stored while it was being written
    }
}

void KurtarmaYazici::simdiYaz() {
    zamanlayici_.stop();
    havuz_.waitForDone();
    QCoreApplication::sendPostedEvents(this);
    yaz();
    havuz_.waitForDone();
    QCoreApplication::sendPostedEvents(this);
}
