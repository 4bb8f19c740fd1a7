#include "engine/Ozet.h"

#include <memory>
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

// Finishes `ctx` into the digest in lowercase hex.
QString hexBitir(EVP_MD_CTX* ctx) {
    unsigned char ozet[32];
    unsigned int n = 0;
    if (EVP_DigestFinal_ex(ctx, ozet, &n) != 1 || n != 32)
        yetersiz();
    return QString::fromLatin1(QByteArray::fromRawData(reinterpret_cast<char*>(ozet), 32).toHex());
}
} // namespace

Sha256::Sha256() : ctx_(EVP_MD_CTX_new()) {
    if (!ctx_)
        yetersiz();
    try {
        sifirla();
    } catch (...) {
        EVP_MD_CTX_free(ctx_);
        throw;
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

QString Sha256::hex() const {
    // Finished on a copy, so that this one can go on.
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> kopya(EVP_MD_CTX_new(),
                                                                        EVP_MD_CTX_free);
    if (!kopya || EVP_MD_CTX_copy_ex(kopya.get(), ctx_) != 1)
        yetersiz();
    return hexBitir(kopya.get());
}

QString Sha256::bitir() {
    const QString ozet = hexBitir(ctx_);
    sifirla();
    return ozet;
}

QString Sha256::hexOzet(QByteArrayView veri) {
    Sha256 h;
    h.ekle(veri);
    return h.bitir();
}
