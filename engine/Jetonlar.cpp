#include "engine/Jetonlar.h"

#include "engine/Parametre.h"
#include "engine/RunTimeError.h"
#include "engine/Saha.h"

namespace Jetonlar {

Saklanan sakla(const QString& metin) {
    Saklanan s;
    s.sablonMetin.reserve(metin.size());
    qsizetype kalan = 0;
    for (const auto& [bas, uzunluk] : jetonAraliklari(metin)) {
        s.sablonMetin += QStringView(metin).mid(kalan, bas - kalan);
        s.sablonMetin += QLatin1Char('@');
        s.referanslar.append({metin.mid(bas + 1, uzunluk - 2), int(s.sablonMetin.size())});
        kalan = bas + uzunluk;
    }
    s.sablonMetin += QStringView(metin).mid(kalan);
    return s;
}

std::unique_ptr<SahaParametreleri> sahaParametreleri(const Saklanan& saklanan) {
    auto sp = std::make_unique<SahaParametreleri>();
    sp->Reserve(int(saklanan.referanslar.size()));
    for (const Referans& r : saklanan.referanslar)
        sp->Add(1, r.adi, r.yeri, r.anahtar());
    return sp;
}

Saklanan sahaninJetonlari(const Saha& saha) {
    Saklanan s{saha.SablonMetin(), {}};
    const SahaParametreleri* refs = saha.SahaParametreleriVarsa();
    if (!refs || refs->Count() == 0) {
        // No references: the "@" text is the whole text, unless only the text was kept.
        if (saha.SablonMetin().isEmpty() && !saha.Icerik().isEmpty())
            return sakla(saha.Icerik());
        return s;
    }
    int onceki = 0;
    for (const SahaParametresi& r : *refs) {
        const int yeri = r.Yeri();
        if (yeri <= onceki || yeri > s.sablonMetin.size() ||
            s.sablonMetin.at(yeri - 1) != QLatin1Char('@'))
            return sakla(saha.Icerik());
        s.referanslar.append({r.Adi(), yeri});
        onceki = yeri;
    }
    return s;
}

void siraDisi(const Referans& r) {
    hataVer(HataNo::GecersizCagri,
            QStringLiteral("\"%1\" parametresinin yeri sırası dışında").arg(r.adi));
}

QString geriAc(const QString& t, const QList<Referans>& referanslar) {
    return yerlestir(t, referanslar,
                     [](const Referans& r) { return QLatin1Char('{') + r.adi + QLatin1Char('}'); });
}

QList<QPair<int, int>> jetonAraliklari(const QString& metin) {
    QList<QPair<int, int>> araliklar;
    qsizetype bas = 0;
    for (;;) {
        const qsizetype p = metin.indexOf(QLatin1Char('{'), bas);
        if (p < 0)
            break;
        const qsizetype q = metin.indexOf(QLatin1Char('}'), p);
        if (q < 0)
            break;
        araliklar.append({int(p), int(q - p + 1)});
        bas = q;
    }
    return araliklar;
}

bool jetonIcinde(const QString& metin, int caret, int enUzun) {
    const int alt = caret > enUzun + 2 ? caret - (enUzun + 2) : 1;
    for (int i = qMin<int>(caret, int(metin.size())); i >= alt && i >= 1; --i) {
        const QChar c = metin.at(i - 1);
        if (c == QLatin1Char('}'))
            return false;
        if (c == QLatin1Char('{'))
            return true;
    }
    return false;
}

QPair<int, int> caretJetonu(const QString& metin, int caret) {
    int a = 0, b = 0;
    for (int i = qMin<int>(caret, int(metin.size())); i >= 1 && !a; --i)
        if (metin.at(i - 1) == QLatin1Char('{'))
            a = i;
    for (int i = qMax(caret, 1); i <= metin.size() && !b; ++i)
        if (metin.at(i - 1) == QLatin1Char('}'))
            b = i;
    if (!a || !b)
        return {0, 0};
    return {a - 1, b - a + 1};
}

} // namespace Jetonlar
