#pragma once

#include <QImage>
#include <QWidget>

class frmMain;
class Saha;

// The canvas's picture box: it keeps what has been drawn on it as a retained image and
// shows that image; painting requests only copy it to the screen.
class ResimKutusu : public QWidget {
    Q_OBJECT
public:
    explicit ResimKutusu(QWidget* parent);

    QImage& goruntu() { return goruntu_; }
    const QImage& goruntu() const { return goruntu_; }
    // Resizes the retained image (contents are cleared) and the box.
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
class frmEdit : public QWidget {
    Q_OBJECT
public:
    frmEdit(frmMain& ana, QWidget* parent);

    ResimKutusu* pic = nullptr;

    // Redraws the active page; Boyutlandir first sizes and places the canvas,
    // IsaretleriCiz draws the marks even while the canvas is disabled (preview).
    void SayfaCiz(bool Boyutlandir, bool IsaretleriCiz);
    // Draws (Sil false) or erases (Sil true) the blue frames of the active page's text fields.
    void SahalarinEtrafinaCerceveCiz(bool Sil);
    // Draws the mark of the active field.
    void AktifSahaIcinArkaPlanAyarla();
    // Makes another field (or none) the active one and shows it in the tool bar.
    void SahaDegisti(Saha* YeniSaha);

    // Texts of the coordinate and information labels, in the unit of the defaults.
    QString KoordinatMetni(float X, float Y) const;
    QString InfoOlustur(qint16 X1, qint16 Y1, qint16 X2, qint16 Y2, const QString& Ad) const;
    // Brings the text pop-up menu's checks and the tool bar's style buttons in line with
    // the active field.
    void ArrangeAllignMenuChecks();

    // Last pointer position over the canvas, in page pixels.
    qint16 SonFareX = 0;
    qint16 SonFareY = 0;

    // Pixel rectangle of the corners (x1, y1)-(x2, y2) scaled by the zoom, both inclusive.
    static QRect olcekliKutu(int x1, int y1, int x2, int y2, float zoom);

private:
    void pic_MouseMove(QMouseEvent* e);
    void sayfaCiz(bool boyutlandir, bool isaretleriCiz);
    void yerlestir();
    void cerceveCiz(QPainter& p, const Saha& s, float zoom);

    frmMain& ana_;
};
