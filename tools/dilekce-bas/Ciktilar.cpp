#include "tools/dilekce-bas/Ciktilar.h"

#include "engine/Birlestirme.h"
#include "engine/RunTimeError.h"
#include "engine/Yazdirma.h"

#include <QDir>
#include <QPdfWriter>
#include <QPrinter>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

QString kayitYeri(const VeriKaydi& k) {
    return QStringLiteral("%1. kayıt (%2. satır): ").arg(k.sira).arg(k.satir);
}

class TekPdf : public Cikti {
public:
    TekPdf(const QString& yol, const QString& baslik) : pdf_(yol, baslik) {}
    void ekle(const Rapor& sablon, const Birlestirme& b) override {
        pdf_.baski().ekle(sablon, &b.kaynak());
    }
    void tamamla() override { pdf_.tamamla(); }

private:
    Yazdirma::PdfDosyasi pdf_;
};

class KlasoreAyri : public Cikti {
public:
    KlasoreAyri(const QString& klasor, const QString& desen, const QString& baslik)
        : klasor_(klasor), desen_(desen), baslik_(baslik) {
        if (!QDir().mkpath(klasor_))
            hataVer(HataNo::DosyaGirisCikis,
                    QStringLiteral("\"%1\" klasörü oluşturulamadı").arg(klasor_));
        // The files are written in a hidden folder beside their place and moved there at
        // the end; the folder goes with whatever is in it when the run does not finish.
        hazirlik_ = std::make_unique<QTemporaryDir>(
            QDir(klasor_).filePath(QStringLiteral(".dilekce-bas-XXXXXX")));
        if (!hazirlik_->isValid())
            hataVer(HataNo::DosyaGirisCikis,
                    klasor_ + QStringLiteral(": ") + hazirlik_->errorString());
    }

    void ekle(const Rapor& sablon, const Birlestirme& b) override {
        const QString ad = desendenAd(desen_, b);
        if (ad.isEmpty())
            hataVer(HataNo::DosyaGirisCikis,
                    kayitYeri(b.kayit()) + QStringLiteral("dosya adı boş çıkıyor (desen: \"%1\")")
                                               .arg(desen_));
        if (const auto it = adlar_.constFind(ad.toLower()); it != adlar_.cend())
            hataVer(HataNo::DosyaGirisCikis,
                    kayitYeri(b.kayit()) +
                        QStringLiteral("\"%1\" adı %2. kayıtta da çıkıyor; desene {#} "
                                       "eklenebilir")
                            .arg(ad)
                            .arg(it.value()));
        adlar_.insert(ad.toLower(), b.kayit().sira);
        const QString gecici = hazirlik_->filePath(QString::number(b.kayit().sira));
        QFile dosya(gecici);
        if (!dosya.open(QIODevice::WriteOnly))
            hataVer(HataNo::DosyaGirisCikis,
                    QDir(klasor_).filePath(ad) + QStringLiteral(": ") + dosya.errorString());
        {
            QPdfWriter yazici(&dosya);
            yazici.setResolution(300);
            yazici.setTitle(baslik_);
            yazici.setCreator(QStringLiteral("Dilekçe Hazırlama"));
            Yazdirma::Baski baski(yazici);
            baski.ekle(sablon, &b.kaynak());
            baski.bitir();
        }
        if (!dosya.flush() || dosya.error() != QFileDevice::NoError)
            hataVer(HataNo::DosyaGirisCikis,
                    QDir(klasor_).filePath(ad) + QStringLiteral(": ") + dosya.errorString());
        dosya.close();
        dosyalar_.push_back({gecici, QDir(klasor_).filePath(ad)});
    }

    void tamamla() override {
        for (const Dosya& d : dosyalar_) {
            const QByteArray kaynak = QFile::encodeName(d.gecici);
            const QByteArray hedef = QFile::encodeName(d.hedef);
            // rename() puts the file in place in one step, replacing an older one.
            if (std::rename(kaynak.constData(), hedef.constData()) != 0)
                hataVer(HataNo::DosyaGirisCikis,
                        d.hedef + QStringLiteral(": yerine konamadı"));
        }
        dosyalar_.clear();
        hazirlik_.reset();
    }

private:
    struct Dosya {
        QString gecici;
        QString hedef;
    };
    QString klasor_, desen_, baslik_;
    std::unique_ptr<QTemporaryDir> hazirlik_;
    QHash<QString, qint64> adlar_; // lower-case name -> record
    std::vector<Dosya> dosyalar_;
};

class Yaziciya : public Cikti {
public:
    Yaziciya(const QString& ad, const QString& baslik)
        : yazici_(Yazdirma::yaziciAc(ad, baslik)), baski_(*yazici_) {}
    ~Yaziciya() override {
        // Unfinished: the job is cancelled before anything reaches the printer.
        if (!bitti_)
            yazici_->abort();
    }
    void ekle(const Rapor& sablon, const Birlestirme& b) override {
        baski_.ekle(sablon, &b.kaynak());
    }
    void tamamla() override {
        baski_.bitir();
        bitti_ = true;
    }

private:
    std::unique_ptr<QPrinter> yazici_;
    Yazdirma::Baski baski_;
    bool bitti_ = false;
};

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

std::unique_ptr<Cikti> tekPdf(const QString& yol, const QString& baslik) {
    return std::make_unique<TekPdf>(yol, baslik);
}

std::unique_ptr<Cikti> klasoreAyri(const QString& klasor, const QString& desen,
                                   const QString& baslik) {
    return std::make_unique<KlasoreAyri>(klasor, desen, baslik);
}

std::unique_ptr<Cikti> yaziciya(const QString& yazici, const QString& baslik) {
    return std::make_unique<Yaziciya>(yazici, baslik);
}
