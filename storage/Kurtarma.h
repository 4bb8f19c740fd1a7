#pragma once

#include <QDateTime>
#include <QHash>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class Rapor;
class Sayfa;

// Unsaved work kept aside: while the open document has changes not yet stored, its state
// is written to a recovery file in the user's state folder, so that a crash or a kill
// loses nothing; the next start offers it back.
//
// A recovery file holds a first line naming the format, a line of JSON with where the
// document belongs (its file, its database code, its name) and when it was written, then
// the document in the template file format. Each running designer has its own file and a
// lock beside it, so that two designers never mix their work and a file is offered only
// when the designer that wrote it has ended.
namespace Kurtarma {

// One recovery file found at start. While it is held, its lock is this designer's: no
// other designer starting meanwhile offers it too.
struct Kayit {
    QString yol;   // the recovery file
    QString dosya; // the template file the document belongs to, or empty
    qint32 kod = 0;
    QString ad;
    QDateTime zaman;
    // The version of the database row the document was made from, if it knew one: a
    // restored document is stored back only over that version.
    std::optional<QString> surum;
    QString kimlik, ozet; // the row's identity and stored bytes' digest, where known
    std::shared_ptr<QLockFile> kilit;
};

// What the search for recovery files found.
struct Bulunanlar {
    QList<Kayit> kayitlar;    // newest first, each locked for this designer
    QStringList kenardakiler; // files that could not be read, moved aside (".bozuk")
};

// $XDG_STATE_HOME/dilekce/kurtarma (by default ~/.local/state/dilekce/kurtarma).
QString klasor();

// The whole recovery file for a document.
QByteArray icerik(const Rapor& rapor, const QString& dosya, const QDateTime& zaman);
// Its first two lines.
QByteArray baslik(const Rapor& rapor, const QString& dosya, const QDateTime& zaman);

// Reads a recovery file's header; false when it is not one.
bool basligiOku(const QString& yol, Kayit* kayit);
// Reads the document of a recovery file; a damaged file raises the template error.
std::unique_ptr<Rapor> oku(const QString& yol);
// The same on the file's bytes.
bool basligiAyikla(const QByteArray& veri, Kayit* kayit);
std::unique_ptr<Rapor> belgeyiAyikla(const QByteArray& veri);

// The recovery files of designers that have ended. A file whose header cannot be read is
// moved aside, never offered and never removed.
Bulunanlar bulunanlar();

// Removes a recovery file. Like kenaraAl, for a file whose lock the caller holds (a found
// one's `kilit`): the lock file goes when that lock is let go.
void sil(const QString& yol);
// Moves a recovery file that cannot be read aside (".bozuk" added to its name), so that it
// is kept for a person to look at but offered no more; gives where it went.
QString kenaraAl(const QString& yol);

// A text naming the recovered document for the question.
QString tanim(const Kayit& k);

} // namespace Kurtarma

// Writes the open document's recovery file a moment after each change, in the background.
// The user-interface thread only brings the text of the pages that changed up to date
// (each page's text is kept until its page changes, and made a page at a time while the
// program is idle); putting the file together and writing it happen on a background
// thread. The file goes only when the document has no unsaved changes any more (saved,
// undone, replaced) and when the designer closes normally (`bitir`); never because the
// process ends some other way, so that the next start can offer it.
class KurtarmaYazici : public QObject {
    Q_OBJECT
public:
    // How long after a change the file is written, in milliseconds.
    static constexpr int Gecikme = 2000;

    explicit KurtarmaYazici(QObject* parent = nullptr);
    ~KurtarmaYazici() override;

    // This designer's recovery file.
    const QString& yol() const { return yol_; }

    // Follows a document (the open one, after each replacement); `dosyaAdi` gives the
    // file name it is kept under (recorded in the recovery file), empty if not given.
    void izle(Rapor& rapor, std::function<QString()> dosyaAdi = {});
    // Takes over a recovered file as this designer's own (it holds the restored state).
    void devral(const QString& eskiYol);
    // Writes now if there are unsaved changes, and waits until it is on disk.
    void simdiYaz();
    // The same on this thread, without the event loop: for a program that is being ended
    // (its display gone).
    void acilYaz();
    // The designer closes normally, the user having answered for the unsaved work: the
    // file goes.
    void bitir();

    // For tests: runs on the background thread just before a written file would take its
    // place, so that a save can be made to come exactly then.
    static inline std::function<void()> yerlestirmedenOnce;

signals:
    // A write finished (true) or failed (false); for the tests and the benchmark.
    void yazildi(bool basarili);

private:
    void degisti();
    QString dosyaAdi() const;
    void yaz();
    void yazimBitti(bool basarili, const QString& neden);
    // Makes the text of one page that has none kept; true while pages are left.
    bool sayfaMetniHazirla();
    QByteArray sayfaMetni(int sira);

    QString yol_;
    QLockFile kilit_;
    QTimer zamanlayici_;
    QTimer isinma_; // makes the pages' text while idle
    QThreadPool havuz_;
    // The document's clean moments, counted: a background write puts its file in place only
    // while the count is the one it started under, checked and done under the lock, and
    // the file is removed under the same lock. So a write that ends after a save never
    // brings the file of a clean document back.
    struct Nesil {
        std::mutex kilit;
        quint64 sayi = 0;
    };
    std::shared_ptr<Nesil> nesil_ = std::make_shared<Nesil>();
    void dosyayiSil();
    bool yaziliyor_ = false;
    bool hataBildirildi_ = false; // a failed write is told once
    bool yeniden_ = false;        // a change came while a write was in flight
    QList<QMetaObject::Connection> baglantilar_;
    Rapor* rapor_ = nullptr; // the document followed
    std::function<QString()> dosyaAdi_;
    // The text of each page as last written, while the page has not changed since.
    QHash<const Sayfa*, QByteArray> sayfaMetinleri_;
};
