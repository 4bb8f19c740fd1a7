#pragma once

#include <QByteArray>
#include <QHash>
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
    // when it cannot be read or is too large.
    QString dosyadanAl(const QString& yol);

    void clear();
    bool isEmpty() const { return veriler_.isEmpty(); }

    static QString ozetHesapla(const QByteArray& veri);

private:
    struct Kayit {
        QByteArray veri;
        mutable QByteArray base64;
    };
    QHash<QString, Kayit> veriler_;
    QHash<QString, QString> yollar_;
};
