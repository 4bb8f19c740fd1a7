#pragma once

#include "engine/SahaDurumu.h"
#include "engine/Sayfa.h"

#include <QList>
#include <QUndoCommand>
#include <memory>

class Parametre;
class Rapor;
class Saha;
class Sayfa;

// Where the document's active page and field are: 1-based positions, 0 for none; with
// the positions of the other selected fields of that page.
struct AktifKonum {
    int sayfa = 0;
    int saha = 0;
    QList<int> ekler;
    bool operator==(const AktifKonum& o) const {
        // Empty lists compare by size: Qt's comparison of an empty list with an unallocated
        // one hands memcmp a null pointer.
        return sayfa == o.sayfa && saha == o.saha && ekler.size() == o.ekler.size() &&
               (ekler.isEmpty() || ekler == o.ekler);
    }

    // The same selection after the field at `sira` of `sayfa` left the page: it drops out,
    // later ones move one place earlier.
    AktifKonum sahaCikinca(int sayfaSirasi, int sira) const;
    // The same selection after the field at `eski` moved to `yeni` on `sayfa`.
    AktifKonum sahaTasininca(int sayfaSirasi, int eski, int yeni) const;
};

// Ids of commands whose runs merge into one step (QUndoCommand::id).
namespace KomutKimligi {
constexpr int KlavyeTasima = 1;
constexpr int KlavyeBoyutlandirma = 2;
constexpr int Yerlesim = 3;
constexpr int Ad = 4;
} // namespace KomutKimligi

// A change of the document on its undo stack. Objects are reached by their positions,
// which undo and redo find exactly as they were. Each step also puts back the active page
// and field it had before (undo) or after (redo) the change, so that what changes is in
// front of the user.
class RaporKomutu : public QUndoCommand {
public:
    void undo() override;
    void redo() override;

protected:
    RaporKomutu(Rapor& rapor, const QString& metin, QUndoCommand* ust);
    virtual void geri() = 0;
    virtual void ileri() = 0;

    Rapor& rapor_;
    AktifKonum aktifGeri_;
    AktifKonum aktifIleri_;
};

// Field values before and after a change (move, resize, format, picture, content,
// layout), for one field or several of one page. With an id, successive changes of the
// same fields merge into one step.
class SahaDegisikligi : public RaporKomutu {
public:
    struct Degisim {
        int saha; // position on the page
        SahaDurumu once, sonra;
    };
    SahaDegisikligi(Rapor& rapor, const QString& metin, int sayfa, QList<Degisim> degisimler,
                    int kimlik, int alt, QUndoCommand* ust);
    int id() const override { return kimlik_; }
    bool mergeWith(const QUndoCommand* diger) override;

private:
    void geri() override;
    void ileri() override;
    void uygula(bool sonra);

    int sayfa_;
    QList<Degisim> degisimler_;
    int kimlik_;
    int alt_; // what else must match to merge (the layout box), -1 when nothing
};

// A field moved to another place in its page's order (the painting order).
class SahaSirasiDegisikligi : public RaporKomutu {
public:
    SahaSirasiDegisikligi(Rapor& rapor, const QString& metin, int sayfa, int eski, int yeni,
                          QUndoCommand* ust);

private:
    void geri() override { tasi(yeni_, eski_); }
    void ileri() override { tasi(eski_, yeni_); }
    void tasi(int nereden, int nereye);

    int sayfa_, eski_, yeni_;
};

// A step that puts an object into one of the document's collections or takes it out. It
// holds the object while it is out, so that it comes back as the same object.
template <class T> class EklemeCikarmaAdimi : public RaporKomutu {
protected:
    EklemeCikarmaAdimi(Rapor& rapor, const QString& metin, bool ekleme, QUndoCommand* ust)
        : RaporKomutu(rapor, metin, ust), ekleme_(ekleme) {}
    virtual void koy() = 0; // puts the held object in
    virtual void al() = 0;  // takes it out and holds it
    void geri() override { ekleme_ ? al() : koy(); }
    void ileri() override { ekleme_ ? koy() : al(); }

    bool ekleme_;
    std::unique_ptr<T> disarida_;
};

// A field added at the end of a page, or removed from its place.
class SahaEklemeCikarma : public EklemeCikarmaAdimi<Saha> {
public:
    // Adds a new field with the given values at the end of the page; it becomes active.
    static SahaEklemeCikarma* ekleme(Rapor& rapor, int sayfa, const SahaDurumu& d,
                                     QUndoCommand* ust);
    // Removes the field at a position; nothing is selected afterwards.
    static SahaEklemeCikarma* cikarma(Rapor& rapor, int sayfa, int saha, QUndoCommand* ust);
    ~SahaEklemeCikarma() override;

private:
    SahaEklemeCikarma(Rapor& rapor, const QString& metin, bool ekleme, int sayfa, int saha,
                      QUndoCommand* ust);
    void koy() override;
    void al() override;

    int sayfa_, saha_;
};

// A document parameter added at the end or removed from its place.
class ParametreEklemeCikarma : public EklemeCikarmaAdimi<Parametre> {
public:
    static ParametreEklemeCikarma* ekleme(Rapor& rapor, qint64 id, const QString& adi,
                                          const QString& deger, const QString& anahtar,
                                          QUndoCommand* ust);
    static ParametreEklemeCikarma* cikarma(Rapor& rapor, int sira, QUndoCommand* ust);
    ~ParametreEklemeCikarma() override;

private:
    ParametreEklemeCikarma(Rapor& rapor, const QString& metin, bool ekleme, int sira,
                           QUndoCommand* ust);
    void koy() override;
    void al() override;

    int sira_;
    QString anahtar_;
};

// A page added at the end or removed from its place, with its fields.
class SayfaEklemeCikarma : public EklemeCikarmaAdimi<Sayfa> {
public:
    static SayfaEklemeCikarma* ekleme(Rapor& rapor, qint64 no, qint32 yon, qint64 genislik,
                                      qint64 yukseklik, QUndoCommand* ust);
    static SayfaEklemeCikarma* cikarma(Rapor& rapor, int sira, QUndoCommand* ust);
    ~SayfaEklemeCikarma() override;

private:
    SayfaEklemeCikarma(Rapor& rapor, const QString& metin, bool ekleme, int sira,
                       QUndoCommand* ust);
    void koy() override;
    void al() override;

    int sira_;
    QString anahtar_;
};

// A page's number, orientation and size.
struct SayfaBilgisi {
    qint16 no = 0;
    qint32 yon = 1;
    qint16 genislik = 0, yukseklik = 0;
    bool operator==(const SayfaBilgisi&) const = default;
};

class SayfaDegisikligi : public RaporKomutu {
public:
    SayfaDegisikligi(Rapor& rapor, int sira, SayfaBilgisi once, SayfaBilgisi sonra,
                     QUndoCommand* ust);

private:
    void geri() override;
    void ileri() override;
    void uygula(const SayfaBilgisi& b);

    int sira_;
    SayfaBilgisi once_, sonra_;
};

// A page's underlay set, changed or removed.
class ArkaPlanDegisikligi : public RaporKomutu {
public:
    ArkaPlanDegisikligi(Rapor& rapor, int sira, ArkaPlan once, ArkaPlan sonra, QUndoCommand* ust);

private:
    void geri() override;
    void ileri() override;
    void uygula(const ArkaPlan& a);

    int sira_;
    ArkaPlan once_, sonra_;
};

// Only the active page and field change (a choice made in the pages dialog).
class AktifDegisikligi : public RaporKomutu {
public:
    AktifDegisikligi(Rapor& rapor, AktifKonum once, AktifKonum sonra, QUndoCommand* ust);

private:
    void geri() override {}
    void ileri() override {}
};

// The template's name.
class AdDegisikligi : public RaporKomutu {
public:
    AdDegisikligi(Rapor& rapor, QString once, QString sonra, QUndoCommand* ust);
    int id() const override { return KomutKimligi::Ad; }
    bool mergeWith(const QUndoCommand* diger) override;

private:
    void geri() override;
    void ileri() override;

    QString once_, sonra_;
};

// The parameter whose value is a petition's key in the register.
class DefterAnahtariDegisikligi : public RaporKomutu {
public:
    DefterAnahtariDegisikligi(Rapor& rapor, QString once, QString sonra, QUndoCommand* ust);

private:
    void geri() override;
    void ileri() override;

    QString once_, sonra_;
};

// Several changes made as one step (a dialog's work, a bulk apply). Its children are run
// as they are added; the step goes on the stack when it is complete, if anything changed.
class BirlesikKomut : public QUndoCommand {
public:
    explicit BirlesikKomut(const QString& metin) : QUndoCommand(metin) {}
    void redo() override;

private:
    bool calisti_ = false;
};
