#pragma once

#include "engine/Boyama.h"

#include "canvas/Miknatis.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <optional>

class QPainter;
class Rapor;
class Saha;
class Sayfa;

// The canvas's picture box: it keeps what has been drawn on it as a retained image and
// shows that image; painting requests only copy it to the screen.
class ResimKutusu : public QWidget {
    Q_OBJECT
public:
    explicit ResimKutusu(QWidget* parent);

    QImage& goruntu() { return goruntu_; }
    const QImage& goruntu() const { return goruntu_; }
    // Resizes the retained image and the box; a new image starts cleared.
    void boyutAyarla(const QSize& boyut);
    QColor arkaPlanRengi() const;

signals:
    void fareBasildi(QMouseEvent* e);
    void fareOynadi(QMouseEvent* e);
    void fareBirakildi(QMouseEvent* e);
    void ciftTiklandi(QMouseEvent* e);
    void tusBasildi(QKeyEvent* e);
    void tusBirakildi(QKeyEvent* e);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    QImage goruntu_;
};

// The design canvas: a child window of the main window that shows the active page on its
// picture box, with the designer's marks, and takes the mouse and keyboard work on fields.
// It changes the document through its steps and redraws from what the document tells it;
// what the main window shows (labels, tool buttons, menus) it asks for with signals.
class frmEdit : public QWidget {
    Q_OBJECT
public:
    explicit frmEdit(QWidget* parent);

    ResimKutusu* pic = nullptr;

    // The main window's switches that the canvas reads, set by the main window.
    bool CerceveCiz = false;      // frames around the text fields ("chkBorder")
    bool YerlesimKilitli = false; // the mouse does not move fields ("chkLocked")
    // The creation buttons that are down, by field kind (index 1..4).
    std::array<bool, 5> OlusturmaDugmeleri{};
    // The size of the area that holds the canvas, in pixels.
    QSize AlanBoyutu;
    // The grid (never printed, not in the preview) and snapping; the step in page pixels.
    bool IzgaraGoster = false;
    bool IzgarayaTuttur = false;
    double IzgaraAdimi = 10;
    // Redraws after the grid's switches or step changed.
    void izgaraDegisti();

    // Follows the open document: redraws from what it tells of its changes.
    void belgeyeBaglan(Rapor& rapor);
    // While a dialog works on the page the canvas waits, and is redrawn when it closes.
    void setGuncellemeErtele(bool ertele) { ertele_ = ertele; }
    // Where text fields take their text from (a petition's filled texts in the preview);
    // null for their own text. Not owned; the caller redraws.
    void setMetinKaynagi(const Boyama::MetinKaynagi* kaynak) {
        metinKaynagi_ = kaynak;
        devam_ = 0;
    }
    const Boyama::MetinKaynagi* metinKaynagi() const { return metinKaynagi_; }
    // Which laid-out page of the active page the preview shows: 0 the page itself, then
    // its continuation pages (with a text source only). The caller redraws.
    int devam() const { return devam_; }
    void setDevam(int devam) { devam_ = devam; }

    // Redraws the active page; Boyutlandir first sizes and places the canvas,
    // IsaretleriCiz draws the marks even while the canvas is disabled (preview).
    void SayfaCiz(bool Boyutlandir, bool IsaretleriCiz);
    // Draws (Sil false) or erases (Sil true) the blue frames of the active page's text fields.
    void SahalarinEtrafinaCerceveCiz(bool Sil);
    // Draws the marks of the selected fields.
    void AktifSahaIcinArkaPlanAyarla();
    // Makes another field (or none) the active one; the old mark goes.
    void SahaDegisti(Saha* YeniSaha);
    // Places the canvas again in its area (centred when it fits), as the area changes size;
    // the picture is redrawn only when its size changes.
    void YenidenYerlestir();

    // Texts of the coordinate and information labels, in the unit of the defaults.
    QString KoordinatMetni(float X, float Y) const;
    QString InfoOlustur(qint16 X1, qint16 Y1, qint16 X2, qint16 Y2, const QString& Ad) const;
    // The information text of the selection: the field's, or the box around several.
    QString secimBilgisi() const;
    // The box around the selected fields (page pixels), null when nothing is selected.
    QRect secimKutusu() const;
    // The topmost field under a point: the last painted whose area takes it, where a
    // rectangle takes only points near its outline, so fields inside a frame stay
    // clickable.
    Saha* ustteki(float X, float Y) const;

    // The mouse and keyboard handlers of the picture box.
    void pic_MouseDown(Qt::MouseButton dugme, Qt::KeyboardModifiers tuslar, float X, float Y);
    void pic_MouseMove(Qt::MouseButtons dugmeler, Qt::KeyboardModifiers tuslar, float X, float Y);
    void pic_MouseUp(Qt::MouseButton dugme, Qt::KeyboardModifiers tuslar, float X, float Y);
    void pic_KeyDown(int tus, Qt::KeyboardModifiers tuslar);
    void pic_KeyUp(int tus, Qt::KeyboardModifiers tuslar);
    void pic_DblClick();

    // State kept between mouse events (all page pixels).
    qint16 FarkX = 0, FarkY = 0;
    bool Suruklaniyor = false;
    bool YeniSahaCiziliyor = false;
    qint16 SonFareX = 0, SonFareY = 0;
    qint16 BaslangicX = 0, BaslangicY = 0, BantX = 0, BantY = 0;
    qint16 YeniX1 = 0, YeniY1 = 0, YeniX2 = 0, YeniY2 = 0;
    qint16 SolKenar = 0, UstKenar = 0, SagKenar = 0, AltKenar = 0;
    bool KonumDegisti = false;
    bool ShiftBasili = false, CtrlBasili = false;
    // A band that selects the fields it encloses is being drawn (from an empty spot).
    bool SecimBandiCiziliyor = false;
    // Several selected fields are being dragged: the move so far, in page pixels.
    bool CokluTasiniyor = false;
    qint16 CokluFarkX = 0, CokluFarkY = 0;

    // The reversible band: a line or a rectangle outline drawn in not-XOR mode, so that
    // drawing it again restores the picture; on white it shows in the given colour.
    void tersinirCiz(const QColor& renk, bool cizgi, int x1, int y1, int x2, int y2);
    // The same on a painter already open on the picture; returns the box to show.
    static QRect tersinirCiz(QPainter& p, const QColor& renk, bool cizgi, int x1, int y1, int x2,
                             int y2);

    // Pixel rectangle of the corners (x1, y1)-(x2, y2) scaled by the zoom, both inclusive.
    static QRect olcekliKutu(int x1, int y1, int x2, int y2, float zoom);
    // The pixel rectangle with these two corners, both inclusive, in any order.
    static QRect kapsayanKutu(int x1, int y1, int x2, int y2);

    // Paints part of the canvas (canvas pixels) as a full redraw would paint it.
    void bolgeyiYenidenCiz(const QRect& bolge);
    // The canvas pixels a field's painting and marks can reach.
    static QRect boyaAlani(const Saha& s, float zoom);

signals:
    void koordinatMetniDegisti(const QString& metin); // for lblCoor
    void bilgiMetniDegisti(const QString& metin);     // for lblInfo, shown at once
    // The creation buttons go up: a field was made, or the band was too small.
    void olusturmaBitti();
    // A double click on the active text field: its content is to be edited.
    void icerikDuzenlemeIstendi();
    // A right click on the active field: its pop-up menu (kind 1 or 4) at a screen point.
    void acilirMenuIstendi(int tip, const QPoint& ekranNoktasi);
    // The canvas was placed: its area grows so that all of it can be scrolled to.
    void yerDegisti(const QRect& yer);
    // For the rulers: the pointer's place and the selection's box, in page pixels
    // (null when there is no selection).
    void fareKonumuDegisti(const QPoint& nokta);
    void secimKutusuDegisti(const QRect& kutu);

private:
    void sayfaCiz(bool boyutlandir, bool isaretleriCiz);
    void cerceveleriCiz(QPainter& p, const Sayfa& sayfa, const QRect& bolge);
    void aktifIsaretiCiz(QPainter& p);
    void isaretCiz(QPainter& p, const Saha& s, bool aktif);
    // The background of a part of the picture: the base colour, with the grid's dots
    // where the grid is shown.
    void zeminCiz(QPainter& p, const QRect& alan);
    // Whether the page's underlay covers the whole canvas.
    bool arkaPlaniOrtuyor(const Sayfa& sayfa) const;
    // The grid's dots inside a part of the picture.
    QPolygon izgaraNoktalari(const QRect& alan) const;
    bool izgaraGorunur() const;
    // The selected fields' marks are redrawn where they were and where they are now.
    void secimIsaretleriniYenile();
    QList<QRect> secimKutulari() const;
    Miknatis miknatis(const QList<const Saha*>& haric, Qt::KeyboardModifiers tuslar) const;
    // Draws or takes back (drawing twice) the guide lines shown while an edge lines up.
    void kilavuzlariCiz(const QList<Miknatis::Kilavuz>& kilavuzlar);
    void kilavuzlariAyarla(QList<Miknatis::Kilavuz> yeni);
    // Redraws where a field stands or stood (page pixels), if its page is on screen.
    void sayfaKutusunuYenidenCiz(const Sayfa* sayfa, const QRect& kutu);
    void fareBasildi(float X, float Y, Qt::KeyboardModifiers tuslar);
    void digerDugmeBasildi(float X, float Y, const QPoint& ekranNoktasi);
    void fareOynadi(float X, float Y, Qt::KeyboardModifiers tuslar);
    void uzerindeyken(float X, float Y, const Saha& s);
    void imleciYenile(float X, float Y);
    void surukle(float X, float Y, const Saha& s, Qt::KeyboardModifiers tuslar);
    void cokluSurukle(float X, float Y, Qt::KeyboardModifiers tuslar);
    void cokluCerceveCiz(qint16 dx, qint16 dy);
    void bantCiz(float X, float Y, Qt::KeyboardModifiers tuslar);
    void secimBandiCiz(float X, float Y);
    void secimBandiBitti();
    void fareBirakildi(Qt::MouseButton dugme, float X, float Y);
    void cokluTasimaBitti(float X, float Y);
    void yeniSahaBitti();
    // The kind of field whose creation button is down (text, picture, rectangle, line
    // in that order), or 0.
    int basiliOlusturmaDugmesi() const;
    void bilgiGoster(const QString& metin);
    void yerlestir();
    QRect yerHesapla() const;
    void cerceveCiz(QPainter& p, const Saha& s, float zoom);

    // The document shown (belgeyeBaglan); until there is one, input and redraws do nothing.
    Rapor* rapor_ = nullptr;
    const Sayfa* gosterilen_ = nullptr; // the page the picture shows
    bool ertele_ = false;
    const Boyama::MetinKaynagi* metinKaynagi_ = nullptr;
    int devam_ = 0;
    QMetaObject::Connection baglantilar_[6];
    // While the document builds a combined step, what is to be redrawn is gathered and
    // drawn once when the step is complete.
    QList<QRect> bekleyen_;
    void bekleyenleriCiz();
    QList<QRect> secimKutulari_;          // where the selection marks were drawn
    QList<Miknatis::Kilavuz> kilavuzlar_; // guide lines on the picture now
};
