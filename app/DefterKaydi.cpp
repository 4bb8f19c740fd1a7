#include "app/DefterKaydi.h"

#include "app/AyarKaydi.h"
#include "app/Baglanti.h"

#include "engine/Birlestirme.h"
#include "engine/Dosyalar.h"
#include "engine/Ozet.h"
#include "engine/Rapor.h"
#include "engine/ResimDeposu.h"
#include "engine/RunTimeError.h"
#include "engine/SablonBicimi.h"
#include "engine/SablonDeposu.h"

#include "engine/Yazdirma.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <limits>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

using DilekceDefteri::Satir;

namespace {
constexpr qsizetype ParcaBoyu = 1024;

void sikistir(QList<Satir>& satirlar) {
    for (Satir& s : satirlar)
        if (!DilekceDefteri::sikistirilmisMi(s.degerler))
            s.degerler = DilekceDefteri::degerleriSikistir(s.degerler);
}

// The key parameter's value, or the record's number where there is none.
QString anahtarDegeri(const QString& parametre, const Birlestirme& b) {
    const QString deger = parametre.isEmpty() ? QString() : b.parametreDegeri(parametre);
    return deger.isEmpty() ? QStringLiteral("%1. kayıt").arg(b.kayit().sira) : deger;
}
} // namespace

QString defterKullanicisi() {
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QString defterMakinesi() {
    return QSysInfo::machineHostName();
}

namespace {
QByteArray okuTrim(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

// A process's start in clock ticks after boot (field 22 of /proc/PID/stat), -1 when it
// cannot be read (gone, or hidden from this user).
qint64 baslangicTiki(qint64 surec) {
    const QByteArray metin = okuTrim(QStringLiteral("/proc/%1/stat").arg(surec));
    const qsizetype ad = metin.lastIndexOf(')');
    if (ad < 0)
        return -1;
    // The fields after the command's name, which is in parentheses and may hold anything.
    const QList<QByteArray> alanlar = metin.mid(ad + 2).split(' ');
    constexpr int BaslangicAlani = 22 - 3; // field 22, counted from field 3
    bool tamam = false;
    const qint64 tik = alanlar.value(BaslangicAlani).toLongLong(&tamam);
    return tamam ? tik : -1;
}

// This machine, this boot and this process ID namespace: a process ID means the same
// process only where all three are the same.
QString makineKimligi() {
    return QString::fromLatin1(okuTrim(QStringLiteral("/etc/machine-id")) + ' ' +
                               okuTrim(QStringLiteral("/proc/sys/kernel/random/boot_id")) + ' ' +
                               QFile::symLinkTarget(QStringLiteral("/proc/self/ns/pid"))
                                   .section(QLatin1Char('/'), -1)
                                   .toLatin1());
}

// When the process started, for people: the boot's time plus its start, ISO 8601 UTC.
QString baslangicZamani(qint64 tik) {
    for (const QByteArray& satir : okuTrim(QStringLiteral("/proc/stat")).split('\n'))
        if (satir.startsWith("btime ")) {
            bool tamam = false;
            const qint64 acilis = satir.mid(6).trimmed().toLongLong(&tamam);
            if (tamam && tik >= 0)
                return QDateTime::fromSecsSinceEpoch(acilis + tik / ::sysconf(_SC_CLK_TCK),
                                                     Qt::UTC)
                    .toString(Qt::ISODate);
        }
    return QString();
}
} // namespace

DilekceDefteri::Calisma buCalisma() {
    static const DilekceDefteri::Calisma bu = [] {
        const qint64 tik = baslangicTiki(::getpid());
        return DilekceDefteri::Calisma{defterMakinesi(), qint64(::getpid()),
                                       baslangicZamani(tik),
                                       makineKimligi() + QLatin1Char(' ') + QString::number(tik)};
    }();
    return bu;
}

bool calismaOldu(const DilekceDefteri::Calisma& c) {
    // Proven only on this machine, in this process ID namespace: a machine of the same name
    // (a copy of a virtual machine) or a container cannot see the run's process.
    const QStringList kayitli = c.kimlik.split(QLatin1Char(' '));
    const QStringList bu = makineKimligi().split(QLatin1Char(' '));
    if (c.makine != defterMakinesi() || kayitli.size() != 4 || bu.size() != 3 ||
        bu.contains(QString()) || kayitli[0] != bu[0] || kayitli[2] != bu[2] || c.surec <= 0 ||
        c.surec > std::numeric_limits<pid_t>::max())
        return false;
    // Started before the machine last booted: gone with that boot.
    if (kayitli[1] != bu[1])
        return true;
    if (::kill(pid_t(c.surec), 0) != 0 && errno == ESRCH)
        return true;
    // The number may since belong to another process, which started at another moment.
    bool tamam = false;
    const qint64 tik = kayitli[3].toLongLong(&tamam);
    const qint64 simdiki = baslangicTiki(c.surec);
    return tamam && simdiki >= 0 && simdiki != tik;
}

bool ciktisiYerinde(const DilekceDefteri::Satir& s) {
    if (s.pdfOzeti.isEmpty() || !QFileInfo(s.cikti).isAbsolute())
        return false;
    try {
        const std::unique_ptr<QFile> dosya = Dosyalar::duzDosyaAc(s.cikti);
        Sha256 ozet;
        QByteArray parca(1 << 16, Qt::Uninitialized);
        for (qint64 n; (n = dosya->read(parca.data(), parca.size())) > 0;)
            ozet.ekle(QByteArrayView(parca.constData(), n));
        return ozet.bitir() == s.pdfOzeti;
    } catch (const RunTimeError&) {
        return false;
    }
}

QStringList oluCalismalariKapat(QSqlDatabase db) {
    DilekceDefteri::Satir ortak;
    ortak.kullanici = defterKullanicisi();
    ortak.makine = defterMakinesi();
    QStringList notlar;
    const QList<DilekceDefteri::Kapanis> kapananlar = DilekceDefteri::askidakileriKapat(
        db, ortak.makine, calismaOldu, ciktisiYerinde, ortak);
    for (const DilekceDefteri::Kapanis& k : kapananlar) {
        const DilekceDefteri::Askida& a = k.askida;
        const QString calisma = QStringLiteral("%1. satırdaki yarıda kalmış çalıştırmanın (%2, "
                                               "süreç %3, başlangıç %4)")
                                    .arg(a.calismaSirasi)
                                    .arg(a.calisma.makine)
                                    .arg(a.calisma.surec)
                                    .arg(a.calisma.baslangic);
        notlar << (k.onaylandi
                       ? QStringLiteral("Dilekçe Defteri: %1 %2 dilekçesi yerinde bulundu ve "
                                        "onaylandı.")
                             .arg(calisma)
                             .arg(a.satirlar.size())
                       : QStringLiteral("Dilekçe Defteri: %1 onaylanmamış %2 dilekçesi iptal "
                                        "edildi.")
                             .arg(calisma)
                             .arg(a.satirlar.size()));
    }
    return notlar;
}

QSqlDatabase defterVeritabani(const std::function<QSqlDatabase()>& kendi,
                              VeritabaniBaglantisi& baglanti) {
    const BaglantiAyarlari ayar = BaglantiAyarlari::oku();
    if (!ayar.defterZorunlu)
        return kendi();
    if (!baglanti.acik()) {
        try {
            // Only the register is used there: no template table is asked for.
            const YapilandirmaKaydi kayit = ayarKaydiniOku(ayar.defterKaydi);
            const int tip = veritabaniTipi(kayit);
            if (const QString eksik = ayar.eksikGiris(tip); !eksik.isEmpty())
                hataVer(HataNo::GirisAyari, eksik);
            const QString metin = baglantiMetni(tip, kayit, ayar);
            if (metin.isEmpty())
                hataVer(HataNo::AyarKaydi, QStringLiteral("kayıtta bir veritabanı yok"));
            acVeIpucuVer(baglanti, metin, ayar);
        } catch (const RunTimeError& e) {
            // A user who may not read the administrator's file is told why first.
            if (ayar.okunamiyor)
                hataVer(HataNo::Defter, ayar.okumaIpucu());
            hataVer(HataNo::Defter,
                    QStringLiteral("yöneticinin defter için belirttiği veritabanı (%1, %2 "
                                   "dosyasında [Defter] Kayit) açılamadı: %3")
                        .arg(ayar.defterKaydi, ayar.dosya, e.description()));
        }
    }
    return baglanti.db();
}

void DefterKaydi::kullanilabilirMi(QSqlDatabase db) {
    if (!db.isOpen())
        hataVer(HataNo::Defter, QStringLiteral("veritabanı bağlantısı yok"));
    bool var = false;
    try {
        var = DilekceDefteri::tablolarVar(db);
    } catch (const RunTimeError& e) {
        hataVer(HataNo::Defter, e.description());
    }
    if (!var)
        hataVer(HataNo::Defter,
                QStringLiteral("defter tabloları veritabanında yok. Tabloları bir yönetici "
                               "\"dilekce-ayar --tablo-olustur\" ile oluşturmalıdır."));
}

namespace {

// The template as its version is kept: with the pictures its fields know only by path taken
// inside, as a save takes them, so that a petition made again later draws what was issued,
// not what the files hold by then. Files the user has not allowed to be read stay paths.
QByteArray resimleriyleBaytlar(const Rapor& sablon) {
    const QStringList yollar = sablon.YoluylaAnilanResimler();
    if (yollar.isEmpty())
        return SablonBicimi::yaz(sablon);
    const std::unique_ptr<Rapor> kopya = SablonBicimi::oku(SablonBicimi::yaz(sablon));
    for (const QString& yol : yollar)
        if (!sablon.Resimler().okunabilir(yol))
            kopya->Resimler().yoluKisitla(yol);
    kopya->ResimleriAl();
    return SablonBicimi::yaz(*kopya);
}

} // namespace

DefterKaydi::DefterKaydi(QSqlDatabase db, const Rapor& sablon, qint32 sablonKodu)
    : db_(db), sablonBaytlari_(resimleriyleBaytlar(sablon)),
      anahtarParametresi_(anahtarParametresi(sablon)) {
    kullanilabilirMi(db_);
    ortak_.kullanici = defterKullanicisi();
    ortak_.makine = defterMakinesi();
    ortak_.sablonKodu = sablonKodu;
    ortak_.sablonAdi = sablon.RaporAdi();
}

QString DefterKaydi::anahtarParametresi(const Rapor& sablon) {
    const auto bul = [&sablon](const QString& ad) -> QString {
        if (ad.isEmpty())
            return QString();
        for (const Parametre& p : sablon.Parametreler())
            if (Birlestirme::ayniAd(p.Adi(), ad))
                return p.Adi();
        return QString();
    };
    const QString secilen = bul(sablon.DefterAnahtari());
    return secilen.isEmpty() ? bul(QStringLiteral("İcra Dosya No")) : secilen;
}

QString DefterKaydi::kayitAnahtari(const Rapor& sablon, const Birlestirme& b) {
    return anahtarDegeri(anahtarParametresi(sablon), b);
}

void DefterKaydi::ekle(const Birlestirme& b, int sayfa, const QString& cikti,
                       const QString& pdfOzeti) {
    Satir s = ortak_;
    s.kayitAnahtari = anahtarDegeri(anahtarParametresi_, b);
    // Compressed with its part, on another thread (bekleyeneEkle).
    s.degerler = DilekceDefteri::degerJsonu(b.kullanilanKayit());
    s.cikti = cikti;
    s.sayfaSayisi = sayfa;
    s.pdfOzeti = pdfOzeti;
    bekleyeneEkle(std::move(s));
}

void DefterKaydi::bekleyeneEkle(Satir&& satir) {
    if (bekleyen_.empty() || bekleyen_.back()->sikistirma.valid()) {
        bekleyen_.push_back(std::make_unique<Parca>());
        bekleyen_.back()->satirlar.reserve(ParcaBoyu);
    }
    Parca& parca = *bekleyen_.back();
    parca.satirlar.append(std::move(satir));
    if (parca.satirlar.size() == ParcaBoyu)
        parca.sikistirma = std::async(std::launch::async, [&parca] { sikistir(parca.satirlar); });
}

QList<Satir> DefterKaydi::bekleyenleriAl() {
    QList<Satir> satirlar;
    satirlar.reserve(bekleyen());
    for (const std::unique_ptr<Parca>& parca : bekleyen_) {
        if (parca->sikistirma.valid())
            parca->sikistirma.get();
        else
            sikistir(parca->satirlar);
        satirlar.append(std::move(parca->satirlar));
    }
    bekleyen_.clear();
    return satirlar;
}

qsizetype DefterKaydi::bekleyen() const {
    qsizetype n = 0;
    for (const std::unique_ptr<Parca>& parca : bekleyen_)
        n += parca->satirlar.size();
    return n;
}

void DefterKaydi::setPdf(const QString& yol, const QString& ozet) {
    // In place, once a part's compression (which changes its rows) is over.
    for (const std::unique_ptr<Parca>& parca : bekleyen_) {
        if (parca->sikistirma.valid())
            parca->sikistirma.wait();
        for (Satir& s : parca->satirlar) {
            s.cikti = yol;
            s.pdfOzeti = ozet;
        }
    }
}

void DefterKaydi::yenidenEkle(const Satir& ilgili, int sayfa, const QString& cikti,
                              const QString& pdfOzeti) {
    Satir s = ortak_;
    s.kayitAnahtari = ilgili.kayitAnahtari;
    s.degerler = ilgili.degerler;
    s.cikti = cikti;
    s.sayfaSayisi = sayfa;
    s.pdfOzeti = pdfOzeti;
    s.tur = QStringLiteral("yeniden");
    s.ilgili = ilgili.sira;
    bekleyeneEkle(std::move(s));
}

qint64 DefterKaydi::yazSatirlari(QList<Satir>& satirlar, bool dilekce) {
    sikistir(satirlar);
    qint64 calisma = 0;
    try {
        // Only petitions wait for a confirmation; cancellations and confirmations stand.
        const DilekceDefteri::Calisma bu = buCalisma();
        calisma = DilekceDefteri::ekle(db_, satirlar, sablonBaytlari_, dilekce ? &bu : nullptr);
    } catch (const RunTimeError& e) {
        hataVer(HataNo::Defter, e.description());
    }
    yazdi_ = yazdi_ || !satirlar.isEmpty();
    return calisma;
}

void DefterKaydi::yaz() {
    if (!kapatildi_) {
        try {
            notlar_ += oluCalismalariKapat(db_);
        } catch (const RunTimeError& e) {
            hataVer(HataNo::Defter, QStringLiteral("yarıda kalmış çalıştırmaların satırları "
                                                   "kapatılamadı: ") +
                                        e.description());
        }
        kapatildi_ = true;
    }
    QList<Satir> satirlar = bekleyenleriAl();
    if (satirlar.isEmpty())
        return;
    onaysiz_.append(yazSatirlari(satirlar, true));
    yazilan_.append(std::move(satirlar));
}

void DefterKaydi::onayla() {
    if (onaysiz_.isEmpty())
        return;
    QList<Satir> onaylar;
    for (qint64 calisma : std::as_const(onaysiz_)) {
        Satir s = ortak_;
        s.degerler = DilekceDefteri::degerleriSakla({});
        s.tur = QStringLiteral("onay");
        s.ilgili = calisma;
        onaylar.append(std::move(s));
    }
    yazSatirlari(onaylar, false);
    onaysiz_.clear();
}

void DefterKaydi::yazVeVer(const std::function<void()>& ver) {
    yaz();
    try {
        ver();
    } catch (const RunTimeError& e) {
        // Whatever failed, nothing of it stays out: a folder is put back at once, or (where
        // that failed too) by the next run there.
        const QString iptalHatasi = iptalEt();
        if (iptalHatasi.isEmpty())
            throw;
        throw RunTimeError(e.number(), e.description() +
                                           QStringLiteral(" Dilekçe Defteri'ne iptal satırları da "
                                                          "yazılamadı: ") +
                                           iptalHatasi);
    } catch (...) {
        iptalEt();
        throw;
    }
    // Out, but not confirmed: never cancelled then. Tried again a few times (a connection
    // that dropped comes back); the next run on this machine confirms a PDF it finds in
    // place.
    try {
        for (int deneme = 1;; ++deneme) {
            try {
                onayla();
                break;
            } catch (const RunTimeError&) {
                if (deneme == 3)
                    throw;
                QThread::msleep(500 * deneme);
                if (!db_.isOpen())
                    db_.open();
                // Written after all, its answer lost: not confirmed twice.
                onaysiz_.removeIf([this](qint64 c) {
                    try {
                        return DilekceDefteri::adlandiranVar(db_, QStringLiteral("onay"), c);
                    } catch (const RunTimeError&) {
                        return false;
                    }
                });
            }
        }
    } catch (const RunTimeError& e) {
        hataVer(HataNo::Defter,
                QStringLiteral("dilekçeler verildi, ama Dilekçe Defteri'ne onayları yazılamadı "
                               "(%1); satırları onay bekliyor: bu makinede deftere yazan bir "
                               "sonraki çalıştırma PDF dosyalarını yerinde bulursa onaylar, "
                               "bulamazsa (yazıcıya gidenler dahil) iptal eder; bunu deftere "
                               "not edin")
                    .arg(e.description()));
    }
}

namespace {
const QString kGunlukNotu = QStringLiteral("defter");
}

QStringList DefterKaydi::gunlukNotlari() const {
    if (yazilan_.isEmpty())
        return {};
    const QString defter = DilekceDefteri::kimlik(db_);
    QStringList notlar;
    // Each run's petitions are numbered one after another: a range for each.
    qint64 ilk = yazilan_.first().sira, son = ilk;
    const auto aralik = [&] {
        notlar << QStringLiteral("%1 %2 %3 %4").arg(kGunlukNotu, defter).arg(ilk).arg(son);
    };
    for (qsizetype i = 1; i < yazilan_.size(); ++i) {
        if (yazilan_[i].sira != son + 1) {
            aralik();
            ilk = yazilan_[i].sira;
        }
        son = yazilan_[i].sira;
    }
    aralik();
    return notlar;
}

QStringList gunluktekileriIptalEt(QSqlDatabase db, const QStringList& notlar) {
    QStringList bildirimler;
    for (const QString& n : notlar) {
        const QStringList alanlar = n.split(QLatin1Char(' '));
        bool ilkVar = false, sonVar = false;
        const qint64 ilk = alanlar.value(2).toLongLong(&ilkVar);
        const qint64 son = alanlar.value(3).toLongLong(&sonVar);
        if (alanlar.size() != 4 || alanlar[0] != kGunlukNotu || !ilkVar || !sonVar)
            continue; // not the register's
        const QString satirlar = QStringLiteral("%1–%2. satırlar").arg(ilk).arg(son);
        if (!db.isOpen())
            hataVer(HataNo::Defter,
                    QStringLiteral("klasördeki dosyalar geri alındı, ama yarım kalan "
                                   "yerleştirmenin Dilekçe Defteri'ndeki dilekçeleri (%1) iptal "
                                   "edilmeli ve bu çalıştırma deftere yazmıyor; bu klasöre bir kez "
                                   "--defter-yok olmadan çalıştırın")
                        .arg(satirlar));
        try {
            if (DilekceDefteri::kimlik(db) != alanlar[1])
                hataVer(HataNo::Defter,
                        QStringLiteral("klasördeki dosyalar geri alındı, ama yarım kalan "
                                       "yerleştirmenin dilekçeleri (%1) başka bir Dilekçe "
                                       "Defteri'nde (kimliği %2); bu klasöre o deftere yazan "
                                       "bir çalıştırma gerekir")
                            .arg(satirlar, alanlar[1]));
            DilekceDefteri::Satir ortak;
            ortak.kullanici = defterKullanicisi();
            ortak.makine = defterMakinesi();
            const qsizetype iptal = DilekceDefteri::araligiIptalEt(db, ilk, son, ortak).size();
            if (iptal > 0) // else cancelled by the run itself
                bildirimler << QStringLiteral("Dilekçe Defteri: geri alınan yerleştirmenin %1 "
                                              "dilekçesi iptal edildi (%2).")
                                   .arg(iptal)
                                   .arg(satirlar);
        } catch (const RunTimeError& e) {
            if (e.number() == HataNo::Defter)
                throw;
            hataVer(HataNo::Defter, e.description());
        }
    }
    return bildirimler;
}

QString DefterKaydi::iptalEt() {
    QList<Satir> iptaller;
    iptaller.reserve(yazilan_.size());
    for (const Satir& y : yazilan_) {
        Satir s = y;
        s.tur = QStringLiteral("iptal");
        s.ilgili = y.sira;
        s.kullanici = ortak_.kullanici;
        s.makine = ortak_.makine;
        iptaller.append(std::move(s));
    }
    try {
        yazSatirlari(iptaller, false);
    } catch (const RunTimeError& e) {
        return e.description();
    }
    yazilan_.clear();
    onaysiz_.clear();
    return QString();
}

QStringList yenidenUret(QSqlDatabase db, const Satir& satir, const QString& yol,
                        const std::function<bool(const QStringList&)>& bugunkuIzni) {
    if (satir.tur == QLatin1String("iptal"))
        hataVer(HataNo::GecersizCagri, QStringLiteral("iptal satırı yeniden üretilmez"));
    // Only from a register that is sound up to this row: a changed row would make a petition
    // that was never issued.
    const DilekceDefteri::Denetim denetim = DilekceDefteri::denetle(db);
    if (!denetim.saglam && denetim.bozukSira <= satir.sira)
        hataVer(HataNo::Defter,
                QStringLiteral("defter %1. satırda bozuk (%2); %3. satır yeniden üretilmez")
                    .arg(denetim.bozukSira)
                    .arg(denetim.neden)
                    .arg(satir.sira));
    // Only a petition that went out: not one cancelled, nor one whose run never confirmed it.
    for (const DilekceDefteri::Askida& a : denetim.askidakiler)
        for (const Satir& s : a.satirlar)
            if (s.sira == satir.sira)
                hataVer(HataNo::Defter, QStringLiteral("%1. satırdaki dilekçe onaylanmamış (onay "
                                                       "bekliyor); yeniden üretilmez")
                                            .arg(satir.sira));
    if (DilekceDefteri::adlandiranVar(db, QStringLiteral("iptal"), satir.sira))
        hataVer(HataNo::Defter,
                QStringLiteral("%1. satırdaki dilekçe iptal edilmiş; yeniden üretilmez")
                    .arg(satir.sira));
    const QByteArray baytlar = DilekceDefteri::sablonSurumu(db, satir.sablonOzeti);
    if (baytlar.isEmpty())
        hataVer(HataNo::Defter,
                QStringLiteral("%1. satırın şablon sürümü defterde yok").arg(satir.sira));
    // A version that is not what the row names would make another petition.
    if (Sha256::hexOzet(baytlar) != satir.sablonOzeti)
        hataVer(HataNo::Defter,
                QStringLiteral("%1. satırın şablon sürümü değiştirilmiş").arg(satir.sira));
    const std::unique_ptr<Rapor> sablon = SablonBicimi::oku(baytlar);
    // An older version may name pictures by path: those are drawn from today's files only
    // when the user allows it (the version comes from the database), else as missing.
    QStringList bugunku = sablon->YoluylaAnilanResimler();
    if (!bugunku.isEmpty() && !(bugunkuIzni && bugunkuIzni(bugunku))) {
        for (const QString& resim : std::as_const(bugunku))
            sablon->Resimler().yoluKisitla(resim);
        bugunku.clear();
    }
    VeriKaydi kayit;
    for (const auto& [ad, deger] : DilekceDefteri::degerleriAc(satir.degerler)) {
        kayit.sutunlar << ad;
        kayit.degerler.insert(ad, deger);
    }
    kayit.sira = 1;
    kayit.satir = 1;
    const QDate gun = QDateTime::fromString(satir.zaman, Qt::ISODateWithMs).toLocalTime().date();
    Birlestirme b(*sablon, gun.isValid() ? gun : QDate::currentDate());
    b.setKayit(kayit);
    Yazdirma::PdfDosyasi pdf(yol, satir.sablonAdi.isEmpty() ? QStringLiteral("Dilekçe")
                                                            : satir.sablonAdi);
    pdf.baski().ekle(*sablon, &b.kaynak());
    const QString ozet = pdf.bitir();
    DefterKaydi defter(db, *sablon, qint32(satir.sablonKodu));
    defter.yenidenEkle(satir, sablon->Sayfalar().Count(), QFileInfo(yol).absoluteFilePath(), ozet);
    defter.yazVeVer([&pdf] { pdf.yerlestir(); });
    return bugunku;
}

bool eskiHizalamaylaVerildi(QSqlDatabase db, const Satir& satir) {
    const auto degerler = DilekceDefteri::degerleriAc(satir.degerler);
    const bool satirli = std::any_of(degerler.cbegin(), degerler.cend(), [](const auto& d) {
        return d.second.contains(u'\n') || d.second.contains(u'\r');
    });
    if (!satirli)
        return false;
    QSqlQuery q = SablonDeposu::calistir(
        db, QStringLiteral("SELECT MIN(sira) FROM tbldilekce_defter WHERE tur = 'defter'"));
    return !q.next() || q.value(0).isNull() || q.value(0).toLongLong() > satir.sira;
}

namespace {
QByteArray csvAlani(const QString& metin) {
    QString m = metin;
    // A cell a spreadsheet would take for a formula is kept as text.
    static const QString formulBaslari = QStringLiteral("=+-@\t\r");
    if (!m.isEmpty() && formulBaslari.contains(m.front()))
        m.prepend(QLatin1Char('\''));
    if (m.contains(QLatin1Char(';')) || m.contains(QLatin1Char('"')) ||
        m.contains(QLatin1Char('\n')) || m.contains(QLatin1Char('\r'))) {
        m.replace(QLatin1String("\""), QLatin1String("\"\""));
        m = QLatin1Char('"') + m + QLatin1Char('"');
    }
    return m.toUtf8();
}
} // namespace

QByteArray defterCsv(const QList<Satir>& satirlar) {
    QByteArray csv("\xEF\xBB\xBF");
    const QStringList basliklar{QStringLiteral("Sıra"),         QStringLiteral("Zaman"),
                                QStringLiteral("Kullanıcı"),    QStringLiteral("Makine"),
                                QStringLiteral("Şablon Kodu"),  QStringLiteral("Şablon Adı"),
                                QStringLiteral("Şablon Özeti"), QStringLiteral("Kayıt Anahtarı"),
                                QStringLiteral("Değerler"),     QStringLiteral("Çıktı"),
                                QStringLiteral("Sayfa Sayısı"), QStringLiteral("PDF Özeti"),
                                QStringLiteral("Tür"),          QStringLiteral("İlgili"),
                                QStringLiteral("Zincir")};
    const auto satirYaz = [&csv](const QStringList& alanlar) {
        for (qsizetype i = 0; i < alanlar.size(); ++i) {
            if (i)
                csv += ';';
            csv += csvAlani(alanlar[i]);
        }
        csv += "\r\n";
    };
    satirYaz(basliklar);
    for (const Satir& s : satirlar) {
        QJsonArray degerler;
        for (const auto& [ad, deger] : DilekceDefteri::degerleriAc(s.degerler))
            degerler.append(QJsonArray{ad, deger});
        satirYaz({QString::number(s.sira), s.zaman, s.kullanici, s.makine,
                  QString::number(s.sablonKodu), s.sablonAdi, s.sablonOzeti, s.kayitAnahtari,
                  QString::fromUtf8(QJsonDocument(degerler).toJson(QJsonDocument::Compact)),
                  s.cikti, QString::number(s.sayfaSayisi), s.pdfOzeti, s.tur,
                  QString::number(s.ilgili), s.zincir});
    }
    return csv;
}
