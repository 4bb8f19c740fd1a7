#pragma once

#include "engine/Boyama.h"
#include "engine/Komutlar.h"
#include "engine/Parametre.h"
#include "engine/RaporOlaylari.h"
#include "engine/ResimDeposu.h"
#include "engine/Saha.h"
#include "engine/Sayfa.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QUndoCommand;
class QUndoStack;

// The template document: pages with their fields, the document's parameters, its name
// and database code, and the operations that load, save, paint and print it.
class Rapor {
public:
    Rapor();
    ~Rapor();
    Rapor(const Rapor&) = delete;
    Rapor& operator=(const Rapor&) = delete;

    ::Sayfalar& Sayfalar() { return *sayfalar_; }
    const ::Sayfalar& Sayfalar() const { return *sayfalar_; }
    ::Parametreler& Parametreler() { return *parametreler_; }
    const ::Parametreler& Parametreler() const { return *parametreler_; }
    // The pictures the template carries (picture fields, page underlays).
    ResimDeposu& Resimler() { return resimler_; }
    const ResimDeposu& Resimler() const { return resimler_; }

    // The active page and field are observers; removing them from the document clears them.
    // Setting them tells the observers when they change.
    Sayfa* AktifSayfa() const { return aktifSayfa_; }
    void setAktifSayfa(Sayfa* sayfa);
    Saha* AktifSaha() const { return aktifSaha_; }
    // Makes one field (or none) the active one and the whole selection.
    void setAktifSaha(Saha* saha);
    // The selected fields, all on the active page: the active field first (the one others
    // are aligned to), then the others in the order they were selected. Setting it makes
    // its first field the active one; fields not on the active page are left out.
    const QList<Saha*>& Secim() const { return secim_; }
    void setSecim(const QList<Saha*>& sahalar);
    bool seciliMi(const Saha* saha) const { return secim_.contains(saha); }
    AktifKonum aktifKonum() const;
    void setAktifKonum(const AktifKonum& konum);
    // 1-based positions; 0 when not found.
    int sayfaSirasi(const Sayfa* sayfa) const;
    static int sahaSirasi(const Sayfa& sayfa, const Saha* saha);
    Sayfa* sayfaKonumda(int sira) const;
    // The page a field is on; a field outside the document is an error.
    Sayfa& sahaninSayfasi(const Saha& saha) const;

    // What the document tells its observers after a change.
    RaporOlaylari& Olaylar() const { return *olaylar_; }

    // The changes made to the document, as steps that can be undone and redone. The
    // document counts as modified while it differs from what was last stored: saving
    // marks the stack's clean point.
    QUndoStack& Gecmis() const { return *gecmis_; }
    bool Degisti() const;

    // Changes of the document. Each becomes a step of the undo stack (or of the combined
    // step being built), and tells the observers what changed.
    //
    // Runs `islem` on a field as one step named `metin`; nothing is recorded when it
    // changes nothing. With a merge id (KomutKimligi) a run of such steps on the same
    // field becomes one; `alt` must match as well. An error raised by `islem` leaves the
    // field as it was and goes on to the caller. True when the field changed.
    bool SahayiDegistir(Saha& saha, const QString& metin, const std::function<void(Saha&)>& islem,
                        int kimlik = -1, int alt = -1);
    // Adds a field with these values at the end of a page; it becomes the active field.
    Saha& SahaEkle(Sayfa& sayfa, const SahaDurumu& degerler);
    // Several fields of one page changed by `islem` as one step (see SahayiDegistir).
    bool SahalariDegistir(const QList<Saha*>& sahalar, const QString& metin,
                          const std::function<void(Saha&)>& islem, int kimlik = -1, int alt = -1);
    // Removes a field; nothing is selected afterwards.
    void SahaSil(Saha& saha);
    // Removes several fields of one page as one step; nothing is selected afterwards.
    void SahalariSil(const QList<Saha*>& sahalar);
    // Brings fields to the front (painted last) or sends them to the back, keeping their
    // order among themselves, as one step. False when nothing moved.
    bool SahalariSirala(const QList<Saha*>& sahalar, bool one);
    Parametre& ParametreEkle(qint64 id, const QString& adi, const QString& anahtar);
    void ParametreSil(int sira);
    Sayfa& SayfaEkle(qint64 no, qint32 yon, qint64 genislik, qint64 yukseklik);
    void SayfaSil(int sira);
    void SayfayiDegistir(int sira, const SayfaBilgisi& yeni);
    // Sets (or with an empty picture removes) the underlay of the page at a position.
    void ArkaPlaniDegistir(int sira, const ArkaPlan& yeni);
    // Makes a page active with its first field (or none).
    void SayfayiAktifYap(int sira);
    void AdiDegistir(const QString& ad);

    // A combined step: the changes made until it ends go on the stack as one step, named
    // `metin`, if anything changed. Combined steps do not nest.
    void birlesikBaslat(const QString& metin);
    void birlesikBitir();
    // Takes back the changes made since the combined step began; nothing goes on the stack.
    void birlesikVazgec();
    bool birlesikSuruyor() const { return birlesik_ != nullptr; }
    // Whether the combined step being built holds a change yet.
    bool birlesikDoldu() const { return birlesik_ && birlesik_->childCount() > 0; }
    // The parent for a new step: the combined step being built, or none.
    QUndoCommand* ustKomut() const { return birlesik_.get(); }
    // Runs a new step: into the combined step being built, or onto the stack.
    void calistir(QUndoCommand* komut);
    // Runs `islem` as one step named `metin`: inside the combined step being built, or as a
    // combined step of its own.
    void tekAdimda(const QString& metin, const std::function<void()>& islem);

    // 0 = not from the database, 1..300 ready-made, above 300 the user's.
    qint32 RaporKodu() const { return raporKodu_; }
    void setRaporKodu(qint32 v) { raporKodu_ = v; }
    const QString& RaporAdi() const { return raporAdi_; }
    // The version of its database row (SablonDeposu) the document was loaded or last saved
    // as; none for a document that has not met the database in this session. A save to
    // the row checks that the row is still at this version.
    const std::optional<QString>& VeritabaniSurumu() const { return veritabaniSurumu_; }
    void setVeritabaniSurumu(const std::optional<QString>& v) { veritabaniSurumu_ = v; }
    // The SHA-256 of the row's stored template as loaded: a row without a version (written
    // by another program) is still known to be unchanged by it.
    const QString& VeritabaniOzeti() const { return veritabaniOzeti_; }
    void setVeritabaniOzeti(const QString& v) { veritabaniOzeti_ = v; }
    // The identity of its database row (the table's "kimlik" column): the same template
    // whatever its name or version; empty where the row or the column has none.
    const QString& VeritabaniKimligi() const { return veritabaniKimligi_; }
    void setVeritabaniKimligi(const QString& v) { veritabaniKimligi_ = v; }
    void setRaporAdi(const QString& v) { raporAdi_ = v; }
    void setDosyaAdi(const QString& v) { dosyaAdi_ = v; }
    const QString& DosyaAdi() const { return dosyaAdi_; }

    // The parameter whose value registers a petition (its key in the register); empty:
    // "İcra Dosya No" where the template has it, else the record's number.
    const QString& DefterAnahtari() const { return defterAnahtari_; }
    void setDefterAnahtari(const QString& v) { defterAnahtari_ = v; }
    // Chooses that parameter as one step.
    void DefterAnahtariniDegistir(const QString& parametre);

    // A one-byte document setting; new documents get 1.
    quint8 Duzen() const { return duzen_; }
    void setDuzen(quint8 v) { duzen_ = v; }

    // The database connection, by its Qt connection name. A document that has none uses
    // the one handed to an earlier document.
    void setBaglanti(const QString& baglantiAdi);
    QSqlDatabase Baglanti() const;

    // Loads the document: (False, False, False) from the file DosyaAdi, (True, True, False)
    // from the database row RaporKodu. On failure it raises an error and keeps its content.
    void Yukle(bool veritabanindan, bool tumu, bool salt);
    // Saves the document: (False, False) to the file DosyaAdi, (True, True) to the database
    // row RaporKodu, only while the row is at the version the document knows (else the
    // changed or deleted error of SablonDeposu::kaydet); (True, False) only as a new row,
    // raising the code-taken error when another designer stored that code meanwhile.
    void Kaydet(bool veritabanina, bool ustuneYaz);
    // Gives a picture field the picture file at `yol` as one step; the picture is taken
    // into the template at once.
    bool ResmiDegistir(Saha& saha, const QString& yol);
    // Takes into the template, as one step, the pictures its picture fields know only by
    // their file, where the file can be read. Saving does this first. True when any was
    // taken in.
    bool ResimleriAl();
    // The picture fields whose picture can be found neither in the template nor at its
    // file: "page/field (file)" for each, for a notice.
    QStringList EksikResimler() const;
    // The files picture fields name by path alone (neither their picture nor one taken in
    // from that path is in the template), each once.
    QStringList YoluylaAnilanResimler() const;
    // Whether anything of the template needs the format's picture-carrying version.
    bool ResimTasiyor() const;

    // Whether the database holds a template with the given code.
    bool Mevcutmu(bool veritabaninda, qint32 kod, int secenek);

    // Paint a page, or one field, at page pixels times the zoom, over what is there; the
    // texts from the source when one is given (a petition's filled texts). With a source
    // the page is laid out as it prints (grown, continued): `devam` picks the laid-out
    // page (0 the page itself, then its continuation pages).
    void SayfayiCiz(const Sayfa& sayfa, QPainter& yuzey, float zoom,
                    const Boyama::MetinKaynagi* metin = nullptr, int devam = 0) const;
    // How many pages the page takes when laid out with the source's texts.
    int DizilmisSayfaSayisi(const Sayfa& sayfa, const Boyama::MetinKaynagi* metin) const;
    void SahayiCiz(const Saha& saha, QPainter& yuzey, float zoom,
                   const Boyama::MetinKaynagi* metin = nullptr) const;
    // Paints the page's underlay (faded) over what is there; false when there is none to
    // paint.
    bool ArkaPlaniCiz(const Sayfa& sayfa, QPainter& yuzey, float zoom) const;

    // Prints every page on the named printer (the four values are accepted as they come).
    void Yazdir(const QString& yaziciAdi, int, int, int, int) const;

    // Brings the document in line after a load or a parameter removal: the active page is
    // a page of the document and the active field, if any, a field of that page.
    void Duzenle(int secenek);

private:
    friend class Sayfalar;
    friend class Sahalar;
    void sayfaGidiyor(const Sayfa* sayfa);
    void sahaGidiyor(const Saha* saha);
    void secimiAyarla(QList<Saha*> yeni);
    void icerigiAl(Rapor& kaynak);
    void sahipleriAyarla();

    std::unique_ptr<RaporOlaylari> olaylar_;
    std::unique_ptr<QUndoStack> gecmis_;
    std::unique_ptr<QUndoCommand> birlesik_;
    std::unique_ptr<::Sayfalar> sayfalar_;
    std::unique_ptr<::Parametreler> parametreler_;
    ResimDeposu resimler_;
    Sayfa* aktifSayfa_ = nullptr;
    Saha* aktifSaha_ = nullptr;
    QList<Saha*> secim_;
    qint32 raporKodu_ = 0;
    QString raporAdi_;
    QString defterAnahtari_;
    std::optional<QString> veritabaniSurumu_;
    QString veritabaniOzeti_;
    QString veritabaniKimligi_;
    QString dosyaAdi_;
    quint8 duzen_ = 0;
    QString baglantiAdi_;
};

// A combined step for the lifetime of the object: the changes made meanwhile are one step.
class BirlesikAdim {
public:
    BirlesikAdim(Rapor& rapor, const QString& metin) : rapor_(rapor) {
        rapor_.birlesikBaslat(metin);
    }
    ~BirlesikAdim() { rapor_.birlesikBitir(); }
    // Everything done in the step is taken back (a dialog cancelled).
    void vazgec() { rapor_.birlesikVazgec(); }
    BirlesikAdim(const BirlesikAdim&) = delete;
    BirlesikAdim& operator=(const BirlesikAdim&) = delete;

private:
    Rapor& rapor_;
};
