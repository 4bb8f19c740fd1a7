#include "storage/Kurtarma.h"

#include "app/Genel.h"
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
    QString durum = qEnvironmentVariable("XDG_STATE_HOME");
    if (durum.isEmpty() || !QDir::isAbsolutePath(durum))
        durum = QDir::homePath() + QStringLiteral("/.local/state");
    return durum + QStringLiteral("/dilekce/kurtarma");
}

QByteArray icerik(const Rapor& rapor, const QString& dosya, const QDateTime& zaman) {
    QJsonObject b;
    b[QStringLiteral("dosya")] = dosya;
    b[QStringLiteral("kod")] = rapor.RaporKodu();
    b[QStringLiteral("ad")] = rapor.RaporAdi();
    b[QStringLiteral("zaman")] = zaman.toUTC().toString(Qt::ISODate);
    return kBicim + '\n' + QJsonDocument(b).toJson(QJsonDocument::Compact) + '\n' +
           SablonBicimi::yaz(rapor);
}

bool basligiOku(const QString& yol, Kayit* kayit) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The header is small: a few kilobytes are enough to read it.
    const QByteArray bas = f.read(64 * 1024);
    QJsonObject b;
    qsizetype govde = 0;
    if (!bolumle(bas, &b, &govde))
        return false;
    kayit->yol = yol;
    kayit->dosya = b.value(QStringLiteral("dosya")).toString();
    kayit->kod = b.value(QStringLiteral("kod")).toInt();
    kayit->ad = b.value(QStringLiteral("ad")).toString();
    kayit->zaman = QDateTime::fromString(b.value(QStringLiteral("zaman")).toString(), Qt::ISODate);
    return true;
}

std::unique_ptr<Rapor> oku(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        hataVer(HataNo::DosyaBulunamadi, yol);
    if (f.size() > SablonBicimi::EnBuyukBoyut + 64 * 1024)
        hataVer(HataNo::GecersizSablon, QStringLiteral("kurtarma dosyası çok büyük"));
    const QByteArray veri = f.readAll();
    QJsonObject b;
    qsizetype govde = 0;
    if (!bolumle(veri, &b, &govde))
        hataVer(HataNo::GecersizSablon, QStringLiteral("kurtarma dosyası değil"));
    return SablonBicimi::oku(veri.mid(govde));
}

QList<Kayit> bulunanlar() {
    QList<Kayit> liste;
    const QDir d(klasor());
    for (const QFileInfo& bilgi :
         d.entryInfoList({QStringLiteral("*") + kUzanti}, QDir::Files, QDir::Time)) {
        // A lock that can be taken belongs to a designer that has ended.
        QLockFile kilit(kilitYolu(bilgi.absoluteFilePath()));
        kilit.setStaleLockTime(0);
        if (!kilit.tryLock(0))
            continue;
        kilit.unlock();
        Kayit k;
        if (basligiOku(bilgi.absoluteFilePath(), &k))
            liste.append(k);
    }
    return liste;
}

void sil(const QString& yol) {
    QFile::remove(yol);
    QFile::remove(kilitYolu(yol));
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
}

KurtarmaYazici::~KurtarmaYazici() {
    // A normal end: nothing is left to recover.
    havuz_.waitForDone();
    QFile::remove(yol_);
    kilit_.unlock();
}

void KurtarmaYazici::izle(QUndoStack& gecmis) {
    for (const QMetaObject::Connection& b : baglantilar_)
        disconnect(b);
    baglantilar_[0] = connect(&gecmis, &QUndoStack::indexChanged, this, &KurtarmaYazici::degisti);
    baglantilar_[1] = connect(&gecmis, &QUndoStack::cleanChanged, this, &KurtarmaYazici::degisti);
    degisti();
}

void KurtarmaYazici::devral(const QString& eskiYol) {
    havuz_.waitForDone();
    QFile::remove(yol_);
    if (!QFile::rename(eskiYol, yol_))
        QFile::copy(eskiYol, yol_);
    Kurtarma::sil(eskiYol);
}

void KurtarmaYazici::degisti() {
    if (!genelDurumVar() || !Genel().Degisti()) {
        // Stored, undone to what is stored, or replaced: nothing to recover.
        zamanlayici_.stop();
        yeniden_ = false;
        // A write still in flight removes its file itself when it ends (yazimBitti).
        QFile::remove(yol_);
        return;
    }
    if (yaziliyor_)
        yeniden_ = true;
    else if (!zamanlayici_.isActive())
        zamanlayici_.start();
}

void KurtarmaYazici::yaz() {
    GenelDurum& g = Genel();
    if (!g.Degisti())
        return;
    yaziliyor_ = true;
    // Only the copy is made here; the text is made and written on the background thread.
    auto kopya = std::shared_ptr<Rapor>(g.AktifRapor->kopyala());
    const QString dosya = g.AktifDosya;
    const QString hedef = yol_;
    const QDateTime zaman = QDateTime::currentDateTime();
    havuz_.start([this, kopya, dosya, hedef, zaman]() mutable {
        bool basarili = false;
        try {
            const QByteArray veri = Kurtarma::icerik(*kopya, dosya, zaman);
            QSaveFile f(hedef);
            basarili = f.open(QIODevice::WriteOnly) && f.write(veri) == veri.size() && f.commit();
        } catch (const std::exception&) {
            basarili = false;
        }
        // The copy goes back to be released where it was made.
        QMetaObject::invokeMethod(
            this, [this, kopya = std::move(kopya), basarili]() mutable {
                kopya.reset();
                yazimBitti(basarili);
            },
            Qt::QueuedConnection);
    });
}

void KurtarmaYazici::yazimBitti(bool basarili) {
    yaziliyor_ = false;
    emit yazildi(basarili);
    if (yeniden_) {
        yeniden_ = false;
        degisti();
    } else if (!Genel().Degisti()) {
        QFile::remove(yol_); // stored while it was being written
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
