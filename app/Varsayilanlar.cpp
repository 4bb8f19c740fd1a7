#include "app/Varsayilanlar.h"

#include "app/Genel.h"
#include "app/YaziciAyarlari.h"
#include "engine/Numeric.h"
#include "engine/RunTimeError.h"

#include <QDir>
#include <QSettings>

namespace {
QSettings kullaniciAyarlari() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope,
                     QString::fromLatin1(YaziciAyarlari::KullaniciDeposu));
}
} // namespace

QString ayarOku(const QString& bolum, const QString& anahtar, const QString& varsayilan) {
    const QVariant v = kullaniciAyarlari().value(bolum + QLatin1Char('/') + anahtar);
    return v.isValid() ? v.toString() : varsayilan;
}

AyarYazici::AyarYazici()
    : ayarlar_(QSettings::IniFormat, QSettings::UserScope,
               QString::fromLatin1(YaziciAyarlari::KullaniciDeposu)) {}

void AyarYazici::yaz(const QString& bolum, const QString& anahtar, const QString& deger) {
    ayarlar_.setValue(bolum + QLatin1Char('/') + anahtar, deger);
}

bool AyarYazici::bitir() {
    ayarlar_.sync();
    return ayarlar_.status() == QSettings::NoError;
}

void ayarYaz(const QString& bolum, const QString& anahtar, const QString& deger) {
    AyarYazici y;
    y.yaz(bolum, anahtar, deger);
    if (!y.bitir())
        hataVer(HataNo::DosyaGirisCikis, y.dosya());
}

namespace {
[[noreturn]] void donusmez(const QString& metin) {
    hataVer(HataNo::TurUyusmazligi, QStringLiteral("\"%1\" dönüştürülemiyor").arg(metin));
}

double sayi(const QString& metin) {
    double d = 0;
    if (!parseDecimal(metin, &d))
        donusmez(metin);
    return d;
}
} // namespace

bool ayarMantiksal(const QString& metin) {
    const QString t = metin.trimmed().toLower();
    if (t == QLatin1String("true") || t == QStringLiteral("doğru"))
        return true;
    if (t == QLatin1String("false") || t == QStringLiteral("yanlış"))
        return false;
    return sayi(metin) != 0.0;
}

qint16 ayarInt16(const QString& metin) {
    return roundedInt16(sayi(metin));
}
qint32 ayarInt32(const QString& metin) {
    return roundedInt32(sayi(metin));
}

double izgaraAdimiMetni(const QString& metin) {
    double d = 0;
    if (!parseDecimal(metin, &d) || !(d > 0) || d > 1000)
        return 0;
    return d;
}

void VarsayilanlariYukle() {
    const QString D = QStringLiteral("Defaults");
    // Each value is read and converted in the store's order; the first failure stops
    // start-up, and the message names the setting.
    auto oku = [](const QString& bolum, const char* anahtar, const QString& varsayilan,
                  auto donustur) {
        const QString ad = QString::fromLatin1(anahtar);
        const QString metin = ayarOku(bolum, ad, varsayilan);
        try {
            return donustur(metin);
        } catch (const RunTimeError& e) {
            throw RunTimeError(
                e.number(),
                QStringLiteral("Ayar okunamadı (%1\\%2): %3").arg(bolum, ad, e.description()));
        }
    };
    VarsayilanDegerler v;
    v.FontBold = oku(D, "FontBold", QStringLiteral("0"), ayarMantiksal);
    v.FontUnderline = oku(D, "FontUnderline", QStringLiteral("0"), ayarMantiksal);
    v.FontItalic = oku(D, "FontItalic", QStringLiteral("0"), ayarMantiksal);
    v.FontName = ayarOku(D, QStringLiteral("FontName"), QStringLiteral("Times New Roman TUR"));
    v.FontSize = oku(D, "FontSize", QStringLiteral("10"), ayarInt16);
    v.Alignment = oku(D, "Alignment", QStringLiteral("1"), ayarInt32);
    v.Renk = oku(D, "Renk", QStringLiteral("0"), ayarInt32);
    v.DrawStyle = oku(D, "DrawStyle", QStringLiteral("0"), ayarInt16);
    v.DrawWidth = oku(D, "DrawWidth", QStringLiteral("1"), ayarInt16);
    const QString O = QStringLiteral("Options");
    v.Unit = oku(O, "Unit", QStringLiteral("1"), ayarInt16);
    // A grid step that is not a positive number (a hand-edited file) falls back to the
    // default: the grid is a drawing aid, not worth stopping start-up for.
    const auto adim = [&oku, &O](const char* anahtar, double varsayilan) {
        const double d = oku(O, anahtar, QString::number(varsayilan), izgaraAdimiMetni);
        return d > 0 ? d : varsayilan;
    };
    v.IzgaraCm = adim("IzgaraCm", 0.25);
    v.IzgaraPiksel = adim("IzgaraPiksel", 10);
    v.IzgaraGoster = oku(O, "IzgaraGoster", QStringLiteral("0"), ayarMantiksal);
    v.IzgarayaTuttur = oku(O, "IzgarayaTuttur", QStringLiteral("0"), ayarMantiksal);

    GenelDurum& g = Genel();
    g.Varsayilanlar = v;
    // The starting folder of the file dialogs: the user's home folder on this system.
    g.VarsayilanKlasor = QDir::homePath() + QLatin1Char('/');
}
