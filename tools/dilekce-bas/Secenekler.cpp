#include "tools/dilekce-bas/Secenekler.h"

#include "engine/RunTimeError.h"

#include <QCommandLineParser>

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

} // namespace

QString yardimMetni() {
    return QStringLiteral(
        "Kullanım: dilekce-bas (--sablon DOSYA | --kod KOD [--ayar DOSYA]) --veri DOSYA\n"
        "                      (--pdf DOSYA | --klasor KLASÖR [--ad DESEN] | --yazici AD |\n"
        "                       --yazdir | --denetle [--json])\n"
        "\n"
        "Bir dilekçe şablonunu veri dosyasındaki her kaydın değerleriyle doldurur: her kayıt\n"
        "bir dilekçedir.\n"
        "\n"
        "Şablon:\n"
        "  --sablon DOSYA     .vyx şablon dosyası.\n"
        "  --kod KOD          Veritabanındaki şablonun kodu.\n"
        "  --ayar DOSYA       Veritabanının bağlantı ayar dosyası (winh.stp); verilmezse\n"
        "                     tasarımcının kullandığı dosya.\n"
        "\n"
        "Veri:\n"
        "  --veri DOSYA       Kayıtlar: CSV (ilk satır sütun adları), JSON (nesne dizisi)\n"
        "                     ya da JSON Lines (her satırda bir nesne). Sütun adı\n"
        "                     parametrenin adı ya da katalogdaki kimliğidir (ör. 22).\n"
        "  --bicim BİÇİM      csv, json ya da jsonl; verilmezse dosya adından ya da\n"
        "                     içeriğinden anlaşılır.\n"
        "  --kodlama KODLAMA  CSV için utf-8 ya da windows-1254; verilmezse içerikten\n"
        "                     anlaşılır.\n"
        "\n"
        "Çıktı:\n"
        "  --pdf DOSYA        Bütün dilekçeler tek PDF dosyasına.\n"
        "  --klasor KLASÖR    Her dilekçe klasörde ayrı bir PDF dosyasına.\n"
        "  --ad DESEN         Bu dosyaların adı: {Parametre Adı} ya da {kimlik} kaydın\n"
        "                     değeriyle, {#} kaydın sırasıyla değişir. Verilmezse\n"
        "                     \"dilekce-{#}\". Örnek: --ad \"{İcra Dosya No}-{#}\"\n"
        "  --yazici AD        Adı verilen yazıcıya basar.\n"
        "  --yazdir           Varsayılan yazıcıya basar.\n"
        "  --denetle          Basmadan denetler: değeri olmayan ya da boş parametreleri ve\n"
        "                     kutusuna sığmayan metinleri her kayıt için bildirir.\n"
        "  --json             Denetim raporunu JSON olarak yazar.\n"
        "\n"
        "  -h, --help         Bu yardımı gösterir.\n"
        "  --version          Sürümü gösterir.\n"
        "\n"
        "Dosyalar bütün olarak yazılır: bir hata ya da kesme (Ctrl+C) olursa hiçbir çıktı\n"
        "dosyası yazılmaz, var olanlar değişmez. Uçbirimde ilerleme standart hataya yazılır.\n"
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
    const QCommandLineOption denetle(QStringLiteral("denetle"), QString());
    const QCommandLineOption json(QStringLiteral("json"), QString());
    const QCommandLineOption yardim({QStringLiteral("h"), QStringLiteral("help"),
                                     QStringLiteral("yardim")},
                                    QString());
    const QCommandLineOption surum(QStringLiteral("version"), QString());
    p.addOptions({sablon, kod, ayar, veri, bicim, kodlama, pdf, klasor, ad, yazici, yazdir,
                  denetle, json, yardim, surum});
    if (!p.parse(QStringList{QStringLiteral("dilekce-bas")} + argumanlar)) {
        if (!p.unknownOptionNames().isEmpty())
            kullanimHatasi(QStringLiteral("bilinmeyen seçenek: ") +
                           p.unknownOptionNames().first());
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
    if (p.isSet(ad) && s.cikti != Secenekler::Cikti::Klasor)
        kullanimHatasi(QStringLiteral("--ad yalnızca --klasor ile kullanılır"));
    s.json = p.isSet(json);
    if (s.json && s.cikti != Secenekler::Cikti::Denetim)
        kullanimHatasi(QStringLiteral("--json yalnızca --denetle ile kullanılır"));
    return s;
}
