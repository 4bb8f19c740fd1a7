#include "engine/Cp1254.h"

#include <QHash>

namespace {
// 0x80..0x9F; the rest above 0x9F is Latin-1 except six Turkish letters.
constexpr char16_t kUst[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,
                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178};

char16_t karakter(unsigned char b) {
    if (b < 0x80)
        return b;
    if (b < 0xA0)
        return kUst[b - 0x80];
    switch (b) {
    case 0xD0:
        return 0x011E; // Ğ
    case 0xDD:
        return 0x0130; // İ
    case 0xDE:
        return 0x015E; // Ş
    case 0xF0:
        return 0x011F; // ğ
    case 0xFD:
        return 0x0131; // ı
    case 0xFE:
        return 0x015F; // ş
    default:
        return b;
    }
}

const QHash<char16_t, unsigned char>& geriTablo() {
    static const QHash<char16_t, unsigned char> tablo = [] {
        QHash<char16_t, unsigned char> t;
        for (int b = 0x80; b <= 0xFF; ++b)
            t.insert(karakter(static_cast<unsigned char>(b)), static_cast<unsigned char>(b));
        return t;
    }();
    return tablo;
}
} // namespace

namespace Cp1254 {

QString decode(const QByteArray& bytes) {
    QString s(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        s[i] = QChar(karakter(static_cast<unsigned char>(bytes.at(i))));
    return s;
}

QByteArray encode(const QString& text, bool* ok) {
    QByteArray out(text.size(), Qt::Uninitialized);
    bool hepsi = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80) {
            out[i] = static_cast<char>(c);
            continue;
        }
        auto it = geriTablo().constFind(c);
        if (it == geriTablo().constEnd()) {
            out[i] = '?';
            hepsi = false;
        } else {
            out[i] = static_cast<char>(*it);
        }
    }
    if (ok)
        *ok = hepsi;
    return out;
}

} // namespace Cp1254
