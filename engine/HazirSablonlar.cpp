#include "engine/HazirSablonlar.h"

#include "engine/Jetonlar.h"
#include "engine/Rapor.h"
#include "engine/SablonDeposu.h"

namespace {

// A text field whose wording may hold tokens; the stored forms are derived from it.
Saha& metin(Sayfa& s, const QString& ad, int x1, int y1, int x2, int y2, const QString& icerik,
            qint32 hiza = 1, int boy = 11, bool kalin = false) {
    const Jetonlar::Saklanan k = Jetonlar::sakla(icerik);
    Saha& saha =
        s.Sahalar().Add(4, 0, x1, y1, x2, y2, QStringLiteral("Times New Roman"), boy, kalin, false,
                        false, 1, hiza, icerik, k.sablonMetin, 0, ad, QString(), true);
    saha.setSahaParametreleri(Jetonlar::sahaParametreleri(k));
    return saha;
}

Saha& cizgi(Sayfa& s, const QString& ad, int x1, int y1, int x2, int y2) {
    return s.Sahalar().Add(3, 0, x1, y1, x2, y2, QString(), 0, false, false, false, 1, 1,
                           QString(), QString(), 0, ad, QString(), true);
}

void parametreler(Rapor& r, std::initializer_list<std::pair<int, const char*>> liste) {
    for (const auto& [id, ad] : liste)
        r.Parametreler().Add(id, QString::fromUtf8(ad), QString(), QString::fromUtf8(ad));
}

Sayfa& antetliSayfa(Rapor& r, const QString& muhatap) {
    Sayfa& s = r.Sayfalar().Add(1, 1, 794, 1123, QString());
    // Boxes leave room for the line height of the common serif faces.
    // The letterhead repeats on every continuation page.
    metin(s, QStringLiteral("Antet"), 60, 40, 734, 110,
          QStringLiteral("{Antet}\n{Büro Adresi}\nTel: {Büro Telefonu 1}  Faks: {Büro Faksı 1}"), 2,
          11, true)
        .setHerSayfada(true);
    cizgi(s, QStringLiteral("AntetCizgisi"), 60, 116, 734, 116).setHerSayfada(true);
    metin(s, QStringLiteral("Muhatap"), 60, 140, 734, 165, muhatap, 2, 13, true);
    metin(s, QStringLiteral("DosyaNo"), 454, 185, 734, 209,
          QStringLiteral("Dosya No: {İcra Dosya No}"), 3);
    // Any number of debtors: the parties grow and push the rest down, onto a second page
    // when needed.
    metin(s, QStringLiteral("Taraflar"), 60, 225, 734, 330,
          QStringLiteral(
              "ALACAKLI\t: {Alacaklı Adı}\n\t  {Alacaklı Adresi}\nVEKİLİ\t: {Avukat Adı Soyadı}\n"
              "BORÇLU\t: {Borçlu Adı Soyadı + Borçlu Adresi (Altalta, Adres Altta)}"))
        .setUzayabilir(true);
    return s;
}

void imza(Sayfa& s) {
    metin(s, QStringLiteral("Imza"), 474, 560, 734, 640,
          QStringLiteral("{Günün Tarihi}\nAlacaklı Vekili\n{Avukat Adı Soyadı}"), 2);
}

// A one-page petition to the enforcement office: letterhead, parties, an optional
// subject line, the body and the signature.
std::unique_ptr<Rapor> dilekce(qint32 kod, const QString& ad, const QString& konu,
                               const QString& govde) {
    auto r = std::make_unique<Rapor>();
    r->setRaporKodu(kod);
    r->setRaporAdi(ad);
    parametreler(*r, {{2, "Antet"},
                      {3, "Büro Adresi"},
                      {4, "Büro Telefonu 1"},
                      {6, "Büro Faksı 1"},
                      {19, "İcra Müdürlüğü"},
                      {22, "İcra Dosya No"},
                      {26, "Alacaklı Adı"},
                      {27, "Alacaklı Adresi"},
                      {17, "Avukat Adı Soyadı"},
                      {34, "Borçlu Adı Soyadı + Borçlu Adresi (Altalta, Adres Altta)"},
                      {1, "Günün Tarihi"}});
    Sayfa& s = antetliSayfa(*r, QStringLiteral("{İcra Müdürlüğü} MÜDÜRLÜĞÜ'NE"));
    if (!konu.isEmpty())
        metin(s, QStringLiteral("Konu"), 60, 345, 734, 369, QStringLiteral("KONU\t: ") + konu);
    metin(s, QStringLiteral("Govde"), 60, 390, 734, 520, govde, 4).setUzayabilir(true);
    imza(s);
    return r;
}

std::unique_ptr<Rapor> hacizTalebi() {
    return dilekce(
        1, QStringLiteral("Haciz Talebi"),
        QStringLiteral("Borçlunun menkul ve gayrimenkul mallarının haczi talebidir."),
        QStringLiteral("Yukarıda numarası yazılı dosyada borçlu hakkında yapılan takip "
                       "kesinleşmiş olup borç ödenmemiştir. Borçlunun menkul ve "
                       "gayrimenkul mallarının, üçüncü kişilerdeki hak ve alacaklarının "
                       "haczine karar verilmesini ve sonucunun tarafımıza bildirilmesini "
                       "saygılarımızla arz ve talep ederiz."));
}

std::unique_ptr<Rapor> dosyaKapamaTalebi() {
    return dilekce(
        2, QStringLiteral("Dosya Kapama Talebi"), QString(),
        QStringLiteral("Yukarıda numarası yazılı dosyadaki alacağımız borçlu tarafından "
                       "haricen tahsil edilmiştir. Dosyanın işlemden kaldırılarak "
                       "kapatılmasını ve konulan hacizlerin kaldırılmasını saygılarımızla "
                       "arz ve talep ederiz."));
}

} // namespace

std::unique_ptr<Rapor> hazirSablon(qint32 kod) {
    switch (kod) {
    case 1:
        return hacizTalebi();
    case 2:
        return dosyaKapamaTalebi();
    default:
        return nullptr;
    }
}

void hazirSablonlariEkle(QSqlDatabase db) {
    SablonDeposu::tabloyuOlustur(db);
    SablonDeposu::kimlikSutunuEkle(db);
    for (qint32 kod : {1, 2}) {
        if (!SablonDeposu::mevcutmu(db, kod))
            SablonDeposu::kaydet(db, *hazirSablon(kod), true);
    }
}
