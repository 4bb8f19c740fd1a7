#pragma once

#include <QByteArray>
#include <QStringEncoder>
#include <QStringView>
#include <QtEndian>

// Fields as a 4-byte big-endian length followed by their bytes: the register's canonical
// form and PostgreSQL's binary COPY both write them so.
namespace Baytlar {

inline void uzunluklu(QByteArray& b, QByteArrayView v) {
    char uzunluk[4];
    qToBigEndian(quint32(v.size()), uzunluk);
    b.append(uzunluk, 4);
    b.append(v.data(), v.size());
}

// A text in UTF-8, encoded straight into `b` (no copy of its own). A lone surrogate is
// written as QString::toUtf8 writes it ("?"), so the bytes are those of toUtf8 for every
// text.
inline void uzunlukluUtf8(QByteArray& b, QStringView s) {
    const qsizetype bas = b.size();
    b.resize(bas + 4 + 3 * s.size());
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    char* const veri = b.data() + bas + 4;
    const qsizetype n = utf8.appendToBuffer(veri, s) - veri;
    if (utf8.hasError() || (!s.isEmpty() && s.back().isHighSurrogate())) {
        b.resize(bas);
        uzunluklu(b, s.toUtf8());
        return;
    }
    qToBigEndian(quint32(n), b.data() + bas);
    b.resize(bas + 4 + n);
}

} // namespace Baytlar
