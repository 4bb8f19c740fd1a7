#include "tools/dilekce-bas/DosyaAdlari.h"

#include "engine/Birlestirme.h"
#include "engine/RunTimeError.h"

#include <QHash>

namespace DosyaAdlari {

namespace {

QString kayitYeri(const VeriKaydi& k) {
    return QStringLiteral("%1. kayıt (%2. satır): ").arg(k.sira).arg(k.satir);
}

// A value made fit for a file name: no folder separators, no characters other systems
// refuse, no line breaks.
QString adaUygun(const QString& deger) {
    QString s;
    s.reserve(deger.size());
    for (const QChar c : deger) {
        if (c.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(c))
            s += QLatin1Char('_');
        else
            s += c;
    }
    return s;
}

qsizetype baytBoyu(const QString& s) {
    return s.toUtf8().size();
}

// Names that a file system blind to letter case may take for one: Windows shares make
// ı and i both I, so every i-like letter counts as one.
QString adAnahtari(const QString& ad) {
    QString s = ad;
    for (QChar& c : s)
        if (c == u'İ' || c == u'I' || c == u'ı')
            c = u'i';
    return s.toCaseFolded();
}

} // namespace

QString desendenAd(const QString& desen, const Birlestirme& b) {
    QString ad;
    qsizetype i = 0;
    while (i < desen.size()) {
        const qsizetype p = desen.indexOf(QLatin1Char('{'), i);
        const qsizetype q = p < 0 ? -1 : desen.indexOf(QLatin1Char('}'), p);
        if (q < 0) {
            ad += adaUygun(desen.mid(i));
            break;
        }
        ad += adaUygun(desen.mid(i, p - i));
        const QString isim = desen.mid(p + 1, q - p - 1);
        ad += adaUygun(isim == QLatin1String("#") ? QString::number(b.kayit().sira)
                                                  : b.parametreDegeri(isim));
        i = q + 1;
    }
    // Blanks and dots at the ends would make hidden or odd names.
    while (!ad.isEmpty() && (ad.front().isSpace() || ad.front() == QLatin1Char('.')))
        ad.remove(0, 1);
    ad = ad.trimmed();
    if (ad.isEmpty())
        return ad;
    if (!ad.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        ad += QStringLiteral(".pdf");
    return ad;
}

QStringList desenAnahtarlari(const QString& desen) {
    QStringList anahtarlar;
    qsizetype i = 0;
    for (;;) {
        const qsizetype p = desen.indexOf(QLatin1Char('{'), i);
        const qsizetype q = p < 0 ? -1 : desen.indexOf(QLatin1Char('}'), p);
        if (q < 0)
            break;
        const QString isim = desen.mid(p + 1, q - p - 1);
        if (isim != QLatin1String("#") && !anahtarlar.contains(isim))
            anahtarlar << isim;
        i = q + 1;
    }
    return anahtarlar;
}

void deseniDenetle(const QString& desen, const Rapor& sablon,
                   const std::vector<VeriKaydi>& kayitlar) {
    const QStringList anahtarlar = desenAnahtarlari(desen);
    if (anahtarlar.isEmpty())
        return;
    QStringList sutunlar;
    for (const VeriKaydi& k : kayitlar)
        for (const QString& s : k.sutunlar)
            if (!sutunlar.contains(s))
                sutunlar << s;
    Birlestirme b(sablon);
    for (const QString& anahtar : anahtarlar) {
        bool var = false;
        for (size_t i = 0; i < kayitlar.size() && !var; ++i) {
            b.setKayit(kayitlar[i]);
            var = b.adVarMi(anahtar);
        }
        if (kayitlar.empty()) {
            b.setKayit(VeriKaydi());
            var = b.adVarMi(anahtar);
        }
        if (var)
            continue;
        QString neden = QStringLiteral("\"%1\" ne bir sütun ne de şablonun bir parametresi ya da "
                                       "kimliği")
                            .arg(anahtar);
        const QString yakin = Birlestirme::enYakin(anahtar, sutunlar);
        if (!yakin.isEmpty())
            neden += QStringLiteral("; en yakın sütun: \"%1\"").arg(yakin);
        else if (!sutunlar.isEmpty())
            neden +=
                QStringLiteral("; sütunlar: ") + sutunlar.mid(0, 12).join(QStringLiteral(", "));
        throw RunTimeError(HataNo::GecersizCagri, neden);
    }
}

QString sigdir(const QString& ad, qint64 sira, int enCokBayt) {
    if (baytBoyu(ad) <= enCokBayt)
        return ad;
    const QString ek = QStringLiteral("~%1%2").arg(sira).arg(ad.right(4));
    QString kok = ad.chopped(4);
    const qsizetype sinir = enCokBayt - baytBoyu(ek);
    while (!kok.isEmpty() && baytBoyu(kok) > sinir)
        kok.chop(kok.size() >= 2 && kok.back().isLowSurrogate() ? 2 : 1);
    return kok.trimmed() + ek;
}

QList<Dosya> adlariYap(const Rapor& sablon, const std::vector<VeriKaydi>& kayitlar,
                       const QString& desen, int enCokBayt, QStringList* uyarilar) {
    QList<Dosya> dosyalar;
    dosyalar.reserve(qsizetype(kayitlar.size()));
    QHash<QString, qint64> adlar; // adAnahtari -> record
    Birlestirme b(sablon);
    for (size_t i = 0; i < kayitlar.size(); ++i) {
        const VeriKaydi& k = kayitlar[i];
        b.setKayit(k);
        const QString tam = desendenAd(desen, b);
        if (tam.isEmpty())
            hataVer(HataNo::DosyaGirisCikis,
                    kayitYeri(k) +
                        QStringLiteral("dosya adı boş çıkıyor (desen: \"%1\")").arg(desen));
        const QString ad = sigdir(tam, k.sira, enCokBayt);
        if (ad != tam)
            uyarilar->append(kayitYeri(k) +
                             QStringLiteral("\"%1\" adı dosya sisteminin sınırından uzun, "
                                            "\"%2\" olarak kısaltıldı.")
                                 .arg(tam, ad));
        if (const auto it = adlar.constFind(adAnahtari(ad)); it != adlar.cend())
            hataVer(HataNo::DosyaGirisCikis,
                    kayitYeri(k) + QStringLiteral("\"%1\" adı %2. kayıtta da çıkıyor; desene {#} "
                                                  "eklenebilir")
                                       .arg(ad)
                                       .arg(it.value()));
        adlar.insert(adAnahtari(ad), k.sira);
        dosyalar.append({qsizetype(i), ad});
    }
    return dosyalar;
}

} // namespace DosyaAdlari
