#include "engine/Dosyalar.h"

#include "engine/RunTimeError.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Dosyalar {

namespace {

struct Ceviri {
    int no;
    const char* metin;
};

// The system errors a user meets with files, in Turkish.
constexpr Ceviri Ceviriler[] = {
    {ENOENT, "böyle bir dosya ya da klasör yok"},
    {EACCES, "erişim izni yok"},
    {EPERM, "işleme izin verilmiyor"},
    {ENOSPC, "diskte yer kalmadı"},
    {EDQUOT, "disk kotası doldu"},
    {EROFS, "dosya sistemi salt okunur"},
    {ENAMETOOLONG, "ad çok uzun"},
    {EISDIR, "bu bir klasör"},
    {ENOTDIR, "yolun bir parçası klasör değil"},
    {EEXIST, "böyle bir dosya zaten var"},
    {ENOTEMPTY, "klasör boş değil"},
    {EIO, "giriş/çıkış hatası"},
    {EMFILE, "çok fazla açık dosya var"},
    {ENFILE, "sistemde çok fazla açık dosya var"},
    {ELOOP, "çok fazla sembolik bağ (bağ döngüsü)"},
    {ETXTBSY, "dosya kullanımda"},
    {EBUSY, "aygıt ya da kaynak meşgul"},
    {EFBIG, "dosya çok büyük"},
    {EXDEV, "dosya başka bir dosya sistemine taşınamaz"},
    {EINVAL, "geçersiz bağımsız değişken"},
    {EINTR, "işlem bir sinyalle kesildi"},
    {EAGAIN, "kaynak geçici olarak kullanılamıyor"},
    {ENOMEM, "bellek yetmedi"},
    {ENXIO, "böyle bir aygıt ya da adres yok"},
    {ENODEV, "böyle bir aygıt yok"},
    {EBADF, "geçersiz dosya tanıtıcısı"},
    {EFAULT, "geçersiz adres"},
    {EMLINK, "çok fazla bağ"},
    {EPIPE, "boru kırıldı"},
    {ESPIPE, "bu dosyada konum değiştirilemez"},
    {ETIMEDOUT, "bağlantı zaman aşımına uğradı"},
    {ESTALE, "ağ dosya sistemindeki dosya artık geçerli değil"},
    {ENOLCK, "kilit kalmadı"},
    {ENOTSUP, "işlem desteklenmiyor"},
    {ECONNREFUSED, "bağlantı reddedildi"},
    {EHOSTUNREACH, "sunucuya ulaşılamıyor"},
    {ENOTCONN, "bağlantı yok"},
};

const char* ceviri(int no) {
    for (const Ceviri& c : Ceviriler)
        if (c.no == no)
            return c.metin;
    return nullptr;
}

} // namespace

QString sistemHatasi(int hataNo) {
    if (const char* c = ceviri(hataNo))
        return QString::fromUtf8(c);
    // Never the locale's text: the number, which a person can look up.
    return QStringLiteral("sistem hatası %1").arg(hataNo);
}

QString turkcele(const QString& qtMetni) {
    // Qt's texts for system errors are qt_error_string()'s: the same text means the same
    // error number.
    for (const Ceviri& c : Ceviriler)
        if (qtMetni == qt_error_string(c.no))
            return QString::fromUtf8(c.metin);
    return qtMetni;
}

namespace {

// Why a file could not be opened to be written (or made), asked of the system itself: Qt's
// classes give some failures a text of their own and keep the error number.
int yazmaHatasi(const QString& yol) {
    const QByteArray ad = QFile::encodeName(yol);
    struct stat s {};
    if (::stat(ad.constData(), &s) == 0) {
        if (S_ISDIR(s.st_mode))
            return EISDIR;
        return ::access(ad.constData(), W_OK) == 0 ? 0 : errno;
    }
    if (errno != ENOENT)
        return errno;
    // A new file is made in its folder, which must be there and writable.
    const QByteArray klasor = QFile::encodeName(QFileInfo(yol).absolutePath());
    if (::stat(klasor.constData(), &s) != 0)
        return errno;
    if (!S_ISDIR(s.st_mode))
        return ENOTDIR;
    return ::access(klasor.constData(), W_OK) == 0 ? 0 : errno;
}

} // namespace

QString hataMetni(const QFileDevice& dosya) {
    const QString metin = turkcele(dosya.errorString());
    for (const Ceviri& c : Ceviriler)
        if (metin == QString::fromUtf8(c.metin))
            return metin;
    // A text of Qt's own (QSaveFile's "Existing file ... is not writable", a directory
    // named as a file, ...): the system's reason for that file instead.
    if (dosya.error() == QFileDevice::OpenError || dosya.error() == QFileDevice::WriteError ||
        dosya.error() == QFileDevice::RenameError) {
        if (const int hata = yazmaHatasi(dosya.fileName()))
            return sistemHatasi(hata);
    }
    return dosya.error() == QFileDevice::WriteError ? QStringLiteral("dosyaya yazılamadı")
                                                     : QStringLiteral("dosya kullanılamadı");
}

void klasorOlustur(const QString& yol) {
    const QString tam = QFileInfo(yol).absoluteFilePath();
    QString yapilan;
    for (const QString& parca : tam.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        yapilan += QLatin1Char('/') + parca;
        const QByteArray ad = QFile::encodeName(yapilan);
        if (::mkdir(ad.constData(), 0777) == 0)
            continue;
        int hata = errno;
        struct stat s {};
        if (hata == EEXIST && ::stat(ad.constData(), &s) == 0 && S_ISDIR(s.st_mode))
            continue;
        if (hata == EEXIST)
            hata = ENOTDIR; // a file stands where a folder is needed
        // Where the folder exists already, a read-only disk or a missing right says so for a
        // part further down; the reason given is the one of the part that could not be made.
        hataVer(HataNo::DosyaGirisCikis,
                QStringLiteral("%1: klasör oluşturulamadı: %2").arg(yol, sistemHatasi(hata)));
    }
}

bool ayniDosya(const QString& a, const QString& b) {
    struct stat sa {
    }, sb{};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void ciktiOlabilir(const QString& yol, const QList<Girdi>& girdiler) {
    for (const Girdi& g : girdiler)
        if (!g.yol.isEmpty() && ayniDosya(yol, g.yol))
            hataVer(
                HataNo::DosyaGirisCikis,
                (yol == g.yol
                     ? QStringLiteral("\"%1\" %2").arg(yol, g.ad)
                     : QStringLiteral("\"%1\", %2 \"%3\" ile aynı dosya").arg(yol, g.ad, g.yol)) +
                    QStringLiteral("; çıktı onun yerine yazılamaz"));
    struct stat s {};
    if (::stat(QFile::encodeName(yol).constData(), &s) != 0)
        return; // nothing there yet (or the write will say why it cannot be made)
    QString tur;
    if (S_ISDIR(s.st_mode))
        tur = QStringLiteral("bir klasör");
    else if (S_ISFIFO(s.st_mode))
        tur = QStringLiteral("bir FIFO (adlandırılmış boru)");
    else if (S_ISCHR(s.st_mode) || S_ISBLK(s.st_mode))
        tur = QStringLiteral("bir aygıt dosyası");
    else if (S_ISSOCK(s.st_mode))
        tur = QStringLiteral("bir soket");
    else if (!S_ISREG(s.st_mode))
        tur = QStringLiteral("sıradan bir dosya değil");
    if (!tur.isEmpty())
        hataVer(HataNo::DosyaGirisCikis,
                QStringLiteral("\"%1\" %2; çıktı onun yerine yazılamaz").arg(yol, tur));
}

namespace {
// A regular file opened without waiting, as a QFile that waits as files do.
std::unique_ptr<QFile> dosyaOlarak(int fd, const QString& yol) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto dosya = std::make_unique<QFile>(yol);
    if (!dosya->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        hataVer(HataNo::DosyaGirisCikis, yol + QStringLiteral(": ") + hataMetni(*dosya));
    }
    return dosya;
}
} // namespace

std::unique_ptr<QFile> duzDosyaAc(const QString& yol) {
    const int fd = ::open(QFile::encodeName(yol).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int hata = errno;
        hataVer(hata == ENOENT ? HataNo::DosyaBulunamadi : HataNo::DosyaGirisCikis,
                yol + QStringLiteral(": ") + sistemHatasi(hata));
    }
    struct stat s {};
    if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
        ::close(fd);
        hataVer(HataNo::DosyaGirisCikis, yol + QStringLiteral(": sıradan bir dosya değil"));
    }
    return dosyaOlarak(fd, yol);
}

QByteArray duzDosyaOku(const QString& yol, qint64 enCok, int buyukHata) {
    // Looked at before it is opened, so that a device is not even opened (a tape would
    // rewind); checked again on the open descriptor.
    struct stat once {};
    if (::stat(QFile::encodeName(yol).constData(), &once) == 0 && !S_ISREG(once.st_mode))
        hataVer(HataNo::DosyaGirisCikis, yol + QStringLiteral(": sıradan bir dosya değil"));
    const int fd = ::open(QFile::encodeName(yol).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int hata = errno;
        if (hata == ENOENT)
            hataVer(HataNo::DosyaBulunamadi, yol);
        hataVer(HataNo::DosyaGirisCikis, yol + QStringLiteral(": ") + sistemHatasi(hata));
    }
    struct Kapat {
        int fd;
        ~Kapat() { ::close(fd); }
    } kapat{fd};
    struct stat s {};
    if (::fstat(fd, &s) != 0)
        hataVer(HataNo::DosyaGirisCikis, yol + QStringLiteral(": ") + sistemHatasi(errno));
    if (!S_ISREG(s.st_mode))
        hataVer(HataNo::DosyaGirisCikis, yol + QStringLiteral(": sıradan bir dosya değil"));
    if (s.st_size > enCok)
        hataVer(buyukHata,
                QStringLiteral("%1: dosya %2 MB")
                    .arg(yol, QLocale(QLocale::Turkish).toString(s.st_size / 1048576.0, 'f', 1)));
    QByteArray veri;
    veri.resize(qsizetype(s.st_size));
    qsizetype okunan = 0;
    while (okunan < veri.size()) {
        const ssize_t n = ::read(fd, veri.data() + okunan, size_t(veri.size() - okunan));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            hataVer(HataNo::DosyaGirisCikis, yol + QStringLiteral(": ") + sistemHatasi(errno));
        if (n == 0)
            break; // the file became shorter while being read
        okunan += n;
    }
    veri.truncate(okunan);
    return veri;
}

namespace {

volatile std::sig_atomic_t durdurma = 0;

[[noreturn]] void kesildi(const QString& yol) {
    hataVer(HataNo::Kesildi, yol);
}

// How long a wait for a pipe's data lasts at most before the stop request is looked at
// again: a signal that came just before the wait began is seen this soon.
constexpr int BeklemeAdimi = 100; // ms

// A pipe, FIFO or terminal read through its descriptor, which is non-blocking: it waits for
// data in short steps and ends as soon as the program is asked to stop (QFile would wait
// again after a signal, and a signal that came between two reads would go unseen).
class AkisAygiti : public QIODevice {
public:
    AkisAygiti(int fd, QString yol) : fd_(fd), yol_(std::move(yol)) {
        QIODevice::open(QIODevice::ReadOnly);
    }
    ~AkisAygiti() override { ::close(fd_); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* veri, qint64 enCok) override {
        for (;;) {
            if (durdurma)
                kesildi(yol_);
            const ssize_t n = ::read(fd_, veri, size_t(enCok));
            if (n > 0)
                return n;
            // The end: every writer gone, after one had come (a FIFO opened without waiting
            // reads nothing before its first writer; poll() waits for that one).
            if (n == 0 && yazanGeldi_)
                return 0;
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                hataVer(HataNo::DosyaGirisCikis, yol_ + QStringLiteral(": ") + sistemHatasi(errno));
            pollfd p{fd_, POLLIN, 0};
            const int hazir = ::poll(&p, 1, BeklemeAdimi);
            if (hazir > 0 && (p.revents & (POLLIN | POLLHUP)))
                yazanGeldi_ = true;
        }
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    int fd_;
    QString yol_;
    bool yazanGeldi_ = false;
};

} // namespace

void durdurmaIste() noexcept {
    durdurma = 1;
}

bool durdurmaIstendi() noexcept {
    return durdurma != 0;
}

std::unique_ptr<QIODevice> okumakIcinAc(const QString& yol) {
    if (durdurma)
        kesildi(yol);
    // Opened without waiting (a FIFO's open would wait for a writer, out of reach of a stop
    // request); "-" is the standard input, taken as it is (it may be a socket).
    int fd = -1;
    if (yol == QLatin1String("-")) {
        fd = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
        if (fd >= 0)
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    } else {
        fd = ::open(QFile::encodeName(yol).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    }
    if (fd < 0) {
        const int hata = errno;
        if (hata == ENOENT)
            hataVer(HataNo::DosyaBulunamadi, yol + QStringLiteral(": ") + sistemHatasi(hata));
        hataVer(HataNo::DosyaGirisCikis, yol + QStringLiteral(": ") + sistemHatasi(hata));
    }
    struct stat s {};
    if (::fstat(fd, &s) != 0 || S_ISDIR(s.st_mode)) {
        const int hata = S_ISDIR(s.st_mode) ? EISDIR : errno;
        ::close(fd);
        hataVer(HataNo::DosyaGirisCikis, yol + QStringLiteral(": ") + sistemHatasi(hata));
    }
    if (!S_ISREG(s.st_mode))
        return std::make_unique<AkisAygiti>(fd, yol);
    return dosyaOlarak(fd, yol);
}

} // namespace Dosyalar
