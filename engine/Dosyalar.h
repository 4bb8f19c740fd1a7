#pragma once

#include <QList>
#include <QString>
#include <memory>

class QFile;
class QFileDevice;
class QIODevice;

// File-system helpers shared by the programs: system errors in Turkish, file identity, and
// the check that keeps an output from destroying an input.
namespace Dosyalar {

// The text of a system error number (errno): Turkish for the common ones (Qt translates
// few of them), the system's own text for the rest.
QString sistemHatasi(int hataNo);
// A file device's error text in Turkish: the system's reason, also where Qt's classes give
// a text of their own, never an English or the locale's text.
QString hataMetni(const QFileDevice& dosya);
// Makes a folder with those above it, raising the file error with the system's reason for
// the part that could not be made.
void klasorOlustur(const QString& yol);
// The same for a text Qt made from a system error number.
QString turkcele(const QString& qtMetni);

// Whether two paths name the same file: same device and inode, links followed. False when
// either cannot be found.
bool ayniDosya(const QString& a, const QString& b);

// An input of a run, with what it is called in messages ("veri dosyası", "şablon").
struct Girdi {
    QString yol;
    QString ad;
};

// Refuses a path as an output that would replace something it must not: an input
// (however named: links, other paths to the same file) or an existing thing that is not a
// regular file (a folder, a device, a FIFO). Raises the file error saying why.
void ciktiOlabilir(const QString& yol, const QList<Girdi>& girdiler);

// Reads a whole regular file, following links as opening a file does, but never a FIFO, a
// device or a socket (opened without waiting, then checked on the open descriptor, so that
// nothing named in a template can block the program or read a device). Raises the
// file-not-found error, the file error for what is not a regular file or cannot be read,
// and `buyukHata` when the file is larger than `enCok` bytes.
QByteArray duzDosyaOku(const QString& yol, qint64 enCok, int buyukHata);

// Opens a regular file for reading without ever waiting in open() (a FIFO put in its
// place meanwhile is refused, not waited for). Raises the file errors, "sıradan bir dosya
// değil" for anything but a regular file.
std::unique_ptr<QFile> duzDosyaAc(const QString& yol);

// A request to stop, made from a signal handler (which must install itself without
// SA_RESTART, so that a waiting system call returns): waits of the functions below then end
// with the error HataNo::Kesildi instead of going on.
void durdurmaIste() noexcept;
bool durdurmaIstendi() noexcept;

// Opens a file for reading, however long opening takes (a FIFO waits for its writer),
// unless the program is asked to stop meanwhile. A regular file comes back as a QFile;
// anything else (a FIFO, a pipe, a terminal) as a sequential device whose reads wait the
// same way, and which raises a read error rather than taking it for the end. Raises the
// file errors and HataNo::Kesildi.
std::unique_ptr<QIODevice> okumakIcinAc(const QString& yol);

} // namespace Dosyalar
