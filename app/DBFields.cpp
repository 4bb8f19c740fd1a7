#include "app/DBFields.h"

namespace {

struct Giris {
    qint16 seviye;
    qint16 kod;
    const char* ad;
};

// The catalogue in order. Fields stand one level below the header they belong to.
constexpr Giris kKatalog[] = {
    {0, -1, "Mevcut Sahalar"},
    {1, -1, "Genel Bilgiler"},
    {2, 1, "Günün Tarihi"},
    {1, -1, "Büro Bilgileri"},
    {2, 2, "Antet"},
    {2, 3, "Büro Adresi"},
    {2, 4, "Büro Telefonu 1"},
    {2, 5, "Büro Telefonu 2"},
    {2, 6, "Büro Faksı 1"},
    {2, 7, "Büro Faksı 2"},
    {2, 8, "Büro E-maili"},
    {2, 9, "Büro WWW"},
    {1, -1, "Genel Föy Bilgileri"},
    {2, 10, "Föy No"},
    {2, 11, "Referans No 1"},
    {2, 12, "Referans No 2"},
    {2, 15, "Form Tipi"},
    {2, 17, "Avukat Adı Soyadı"},
    {2, -1, "İcra Müdürlüğü"},
    {3, 19, "İcra Müdürlüğü"},
    {3, 20, "İcra Müdürlüğü Yetkisi"},
    {3, 21, "İcra Müdürlüğü No"},
    {2, 22, "İcra Dosya No"},
    {2, 23, "Takip Tarihi"},
    {2, 24, "Hesap Tarihi"},
    {2, 25, "Alacak Nedeni Açıklaması"},
    {1, -1, "Alacaklı Bilgileri"},
    {2, 26, "Alacaklı Adı"},
    {2, 27, "Alacaklı Adresi"},
    {1, -1, "Borçlu Bilgileri"},
    {2, -1, "Tüm Borçlular"},
    {3, 30, "Borçlu Adı Soyadı (Yanyana)"},
    {3, 31, "Borçlu Adı Soyadı (Altalta)"},
    {3, 32, "Borçlu Adı Soyadı + Borçlu Adresi (Yanyana)"},
    {3, 33, "Borçlu Adı Soyadı + Borçlu Adresi (Altalta, Adres Yanda)"},
    {3, 34, "Borçlu Adı Soyadı + Borçlu Adresi (Altalta, Adres Altta)"},
    {2, -1, "Seçilen Borçlular"},
    {3, 35, "Seçilen Borçlu Adı Soyadı (Yanyana)"},
    {3, 36, "Seçilen Borçlu Adı Soyadı (Altalta)"},
    {3, 37, "Seçilen Borçlu Adı Soyadı + Borçlu Adresi (Yanyana)"},
    {3, 38, "Seçilen Borçlu Adı Soyadı + Borçlu Adresi (Altalta, Adres Yanda)"},
    {3, 39, "Seçilen Borçlu Adı Soyadı + Borçlu Adresi (Altalta, Adres Altta)"},
    {3, 100, "Seçilen Borçlu Adı Soyadı + Nüfus Bilgileri (Altalta)"},
    {3, 101, "Seçilen Borçlu Adı Soyadı + Borçlu adresi + Nüfus Bilgileri (Altalta)"},
    {1, -1, "Hesap Bilgileri"},
    {2, -1, "Takip Çıkışı"},
    {3, 40, "Takip Çıkışı YTL (Takip Tarihindeki Kur)"},
    {3, 56, "Takip Çıkışı YTL (O Günkü Kur)"},
    {3, 57, "Takip Çıkışı YTL (Seçilen Tarihteki Kur)"},
    {3, 41, "Takip Çıkışı Döviz"},
    {3, 42, "Takip Çıkışı Döviz ve Kur Bilgisi ile YTL (Takip Tarihindeki Kur)"},
    {3, 43, "Takip Çıkışı Döviz ve Kur Bilgisi ile YTL (O Günkü Kur)"},
    {3, 45, "Takip Çıkışı Döviz ve Fiili Ödeme Günüdeki Kur İbaresi"},
    {2, -1, "Toplam Borç"},
    {3, 46, "Toplam Borç YTL (O Günkü Kur)"},
    {3, 58, "Toplam Borç YTL (Seçilen Tarihteki Kur)"},
    {3, 47, "Toplam Borç Döviz ve Kur Bilgisi ile YTL (O Günkü Kur)"},
    {3, 48, "Toplam Borç Döviz ve Kur Bilgisi ile YTL (Seçilen Tarihteki Kur)"},
    {1, -1, "Sonuç Bilgileri"},
    {2, 49, "Sonuç"},
    {2, 50, "Sonuç Tarihi"},
    {2, 52, "Aciz Belgesi Miktarı"},
    {1, -1, "Dava Bilgileri"},
    {2, -1, "Tüm Karşı Taraf"},
    {3, 81, "Şahıs Adı Soyadı (Yanyana)"},
    {3, 82, "Şahıs Adı Soyadı (Altalta)"},
    {3, 83, "Şahıs Adı Soyadı + Adresi (Yanyana)"},
    {3, 84, "Şahıs Adı Soyadı + Adresi (Altalta, Adres Yanda)"},
    {3, 85, "Şahıs Adı Soyadı + Adresi (Altalta, Adres Altta)"},
    {2, -1, "Seçilen Karşı Taraf"},
    {3, 86, "Seçilen Şahıs Adı Soyadı (Yanyana)"},
    {3, 87, "Seçilen Şahıs Adı Soyadı (Altalta)"},
    {3, 88, "Seçilen Şahıs Adı Soyadı + Adresi (Yanyana)"},
    {3, 89, "Seçilen Şahıs Adı Soyadı + Adresi (Altalta, Adres Yanda)"},
    {3, 90, "Seçilen Şahıs Adı Soyadı + Adresi (Altalta, Adres Altta)"},
    {2, 59, "Dava Kodu"},
    {2, 60, "Dava Türü"},
    {2, 61, "Dava Pozisyonu"},
    {2, 62, "Dava Mahkemesi"},
    {2, 63, "Karar"},
    {2, 64, "Savcılık"},
    {2, 65, "Şikayet Tarihi"},
    {2, 66, "Vazgeçme Tarihi"},
    {2, 67, "Hazırlık No"},
    {2, 68, "Dava Tarihi"},
    {2, 69, "Esas No"},
    {2, 70, "Karar No"},
    {2, 71, "Karar Tarihi"},
    {2, 72, "Karar Tebliğ Tarihi"},
    {2, 73, "Karar Tebellüğ Tarihi"},
    {2, 74, "Temyiz Son Günü"},
    {2, 75, "Temyiz Tarihi"},
    {2, 76, "Temyiz Sonucu"},
    {2, 77, "Karar Düzeltme Son Günü"},
    {2, 78, "Karar Düzeltme Tarihi"},
    {2, 79, "Karar Düzeltme Sonucu"},
    {2, 80, "Kesinleşme Tarihi"},
    {1, -1, "Haciz Bilgileri"},
    {2, 91, "Hacze Gidilen Şahıs Adı Soyadı"},
    {2, 92, "Haciz Tarihi"},
    {2, 93, "Haciz Durumu"},
    {2, 94, "Hacizdeki İcra Durumu"},
    {2, 95, "Hacizdeki İcra Müdürlüğü Adı"},
    {2, 96, "Hacizdeki İcra Dosya No"},
    {2, 97, "103 Davetiye Durumu"},
    {2, 98, "103 Tebliğe Çıkış Tarihi"},
    {2, 99, "103 Tebliğ Tarihi"},
    {1, -1, "İlam Bilgileri"},
    {2, 102, "İlamı Veren Mahkeme/Noter/Kurum Ünvanı"},
    {2, 103, "Karar/İlam Tarihi"},
    {2, 104, "İlam Esas No"},
    {2, 105, "İlam Karar No"},
    {2, 106, "İlam Dava Tarihi"},
    {2, 107, "İlam Yevmiye No (Noter İçin)"},
    {2, 108, "İlam Açıklama"},
    {2, 109, "Tüm İlam Bilgisi"},
};

} // namespace

colDBFields::colDBFields() {
    SahalariYukle();
}

clsDBField& colDBFields::Add(const QString& SahaAdi, qint16 SahaKodu, qint16 Seviye, QString& Key) {
    if (SahaKodu >= 1)
        Key = QStringLiteral("k") + QString::number(SahaKodu);
    auto alan = std::make_unique<clsDBField>();
    alan->SahaAdi = SahaAdi;
    alan->SahaKodu = SahaKodu;
    alan->Seviye = Seviye;
    return ekle(std::move(alan), Key);
}

void colDBFields::Remove(int index) {
    cikar(index);
}
void colDBFields::Remove(const QString& key) {
    cikar(konum(key));
}

void colDBFields::SahalariYukle() {
    Reserve(static_cast<int>(std::size(kKatalog)));
    for (const Giris& g : kKatalog) {
        QString anahtar;
        Add(QString::fromUtf8(g.ad), g.kod, g.seviye, anahtar);
    }
}
