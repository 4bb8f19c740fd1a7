#pragma once

#include "engine/DilekceDefteri.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <future>
#include <memory>
#include <vector>

class Birlestirme;
class Rapor;

class VeritabaniBaglantisi;

// The database petitions are registered in. Where the administrator's settings file makes
// the register mandatory, the one of the record it names ([Defter] Kayit), opened on
// `baglanti` when it is not yet open, whatever the user's own record or options say; else
// the caller's own, given by `kendi`. Raises the register error when that database cannot
// be opened.
QSqlDatabase defterVeritabani(const std::function<QSqlDatabase()>& kendi,
                              VeritabaniBaglantisi& baglanti);

// Petitions entered in the register of issued petitions as they are issued, by the batch
// printer and the designer's preview alike. The rows of a run are written before its
// outputs are put in place (before a print job is sent), as this process's pending
// petitions, and confirmed once the output is in place (`onayla`); should the issue fail,
// `iptalEt` appends a cancellation for each of them, for the register only grows. Before it
// writes, a run settles the pending petitions of this machine's runs that died.
class DefterKaydi {
public:
    // Raises the register error (a clear notice) when the connection is not open or the
    // register's tables are missing.
    static void kullanilabilirMi(QSqlDatabase db);

    // The register on an open connection, for petitions of the template as it is now (its
    // stored form and digest are taken here). `sablonKodu` is the template's code in the
    // database, 0 for a template file. Raises the register error when the register's tables
    // are missing.
    DefterKaydi(QSqlDatabase db, const Rapor& sablon, qint32 sablonKodu);

    // The parameter whose value is a petition's key: the template's choice where it has
    // that parameter, else "İcra Dosya No" where it has that, else none (the record's
    // number is the key).
    static QString anahtarParametresi(const Rapor& sablon);
    // The key the merge's current record is registered under. Its values are kept as the
    // petition used them (see Birlestirme::kullanilanKayit).
    static QString kayitAnahtari(const Rapor& sablon, const Birlestirme& b);

    // A petition for the next `yaz`: the merge's current record, `sayfa` pages, going to
    // `cikti` (a PDF's path or a printer's name), a PDF file of that SHA-256 where known.
    void ekle(const Birlestirme& b, int sayfa, const QString& cikti,
              const QString& pdfOzeti = QString());
    // The PDF file the petitions added since the last `yaz` went into: its path and
    // SHA-256.
    void setPdf(const QString& yol, const QString& ozet);
    // A petition produced again from the row `ilgili` (a "yeniden" row).
    void yenidenEkle(const DilekceDefteri::Satir& ilgili, int sayfa, const QString& cikti,
                     const QString& pdfOzeti);
    qsizetype bekleyen() const;

    // Writes the petitions added since the last call, all or none, pending until confirmed.
    // When the register cannot be written the register error is raised: nothing of them may
    // then be issued.
    void yaz();
    // Confirms the petitions written and not yet confirmed: their output is in place.
    void onayla();
    // Writes them, then issues them with `ver` (puts the files in place, sends the job) and
    // confirms them (unless `ver` did, at the moment of its own choosing). When that fails a
    // cancellation is appended for each and the error raised again (with a word on the
    // cancellations should they fail too).
    void yazVeVer(const std::function<void()>& ver);
    // Notes for the journal of a placement of the petitions written here (the register and
    // their rows), so that a run that rolls the placement back cancels them
    // (`gunluktekileriIptalEt`).
    QStringList gunlukNotlari() const;
    // The runs this one settled before writing, told to the user.
    const QStringList& notlar() const { return notlar_; }
    // The numbers of the "calisma" rows written and not yet confirmed.
    const QList<qint64>& onaysizlar() const { return onaysiz_; }
    // Appends a cancellation for every petition written here: their issue failed after
    // all. Returns what went wrong doing so, for the user (empty when all was written).
    QString iptalEt();
    const QList<DilekceDefteri::Satir>& yazilanlar() const { return yazilan_; }
    // Whether anything (petitions or cancellations) was written to the register here.
    bool yazdi() const { return yazdi_; }
    QSqlDatabase veritabani() const { return db_; }

private:
    // Returns the "calisma" row's number for petitions (`dilekce`), else 0.
    qint64 yazSatirlari(QList<DilekceDefteri::Satir>& satirlar, bool dilekce);
    void bekleyeneEkle(DilekceDefteri::Satir&& satir);
    // The rows not yet written, in order, their values compressed.
    QList<DilekceDefteri::Satir> bekleyenleriAl();

    // Rows waiting to be written, in parts: a full part's values are compressed on another
    // thread while the petitions go on being rendered.
    struct Parca {
        QList<DilekceDefteri::Satir> satirlar;
        std::future<void> sikistirma;
    };

    QSqlDatabase db_;
    bool yazdi_ = false;
    QByteArray sablonBaytlari_;
    QString anahtarParametresi_;
    DilekceDefteri::Satir ortak_;
    std::vector<std::unique_ptr<Parca>> bekleyen_;
    QList<DilekceDefteri::Satir> yazilan_;
    QList<qint64> onaysiz_;
    QStringList notlar_;
    bool kapatildi_ = false; // dead runs looked for
};

// Cancels the rows that a rolled back placement's journal notes name (see
// DefterKaydi::gunlukNotlari), in the register on `db` (not open: the run writes to none);
// returns what to tell the user. Raises the register error when they cannot be cancelled
// there: not this run's register, or none.
QStringList gunluktekileriIptalEt(QSqlDatabase db, const QStringList& notlar);

// This process as a run in the register.
DilekceDefteri::Calisma buCalisma();
// Whether a run of the register is proven dead: it ran on this machine and its process is
// gone (or the process ID now belongs to a process started at another time).
bool calismaOldu(const DilekceDefteri::Calisma& c);
// Whether a pending petition's output is in place: a PDF file of its recorded SHA-256 at
// its path (a printer's job cannot be seen).
bool ciktisiYerinde(const DilekceDefteri::Satir& s);
// Settles the pending petitions of this machine's dead runs (see
// DilekceDefteri::askidakileriKapat); returns a note for the user on each run settled.
QStringList oluCalismalariKapat(QSqlDatabase db);

// The operating-system user and the machine's name, as the register names them.
QString defterKullanicisi();
QString defterMakinesi();

// Produces the petition of a register row again as a PDF file at `yol`, from the template
// version and the values it was issued with (its dates those of the day it was issued),
// and notes the re-issue in the register (a "yeniden" row) before the file is put in
// place. Raises an error when the register does not verify up to that row, the row's
// template version is missing or the file cannot be written; nothing is written then.
// An older version may name pictures by path alone: `bugunkuIzni` is asked, with those
// files, whether they may be drawn as they are today (else they are drawn as missing).
// Returns the files drawn so.
QStringList yenidenUret(QSqlDatabase db, const DilekceDefteri::Satir& satir, const QString& yol,
                        const std::function<bool(const QStringList&)>& bugunkuIzni = {});

// Whether a row was issued before multi-line values hung under their first line (by a
// version that wrote no start row to the register) and holds such a value: produced again,
// those lines may lie elsewhere than on the petition issued.
bool eskiHizalamaylaVerildi(QSqlDatabase db, const DilekceDefteri::Satir& satir);

// The rows as CSV for a spreadsheet: UTF-8 with a byte-order mark, ";" between fields,
// fields in double quotes where needed, the values as JSON.
QByteArray defterCsv(const QList<DilekceDefteri::Satir>& satirlar);
