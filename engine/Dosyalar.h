#pragma once

#include <QList>
#include <QString>

class QFileDevice;

// File-system helpers shared by the programs: system errors in Turkish, file identity, and
// the check that keeps an output from destroying an input.
namespace Dosyalar {

// The text of a system error number (errno): Turkish for the common ones (Qt translates
// few of them), the system's own text for the rest.
QString sistemHatasi(int hataNo);
// A file device's error text, in Turkish where it is one of the common system errors.
QString hataMetni(const QFileDevice& dosya);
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

} // namespace Dosyalar
