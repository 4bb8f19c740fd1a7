#include "tests/support/KlasorGorunumu.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

QByteArray dosyaOku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QMap<QString, QByteArray> klasorGorunumu(const QString& klasor) {
    QMap<QString, QByteArray> g;
    QDirIterator it(klasor, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString yol = it.next();
        const QFileInfo b = it.fileInfo();
        g.insert(QDir(klasor).relativeFilePath(yol), b.isDir()    ? QByteArray("<klasör>")
                                                     : b.isFile() ? dosyaOku(yol)
                                                                  : QByteArray("<özel>"));
    }
    return g;
}
