#include "engine/Dosyalar.h"

#include "engine/RunTimeError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <sys/stat.h>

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
    return qt_error_string(hataNo);
}

QString turkcele(const QString& qtMetni) {
    // Qt's texts for system errors are qt_error_string()'s: the same text means the same
    // error number.
    for (const Ceviri& c : Ceviriler)
        if (qtMetni == qt_error_string(c.no))
            return QString::fromUtf8(c.metin);
    return qtMetni;
}

QString hataMetni(const QFileDevice& dosya) {
    // QSaveFile refuses a file it may not replace with a text of its own.
    if (qobject_cast<const QSaveFile*>(&dosya) && dosya.error() == QFileDevice::OpenError) {
        const QFileInfo bilgi(dosya.fileName());
        if (bilgi.exists() && !bilgi.isWritable())
            return sistemHatasi(EACCES);
    }
    return turkcele(dosya.errorString());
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

} // namespace Dosyalar
