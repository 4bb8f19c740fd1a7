#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Everything in a folder, hidden entries included, by path relative to it: files with their
// bytes, folders as "<klasör>", anything else (a FIFO, a device) as "<özel>", never opened.
// Two views compare equal when the folder is byte for byte the same.
QMap<QString, QByteArray> klasorGorunumu(const QString& klasor);

// A file's bytes; empty when it cannot be read.
QByteArray dosyaOku(const QString& yol);
