#include "tools/dilekce-bas/Hazirlik.h"

#include "engine/Dosyalar.h"
#include "engine/RunTimeError.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <utility>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const Onek = ".dilekce-bas-";
const char* const KilitAdi = "kilit";
const char* const GunlukAdi = "gunluk";
const char* const GunlukBasligi = "dilekce-bas yerleştirme günlüğü 2";
// An older run's, without notes: read the same way.
const char* const EskiGunlukBasligi = "dilekce-bas yerleştirme günlüğü 1";
// A line of a note for whoever rolls the placement back.
const QByteArray NotOneki = "not\t";

QByteArray yerel(const QString& yol) {
    return QFile::encodeName(yol);
}

[[noreturn]] void sistemHatasiVer(const QString& ne, int hata) {
    hataVer(HataNo::DosyaGirisCikis, ne + QStringLiteral(": ") + Dosyalar::sistemHatasi(hata));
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

// A file as the file system knows it, whatever its name: device and inode.
struct Kimlik {
    quint64 aygit = 0, dugum = 0;
    bool operator==(const Kimlik&) const = default;
};

// One file of a placement: its name in the target folder and the file it is (renaming
// keeps a file's inode), so that taking it back never takes another's file of that name.
struct Giris {
    QString ad;
    Kimlik kimlik;
};

// A folder opened by descriptor, closed when it goes out of scope.
class Klasor {
public:
    Klasor() = default;
    explicit Klasor(int fd) : fd_(fd) {}
    ~Klasor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Klasor(Klasor&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    Klasor& operator=(Klasor&& o) noexcept {
        std::swap(fd_, o.fd_);
        return *this;
    }
    int fd() const { return fd_; }
    bool acik() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Opens a folder inside `ust` (or a path when `ust` is AT_FDCWD) without following a link.
Klasor klasorAc(int ust, const QByteArray& ad) {
    return Klasor(::openat(ust, ad.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

bool varMiFd(int ust, const QByteArray& ad) {
    struct stat s {};
    return ::fstatat(ust, ad.constData(), &s, AT_SYMLINK_NOFOLLOW) == 0;
}

// The staging folder of a placement, opened: the folder itself and its "yeni" and "eski".
struct HazirlikFd {
    Klasor kok, yeni, eski;
    bool acik() const { return kok.acik() && yeni.acik() && eski.acik(); }
};

HazirlikFd hazirlikAc(int ust, const QByteArray& ad) {
    HazirlikFd h;
    h.kok = klasorAc(ust, ad);
    if (h.kok.acik()) {
        h.yeni = klasorAc(h.kok.fd(), "yeni");
        h.eski = klasorAc(h.kok.fd(), "eski");
    }
    return h;
}

// How many files a rollback moved: the run's own taken out of the target, the older ones
// put back in their place.
struct GeriAlma {
    qsizetype alinan = 0, konan = 0;
    bool tamam = true;
};

// Puts the target folder back as it was before the journal's files were put in place,
// whichever step a run stopped at: a file of ours goes back to the staging folder, the file
// it replaced comes back where the name is free. Each step can be taken again; everything
// goes through the folders' descriptors, never through a path that could be swapped.
// Something that could not be put back stays in the staging folder (tamam is then false).
GeriAlma geriAl(int klasor, const HazirlikFd& h, const QList<Giris>& girisler) {
    GeriAlma sonuc;
    for (qsizetype n = girisler.size() - 1; n >= 0; --n) {
        const QByteArray hedef = yerel(girisler[n].ad);
        const QByteArray yeni = QByteArray::number(n) + ".pdf", eski = QByteArray::number(n);
        struct stat s {};
        if (!varMiFd(h.yeni.fd(), yeni) &&
            ::fstatat(klasor, hedef.constData(), &s, AT_SYMLINK_NOFOLLOW) == 0 &&
            Kimlik{quint64(s.st_dev), quint64(s.st_ino)} == girisler[n].kimlik) {
            if (::renameat(klasor, hedef.constData(), h.yeni.fd(), yeni.constData()) == 0)
                ++sonuc.alinan;
            else
                sonuc.tamam = false;
        }
        // The older file comes back only where the name is free: never over a file made
        // there meanwhile.
        if (varMiFd(h.eski.fd(), eski)) {
            if (::renameat2(h.eski.fd(), eski.constData(), klasor, hedef.constData(),
                            RENAME_NOREPLACE) == 0)
                ++sonuc.konan;
            else
                sonuc.tamam = false;
        }
    }
    ::fsync(klasor);
    return sonuc;
}

// Why a journal's placement cannot be rolled back as it stands, or empty: a name whose
// file is not the one the run put there (its own file is no longer in the staging folder,
// and another file has the name).
QString tutarsizlik(int klasor, const HazirlikFd& h, const QList<Giris>& girisler) {
    for (qsizetype n = 0; n < girisler.size(); ++n) {
        struct stat s {};
        if (varMiFd(h.yeni.fd(), QByteArray::number(n) + ".pdf") ||
            ::fstatat(klasor, yerel(girisler[n].ad).constData(), &s, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (!(Kimlik{quint64(s.st_dev), quint64(s.st_ino)} == girisler[n].kimlik))
            return QStringLiteral("\"%1\" adında günlüğün kaydettiği dosya değil, başka bir "
                                  "dosya var (aygıt/düğüm tutmuyor); eski dosyalar bu klasörde "
                                  "bekliyor, elle denetlenmeli")
                .arg(girisler[n].ad);
    }
    return QString();
}

// Removes what is in a folder (a staging folder: files and one level of folders) and then
// the folder, all by descriptor: nothing outside it is reached through a link.
void icindekileriSil(int ust, const QByteArray& ad, int derinlik = 2) {
    Klasor k = klasorAc(ust, ad);
    if (!k.acik()) {
        ::unlinkat(ust, ad.constData(), 0);
        return;
    }
    const int kopya = ::dup(k.fd());
    if (DIR* dir = kopya >= 0 ? ::fdopendir(kopya) : nullptr) {
        while (const dirent* g = ::readdir(dir)) {
            const QByteArray alt(g->d_name);
            if (alt == "." || alt == "..")
                continue;
            if (::unlinkat(k.fd(), alt.constData(), 0) != 0 && errno == EISDIR && derinlik > 0)
                icindekileriSil(k.fd(), alt, derinlik - 1);
        }
        ::closedir(dir);
    } else if (kopya >= 0) {
        ::close(kopya);
    }
    ::unlinkat(ust, ad.constData(), AT_REMOVEDIR);
}

// Writes the journal into the staging folder (by its descriptor) and puts it on disk.
void gunlukYaz(int hazirlik, const QString& yol, const QList<Giris>& girisler,
               const QStringList& notlar) {
    QByteArray metin = QByteArray(GunlukBasligi) + '\n';
    for (const QString& n : notlar)
        metin += NotOneki + n.toUtf8() + '\n';
    for (qsizetype n = 0; n < girisler.size(); ++n)
        metin += QByteArray::number(n) + '\t' + QByteArray::number(girisler[n].kimlik.aygit) +
                 '\t' + QByteArray::number(girisler[n].kimlik.dugum) + '\t' +
                 girisler[n].ad.toUtf8() + '\n';
    const QString gecici = yol + QStringLiteral("/gunluk.yaziliyor");
    ::unlinkat(hazirlik, "gunluk.yaziliyor", 0); // a write that failed before
    const int fd = ::openat(hazirlik, "gunluk.yaziliyor",
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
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
    if (::renameat(hazirlik, "gunluk.yaziliyor", hazirlik, GunlukAdi) != 0)
        sistemHatasiVer(yol + QStringLiteral("/gunluk"), errno);
    ::fsync(hazirlik);
}

// A name the journal may name: a plain file name in the target folder, nothing that
// reaches another folder.
bool duzAd(const QString& ad) {
    return !ad.isEmpty() && ad != QLatin1String(".") && ad != QLatin1String("..") &&
           !ad.contains(QLatin1Char('/')) && !ad.contains(QChar(u'\0'));
}

// What a staging folder's journal says.
struct Gunluk {
    enum Durum { Yok, Gecerli, Gecersiz } durum = Yok;
    QList<Giris> girisler;
    QStringList notlar;
    QString neden; // why it is not to be acted on
};

// A journal larger than any run's is not one.
constexpr qint64 EnBuyukGunluk = 64 * 1024 * 1024;

// Reads the journal of an opened staging folder: only a regular file of the running user,
// opened without following a link, whose every line names a plain name.
Gunluk gunlukOku(int hazirlik) {
    Gunluk g;
    const int fd = ::openat(hazirlik, GunlukAdi, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return g;
        g.durum = Gunluk::Gecersiz;
        g.neden = errno == ELOOP ? QStringLiteral("günlüğü bir bağlantı (link)")
                                 : QStringLiteral("günlüğü açılamıyor: ") +
                                       Dosyalar::sistemHatasi(errno);
        return g;
    }
    g.durum = Gunluk::Gecersiz;
    struct stat s {};
    QByteArray metin;
    if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode))
        g.neden = QStringLiteral("günlüğü sıradan bir dosya değil");
    else if (s.st_uid != ::geteuid())
        g.neden = QStringLiteral("günlüğü başka bir kullanıcının");
    else if (s.st_size > EnBuyukGunluk)
        g.neden = QStringLiteral("günlüğü bir çalıştırmanınki olamayacak kadar büyük");
    else {
        metin.resize(qsizetype(s.st_size));
        qsizetype okunan = 0;
        while (okunan < metin.size()) {
            const ssize_t n = ::read(fd, metin.data() + okunan, size_t(metin.size() - okunan));
            if (n <= 0)
                break;
            okunan += n;
        }
        if (okunan != metin.size())
            g.neden = QStringLiteral("günlüğü okunamadı");
    }
    ::close(fd);
    if (!g.neden.isEmpty())
        return g;
    const QList<QByteArray> satirlar = metin.split('\n');
    if (satirlar.isEmpty() ||
        (satirlar.first() != GunlukBasligi && satirlar.first() != EskiGunlukBasligi)) {
        g.neden = QStringLiteral("günlüğü bu programın bir günlüğü değil");
        return g;
    }
    for (qsizetype i = 1; i < satirlar.size(); ++i) {
        if (satirlar[i].isEmpty())
            continue;
        if (satirlar[i].startsWith(NotOneki)) {
            g.notlar << QString::fromUtf8(satirlar[i].mid(NotOneki.size()));
            continue;
        }
        const QList<QByteArray> alanlar = satirlar[i].split('\t');
        bool sira = false, aygit = false, dugum = false;
        Giris giris;
        if (alanlar.size() != 4 || alanlar[0].toLongLong(&sira) != g.girisler.size() || !sira) {
            g.neden = QStringLiteral("günlüğünün %1. satırı bozuk").arg(i + 1);
            return g;
        }
        giris.kimlik = {alanlar[1].toULongLong(&aygit), alanlar[2].toULongLong(&dugum)};
        // A name holds no tab or line break: those became "_".
        giris.ad = QString::fromUtf8(alanlar[3]);
        if (!aygit || !dugum) {
            g.neden = QStringLiteral("günlüğünün %1. satırı bozuk").arg(i + 1);
            return g;
        }
        if (!duzAd(giris.ad) || giris.ad.toUtf8() != alanlar[3]) {
            g.neden = QStringLiteral("günlüğü klasörün dışını gösteren bir ad içeriyor (\"%1\")")
                          .arg(QString::fromUtf8(alanlar[3]));
            return g;
        }
        g.girisler.append(giris);
    }
    g.durum = Gunluk::Gecerli;
    return g;
}

// A staging folder without a lock file is one whose run died before it made it (or one of
// an older version of the tool); a run that is starting makes it at once.
constexpr int KilitsizOmur = 10 * 60;

// Why a staging folder found in the target is not ours to act on, or empty when it is:
// a folder of the running user that nobody else may write into.
QString yabanciMi(const struct stat& s) {
    if (s.st_uid != ::geteuid())
        return QStringLiteral("başka bir kullanıcının (%1)").arg(s.st_uid);
    if ((s.st_mode & 07777) != 0700)
        return QStringLiteral("izinleri 0700 değil (%1)")
            .arg(QString::number(s.st_mode & 07777, 8).rightJustified(4, QLatin1Char('0')));
    return QString();
}

} // namespace

void Hazirlik::artiklariTemizle(const QString& klasor, QStringList* bildirimler,
                                const GeriAlindi& geriAlindi) {
    const Klasor hedef(
        ::open(yerel(klasor).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!hedef.acik())
        return;
    const QStringList artiklar = QDir(klasor).entryList(
        {QString::fromLatin1(Onek) + QLatin1Char('*')},
        QDir::Dirs | QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    const auto dokunulmadi = [&](const QString& ad, const QString& neden) {
        bildirimler->append(
            QStringLiteral("uyarı: %1 geri alınmadı, dokunulmadı: %2.").arg(ad, neden));
    };
    for (const QString& ad : artiklar) {
        const QByteArray yerelAd = yerel(ad);
        struct stat s {};
        if (::fstatat(hedef.fd(), yerelAd.constData(), &s, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone meanwhile
        if (!S_ISDIR(s.st_mode)) {
            dokunulmadi(ad, S_ISLNK(s.st_mode) ? QStringLiteral("bir bağlantı (link)")
                                                : QStringLiteral("bir klasör değil"));
            continue;
        }
        // Opened once, then checked and used through that descriptor alone.
        const HazirlikFd h = hazirlikAc(hedef.fd(), yerelAd);
        if (!h.kok.acik() || ::fstat(h.kok.fd(), &s) != 0) {
            dokunulmadi(ad, QStringLiteral("açılamıyor: ") + Dosyalar::sistemHatasi(errno));
            continue;
        }
        if (const QString neden = yabanciMi(s); !neden.isEmpty()) {
            dokunulmadi(ad, neden);
            continue;
        }
        const int fd = ::openat(h.kok.fd(), KilitAdi, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        const Klasor kilit(fd); // closed (and the lock given back) at the end of the turn
        if (fd < 0) {
            if (errno != ENOENT) {
                dokunulmadi(ad, QStringLiteral("kilidi açılamıyor: ") +
                                    Dosyalar::sistemHatasi(errno));
                continue;
            }
            if (::time(nullptr) - s.st_mtime <= KilitsizOmur)
                continue; // a run that is only just starting
        } else if (!kilitle(fd)) {
            continue; // a live run's
        }
        const Gunluk gunluk = gunlukOku(h.kok.fd());
        if (gunluk.durum == Gunluk::Gecersiz) {
            dokunulmadi(ad, gunluk.neden);
            continue;
        }
        QString bildirim;
        if (gunluk.durum == Gunluk::Gecerli) {
            if (!h.acik()) {
                dokunulmadi(ad, QStringLiteral("yeni/eski klasörleri açılamıyor"));
                continue;
            }
            if (const QString neden = tutarsizlik(hedef.fd(), h, gunluk.girisler);
                !neden.isEmpty()) {
                dokunulmadi(ad, neden);
                continue;
            }
            const GeriAlma sonuc = geriAl(hedef.fd(), h, gunluk.girisler);
            if (!sonuc.tamam)
                hataVer(HataNo::GeriAlinamadi,
                        QStringLiteral("yarıda kalmış bir çalıştırmanın dosyaları yerine konamadı; "
                                       "klasördeki dosyalar ve %1 elle denetlenmeli")
                            .arg(QDir(klasor).filePath(ad)));
            // Told once: taking it back again (the journal kept) moves nothing.
            if (sonuc.alinan > 0 || sonuc.konan > 0)
                bildirimler->append(
                    QStringLiteral("yarıda kalmış bir çalıştırmanın yerleştirdiği %1 dosya geri "
                                   "alındı, %2 eski dosya yerine kondu (%3).")
                        .arg(sonuc.alinan)
                        .arg(sonuc.konan)
                        .arg(ad));
            // Before the journal goes: should this fail, or be for later, the journal stays
            // and a run does it again.
            if (!gunluk.notlar.isEmpty()) {
                if (!geriAlindi)
                    continue;
                *bildirimler += geriAlindi(gunluk.notlar);
            }
        } else {
            bildirim =
                QStringLiteral("yarıda kalmış bir çalıştırmanın hazırlık klasörü silindi (%1).")
                    .arg(ad);
        }
        icindekileriSil(hedef.fd(), yerelAd);
        if (!bildirim.isEmpty())
            bildirimler->append(bildirim);
    }
}

Hazirlik::Hazirlik(const QString& klasor) : klasor_(klasor) {
    hedef_ = ::open(yerel(klasor).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (hedef_ < 0)
        sistemHatasiVer(klasor, errno);
    QByteArray sablon =
        yerel(QDir(klasor).filePath(QString::fromLatin1(Onek) + QStringLiteral("XXXXXX")));
    if (!::mkdtemp(sablon.data())) {
        const int hata = errno;
        kapat();
        sistemHatasiVer(klasor, hata);
    }
    yol_ = QFile::decodeName(sablon);
    ad_ = sablon.mid(sablon.lastIndexOf('/') + 1);
    int hata = 0;
    // The folder just made, opened once and checked to be it: this user's, 0700.
    hazirlik_ = ::openat(hedef_, ad_.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat s {};
    if (hazirlik_ < 0 || ::fstat(hazirlik_, &s) != 0)
        hata = errno;
    else if (s.st_uid != ::geteuid() || (s.st_mode & 07777) != 0700)
        hata = EPERM;
    // The lock file takes its name only once it is locked: a run cleaning up never finds
    // this folder's lock free.
    if (!hata) {
        kilit_ = ::openat(hazirlik_, "kilit.yeni",
                          O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (kilit_ < 0 || !kilitle(kilit_) || ::renameat(hazirlik_, "kilit.yeni", hazirlik_, KilitAdi) != 0)
            hata = errno;
    }
    for (const auto& [alt, fd] : {std::pair{"yeni", &yeni_}, std::pair{"eski", &eski_}}) {
        if (hata)
            break;
        if (::mkdirat(hazirlik_, alt, 0700) != 0 ||
            (*fd = ::openat(hazirlik_, alt, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) < 0)
            hata = errno;
    }
    if (hata) {
        icindekileriSil(hedef_, ad_);
        kapat();
        sistemHatasiVer(yol_, hata);
    }
}

void Hazirlik::kapat() {
    for (int* fd : {&yeni_, &eski_, &hazirlik_, &kilit_, &hedef_})
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
}

Hazirlik::~Hazirlik() {
    // Removed by its name only while that name is still this folder.
    struct stat bu {}, adi {};
    if (!birak_ && ::fstat(hazirlik_, &bu) == 0 &&
        ::fstatat(hedef_, ad_.constData(), &adi, AT_SYMLINK_NOFOLLOW) == 0 &&
        bu.st_dev == adi.st_dev && bu.st_ino == adi.st_ino)
        icindekileriSil(hedef_, ad_);
    kapat();
}

QString Hazirlik::dosyaYolu(qsizetype n) const {
    // Through the folder's descriptor, never its name in the target.
    return QStringLiteral("/proc/self/fd/%1/%2.pdf").arg(yeni_).arg(n);
}

void Hazirlik::yerlestir(const QStringList& adlar, const QStringList& notlar,
                         const std::function<void()>& yerlesince) {
    // The rendered files are on disk before any of them replaces an older one.
    if (::syncfs(hazirlik_) != 0)
        sistemHatasiVer(yol_, errno);
    QList<Giris> girisler;
    for (qsizetype n = 0; n < adlar.size(); ++n) {
        Giris g{adlar[n], {}};
        struct stat s {};
        const QByteArray yeni = QByteArray::number(n) + ".pdf";
        if (::fstatat(yeni_, yeni.constData(), &s, AT_SYMLINK_NOFOLLOW) != 0)
            sistemHatasiVer(yeniYolu(yol_, n), errno);
        g.kimlik = {quint64(s.st_dev), quint64(s.st_ino)};
        girisler << g;
    }
    gunlukYaz(hazirlik_, yol_, girisler, notlar);
    const auto adim = [](const char* ad, qsizetype n) {
        if (adimSonrasi)
            adimSonrasi(ad, n);
    };
    adim("gunluk", -1);
    HazirlikFd h;
    const auto geriKoy = [&] {
        // The folder's own descriptors, lent for the rollback.
        h.kok = Klasor(::dup(hazirlik_));
        h.yeni = Klasor(::dup(yeni_));
        h.eski = Klasor(::dup(eski_));
        return h.acik() && geriAl(hedef_, h, girisler).tamam;
    };
    QString neden;
    for (qsizetype n = 0; n < girisler.size() && neden.isEmpty(); ++n) {
        const QString hedef = QDir(klasor_).filePath(girisler[n].ad);
        const QByteArray ad = yerel(girisler[n].ad);
        const QByteArray yeni = QByteArray::number(n) + ".pdf", eski = QByteArray::number(n);
        struct stat s {};
        if (::fstatat(hedef_, ad.constData(), &s, AT_SYMLINK_NOFOLLOW) == 0) {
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
            else if (::renameat(hedef_, ad.constData(), eski_, eski.constData()) != 0)
                neden = hedef + QStringLiteral(": ") + Dosyalar::sistemHatasi(errno);
        }
        if (neden.isEmpty() &&
            ::renameat(yeni_, yeni.constData(), hedef_, ad.constData()) != 0)
            neden = hedef + QStringLiteral(": ") + Dosyalar::sistemHatasi(errno);
        if (neden.isEmpty())
            adim("yerlesti", n);
    }
    if (!neden.isEmpty()) {
        if (!geriKoy()) {
            birak_ = true;
            hataVer(HataNo::GeriAlinamadi,
                    neden + QStringLiteral("; önceki dosyalar da yerine konamadı, bir sonraki "
                                           "çalıştırma onları %1 klasöründen geri alacak")
                                .arg(yol_));
        }
        hataVer(HataNo::DosyaGirisCikis,
                neden + QStringLiteral("; klasör önceki hâline getirildi"));
    }
    ::fsync(hedef_);
    if (yerlesince) {
        try {
            yerlesince();
        } catch (...) {
            // Whatever it wrote before failing may stand: the journal stays for the next
            // run to act on its notes (doing so again is harmless).
            birak_ = !notlar.isEmpty();
            if (!geriKoy()) {
                birak_ = true;
                hataVer(HataNo::GeriAlinamadi,
                        QStringLiteral("dosyalar yerleştikten sonraki adım yapılamadı ve önceki "
                                       "dosyalar yerine konamadı; bir sonraki çalıştırma onları "
                                       "%1 klasöründen geri alacak")
                            .arg(yol_));
            }
            throw;
        }
        adim("yerlesince", -1);
    }
    // The journal's removal is the moment the run is done: from here nothing goes back.
    if (::unlinkat(hazirlik_, GunlukAdi, 0) != 0) {
        const int hata = errno;
        birak_ = !geriKoy() || !notlar.isEmpty();
        sistemHatasiVer(yol_ + QStringLiteral("/gunluk"), hata);
    }
    ::fsync(hazirlik_);
    adim("bitti", -1);
}
