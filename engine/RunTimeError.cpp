#include "engine/RunTimeError.h"

RunTimeError::RunTimeError(int number, QString description)
    : number_(number), description_(std::move(description)), what_(description_.toStdString()) {}

QString hataAciklamasi(int number) {
    switch (number) {
    case HataNo::GecersizCagri:
        return QStringLiteral("Geçersiz yordam çağrısı veya bağımsız değişken");
    case HataNo::Tasma:
        return QStringLiteral("Taşma");
    case HataNo::AralikDisi:
        return QStringLiteral("Alt simge aralık dışında");
    case HataNo::SifiraBolme:
        return QStringLiteral("Sıfıra bölme");
    case HataNo::TurUyusmazligi:
        return QStringLiteral("Tür uyuşmazlığı");
    case HataNo::DosyaBulunamadi:
        return QStringLiteral("Dosya bulunamadı");
    case HataNo::DosyaGirisCikis:
        return QStringLiteral("Dosya erişim hatası");
    case HataNo::AnahtarVar:
        return QStringLiteral("Bu anahtar koleksiyonda başka bir öğe için zaten kullanılıyor");
    case HataNo::GecersizSablon:
        return QStringLiteral("Bu geçerli bir dilekçe şablonu değil");
    case HataNo::SablonSurumu:
        return QStringLiteral("Şablon programın daha yeni bir sürümüyle kaydedilmiş");
    case HataNo::SablonCokBuyuk:
        return QStringLiteral("Şablon çok büyük");
    case HataNo::ResimOkunamadi:
        return QStringLiteral("Resim okunamıyor");
    case HataNo::ResimCokBuyuk:
        return QStringLiteral("Resim çok büyük");
    case HataNo::AyarKaydi:
        return QStringLiteral("Bağlantı ayar dosyası kullanılamıyor");
    case HataNo::GirisAyari:
        return QStringLiteral("Veritabanı giriş ayarı eksik");
    case HataNo::Baglanti:
        return QStringLiteral("Veritabanı bağlantısı açılamadı");
    case HataNo::Veritabani:
        return QStringLiteral("Veritabanı işlemi başarısız oldu");
    case HataNo::KodAlinmis:
        return QStringLiteral("Bu dilekçe kodu başka bir kullanıcı tarafından alınmış");
    case HataNo::SablonTablosu:
        return QStringLiteral("Şablon tablosu kullanılamıyor");
    case HataNo::SablonDegisti:
        return QStringLiteral("Bu şablon siz açtıktan sonra başka bir kullanıcı tarafından "
                              "değiştirildi.");
    case HataNo::SablonSilindi:
        return QStringLiteral("Bu şablon siz açtıktan sonra başka bir kullanıcı tarafından "
                              "silindi.");
    case HataNo::Defter:
        return QStringLiteral("Dilekçe Defteri'ne yazılamıyor");
    case HataNo::VeriDosyasi:
    case HataNo::VeriKodlamasi:
        return QStringLiteral("Veri dosyası okunamıyor");
    case HataNo::DegerEksik:
        return QStringLiteral("Dilekçe eksik kalır");
    case HataNo::Yazici:
        return QStringLiteral("Yazıcı hatası");
    case HataNo::GeriAlinamadi:
        return QStringLiteral("Dosyalar önceki hâline getirilemedi");
    case HataNo::Kesildi:
        return QStringLiteral("Kesildi");
    default:
        return QStringLiteral("Uygulama tanımlı hata");
    }
}

void hataVer(int number, const QString& detail) {
    QString text = hataAciklamasi(number);
    if (!detail.isEmpty())
        text += QStringLiteral(": ") + detail;
    throw RunTimeError(number, text);
}

int hataNumarasi(const std::exception& e) {
    if (auto* r = dynamic_cast<const RunTimeError*>(&e))
        return r->number();
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return 7; // out of memory
    return 51;    // internal error
}

QString hataMetni(const std::exception& e) {
    if (auto* r = dynamic_cast<const RunTimeError*>(&e))
        return r->description();
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return QStringLiteral("Yetersiz bellek");
    return QStringLiteral("İç hata: ") + QString::fromLocal8Bit(e.what());
}
