#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

struct evp_md_ctx_st;

// SHA-256 through OpenSSL, which uses the processor's SHA instructions where it has them:
// several times faster than QCryptographicHash on the megabytes of a large run's PDF and
// register rows.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void ekle(QByteArrayView veri);
    // The digest of what was added so far, in lowercase hex; adding may go on after it.
    QString hex() const;
    // The digest in lowercase hex, and starts over (no copy of the state, as `hex` makes).
    QString bitir();
    // Starts over, as a new one.
    void sifirla();

    // The digest of `veri` in lowercase hex.
    static QString hexOzet(QByteArrayView veri);

private:
    evp_md_ctx_st* ctx_;
};
