#include "engine/ResimDeposu.h"

#include "engine/Ozet.h"
#include "engine/ResimDosyasi.h"
#include "engine/RunTimeError.h"

#include <QFile>
#include <QFileInfo>

QString ResimDeposu::ozetHesapla(const QByteArray& veri) {
    return Sha256::hexOzet(veri);
}

QByteArray ResimDeposu::gomuluBicim(const QByteArray& veri) {
    if (veri.startsWith("\x89PNG\r\n\x1a\n"))
        return QByteArrayLiteral("png");
    if (veri.startsWith("\xff\xd8\xff"))
        return QByteArrayLiteral("jpeg");
    return QByteArray();
}

QString ResimDeposu::ekle(const QByteArray& veri) {
    const QString ozet = ozetHesapla(veri);
    if (!veriler_.contains(ozet))
        veriler_.insert(ozet, Kayit{veri, QByteArray()});
    return ozet;
}

const QByteArray& ResimDeposu::base64(const QString& ozet) const {
    static const QByteArray bos;
    const auto it = veriler_.constFind(ozet);
    if (it == veriler_.constEnd())
        return bos;
    if (it->base64.isEmpty() && !it->veri.isEmpty())
        it->base64 = it->veri.toBase64();
    return it->base64;
}

QString ResimDeposu::dosyadanAl(const QString& yol) {
    if (yol.isEmpty() || !okunabilir(yol) || !QFileInfo(yol).isFile())
        return QString();
    try {
        const QString ozet = ekle(ResimDosyasi::oku(yol));
        yoluBagla(yol, ozet);
        return ozet;
    } catch (const RunTimeError&) {
        return QString();
    }
}

void ResimDeposu::clear() {
    veriler_.clear();
    yollar_.clear();
    kisitli_.clear();
}
