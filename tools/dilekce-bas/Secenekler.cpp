#include "tools/dilekce-bas/Secenekler.h"

#include "engine/RunTimeError.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QThread>

namespace {

[[noreturn]] void kullanimHatasi(const QString& neden) {
    throw RunTimeError(HataNo::GecersizCagri,
                       neden + QStringLiteral(" (yardım için: dilekce-bas --help)"));
}

VeriBicimi::Tur bicimOku(const QString& deger) {
    const QString d = deger.toLower();
    if (d == QLatin1String("csv"))
        return VeriBicimi::Csv;
    if (d == QLatin1String("json"))
        return VeriBicimi::Json;
    if (d == QLatin1String("jsonl") || d == QLatin1String("ndjson"))
        return VeriBicimi::JsonSatirlari;
    kullanimHatasi(QStringLiteral("--bicim csv, json ya da jsonl olmalı, \"%1\" değil").arg(deger));
}

VeriKodlamasi::Tur kodlamaOku(const QString& deger) {
    const QString d = deger.toLower();
    if (d == QLatin1String("utf-8") || d == QLatin1String("utf8"))
        return VeriKodlamasi::Utf8;
    if (d == QLatin1String("windows-1254") || d == QLatin1String("cp1254") ||
        d == QLatin1String("1254"))
        return VeriKodlamasi::Windows1254;
    kullanimHatasi(
        QStringLiteral("--kodlama utf-8 ya da windows-1254 olmalı, \"%1\" değil").arg(deger));
}

// The options that take a value.
const QStringList& degerliSecenekler() {
    static const QStringList adlar{"sablon", "kod",    "ayar", "veri",   "bicim", "kodlama",
                                   "pdf",    "klasor", "ad",   "yazici", "is",    "yazici-ayari"};
    return adlar;
}

const QStringList& tumSecenekler() {
    static const QStringList adlar =
        degerliSecenekler() +
        QStringList{"yazdir", "denetle", "json", "defter-yok", "h", "help", "yardim", "version"};
    return adlar;
}

// An option's name as written ("--pdf", "-pdf", "--pdf=x"), or empty for a value.
QString secenekAdi(const QString& arguman) {
    if (!arguman.startsWith(QLatin1Char('-')) || arguman.size() < 2)
        return QString();
    QString ad = arguman.mid(arguman.startsWith(QLatin1String("--")) ? 2 : 1);
    return ad.left(ad.indexOf(QLatin1Char('=')) < 0 ? ad.size() : ad.indexOf(QLatin1Char('=')));
}

// Each option that takes a value has one, and not another option: "--pdf --json" would
// otherwise write a file named "--json".
void degerleriDenetle(const QStringList& a) {
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QString ad = secenekAdi(a[i]);
        const bool esittirli = a[i].contains(QLatin1Char('='));
        if (esittirli && tumSecenekler().contains(ad) && !degerliSecenekler().contains(ad))
            kullanimHatasi(QStringLiteral("--%1 seçeneği bir değer almaz").arg(ad));
        if (!degerliSecenekler().contains(ad) || esittirli)
            continue;
        if (i + 1 >= a.size())
            kullanimHatasi(QStringLiteral("--%1 seçeneğinin değeri eksik").arg(ad));
        const QString deger = a[i + 1];
        if (deger.startsWith(QLatin1String("--")) || tumSecenekler().contains(secenekAdi(deger)))
            kullanimHatasi(QStringLiteral("--%1 seçeneğinin değeri eksik: \"%2\" bir seçenek "
                                          "(adı - ile başlayan bir dosya ./ ile yazılabilir)")
                               .arg(ad, deger));
        ++i;
    }
}

} // namespace

bool jsonDenetimIstenmis(const QStringList& argumanlar) {
    bool json = false, denetle = false;
    for (const QString& a : argumanlar) {
        json = json || secenekAdi(a) == QLatin1String("json");
        denetle = denetle || secenekAdi(a) == QLatin1String("denetle");
    }
    return json && denetle;
}

QString yardimMetni() {
    return QStringLiteral(
        "Kullanım: dilekce-bas (--sablon DOSYA | --kod KOD [--ayar DOSYA]) --veri DOSYA\n"
        "                      (--pdf DOSYA | --klasor KLASÖR [--ad DESEN] [--is N] |\n"
        "                       --yazici AD | --yazdir [--yazici-ayari DOSYA] |\n"
        "                       --denetle [--json]) [--defter-yok]\n"
        "\n"
        "Bir dilekçe şablonunu veri dosyasındaki her kaydın değerleriyle doldurur: her kayıt\n"
        "bir dilekçedir.\n"
        "\n"
        "Şablon:\n"
        "  --sablon DOSYA     .vyx şablon dosyası.\n"
        "  --kod KOD          Veritabanındaki şablonun kodu.\n"
        "  --ayar DOSYA       Veritabanının bağlantı ayar dosyası (winh.stp); verilmezse\n"
        "                     tasarımcının kullandığı dosya. Dilekçe Defteri bu\n"
        "                     veritabanındadır (--sablon ile de).\n"
        "\n"
        "Veri:\n"
        "  --veri DOSYA       Kayıtlar: CSV (ilk satır sütun adları; alanlar arasında\n"
        "                     virgül, noktalı virgül ya da sekme), JSON (nesne dizisi) ya da\n"
        "                     JSON Lines (her satırda bir nesne). Sütun, adı parametrenin\n"
        "                     adı olan (Türkçe büyük harflerle de: İCRA DOSYA NO) ya da\n"
        "                     katalogdaki kimliği (ör. 22) olan parametreyi doldurur; aynı\n"
        "                     parametreyi dolduran iki sütun hatadır, hiçbir parametreyi\n"
        "                     doldurmayan sütun uyarıyla bildirilir. JSON sayıları yazıldığı\n"
        "                     gibi kullanılır; true/false, nesne ve dizi değerleri hatadır.\n"
        "                     \"-\" standart girdidir; veri bir borudan da (FIFO) okunabilir.\n"
        "  --bicim BİÇİM      csv, json ya da jsonl; verilmezse dosya adından ya da\n"
        "                     içeriğinden anlaşılır.\n"
        "  --kodlama KODLAMA  utf-8 ya da windows-1254. Verilmezse: BOM varsa o (UTF-8,\n"
        "                     UTF-16); geçerli UTF-8 ise UTF-8; UTF-8 karakterleri yanında\n"
        "                     bozuk baytlar varsa hata (bozuk UTF-8); Türkçe karakterler\n"
        "                     yalnız windows-1254 olarak okunabiliyorsa windows-1254.\n"
        "\n"
        "Çıktı:\n"
        "  --pdf DOSYA        Bütün dilekçeler tek PDF dosyasına.\n"
        "  --klasor KLASÖR    Her dilekçe klasörde ayrı bir PDF dosyasına.\n"
        "  --ad DESEN         Bu dosyaların adı: {Parametre Adı}, {sütun} ya da {kimlik}\n"
        "                     kaydın değeriyle, {#} kaydın sırasıyla değişir. Verilmezse\n"
        "                     \"dilekce-{#}\". Örnek: --ad \"{İcra Dosya No}-{#}\". Dosya\n"
        "                     sisteminin sınırından uzun bir ad kısaltılır (sonuna ~ ve\n"
        "                     kaydın sırası eklenir).\n"
        "  --is N             --klasor ile aynı anda kaç dilekçe hazırlanacağı; verilmezse\n"
        "                     işlemci çekirdeği sayısı. Dosyalar N ne olursa olsun aynıdır.\n"
        "  --yazici AD        Adı verilen yazıcıya basar.\n"
        "  --yazdir           Varsayılan yazıcıya basar.\n"
        "  --yazici-ayari DOSYA\n"
        "                     Yazıcının kayma ve ölçek ayarı bu dosyadan ([YaziciAyari]\n"
        "                     bölümü, yazıcı adı = kaymaX kaymaY ölçekX ölçekY) okunur;\n"
        "                     verilmezse tasarımcının Yazıcı Ayarı penceresinde girilen\n"
        "                     (~/.config/ulvDinamikRapor_VAV.ini). PDF çıktısına ayar\n"
        "                     uygulanmaz.\n"
        "  --denetle          Basmadan denetler: değeri olmayan ya da boş parametreleri,\n"
        "                     kutusuna sığmayan metinleri ve hiçbir parametreyi doldurmayan\n"
        "                     sütunları bildirir.\n"
        "  --json             Denetim raporunu standart çıktıya tek bir JSON belgesi olarak\n"
        "                     yazar (her durumda, hatada da):\n"
        "                       bulgular      her bulgu için kayit, satir, tur (deger-yok,\n"
        "                                     bos-deger, sigmiyor, bilinmeyen-sutun), hata\n"
        "                                     (true/false), sayfa, saha, parametre, sutun,\n"
        "                                     aciklama\n"
        "                       kayitSayisi, hataSayisi, uyariSayisi\n"
        "                       veriHatasi    verinin okunamayan yeri ya da null\n"
        "                       hata          denetimin yapılamama nedeni (şablon, dosya,\n"
        "                                     seçenek) ya da null\n"
        "                       durum         temiz, uyari ya da hata\n"
        "\n"
        "\n"
        "Dilekçe Defteri:\n"
        "  Basılan ya da PDF'e yazılan her dilekçe, çıktı yerine konmadan (yazıcıya\n"
        "  gönderilmeden) önce şablon veritabanındaki Dilekçe Defteri'ne yazılır: zaman,\n"
        "  kullanıcı, makine, şablon ve özeti, kayıt anahtarı (şablonun seçtiği parametre,\n"
        "  yoksa İcra Dosya No, o da yoksa kaydın sırası), kaydın değerleri, çıktı, sayfa\n"
        "  sayısı ve PDF'in SHA-256 özeti. Deftere yazılamazsa hiçbir dilekçe verilmez;\n"
        "  yazıldıktan sonra çıktı başarısız olursa deftere iptal satırları eklenir.\n"
        "  --defter-yok       Deftere yazmaz; /etc/xdg/ulvDinamikRapor_VAV/baglanti.ini\n"
        "                     dosyasında [Defter] Zorunlu=true ise reddedilir.\n"
        "\n"
        "  -h, --help         Bu yardımı gösterir.\n"
        "  --version          Sürümü gösterir.\n"
        "\n"
        "Çıktılar bütün olarak yazılır ya da hiç yazılmaz: bir hata ya da kesme (Ctrl+C)\n"
        "olursa hiçbir çıktı dosyası yazılmaz, var olanlar değişmez. --klasor önce bütün\n"
        "dosyaları klasörün içindeki gizli bir hazırlık klasöründe hazırlar, sonra hepsini\n"
        "birden yerine koyar; yarıda kalırsa klasör önceki hâline döner (yarıda öldürülen\n"
        "bir çalıştırmayı o klasördeki bir sonraki çalıştırma geri alır). Girdi dosyalarının\n"
        "(veri, şablon) yerine, bir klasörün, aygıtın ya da FIFO'nun yerine çıktı yazılmaz.\n"
        "Uçbirimde ilerleme standart hataya yazılır.\n"
        "\n"
        "Çıkış durumu: 0 başarılı (denetimde sorun yok), 1 denetimde yalnızca uyarı var,\n"
        "2 hata (denetimde değeri olmayan parametre, bozuk veri, kullanım hatası),\n"
        "130 kesildi.\n");
}

Secenekler secenekleriOku(const QStringList& argumanlar) {
    QCommandLineParser p;
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption sablon(QStringLiteral("sablon"), QString(), QStringLiteral("dosya"));
    const QCommandLineOption kod(QStringLiteral("kod"), QString(), QStringLiteral("kod"));
    const QCommandLineOption ayar(QStringLiteral("ayar"), QString(), QStringLiteral("dosya"));
    const QCommandLineOption veri(QStringLiteral("veri"), QString(), QStringLiteral("dosya"));
    const QCommandLineOption bicim(QStringLiteral("bicim"), QString(), QStringLiteral("biçim"));
    const QCommandLineOption kodlama(QStringLiteral("kodlama"), QString(),
                                     QStringLiteral("kodlama"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QString(), QStringLiteral("dosya"));
    const QCommandLineOption klasor(QStringLiteral("klasor"), QString(), QStringLiteral("klasör"));
    const QCommandLineOption ad(QStringLiteral("ad"), QString(), QStringLiteral("desen"));
    const QCommandLineOption yazici(QStringLiteral("yazici"), QString(), QStringLiteral("ad"));
    const QCommandLineOption yazdir(QStringLiteral("yazdir"), QString());
    const QCommandLineOption yaziciAyari(QStringLiteral("yazici-ayari"), QString(),
                                         QStringLiteral("dosya"));
    const QCommandLineOption denetle(QStringLiteral("denetle"), QString());
    const QCommandLineOption json(QStringLiteral("json"), QString());
    const QCommandLineOption yardim(
        {QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("yardim")}, QString());
    const QCommandLineOption surum(QStringLiteral("version"), QString());
    const QCommandLineOption is(QStringLiteral("is"), QString(), QStringLiteral("sayı"));
    const QCommandLineOption defterYok(QStringLiteral("defter-yok"), QString());
    p.addOptions({sablon, kod, ayar, veri, bicim, kodlama, pdf, klasor, ad, yazici, yazdir, denetle,
                  json, yardim, surum, is, yaziciAyari, defterYok});
    degerleriDenetle(argumanlar);
    if (!p.parse(QStringList{QStringLiteral("dilekce-bas")} + argumanlar)) {
        if (!p.unknownOptionNames().isEmpty())
            kullanimHatasi(QStringLiteral("bilinmeyen seçenek: ") + p.unknownOptionNames().first());
        kullanimHatasi(QStringLiteral("seçeneklerden birinin değeri eksik"));
    }
    Secenekler s;
    s.yardim = p.isSet(yardim);
    s.surum = p.isSet(surum);
    if (s.yardim || s.surum)
        return s;
    if (!p.positionalArguments().isEmpty())
        kullanimHatasi(QStringLiteral("fazladan bağımsız değişken: ") +
                       p.positionalArguments().first());

    if (p.isSet(sablon) == p.isSet(kod))
        kullanimHatasi(QStringLiteral("şablon ya --sablon ile ya --kod ile verilmeli"));
    s.sablonDosyasi = p.value(sablon);
    if (p.isSet(kod)) {
        bool tamam = false;
        s.sablonKodu = p.value(kod).toInt(&tamam);
        if (!tamam || s.sablonKodu <= 0)
            kullanimHatasi(QStringLiteral("--kod bir şablon kodu (pozitif sayı) olmalı"));
    }
    s.ayarDosyasi = p.value(ayar);
    if (!p.isSet(veri))
        kullanimHatasi(QStringLiteral("veri dosyası (--veri) verilmeli"));
    // "-" is the standard input (a pipe, say), read as it is.
    s.veriDosyasi = p.value(veri);
    if (p.isSet(bicim))
        s.bicim = bicimOku(p.value(bicim));
    if (p.isSet(kodlama))
        s.kodlama = kodlamaOku(p.value(kodlama));

    const int ciktilar = int(p.isSet(pdf)) + int(p.isSet(klasor)) + int(p.isSet(yazici)) +
                         int(p.isSet(yazdir)) + int(p.isSet(denetle));
    if (ciktilar != 1)
        kullanimHatasi(QStringLiteral("bir çıktı verilmeli: --pdf, --klasor, --yazici, --yazdir "
                                      "ya da --denetle"));
    if (p.isSet(pdf)) {
        s.cikti = Secenekler::Cikti::Pdf;
        s.pdf = p.value(pdf);
    } else if (p.isSet(klasor)) {
        s.cikti = Secenekler::Cikti::Klasor;
        s.klasor = p.value(klasor);
        s.adDeseni = p.isSet(ad) ? p.value(ad) : QStringLiteral("dilekce-{#}");
    } else if (p.isSet(yazici) || p.isSet(yazdir)) {
        s.cikti = Secenekler::Cikti::Yazici;
        s.yazici = p.value(yazici);
        if (p.isSet(yazici) && s.yazici.isEmpty())
            kullanimHatasi(QStringLiteral("--yazici bir yazıcı adı ister"));
    } else {
        s.cikti = Secenekler::Cikti::Denetim;
    }
    if (p.isSet(yaziciAyari)) {
        if (s.cikti != Secenekler::Cikti::Yazici)
            kullanimHatasi(QStringLiteral("--yazici-ayari yalnızca --yazici ya da --yazdir ile "
                                          "kullanılır"));
        s.yaziciAyari = p.value(yaziciAyari);
        if (!QFileInfo(s.yaziciAyari).isFile())
            kullanimHatasi(QStringLiteral("yazıcı ayarı dosyası bulunamadı: ") + s.yaziciAyari);
    }
    if (p.isSet(ad) && s.cikti != Secenekler::Cikti::Klasor)
        kullanimHatasi(QStringLiteral("--ad yalnızca --klasor ile kullanılır"));
    s.defterYok = p.isSet(defterYok);
    if (s.defterYok && s.cikti == Secenekler::Cikti::Denetim)
        kullanimHatasi(QStringLiteral("--defter-yok --denetle ile kullanılmaz (denetim deftere "
                                      "yazmaz)"));
    s.json = p.isSet(json);
    if (s.json && s.cikti != Secenekler::Cikti::Denetim)
        kullanimHatasi(QStringLiteral("--json yalnızca --denetle ile kullanılır"));
    if (p.isSet(is)) {
        if (s.cikti != Secenekler::Cikti::Klasor)
            kullanimHatasi(QStringLiteral("--is yalnızca --klasor ile kullanılır"));
        bool tamam = false;
        s.is = p.value(is).toInt(&tamam);
        if (!tamam || s.is < 1 || s.is > 256)
            kullanimHatasi(QStringLiteral("--is 1 ile 256 arasında bir sayı olmalı, \"%1\" değil")
                               .arg(p.value(is)));
    } else {
        s.is = qMax(1, QThread::idealThreadCount());
    }
    return s;
}
