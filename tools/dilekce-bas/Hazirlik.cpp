#include "tools/dilekce-bas/Hazirlik.h"

#include "engine/Dosyalar.h"
#include "engine/RunTimeError.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const Onek = ".dilekce-bas-";
const char* const KilitAdi = "kilit";
const char* const GunlukAdi = "gunluk";
const char* const GunlukBasligi = "dilekce-bas yerleştirme günlüğü 1";

QByteArray yerel(const QString& yol) {
    return QFile::encodeName(yol);
}

bool varMi(const QString& yol) {
    struct stat s {};
    return ::lstat(yerel(yol).constData(), &s) == 0;
}

[[noreturn]] void sistemHatasiVer(const QString& ne, int hata) {
    hataVer(HataNo::DosyaGirisCikis, ne + QStringLiteral(": ") + Dosyalar::sistemHatasi(hata));
}

void klasoruEsitle(const QString& klasor) {
    const int fd = ::open(yerel(klasor).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Takes the staging folder's lock without waiting: false when a live run holds it. The lock
// is an open file description lock: it belongs to this descriptor alone and goes with it.
bool kilitle(int fd) {
    struct flock k {};
    k.l_type = F_WRLCK;
    k.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &k) == 0;
}

QString yeniYolu(const QString& hazirlik, qsizetype n) {
    return QStringLiteral("%1/yeni/%2.pdf").arg(hazirlik).arg(n);
}
QString eskiYolu(const QString& hazirlik, qsizetype n) {
    return QStringLiteral("%1/eski/%2").arg(hazirlik).arg(n);
}

// Puts the target folder back as it was before the files of the journal's names were put
// in place, whichever step a run stopped at: a file of ours goes back to the staging
// folder, the file it replaced comes back. Each step can be taken again. False when
// something could not be put back.
bool geriAl(const QString& klasor, const QString& hazirlik, const QStringList& adlar) {
    bool tamam = true;
    for (qsizetype n = adlar.size() - 1; n >= 0; --n) {
        const QString hedef = QDir(klasor).filePath(adlar[n]);
        const QString yeni = yeniYolu(hazirlik, n), eski = eskiYolu(hazirlik, n);
        if (!varMi(yeni) && varMi(hedef) &&
            ::rename(yerel(hedef).constData(), yerel(yeni).constData()) != 0)
            tamam = false;
        if (varMi(eski) && ::rename(yerel(eski).constData(), yerel(hedef).constData()) != 0)
            tamam = false;
    }
    klasoruEsitle(klasor);
    return tamam;
}

void gunlukYaz(const QString& hazirlik, const QStringList& adlar) {
    QByteArray metin = QByteArray(GunlukBasligi) + '\n';
    for (qsizetype n = 0; n < adlar.size(); ++n)
        metin += QByteArray::number(n) + '\t' + adlar[n].toUtf8() + '\n';
    const QString gecici = hazirlik + QStringLiteral("/gunluk.yaziliyor");
    const int fd = ::open(yerel(gecici).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        sistemHatasiVer(gecici, errno);
    qsizetype yazilan = 0;
    while (yazilan < metin.size()) {
        const ssize_t n = ::write(fd, metin.constData() + yazilan, size_t(metin.size() - yazilan));
        if (n < 0) {
            const int hata = errno;
            ::close(fd);
            sistemHatasiVer(gecici, hata);
        }
        yazilan += n;
    }
    // On disk before the first file moves: a crash after that finds it.
    if (::fsync(fd) != 0) {
        const int hata = errno;
        ::close(fd);
        sistemHatasiVer(gecici, hata);
    }
    ::close(fd);
    const QString gunluk = QDir(hazirlik).filePath(QString::fromLatin1(GunlukAdi));
    if (::rename(yerel(gecici).constData(), yerel(gunluk).constData()) != 0)
        sistemHatasiVer(gunluk, errno);
    klasoruEsitle(hazirlik);
}

// The names of a journal; false when there is no journal or it is not one.
bool gunlukOku(const QString& hazirlik, QStringList* adlar) {
    QFile f(QDir(hazirlik).filePath(QString::fromLatin1(GunlukAdi)));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> satirlar = f.readAll().split('\n');
    if (satirlar.isEmpty() || satirlar.first() != GunlukBasligi)
        return false;
    for (qsizetype i = 1; i < satirlar.size(); ++i) {
        if (satirlar[i].isEmpty())
            continue;
        const qsizetype sekme = satirlar[i].indexOf('\t');
        bool sayi = false;
        if (sekme < 0 || satirlar[i].left(sekme).toLongLong(&sayi) != adlar->size() || !sayi)
            return false;
        adlar->append(QString::fromUtf8(satirlar[i].mid(sekme + 1)));
    }
    return true;
}

} // namespace

void Hazirlik::artiklariTemizle(const QString& klasor, QStringList* bildirimler) {
    const QDir d(klasor);
    if (!d.exists())
        return;
    const QStringList artiklar =
        d.entryList({QString::fromLatin1(Onek) + QLatin1Char('*')},
                    QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& ad : artiklar) {
        const QString hazirlik = d.filePath(ad);
        const QString kilitYolu = QDir(hazirlik).filePath(QString::fromLatin1(KilitAdi));
        const int fd =
            ::open(yerel(kilitYolu).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            sistemHatasiVer(kilitYolu, errno);
        if (!kilitle(fd)) {
            ::close(fd); // a live run's
            continue;
        }
        QStringList adlar;
        if (gunlukOku(hazirlik, &adlar)) {
            if (!geriAl(klasor, hazirlik, adlar)) {
                ::close(fd);
                hataVer(HataNo::DosyaGirisCikis,
                        QStringLiteral("yarıda kalmış bir çalıştırmanın dosyaları (%1) yerine "
                                       "konamadı")
                            .arg(hazirlik));
            }
            bildirimler->append(QStringLiteral("yarıda kalmış bir çalıştırmanın yerleştirdiği "
                                               "%1 dosya geri alındı, eski dosyalar yerine kondu "
                                               "(%2).")
                                    .arg(adlar.size())
                                    .arg(ad));
        } else {
            bildirimler->append(
                QStringLiteral("yarıda kalmış bir çalıştırmanın hazırlık klasörü silindi (%1).")
                    .arg(ad));
        }
        QDir(hazirlik).removeRecursively();
        ::close(fd);
    }
}

Hazirlik::Hazirlik(const QString& klasor) : klasor_(klasor) {
    QByteArray sablon = yerel(QDir(klasor).filePath(QString::fromLatin1(Onek) +
                                                    QStringLiteral("XXXXXX")));
    if (!::mkdtemp(sablon.data()))
        sistemHatasiVer(klasor, errno);
    yol_ = QFile::decodeName(sablon);
    const QString kilitYolu = QDir(yol_).filePath(QString::fromLatin1(KilitAdi));
    kilit_ = ::open(yerel(kilitYolu).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (kilit_ < 0 || !kilitle(kilit_)) {
        const int hata = errno;
        QDir(yol_).removeRecursively();
        sistemHatasiVer(kilitYolu, hata);
    }
    for (const char* alt : {"yeni", "eski"})
        if (::mkdir(yerel(QDir(yol_).filePath(QString::fromLatin1(alt))).constData(), 0700) != 0) {
            const int hata = errno;
            QDir(yol_).removeRecursively();
            sistemHatasiVer(yol_, hata);
        }
}

Hazirlik::~Hazirlik() {
    if (!birak_)
        QDir(yol_).removeRecursively();
    if (kilit_ >= 0)
        ::close(kilit_);
}

QString Hazirlik::dosyaYolu(qsizetype n) const {
    return yeniYolu(yol_, n);
}

void Hazirlik::yerlestir(const QStringList& adlar) {
    gunlukYaz(yol_, adlar);
    QString neden;
    for (qsizetype n = 0; n < adlar.size() && neden.isEmpty(); ++n) {
        const QString hedef = QDir(klasor_).filePath(adlar[n]);
        const QByteArray h = yerel(hedef);
        struct stat s {};
        if (::lstat(h.constData(), &s) == 0) {
            // Only files are replaced: a folder (or anything else) that took the name since
            // the names were checked stops the run.
            if (!S_ISREG(s.st_mode) && !S_ISLNK(s.st_mode))
                neden = hedef + QStringLiteral(": sıradan bir dosya değil");
            else if (::rename(h.constData(), yerel(eskiYolu(yol_, n)).constData()) != 0)
                neden = hedef + QStringLiteral(": ") + Dosyalar::sistemHatasi(errno);
        }
        if (neden.isEmpty() && ::rename(yerel(yeniYolu(yol_, n)).constData(), h.constData()) != 0)
            neden = hedef + QStringLiteral(": ") + Dosyalar::sistemHatasi(errno);
    }
    if (!neden.isEmpty()) {
        if (!geriAl(klasor_, yol_, adlar)) {
            birak_ = true;
            hataVer(HataNo::DosyaGirisCikis,
                    neden + QStringLiteral("; önceki dosyalar da yerine konamadı, bir sonraki "
                                           "çalıştırma onları %1 klasöründen geri alacak")
                                .arg(yol_));
        }
        hataVer(HataNo::DosyaGirisCikis,
                neden + QStringLiteral("; klasör önceki hâline getirildi"));
    }
    klasoruEsitle(klasor_);
    // The journal's removal is the moment the run is done: from here nothing goes back.
    const QString gunluk = QDir(yol_).filePath(QString::fromLatin1(GunlukAdi));
    if (::unlink(yerel(gunluk).constData()) != 0) {
        const int hata = errno;
        geriAl(klasor_, yol_, adlar);
        sistemHatasiVer(gunluk, hata);
    }
    klasoruEsitle(yol_);
}
