#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// The pictures a template carries inside itself: each image's bytes once, under the
// SHA-256 of those bytes (lowercase hex, its "digest"). Picture fields and page underlays
// refer to an image by its digest. The store only grows during a session, so that undoing
// a change finds the picture it brings back; only the images still referred to are
// written with the template.
class ResimDeposu {
public:
    // Keeps the bytes (once) and gives their digest.
    QString ekle(const QByteArray& veri);
    bool varMi(const QString& ozet) const { return veriler_.contains(ozet); }
    QByteArray veri(const QString& ozet) const { return veriler_.value(ozet).veri; }
    // The bytes in base64, made once per image: saving and the recovery copy ask often.
    const QByteArray& base64(const QString& ozet) const;

    // The image last taken in from a file path (a picture field's source), or empty.
    QString yolunOzeti(const QString& yol) const { return yollar_.value(yol); }
    void yoluBagla(const QString& yol, const QString& ozet) { yollar_.insert(yol, ozet); }

    // Reads a picture file into the store as ResimDosyasi reads it; its digest, or empty
    // when it cannot be read, is too large or may not be read (below).
    QString dosyadanAl(const QString& yol);

    // Picture files that may not be read from this machine until the user allows it: those
    // a template from outside (a file, the database, the clipboard) names by path without
    // carrying their picture. They are drawn as missing and never taken in, so that such a
    // template cannot copy a local file into itself.
    void yoluKisitla(const QString& yol) { kisitli_.insert(yol); }
    void yolaIzinVer(const QString& yol) { kisitli_.remove(yol); }
    bool okunabilir(const QString& yol) const { return !kisitli_.contains(yol); }

    void clear();
    bool isEmpty() const { return veriler_.isEmpty(); }

    static QString ozetHesapla(const QByteArray& veri);

    // The format of bytes a template may carry, decided by their signature: "png" or
    // "jpeg", else empty. Nothing else is ever decoded from a template, the clipboard or
    // the database (an SVG, say, could make the reader open files named inside it).
    static QByteArray gomuluBicim(const QByteArray& veri);

private:
    struct Kayit {
        QByteArray veri;
        mutable QByteArray base64;
    };
    QHash<QString, Kayit> veriler_;
    QHash<QString, QString> yollar_;
    QSet<QString> kisitli_;
};
