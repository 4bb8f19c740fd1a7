#include "tools/dilekce-bas/Hazirlik.h"

#include "engine/Dosyalar.h"
#include "engine/RunTimeError.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <ctime>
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
    if (::fcntl(fd, F_OFD_SETLK, &k) == 0)
        return true;
    // A file system without them has the classic record locks, which other processes see
    // just the same.
    if (errno != EINVAL)
        return false;
    k = {};
    k.l_type = F_WRLCK;
    k.l_whence = SEEK_SET;
    return ::fcntl(fd, F_SETLK, &k) == 0;
}

QString yeniYolu(const QString& hazirlik, qsizetype n) {
    return QStringLiteral("%1/yeni/%2.pdf").arg(hazirlik).arg(n);
}
QString eskiYolu(const QString& hazirlik, qsizetype n) {
    return QStringLiteral("%1/eski/%2").arg(hazirlik).arg(n);
}

// A file as the file system knows it, whatever its name: device and inode.
struct Kimlik {
    quint64 aygit = 0, dugum = 0;
    bool operator==(const Kimlik&) const = default;
};

bool kimligi(const QString& yol, Kimlik* k) {
    struct stat s {};
    if (::lstat(yerel(yol).constData(), &s) != 0)
        return false;
    *k = {quint64(s.st_dev), quint64(s.st_ino)};
    return true;
}

// One file of a placement: its name in the target folder and the file it is (renaming
// keeps a file's inode), so that taking it back never takes another's file of that name.
struct Giris {
    QString ad;
    Kimlik kimlik;
};

// Puts the target folder back as it was before the journal's files were put in place,
// whichever step a run stopped at: a file of ours goes back to the staging folder, the file
// it replaced comes back where the name is free. Each step can be taken again. False when
// something could not be put back (it then stays in the staging folder).
bool geriAl(const QString& klasor, const QString& hazirlik, const QList<Giris>& girisler) {
    bool tamam = true;
    for (qsizetype n = girisler.size() - 1; n >= 0; --n) {
        const QString hedef = QDir(klasor).filePath(girisler[n].ad);
        const QString yeni = yeniYolu(hazirlik, n), eski = eskiYolu(hazirlik, n);
        Kimlik k;
        if (!varMi(yeni) && kimligi(hedef, &k) && k == girisler[n].kimlik &&
            ::rename(yerel(hedef).constData(), yerel(yeni).constData()) != 0)
            tamam = false;
        if (varMi(eski) &&
            (varMi(hedef) || ::rename(yerel(eski).constData(), yerel(hedef).constData()) != 0))
            tamam = false;
    }
    klasoruEsitle(klasor);
    return tamam;
}

void gunlukYaz(const QString& hazirlik, const QList<Giris>& girisler) {
    QByteArray metin = QByteArray(GunlukBasligi) + '\n';
    for (qsizetype n = 0; n < girisler.size(); ++n)
        metin += QByteArray::number(n) + '\t' + QByteArray::number(girisler[n].kimlik.aygit) +
                 '\t' + QByteArray::number(girisler[n].kimlik.dugum) + '\t' +
                 girisler[n].ad.toUtf8() + '\n';
    const QString gecici = hazirlik + QStringLiteral("/gunluk.yaziliyor");
    const int fd =
        ::open(yerel(gecici).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        sistemHatasiVer(gecici, errno);
    qsizetype yazilan = 0;
    int hata = 0;
    while (yazilan < metin.size() && !hata) {
        const ssize_t n = ::write(fd, metin.constData() + yazilan, size_t(metin.size() - yazilan));
        if (n < 0)
            hata = errno;
        else
            yazilan += n;
    }
    // On disk before the first file moves: a crash after that finds it.
    if (!hata && ::fsync(fd) != 0)
        hata = errno;
    ::close(fd);
    if (hata)
        sistemHatasiVer(gecici, hata);
    const QString gunluk = QDir(hazirlik).filePath(QString::fromLatin1(GunlukAdi));
    if (::rename(yerel(gecici).constData(), yerel(gunluk).constData()) != 0)
        sistemHatasiVer(gunluk, errno);
    klasoruEsitle(hazirlik);
}

// The files of a journal; false when there is no journal or it is not one.
bool gunlukOku(const QString& hazirlik, QList<Giris>* girisler) {
    QFile f(QDir(hazirlik).filePath(QString::fromLatin1(GunlukAdi)));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> satirlar = f.readAll().split('\n');
    if (satirlar.isEmpty() || satirlar.first() != GunlukBasligi)
        return false;
    for (qsizetype i = 1; i < satirlar.size(); ++i) {
        if (satirlar[i].isEmpty())
            continue;
        const QList<QByteArray> alanlar = satirlar[i].split('\t');
        bool sira = false, aygit = false, dugum = false;
        Giris g;
        if (alanlar.size() < 4 || alanlar[0].toLongLong(&sira) != girisler->size() || !sira)
            return false;
        g.kimlik = {alanlar[1].toULongLong(&aygit), alanlar[2].toULongLong(&dugum)};
        if (!aygit || !dugum)
            return false;
        // A name holds no tab or line break: those became "_".
        g.ad = QString::fromUtf8(alanlar[3]);
        girisler->append(g);
    }
    return true;
}

// A staging folder without a lock file is one whose run died before it made it (or one of
// an older version of the tool); a run that is starting makes it at once.
constexpr int KilitsizOmur = 10 * 60;

bool kilitsizVeEski(const QString& hazirlik) {
    struct stat s {};
    return ::stat(yerel(hazirlik).constData(), &s) == 0 &&
           ::time(nullptr) - s.st_mtime > KilitsizOmur;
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
        const int fd = ::open(yerel(kilitYolu).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0) {
            // Another user's run (not ours to judge), or one that is only just starting.
            if (errno != ENOENT || !kilitsizVeEski(hazirlik))
                continue;
        } else if (!kilitle(fd)) {
            ::close(fd); // a live run's
            continue;
        }
        QList<Giris> girisler;
        QString bildirim;
        if (gunlukOku(hazirlik, &girisler)) {
            if (!geriAl(klasor, hazirlik, girisler)) {
                if (fd >= 0)
                    ::close(fd);
                hataVer(HataNo::GeriAlinamadi,
                        QStringLiteral("yarıda kalmış bir çalıştırmanın dosyaları yerine konamadı; "
                                       "klasördeki dosyalar ve %1 elle denetlenmeli")
                            .arg(hazirlik));
            }
            bildirim = QStringLiteral("yarıda kalmış bir çalıştırmanın yerleştirdiği %1 dosya geri "
                                      "alındı, eski dosyalar yerine kondu (%2).")
                           .arg(girisler.size())
                           .arg(ad);
        } else {
            bildirim =
                QStringLiteral("yarıda kalmış bir çalıştırmanın hazırlık klasörü silindi (%1).")
                    .arg(ad);
        }
        QDir(hazirlik).removeRecursively();
        if (fd >= 0)
            ::close(fd);
        bildirimler->append(bildirim);
    }
}

Hazirlik::Hazirlik(const QString& klasor) : klasor_(klasor) {
    QByteArray sablon =
        yerel(QDir(klasor).filePath(QString::fromLatin1(Onek) + QStringLiteral("XXXXXX")));
    if (!::mkdtemp(sablon.data()))
        sistemHatasiVer(klasor, errno);
    yol_ = QFile::decodeName(sablon);
    // The lock file takes its name only once it is locked: a run cleaning up never finds
    // this folder's lock free.
    const QString kilitYolu = QDir(yol_).filePath(QString::fromLatin1(KilitAdi));
    const QString yeniKilit = kilitYolu + QStringLiteral(".yeni");
    int hata = 0;
    kilit_ = ::open(yerel(yeniKilit).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (kilit_ < 0 || !kilitle(kilit_) ||
        ::rename(yerel(yeniKilit).constData(), yerel(kilitYolu).constData()) != 0)
        hata = errno;
    for (const char* alt : {"yeni", "eski"})
        if (!hata &&
            ::mkdir(yerel(QDir(yol_).filePath(QString::fromLatin1(alt))).constData(), 0700) != 0)
            hata = errno;
    if (hata) {
        if (kilit_ >= 0)
            ::close(kilit_);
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
    // The rendered files are on disk before any of them replaces an older one.
    const int klasorFd = ::open(yerel(yol_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (klasorFd < 0 || ::syncfs(klasorFd) != 0) {
        const int hata = errno;
        if (klasorFd >= 0)
            ::close(klasorFd);
        sistemHatasiVer(yol_, hata);
    }
    ::close(klasorFd);
    QList<Giris> girisler;
    for (qsizetype n = 0; n < adlar.size(); ++n) {
        Giris g{adlar[n], {}};
        if (!kimligi(yeniYolu(yol_, n), &g.kimlik))
            sistemHatasiVer(yeniYolu(yol_, n), errno);
        girisler << g;
    }
    gunlukYaz(yol_, girisler);
    QString neden;
    for (qsizetype n = 0; n < girisler.size() && neden.isEmpty(); ++n) {
        const QString hedef = QDir(klasor_).filePath(girisler[n].ad);
        const QByteArray h = yerel(hedef);
        struct stat s {};
        if (::lstat(h.constData(), &s) == 0) {
            const Kimlik var{quint64(s.st_dev), quint64(s.st_ino)};
            const bool bizim = std::any_of(girisler.cbegin(), girisler.cbegin() + n,
                                           [&](const Giris& g) { return g.kimlik == var; });
            // Only older files are replaced: never a folder (or anything else) that took the
            // name since the names were checked, nor a file of this run that a file system
            // blind to letter case gives the same name.
            if (!S_ISREG(s.st_mode) && !S_ISLNK(s.st_mode))
                neden = hedef + QStringLiteral(": sıradan bir dosya değil");
            else if (bizim)
                neden = hedef + QStringLiteral(": bu adı dosya sistemi bu çalıştırmanın başka bir "
                                               "dosyasının adından ayırmıyor (büyük/küçük harf); "
                                               "desene {#} eklenebilir");
            else if (::rename(h.constData(), yerel(eskiYolu(yol_, n)).constData()) != 0)
                neden = hedef + QStringLiteral(": ") + Dosyalar::sistemHatasi(errno);
        }
        if (neden.isEmpty() && ::rename(yerel(yeniYolu(yol_, n)).constData(), h.constData()) != 0)
            neden = hedef + QStringLiteral(": ") + Dosyalar::sistemHatasi(errno);
    }
    if (!neden.isEmpty()) {
        if (!geriAl(klasor_, yol_, girisler)) {
            birak_ = true;
            hataVer(HataNo::GeriAlinamadi,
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
        birak_ = !geriAl(klasor_, yol_, girisler);
        sistemHatasiVer(gunluk, hata);
    }
    klasoruEsitle(yol_);
}
