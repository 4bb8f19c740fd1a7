#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>
#include <memory>

class Saha;
class SahaParametreleri;

// Parameter tokens in a text field's wording: "{" + the parameter's name + "}". A token
// runs from a "{" to the first "}" after it; there is no escape for braces.
namespace Jetonlar {

// One reference of the stored form: the name and the 1-based position of its "@".
struct Referans {
    QString adi;
    int yeri;
    QString anahtar() const { return adi + QString::number(yeri); }
};

// The stored forms of an editor text: each token replaced by one "@", and the
// references in order. A "{" without a closing brace and everything after it stay as
// they are.
struct Saklanan {
    QString sablonMetin;
    QList<Referans> referanslar;
};
Saklanan sakla(const QString& metin);

// The references as the field keeps them: type 1, the name, the position and the key
// name + position. A key already taken raises the collection's error.
std::unique_ptr<SahaParametreleri> sahaParametreleri(const Saklanan& saklanan);

// A text field's stored forms as the field keeps them; when its references do not fit
// its "@" text (out of order, beyond its end, not on an "@"), those derived from its text
// with tokens.
Saklanan sahaninJetonlari(const Saha& saha);

// The stored text with each reference's "@" replaced by what `yerine` gives for that
// reference (its token, its value). References out of order (a position before the end
// of the previous one) raise the invalid-call error.
template <class F>
QString yerlestir(const QString& sablonMetin, const QList<Referans>& referanslar, F&& yerine);

// The editor text of the stored forms: each reference's "@" replaced by its token.
QString geriAc(const QString& sablonMetin, const QList<Referans>& referanslar);

// The 0-based character ranges (start, length) of the tokens, braces included, as
// coloured: from each "{" to the first "}" after it; scanning goes on after that "}".
QList<QPair<int, int>> jetonAraliklari(const QString& metin);

// Whether a caret (0-based, nothing selected) stands inside a token: walking back from
// the character before it over at most `enUzun` + 2 characters, a "{" comes before a "}".
bool jetonIcinde(const QString& metin, int caret, int enUzun);

// The token around a caret: the nearest "{" at or before the character before the caret
// and the nearest "}" at or after it, as a 0-based (start, length); length 0 when either
// brace is missing.
QPair<int, int> caretJetonu(const QString& metin, int caret);

[[noreturn]] void siraDisi(const Referans& referans);

template <class F>
QString yerlestir(const QString& t, const QList<Referans>& referanslar, F&& yerine) {
    if (referanslar.isEmpty())
        return t;
    QString sonuc;
    sonuc.reserve(t.size() * 2);
    int bas = 1;
    for (const Referans& r : referanslar) {
        if (r.yeri < bas)
            siraDisi(r);
        sonuc += QStringView(t).mid(bas - 1, r.yeri - bas);
        sonuc += yerine(r);
        bas = r.yeri + 1;
    }
    if (bas <= t.size())
        sonuc += QStringView(t).mid(bas - 1);
    return sonuc;
}

} // namespace Jetonlar
