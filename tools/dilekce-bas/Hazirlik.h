#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Files rendered into a staging folder inside their target folder, then put in place all
// at once or not at all.
//
// The staging folder ".dilekce-bas-XXXXXX" holds a lock file that its run keeps locked for
// as long as it lives (an open file description lock, which other machines sharing the
// folder over the network see too; a process ID would mean nothing to them), the rendered
// files, and, while files are put in place, a journal naming them, with the files they
// replace moved aside. Putting in place ends by removing the journal: a run that dies
// before that leaves the journal behind, and the next run in that folder puts everything
// back from it before it does anything else.
class Hazirlik {
public:
    // Given the notes of a journal whose placement was rolled back; returns what to tell.
    using GeriAlindi = std::function<QStringList(const QStringList& notlar)>;

    // Puts back and removes what dead runs left in `klasor`: the staging folders whose lock
    // nobody holds. What was done is told in `bildirimler`; `geriAlindi` gets the notes of
    // each rolled back placement before its journal goes (should it raise an error, the
    // next run rolls back again and calls it again). Raises the file error when a dead
    // run's files cannot be put back.
    static void artiklariTemizle(const QString& klasor, QStringList* bildirimler,
                                 const GeriAlindi& geriAlindi = {});

    // Makes this run's staging folder in `klasor` (which exists) and locks it.
    explicit Hazirlik(const QString& klasor);
    // Removes the staging folder and what is in it, unless a failed placement could not be
    // put back (the next run then finishes that from the journal).
    ~Hazirlik();
    Hazirlik(const Hazirlik&) = delete;
    Hazirlik& operator=(const Hazirlik&) = delete;

    // Where the n-th file (0-based) is rendered.
    QString dosyaYolu(qsizetype n) const;

    // Puts the rendered files in place under their names in the target folder, replacing
    // older files of those names, then calls `yerlesince` (whose error rolls the placement
    // back too). All or nothing: on any failure the target folder is put back as it was and
    // the error raised. `notlar` (lines without a line break) go into the journal, for a
    // run that rolls this placement back after this one died.
    void yerlestir(const QStringList& adlar, const QStringList& notlar = {},
                   const std::function<void()>& yerlesince = {});

    // For tests: called after each step of a placement ("gunluk": the journal is on disk;
    // "yerlesti", n: the n-th file is in place; "yerlesince": `yerlesince` returned;
    // "bitti": the journal is gone), so that a
    // run can be stopped exactly there.
    static inline std::function<void(const char* adim, qsizetype n)> adimSonrasi;

private:
    void kapat();

    QString klasor_, yol_;
    QByteArray ad_; // the staging folder's name in the target
    // Everything is reached through these, opened once: a staging folder in a folder others
    // may write into could be renamed and another put under its name meanwhile.
    int hedef_ = -1, hazirlik_ = -1, yeni_ = -1, eski_ = -1;
    int kilit_ = -1;
    bool birak_ = false;
};
