#include "tools/dilekce-bas/Calistir.h"

#include "app/AyarKaydi.h"
#include "app/Baglanti.h"
#include "app/DefterKaydi.h"
#include "app/KisiselAyar.h"
#include "engine/Birlestirme.h"
#include "engine/DilekceDefteri.h"
#include "engine/Dizilim.h"
#include "engine/Dosyalar.h"
#include "engine/Rapor.h"
#include "engine/RunTimeError.h"
#include "engine/SablonBicimi.h"
#include "engine/SablonDeposu.h"
#include "tools/dilekce-bas/Ciktilar.h"
#include "tools/dilekce-bas/DenetimRaporu.h"
#include "tools/dilekce-bas/DosyaAdlari.h"
#include "tools/dilekce-bas/Hazirlik.h"
#include "tools/dilekce-bas/Ilerleme.h"
#include "tools/dilekce-bas/KlasorBaskisi.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t kesinti = 0;

struct Kesinti {};

void kesintiyiDenetle() {
    if (kesinti)
        throw Kesinti{};
}

// A wait (opening or reading a FIFO or pipe) that a stop request ended.
bool kesintiMi(const std::exception& e) {
    return hataNumarasi(e) == HataNo::Kesildi;
}

void bildir(const QString& metin) {
    std::fprintf(stderr, "dilekce-bas: %s\n", qPrintable(metin));
}

// Runs a step; its error names what it is about: the option and its value.
template <class F> auto hakkinda(const QString& konu, F&& adim) -> decltype(adim()) {
    try {
        return adim();
    } catch (const RunTimeError& e) {
        throw RunTimeError(e.number(), konu + QStringLiteral(": ") + e.description());
    }
}

QString konu(const char* secenek, const QString& deger) {
    return QStringLiteral("--%1 %2").arg(QLatin1String(secenek), deger);
}

QString sablonKonusu(const Secenekler& s) {
    return s.sablonDosyasi.isEmpty() ? konu("kod", QString::number(s.sablonKodu))
                                     : konu("sablon", s.sablonDosyasi);
}

QString veriKonusu(const Secenekler& s) {
    return konu("veri", s.veriDosyasi);
}

QString ciktiKonusu(const Secenekler& s) {
    switch (s.cikti) {
    case Secenekler::Cikti::Pdf:
        return konu("pdf", s.pdf);
    case Secenekler::Cikti::Klasor:
        return konu("klasor", s.klasor);
    case Secenekler::Cikti::Yazici:
        return s.yazici.isEmpty() ? QStringLiteral("--yazdir (varsayılan yazıcı)")
                                  : konu("yazici", s.yazici);
    case Secenekler::Cikti::Denetim:
        break;
    }
    return QStringLiteral("--denetle");
}

// The database of the configuration record: where templates are kept by code, and the
// register of issued petitions.
class Veritabani {
public:
    explicit Veritabani(const Secenekler& s) : s_(s) {}
    // Connects on first use. The record: the one given, else the designer's (a user's own
    // record and database are made as the designer makes them on its first start).
    QSqlDatabase db() {
        if (baglanti_.acik())
            return baglanti_.db();
        ayar_ = !s_.ayarDosyasi.isEmpty() ? s_.ayarDosyasi
                : kisiselAyarKullanilir() ? kisiselAyariKur(kisiselAyarKlasoru())
                                          : ayarDosyasiYolu();
        hakkinda(ayarKonusu(), [&] {
            const YapilandirmaKaydi kayit = ayarKaydiniOku(ayar_);
            if (!veritabaninaBaglan(baglanti_, kayit))
                hataVer(HataNo::AyarKaydi, QStringLiteral("kayıtta bir şablon veritabanı yok"));
        });
        return baglanti_.db();
    }
    // The files of the database once connected, which no output may replace.
    QList<Dosyalar::Girdi> girdiler() const {
        QList<Dosyalar::Girdi> g;
        if (!baglanti_.acik())
            return g;
        g << Dosyalar::Girdi{ayar_, QStringLiteral("bağlantı ayar dosyası")};
        if (baglanti_.db().driverName() == QLatin1String("QSQLITE"))
            g << Dosyalar::Girdi{baglanti_.db().databaseName(),
                                 QStringLiteral("şablon veritabanı")};
        return g;
    }
    // The record as the user knows it: the option given, or the designer's file.
    QString ayarKonusu() const {
        return s_.ayarDosyasi.isEmpty() ? QStringLiteral("bağlantı ayar dosyası ") + ayar_
                                        : konu("ayar", ayar_);
    }

private:
    const Secenekler& s_;
    QString ayar_;
    VeritabaniBaglantisi baglanti_{QStringLiteral("dilekce-bas")};
};

// The template, the database and the register, and the files the run reads, which no
// output may replace.
struct Sablon {
    std::unique_ptr<Rapor> rapor;
    QList<Dosyalar::Girdi> girdiler;
    std::unique_ptr<Veritabani> veritabani;
    // The register's own database, where the administrator names one (before the register
    // that uses it: it goes last).
    std::unique_ptr<VeritabaniBaglantisi> defterBaglantisi =
        std::make_unique<VeritabaniBaglantisi>(QStringLiteral("dilekce-bas-defter"));
    std::unique_ptr<DefterKaydi> defter; // none with --defter-yok
};

void sablonuOku(const Secenekler& s, Sablon& sablon) {
    hakkinda(sablonKonusu(s), [&] {
        if (!s.sablonDosyasi.isEmpty()) {
            sablon.rapor = SablonBicimi::dosyadanOku(s.sablonDosyasi);
            sablon.girdiler << Dosyalar::Girdi{s.sablonDosyasi, QStringLiteral("şablon dosyası")};
            return;
        }
        sablon.rapor = SablonDeposu::yukle(sablon.veritabani->db(), s.sablonKodu);
    });
}

// The register is opened before anything is rendered: a run that could not be registered
// stops here. Where the administrator made it mandatory it cannot be left out.
void defteriAc(const Secenekler& s, Sablon& sablon) {
    if (s.defterYok) {
        const BaglantiAyarlari ayar = BaglantiAyarlari::oku();
        if (ayar.defterZorunlu)
            hataVer(HataNo::Defter,
                    QStringLiteral("--defter-yok kullanılamaz: bu makinede her dilekçenin deftere "
                                   "yazılması zorunlu (%1)")
                        .arg(ayar.dosya));
        return;
    }
    const auto ac = [&] {
        const QSqlDatabase db = defterVeritabani([&] { return sablon.veritabani->db(); },
                                                 *sablon.defterBaglantisi);
        sablon.defter = std::make_unique<DefterKaydi>(db, *sablon.rapor,
                                                      s.sablonDosyasi.isEmpty() ? s.sablonKodu : 0);
    };
    // The administrator's register names its own record in its errors.
    if (BaglantiAyarlari::oku().defterZorunlu)
        ac();
    else
        hakkinda(sablon.veritabani->ayarKonusu(), ac);
}

Sablon sablonuYukle(const Secenekler& s, bool defterle) {
    Sablon sablon;
    sablon.veritabani = std::make_unique<Veritabani>(s);
    sablonuOku(s, sablon);
    // A picture that is nowhere prints as a crossed box: the user is told which.
    for (const QString& eksik : sablon.rapor->EksikResimler())
        bildir(sablonKonusu(s) + QStringLiteral(": resim bulunamadı: ") + eksik);
    if (defterle)
        defteriAc(s, sablon);
    sablon.girdiler += sablon.veritabani->girdiler();
    return sablon;
}

std::unique_ptr<VeriOkuyucu> veriyiAc(const Secenekler& s) {
    return hakkinda(veriKonusu(s),
                    [&] { return VeriOkuyucu::ac(s.veriDosyasi, s.bicim, s.kodlama); });
}

// The files a run reads, which no output may replace.
QList<Dosyalar::Girdi> girdiler(const Secenekler& s, const Sablon& sablon) {
    return QList<Dosyalar::Girdi>{{s.veriDosyasi, QStringLiteral("veri dosyası")}} +
           sablon.girdiler;
}

// A record whose petition would lack a value or have a text cut off: refused, for such a
// petition is a wrong one. (An empty value given on purpose is only a warning.)
void eksiksizMi(const Secenekler& s, const VeriKaydi& k, const QList<Bulgu>& bulgular) {
    for (const Bulgu& b : bulgular)
        if (b.hata())
            hakkinda(veriKonusu(s), [&] {
                hataVer(HataNo::DegerEksik,
                        QStringLiteral("%1. kayıt (%2. satır): ").arg(k.sira).arg(k.satir) +
                            b.aciklama() +
                            (b.tur == Bulgu::DegerYok
                                 ? QStringLiteral(" Verinin bu parametre için bir sütunu olmalı "
                                                  "(boş kalacaksa boş bir sütun); ayrıntı için "
                                                  "--denetle.")
                                 : QStringLiteral(" Ayrıntı için --denetle.")));
            });
}

// The pages a record's petition takes, continuation pages included.
int sayfaSayisi(const Rapor& sablon, const Birlestirme& b) {
    return int(Dizilim::diz(sablon, &b.kaynak()).sayfalar.size());
}

// The next record, its columns matched to the template's parameters.
bool sonrakiKayit(const Secenekler& s, VeriOkuyucu& okuyucu, Birlestirme& b, VeriKaydi* k) {
    return hakkinda(veriKonusu(s), [&] {
        if (!okuyucu.sonraki(k))
            return false;
        b.setKayit(*k);
        return true;
    });
}

// Columns that fill no parameter are told once each, on standard error; those a file-name
// pattern uses are not idle.
class SutunUyarilari {
public:
    SutunUyarilari(const Secenekler& s) : konu_(veriKonusu(s)) {
        if (s.cikti == Secenekler::Cikti::Klasor)
            anahtarlar_ = DosyaAdlari::desenAnahtarlari(s.adDeseni);
    }
    // The record's findings without its idle columns; those not told yet are told.
    QList<Bulgu> ayikla(const VeriKaydi& k, const QList<Bulgu>& bulgular) {
        QList<Bulgu> kalan;
        for (const Bulgu& b : bulgular) {
            if (b.tur != Bulgu::BilinmeyenSutun) {
                kalan << b;
                continue;
            }
            if (gorulen_.contains(b.sutun) || kullanilan(b.sutun))
                continue;
            gorulen_.insert(b.sutun);
            bildir(QStringLiteral("uyarı: %1: %2. kayıt (%3. satır): ")
                       .arg(konu_)
                       .arg(k.sira)
                       .arg(k.satir) +
                   b.aciklama());
        }
        return kalan;
    }

private:
    bool kullanilan(const QString& sutun) const {
        for (const QString& a : anahtarlar_)
            if (Birlestirme::ayniAd(a, sutun))
                return true;
        return false;
    }
    QString konu_;
    QStringList anahtarlar_;
    QSet<QString> gorulen_;
};

void bulguluKayitlariBildir(qint64 bulgulu) {
    if (bulgulu > 0)
        bildir(QStringLiteral("uyarı: %1 kayıtta eksik, boş ya da sığmayan değer var; ayrıntı "
                              "için --denetle.")
                   .arg(bulgulu));
}

// ---------------------------------------------------------------- the check

int denetle(const Secenekler& s, QTextStream& c) {
    DenetimRaporu rapor(c, s.json);
    Ilerleme ilerleme;
    QString veriHatasi;
    const auto kesildi = [&] {
        ilerleme.bitir();
        bildir(QStringLiteral("kesildi."));
        rapor.bitir(QString(), QStringLiteral("kesildi"));
        return Cikis::Kesildi;
    };
    try {
        const Sablon sablon = sablonuYukle(s, false);
        Birlestirme b(*sablon.rapor);
        // Idle columns are findings here, each once: they go into the report, not to
        // standard error.
        QSet<QString> gorulen;
        try {
            const std::unique_ptr<VeriOkuyucu> okuyucu = veriyiAc(s);
            VeriKaydi k;
            while (sonrakiKayit(s, *okuyucu, b, &k)) {
                kesintiyiDenetle();
                QList<Bulgu> bulgular;
                for (const Bulgu& g : b.denetle()) {
                    if (g.tur == Bulgu::BilinmeyenSutun) {
                        if (gorulen.contains(g.sutun))
                            continue;
                        gorulen.insert(g.sutun);
                    }
                    bulgular << g;
                }
                rapor.kayit(k, bulgular);
                ilerleme.kayit(okuyucu->ilerleme());
            }
        } catch (const RunTimeError& e) {
            if (!veriHatasiMi(e.number()))
                throw;
            veriHatasi = e.description();
        }
    } catch (const Kesinti&) {
        return kesildi();
    } catch (const std::exception& e) {
        if (kesintiMi(e))
            return kesildi();
        ilerleme.bitir();
        if (!s.json)
            bildir(hataMetni(e));
        rapor.bitir(QString(), hataMetni(e));
        return Cikis::Hata;
    }
    ilerleme.bitir();
    return rapor.bitir(veriHatasi);
}

// ---------------------------------------------------------------- issuing

// Issues the run's output with `yerlestir`: registered first (the rows made by `kaydet`),
// cancelled in the register should issuing fail.
void ver(const Sablon& sablon, const std::function<void()>& yerlestir,
         const std::function<void()>& kaydet) {
    if (!sablon.defter) {
        yerlestir();
        return;
    }
    kaydet();
    sablon.defter->yazVeVer(yerlestir);
}

// ---------------------------------------------------------------- one PDF, a printer

void akisla(const Secenekler& s, const Sablon& sablonu, VeriOkuyucu& okuyucu) {
    const Rapor& sablon = *sablonu.rapor;
    const QString hedef = ciktiKonusu(s);
    if (s.cikti == Secenekler::Cikti::Pdf)
        hakkinda(hedef, [&] { Dosyalar::ciktiOlabilir(s.pdf, girdiler(s, sablonu)); });
    const std::unique_ptr<Cikti> cikti = hakkinda(hedef, [&] {
        return s.cikti == Secenekler::Cikti::Pdf ? tekPdf(s.pdf, sablon.RaporAdi())
                                                 : yaziciya(s.yazici, sablon.RaporAdi());
    });
    const QString ciktiAdi = cikti->ad();
    Birlestirme b(sablon);
    Ilerleme ilerleme;
    SutunUyarilari sutunlar(s);
    qint64 sayi = 0, bulgulu = 0;
    VeriKaydi k;
    while (sonrakiKayit(s, okuyucu, b, &k)) {
        kesintiyiDenetle();
        // The check lays the filled texts out; the painting then takes those layouts.
        const QList<Bulgu> bulgular = sutunlar.ayikla(k, b.denetle());
        eksiksizMi(s, k, bulgular);
        if (!bulgular.isEmpty())
            ++bulgulu;
        hakkinda(hedef, [&] { cikti->ekle(sablon, b); });
        if (sablonu.defter)
            sablonu.defter->ekle(b, sayfaSayisi(sablon, b), ciktiAdi);
        ++sayi;
        ilerleme.kayit(okuyucu.ilerleme());
    }
    kesintiyiDenetle();
    ilerleme.bitir();
    if (sayi == 0)
        hataVer(HataNo::VeriDosyasi, veriKonusu(s) + QStringLiteral(": veri dosyasında kayıt yok"));
    const QString ozet = hakkinda(hedef, [&] { return cikti->bitir(); });
    ver(
        sablonu, [&] { hakkinda(hedef, [&] { cikti->yerlestir(); }); },
        [&] { sablonu.defter->setPdf(ciktiAdi, ozet); });
    bildir(QStringLiteral("%1 dilekçe: %2").arg(sayi).arg(hedef.mid(hedef.indexOf(' ') + 1)));
    bulguluKayitlariBildir(bulgulu);
}

// ---------------------------------------------------------------- one file per record

// The longest name, in bytes, the file system of the folder (or of the nearest folder
// above it that exists) allows.
int enUzunAd(const QString& klasor) {
    QString yol = QFileInfo(klasor).absoluteFilePath();
    while (!QFileInfo(yol).isDir() && yol != QDir::rootPath())
        yol = QFileInfo(yol).absolutePath();
    const long sinir = ::pathconf(QFile::encodeName(yol).constData(), _PC_NAME_MAX);
    return sinir > 0 ? int(qMin(sinir, 4096L)) : 255;
}

// The folder is made for the run where it is missing; a failed run takes away the folders
// it made.
class HedefKlasor {
public:
    explicit HedefKlasor(const QString& klasor) : klasor_(QFileInfo(klasor).absoluteFilePath()) {
        for (QString y = klasor_; !QFileInfo::exists(y); y = QFileInfo(y).absolutePath())
            yapilanlar_.prepend(y);
        Dosyalar::klasorOlustur(klasor_);
    }
    ~HedefKlasor() {
        if (basarili_)
            return;
        for (auto it = yapilanlar_.crbegin(); it != yapilanlar_.crend(); ++it)
            QDir().rmdir(*it); // only while empty
    }
    void basarili() { basarili_ = true; }

private:
    QString klasor_;
    QStringList yapilanlar_;
    bool basarili_ = false;
};

void klasoreBas(const Secenekler& s, const Sablon& sablonu, VeriOkuyucu& okuyucu) {
    const Rapor& sablon = *sablonu.rapor;
    const QString hedef = ciktiKonusu(s);
    // Every record is read and checked before anything is rendered; whether its texts fit
    // is checked where they are laid out for painting (a text cut off stops the run).
    std::vector<VeriKaydi> kayitlar;
    std::vector<unsigned char> bosDegerli;
    Birlestirme b(sablon);
    SutunUyarilari sutunlar(s);
    VeriKaydi k;
    while (sonrakiKayit(s, okuyucu, b, &k)) {
        kesintiyiDenetle();
        const QList<Bulgu> bulgular =
            sutunlar.ayikla(k, b.denetle(Birlestirme::Sutunlar | Birlestirme::Degerler));
        eksiksizMi(s, k, bulgular);
        kayitlar.push_back(k);
        bosDegerli.push_back(!bulgular.isEmpty());
    }
    if (kayitlar.empty())
        hataVer(HataNo::VeriDosyasi, veriKonusu(s) + QStringLiteral(": veri dosyasında kayıt yok"));
    hakkinda(QStringLiteral("--ad \"%1\"").arg(s.adDeseni),
             [&] { DosyaAdlari::deseniDenetle(s.adDeseni, sablon, kayitlar); });
    if (QFileInfo::exists(s.klasor) && !QFileInfo(s.klasor).isDir())
        hataVer(HataNo::DosyaGirisCikis, hedef + QStringLiteral(": bir klasör değil"));
    QStringList uyarilar;
    const QList<DosyaAdlari::Dosya> dosyalar = hakkinda(hedef, [&] {
        return DosyaAdlari::adlariYap(sablon, kayitlar, s.adDeseni, enUzunAd(s.klasor), &uyarilar);
    });
    for (const QString& u : uyarilar)
        bildir(QStringLiteral("uyarı: %1: %2").arg(hedef, u));
    QStringList adlar;
    for (const DosyaAdlari::Dosya& d : dosyalar) {
        const VeriKaydi& kayit = kayitlar[size_t(d.kayit)];
        hakkinda(hedef, [&] {
            hakkinda(QStringLiteral("%1. kayıt (%2. satır)").arg(kayit.sira).arg(kayit.satir), [&] {
                Dosyalar::ciktiOlabilir(QDir(s.klasor).filePath(d.ad), girdiler(s, sablonu));
            });
        });
        adlar << d.ad;
    }

    const auto klasor = hakkinda(hedef, [&] { return std::make_unique<HedefKlasor>(s.klasor); });
    const std::unique_ptr<Hazirlik> hazirlik =
        hakkinda(hedef, [&] { return std::make_unique<Hazirlik>(s.klasor); });
    KlasorBaskisi::Is is;
    is.sablon = &sablon;
    is.kayitlar = &kayitlar;
    is.kayit = [&](qsizetype n) { return dosyalar[n].kayit; };
    is.yol = [&](qsizetype n) { return hazirlik->dosyaYolu(n); };
    is.tarif = [&](qsizetype n) {
        const VeriKaydi& kayit = kayitlar[size_t(dosyalar[n].kayit)];
        return QStringLiteral("%1. kayıt (%2. satır), \"%3\"")
            .arg(kayit.sira)
            .arg(kayit.satir)
            .arg(dosyalar[n].ad);
    };
    is.dosyaSayisi = dosyalar.size();
    is.baslik = sablon.RaporAdi();
    is.isParcacigi = s.is;
    Ilerleme ilerleme;
    const KlasorBaskisi::Sonuc sonuc = hakkinda(hedef, [&] {
        return KlasorBaskisi::bas(is, [&](qsizetype n) {
            ilerleme.kayitlar(n, double(n) / double(dosyalar.size()));
            return !kesinti;
        });
    });
    ilerleme.bitir();
    if (!sonuc.tamamlandi)
        throw Kesinti{};
    ver(
        sablonu,
        [&] {
            hakkinda(hedef, [&] {
                // Confirmed in the register before the journal goes: a run that dies
                // before that is rolled back, its rows cancelled, by the next one here.
                DefterKaydi* defter = sablonu.defter.get();
                if (!defter)
                    hazirlik->yerlestir(adlar);
                else
                    hazirlik->yerlestir(adlar, defter->gunlukNotlari(),
                                        [defter] { defter->onayla(); });
            });
        },
        [&] {
            Birlestirme kayitli(sablon);
            for (qsizetype n = 0; n < dosyalar.size(); ++n) {
                kayitli.setKayit(kayitlar[size_t(dosyalar[n].kayit)]);
                sablonu.defter->ekle(kayitli, sayfaSayisi(sablon, kayitli),
                                     QDir(s.klasor).absoluteFilePath(adlar[n]),
                                     sonuc.ozetler[size_t(n)]);
            }
        });
    klasor->basarili();
    bildir(QStringLiteral("%1 dilekçe: %2").arg(adlar.size()).arg(s.klasor));
    qint64 bulgulu = 0;
    for (qsizetype n = 0; n < dosyalar.size(); ++n)
        bulgulu += bosDegerli[size_t(dosyalar[n].kayit)];
    bulguluKayitlariBildir(bulgulu);
}

} // namespace

void kesintiIste() {
    kesinti = 1;
    Dosyalar::durdurmaIste();
}

int calistir(const Secenekler& s, QTextStream& cikti) {
    if (s.cikti == Secenekler::Cikti::Denetim)
        return denetle(s, cikti);
    const auto kesildi = [] {
        bildir(QStringLiteral("kesildi; hiçbir dosya yazılmadı, yazıcıya bir şey gönderilmedi."));
        return Cikis::Kesildi;
    };
    try {
        // What a run that died in the folder left behind is put back before anything else;
        // its petitions are cancelled in the register once that is open.
        const auto artiklar = [&s](const Hazirlik::GeriAlindi& geriAlindi) {
            if (s.cikti != Secenekler::Cikti::Klasor)
                return;
            QStringList bildirimler;
            const auto bildirilir = qScopeGuard([&] {
                for (const QString& b : std::as_const(bildirimler))
                    bildir(ciktiKonusu(s) + QStringLiteral(": ") + b);
            });
            hakkinda(ciktiKonusu(s),
                     [&] { Hazirlik::artiklariTemizle(s.klasor, &bildirimler, geriAlindi); });
        };
        artiklar({});
        const Sablon sablon = sablonuYukle(s, true);
        // However the run ends, once it wrote to the register its head is told, for noting.
        const auto basiBildir = qScopeGuard([&sablon] {
            if (!sablon.defter)
                return;
            // Runs of this machine found dead and settled.
            for (const QString& n : sablon.defter->notlar())
                bildir(n);
            if (!sablon.defter->yazdi())
                return;
            try {
                bildir(QStringLiteral("Dilekçe Defteri başı: ") +
                       DilekceDefteri::basMetni(DilekceDefteri::bas(sablon.defter->veritabani())));
            } catch (const std::exception&) {
                // The run's own outcome is what matters here.
            }
        });
        artiklar([&](const QStringList& n) {
            return gunluktekileriIptalEt(
                sablon.defter ? sablon.defter->veritabani() : QSqlDatabase(), n);
        });
        const std::unique_ptr<VeriOkuyucu> okuyucu = veriyiAc(s);
        if (s.cikti == Secenekler::Cikti::Klasor)
            klasoreBas(s, sablon, *okuyucu);
        else
            akisla(s, sablon, *okuyucu);
        return Cikis::Basarili;
    } catch (const Kesinti&) {
        return kesildi();
    } catch (const std::exception& e) {
        if (kesintiMi(e))
            return kesildi();
        bildir(hataMetni(e));
        if (hataNumarasi(e) != HataNo::GeriAlinamadi)
            bildir(QStringLiteral("hiçbir dosya yazılmadı, yazıcıya bir şey gönderilmedi."));
        return Cikis::Hata;
    }
}
