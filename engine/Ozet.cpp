#include "engine/Ozet.h"

#include <new>
#include <openssl/evp.h>

namespace {
// Fetched once: OpenSSL otherwise looks the algorithm up on every start.
const EVP_MD* sha256() {
    static EVP_MD* const md = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return md;
}

[[noreturn]] void yetersiz() {
    throw std::bad_alloc();
}
} // namespace

Sha256::Sha256() : ctx_(EVP_MD_CTX_new()) {
    if (!ctx_ || !sha256() || EVP_DigestInit_ex2(ctx_, sha256(), nullptr) != 1) {
        EVP_MD_CTX_free(ctx_);
        yetersiz();
    }
}

Sha256::~Sha256() {
    EVP_MD_CTX_free(ctx_);
}

void Sha256::sifirla() {
    if (!sha256() || EVP_DigestInit_ex2(ctx_, sha256(), nullptr) != 1)
        yetersiz();
}

void Sha256::ekle(QByteArrayView veri) {
    if (!veri.isEmpty() && EVP_DigestUpdate(ctx_, veri.data(), size_t(veri.size())) != 1)
        yetersiz();
}

QByteArray Sha256::sonuc() const {
    // Finished on a copy, so that this one can go on.
    EVP_MD_CTX* kopya = EVP_MD_CTX_new();
    QByteArray ozet(32, Qt::Uninitialized);
    unsigned int n = 0;
    const bool tamam =
        kopya && EVP_MD_CTX_copy_ex(kopya, ctx_) == 1 &&
        EVP_DigestFinal_ex(kopya, reinterpret_cast<unsigned char*>(ozet.data()), &n) == 1;
    EVP_MD_CTX_free(kopya);
    if (!tamam || n != 32)
        yetersiz();
    return ozet;
}

QString Sha256::bitir() {
    unsigned char ozet[32];
    unsigned int n = 0;
    if (EVP_DigestFinal_ex(ctx_, ozet, &n) != 1 || n != 32)
        yetersiz();
    sifirla();
    return QString::fromLatin1(QByteArray::fromRawData(reinterpret_cast<char*>(ozet), 32).toHex());
}

QString Sha256::hexOzet(QByteArrayView veri) {
    Sha256 h;
    h.ekle(veri);
    return h.bitir();
}
